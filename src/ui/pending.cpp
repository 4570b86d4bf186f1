// Screens whose content is still to come: each returns at once to the menu that called it.
#include "ui/screens.h"

void TABLES() {}
