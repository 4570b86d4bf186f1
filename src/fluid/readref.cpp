#include "fluid/readref.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "fluid/idgas.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/listread.h"

#ifndef VELD_SOURCE_FLUIDS
#define VELD_SOURCE_FLUIDS "fluids/"
#endif
#ifndef VELD_INSTALL_FLUIDS
#define VELD_INSTALL_FLUIDS "/usr/local/share/veldoran/fluids/"
#endif

static std::string source_dir = VELD_SOURCE_FLUIDS;
static std::string install_dir = VELD_INSTALL_FLUIDS;

void REFDIRS(const std::string& source, const std::string& installed) {
    source_dir = source;
    install_dir = installed;
}

// The file being read and the name it was asked for, for the messages of a malformed file.
struct RefFile {
    FILE* unit;
    std::string name;
};

static std::string cut80(std::string line) {
    if (line.size() > 80) line.resize(80);
    return line;
}

static bool is_blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

static std::string rtrim(std::string s) {
    size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

bool FINDREC(std::string& LINE, FILE* IUNIT) {
    std::string line;
    while (TXTLINE(IUNIT, line)) {
        if (!is_blank(line) && line[0] != '#') {
            LINE = cut80(line);
            return true;
        }
    }
    return false;
}

void NEXTREC(std::string& LINE, FILE* IUNIT) {
    if (!FINDREC(LINE, IUNIT)) STOPRUN(" NEXTREC: Unexpected End of File.");
}

[[noreturn]] static void input_error(const RefFile& rf, std::string_view what) {
    STOPRUN(" *** READREF: INPUT ERROR IN " + std::string(what) + " OF REFERENCE FILE " + rf.name + " ***");
}

[[noreturn]] static void bounds_error(const RefFile& rf, std::string_view what, int n, int limit) {
    STOPRUN(" *** READREF: " + std::string(what) + " OF REFERENCE FILE " + rf.name + ": " + std::to_string(n) +
            " IS OUTSIDE 0 TO " + std::to_string(limit) + " ***");
}

// A number in a message: eight significant digits without the blanks of the field or trailing zeros, "300",
// "0.1E-05", "-0.1E+309".
static std::string shown(double x) {
    const double a = std::fabs(x);
    std::string v = FMTG(x, 20, 8, a >= 1e99 || (a > 0.0 && a < 1e-98) ? 3 : 2);
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of(' ') + 1);
    const size_t e = std::min(v.find('E'), v.size());
    size_t end = v.find_last_not_of('0', e - 1);
    if (v[end] == '.' && end > 0 && v[end - 1] >= '0' && v[end - 1] <= '9') --end;  // "300." -> "300", "-.0" stays
    return v.substr(0, end + 1) + v.substr(e);
}

// The constants of records 3 to 8 are used as they stand in products, quotients, logarithms and powers of the
// reduced variables: each must be a number of a size that this arithmetic neither overflows nor loses, and most of
// them must be positive. Beyond 1e30 or below 1e-30 no fluid has a constant in these units.
constexpr double LARGEST = 1.0e30, SMALLEST = 1.0e-30;
enum class Kind { POSITIVE, SIGNED };
struct Constant {
    const char* name;
    Kind kind;
};

[[noreturn]] static void constant_error(const RefFile& rf, int record, std::string_view text) {
    STOPRUN(" *** READREF: RECORD " + std::to_string(record) + " OF REFERENCE FILE " + rf.name + ": " +
            std::string(text) + " ***");
}

static void check_constants(const RefFile& rf, int record, const Constant* c, double* const* x, int count) {
    for (int k = 0; k < count; ++k) {
        const double v = *x[k];
        if (c[k].kind == Kind::POSITIVE && !(v >= SMALLEST && v <= LARGEST))
            constant_error(rf, record, std::string(c[k].name) + " = " + shown(v) + " MUST LIE FROM 1E-30 TO 1E+30");
        if (c[k].kind == Kind::SIGNED && !(std::fabs(v) <= LARGEST))
            constant_error(rf, record, std::string(c[k].name) + " = " + shown(v) + " MUST LIE FROM -1E+30 TO 1E+30");
    }
}

