// What a state becomes before it is shown: the two-phase record the saturated and mixture lines are read from.
#pragma once

// The two phases of the last saturation state and the quality of a mixture line, set by the caller before it asks
// for a saturated or mixture line. NOQUAL = 1 labels mixture lines " Two Phs  " instead of with the quality.
struct TwoPhase {
    double DLSAT = 0, DVSAT = 0, QUAL = 0;
    int NOQUAL = 0;
};
extern TwoPhase TP;
