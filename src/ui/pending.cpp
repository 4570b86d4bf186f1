// Screens whose content is still to come: each returns at once to the menu that called it.
#include "ui/screens.h"

void UNITS(int) {}
void OUTX(int) {}
void OUTPUTX(int) {}
void SPCALC() {}
void TABLES() {}
void STATUS() {}
void SAVECO(int, int) {}
