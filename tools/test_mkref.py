#!/usr/bin/env python3
"""Checks of the fluid library and of its generator, tools/mkref.

Each shipped reference file is read the way the program reads it and evaluated with the program's formulas (the
general and the methane form of the residual Helmholtz energy, the Cp0 forms, the reference-state conversion of the
reader); the results are compared with the states published with the equation. The generator is run again on a
few fluids and must give the shipped files byte for byte.

Run: python3 tools/test_mkref.py [-v]
"""

import importlib.machinery
import importlib.util
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from io import StringIO

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FLUIDS = os.path.join(ROOT, "fluids")


def load_mkref():
    loader = importlib.machinery.SourceFileLoader("mkref", os.path.join(HERE, "mkref"))
    modspec = importlib.util.spec_from_loader("mkref", loader)
    mod = importlib.util.module_from_spec(modspec)
    loader.exec_module(mod)
    return mod


MKREF = load_mkref()
DATA = MKREF.DEFAULT_DATA
HAVE_DATA = os.path.isdir(DATA)


# ---------------------------------------------------------------------------------------------------------------
# The reference file as the program reads it


class Ref:
    pass


def read_ref(path):
    with open(path) as f:
        lines = f.read().split("\n")
    pos = [0]

    def line():
        if pos[0] >= len(lines):
            raise EOFError(path)
        s = lines[pos[0]][:80]
        pos[0] += 1
        return s

    def record():
        while True:
            s = line()
            if s.strip() and s[0] != "#":
                return s

    def numbers(s):
        return s.replace(",", " ").split()

    r = Ref()
    r.title = line()
    r.name = record()[:25].rstrip()
    v = numbers(record())
    r.DC, r.PC, r.TC = float(v[0]), float(v[1]), float(v[2])
    r.ITSCAL = int(v[3]) if len(v) > 3 else 68
    v = numbers(record())
    r.PTRP, r.TTRP, r.MAXWFL, r.IEOS = float(v[0]), float(v[1]), float(v[2]), int(v[3])
    v = numbers(record())
    r.WM, r.R, r.ACEN = map(float, v[:3])
    v = numbers(record())
    r.DHIGH, r.PHIGH, r.THIGH, r.TLOW = map(float, v[:4])
    v = numbers(record())
    r.P0, r.T0 = map(float, v[:2])
    v = numbers(record())
    r.H0, r.S0, r.SMIX = map(float, v[:3])
    n = int(numbers(record())[0])
    r.terms = []
    if n > 0:
        record()
    for _ in range(n):
        v = numbers(line())
        r.terms.append((float(v[0]), int(v[1]), float(v[2]), int(v[3]), float(v[4])))
    r.sections = {}
    r.special = []
    r.extra = []
    while pos[0] < len(lines):
        key = line().rstrip()
        if key in ("CP0", "PV", "PM", "DL", "DV"):
            typ = int(numbers(record())[0])
            cnt = int(numbers(record())[0])
            width = 3 if key == "CP0" else 2
            rows = []
            for _ in range(cnt):
                v = numbers(line())
                rows.append(tuple(float(x) for x in v[:width]))
            r.sections[key] = (typ, rows)
            if key == "PV":
                # code 32: a second count and the dew pressure's lines follow the bubble pressure's
                r.pv_dew = []
                for _ in range(int(numbers(record())[0]) if typ == 32 else 0):
                    r.pv_dew.append(tuple(float(x) for x in numbers(line())[:2]))
        elif key == "SPECIAL TERMS" and r.IEOS == 3:
            m = int(numbers(record())[0])
            for _ in range(m):
                r.special.append(tuple(float(x) for x in numbers(line())[:3]))
        elif key == "EXTRA TERMS" and r.IEOS == 5:
            m = int(numbers(record())[0])
            assert m <= 30
            for _ in range(m):
                v = numbers(line())
                kind = int(v[0])
                width = {1: 8, 2: 6, 3: 9}[kind]
                assert len(v) >= width
                r.extra.append((kind,) + tuple(float(x) for x in v[1:width]))
    return r


# The program's formulas


