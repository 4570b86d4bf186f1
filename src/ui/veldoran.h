// The main program: start-up, the banner and the menu loops.
#pragma once

// Runs the program; returns only through the Exit entry (which ends the process).
void VELDORAN();
