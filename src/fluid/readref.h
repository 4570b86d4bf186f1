// The fluid reference file: reading one into a fluid slot, and the record reader that skips comments.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What loading a fluid does beyond reading its file, in the layers above this one, each at its point of the load:
// `reset` drops what is kept of the equation's last evaluations once the slot is taken (before the file is read),
// `sections` follows the file's sections (the reference fluid of a corresponding-states correlation), `complete`
// follows a full load (the range of validity). READREF (state/load.h) is the load with all three.
struct LoadSteps {
    void (*reset)();
    void (*sections)(int slot);
    void (*complete)();
};

// Reads the reference file of a fluid into slot INDX (1 or 2) and makes it the active slot, with the steps of the
// layers above at their points. FNAME is the fluid's name or the file's name or path; a leading "-" (or a negative
// INDX) asks for a raw load, which keeps the reference state in the file's units and derives no bounds (no
// `complete` step); "R-" or "r-" at the start loses its hyphen. The file is searched in the current directory,
// then in the program's source fluids folder, then in the installed one; when it is in none of them the user is
// asked for another name (a whole line, a path may hold blanks) until one opens. On return FNAME holds the name
// that was opened; it is empty when the user gave up with an empty answer or 0, and then nothing was loaded (and no
// step taken). Malformed files stop the program with a message.
void REFREAD(int INDX, std::string& FNAME, const LoadSteps& steps);

// True when a title line claims a reference file: it carries a version marker, ",v " and a digit (",v 3.4" for the
// files this reader reads).
bool ISREFTITLE(const std::string& title);

// Returns in LINE the next line of IUNIT that is neither blank nor a "#" comment, cut to 80 characters. The end of
// the file stops the program.
void NEXTREC(std::string& LINE, FILE* IUNIT);

// NEXTREC for a file that may end early: false, with LINE untouched, at the end of the file.
bool FINDREC(std::string& LINE, FILE* IUNIT);

// The two folders searched after the current directory (each ends with "/"). Tests point them elsewhere.
void REFDIRS(const std::string& source, const std::string& installed);

// Where READREF would find the file of FNAME (its name editing applied) without asking: the path that opens, or ""
// when the file is in none of the three places.
std::string REFPATH(std::string FNAME);

// The names of the reference files of the fluid library: the source fluids folder, or the installed one where the
// source folder holds none.
std::vector<std::string> REFLIBRARY();
