// The row budget of one input of the front ends' fuzz targets (fuzz_rows.cpp): how many states it may hand to the
// report before it is cut off.
#pragma once

namespace fuzz {

// Rows one input may produce: every row of a batch as long as the fuzzer's inputs (4 KB), a table of thousands of
// rows (10000 rows take about half a second in the instrumented build).
constexpr long ROWS = 10000;

// Rows the current input may still produce; set to ROWS before each input.
extern long rows_left;

// Thrown in place of the row past the budget.
struct Cut {};

}  // namespace fuzz
