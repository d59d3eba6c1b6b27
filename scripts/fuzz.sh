#!/usr/bin/env bash
# Builds the package fuzz targets with clang and runs each for SECONDS (default 600), one after
# the other at low priority. Corpora live in build/pkg-fuzz/corpus/<target>; findings are written
# to build/pkg-fuzz/findings/<target>.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
dir=build/pkg-fuzz
targets=(package_reader member_extraction)

[[ -f $dir/build.ninja ]] || CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DSSS_FUZZ=ON -DSSS_BENCH=OFF >/dev/null
cmake --build "$dir" -j2 --target fuzz_make_seeds "${targets[@]/#/fuzz_}"

"$dir/fuzz/fuzz_make_seeds" "$dir/corpus/package_reader" "$dir/corpus/member_extraction"
for t in "${targets[@]}"; do
  mkdir -p "$dir/findings/$t"
  echo "== fuzz_$t for ${seconds}s"
  nice -n 19 "$dir/fuzz/fuzz_$t" "$dir/corpus/$t" \
    -max_total_time="$seconds" -malloc_limit_mb=256 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$dir/findings/$t/" -print_final_stats=1 2>&1 | tail -n 25 || echo "fuzz_$t stopped with a finding: see $dir/findings/$t"
done
