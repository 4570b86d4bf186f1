// Test seam of the transport models: the switch that evaluates one viscosity model of a file with several at
// every state, so that each model's published check values can be reproduced through the shipped file. Only
// tests and benchmarks include this header; the program never changes it, so it always chooses the model for
// the state by the published ranges.
#pragma once

// 0: the model is chosen for the state (the first whose stated range covers it, else the first); n from 1: the
// active fluid's viscosity model n wherever its file has that many, and with it the conductivity that uses it.
extern int VISMODEL;
