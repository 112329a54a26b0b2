#!/usr/bin/env bash
# Builds the emulated test programs with ThreadSanitizer in build-tsan/ and runs the tests that
# plan and run on several threads at once (every test whose name holds "Threads"). Exits non-zero
# when the build fails, a test fails or the sanitizer reports anything.
#   scripts/tsan.sh [precision ...]    precisions 32, 16, 64; 32 when none is given
# JOBS (default 2) sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages cmake ninja-build g++ libgtest-dev libfftw3-dev

build=build-tsan
precisions=("$@")
[ ${#precisions[@]} -gt 0 ] || precisions=(32)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELO_BUILD_TESTS=ON \
  -DKELO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
targets=()
for fp in "${precisions[@]}"; do targets+=("kelo_tests_emu_fp$fp"); done
cmake --build "$build" --target "${targets[@]}" -j"${JOBS:-2}"

status=0
for fp in "${precisions[@]}"; do
  echo "ThreadSanitizer, fp$fp:"
  TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
    "$build/tests/kelo_tests_emu_fp$fp" --gtest_filter='*Threads*' || status=$?
done
exit "$status"
