#!/usr/bin/env bash
# Builds FFTW (Debian's source package) with its AVX-512 codelets, static, in both precisions,
# into a cache folder outside the repository, for the instruction-count comparison only.
# Prints the install prefix. Needs only Debian's package archive.
#   scripts/fftw-avx512.sh [CACHE_DIR]
set -euo pipefail
prefix=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/kelo-fftw-avx512}
if [[ -f $prefix/lib/libfftw3.a && -f $prefix/lib/libfftw3f.a ]]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A private source list, so the system's apt configuration is left alone.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
. /etc/os-release
echo "deb-src http://deb.debian.org/debian ${VERSION_CODENAME} main" >"$work/apt/sources.list"
apt=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1)
(cd "$work" && apt-get -q "${apt[@]}" update >&2 && apt-get -q "${apt[@]}" source --download-only fftw3 >&2)
tar -C "$work" -xzf "$work"/fftw3_*.orig.tar.gz
src=$(find "$work" -maxdepth 1 -type d -name 'fftw-*' | head -1)

jobs=${KELO_JOBS:-2}
# The runner's processor model rejects a scatter whose index vector is zmm16 … zmm31 (SIGILL), and
# FFTW's AVX-512 codelets scatter: its code is kept to the first sixteen vector registers.
cflags="-O2 $(printf -- '-ffixed-xmm%d ' $(seq 16 31))"
for precision in float double; do
  flags=(--prefix="$prefix" --disable-shared --enable-static --disable-fortran --disable-doc
         --disable-threads --enable-avx512)
  [[ $precision == float ]] && flags+=(--enable-float)
  mkdir -p "$work/build-$precision"
  (cd "$work/build-$precision" && CFLAGS="$cflags" "$src/configure" "${flags[@]}" >&2 \
    && make -j"$jobs" >&2 && make install >&2)
done
echo "$prefix"
