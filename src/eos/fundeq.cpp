#include "eos/fundeq.h"

void FUNDRESET() {}
