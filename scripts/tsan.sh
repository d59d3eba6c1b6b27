#!/usr/bin/env bash
# The thread checks as a routine: builds the transition engine's and the call queue's tests with
# ThreadSanitizer (build/tsan, the program thread_tests) and runs them, the engine stress test (1,000 random start, skip,
# stop and shutdown sequences) included. Fails on any report of a race or a deadlock.
#   scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${SSS_BUILD_ROOT:-build}/tsan
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
fi
[[ -f $dir/build.ninja ]] ||
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DSSS_TSAN=ON -DSSS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target thread_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
start=$SECONDS
"$dir/tests/unit/thread_tests" --gtest_brief=1
echo "== ThreadSanitizer: engine, stress test and call queue clean in $((SECONDS - start)) s"