def residual(r, delta, tau):
    """A(0,0), A(1,0), A(0,1) of the file's equation (general form, or the methane form for IEOS 3)."""
    a00 = a10 = a01 = 0.0
    m = 0
    for N, d, t, l, g in r.terms:
        if r.IEOS == 3:
            S, U, E, Et = delta, tau, g * delta ** l, 0.0
            if g in (-20.0, -40.0):
                tau_c, delta_c, beta = r.special[m]
                m += 1
                S, U = delta - delta_c, tau - tau_c
                E, Et = g * S ** l, beta * U ** l
            term = N * math.exp(d * math.log(delta) + t * math.log(tau) + E + Et)
            g1 = d / delta + l * E / S
            h1 = t / tau + l * Et / U
        else:
            E = g * delta ** l if l else 0.0
            term = N * math.exp(d * math.log(delta) + t * math.log(tau) + E)
            g1 = (d + l * E) / delta
            h1 = t / tau
        a00 += term
        a10 += term * delta * g1
        a01 += term * tau * h1
    for e in r.extra:
        if e[0] == 1:  # N delta^d tau^t exp(-eta (delta - eps)^2 - beta (tau - gam)^2)
            _, N, d, t, eta, eps, beta, gam = e
            term = N * delta ** d * tau ** t * math.exp(-eta * (delta - eps) ** 2 - beta * (tau - gam) ** 2)
            a00 += term
            a10 += term * (d - 2.0 * eta * delta * (delta - eps))
            a01 += term * (t - 2.0 * beta * tau * (tau - gam))
        elif e[0] == 2:  # N delta^d tau^t exp(-delta^l - tau^m)
            _, N, d, t, l, mm = e
            term = N * delta ** d * tau ** t * math.exp(-delta ** l - tau ** mm)
            a00 += term
            a10 += term * (d - l * delta ** l)
            a01 += term * (t - mm * tau ** mm)
        else:  # n Delta^b delta psi
            _, n, a, b, beta, A, B, C, D = e
            x, y = delta - 1.0, tau - 1.0
            theta = -y + A * (x * x) ** (0.5 / beta)
            Dl = theta * theta + B * (x * x) ** a
            if Dl == 0.0:
                continue
            psi = math.exp(-C * x * x - D * y * y)
            Dl_d = (2.0 * theta * A / beta * (x * x) ** (0.5 / beta - 1.0) + 2.0 * a * B * (x * x) ** (a - 1.0)) * x \
                if x != 0.0 else 0.0
            Dl_t = -2.0 * theta
            term = n * Dl ** b * delta * psi
            a00 += term
            a10 += delta * n * psi * (Dl ** b + delta * b * Dl ** (b - 1.0) * Dl_d - 2.0 * C * x * delta * Dl ** b)
            a01 += tau * n * delta * psi * (b * Dl ** (b - 1.0) * Dl_t - 2.0 * D * y * Dl ** b)
    return a00, a10, a01


def idgas(r, indx, T):
    typ, rows = r.sections["CP0"]
    tr = {1: 1.0, 2: 1.0, 3: r.TC, 4: r.TC, 5: 100.0}[typ]
    s = 0.0
    for n, c, th in rows:
        if n == 1000.0:
            # in e = exp(-x), which stays finite where theta/T is far beyond the range of exp
            x = th / T
            e = math.exp(-x)
            om = -math.expm1(-x)
            if indx == 0:
                s += c * x * x * e / om ** 2
            elif indx == 1:
                s += c * th * e / om
            else:
                s += c * (x * e / om - math.log1p(-e))
        elif indx == 0:
            s += c * (T / tr) ** n
        elif indx == 1:
            s += c * tr * math.log(T) if n == -1.0 else c * tr * (T / tr) ** (n + 1) / (n + 1)
        else:
            s += c * math.log(T) if n == 0.0 else c * (T / tr) ** n / n
    if typ == 2:
        s /= 1000.0 * r.R
    elif typ == 4:
        s *= r.WM / (1.0e6 * r.R)
    return s


class Program:
    """p (MPa), h (J/mol), s (J/(mol K)), g (J/mol) of a loaded file, as the property functions form them."""

    def __init__(self, r):
        self.r = r
        self.H0 = r.H0 / 1000.0 / r.R - idgas(r, 1, r.T0)
        self.S0 = r.S0 / 1000.0 / r.R - idgas(r, 2, r.T0)

    def parts(self, T, D):
        r = self.r
        tau, delta = r.TC / T, D / r.DC
        a00, a10, a01 = residual(r, delta, tau)
        i1, i2 = idgas(r, 1, T), idgas(r, 2, T)
        alpha0 = (self.H0 + i1) / T - (self.S0 + i2) + math.log(D * r.R * T / r.P0) + r.SMIX - 1.0
        tau_a0t = tau * (self.H0 + i1 - T) / r.TC
        return a00, a10, a01, alpha0, tau_a0t

    def p(self, T, D):
        return D * self.r.R * T * (1.0 + self.parts(T, D)[1])

    def h(self, T, D):
        a00, a10, a01, alpha0, ta = self.parts(T, D)
        return 1000.0 * self.r.R * T * (1.0 + ta + a01 + a10)

    def s(self, T, D):
        a00, a10, a01, alpha0, ta = self.parts(T, D)
        return 1000.0 * self.r.R * (ta + a01 - alpha0 - a00)

    def g(self, T, D):
        a00, a10, a01, alpha0, ta = self.parts(T, D)
        return 1000.0 * self.r.R * T * (1.0 + alpha0 + a00 + a10)


# ---------------------------------------------------------------------------------------------------------------


def shipped():
    return [e for e in MKREF.LIBRARY if os.path.exists(os.path.join(FLUIDS, e[0]))]


def close(got, want, rel, absolute=0.0):
    return abs(got - want) <= max(rel * abs(want), absolute)


