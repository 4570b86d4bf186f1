#include "state/record.h"

TwoPhase TP;
