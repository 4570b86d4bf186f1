#include "cli/emit.h"

#include <charconv>
#include <cmath>

#include "cli/session.h"
#include "state/catalogue.h"
#include "state/config.h"

namespace cli {

Format format_named(const std::string& text) {
    if (text == "csv") return Format::CSV;
    if (text == "tsv") return Format::TSV;
    if (text == "json") return Format::JSON;
    if (text == "text") return Format::TEXT;
    throw Failure{"unknown format '" + text + "' (csv, tsv, json or text)"};
}

namespace {

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string csv_field(const std::string& f) {
    if (f.find_first_of(",\"\r\n") == std::string::npos) return f;
    std::string q = "\"";
    for (char c : f) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string json_string(const std::string& s) {
    std::string j = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') j += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            j += buf;
            continue;
        }
        j += c;
    }
    return j + "\"";
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    const size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// A column name with its unit: "P [MPa]", or the symbol alone for a property without a unit.
std::string column(int k) {
    const std::string u = PROPUNIT(k);
    return u.empty() ? PROPSYMBOL(k) : PROPSYMBOL(k) + " [" + u + "]";
}

// The viscosity and the conductivity are each followed by the column of their mark: "extrapolated" (or
// "estimated") or empty. Its name, as the CSV header and the JSON key give it; "" for other properties.
std::string note_column(int k) {
    if (k == 20) return "VIS note";
    if (k == 21) return "THC note";
    return "";
}

}  // namespace

Emitter::Emitter(std::ostream& out, Format format, int digits, bool numbered, std::ostream* notes)
    : out_(out), format_(format), digits_(digits), numbered_(numbered), props_(marked()), notes_(notes) {}

void Emitter::fields(const std::vector<std::string>& f) {
    for (size_t k = 0; k < f.size(); ++k) {
        if (k) out_ << (format_ == Format::TSV ? "\t" : ",");
        out_ << (format_ == Format::CSV ? csv_field(f[k]) : f[k]);
    }
    out_ << (format_ == Format::CSV ? "\r\n" : "\n");
}

void Emitter::header() {
    if (format_ == Format::JSON) return;
    if (format_ == Format::TEXT) {
        for (const std::string& line : HEADLINES()) out_ << line << "\n";
        return;
    }
    std::vector<std::string> f;
    if (numbered_) f.push_back("line");
    f.push_back("phase");
    f.push_back("quality");
    for (int k : props_) {
        f.push_back(column(k));
        if (!note_column(k).empty()) f.push_back(note_column(k));
    }
    if (numbered_) f.push_back("message");
    fields(f);
}

std::string Emitter::phase(const ReportRow& row) const {
    if (row.IMIX != 0) return "two-phase";
    std::string label = trimmed(row.LABEL);
    if (label.empty()) return "single";
    for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return label;
}

void Emitter::row(const ReportRow& row, long line) {
    for (const std::string& note : row.notes)
        if (noted_.insert(note).second && notes_) *notes_ << "veldoran:" << note << "\n";
    if (format_ == Format::TEXT) {
        out_ << PROPLINE(row) << "\n";
        return;
    }
    const std::string quality = row.IMIX != 0 ? decimal(row.QUAL, digits_) : "";
    if (format_ == Format::JSON) {
        out_ << "{";
        if (numbered_) out_ << "\"line\":" << line << ",";
        out_ << "\"phase\":" << json_string(phase(row)) << ",\"quality\":" << (quality.empty() ? "null" : quality);
        std::string units;
        for (int k : props_) {
            const bool value = row.cell[k] == Cell::VALUE && std::isfinite(row.value[k]);
            out_ << "," << json_string(PROPSYMBOL(k)) << ":" << (value ? decimal(row.value[k], digits_) : "null");
            if (!note_column(k).empty()) out_ << "," << json_string(note_column(k)) << ":" << json_string(row.mark[k]);
            units += (units.empty() ? "" : ",") + json_string(PROPSYMBOL(k)) + ":" + json_string(PROPUNIT(k));
        }
        out_ << ",\"units\":{" << units << "}}\n";
        return;
    }
    std::vector<std::string> f;
    if (numbered_) f.push_back(std::to_string(line));
    f.push_back(phase(row));
    f.push_back(quality);
    for (int k : props_) {
        f.push_back(row.cell[k] == Cell::VALUE ? decimal(row.value[k], digits_) : "");
        if (!note_column(k).empty()) f.push_back(row.mark[k]);
    }
    if (numbered_) f.push_back("");
    fields(f);
}

void Emitter::failed(long line, const std::string& message) {
    if (format_ == Format::TEXT) {
        out_ << " *** line " << line << ": " << message << "\n";
        return;
    }
    if (format_ == Format::JSON) {
        out_ << "{\"line\":" << line << ",\"error\":" << json_string(message) << "}\n";
        return;
    }
    std::vector<std::string> f{std::to_string(line), "", ""};
    for (int k : props_) {
        f.push_back("");
        if (!note_column(k).empty()) f.push_back("");
    }
    f.push_back(message);
    fields(f);
}

}  // namespace cli