// low < high, where the equations need the two in this order.
static void check_below(const RefFile& rf, int record, const char* low, double lv, const char* high, double hv) {
    if (!(lv < hv))
        constant_error(rf, record, std::string(low) + " = " + shown(lv) + " IS NOT BELOW " + high + " = " + shown(hv));
}

static void check_exponent(const RefFile& rf, const std::string& what, int n) {
    if (n < 0 || n > MAXIEXP) bounds_error(rf, what, n, MAXIEXP);
}

// A record that must hold `count` reals.
static void read_reals(const RefFile& rf, std::string_view what, double* const* out, int count) {
    std::string line;
    NEXTREC(line, rf.unit);
    std::vector<std::string> items = LSTSPLIT(line);
    if (static_cast<int>(items.size()) < count) input_error(rf, what);
    for (int k = 0; k < count; ++k)
        if (!LSTREAL(items[k], *out[k])) input_error(rf, what);
}

// A record whose first value is an integer.
static int read_int(const RefFile& rf, std::string_view what) {
    std::string line;
    NEXTREC(line, rf.unit);
    std::vector<std::string> items = LSTSPLIT(line);
    int n = 0;
    if (items.empty() || !LSTINT(items[0], n)) input_error(rf, what);
    return n;
}

// Record 3: DC PC TC [ITSCAL]. Reading stops where the line ends; absent values keep what they held, except the
// temperature scale: a file without one is on the 1968 scale, whatever the previous fluid's file said.
static void read_critical(const RefFile& rf, int i) {
    std::string line;
    FS.ITSCAL[i] = 0;
    NEXTREC(line, rf.unit);
    std::vector<std::string> items = LSTSPLIT(line);
    double* reals[] = {&FS.DC[i], &FS.PC[i], &FS.TC[i]};
    for (size_t k = 0; k < items.size() && k < 4; ++k) {
        bool ok = k < 3 ? LSTREAL(items[k], *reals[k]) : LSTINT(items[k], FS.ITSCAL[i]);
        if (!ok) input_error(rf, "RECORD 3");
    }
    if (FS.ITSCAL[i] == 0) FS.ITSCAL[i] = 68;
}

// One term line, read as it comes: N d t l gamma [e1 e2 e3]. Missing trailing values, and everything from the
// first value that cannot be read on, are 0. A line that does not even begin with a coefficient is no term: the
// table is shorter than its count, and what follows it (a comment, a section key) must not be taken for a term.
static void read_term(const RefFile& rf, int i, int k) {
    std::string line;
    if (!TXTLINE(rf.unit, line)) input_error(rf, "THE TERMS");
    std::vector<std::string> items = LSTSPLIT(cut80(line));
    double first = 0.0;
    if (items.empty() || !LSTREAL(items[0], first))
        STOPRUN(" *** READREF: MALFORMED TERM TABLE OF REFERENCE FILE " + rf.name + ": TERM " + std::to_string(k) +
                " OF " + std::to_string(FS.NTERM[i]) + " READS \"" + rtrim(cut80(line).substr(0, 40)) + "\" ***");
    FS.AN[i][k] = FS.TEXP[i][k] = FS.GAMMA[i][k] = 0.0;
    FS.IDEXP[i][k] = FS.LEXP[i][k] = FS.ITERM1[i][k] = FS.ITERM2[i][k] = FS.ITERM3[i][k] = 0;
    double* reals[] = {&FS.AN[i][k], nullptr, &FS.TEXP[i][k], nullptr, &FS.GAMMA[i][k]};
    int* ints[] = {nullptr, &FS.IDEXP[i][k],  nullptr,          &FS.LEXP[i][k],
                   nullptr, &FS.ITERM1[i][k], &FS.ITERM2[i][k], &FS.ITERM3[i][k]};
    for (size_t m = 0; m < items.size() && m < 8; ++m) {
        double x = 0.0;
        int n = 0;
        if (m < 5 && reals[m]) {
            if (!LSTREAL(items[m], x)) break;
            *reals[m] = x;
        } else {
            if (!LSTINT(items[m], n)) break;
            *ints[m] = n;
        }
    }
    // The derivative factors run through d(d-1)(d-2).. and l(l-1)..: the exponents must stay small integers.
    const std::string term = " OF TERM " + std::to_string(k);
    check_exponent(rf, "DENSITY EXPONENT d" + term, FS.IDEXP[i][k]);
    check_exponent(rf, "EXPONENT l" + term, FS.LEXP[i][k]);
}

