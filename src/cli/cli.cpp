#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/diagram.h"
#include "cli/emit.h"
#include "cli/session.h"
#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "state/catalogue.h"
#include "state/config.h"
#include "state/pairs.h"
#include "state/record.h"
#include "tables/kinds.h"
#include "tables/tables.h"

namespace cli {

namespace {

constexpr const char* VERSION = "veldoran " VELD_VERSION;

struct Options {
    Setup setup;
    std::string pair, kind, format = "csv", output;
    std::vector<std::string> values;
    int digits = 0;
    bool multiply = false;
    double max_rows = 1.0e6;
};

// The options every calculating command takes.
void common(CLI::App* c, Options& o) {
    c->add_option("--units", o.setup.units, UNITS_HELP);
    c->add_option("--config", o.setup.config,
                  "a saved configuration file: its units (also custom ones) and marked properties");
    c->add_option("--props", o.setup.props,
                  "properties to show, display-menu keys separated by commas (P,T,D,V,U,H,S,CV,CP,W,Z,A,G,B,C,F,"
                  "PT,PD1,PD2,VIS,THC,ST or the numbers 1 to 31); default P,T,D,H,S,CV,W");
    c->add_option("--format", o.format, "csv, tsv, json (one object per state) or text (the report's lines)")
        ->default_str("csv");
    c->add_option("--digits", o.digits,
                  "significant digits of csv, tsv and json numbers (default: the shortest "
                  "decimal that reads back to the same double)")
        ->check(CLI::Range(1, 17));
    c->add_option("--output", o.output, "write the results to this file instead of the standard output");
    c->add_flag("--quiet", o.setup.quiet, "no message for a state that is not found, no solver messages");
}

// Without its surrounding blanks: every character isspace() calls one, as the split of a line into words uses.
std::string trimmed(std::string s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(s.begin(), s.end(), blank);
    s.erase(s.begin(), first);
    while (!s.empty() && blank(s.back())) s.pop_back();
    return s;
}

std::string input_text(const Pair& p, const std::vector<std::string>& values) {
    std::string t = p.name;
    for (const std::string& v : values) t += " " + v;
    return t;
}

int point(const Options& o, Emitter& e, std::ostream& err) {
    const Pair p = pair_named(o.pair);
    if (o.values.size() != p.inputs.size())
        throw Failure{"pair " + p.name + " takes " + std::to_string(p.inputs.size()) + " value(s)"};
    std::vector<double> user;
    for (size_t k = 0; k < p.inputs.size(); ++k) user.push_back(number(o.values[k], symbol(p.inputs[k])));
    std::string message;
    const std::vector<ReportRow> rows = state(p, user, message);
    if (!message.empty()) {
        if (!o.setup.quiet)
            err << "veldoran: " << o.setup.fluid << " " << input_text(p, o.values) << ": " << message << "\n";
        return 1;
    }
    e.header();
    for (const ReportRow& r : rows) e.row(r);
    return 0;
}

// Where an input of the pair is on a line, and the unit its column is in when that is another unit than the values
// are read in: a value x there is (x + offset) * factor in internal units.
struct Column {
    size_t at = 0;
    bool converted = false;
    double factor = 1.0, offset = 0.0;
};

// The columns of the pair's inputs in header line n ("P [bar],T [K],..."), a unit in brackets taken as the unit of
// that column's values; throws when one is missing or its unit is none of the quantity's.
std::vector<Column> columns(const Pair& p, const std::vector<std::string>& head, long n) {
    std::vector<Column> at;
    for (Quantity q : p.inputs) {
        size_t found = head.size();
        for (size_t k = 0; k < head.size() && found == head.size(); ++k) {
            const std::string h = trimmed(head[k]);
            const std::string name = trimmed(h.substr(0, h.find('[')));
            if (name == symbol(q) || (q == Quantity::X && name == "x")) found = k;
        }
        if (found == head.size()) throw Failure{"the header line has no column " + symbol(q)};
        Column c;
        c.at = found;
        const std::string& h = head[found];
        const size_t open = h.find('['), close = h.find(']', open == std::string::npos ? 0 : open);
        const std::string given = open != std::string::npos && close != std::string::npos
                                      ? trimmed(h.substr(open + 1, close - open - 1))
                                      : "";
        if (!given.empty() && given != unit(q)) {
            if (!unit_scale(q, given, c.factor, c.offset)) {
                const std::string names = unit_names(q);
                throw Failure{"line " + std::to_string(n) + ": column " + symbol(q) + " is in " + given +
                              ", which is no unit of " + symbol(q) +
                              (names.empty() ? std::string(" (it has none)") : " (" + names + ")")};
            }
            // The same unit spelt otherwise ("mpa", "\u00b0C") is read as it is.
            double factor = 1.0, offset = 0.0;
            c.converted = !unit_scale(q, unit(q), factor, offset) || factor != c.factor || offset != c.offset;
        }
        at.push_back(c);
    }
    return at;
}

// A value of a column in another unit, in the unit the values are read in.
double in_user_units(Quantity q, const Column& c, double x) {
    double factor = 1.0, offset = 0.0;
    if (!c.converted || !unit_scale(q, unit(q), factor, offset)) return x;
    return (x + c.offset) * c.factor / factor - offset;
}

}  // namespace

namespace {

// Whether c is on the line outside quotes.
bool unquoted(const std::string& line, char c) {
    bool quoted = false;
    for (char x : line) {
        if (x == '"') quoted = !quoted;
        if (x == c && !quoted) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> f;
    // Semicolons first: where a spreadsheet separates by them, a comma is the decimal sign.
    const char sep = unquoted(line, ';')                    ? ';'
                     : line.find(',') != std::string::npos  ? ','
                     : line.find('\t') != std::string::npos ? '\t'
                                                            : ' ';
    if (sep == ' ') {
        std::istringstream in(line);
        for (std::string w; in >> w;) f.push_back(w);
        return f;
    }
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == sep && !quoted) {
            f.push_back(trimmed(field));
            field.clear();
        } else {
            field += c;
        }
    }
    f.push_back(trimmed(field));
    return f;
}

namespace {

// One line of the input without its LF; a line longer than TXTMAXLINE is taken up to one character past that (and
// the rest of it passed over), so that memory does not grow with it. False at the end of the input.
bool read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line.size() <= TXTMAXLINE) line.push_back(static_cast<char>(c));
    }
    in.setstate(std::ios::eofbit);
    return any;
}

