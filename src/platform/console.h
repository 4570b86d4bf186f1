// The text console: lines to the screen, lines from the keyboard, clearing the screen, and the two ways a run
// ends (normally, or stopped by a condition that cannot be continued).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Writes one line to the screen. Control characters in it are shown in caret notation (VISIBLE).
void SCRWRITE(std::string_view line);

// The text with every control character (codes 0 to 31 and 127) written as a caret and a letter: ESC as ^[,
// BEL as ^G, DEL as ^?. The line end of a message of two lines, and every other character (those of the
// banner's frame included), stay as they are.
std::string VISIBLE(std::string_view text);

// Writes one free-format (list-directed) line: a blank, then the text.
void SCRFREE(std::string_view text);

// Writes text without ending the line (a prompt; control characters as in SCRWRITE) and flushes it, so it is
// visible before the answer is typed, to a terminal or a pipe; a screen that goes to a file or the null device,
// with no terminal at the keyboard, is left to its buffer (see KBREAD).
void SCRPROMPT(std::string_view text);

// Writes out what the screen holds: before another process that shares the screen writes to it.
void SCRFLUSH();

// Clears the screen and homes the cursor. Only a terminal receives the sequence: piped output stays clean text.
void CLS();

// Reads one keyboard line (standard input) without its line end. Returns false at the end of the input. The
// screen is flushed first where someone can be waiting for it: a terminal, a pipe, or any screen while the
// keyboard is a terminal.
bool KBREAD(std::string& line);

// Reads one keyboard line that answers a menu or a prompt with no reaction of its own to the end of the input:
// there the run ends through INPUTEND.
std::string KBANSWER();

// Whether answers may be asked for: false on the command line, where a condition that would prompt (a file not
// found) stops the run instead (KBANSWER stops it with the unmet request's message). True until set.
void KBASKS(bool asks);
bool KBASKS();

// A message line: written to the screen, then repeated on the output unit.
void MESSAGE(std::string_view line);

// Prepares the process for a run: a write beyond a file-size limit or into a printer spooler that has gone fails
// as a write the program reports, instead of killing it.
void RUNINIT();

// The exit statuses of a run.
enum RunStatus {
    RUN_DONE = 0,     // the run reached its end
    RUN_STOPPED = 1,  // stopped by a condition that cannot be continued
    RUN_LOST = 2,     // a write to the output unit failed: results are missing from the output
    RUN_UNMET = 3,    // the input ended while a request was unmet (a fluid not found, a value refused)
};

// Marks a request of the user as unmet (what describes it, for the message), until MET; the input ending
// meanwhile ends the run with RUN_UNMET and one line naming it.
void UNMET(std::string_view what);
void MET();

// Ends the run: closes the output unit; exit status RUN_LOST after a failed write, RUN_DONE otherwise.
[[noreturn]] void ENDRUN();

// The end of the input, where a menu or a prompt has no reaction of its own: the run ends as ENDRUN ends it, or
// with RUN_UNMET and its message while a request is unmet.
[[noreturn]] void INPUTEND();

// Stops the run on a condition that cannot be continued: the message on the screen, the output unit and the files
// being read closed, exit status RUN_STOPPED.
[[noreturn]] void STOPRUN(std::string_view message);

// What ENDRUN and STOPRUN do in place of ending the process, once the files are closed: a driver that runs many
// inputs in one process (the fuzz targets) goes back to its loop from there. The hook must not return; nullptr
// ends the process again.
void STOPHOOK(void (*hook)());

// While on, the screen receives nothing: the messages of a calculation whose failures the caller handles itself
// (a chart's lines, whose gaps are the failures). A run that stops still shows why.
void SCRMUTE(bool on);

// Redirects what the screen receives (tests capture it; death tests read the standard error stream).
void SETSCREEN(FILE* sink);
