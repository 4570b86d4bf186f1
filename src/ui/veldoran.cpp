#include "ui/veldoran.h"

#include "platform/console.h"

void VELDORAN() { ENDRUN(); }
