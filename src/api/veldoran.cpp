// The C library: each call takes the library's mutex, brings the engine to the call's fluid, units and marks (a
// fluid's reference file is read once, when it is opened: a switch to it puts back the shared fluid state and the
// correlations its load left, and drops the kept evaluations as a load does; units and marks are set only when
// they change), and
// computes through the routines the command line uses (state/session.h), so that its numbers and messages are
// the command line's. What the engine writes on its screen goes to a stream in memory and becomes the message.
#include "veldoran.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "eos/fundeq.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "state/catalogue.h"
#include "state/load.h"
#include "state/pairs.h"
#include "state/session.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A stop of the engine (STOPRUN), thrown by the stop hook back to the call that met it.
struct Stopped {};
[[noreturn]] void stopped() { throw Stopped{}; }

std::mutex engine_lock;
thread_local std::string message;  // of the calling thread's last call

// What a load of a fluid leaves in the engine: the shared fluid state (every slot: the fluid and the reference
// fluid of its corresponding-states correlations) and the correlations of each slot.
struct Loaded {
    FluidState fs;
    TransData tr[MAXSLOT + 1];
};

struct Fluid {
    std::string path;  // the reference file; "" for a closed handle
    std::string name;
    std::shared_ptr<const Loaded> loaded;  // after its first load
};

// The engine as the calls last left it.
struct Engine {
    bool started = false;
    std::vector<Fluid> fluids = {Fluid{}};  // by handle; element 0 is no handle
    int loaded = 0;                         // the handle whose fluid is in the slot
    std::string units = "\x01", props = "\x01";
    std::vector<int> marked;
    // The screen: a stream in memory, read after each state.
    FILE* screen = nullptr;
    char* text = nullptr;
    size_t size = 0, read = 0;
    std::vector<std::string> library;
};
Engine E;

void open_screen() {
    if (E.screen) std::fclose(E.screen);
    std::free(E.text);
    E.text = nullptr;
    E.size = E.read = 0;
    E.screen = open_memstream(&E.text, &E.size);
    SETSCREEN(E.screen);
}

