// The main program: start-up, the banner and the menu loops, and two small routines many screens use.
#pragma once

#include <string>
#include <string_view>

// Runs the program; ends the process through the Exit entry or at the end of the input.
void VELDORAN();

// The settings every run starts from (SETDEFAULTS), with an empty pad and no transport note shown yet.
void DEFAULTS();

// Clears the screen, shows the banner and the start-up prompt, and sets SCREEN and WAITON from the answer.
void BANNER();

// The pause prompt: waits for one keyboard line.
void PAUSE2();

// Position (1 to 10) of the last non-blank character of a 10-character name; 0 when it is all blank.
void LENGTH(std::string_view STR, int& N);

// The first `width` characters of a keyboard answer, padded with blanks.
std::string ANSWER(int width);