// `count` rows of `width` reals read as free-format input straight from the file: a row may run on over several
// lines, and values beyond a row's width on its last line are ignored.
static void read_rows(const RefFile& rf, std::string_view what, int count, int width, double* const* cols, int row0) {
    for (int r = 0; r < count; ++r) {
        int got = 0;
        while (got < width) {
            std::string line;
            if (!TXTLINE(rf.unit, line)) input_error(rf, what);
            std::vector<std::string> items = LSTSPLIT(cut80(line));
            for (size_t m = 0; m < items.size() && got < width; ++m, ++got)
                if (!LSTREAL(items[m], cols[got][row0 + r])) input_error(rf, what);
        }
    }
}

// An ancillary section: type record, count record, then the coefficient lines.
static void read_section(const RefFile& rf, const std::string& key, int& type, int& count, double* c1, double* c2,
                         double* c3) {
    const std::string what = "THE " + key + " SECTION";
    type = read_int(rf, what);
    int n = read_int(rf, what);
    if (n < 0 || n > MAXANC) bounds_error(rf, "NUMBER OF LINES IN THE " + key + " SECTION", n, MAXANC);
    count = n;
    double* cols[] = {c1, c2, c3};
    read_rows(rf, what, n, c3 ? 3 : 2, cols, 1);
}

// The PV section. Code 32 carries two equations of form 1, the bubble pressure's lines and then a second count
// record and the dew pressure's lines; every other code has the one set of lines.
static void read_vapour_pressure(const RefFile& rf, int i) {
    read_section(rf, "PV", FS.IPVTYP[i], FS.NPV[i], FS.PVEXP[i], FS.PVCOF[i], nullptr);
    FS.NPVDEW[i] = 0;
    if (FS.IPVTYP[i] != 32) return;
    const int n = read_int(rf, "THE PV SECTION");
    if (n < 0 || n > MAXANC) bounds_error(rf, "NUMBER OF DEW-PRESSURE LINES IN THE PV SECTION", n, MAXANC);
    FS.NPVDEW[i] = n;
    double* cols[] = {FS.PVDEXP[i], FS.PVDCOF[i]};
    read_rows(rf, "THE PV SECTION", n, 2, cols, 1);
}

// The PM TMIN section: one record, the lowest temperature (K) of the melting-line equation's validity.
static void read_melting_tmin(const RefFile& rf, int i) {
    double* t[] = {&FS.TMELTMIN[i]};
    read_reals(rf, "THE PM TMIN SECTION", t, 1);
    if (!(FS.TMELTMIN[i] >= 0.0 && FS.TMELTMIN[i] <= LARGEST)) input_error(rf, "THE PM TMIN SECTION");
}