// What the screen received since it was last read, without its surrounding blanks and line ends.
std::string screen_text() {
    if (!E.screen) return "";
    std::fflush(E.screen);
    std::string t(E.text ? E.text + E.read : "", E.size - E.read);
    E.read = E.size;
    if (E.size > (1U << 16)) open_screen();  // a long run of messages is not kept
    const size_t a = t.find_first_not_of(" \r\n"), b = t.find_last_not_of(" \r\n");
    return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// Starts the engine afresh: the command line's settings, the screen in memory, stops turned into exceptions.
void start() {
    if (E.started) return;
    STOPHOOK(stopped);
    cli::begin(false, false, stdout);
    open_screen();
    E.loaded = 0;
    E.units = E.props = "\x01";
    E.started = true;
}

// The engine after a stop: started again at the next call, the fluid loaded again.
void restart() {
    E.started = false;
    E.loaded = 0;
}

bool open_handle(int h) { return h > 0 && h < static_cast<int>(E.fluids.size()) && !E.fluids[h].path.empty(); }

// Brings the engine to handle h's fluid, the units and the marks; throws cli::Failure.
void bring(int h, const char* units, const char* props) {
    if (!open_handle(h)) throw cli::Failure{"handle " + std::to_string(h) + " is not open", VELD_BAD_HANDLE};
    if (E.loaded != h) {
        Fluid& f = E.fluids[h];
        E.loaded = 0;
        E.units = "\x01";  // the factors of reduced and mass units are the fluid's
        if (f.loaded) {
            // as a load of the file leaves the engine: its state put back, nothing kept of the last fluid's
            FS = f.loaded->fs;
            for (int k = 0; k <= MAXSLOT; ++k) TRDATA[k] = f.loaded->tr[k];
            FUNDRESET();
            IDGRESET();
        } else {
            std::string path = f.path;
            READREF(UI.SLOT, path);
            if (path.empty()) throw cli::Failure{"fluid " + f.name + " cannot be loaded", VELD_NOT_FOUND};
            auto kept = std::make_shared<Loaded>();
            kept->fs = FS;
            for (int k = 0; k <= MAXSLOT; ++k) kept->tr[k] = TRDATA[k];
            f.loaded = kept;
        }
        E.loaded = h;
    }
    const std::string u = units ? units : "";
    if (u != E.units) {
        E.units = "\x01";
        cli::use_units(u);
        E.units = u;
    }
    if (props) {
        const std::string p = props;
        if (p.empty()) throw cli::Failure{"no property is named"};
        if (p != E.props) {
            E.props = "\x01";
            E.marked = cli::mark(p);
            HEADINGS();
            E.props = p;
        }
    }
}

// Runs a call under the lock: its status, with a refused argument or a stop of the engine as a status and the
// message.
template <class Call>
int guarded(Call call) {
    const std::lock_guard<std::mutex> lock(engine_lock);
    message.clear();
    try {
        start();
        return call();
    } catch (const cli::Failure& f) {
        const std::string shown = screen_text();
        message = shown.empty() ? f.message : shown + "\n" + f.message;
        return f.status >= VELD_FOUND && f.status <= VELD_STOPPED && f.status != 1 && f.status != 2 ? f.status
                                                                                                    : VELD_BAD_ARGUMENT;
    } catch (const Stopped&) {
        message = screen_text();
        if (message.empty()) message = "the engine stopped";
        restart();
        return VELD_STOPPED;
    } catch (const std::exception& e) {
        // no exception crosses into the caller's C: memory exhausted, a stream that failed
        message = std::string("the engine stopped: ") + e.what();
        restart();
        return VELD_STOPPED;
    }
}

// One state: the properties of its row into out, its status, its message (empty when found).
int one(const cli::Pair& p, double a, double b, double* out, double* quality, std::string& why) {
    const size_t n = E.marked.size();
    for (size_t k = 0; k < n; ++k) out[k] = NaN;
    if (quality) *quality = NaN;
    std::vector<double> user = {a};
    if (p.inputs.size() == 2) user.push_back(b);
    const char* refusal = nullptr;
    const std::vector<ReportRow> rows = cli::state(p, user, why, &refusal);
    const std::string shown = screen_text();
    if (!why.empty()) {
        if (!shown.empty()) why = shown + "\n" + why;
        return refusal == STATEWRITTEN ? VELD_NOT_FOUND : VELD_OUT_OF_RANGE;
    }
    // The mixture line of a two-phase state; of a saturation pair the liquid line, but for DSAT the line of the
    // phase whose density was given.
    const ReportRow* row = &rows.front();
    for (const ReportRow& r : rows)
        if (r.IMIX == 1 || (p.number == 13 && std::abs(r.value[3] - a) < std::abs(row->value[3] - a))) row = &r;
    for (size_t k = 0; k < n; ++k) {
        const int j = E.marked[k];
        if (row->cell[j] == Cell::VALUE) out[k] = row->value[j];
    }
    if (rows.size() == 1) return VELD_FOUND;
    if (quality) *quality = row->IMIX == 1 ? row->QUAL : row->ISAT == 2 ? 1.0 : 0.0;
    return VELD_TWO_PHASE;
}

// A value of input quantity q in internal units in the user's.
double user(int q, double v) { return USERVALUE(q, v); }

}  // namespace

