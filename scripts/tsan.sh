#!/usr/bin/env bash
# Runs the tests that plan and run on several threads at once (every test named *Threads*) under
# ThreadSanitizer, on the emulated build. Planning, the core library, the tests that start threads
# and the test support are compiled instrumented into build-tsan/; kernels and plans are linked
# from the regular objects of build/ (they keep no shared state, and instrumenting them costs more
# than the whole regular build). Exits non-zero when a build step fails, a test fails or the
# sanitizer reports anything.
#   scripts/tsan.sh [precision ...]    precisions 32, 16, 64; 32 when none is given
# JOBS (default 2) sets how many files are compiled at once.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages cmake ninja-build g++ libgtest-dev libfftw3-dev

root=$PWD
precisions=("$@")
[ ${#precisions[@]} -gt 0 ] || precisions=(32)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELO_BUILD_TESTS=ON \
  -DKELO_BUILD_BENCH=OFF >/dev/null

instrumented=(factory/*.cpp tables/*.cpp core/src/*.cpp tests/support/*.cpp
  tests/planning/threads_test.cpp tests/planning/twidCache_test.cpp)

status=0
for fp in "${precisions[@]}"; do
  cmake --build build --target "kelo_fft_emu_fp${fp}_vector" -j"${JOBS:-2}"
  dir="build-tsan/fp$fp"
  mkdir -p "$dir"
  {
    echo "cxx = ${CXX:-c++}"
    echo "flags = -std=gnu++20 -O1 -g -fsanitize=thread -mavx2 -mfma -mf16c -ffp-contract=off" \
      "-fno-fast-math -I$root -DKELO_FP=$fp -DKELO_SIMD_EMULATED=1" \
      "-DKELO_LIB_DIR=\\\"$root/build/lib\\\" -DKELO_EMU_DIR=\\\"$root/build/emu\\\""
    echo "rule cc"
    echo "  command = \$cxx \$flags -MMD -MF \$out.d -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    echo "  description = CXX \$in"
    echo "rule link"
    echo "  command = \$cxx -fsanitize=thread \$in -o \$out -lgtest_main -lgtest -lfftw3l -ldl -lpthread"
    echo "  description = LINK \$out"
    objects=()
    for src in "${instrumented[@]}"; do
      obj="obj/${src//\//_}.o"
      objects+=("$obj")
      echo "build $obj: cc $root/$src"
    done
    mapfile -t regular < <(find "$root/build/CMakeFiles/kelo_fft_emu_fp${fp}_vector.dir" -name '*.o' | sort)
    echo "build kelo_tsan_tests: link ${objects[*]} ${regular[*]}"
  } > "$dir/build.ninja"
  ninja -C "$dir" -j"${JOBS:-2}"

  echo "ThreadSanitizer, fp$fp:"
  TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
    "$dir/kelo_tsan_tests" --gtest_filter='*Threads*' || status=$?
done
exit "$status"