// The extra terms of the extended form: a count record, then one line per term, read as it comes, beginning with
// its kind:
//   1 N d t eta epsilon beta gamma   Gaussian bell  N delta^d tau^t exp(-eta (delta-epsilon)^2 - beta (tau-gamma)^2)
//   2 N d t l m                      double exponential  N delta^d tau^t exp(-delta^l - tau^m), l >= 1, m > 0
//   3 n a b beta A B C D             non-analytic near-critical term  n Delta^b delta psi
// d and l are integers. Values beyond those of the kind are ignored; a short line, an unknown kind or a value
// outside its domain stops the load.
static void read_extra(const RefFile& rf, int i) {
    const int m = read_int(rf, "THE EXTRA TERMS");
    if (m < 0 || m > MAXEXT) bounds_error(rf, "NUMBER OF EXTRA TERMS", m, MAXEXT);
    FS.NXTRM[i] = FS.NCRTRM[i] = 0;
    for (int j = 1; j <= m; ++j) {
        const std::string what = "EXTRA TERM " + std::to_string(j);
        std::string line;
        if (!TXTLINE(rf.unit, line)) input_error(rf, what);
        const std::vector<std::string> items = LSTSPLIT(cut80(line));
        int kind = 0;
        if (items.empty() || !LSTINT(items[0], kind)) input_error(rf, what);
        if (kind < 1 || kind > 3)
            STOPRUN(" *** READREF: UNKNOWN KIND " + std::to_string(kind) + " OF " + what + " OF REFERENCE FILE " +
                    rf.name + " ***");
        const size_t width = kind == 1 ? 8 : kind == 2 ? 6 : 9;
        if (items.size() < width) input_error(rf, what);
        // Columns 2 to width as reals, except the integer exponents (column 3 of kinds 1 and 2, column 5 of 2).
        double v[9] = {};
        int d = 0, l = 0;
        for (size_t c = 1; c < width; ++c) {
            const bool integer = kind != 3 && (c == 2 || (kind == 2 && c == 4));
            if (integer ? !LSTINT(items[c], c == 2 ? d : l) : !LSTREAL(items[c], v[c])) input_error(rf, what);
        }
        if (kind == 3) {
            if (!(v[4] > 0.0)) input_error(rf, what);  // beta
            const int k = ++FS.NCRTRM[i];
            FS.CRN[i][k] = v[1];
            FS.CRA[i][k] = v[2];
            FS.CRB[i][k] = v[3];
            FS.CRBETA[i][k] = v[4];
            FS.CRAA[i][k] = v[5];
            FS.CRBB[i][k] = v[6];
            FS.CRC[i][k] = v[7];
            FS.CRD[i][k] = v[8];
            continue;
        }
        if (kind == 2 && (l < 1 || !(v[5] > 0.0))) input_error(rf, what);
        if (kind != 3) check_exponent(rf, "DENSITY EXPONENT d OF " + what, d);
        if (kind == 2) check_exponent(rf, "EXPONENT l OF " + what, l);
        const int k = ++FS.NXTRM[i];
        FS.XN[i][k] = v[1];
        FS.XD[i][k] = d;
        FS.XT[i][k] = v[3];
        if (kind == 1) {
            FS.XDC[i][k] = -v[4];
            FS.XDL[i][k] = 2;
            FS.XDE[i][k] = v[5];
            FS.XTC[i][k] = -v[6];
            FS.XTM[i][k] = 2.0;
            FS.XTG[i][k] = v[7];
        } else {
            FS.XDC[i][k] = -1.0;
            FS.XDL[i][k] = l;
            FS.XDE[i][k] = 0.0;
            FS.XTC[i][k] = -1.0;
            FS.XTM[i][k] = v[5];
            FS.XTG[i][k] = 0.0;
        }
    }
}

// The sections a load evaluates: the ideal gas at T0 always, and the saturation estimates at TLOW when the range
// reaches below the critical temperature. A current file without one of them has lost its end (or the section):
// that, not an old format, is what the user must be told.
static const char* const NEEDED[4] = {"CP0", "PV", "DL", "DV"};

static void check_complete(const RefFile& rf, int i, const bool* found) {
    const int needed = FS.TLOW[i] < FS.TC[i] ? 4 : 1;
    for (int s = 0; s < needed; ++s)
        if (!found[s])
            STOPRUN(" *** READREF: REFERENCE FILE " + rf.name + " IS INCOMPLETE: IT ENDS WITHOUT A " + NEEDED[s] +
                    " SECTION ***");
}

// Sorts the terms of a Martin-Hou file into the coefficient slots the form evaluates.
static void sort_martin_hou(int i) {
    FS.MHK = FS.MHB = FS.MHC2 = FS.MHC3 = 0.0;
    FS.MHC1 = 1.0;
    for (int d = 1; d <= MAXMH; ++d) FS.MHA[d] = FS.MHBT[d] = FS.MHCE[d] = 0.0;
    for (int k = 1; k <= FS.NTERM[i]; ++k) {
        const int d = FS.IDEXP[i][k], l = FS.LEXP[i][k];
        const double t = FS.TEXP[i][k], N = FS.AN[i][k];
        if (d == 1 && t == 0.0)
            FS.MHB = N;
        else if (d == 1 && t == 1.0)
            FS.MHC1 = N;
        else if (d == 1 && t == 2.0)
            FS.MHC2 = N;
        else if (d == 1 && t == 3.0)
            FS.MHC3 = N;
        else if (d < 0 || d > MAXMH)
            continue;  // no slot for it
        else if (l == 1) {
            FS.MHCE[d == 0 ? 1 : d] = N;
            FS.MHK = FS.GAMMA[i][k];
        } else if (t == 1.0)
            FS.MHBT[d == 0 ? 1 : d] = N;
        else if (t == 0.0)
            FS.MHA[d == 0 ? 1 : d] = N;
    }
}