extern "C" {

const char* veld_version(void) { return VELD_VERSION; }

const char* veld_message(void) { return message.c_str(); }

int veld_open(const char* fluid) {
    int handle = 0;
    guarded([&] {
        if (!fluid || !*fluid) throw cli::Failure{"no fluid is named"};
        Fluid f{cli::fluid_path(fluid), fluid, nullptr};
        E.fluids.push_back(f);
        const int h = static_cast<int>(E.fluids.size()) - 1;
        try {
            bring(h, nullptr, nullptr);
        } catch (...) {
            E.fluids[h].path.clear();
            throw;
        }
        E.fluids[h].name = FS.FLNAME[FS.IFLUID];
        handle = h;
        return VELD_FOUND;
    });
    return handle;
}

int veld_close(int handle) {
    return guarded([&] {
        if (!open_handle(handle))
            throw cli::Failure{"handle " + std::to_string(handle) + " is not open", VELD_BAD_HANDLE};
        E.fluids[handle].path.clear();
        E.fluids[handle].loaded.reset();
        if (E.loaded == handle) E.loaded = 0;
        return VELD_FOUND;
    });
}

const char* veld_name(int handle) {
    static thread_local std::string name;
    name.clear();
    guarded([&] {
        if (open_handle(handle)) name = E.fluids[handle].name;
        return VELD_FOUND;
    });
    return name.c_str();
}

int veld_count(const char* props) {
    int n = -1;
    guarded([&] {
        if (!props || !*props) throw cli::Failure{"no property is named"};
        E.props = "\x01";  // the marks are set again by the next state
        n = static_cast<int>(cli::mark(props).size());
        return VELD_FOUND;
    });
    return n;
}

int veld_state(int handle, const char* pair, double a, double b, const char* units, const char* props, double* out,
               double* quality) {
    return guarded([&] {
        if (!pair || !props || !out) throw cli::Failure{"a null pointer for the pair, the properties or out"};
        bring(handle, units, props);
        const cli::Pair p = cli::pair_named(pair);
        return one(p, a, b, out, quality, message);
    });
}

int veld_states(int handle, const char* pair, size_t n, const double* a, const double* b, const char* units,
                const char* props, double* out, int* status, double* quality) {
    return guarded([&] {
        if (!pair || !props || (n && (!a || !out || !status)))
            throw cli::Failure{"a null pointer for the pair, the properties, a, out or status"};
        bring(handle, units, props);
        const cli::Pair p = cli::pair_named(pair);
        if (p.inputs.size() == 2 && n && !b) throw cli::Failure{"pair " + p.name + " takes two values: b is null"};
        const size_t width = E.marked.size();
        std::string why;
        bool first = true;
        for (size_t i = 0; i < n; ++i) {
            status[i] = one(p, a[i], b ? b[i] : 0.0, out + i * width, quality ? quality + i : nullptr, why);
            if (first && !why.empty()) {
                message = "state " + std::to_string(i) + ": " + why;
                first = false;
            }
        }
        return VELD_FOUND;
    });
}

int veld_saturation(int handle, const char* given, double value, const char* units, const char* props, double* liquid,
                    double* vapour) {
    return guarded([&] {
        if (!given || !props || !liquid || !vapour)
            throw cli::Failure{"a null pointer for the quantity, the properties, liquid or vapour"};
        const std::string g = given;
        if (g != "T" && g != "t" && g != "P" && g != "p") throw cli::Failure{"saturation at '" + g + "': T or P"};
        bring(handle, units, props);
        const cli::Pair p = cli::pair_named(g == "T" || g == "t" ? "TSAT" : "PSAT");
        const size_t n = E.marked.size();
        for (size_t k = 0; k < n; ++k) liquid[k] = vapour[k] = NaN;
        std::vector<double> x = {value};
        const char* refusal = nullptr;
        const std::vector<ReportRow> rows = cli::state(p, x, message, &refusal);
        const std::string shown = screen_text();
        if (!message.empty()) {
            if (!shown.empty()) message = shown + "\n" + message;
            return refusal == STATEWRITTEN ? VELD_NOT_FOUND : VELD_OUT_OF_RANGE;
        }
        for (const ReportRow& r : rows) {
            double* to = r.ISAT == 1 ? liquid : r.ISAT == 2 ? vapour : nullptr;
            for (size_t k = 0; to && k < n; ++k)
                if (r.cell[E.marked[k]] == Cell::VALUE) to[k] = r.value[E.marked[k]];
        }
        return VELD_TWO_PHASE;
    });
}

int veld_limits(int handle, const char* units, double* tmin, double* tmax, double* pmax, double* dmax) {
    return guarded([&] {
        if (!tmin || !tmax || !pmax || !dmax) throw cli::Failure{"a null pointer for a limit"};
        bring(handle, units, nullptr);
        const int i = FS.IFLUID;
        *tmin = user(QTEMP, FS.TLOW[i]);
        *tmax = user(QTEMP, FS.THIGH[i]);
        *pmax = user(QPRES, FS.PHIGH[i]);
        *dmax = user(QDENS, FS.DHIGH[i]);
        return VELD_FOUND;
    });
}

int veld_critical(int handle, const char* units, double* t, double* p, double* d) {
    return guarded([&] {
        if (!t || !p || !d) throw cli::Failure{"a null pointer for T, P or D"};
        bring(handle, units, nullptr);
        const int i = FS.IFLUID;
        *t = user(QTEMP, FS.TC[i]);
        *p = user(QPRES, FS.PC[i]);
        *d = user(QDENS, FS.DC[i]);
        return VELD_FOUND;
    });
}

int veld_triple(int handle, const char* units, double* t, double* p) {
    return guarded([&] {
        if (!t || !p) throw cli::Failure{"a null pointer for T or P"};
        bring(handle, units, nullptr);
        const int i = FS.IFLUID;
        *t = user(QTEMP, FS.TTRP[i]);
        *p = user(QPRES, FS.PTRP[i]);
        return VELD_FOUND;
    });
}

int veld_fluid_count(void) {
    int n = 0;
    guarded([&] {
        if (E.library.empty()) E.library = REFLIBRARY();
        n = static_cast<int>(E.library.size());
        return VELD_FOUND;
    });
    return n;
}

const char* veld_fluid(int i) {
    const char* name = "";
    guarded([&] {
        if (E.library.empty()) E.library = REFLIBRARY();
        if (i >= 0 && i < static_cast<int>(E.library.size())) name = E.library[i].c_str();
        return VELD_FOUND;
    });
    return name;
}

}  // extern "C"