@unittest.skipUnless(HAVE_DATA, "the published data are not available")
class LibraryFiles(unittest.TestCase):
    def test_every_fluid_is_shipped(self):
        for fname, *_ in MKREF.LIBRARY:
            self.assertTrue(os.path.exists(os.path.join(FLUIDS, fname)), fname)

    def test_every_transport_model_of_the_data_is_written(self):
        # each viscosity model (both of a list) and each conductivity model the data give is a family the tool writes,
        # and the shipped file's section gives both properties: the data's correlations wherever they have them, the
        # estimate (its blocks marked `estimated`, its range block of family "estimated") where they have none
        both = {"VISCOSITY", "CONDUCTIVITY"}
        for fname, jname, _, _ in shipped():
            with open(os.path.join(DATA, jname + ".json")) as f:
                data = json.load(f)
            tr = data.get("TRANSPORT") or {}
            if not tr:
                continue
            with self.subTest(fluid=fname):
                visc = tr.get("viscosity")
                models = visc if isinstance(visc, list) else [visc] if visc else []
                want = {p for p, k in (("VISCOSITY", "viscosity"), ("CONDUCTIVITY", "conductivity")) if k in tr}
                for m in models:
                    blocks, _ = MKREF.transport_blocks(data, m)
                    self.assertEqual({b[0] for b in blocks} - {"SURFACE"}, both, m.get("BibTeX"))
                    published = {b[0] for b in blocks if b[2] != "estimated" and
                                 not any(c[0] == "estimated" for c in b[3])} - {"SURFACE"}
                    self.assertEqual(published, want, m.get("BibTeX"))
                with open(os.path.join(FLUIDS, fname)) as f:
                    text = f.read().split("\nTRANSPORT\n", 1)[1]
                heads = {ln.split()[0] for ln in text.split("\n") if ln.startswith(("VISCOSITY ", "CONDUCTIVITY "))}
                self.assertEqual(heads, both)
                # every viscosity model of the data, in the data's order (each ends with its range's block, which
                # names its BibTeX key), the first the data's first; the estimate's where the data give none
                ranges = [ln.split()[2] for ln in text.split("\n") if ln.startswith("VISCOSITY VALIDITY ")]
                self.assertEqual(ranges, [m.get("BibTeX") or "unknown" for m in models] or ["estimated"])
                cranges = [ln.split()[2] for ln in text.split("\n") if ln.startswith("CONDUCTIVITY VALIDITY ")]
                self.assertEqual(cranges == ["estimated"], "CONDUCTIVITY" not in want)

    def test_layout(self):
        for fname, _, flname, form in shipped():
            with self.subTest(fluid=fname):
                path = os.path.join(FLUIDS, fname)
                with open(path) as f:
                    text = f.read()
                self.assertTrue(text.endswith("\n"))
                for ln in text.split("\n"):
                    self.assertLessEqual(len(ln), 80, ln)
                r = read_ref(path)
                self.assertIn(",v 3.4", r.title)
                self.assertEqual(r.name, flname)
                self.assertEqual(r.IEOS, form)
                self.assertIn("CP0", r.sections)
                for key in ("PV", "DL", "DV"):
                    self.assertIn(key, r.sections)
                for key, (typ, rows) in r.sections.items():
                    self.assertLessEqual(len(rows), 20)
                if form == 3:
                    self.assertEqual(len(r.special), sum(1 for t in r.terms if t[4] in (-20.0, -40.0)))
                if form != 5:
                    self.assertEqual(r.extra, [])

    def test_published_states(self):
        for fname, jname, _, _ in shipped():
            with self.subTest(fluid=fname):
                with open(os.path.join(DATA, jname + ".json")) as f:
                    data = json.load(f)
                pr = Program(read_ref(os.path.join(FLUIDS, fname)))
                air = bool(data["EOS"].get("pseudo_pure"))
                st = data["EOS"]["STATES"]["hs_anchor"]
                T, D = st["T"], st["rhomolar"] / 1000.0
                self.assertTrue(close(pr.p(T, D), st["p"] / 1e6, 1e-9))
                # (air's fitted ideal-gas terms matter only far above this state)
                self.assertTrue(close(pr.h(T, D), st["hmolar"], 1e-9), (pr.h(T, D), st["hmolar"]))
                self.assertTrue(close(pr.s(T, D), st["smolar"], 1e-9), (pr.s(T, D), st["smolar"]))
                if air:
                    continue  # its published saturation states do not belong to (T, rho) of the equation
                for key in ("triple_vapor", "triple_liquid"):
                    st = data["STATES"][key]
                    T, D = st["T"], st["rhomolar"] / 1000.0
                    self.assertTrue(close(pr.h(T, D), st["hmolar"], 1e-6, 1e-3), (key, pr.h(T, D), st["hmolar"]))
                    self.assertTrue(close(pr.s(T, D), st["smolar"], 1e-6, 1e-3), (key, pr.s(T, D), st["smolar"]))

    def test_superancillary_consistency(self):
        for fname, jname, _, _ in shipped():
            with open(os.path.join(DATA, jname + ".json")) as f:
                data = json.load(f)
            sa = data["EOS"].get("SUPERANCILLARY")
            if not sa:
                continue
            fl = MKREF.Fluid(data)
            pr = Program(read_ref(os.path.join(FLUIDS, fname)))
            for cp in sa["check_points"]:
                T = cp["T / K"]
                with self.subTest(fluid=fname, T=T):
                    p = fl.sa_value("jexpansions_p", T) / 1e6
                    dl = fl.sa_value("jexpansions_rhoL", T) / 1000.0
                    dv = fl.sa_value("jexpansions_rhoV", T) / 1000.0
                    self.assertTrue(close(pr.p(T, dv), p, 1e-7))
                    self.assertTrue(close(pr.p(T, dl), p, 1e-7))
                    gl, gv = pr.g(T, dl), pr.g(T, dv)
                    self.assertLessEqual(abs(gl - gv), 1e-7 * max(abs(gv), 1000.0 * pr.r.R * T))

    def test_ancillary_equations(self):
        """The ancillary equations as written give back the saturation data within the stated deviations."""
        for fname, jname, _, _ in shipped():
            with open(os.path.join(DATA, jname + ".json")) as f:
                data = json.load(f)
            sa = data["EOS"].get("SUPERANCILLARY")
            if not sa:
                continue
            fl = MKREF.Fluid(data)
            r = read_ref(os.path.join(FLUIDS, fname))
            cv = Ancillary(r)
            for cp in sa["check_points"]:
                T = cp["T / K"]
                with self.subTest(fluid=fname, T=T):
                    self.assertTrue(close(cv.pv(T), fl.sa_value("jexpansions_p", T) / 1e6, 1e-3))
                    self.assertTrue(close(cv.dl(T), fl.sa_value("jexpansions_rhoL", T) / 1000.0, 1e-3))
                    self.assertTrue(close(cv.dv(T), fl.sa_value("jexpansions_rhoV", T) / 1000.0, 1e-3))

    def test_vapour_pressure_at_the_coldest_saturation_state(self):
        """At the lowest temperature of its saturation states, where the superancillary expansions of some fluids
        keep too few digits of the tiny pressures, the vapour-pressure equation as written gives the pressure of
        the equation's own published vapour state there, within the deviation the file states for it and the
        rounding of the published pressure."""
        for fname, jname, _, _ in MKREF.shipped_library(DATA):
            with open(os.path.join(DATA, jname + ".json")) as f:
                data = json.load(f)
            st = data["EOS"]["STATES"].get("sat_min_vapor")
            r = read_ref(os.path.join(FLUIDS, fname))
            if not st or r.sections["PV"][0] != 1 or st["T"] < r.TLOW:
                continue
            with self.subTest(fluid=fname):
                fl = MKREF.Fluid(data)
                T, p = st["T"], st["p"]
                # the first percentage of the note is the deviation of the equation written
                stated = float(re.search(r"([0-9.]+) %", header_note(os.path.join(FLUIDS, fname), "PV"))[1]) / 100
                # (the fits take the expansions' states where they are the equation's to SA_CONSISTENT)
                tol = 1.05 * stated + MKREF.SA_CONSISTENT + MKREF.digits_tolerance(p) + \
                    abs(fl.p(T, st["rhomolar"]) / p - 1.0)
                self.assertTrue(close(Ancillary(r).pv(T), p / 1e6, tol), (Ancillary(r).pv(T), p / 1e6, tol))

    def test_air_bubble_and_dew_pressures(self):
        """Air carries the bubble- and dew-pressure equations published with its equation, converted exactly, and
        at the triple point they give the published bubble and dew pressures within their stated accuracy."""
        with open(os.path.join(DATA, "Air.json")) as f:
            data = json.load(f)
        r = read_ref(os.path.join(FLUIDS, "Air"))
        self.assertEqual(r.sections["PV"][0], 32)
        for rows, key in ((r.sections["PV"][1], "pL"), (r.pv_dew, "pV")):
            a = data["ANCILLARIES"][key]
            self.assertEqual((a["T_r"], a["reducing_value"] / 1e6), (r.TC, r.PC))
            self.assertEqual(rows, [(2.0 * t, n) for n, t in zip(a["n"], a["t"])])
        cv = Ancillary(r)
        st = data["STATES"]
        self.assertTrue(close(cv.pv(r.TTRP, 1), st["triple_liquid"]["p"] / 1e6, 1e-4))
        self.assertTrue(close(cv.pv(r.TTRP, 2), st["triple_vapor"]["p"] / 1e6, 1.2e-3))
        for T in (65.0, 80.0, 100.0, 120.0, 132.0):
            self.assertGreater(cv.pv(T, 1), cv.pv(T, 2))

    def test_melting_lines(self):
        """The melting equation as written gives back a published melting line of one piece to the rounding of the
        conversion, and one in pieces within the deviation its file states."""
        for fname, jname, _, _ in shipped():
            with open(os.path.join(DATA, jname + ".json")) as f:
                data = json.load(f)
            m = data["ANCILLARIES"].get("melting_line")
            if not m:
                continue
            r = read_ref(os.path.join(FLUIDS, fname))
            with open(os.path.join(FLUIDS, fname)) as f:
                header = " ".join(ln[2:] for ln in f.read().split("\n") if ln.startswith("# "))
            cv = Ancillary(r)
            pieces = [q for q in m["parts"] if q["T_max"] > q["T_min"] and q["T_max"] > r.TTRP]
            fitted = len(pieces) > 1 and not fname == "Parahyd"
            tol = 1e-8
            if fitted:
                words = header.split("largest deviation ")[-1].split()
                tol = float(words[0]) / 100 * 1.05  # stated on the fit's own grid
                floor = 0.01 * r.PHIGH
            for q in pieces:
                lo = max(q["T_min"], r.TTRP)
                for k in range(21):
                    T = lo + (q["T_max"] - lo) * k / 20
                    if len(pieces) > 1 and k in (0, 20):
                        continue  # where pieces meet they need not agree
                    with self.subTest(fluid=fname, T=T):
                        want = published_melting(m["type"], q, T) / 1e6
                        got = cv.pm(T)
                        if fitted:
                            self.assertLessEqual(abs(got - want), tol * max(want, floor))
                        else:
                            # (1e-9 MPa: the rounding of terms of up to 1e3 MPa that cancel at the triple point)
                            self.assertTrue(close(got, want, tol, 1e-9), (got, want))