bool ISREFTITLE(const std::string& title) {
    for (size_t at = title.find(",v "); at != std::string::npos; at = title.find(",v ", at + 1))
        if (at + 3 < title.size() && std::isdigit(static_cast<unsigned char>(title[at + 3]))) return true;
    return false;
}

// The first of the files a name may mean in one folder that is a reference file, opened at its beginning. Any
// other file of that name (an output file called like the fluid, say) is passed over with a notice.
static FILE* open_reference(const std::string& path) {
    for (const std::string& name : TXTNAMES(path)) {
        std::string title;
        if (FIRSTLINE(name, title) && ISREFTITLE(title))
            if (FILE* f = TXTOPEN(name)) return f;
        SCRWRITE(" Not a fluid reference file, passed over: " + name);
    }
    return nullptr;
}

std::string REFPATH(std::string FNAME) {
    FNAME = rtrim(FNAME);
    if (FNAME.size() >= 2 && (FNAME[0] == 'R' || FNAME[0] == 'r') && FNAME[1] == '-') FNAME.erase(1, 1);
    if (FNAME.empty()) return "";
    for (const std::string& path : {FNAME, source_dir + FNAME, install_dir + FNAME})
        if (FILE* f = open_reference(path)) {
            TXTCLOSE(f);
            return path;
        }
    return "";
}

