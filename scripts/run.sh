#!/usr/bin/env bash
# Builds everything in build/ (Release), runs the example host, then times the kernels beside
# FFTW.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages cmake ninja-build g++ ccache libgtest-dev libbenchmark-dev libfftw3-dev python3

build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELO_BUILD_TESTS=ON \
  -DKELO_BUILD_BENCH=ON
cmake --build "$build"

echo
echo "== example host"
"$build/examples/kelo_host"

echo
echo "== benchmark"
python3 scripts/bench_table.py --build-dir "$build"