int batch(const Options& o, Emitter& e, std::istream& in, std::ostream& err) {
    const Pair p = pair_named(o.pair);
    std::vector<Column> at(p.inputs.size());
    for (size_t k = 0; k < p.inputs.size(); ++k) at[k].at = k;
    bool headed = false, named = false;  // named: a header line gave the columns
    size_t width = p.inputs.size();      // the most values a line may give: the pair's, or the header's columns
    // The header goes out with the first result: a header line that is refused is a usage error, and no output.
    const auto head = [&] {
        if (!headed) e.header();
        headed = true;
    };
    int status = 0;
    std::string line;
    bool first = true;
    for (long n = 1; read_line(in, line); ++n) {
        if (line.size() > TXTMAXLINE) {
            // Refused as a line that is not numbers is refused, without being read further.
            const std::string message = "longer than " + std::to_string(TXTMAXLINE) + " characters, not read";
            status = 1;
            if (!o.setup.quiet) err << "veldoran: line " << n << ": " << message << "\n";
            head();
            e.failed(n, message);
            first = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f = split(line);
        // Blank (every field empty, whatever the blanks were) or a comment: no input.
        if (std::all_of(f.begin(), f.end(), [](const std::string& x) { return x.empty(); })) continue;
        if (f[0][0] == '#') continue;
        // A line separated by semicolons writes its decimals with a comma or a point.
        if (unquoted(line, ';'))
            for (std::string& x : f)
                if (std::count(x.begin(), x.end(), ',') == 1 && x.find('.') == std::string::npos)
                    std::replace(x.begin(), x.end(), ',', '.');
        double probe;
        if (first && !LSTREAL(f[0], probe)) {
            at = columns(p, f, n);  // a header line names the columns
            width = f.size();
            named = true;
            first = false;
            continue;
        }
        first = false;
        head();
        // The values the line gives, a separator at its end (as spreadsheets write) giving none.
        size_t given = f.size();
        while (given > 0 && f[given - 1].empty()) --given;
        std::string message;
        if (given > width)
            message = std::to_string(given) + " values, " +
                      (named ? "the header line names " : "pair " + p.name + " takes ") + std::to_string(width) +
                      (named ? " columns" : "");
        std::vector<double> user;
        for (size_t k = 0; k < at.size() && message.empty(); ++k) {
            double x = 0.0;
            if (at[k].at >= f.size())
                message = symbol(p.inputs[k]) + " is not a number";
            else if (!LSTREAL(f[at[k].at], x) || !std::isfinite(x))
                message = symbol(p.inputs[k]) + " '" + visible(f[at[k].at]) + "' is not a number";
            user.push_back(in_user_units(p.inputs[k], at[k], x));
        }
        std::vector<ReportRow> rows;
        if (message.empty()) rows = state(p, user, message);
        if (!message.empty()) {
            status = 1;
            if (!o.setup.quiet) err << "veldoran: line " << n << ": " << message << "\n";
            e.failed(n, message);
            continue;
        }
        for (const ReportRow& r : rows) e.row(r, n);
    }
    head();
    return status;
}

int table(const Options& o, Emitter& e) {
    const TableKind k = table_named(o.kind);
    const size_t want = k.fixed ? 4 : 3;
    if (o.values.size() != want)
        throw Failure{"table " + k.name + " takes " + std::string(k.fixed ? "a fixed value and " : "") +
                      "start, end and step"};
    std::vector<double> v;
    const char* names[] = {"fixed value", "start", "end", "step"};
    for (size_t j = 0; j < want; ++j) v.push_back(number(o.values[j], names[j + (k.fixed ? 0 : 1)]));
    double fixed = k.fixed ? internal(k.fixed_q, v[0]) : 0.0;
    TabRange R;
    R.MULTP = o.multiply;
    R.MAXROWS = o.max_rows;
    const size_t r0 = k.fixed ? 1 : 0;
    R.VSTART = v[r0];
    R.VEND = v[r0 + 1];
    R.VINC = v[r0 + 2];
    // The fixed value passes the checks of the tables menu before the range is taken.
    const TableDef& def = TABLEKIND(k.number);
    const char* refusal = def.number <= 3 ? TABLECHECK(def.number, fixed) : nullptr;
    if (refusal) throw Failure{trimmed(refusal) + valid_range(k.fixed_q), 1};
    int written = -1;
    std::vector<ReportRow> rows;
    if (def.number <= 3 || TABLECHECK(def.number, fixed) == nullptr) {
        RANGENORM(R.MULTP, def.steps, R.VINC, R.VEND, R.VSTART);
        written = def.run(fixed, R, [&rows](const StateLine& l) {
            ReportRow row;
            if (PROPROW(l.ISAT, l.IMIX, std::string(l.LABEL), l.T, l.D, l.P, row)) keep_row(rows, row);
        });
    }
    if (written < 0) return 1;  // the generator or its check has given its message
    e.header();
    for (const ReportRow& r : rows) e.row(r);
    return 0;
}

// The source of a reference file's equation, as its header comment names it ("" when it names none).
std::string equation_source(const std::string& file) {
    const std::string key = "# Equation of state: ";
    FILE* f = TXTOPEN(REFPATH(file));
    std::string line, source;
    for (int n = 0; f && n < 40 && TXTLINE(f, line); ++n)
        if (line.rfind(key, 0) == 0) {
            source = trimmed(line.substr(key.size()));
            break;
        }
    TXTCLOSE(f);
    return source;
}

std::string form_name(int IEOS) {
    switch (IEOS) {
    case 1: return "general";
    case 2: return "Martin-Hou";
    case 3: return "methane";
    case 4: return "ammonia";
    case 5: return "extended";
    case 10: return "Peng-Robinson";
    case 11: return "SRK";
    default: return "form " + std::to_string(IEOS);
    }
}

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string csv_text(const std::string& f) {
    if (f.find_first_of(",\"\r\n") == std::string::npos) return f;
    std::string q = "\"";
    for (char c : f) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string json_text(const std::string& s) {
    std::string j = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') j += '\\';
        j += c;
    }
    return j + "\"";
}

// The library's fluids: file, name, equation form and source, range of validity (SI molar units); in CSV and
// JSON also the formula, the CAS number and every name the fluid answers to.
int fluids(const std::string& format, std::ostream& out) {
    if (format != "text" && format != "csv" && format != "json")
        throw Failure{"unknown format '" + format + "' (text, csv or json)"};
    if (format != "text") {
        if (format == "csv")
            out << "file,name,form,equation,Tmin [K],Tmax [K],Pmax [MPa],Dmax [mol/dm3],formula,CAS,names\r\n";
        else
            out << "[";
        bool first = true;
        const std::vector<FluidNames> table = FLNAMELIST();
        for (const std::string& file : REFLIBRARY()) {
            // a file the name table does not know yet answers to its file name
            const auto known =
                std::find_if(table.begin(), table.end(), [&](const FluidNames& n) { return n.file == file; });
            const FluidNames f = known != table.end() ? *known : FluidNames{file, {file}, "", ""};
            Setup s;
            s.fluid = f.file;
            start(s);
            const int i = FS.IFLUID;
            const std::vector<std::string> text = {f.file, FS.FLNAME[i], form_name(FS.IEOS[i]),
                                                   equation_source(f.file)};
            const double range[] = {FS.TLOW[i], FS.THIGH[i], FS.PHIGH[i], FS.DHIGH[i]};
            if (format == "csv") {
                std::string names;
                for (const std::string& n : f.names) names += (names.empty() ? "" : ";") + n;
                for (const std::string& t : text) out << csv_text(t) << ",";
                for (double x : range) out << decimal(x, 0) << ",";
                out << csv_text(f.formula) << "," << csv_text(f.cas) << "," << csv_text(names) << "\r\n";
                continue;
            }
            static const char* const KEYS[] = {"file", "name", "form", "equation", "Tmin", "Tmax", "Pmax", "Dmax"};
            out << (first ? "\n" : ",\n") << "{";
            first = false;
            for (size_t k = 0; k < text.size(); ++k) out << json_text(KEYS[k]) << ":" << json_text(text[k]) << ",";
            for (size_t k = 0; k < 4; ++k) out << json_text(KEYS[4 + k]) << ":" << decimal(range[k], 0) << ",";
            out << "\"formula\":" << (f.formula.empty() ? "null" : json_text(f.formula))
                << ",\"CAS\":" << (f.cas.empty() ? "null" : json_text(f.cas)) << ",\"names\":[";
            for (size_t k = 0; k < f.names.size(); ++k) out << (k ? "," : "") << json_text(f.names[k]);
            out << "],\"units\":{\"Tmin\":\"K\",\"Tmax\":\"K\",\"Pmax\":\"MPa\",\"Dmax\":\"mol/dm3\"}}";
        }
        if (format == "json") out << "\n]\n";
        return 0;
    }
    char line[400];
    std::snprintf(line, sizeof line, "%-9s %-22s %-10s %-40s %9s %9s %10s %12s", "file", "name", "form", "equation",
                  "Tmin (K)", "Tmax (K)", "Pmax (MPa)", "Dmax (mol/dm3)");
    out << line << "\n";
    for (const std::string& file : REFLIBRARY()) {
        Setup s;
        s.fluid = file;
        start(s);
        const int i = FS.IFLUID;
        std::snprintf(line, sizeof line, "%-9s %-22s %-10s %-40s %9.3f %9.3f %10.6g %12.6g", file.c_str(),
                      FS.FLNAME[i].c_str(), form_name(FS.IEOS[i]).c_str(), equation_source(file).c_str(), FS.TLOW[i],
                      FS.THIGH[i], FS.PHIGH[i], FS.DHIGH[i]);
        out << line << "\n";
    }
    return 0;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Why the output a user names cannot take the results, checked before any work: it would replace the
// configuration or a fluid's data, or it is not a file this program replaces or writes (see OUTKIND).
void guard(const std::string& name) {
    if (ISSTDOUT(name)) return;
    const std::string why = OUTGUARD(name);
    if (!why.empty()) throw Failure{"output file " + name + " " + lower(why)};
    std::string kind_why;
    if (OUTKIND(name, kind_why) == Delivery::REFUSED) throw Failure{"output file " + name + " " + kind_why};
}

// The results written whole, so that a run that fails leaves an earlier file of that name as it was; "-" and
// /dev/stdout are the standard output.
void save(const std::string& name, const std::string& text, std::ostream& out) {
    if (ISSTDOUT(name)) {
        out << text;
        out.flush();
        if (!out) throw Failure{"cannot write the standard output", 1};
        return;
    }
    std::string why;
    switch (TXTDELIVER(name, text, why)) {
    case DeliverStatus::WRITTEN: return;
    case DeliverStatus::REFUSED: throw Failure{"output file " + name + " " + why, 2};
    case DeliverStatus::FAILED: throw Failure{"output file " + name + " " + why, 1};
    }
}

}  // namespace

}  // namespace cli

