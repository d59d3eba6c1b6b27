#!/usr/bin/env bash
# Runs the end-to-end tests: the real x86_64 player under Wine on a private X display with a
# PulseAudio null sink, driven by the cross-compiled test program. Everything it starts it stops,
# also when a test fails or the run is interrupted. Extra arguments go to the test program
# (e.g. --gtest_filter=Preview*).
#   SSS_E2E_BUILD  the Windows build to test (default build/win64)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh

build=${SSS_E2E_BUILD:-build/win64}
bin=$(cd "$build/bin" && pwd)
for f in ssplayer.scr e2e_tests.exe e2e_hook.dll e2e_idle.exe; do
  [[ -f $bin/$f ]] || { echo "missing $bin/$f: build $build first" >&2; exit 2; }
done

wine_env_init "$build/e2e"
log=$WINE_ENV_STATE/e2e.log
rm -f "$log"
# One run at a time per build tree: the prefix and its processes are shared.
exec 9>"$WINE_ENV_STATE/lock"
flock -w 1800 9 || { echo "another end-to-end run holds $WINE_ENV_STATE" >&2; exit 2; }
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
wine_env_start_idle "$bin/e2e_idle.exe"

set +e
timeout 1200 wine "$bin/e2e_tests.exe" "$@" </dev/null 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
echo "end-to-end summary:"
grep -E '^\[==========\]|^\[  PASSED  \]|^\[  FAILED  \]|FAILED TESTS?' "$log" | tail -n 20 || true
exit "$status"
