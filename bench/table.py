#!/usr/bin/env python3
"""The table of scripts/bench.sh: reads the Google Benchmark JSON of one run folder
(the median of the repetitions) and the `openssl speed rsa2048` figure, and prints one
markdown table, a column per engine. The movement list prints a table of its own.

    table.py RESULTS_FOLDER "SQLite PostgreSQL"
"""
import glob
import json
import os
import re
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# (measure, benchmark run name with {e} for the engine, or None for a row built apart)
ROWS = [
    ("Start-up to the window shown", "BM_ArranqueHastaVentana/{e}"),
    ("DUA download and store (a new DUA, sandbox DUA service on loopback)", "BM_DescargoDua/{e}"),
    ("Registration, no network waits (relay that accepts at once)", "BM_Registro/{e}/1"),
    ("Registration against the sandbox relay (its xmlsec1 signature check included)", "BM_Registro/{e}/0"),
    ("Operation step: start of verification (two Enters, ING to VER)", "BM_PasoOperacion/{e}/0"),
    ("Operation step: end of verification (two Enters, VER to SAL)", "BM_PasoOperacion/{e}/1"),
    ("Voucher to PDF (generated from the stored movement, rendered)", "BM_GenerateRenderAndRemoveVoucher/{e}"),
    ("Voucher RTF to PDF, rendering alone (no database)", "BM_RenderVoucherToPdf"),
    ("Signing a trip message, one RSA-2048 signature (no database)", "BM_SignTripMessage"),
    ("`openssl speed rsa2048`, one signature (no database)", None),
]


def load(folder):
    """run name -> (milliseconds or None, error text or None)"""
    found = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            # A benchmark timed in real time carries the suffix in its name.
            name = b.get("run_name", b.get("name", "")).removesuffix("/real_time")
            if b.get("error_occurred"):
                found.setdefault(name, (None, b.get("error_message", "error")))
                continue
            median = b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"
            single = b.get("run_type") == "iteration" and name not in found
            if median or single:
                found[name] = (b["real_time"] * UNIT_MS[b.get("time_unit", "ns")], None)
    return found


def ms(value):
    if value >= 100:
        return "%.0f ms" % value
    if value >= 10:
        return "%.1f ms" % value
    if value >= 1:
        return "%.2f ms" % value
    return "%.3f ms" % value


def cell(found, name):
    if name not in found:
        return "not run"
    value, error = found[name]
    return ms(value) if error is None else "failed: " + error


def openssl_cell(folder):
    try:
        text = open(os.path.join(folder, "openssl.txt")).read()
    except OSError:
        return "not run"
    m = re.search(r"^rsa\s+2048 bits\s+(\S+)s\s+(\S+)s\s+([\d.]+)\s+([\d.]+)", text, re.M)
    if not m:
        return "not read"
    per_second = float(m.group(3))
    return "%s (%.0f sign/s)" % (ms(1000.0 / per_second), per_second)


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
    found = load(folder)
    lines = ["| Measure | " + " | ".join(engines) + " |", "|---|" + "---:|" * len(engines)]
    for measure, name in ROWS:
        if name is None and measure.startswith("`openssl"):
            cells = [openssl_cell(folder)] * len(engines)
        else:
            cells = [cell(found, name.format(e=e)) for e in engines]
        lines.append("| " + measure + " | " + " | ".join(cells) + " |")
    info = machine(folder)
    print("\n".join(lines))
    print()
    print("Median of %s runs (real time), source %s. Machine: %s CPUs, %s, %s memory, %s, %s, %s build." % (
        info.get("repetitions", "?"), info.get("commit", "?"), info.get("cpus", "?"), info.get("model", "?"),
        info.get("memory", "?"), info.get("os", "?"), info.get("compiler", "?"), info.get("build_type", "?")))
    during = [float(v) for k, v in info.items() if k.startswith("load_at_")]
    print("Load average (1, 5, 15 min) before the run: %s; after: %s; 1-minute load as each program "
          "started: %s. One 4 KiB write synced to the disk of the test databases (median of 200): %s ms." % (
              info.get("load_before", "?"), info.get("load_after", "?"),
              "%.2f to %.2f" % (min(during), max(during)) if during else "?", info.get("sync_ms", "?")))


if __name__ == "__main__":
    main()
