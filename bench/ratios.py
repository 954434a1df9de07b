#!/usr/bin/env python3
"""The scaling figures of the benchmarks, as ratios that hold on any machine.

    ratios.py CORE_JSON SPECIES_ENTRY_JSON

Reads the JSON output of core_benchmarks and species_entry_benchmarks (--benchmark_out) and prints, for each
target, the two figures compared, their ratio and whether the target is met. Prints only; the exit status is 0
unless a figure is missing.
"""
import json
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(path):
    """Real time in microseconds by benchmark name; the median where the run was repeated."""
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    times = {}
    for run in runs:
        if run.get("error_occurred"):
            continue
        aggregate = run.get("aggregate_name")
        if aggregate not in (None, "median"):
            continue
        name = run.get("run_name", run["name"])
        times[name] = run["real_time"] * UNIT_TO_US[run.get("time_unit", "ns")]
    return times


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    times = load(sys.argv[1])
    times.update(load(sys.argv[2]))

    rows = [
        ("Load the isotope table, 10x records vs real", "LoadIsotopeText/ten times", "LoadIsotopeText/real table",
         "at most about 10", lambda r: r <= 12.0),
        ("Load and index, 10x records vs real", "LoadAndIndex/ten times", "LoadAndIndex/real table",
         "at most about 10", lambda r: r <= 12.0),
    ]
    for text in ("c 15n", "238u 16o2", "40 tokens"):
        rows.append((f'Parse "{text}", 3000 vs 300 records', f"Parse/{text}/3000 records",
                     f"Parse/{text}/300 records", "about 1 (0.8 to 1.25)", lambda r: 0.8 <= r <= 1.25))
    rows.append(("Parse \"c 15n\" without the index, 3000 vs 300 (for comparison)",
                 "Parse/c 15n/3000 records without index", "Parse/c 15n/300 records without index", "-", None))
    for case, first in (("no reference", 0), ("reference and field", 1)):
        rows.append((f"Species entry ({case}), 1000th vs {'first' if first == 0 else 'second'}",
                     f"SpeciesEntry/{case}/rows before:999/manual_time",
                     f"SpeciesEntry/{case}/rows before:{first}/manual_time", "a few times (at most 5)",
                     lambda r: r <= 5.0))
        rows.append((f"Species entry ({case}), 1000th vs 100th (the part that grows with the list)",
                     f"SpeciesEntry/{case}/rows before:999/manual_time",
                     f"SpeciesEntry/{case}/rows before:99/manual_time", "-", None))
    for action, prefix in (("Species entry", "SpeciesEntry"), ("Window resize", "WindowResize")):
        rows.append((f"{action}, 12 rows of 32,767-character formulas vs 12 ordinary",
                     f"{prefix}/12 long formulas/manual_time", f"{prefix}/12 ordinary rows/manual_time",
                     "under 20", lambda r: r < 20.0))

    missing = False
    print(f"{'figure':<72} {'a [us]':>10} {'b [us]':>10} {'a/b':>7}  target")
    for label, a, b, target, met in rows:
        if a not in times or b not in times:
            print(f"{label:<72} missing: {a if a not in times else b}")
            missing = True
            continue
        ratio = times[a] / times[b]
        verdict = "" if met is None else ("met" if met(ratio) else "NOT met")
        print(f"{label:<72} {times[a]:>10.2f} {times[b]:>10.2f} {ratio:>7.2f}  {target} {verdict}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
