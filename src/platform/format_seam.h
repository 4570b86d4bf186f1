// Test seam of the number formatting: the switch that chooses the exact conversion the fast one is checked
// against. Only tests and benchmarks include this header; the program always takes the fast route.
#pragma once

// FMTG takes the digits of a value by one scaling in floating point wherever that decides them beyond doubt (up
// to 15 significant digits, away from rounding ties), and by the exact decimal conversion elsewhere; false runs
// the exact conversion alone.
extern bool FMTQUICK;
