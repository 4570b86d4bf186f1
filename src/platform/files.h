// Files and devices: reading existing text files, the output unit (a file, the null device or the printer),
// creating and deleting files. Names are used as given; only the device names "nul", "NUL" and "prn" mean
// something else than a file in the current directory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Opens an existing text file for reading. The exact name is tried first; when no such file exists, a file in the
// same folder whose name differs only in letter case is used. Returns nullptr when neither exists.
FILE* TXTOPEN(const std::string& path);

// The existing regular files a name may mean, in the order TXTOPEN tries them: the exact name, then the names in
// the same folder that differ from it only in letter case, sorted.
std::vector<std::string> TXTNAMES(const std::string& path);

// The longest line a text file or an input stream may have (characters, without its line end).
constexpr std::size_t TXTMAXLINE = 1u << 20;

// Reads the next line of a text file without its line end. Returns false at the end of the file. A line longer
// than TXTMAXLINE stops the run (STOPRUN) with its number and the file's name.
bool TXTLINE(FILE* file, std::string& line);

// Creates a text file, or empties an existing one, for writing. Returns nullptr when that is not possible.
FILE* TXTCREATE(const std::string& path);

// What writing results to a name means, judged from what is there now:
//   CREATE   nothing is there: a new file is made beside it and renamed into place
//   REPLACE  a regular file the user may write, with no other name (hard link): replaced whole the same way, so a
//            failure leaves it as it was; a symbolic link is followed (by the system, whose protection of links in
//            shared sticky folders holds) only to a regular file the user owns, which is replaced under its name
//   DIRECT   a character device, a FIFO or a socket: opened (connected) and written as it is; "-" and
//            "/dev/stdout" are the standard output, which the caller writes itself
//   REFUSED  anything else: a read-only file, a folder, a block device, a hard-linked file, a link to something
//            else; `why` says which, as words after the name ("is read-only").
enum class Delivery { CREATE, REPLACE, DIRECT, REFUSED };
Delivery OUTKIND(const std::string& path, std::string& why);

// True for the names that mean the standard output: "-" and "/dev/stdout".
bool ISSTDOUT(std::string_view name);

// Writes `text` whole to a name as OUTKIND judges it (the standard output excepted: the caller writes that).
// WRITTEN, or REFUSED (nothing touched) or FAILED (the system refused a step; a temporary file is removed and
// an old file stays as it was) with the reason in `why`, worded to follow the name and with the system's own
// words ("cannot be written (No space left on device)").
enum class DeliverStatus { WRITTEN, REFUSED, FAILED };
DeliverStatus TXTDELIVER(const std::string& path, std::string_view text, std::string& why);

// TXTDELIVER without its reason: true when the text was written.
bool TXTREPLACE(const std::string& path, std::string_view text);

// Writes one line to a text file opened by TXTCREATE.
void TXTWRITE(FILE* file, std::string_view line);

// Closes a file opened by TXTOPEN or TXTCREATE and clears the handle.
void TXTCLOSE(FILE*& file);

// Closes every file TXTOPEN opened that is still open: a run stopped in the middle of reading one.
void TXTCLOSEALL();

// Deletes a file (never a folder); true when no file of that name is left.
bool FILEDEL(const std::string& path);

// Why a typed file name is refused, as a message line: it holds a control character, or it is longer than the 80
// characters a name may have. "" for a name that may be used.
std::string NAMEFAULT(std::string_view name);

// True when the name is the null device.
bool ISNULDEV(std::string_view name);

// The first line of every output file the unit starts from its beginning: a later run continues only a file that
// begins with it.
extern const char* const OUTMARK;

// Connects the output unit to a destination, closing the previous one: "nul"/"NUL" discard every line, "prn" sends
// them to the printer (through lpr or lp; without either, to the file prn.txt), any other name is a file created or
// overwritten, whose first line is OUTMARK. Returns false when the destination cannot be opened; the unit then keeps
// its previous connection.
bool OUTOPEN(const std::string& name);

// Why the last OUTOPEN or OUTCONTINUE failed, as words after the file's name ("IS IN USE BY ANOTHER RUN
// (PROCESS 1234)"), or "" when nothing more is known than that the file could not be opened. A file the unit
// writes is locked (an advisory lock) while it is connected: a second run is refused it.
const std::string& OUTWHY();

// How OUTCONTINUE connected the unit, or why it did not.
enum class OutContinue { CONTINUED, STARTED, FAILED, FOREIGN };

// Connects the output unit to a file and continues it: new lines go after the old ones. Only a file that begins
// with OUTMARK (CONTINUED) or a name under which nothing exists yet (the file is STARTED as OUTOPEN starts it) is
// taken; FOREIGN for anything else, FAILED when it cannot be opened. The devices connect as OUTOPEN connects them
// (STARTED). Unless connected, the unit keeps its previous connection.
OutContinue OUTCONTINUE(const std::string& name);

// The destination the output unit is connected to: "nul" until it is connected, and again after a write failed.
const std::string& OUTDEST();

// True while the output unit is the printer written to the file prn.txt, because no print command was found.
bool PRNASFILE();

// Writes one line to the output unit; the line has reached the destination when OUTWRITE returns, so nothing is
// lost when the run is interrupted. A write that fails is reported on the screen at once, the file is cut back to
// its last whole line, and the unit falls back to the null device.
void OUTWRITE(std::string_view line);

// True once a write to the output unit has failed in this run: some results are not in the file.
bool OUTFAILED();

// Closes the output unit. Further lines are discarded until OUTOPEN.
void OUTCLOSE();

// True when the two names are one file: the same existing file, or the same name. An empty name is no file.
bool SAMEFILE(const std::string& a, const std::string& b);

// The first line of an existing regular file, without its line end; false when there is no such file or it
// cannot be read.
bool FIRSTLINE(const std::string& path, std::string& line);

// True when the name is an existing file that no one may write (no write permission at all), which the program
// never replaces, or one this process cannot write.
bool READONLY(const std::string& path);
