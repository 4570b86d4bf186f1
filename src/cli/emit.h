// Result rows on the output stream: CSV (RFC 4180), TSV, JSON (one object per state, one a line) or the report's
// own text lines, numbers at full precision unless a number of significant digits is asked for.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "state/record.h"

namespace cli {

enum class Format { CSV, TSV, JSON, TEXT };
Format format_named(const std::string& text);  // throws Failure

class Emitter {
  public:
    // With `numbered` every row begins with the number of the input line it answers (batch).
    // The notes of transport fields go to `notes` (nullptr: nowhere).
    Emitter(std::ostream& out, Format format, int digits, bool numbered, std::ostream* notes = nullptr);
    // The header line (CSV, TSV) or the title and heading box (text); nothing for JSON.
    void header();
    // A result row; the notes of its transport fields (a value marked as extrapolated, a field left blank and
    // why) go to the notes stream, each once.
    void row(const ReportRow& row, long line = 0);
    // A state that was not found: a row that says so (batch).
    void failed(long line, const std::string& message);

  private:
    std::string phase(const ReportRow& row) const;
    void fields(const std::vector<std::string>& f);
    std::ostream& out_;
    Format format_;
    int digits_;
    bool numbered_;
    std::vector<int> props_;
    std::ostream* notes_;
    std::set<std::string> noted_;
};

}  // namespace cli