int CLIMAIN(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    using namespace cli;
    // A file-size limit makes the write fail with its reason (and the temporary file go) instead of killing the
    // process with SIGXFSZ, which would leave the temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o;
    CLI::App app{
        "VELDORAN: thermodynamic and transport properties of fluids from their Helmholtz equations of "
        "state. Without arguments the interactive program starts.",
        "veldoran"};
    app.set_version_flag("--version", VERSION);
    app.require_subcommand(1);
    CLI::App* pt = app.add_subcommand("point", "one state point from a pair of inputs, in the chosen units");
    pt->add_option("fluid", o.setup.fluid,
                   "fluid: any of its names (Water, R718, H2O, 7732-18-5, carbon dioxide, HFC-134a; veldoran fluids "
                   "--format csv lists them), a fluids-menu number or a reference file of one's own")
        ->required();
    pt->add_option("pair", o.pair,
                   "input pair: P,T P,D P,H P,S T,D T,S D,H D,S TSAT PSAT T,x P,x DSAT; a pair of "
                   "two in either order (T,P is P,T with the temperature first)")
        ->required();
    pt->add_option("values", o.values, "the pair's value(s)")->required()->expected(1, 2);
    pt->add_flag("--ideal", o.setup.ideal, "ideal-gas properties (pairs P,T to D,S)");
    common(pt, o);
    CLI::App* bt =
        app.add_subcommand("batch", "one result row per line of pairs of values read from the standard input");
    bt->add_option("fluid", o.setup.fluid, "fluid")->required();
    bt->add_option("pair", o.pair, "input pair, as for point")->required();
    bt->add_flag("--ideal", o.setup.ideal, "ideal-gas properties");
    common(bt, o);
    CLI::App* tb = app.add_subcommand("table", "a property table, the rows of the tables menu");
    tb->add_option("fluid", o.setup.fluid, "fluid")->required();
    tb->add_option("kind", o.kind, "PT TP DT HP ST (then the fixed value) TSAT PSAT MELT Q (then the quality)")
        ->required();
    tb->add_option("values", o.values, "[fixed value] start end step, in the chosen units")->required()->expected(3, 4);
    tb->add_flag("--multiply", o.multiply, "pressure steps multiply by the step instead of adding it");
    tb->add_option("--max-rows", o.max_rows,
                   "the most grid rows a table may have (default 1000000); a range with "
                   "more is refused before any row is computed")
        ->check(CLI::Range(1.0, 1.0e9));
    tb->add_flag("--ideal", o.setup.ideal, "ideal-gas properties (PT TP DT HP ST)");
    common(tb, o);
    DiagramOptions d;
    CLI::App* dg = add_diagram(app, d);
    CLI::App* fl = app.add_subcommand("fluids",
                                      "the library's fluids with their equation and range of validity; "
                                      "in csv and json also every name each fluid answers to");
    std::string fluids_format = "text";
    fl->add_option("--format", fluids_format, "text (columns), csv or json (one array)")->default_str("text");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e, out, err);
        err << "veldoran: " << e.what() << "\n"
            << "Run with --help for more information.\n";
        return 2;
    }
    try {
        if (fl->parsed()) return fluids(fluids_format, out);
        if (dg->parsed()) {
            d.setup.quiet = true;
            start(d.setup);
            guard(d.output);
            save(d.output, diagram_file(d, err), out);
            return 0;
        }
        const Format format = format_named(o.format);
        start(o.setup);
        std::ostringstream file;
        std::ostream* sink = &out;
        if (!o.output.empty()) {
            guard(o.output);
            sink = &file;
        }
        Emitter e(*sink, format, o.digits, bt->parsed(), o.setup.quiet ? nullptr : &err);
        const int status = pt->parsed() ? point(o, e, err) : bt->parsed() ? batch(o, e, in, err) : table(o, e);
        if (!o.output.empty()) save(o.output, file.str(), out);
        return status;
    } catch (const Failure& f) {
        err << "veldoran: " << f.message << "\n";
        return f.status;
    }
}
