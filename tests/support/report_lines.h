// Report lines read back from an output file: the label and the numbers of each 10-character field, and the
// resolution of a printed number.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/listread.h"

// A number as a test types it at a prompt.
inline std::string num(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.12g", x);
    return buf;
}

// A number typed with every digit of the double, so that the program reads back exactly that value.
inline std::string exact(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// One report line: its label (trailing blanks removed) and its fields, NAN where a field is not a number. With the
// default marks: P (MPa), T (K), D (mol/dm3), H (J/mol), S (J/(mol K)), Cv (J/(mol K)), W (m/s).
struct Line {
    std::string label;
    std::vector<double> v;
};

// The text of an output file after the mark it begins with.
inline std::string output_text(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = std::string(OUTMARK) + "\n";
    return text.rfind(mark, 0) == 0 ? text.substr(mark.size()) : text;
}

inline std::vector<Line> report_lines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        if (row == OUTMARK) continue;             // the mark the output file begins with
        if (row.rfind(" ***", 0) == 0) continue;  // a message repeated on the output unit
        Line l;
        l.label = row.substr(0, 10);
        l.label.erase(l.label.find_last_not_of(' ') + 1);
        for (size_t at = 10; at < row.size(); at += 10) {
            double x = 0.0;
            const std::string field = row.substr(at, 10);
            const std::vector<std::string> items = LSTSPLIT(field);
            if (!items.empty() && LSTREAL(items[0], x))
                l.v.push_back(x);
            else
                l.v.push_back(NAN);
        }
        lines.push_back(l);
    }
    return lines;
}

// Half a unit in the last digit a report field shows: six significant digits from 0.1 up, five for smaller and
// negative values.
inline double printed(double x) { return (x >= 0.1 ? 5.1e-6 : 5.1e-5) * std::fabs(x) + 1e-12; }
