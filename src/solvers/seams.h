// Test seams of the solvers: the switches that choose the plain route each fast path is checked against, and what
// the last call did. Only tests and benchmarks include this header; the program never changes them, so it always
// takes the fast routes.
#pragma once

// DOFPT first takes Newton steps inside the bracket from the ideal-gas or the ancillary density and falls back on
// the bracketed search; false runs the search alone.
extern bool NEWTONPT;

// DTOFHP and DTOFPS first try Newton steps on the temperature and fall back on the bracketed search, and near the
// critical point on Newton steps again where the search fails; false runs the search alone.
extern bool NEWTONHP;

// How the last DTOFHP or DTOFPS call ended: 0 before a search (two-phase, or no call yet), 1 by the Newton steps,
// 2 by the search along the isobar, 3 by Newton steps near the critical point after the search failed there.
extern int DTOFPATH;

// false makes SATQT and SATQP refuse every state, so that SATT, SATP and SATTEQ take their own iterations.
extern bool SATQUICK;

// A switch set for one scope and restored at its end, so that a failed check cannot leave the plain route on for
// the tests that follow.
template <typename T>
class SeamScope {
  public:
    SeamScope(T& flag, T value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~SeamScope() { flag_ = saved_; }
    SeamScope(const SeamScope&) = delete;
    SeamScope& operator=(const SeamScope&) = delete;

  private:
    T& flag_;
    T saved_;
};
