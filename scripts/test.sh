#!/usr/bin/env bash
# Builds the plug-ins and the test programs in build/ and runs every test this processor can run:
# the emulated builds always, the native builds of a precision when the processor has the
# instructions they use. Exits non-zero on any build or test failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
start=$SECONDS

ensure_packages cmake ninja-build g++ ccache libgtest-dev libfftw3-dev

build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELO_BUILD_TESTS=ON \
  -DKELO_BUILD_BENCH=OFF
# The native plug-ins are always built (the emulated tests check their exported symbols); the
# native test programs only for the precisions this processor can run.
labels=emu
targets=()
for fp in 32 16 64; do
  targets+=("kelo_fft_avx512_fp$fp" "kelo_tests_emu_fp$fp")
done
if cpu_has avx512f avx512bw avx512dq avx512vl; then
  labels+="|native_fp32|native_fp64"
  targets+=(kelo_tests_native_fp32 kelo_tests_native_fp64)
  if cpu_has avx512_fp16; then
    labels+="|native_fp16"
    targets+=(kelo_tests_native_fp16)
    plan="the emulated and the native builds of fp32, fp16 and fp64: this processor has"
    plan+=" AVX-512 F/BW/DQ/VL and AVX512-FP16"
  else
    plan="the emulated builds of fp32, fp16 and fp64 and the native fp32 and fp64 builds: this"
    plan+=" processor has AVX-512 F/BW/DQ/VL but not AVX512-FP16"
    note="NOTE: this processor lacks AVX512-FP16: the native fp16 plug-in was built and its"
    note+=" exports checked, but its test program cannot run here; fp16 is tested on the emulated"
    note+=" build (scripts/native-check.sh compares the two on an emulated processor)."
  fi
else
  plan="the emulated builds of fp32, fp16 and fp64 only: this processor lacks AVX-512"
  plan+=" F/BW/DQ/VL, so the native plug-ins are built and their exports checked but not run"
  note="NOTE: this processor lacks AVX-512 F/BW/DQ/VL: the native plug-ins were built and their"
  note+=" exports checked, but their code cannot run here; the tests run on the emulated builds."
fi
echo "test.sh: testing $plan"
if ! cmake --build "$build" --target "${targets[@]}"; then
  echo "test.sh: the build failed" >&2
  exit 1
fi

log="$build/ctest.log"
set +e
ctest --test-dir "$build" -L "^($labels)\$" -j"$(nproc)" --output-on-failure --no-tests=error \
  2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
[ -z "${note:-}" ] || echo "$note"
summary=$(grep -E "tests passed" "$log" | tail -n1 || true)
echo "test summary (labels $labels): ${summary:-no summary: ctest did not run the tests}"
elapsed=$((SECONDS - start))
printf 'test.sh: total time %d min %02d s\n' $((elapsed / 60)) $((elapsed % 60))
exit "$status"
