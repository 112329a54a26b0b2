#!/usr/bin/env python3
"""Runs the benchmark programs and prints our kernels' times beside FFTW's.

Each program times pairs named "<family>/<size>/<layout>/<impl>" (impl "kelo" or "fftw"); the
counter "items" is the number of transforms (direct) or columns (vector) per timed call. The
table shows nanoseconds per item and the ratio FFTW/ours: above 1 means ours is faster.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

NATIVE_FLAGS = {"avx512f", "avx512bw", "avx512dq", "avx512vl"}
PRECISIONS = ("32", "64")
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def has_native_instructions():
    try:
        with open("/proc/cpuinfo", encoding="ascii", errors="replace") as f:
            for line in f:
                if line.startswith("flags"):
                    return NATIVE_FLAGS <= set(line.split(":", 1)[1].split())
    except OSError:
        pass
    return False


def run_benchmark(binary, min_time, bench_filter):
    out_file = binary + ".json"
    cmd = [binary, "--benchmark_out=" + out_file, "--benchmark_out_format=json",
           "--benchmark_min_time=" + min_time]
    if bench_filter:
        cmd.append("--benchmark_filter=" + bench_filter)
    print("running " + os.path.basename(binary), flush=True)
    result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        sys.exit(f"{binary} failed with status {result.returncode}")
    with open(out_file, encoding="utf-8") as f:
        return json.load(f)


def collect_sides(report):
    """Returns ({(family, size, layout): {impl: {ns, bytes}}}, keys in report order)."""
    sides = {}
    order = []
    for b in report.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        parts = b["name"].split("/")
        if len(parts) != 4:
            continue
        family, size, layout, impl = parts
        key = (family, int(size), layout)
        if key not in sides:
            sides[key] = {}
            order.append(key)
        items = b.get("items", 1.0) or 1.0
        ns = b["real_time"] * UNIT_NS[b.get("time_unit", "ns")]
        sides[key][impl] = {"ns": ns / items, "bytes": b.get("bytes_per_second")}
    return sides, order


def collect_pairs(report):
    """Returns [(family, size, layout, ours, fftw)], each side a dict of ns/item and bytes/s."""
    sides, order = collect_sides(report)
    return [(k[0], k[1], k[2], sides[k]["kelo"], sides[k]["fftw"])
            for k in order if "kelo" in sides[k] and "fftw" in sides[k]]


def collect_alone(report):
    """Returns [(family, size, layout, ours)] for our measurements without an FFTW side."""
    sides, order = collect_sides(report)
    return [(k[0], k[1], k[2], sides[k]["kelo"])
            for k in order if "kelo" in sides[k] and "fftw" not in sides[k]]


def describe_machine(context):
    caches = ", ".join(f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
                       for c in context.get("caches", []) if c.get("type") != "Instruction")
    return f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; {caches}"


def print_table(title, machine, pairs):
    print()
    print(title)
    print(machine)
    if not pairs:
        print("  no kernels to time in this build")
        return
    header = f"{'family':<7} {'size':>7}  {'layout':<32} {'ours ns':>9} {'FFTW ns':>9} " \
             f"{'FFTW/ours':>9}  {'our traffic':>11}"
    print(header)
    print("-" * len(header))
    ratios = {}
    for family, size, layout, ours, fftw in pairs:
        ratio = fftw["ns"] / ours["ns"]
        ratios.setdefault(family, []).append(ratio)
        traffic = f"{ours['bytes'] / 1e9:7.1f} GB/s" if ours["bytes"] else ""
        print(f"{family:<7} {size:>7}  {layout:<32} {ours['ns']:>9.2f} {fftw['ns']:>9.2f} "
              f"{ratio:>9.2f}  {traffic:>11}")
    every = [r for rs in ratios.values() for r in rs]
    by_family = ", ".join(f"{f} {statistics.median(rs):.2f}" for f, rs in ratios.items())
    print(f"median FFTW/ours: {statistics.median(every):.2f} over {len(every)} pairs "
          f"({by_family})")


def print_alone(title, machine, alone):
    if not alone:
        return
    print()
    print(title)
    print(machine)
    header = f"{'family':<7} {'size':>5}  {'layout':<32} {'ns/item':>9}  {'traffic':>11}"
    print(header)
    print("-" * len(header))
    for family, size, layout, ours in alone:
        traffic = f"{ours['bytes'] / 1e9:7.1f} GB/s" if ours["bytes"] else ""
        print(f"{family:<7} {size:>5}  {layout:<32} {ours['ns']:>9.2f}  {traffic:>11}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(root, "build"))
    parser.add_argument("--min-time", default="0.1",
                        help="seconds each benchmark runs at least (default 0.1)")
    parser.add_argument("--filter", default="", help="regular expression over benchmark names")
    args = parser.parse_args()

    native = has_native_instructions()
    backend = "native" if native else "emu"
    for bits in PRECISIONS:
        binary = os.path.join(args.build_dir, "bench", f"kelo_bench_{backend}_fp{bits}")
        if not os.path.exists(binary):
            sys.exit(f"missing {binary}: build the project first")
        report = run_benchmark(binary, args.min_time, args.filter)
        kernels = "native AVX-512 kernels" if native else \
            "emulated kernels (this processor lacks AVX-512 F/BW/DQ/VL)"
        pairs, alone = collect_pairs(report), collect_alone(report)
        if pairs or not alone:
            print_table(f"fp{bits}, {kernels}; ns per transform (per column for vector), "
                        "FFTW/ours > 1: ours is faster",
                        describe_machine(report.get("context", {})), pairs)
        print_alone(f"fp{bits}, {kernels}; ns per row (row twiddle passes, size = radix)",
                    describe_machine(report.get("context", {})), alone)


if __name__ == "__main__":
    main()