def header_note(path, key):
    """The note of the file's header comment that begins with key and a colon."""
    return [n for n in MKREF.header_notes(path) if n.startswith(key + ":")][0]


def published_melting(kind, q, T):
    """One piece of a published melting line (Pa): Simon, or polynomials in T/T0 - 1 or in T/T0."""
    if kind == "Simon":
        return q["p_0"] + q["a"] * ((T / q["T_0"]) ** q["c"] - 1.0)
    if kind == "polynomial_in_Theta":
        return q["p_0"] * (1.0 + sum(a * (T / q["T_0"] - 1.0) ** t for a, t in zip(q["a"], q["t"])))
    return q["p_0"] * (1.0 + sum(a * ((T / q["T_0"]) ** t - 1.0) for a, t in zip(q["a"], q["t"])))


class Ancillary:
    """The file's vapour-pressure and density forms used here (forms 1 and 4)."""

    def __init__(self, r):
        self.r = r

    def pv(self, T, side=1):
        """Vapour pressure (MPa), form 1, or the bubble (side 1) and dew (side 2) pressure of code 32."""
        r = self.r
        typ, rows = r.sections["PV"]
        assert typ in (1, 32)
        if typ == 32 and side == 2:
            rows = r.pv_dew
        x = math.sqrt(1.0 - T / r.TC)
        return r.PC * math.exp(r.TC / T * sum(a * x ** n for n, a in rows))

    def _sum(self, key, T):
        r = self.r
        typ, rows = r.sections[key]
        x = (1.0 - T / r.TC) ** (1.0 / 3.0) if typ == 1 else 1.0 - T / r.TC
        return sum(a * math.log(T / r.TC) if n == 1000.0 else a * x ** n for n, a in rows)

    def dl(self, T):
        return self.r.DC * (1.0 + self._sum("DL", T))

    def dv(self, T):
        return self.r.DC * math.exp(self._sum("DV", T))

    def pm(self, T):
        """Melting pressure (MPa), forms 2, 3, 20 and 30."""
        r = self.r
        typ, rows = r.sections["PM"]
        a = [c for _, c in rows]
        if typ == 2:
            return r.PTRP * (1.0 + a[0] * ((T / r.TTRP) ** a[1] - 1.0) + a[2] * ((T / r.TTRP) ** a[3] - 1.0))
        if typ == 3:
            return r.PTRP + a[0] * ((T / r.TTRP) ** a[1] - 1.0)
        if typ == 20:
            return sum(c * T ** n for n, c in rows)
        if typ == 30:
            return a[0] + a[1] * T ** a[2] if T > 22.0 else a[3] + a[4] * T ** a[5]
        raise AssertionError("melting form %d" % typ)


