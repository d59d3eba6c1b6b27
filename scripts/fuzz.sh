#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers) and runs each
# for SECONDS (default 600), one after the other at low priority, then prints for each target its
# runs, runs per second, coverage (edges and features), corpus size and findings. Corpora live in
# build/fuzz/corpus/<target> and grow from run to run; findings are written to
# build/fuzz/findings/<target>, and `build/fuzz/fuzz/replay_<target> FILE...` replays them.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
dir=build/fuzz
all=(package_reader member_extraction show interface_texts effect_list command_line manifest swf_header exif_orientation swf_canvas gif_file swf_movie lzma_decoder)
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
fi
[[ -f $dir/build.ninja ]] ||
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DSSS_FUZZ=ON -DSSS_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
cmake --build "$dir" --target fuzz_make_seeds "${targets[@]/#/fuzz_}" "${targets[@]/#/replay_}"
"$dir/fuzz/fuzz_make_seeds" "$dir/corpus"

summary=()
for t in "${targets[@]}"; do
  mkdir -p "$dir/findings/$t" "$dir/corpus/$t"
  log=$dir/findings/$t.log
  echo "== fuzz_$t for ${seconds}s"
  status=0
  nice -n 10 "$dir/fuzz/fuzz_$t" "$dir/corpus/$t" \
    -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$dir/findings/$t/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 edges, \2 features/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p' <<<"$last")
  findings=$(find "$dir/findings/$t" -type f | wc -l)
  ((status == 0)) || tail -n 30 "$log"
  summary+=("$(printf '%-18s %12s runs %8s/s  cov %-28s corpus %-12s findings %s' \
    "$t" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${corpus:-?}" "$findings")")
done
echo
echo "== fuzz summary (${seconds}s each)"
printf '%s\n' "${summary[@]}"
