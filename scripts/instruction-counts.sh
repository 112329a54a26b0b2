#!/usr/bin/env bash
# Instruction counts of the native fp32 and fp64 plans beside FFTW's AVX-512 code, forward,
# packed, out of place, one transform, under the AVX-512 runner (inside its guest one clock tick
# is one instruction). FFTW comes from Debian's source package, built static into a cache folder
# outside the repository (scripts/fftw-avx512.sh); it is only linked by the measuring program.
#
#   scripts/instruction-counts.sh [-m] [-p fp32|fp64] [-s "N N ..."] [plans|passes|both]
#     -m   plan FFTW with FFTW_MEASURE in the guest (it then picks by instruction count);
#          default FFTW_ESTIMATE, whose plans are weaker (far weaker from 2^19 on). Measuring
#          plans takes the guest long above 2^14: give -m with short -s lists there.
#     -p   one precision only (default both)
#     -s   lengths (default the powers of two 256 ... 2^20)
# plans: ours, FFTW's and FFTW / ours per length; passes: our plan's passes one by one.
# The runner freezes after about 7 minutes, so each run takes a few lengths; a run that fails
# or times out is reported and the next one goes on.
set -uo pipefail
cd "$(dirname "$0")/.."
runner=${KELO_NATIVE_RUNNER:-/work/shared/tools/native-emulator/run-native.sh}
build=${KELO_COUNTS_BUILD:-build-counts}
cpus=${KELO_CPUS:-2-7}

measure=() precisions=(fp32 fp64) lengths=""
while getopts "mp:s:" opt; do
  case $opt in
    m) measure=(-m) ;;
    p) precisions=("$OPTARG") ;;
    s) lengths=$OPTARG ;;
    *) sed -n 8,13p "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
mode=${1:-both}
[[ -n $lengths ]] || lengths=$(for p in $(seq 8 20); do echo $((1 << p)); done)

fftw=$(taskset -c "$cpus" scripts/fftw-avx512.sh) || { echo "FFTW build failed" >&2; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELO_BUILD_TESTS=OFF \
  -DKELO_BUILD_BENCH=ON -DKELO_FFTW_AVX512_DIR="$fftw" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;ccache" >/dev/null || exit 1
taskset -c "$cpus" ninja -C "$build" -j2 kelo_counts_fp32 kelo_counts_fp64 >/dev/null || exit 1

# Lengths up to 2^14 share a run; larger ones run alone.
groups() {
  local small="" large=""
  for n in $lengths; do
    if ((n <= 16384)); then small+=" $n"; else large+="$n"$'\n'; fi
  done
  [[ -z $small ]] || echo "$small"
  printf '%s' "$large"
}

run() {  # precision mode lengths...
  local exe=$build/bench/counts/kelo_counts_$1
  taskset -c "$cpus" "$runner" -t 400 -m 1024 "$exe" "${measure[@]}" "${@:2}" 2>&1 |
    grep -E '^(#|fp)'
  local rc=${PIPESTATUS[0]}
  ((rc == 0)) || echo "# $1 $2${*:3}: runner exit $rc"
}

modes=(plans passes)
[[ $mode == both ]] || modes=("$mode")
for m in "${modes[@]}"; do
  for p in "${precisions[@]}"; do
    while read -r group; do
      # shellcheck disable=SC2086
      run "$p" "$m" $group
    done < <(groups)
  done
done