@unittest.skipUnless(HAVE_DATA, "the published data are not available")
class Generator(unittest.TestCase):
    def test_rerun_gives_the_shipped_files(self):
        with tempfile.TemporaryDirectory() as out:
            # R503 and R13B1: the cubic form of a refrigerant blend and of a pure refrigerant
            names = ["Air", "Methane", "R134a", "R125", "R503", "R13B1"]
            with redirect_stdout(StringIO()):
                self.assertEqual(MKREF.main(["--out", out] + names), 0)
            for n in names:
                with open(os.path.join(out, n), "rb") as a, open(os.path.join(FLUIDS, n), "rb") as b:
                    self.assertEqual(a.read(), b.read(), n)

    def test_rerun_gives_the_shipped_name_table(self):
        shipped = os.path.join(ROOT, "src", "fluid", "nametable.inc")
        with tempfile.TemporaryDirectory() as out:
            path = os.path.join(out, "nametable.inc")
            shutil.copy(shipped, path)
            self.assertEqual(MKREF.main(["--name-table", path]), 0)
            with open(path, "rb") as a, open(shipped, "rb") as b:
                self.assertEqual(a.read(), b.read(), "tools/mkref --name-table src/fluid/nametable.inc")

    def test_names_of_the_data(self):
        self.assertEqual(MKREF.hill_formula(MKREF.formula_counts("C_{2}F_{4}H_{2}")), "C2H2F4")
        self.assertEqual(MKREF.hill_formula(MKREF.formula_counts("H_{3}N_{1}")), "H3N")
        self.assertEqual(MKREF.hill_formula(MKREF.formula_counts("ClCH=CHCl (trans)")), "C2H2Cl2")
        self.assertIsNone(MKREF.formula_counts(None))
        counts = MKREF.formula_counts
        self.assertEqual(MKREF.class_names("R134a", counts("C2H2F4")), ["HFC-134a"])
        self.assertEqual(MKREF.class_names("R22", counts("CHClF2")), ["HCFC-22"])
        self.assertEqual(MKREF.class_names("R1234ze(E)", counts("C3H2F4")), ["HFO-1234ze(E)"])
        self.assertEqual(MKREF.class_names("R1233zd(E)", counts("C3H2ClF3")), ["HCFO-1233zd(E)"])
        self.assertEqual(MKREF.class_names("R227EA", counts("C3HF7")), ["HFC-227ea"])
        self.assertEqual(MKREF.class_names("R290", counts("C3H8")), ["HC-290"])
        self.assertEqual(MKREF.class_names("R744", counts("CO2")), [])      # not a halocarbon
        self.assertEqual(MKREF.class_names("RE170", counts("C2H6O")), [])   # an ether
        self.assertEqual(MKREF.name_key("R-134 a"), "r134a")

    def test_unknown_name(self):
        with redirect_stdout(StringIO()), redirect_stderr(StringIO()):
            self.assertEqual(MKREF.main(["--out", tempfile.gettempdir(), "Unobtainium"]), 2)

    def test_terms_that_do_not_fit_the_form_are_refused(self):
        # nitrogen has Gaussian terms with other density coefficients than 20 and 40
        cv = MKREF.Converter("Nitrogen", "Nitrogen", "Nitrogen", 3, DATA)
        with self.assertRaises(MKREF.Unrepresentable):
            cv.check_terms()
        cv = MKREF.Converter("Methane", "Methane", "Methane", 1, DATA)
        with self.assertRaises(MKREF.Unrepresentable):
            cv.check_terms()
        # water's non-analytic terms and R125's double exponentials need the extended form
        for name in ("Water", "R125"):
            for form in (1, 3):
                cv = MKREF.Converter(name, name, name, form, DATA)
                with self.assertRaises(MKREF.Unrepresentable):
                    cv.check_terms()

    def test_extended_form_keeps_the_general_terms(self):
        # only the terms the general form cannot evaluate go into the EXTRA TERMS section
        cv = MKREF.Converter("R125", "R125", "R125", 5, DATA)
        cv.check_terms()
        self.assertEqual((len(cv.lines), [e[0] for e in cv.extra]), (15, [2, 2, 2]))
        cv = MKREF.Converter("Water", "Water", "Water", 5, DATA)
        cv.check_terms()
        self.assertEqual((len(cv.lines), [e[0] for e in cv.extra]), (51, [1, 1, 1, 3, 3]))
        self.assertEqual(cv.extra[0], (1, -31.306260323435, 3, 0, 20, 1, 150, 1.21))

    def test_data_that_need_a_closer_look(self):
        # fluorine's generalized Planck-Einstein term n ln(1 - exp(t tau)), t < 0, is the ordinary term of -t TC
        cv = MKREF.Converter("Fluorine", "more/Fluorine", "Fluorine", 5, DATA)
        cv.cp0()
        self.assertEqual([ln for ln in cv.cp_lines if ln[0] == 1000.0], [(1000.0, 1.012767, 1286.1149949414)])
        self.assertTrue(close(8.9057501 * 144.414, 1286.1149949414, 1e-15))
        # heavy water: above its triple point only the ice VI piece of the melting line is left
        cv = MKREF.Converter("HeavyWater", "more/HeavyWater", "HeavyWater", 5, DATA)
        eq = cv.melting_equation(cv.data["ANCILLARIES"]["melting_line"])
        for T in (276.969, 300.0, 315.0):
            published = 634.53 * (1.0 + 1.276026 * ((T / 275.748) ** 4 - 1.0))
            self.assertTrue(close(MKREF.pm_value(eq, cv, T), published, 1e-12), T)
        # SES36's correlations are reduced by 450.70000000000005 K, its equation by 450.7 K: the same temperature
        cv = MKREF.Converter("SES36", "more/SES36", "SES36", 5, DATA)
        self.assertTrue(cv.is_tc(450.70000000000005))
        self.assertFalse(cv.is_tc(450.7001))
        # R1243zf's data give its lowest saturation states without h and s: the reference state rests on the rest
        cv = MKREF.Converter("R1243zf", "more/R1243zf", "R1243zf", 5, DATA)
        self.assertNotIn("hmolar", cv.data["EOS"]["STATES"]["sat_min_vapor"])
        self.assertTrue(all(math.isfinite(x) for x in cv.published_offset()))

    def test_held_back_fluid_can_be_written(self):
        with tempfile.TemporaryDirectory() as out:
            with redirect_stdout(StringIO()):
                self.assertEqual(MKREF.main(["--out", out, "Parahyd"]), 0)
            r = read_ref(os.path.join(out, "Parahyd"))
            self.assertEqual((r.name, r.IEOS, len(r.extra), r.sections["PM"][0]), ("Parahydrogen", 5, 5, 30))


