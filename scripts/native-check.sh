#!/usr/bin/env bash
# Runs the kernels and plans of the shipped (native AVX-512) plug-ins and checks that they give
# the very bits of the emulated build. The identity program (tests/identity) is built on both
# vector backends; the emulated one prints the reference digests, the native one runs on this
# processor when it has AVX-512 F/BW/DQ/VL, or else under the program that KELO_NATIVE_RUNNER
# names, which runs an AVX-512 executable in an emulator (runner [-F] EXECUTABLE [ARGS...]). Every
# kernel entry or plan whose output differs is named, and the script fails.
#
#   KELO_NATIVE_RUNNER=path/to/run-native.sh scripts/native-check.sh
#
# Each precision runs natively where this processor has its instructions (AVX-512 F/BW/DQ/VL;
# fp16 also AVX512-FP16), else under the runner (fp16 with its -F, which adds AVX512-FP16 to the
# emulated processor), else not at all; one NOTE line per precision says which.
set -euo pipefail
runner=${KELO_NATIVE_RUNNER:-}
[ -z "$runner" ] || [ ! -e "$runner" ] || runner=$(realpath "$runner")  # relative to the caller's folder
cd "$(dirname "$0")/.."
source scripts/packages.sh

# The runs of the native program per precision: groups of entries, each run short enough for an
# emulator (a few seconds to start, vector code about a thousand times slower than hardware).
# Each run is stopped after `limit` seconds.
runs=("direct vector row combine multiply" "plans")
limit=300

if [ -n "$runner" ] && [ ! -x "$runner" ]; then
  echo "native-check: KELO_NATIVE_RUNNER is no executable: $runner" >&2
  exit 1
fi
build=build
base=(avx512f avx512bw avx512dq avx512vl)
precisions=()
declare -A launch where
for fp in 32 16 64; do
  need=("${base[@]}")
  runner_args=()
  [ "$fp" != 16 ] || { need+=(avx512_fp16); runner_args=(-F); }
  missing=()
  for flag in "${need[@]}"; do cpu_has "$flag" || missing+=("$flag"); done
  if [ ${#missing[@]} = 0 ]; then
    launch[$fp]=""
    where[$fp]="natively on this processor"
  elif [ -n "$runner" ]; then
    # The core library goes along explicitly: the runner copies the libraries a program links
    # except those below /tmp, where a checkout may lie.
    launch[$fp]="$runner ${runner_args[*]} -f $PWD/$build/lib/libkelo_core.so:libkelo_core.so -e LD_LIBRARY_PATH=/guest"
    where[$fp]="on an emulated processor ($(basename "$runner") ${runner_args[*]}): this processor lacks ${missing[*]}"
  else
    echo "NOTE: native check fp$fp not run: this processor lacks ${missing[*]} and KELO_NATIVE_RUNNER names no emulator."
    continue
  fi
  precisions+=("$fp")
done
[ ${#precisions[@]} -gt 0 ] || exit 0

ensure_packages cmake ninja-build g++ libgtest-dev libfftw3-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELO_BUILD_TESTS=ON -DKELO_BUILD_BENCH=OFF >/dev/null
targets=()
for fp in "${precisions[@]}"; do
  targets+=("kelo_identity_emu_fp$fp" "kelo_identity_native_fp$fp")
done
cmake --build "$build" --target "${targets[@]}"

out=$build/native-check
rm -rf "$out"
mkdir -p "$out"

# One run of the native program: run i of precision fp into $out/native_fp<fp>.<i>.txt, its exit
# code into .rc.
native_run() {
  local fp=$1 i=$2
  # shellcheck disable=SC2086  # the runner, its options and the groups are separate words
  timeout -k 10 "$limit" ${launch[$fp]} "$build/tests/identity/kelo_identity_native_fp$fp" ${runs[$i]} \
    >"$out/native_fp$fp.$i.txt" && echo 0 >"$out/native_fp$fp.$i.rc" || echo $? >"$out/native_fp$fp.$i.rc"
}
# Two runs at a time (an emulator runs on one processor), but the first run under the runner
# alone: a runner may install what it needs on first use, and two installs at once collide.
alone=1
for fp in "${precisions[@]}"; do
  for i in "${!runs[@]}"; do
    if [ -n "${launch[$fp]}" ] && [ "$alone" = 1 ]; then
      native_run "$fp" "$i"
      alone=0
      continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n || true; done
    native_run "$fp" "$i" &
  done
done
wait

status=0
for fp in "${precisions[@]}"; do
  ref=$out/emu_fp$fp.txt got=$out/native_fp$fp.txt
  "$build/tests/identity/kelo_identity_emu_fp$fp" >"$ref"
  : >"$got"
  failed=""
  for i in "${!runs[@]}"; do
    cat "$out/native_fp$fp.$i.txt" >>"$got"
    rc=$(cat "$out/native_fp$fp.$i.rc")
    [ "$rc" = 0 ] || failed+=" [${runs[$i]}: exit $rc]"
  done
  # Entries are lines "name digest"; the name is everything before the last space.
  if ! awk -v fp="$fp" -v failed="$failed" '
      { name = $0; sub(/ [^ ]*$/, "", name) }
      NR == FNR { want[name] = $NF; order[++n] = name; next }
      { got[name] = $NF }
      END {
        bad = 0
        for (i = 1; i <= n; ++i) {
          e = order[i]
          if (!(e in got)) { if (!missing++) first = e; continue }
          if (got[e] != want[e]) { print "MISMATCH fp" fp ": " e; ++bad }
        }
        for (e in got) if (!(e in want)) { print "UNEXPECTED fp" fp ": " e; ++bad }
        if (failed != "") print "native fp" fp " program failed:" failed
        if (missing) print "native fp" fp " did not reach " missing " entries, from: " first
        if (bad || missing || failed != "") { print "native-check fp" fp ": FAILED, " bad " of " n " entries differ, " missing + 0 " not run"; exit 1 }
        print "native-check fp" fp ": all " n " entries identical to the emulated build"
      }' "$ref" "$got"; then
    status=1
  fi
done
for fp in "${precisions[@]}"; do
  echo "NOTE: native check fp$fp ran ${where[$fp]}"
done
echo "native-check: $([ "$status" = 0 ] && echo passed || echo FAILED)"
exit "$status"
