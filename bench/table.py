#!/usr/bin/env python3
"""The table of scripts/bench.sh: every measure beside its reference measured in the same
run, their ratio and the goal. Reads the Google Benchmark JSON of one run folder (the
median of the repetitions, counters included) and `openssl speed rsa2048`. The movement
list prints a table of its own, with its references, beside this one.

    table.py RESULTS_FOLDER "SQLite PostgreSQL"
"""
import glob
import json
import os
import re
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(folder):
    """run name -> dict with 'ms' and the counters, or 'error'"""
    found = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b.get("name", ""))
            name = re.sub(r"/(iterations:\d+|real_time|manual_time)", "", name)
            if b.get("error_occurred"):
                found.setdefault(name, {"error": b.get("error_message", "error")})
                continue
            median = b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"
            single = b.get("run_type") == "iteration" and name not in found
            if median or single:
                entry = {k: v for k, v in b.items() if isinstance(v, (int, float))}
                entry["ms"] = b["real_time"] * UNIT_MS[b.get("time_unit", "ns")]
                found[name] = entry
    return found


def ms(value):
    if value >= 1000:
        return "%.2f s" % (value / 1000)
    if value >= 100:
        return "%.0f ms" % value
    if value >= 10:
        return "%.1f ms" % value
    if value >= 1:
        return "%.2f ms" % value
    return "%.3f ms" % value


class Missing(Exception):
    pass


def get(found, name, key="ms"):
    if name not in found:
        raise Missing("not run")
    if "error" in found[name]:
        raise Missing("failed: " + found[name]["error"].replace("|", "/").replace("\n", " ")[:120])
    if key not in found[name]:
        raise Missing("no " + key)
    return found[name][key]


def openssl_ms(folder):
    try:
        text = open(os.path.join(folder, "openssl.txt")).read()
    except OSError:
        raise Missing("openssl not run")
    m = re.search(r"^rsa\s+2048 bits\s+(\S+)s\s+(\S+)s\s+([\d.]+)\s+([\d.]+)", text, re.M)
    if not m:
        raise Missing("openssl not read")
    return 1000.0 / float(m.group(3))


def rows(folder, engines):
    """(measure, zarpel, reference, ratio, goal, met) for each measure and engine"""
    found = load(folder)
    out = []

    def row(measure, goal, compute):
        try:
            z, ref, ratio, met = compute()
            out.append((measure, z, ref, ratio, goal, met))
        except Missing as e:
            out.append((measure, str(e), "", "", goal, ""))

    def verdict(ok):
        return "yes" if ok else "**no**"

    for e in engines:
        for name, ref in (("BM_PrimerPintadoVentanaVacia", "bare QWidget"),
                          ("BM_PrimerPintadoVentanaConTexto", "bare window with one line of text")):
            def startup(e=e, name=name, ref=ref):
                z = get(found, "BM_PrimerPintadoZarpel/%s" % e)
                r = get(found, name)
                return ms(z), "%s: %s" % (ref, ms(r)), "%.2f×" % (z / r), verdict(z / r <= 1.2)
            row("Start-up to first paint, new process (%s)" % e, "≤ 1.2×", startup)
    def signing():
        z = get(found, "BM_SignTripMessage")
        r = openssl_ms(folder)
        return (ms(z), "`openssl speed rsa2048`: " + ms(r), "%.0f%% of the RSA rate" % (100 * r / z),
                verdict(r / z >= 0.9))
    row("Signing a trip message", "≥ 90%", signing)
    if "SQLite" in engines:
        def syncs():
            z = get(found, "BM_SyncsRegistro", "syncs")
            c = get(found, "BM_Registro/SQLite/1", "commits")
            return ("%.1f syncs" % z, "its commits: %.1f" % c, "%.2f syncs per commit" % (z / c), verdict(z <= 3))
        row("Disk syncs of one `zarpelctl ingreso` (SQLite, strace -c)", "≤ 3 (one per commit)", syncs)
    for e in engines:
        def registration(e=e):
            z = get(found, "BM_Registro/%s/1" % e)
            r = get(found, "BM_Registro/%s/2" % e)
            return (ms(z), "without the audit trail: " + ms(r), "%.2f× (audit %s)" % (z / r, ms(max(z - r, 0))),
                    verdict(z < 10 and z - r <= 1))
        row("Registration, no network waits (%s)" % e, "< 10 ms; audit ≤ 1 ms", registration)
    for e in engines:
        for n in (30000, 100000):
            def update(e=e, n=n):
                z = get(found, "ActualizoConHistoria/%s/%d" % (e, n))
                r = get(found, "ActualizoConHistoria/%s/10000" % e) * n / 10000
                ok = z / r <= 1.5 and (n != 100000 or z < 2000)
                return ms(z), "10k start × %d: %s" % (n // 10000, ms(r)), "%.2f×" % (z / r), verdict(ok)
            row("First start, schema update step 3 pending, %dk movements (%s)" % (n // 1000, e),
                "linear (≤ 1.5×)" + ("; < 2 s" if n == 100000 else ""), update)
    for what in ("Contenedor", "Matricula"):
        def vision(what=what):
            z = get(found, "BM_LeoImagen/%s" % what)
            try:
                r = float(open(os.path.join(folder, "tesseract_%s.ms" % what.lower())).read())
            except (OSError, ValueError):
                return ms(z), "bare `tesseract` command: not run", "", ""
            return ms(z), "bare `tesseract` command, same picture: " + ms(r), "%.2f×" % (z / r), ""
        row("Camera reading, one picture (%s)" % what.lower(), "(the camera issue)", vision)
    return out


def machine(folder):
    info = {}
    try:
        for line in open(os.path.join(folder, "machine.txt")):
            key, _, value = line.rstrip("\n").partition("=")
            info[key] = value
    except OSError:
        pass
    return info


def main():
    folder = sys.argv[1]
    engines = (sys.argv[2] if len(sys.argv) > 2 else "SQLite PostgreSQL").split()
    lines = ["| Measure | zarpel | Reference, same run | Ratio | Goal | Met |", "|---|---:|---|---:|---|---|"]
    for measure, z, ref, ratio, goal, met in rows(folder, engines):
        lines.append("| %s | %s | %s | %s | %s | %s |" % (measure, z, ref, ratio, goal, met))
    info = machine(folder)
    print("\n".join(lines))
    print()
    print("Median of %s repetitions (wall-clock), source %s; %s CPUs, %s, %s, %s, %s build; "
          "load average (1, 5, 15 min) %s at the start, %s at the end." % (
              info.get("repetitions", "?"), info.get("commit", "?"), info.get("cpus", "?"), info.get("model", "?"),
              info.get("os", "?"), info.get("compiler", "?"), info.get("build_type", "?"),
              info.get("load_start", "?"), info.get("load_end", "?")))


if __name__ == "__main__":
    main()
