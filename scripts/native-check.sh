#!/usr/bin/env bash
# Runs the kernels and plans of the shipped (native AVX-512) plug-ins and checks that they give
# the very bits of the emulated build. The identity program (tests/identity) is built on both
# vector backends; the emulated one prints the reference digests, the native one runs on this
# processor when it has AVX-512 F/BW/DQ/VL, or else under the program that KELO_NATIVE_RUNNER
# names, which runs an AVX-512 executable in an emulator (runner EXECUTABLE [ARGS...]). Every
# kernel entry or plan whose output differs is named, and the script fails.
#
#   KELO_NATIVE_RUNNER=path/to/run-native.sh scripts/native-check.sh
#
# Without AVX-512 and without a runner the check is skipped with a note. The half-precision
# native code runs only on a processor with AVX512-FP16.
set -euo pipefail
runner=${KELO_NATIVE_RUNNER:-}
[ -z "$runner" ] || [ ! -e "$runner" ] || runner=$(realpath "$runner")  # relative to the caller's folder
cd "$(dirname "$0")/.."
source scripts/packages.sh

# The runs of the native program per precision: groups of entries, each run short enough for an
# emulator (a few seconds to start, vector code about a thousand times slower than hardware).
# Each run is stopped after `limit` seconds.
runs=("direct vector row combine" "plans")
limit=300

precisions=(32 64)
if cpu_has avx512f avx512bw avx512dq avx512vl; then
  how=native
  launch=()
  if cpu_has avx512_fp16; then
    precisions+=(16)
  fi
elif [ -z "$runner" ]; then
  echo "NOTE: native check skipped: this processor lacks AVX-512 F/BW/DQ/VL and KELO_NATIVE_RUNNER names no emulator."
  exit 0
elif [ -x "$runner" ]; then
  how="under $runner"
  launch=("$runner")
else
  echo "native-check: this processor lacks AVX-512 and KELO_NATIVE_RUNNER is no executable: $runner" >&2
  exit 1
fi
[[ " ${precisions[*]} " == *" 16 "* ]] ||
  echo "NOTE: native check of fp16 not run: no processor or emulator here has AVX512-FP16; the fp16 plug-in is built only."

ensure_packages cmake ninja-build g++ libgtest-dev libfftw3-dev
build=build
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
  # shellcheck disable=SC2086  # the groups are separate arguments
  timeout -k 10 "$limit" "${launch[@]}" "$build/tests/identity/kelo_identity_native_fp$fp" ${runs[$i]} \
    >"$out/native_fp$fp.$i.txt" && echo 0 >"$out/native_fp$fp.$i.rc" || echo $? >"$out/native_fp$fp.$i.rc"
}
# The first run alone (a runner may install what it needs on first use), then two at a time:
# an emulator runs on one processor.
first=1
for fp in "${precisions[@]}"; do
  for i in "${!runs[@]}"; do
    if [ "$first" = 1 ]; then
      native_run "$fp" "$i"
      first=0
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
echo "native-check ($how): $([ "$status" = 0 ] && echo passed || echo FAILED)"
exit "$status"
