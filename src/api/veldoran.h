/* VELDORAN as a library: thermodynamic and transport properties of fluids from Helmholtz equations of state,
 * with the answers, checks and messages of the command line (`veldoran point`).
 *
 * Names: a fluid is opened by any name the command line takes (a library name, formula, CAS number, its number in
 * the fluids menu, or a reference file of one's own). A pair is named as the command line names it ("P,T", "PT",
 * "T,P" with the values in that order, "TSAT", "P,x", ...). Units are the presets of --units, with overrides
 * ("si-molar", the default for NULL or ""; "si-mass", "si", "engineering", "reduced"; "si-mass,P=kPa").
 * Properties are the display menu's keys separated by commas ("P,T,D,H,S,CV,CP,W,VIS,THC,..."), written in that
 * order into the caller's array; a property a state has no number for (the speed of sound of a two-phase
 * mixture, a transport property no correlation gives) is NaN.
 *
 * Threads: the engine keeps one process-wide state (the loaded fluid, the units, the marks). Every call takes a
 * mutex inside the library, so calls from several threads are serialised: they are safe, but not concurrent.
 * veld_message() is the text of the calling thread's own last call.
 *
 * Nothing is written to the caller's standard output or error stream: what the engine would show on its screen is
 * kept as the message. A condition that would stop the program becomes VELD_STOPPED, and the next call starts the
 * engine afresh.
 */
#ifndef VELDORAN_H
#define VELDORAN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VELD_API __attribute__((visibility("default")))
#else
#define VELD_API
#endif

/* The status of a call, and of each state of the vector call. */
enum veld_status {
    VELD_FOUND = 0,        /* a single-phase state */
    VELD_TWO_PHASE = 1,    /* a two-phase state, with its quality; TSAT and PSAT give the saturated liquid
                              (quality 0), DSAT the phase of the density given (0 or 1) */
    VELD_OUT_OF_RANGE = 2, /* a value outside the range of validity: the message says which, with the range */
    VELD_NOT_FOUND = 3,    /* the values are within range but no state was found: the solver's message */
    VELD_BAD_ARGUMENT = 4, /* an unknown pair, property key, unit system or fluid; a null pointer */
    VELD_BAD_HANDLE = 5,   /* a handle that is not open */
    VELD_STOPPED = 6       /* the engine met a condition it cannot continue from (a damaged reference file) */
};

/* The library's version, as in its soname and `veldoran --version`. */
VELD_API const char* veld_version(void);

/* The message of the calling thread's last call: why a state was refused or not found, why an argument was
 * refused; "" after a call that found its state. Valid until the thread's next call. */
VELD_API const char* veld_message(void);

/* Opens a fluid: a handle (> 0), or 0 and the reason in veld_message(). Its reference file is read here, once:
 * a later call on the handle after one on another fluid puts the loaded fluid back without reading it again. */
VELD_API int veld_open(const char* fluid);
/* Closes a handle: VELD_FOUND, or VELD_BAD_HANDLE. */
VELD_API int veld_close(int handle);
/* The fluid's name as the reference file gives it ("" for a handle not open). */
VELD_API const char* veld_name(int handle);

/* How many properties a key list names (-1, with the message, when a key names none). */
VELD_API int veld_count(const char* props);

/* One state of the pair at values a and b (b unused by TSAT, PSAT, DSAT) in the units: the properties into
 * out[0 .. veld_count(props)-1], the quality of a two-phase state into *quality (NaN otherwise; quality may be
 * NULL). The status tells what was found; out is all NaN for a state not found. */
VELD_API int veld_state(int handle, const char* pair, double a, double b, const char* units, const char* props,
                        double* out, double* quality);

/* N states: a[i], b[i] (b may be NULL for a pair of one value); the properties of state i into
 * out[i * veld_count(props) ...], its status into status[i], its quality into quality[i] (quality may be NULL).
 * Returns VELD_FOUND when the arguments were taken (each state has its own status; veld_message() is then the
 * message of the first state not found, or ""), else the status that refuses them. */
VELD_API int veld_states(int handle, const char* pair, size_t n, const double* a, const double* b, const char* units,
                         const char* props, double* out, int* status, double* quality);

/* The saturation state at temperature (given "T") or pressure (given "P") in the units: the properties of the
 * saturated liquid into liquid[], of the saturated vapour into vapour[]. VELD_TWO_PHASE when found. */
VELD_API int veld_saturation(int handle, const char* given, double value, const char* units, const char* props,
                             double* liquid, double* vapour);

/* The range of validity in the units: lowest and highest temperature, highest pressure and density. */
VELD_API int veld_limits(int handle, const char* units, double* tmin, double* tmax, double* pmax, double* dmax);
/* The critical point of the equation (its reducing point) in the units. */
VELD_API int veld_critical(int handle, const char* units, double* t, double* p, double* d);
/* The triple point in the units. */
VELD_API int veld_triple(int handle, const char* units, double* t, double* p);

/* The fluids of the library: how many, and the file name of fluid i (0 to count-1; "" beyond), a name veld_open
 * takes. */
VELD_API int veld_fluid_count(void);
VELD_API const char* veld_fluid(int i);

#ifdef __cplusplus
}
#endif

#endif /* VELDORAN_H */