@unittest.skipUnless(HAVE_DATA, "the published data are not available")
class CubicRefrigerants(unittest.TestCase):
    def test_a_fluid_without_its_published_constants_is_named_and_not_written(self):
        with tempfile.TemporaryDirectory() as out:
            err = StringIO()
            with redirect_stdout(StringIO()), redirect_stderr(err):
                self.assertEqual(MKREF.main(["--out", out, "R500"]), 0)
            self.assertEqual(os.listdir(out), [])
            self.assertIn("R500 not written: no published critical temperature", err.getvalue())
        # a pure fluid without its fundamentals has no ideal gas
        entry = dict(MKREF.refrigerant_entry("R13B1"))
        del entry["ideal_gas"]
        self.assertEqual(MKREF.cubic_missing(entry), ["ideal-gas heat capacity"])
        with self.assertRaises(MKREF.Unsourced):
            MKREF.CubicConverter(entry, DATA)

    def test_pure_ideal_gas_is_the_sum_over_the_fundamentals(self):
        # Cp0/R of the file against 4 + sum g u^2 e^u / (e^u - 1)^2, u = c2 nu / T, from the recorded fundamentals
        r = read_ref(os.path.join(FLUIDS, "R13B1"))
        modes = MKREF.refrigerant_entry("R13B1")["ideal_gas"]["fundamentals"]
        self.assertEqual(sorted((m["species"], m["degeneracy"]) for m in modes), [("a1", 1)] * 3 + [("e", 2)] * 3)
        typ, rows = r.sections["CP0"]
        self.assertEqual(typ, 1)
        for T in (110.0, 298.15, 419.0):
            got = sum(c * (th / T) ** 2 * math.exp(th / T) / math.expm1(th / T) ** 2 if e == 1000 else c * T ** e
                      for e, c, th in rows)
            want = 4.0
            for m in modes:
                u = 1.438776877 * m["wavenumber"] / T
                want += m["degeneracy"] * u * u * math.exp(u) / math.expm1(u) ** 2
            self.assertTrue(close(got, want, 1e-12), (T, got, want))

    def test_blend_ideal_gas_is_the_mixture_of_its_components(self):
        # Cp0 of the file against the components' published ideal-gas parts, weighted by mole fraction
        r = read_ref(os.path.join(FLUIDS, "R503"))
        comps = []
        for name in ("R23", "R13"):
            with open(os.path.join(DATA, name + ".json")) as f:
                comps.append(MKREF.Fluid(json.load(f)))
        w = [0.401 / comps[0].M, 0.599 / comps[1].M]
        x = [v / sum(w) for v in w]
        self.assertTrue(close(r.WM, 1.0 / (0.401 / (1000 * comps[0].M) + 0.599 / (1000 * comps[1].M)), 1e-12))
        typ, rows = r.sections["CP0"]
        self.assertEqual(typ, 1)
        for T in (120.0, 200.0, 300.0, 449.0):
            got = sum(c * (th / T) ** 2 * math.exp(th / T) / math.expm1(th / T) ** 2 if e == 1000 else c * T ** e
                      for e, c, th in rows) * r.R * 1000.0
            want = sum(xi * fl.R * fl.cp0R(T) for xi, fl in zip(x, comps))
            self.assertTrue(close(got, want, 1e-12), (T, got, want))