std::vector<std::string> REFLIBRARY() {
    std::vector<std::string> names;
    for (const std::string& dir : {source_dir, install_dir}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && name.rfind("README", 0) != 0 && name[0] != '.' &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        if (!names.empty()) break;  // the installed library only where the source tree has none
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Opens the file under its own name, then in the two fluid folders; asks for another name until one opens. An
// empty answer or 0 gives up: nullptr, with FNAME empty.
static FILE* find_file(std::string& FNAME) {
    for (;;) {
        if (FILE* f = open_reference(FNAME)) return f;
        if (FILE* f = open_reference(source_dir + FNAME)) {
            SCRWRITE(" Using reference file from SOURCE directory: " + FNAME);
            return f;
        }
        if (FILE* f = open_reference(install_dir + FNAME)) {
            SCRWRITE(" Using reference file from VELDORAN directory");
            return f;
        }
        // Without a keyboard (the command line) a file not found ends the run: nobody can name another.
        if (!KBASKS()) STOPRUN(" ERROR:  Fluid specific reference file not found: " + FNAME);
        SCRWRITE(" ERROR:  Fluid specific reference file not found: " + FNAME);
        UNMET("FLUID FILE " + FNAME + " NOT FOUND");
        for (;;) {
            SCRPROMPT(" Re-enter reference file name, including path:  ");
            FNAME = LSTNAME(KBANSWER());
            if (FNAME.empty() || FNAME == "0") {
                FNAME.clear();
                return nullptr;
            }
            const std::string fault = NAMEFAULT(FNAME);
            if (fault.empty()) break;
            SCRWRITE(fault);
        }
    }
}

void REFREAD(int INDX, std::string& FNAME, const LoadSteps& steps) {
    FNAME = rtrim(FNAME);
    bool raw = false;
    if (!FNAME.empty() && FNAME[0] == '-') {
        FNAME.erase(0, 1);
        raw = true;
    }
    if (FNAME.size() >= 2 && (FNAME[0] == 'R' || FNAME[0] == 'r') && FNAME[1] == '-') FNAME.erase(1, 1);
    if (INDX < 0) {
        INDX = -INDX;
        raw = true;
    }
    if (INDX > MAXSLOT) STOPRUN("*** READREF: INDX > NUMBER OF FLUIDS ***");
    if (INDX < 1) STOPRUN("*** READREF: INDX < 1 ***");

    RefFile rf{find_file(FNAME), FNAME};
    MET();                 // found, or the request withdrawn
    if (!rf.unit) return;  // given up: the slot keeps what it held
    const int i = INDX;

    // Reset the slot: nothing cached or derived for the previous fluid survives the load.
    FS.REFFIL[i] = FNAME;
    FS.IFLUID = i;
    steps.reset();
    IDGRESET();
    CLRBOUNDS(i);
    FS.ICPTYP[i] = FS.IPVTYP[i] = FS.IPMTYP[i] = FS.IDLTYP[i] = FS.IDVTYP[i] = 0;
    FS.NXTRM[i] = FS.NCRTRM[i] = 0;  // the extra terms, present only for the extended form
    FS.NPVDEW[i] = 0;                // the dew-pressure lines, present only with vapour-pressure code 32
    FS.TMELTMIN[i] = 0.0;            // the melting line's lowest temperature, present only with its section
    TRNRESET(i);                     // the transport correlations, present only with their section
    FS.DLOW[i] = 1.0e-9;
    FS.PLOW[i] = 1.0e-6;

    std::string line;
    if (!TXTLINE(rf.unit, line)) STOPRUN(" NEXTREC: Unexpected End of File.");
    FS.TITLE = cut80(line);
    if (FS.TITLE.find(",v 3.4") == std::string::npos)
        STOPRUN("The ASCII reference file for fluid " + FNAME.substr(0, 40) + "\nis in incompatible format.");

    NEXTREC(line, rf.unit);
    FS.FLNAME[i] = rtrim(line.substr(0, 25));
    read_critical(rf, i);
    double* r3[] = {&FS.DC[i], &FS.PC[i], &FS.TC[i]};
    static const Constant c3[] = {{"DC", Kind::POSITIVE}, {"PC", Kind::POSITIVE}, {"TC", Kind::POSITIVE}};
    check_constants(rf, 3, c3, r3, 3);
    double maxw = 0.0;
    double* r4[] = {&FS.PTRP[i], &FS.TTRP[i], &maxw};
    {
        NEXTREC(line, rf.unit);
        std::vector<std::string> items = LSTSPLIT(line);
        if (items.size() < 4) input_error(rf, "RECORD 4");
        for (int k = 0; k < 3; ++k)
            if (!LSTREAL(items[k], *r4[k])) input_error(rf, "RECORD 4");
        if (!LSTINT(items[3], FS.IEOS[i])) input_error(rf, "RECORD 4");
        FS.MAXWFL[i] = maxw;
    }
    static const Constant c4[] = {{"PTRP", Kind::POSITIVE}, {"TTRP", Kind::POSITIVE}, {"MAXWFL", Kind::SIGNED}};
    check_constants(rf, 4, c4, r4, 3);
    check_below(rf, 4, "TTRP", FS.TTRP[i], "TC", FS.TC[i]);
    check_below(rf, 4, "PTRP", FS.PTRP[i], "PC", FS.PC[i]);
    // A code that names no form would be evaluated as the general sum, whatever the file meant: refused.
    if (const int f = FS.IEOS[i]; f < 1 || (f > 5 && f < 10) || f > 11)
        constant_error(rf, 4, "EQUATION FORM " + std::to_string(f) + " IS NONE OF 1 TO 5, 10 AND 11");
    double* r5[] = {&FS.WM[i], &FS.R[i], &FS.ACEN[i]};
    read_reals(rf, "RECORD 5", r5, 3);
    static const Constant c5[] = {{"WM", Kind::POSITIVE}, {"R", Kind::POSITIVE}, {"ACEN", Kind::SIGNED}};
    check_constants(rf, 5, c5, r5, 3);
    double* r6[] = {&FS.DHIGH[i], &FS.PHIGH[i], &FS.THIGH[i], &FS.TLOW[i]};
    read_reals(rf, "RECORD 6", r6, 4);
    static const Constant c6[] = {
        {"DHIGH", Kind::POSITIVE}, {"PHIGH", Kind::POSITIVE}, {"THIGH", Kind::POSITIVE}, {"TLOW", Kind::POSITIVE}};
    check_constants(rf, 6, c6, r6, 4);
    check_below(rf, 6, "TLOW", FS.TLOW[i], "THIGH", FS.THIGH[i]);
    check_below(rf, 6, "PLOW", FS.PLOW[i], "PHIGH", FS.PHIGH[i]);
    check_below(rf, 6, "DLOW", FS.DLOW[i], "DHIGH", FS.DHIGH[i]);
    double* r7[] = {&FS.P0[i], &FS.T0[i]};
    read_reals(rf, "RECORD 7", r7, 2);
    static const Constant c7[] = {{"P0", Kind::POSITIVE}, {"T0", Kind::POSITIVE}};
    check_constants(rf, 7, c7, r7, 2);
    double* r8[] = {&FS.H0[i], &FS.S0[i], &FS.SMIX[i]};
    read_reals(rf, "RECORD 8", r8, 3);
    static const Constant c8[] = {{"H0", Kind::SIGNED}, {"S0", Kind::SIGNED}, {"SMIX", Kind::SIGNED}};
    check_constants(rf, 8, c8, r8, 3);

    const int nterm = read_int(rf, "RECORD 9");
    if (nterm < 0 || nterm > MAXTRM) bounds_error(rf, "NUMBER OF TERMS", nterm, MAXTRM);
    // Every form but the cubic ones is a sum of the file's terms: without one there is no equation.
    if (nterm == 0 && FS.IEOS[i] < 10)
        constant_error(rf, 9, "NO TERMS FOR EQUATION FORM " + std::to_string(FS.IEOS[i]));
    FS.NTERM[i] = nterm;
    if (nterm > 0) NEXTREC(line, rf.unit);  // the separator line
    for (int k = 1; k <= nterm; ++k) read_term(rf, i, k);

    // Optional sections, in any order, until the end of the file.
    bool found[4] = {};  // the CP0, PV, DL and DV sections
    while (TXTLINE(rf.unit, line)) {
        const std::string key = rtrim(cut80(line));
        for (int s = 0; s < 4; ++s)
            if (key == NEEDED[s]) found[s] = true;
        if (key == "CP0")
            read_section(rf, key, FS.ICPTYP[i], FS.NCP[i], FS.CPEXP[i], FS.CPCOF[i], FS.CPTH[i]);
        else if (key == "PV")
            read_vapour_pressure(rf, i);
        else if (key == "PM")
            read_section(rf, key, FS.IPMTYP[i], FS.NPM[i], FS.PMEXP[i], FS.PMCOF[i], nullptr);
        else if (key == "PM TMIN")
            read_melting_tmin(rf, i);
        else if (key == "DL")
            read_section(rf, key, FS.IDLTYP[i], FS.NDL[i], FS.DLEXP[i], FS.DLCOF[i], nullptr);
        else if (key == "DV")
            read_section(rf, key, FS.IDVTYP[i], FS.NDV[i], FS.DVEXP[i], FS.DVCOF[i], nullptr);
        else if (key == "SPECIAL TERMS" && FS.IEOS[i] == 3) {
            const int m = read_int(rf, "THE SPECIAL TERMS");
            if (m < 0 || m > MAXSPT) bounds_error(rf, "NUMBER OF SPECIAL TERMS", m, MAXSPT);
            FS.NSPT = m;
            double* cols[] = {FS.SPT1, FS.SPT2, FS.SPT3};
            read_rows(rf, "THE SPECIAL TERMS", m, 3, cols, 1);
        } else if (key == "EXTRA TERMS" && FS.IEOS[i] == 5) {
            read_extra(rf, i);
        } else if (key == "TRANSPORT") {
            TRNREAD(rf.unit, rf.name, i);
        }
    }
    TXTCLOSE(rf.unit);

    if (FS.IEOS[i] == 2) sort_martin_hou(i);

    steps.sections(i);  // the reference fluid of a corresponding-states correlation
    if (raw || FS.MAXWFL[i] == -3.0) return;
    check_complete(rf, i, found);
    // The file gives h and s at (T0, P0); the equations need the integration constants of h/R and s/R.
    const bool ideal = FS.IDEALG;
    FS.IDEALG = false;
    double h = 0.0, s = 0.0;
    IDGAS(1, FS.T0[i], h);
    IDGAS(2, FS.T0[i], s);
    FS.H0[i] = FS.H0[i] / 1000.0 / FS.R[i] - h;
    FS.S0[i] = FS.S0[i] / 1000.0 / FS.R[i] - s;
    steps.complete();
    FS.IDEALG = ideal;
}