class CubicForm(unittest.TestCase):
    """The tool's Peng-Robinson residual part, derived on its own, against its pressure equation and finite
    differences."""

    def setUp(self):
        self.fl = MKREF.CubicFluid(300.0, 4.0e6, 8.314462618)
        self.fl.set_omega(0.2)
        self.fl.rhor = 1.0

    def test_pressure_equation(self):
        fl, T = self.fl, 280.0
        b, a = fl.b, fl.attraction(T)[0] * fl.R * T
        for rho in (10.0, 3000.0, 15000.0):
            v = 1.0 / rho
            want = fl.R * T / (v - b) - a / (v * v + 2 * b * v - b * b)
            self.assertTrue(close(fl.p(T, rho), want, 1e-12))

    def test_derivatives(self):
        fl, T, rho = self.fl, 280.0, 6000.0
        r, _ = fl.parts(T, rho)
        a = lambda T_, rho_: fl.parts(T_, rho_)[0][0]
        h = 1e-4
        d = rho * (a(T, rho * (1 + h)) - a(T, rho * (1 - h))) / (2 * h * rho)
        self.assertTrue(close(r[1], d, 1e-7))
        dd = rho * rho * (a(T, rho * (1 + h)) - 2 * r[0] + a(T, rho * (1 - h))) / (h * rho) ** 2
        self.assertTrue(close(r[2], dd, 1e-5))
        tau = fl.TC / T
        at = lambda t: a(fl.TC / t, rho)
        self.assertTrue(close(r[3], tau * (at(tau * (1 + h)) - at(tau * (1 - h))) / (2 * h * tau), 1e-7))
        self.assertTrue(close(r[4], tau * tau * (at(tau * (1 + h)) - 2 * r[0] + at(tau * (1 - h))) / (h * tau) ** 2,
                              1e-5))

    def test_critical_point_and_saturation(self):
        # the equation's own critical point has the critical compressibility of the form; below it the two phases
        # found have one pressure and one Gibbs energy
        T, rho, p = self.fl.critical_point()
        self.assertTrue(close(T, 300.0, 1e-3))
        self.assertTrue(close(p / (rho * self.fl.R * T), 0.3074, 1e-3))
        ps, rl, rv = self.fl.saturation(250.0, 1e6)
        self.assertTrue(close(self.fl.p(250.0, rl), ps, 1e-10) and close(self.fl.p(250.0, rv), ps, 1e-10))
        self.assertAlmostEqual(self.fl.g_res(250.0, rl), self.fl.g_res(250.0, rv), places=10)


class Numbers(unittest.TestCase):
    def test_scaled_keeps_the_digits(self):
        self.assertEqual(MKREF.scaled(0.102032, 3), "102.032")
        self.assertEqual(MKREF.scaled(4059280.0, -6), "4.05928")
        self.assertEqual(MKREF.scaled(8.314471, -3), "0.008314471")
        self.assertEqual(float(MKREF.scaled(389.56378856198955, -6)), 389.56378856198955e-6)

    def test_num_round_trips(self):
        for x in (0.1, 1e-300, 123456.789e10, -2.5, 1.0 / 3.0):
            self.assertEqual(float(MKREF.num(x)), x)

    def test_tidy(self):
        self.assertEqual(MKREF.tidy(3.31361316889 * 471.11), MKREF.tidy(3.31361316889 * 471.11))
        self.assertEqual(MKREF.tidy(1 + 2.51808732), 3.51808732)
        self.assertEqual(MKREF.tidy(0.1 + 0.2), 0.3)



class WithoutTheData(unittest.TestCase):
    """Run as a newcomer without the published data would: one line naming the folder, no traceback."""

    def test_missing_data_folder_is_one_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            missing = os.path.join(tmp, "no-such-data")
            for args in ([], ["Air"], ["--markdown"], ["--test-table", os.path.join(tmp, "t.cpp")]):
                run = subprocess.run([sys.executable, os.path.join(HERE, "mkref"), "--data", missing,
                                      "--out", os.path.join(tmp, "out")] + args,
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 2, args)
                self.assertEqual(run.stdout, "", args)
                self.assertEqual(run.stderr.count("\n"), 1, run.stderr)
                self.assertIn(missing, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertFalse(os.path.exists(os.path.join(tmp, "out")), args)
            # The list of the library needs no data.
            run = subprocess.run([sys.executable, os.path.join(HERE, "mkref"), "--data", missing, "--list"],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0)
            self.assertIn("R134a", run.stdout.split())


# The checks against the published data, and those of the tool alone. Run with --data, only the first are run, and
# where the data are not at hand the run says so with the exit status 77 that CTest counts as a skip (never as a
# pass); with --tool, only the second; with neither, all of them (skipping the first without the data).
DATA_CHECKS = (LibraryFiles, Generator, CubicRefrigerants)
SKIP_STATUS = 77


def main(argv):
    if argv[1:2] in (["--data"], ["--tool"]):
        data = argv[1] == "--data"
        if data and not HAVE_DATA:
            print("test_mkref: the published data are not at %s: the checks against them are skipped" % DATA)
            return SKIP_STATUS
        loader = unittest.defaultTestLoader
        suite = unittest.TestSuite()
        for name, obj in sorted(globals().items()):
            if isinstance(obj, type) and issubclass(obj, unittest.TestCase) and (obj in DATA_CHECKS) == data:
                suite.addTests(loader.loadTestsFromTestCase(obj))
        result = unittest.TextTestRunner(verbosity=1).run(suite)
        return 0 if result.wasSuccessful() else 1
    unittest.main(argv=argv)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
