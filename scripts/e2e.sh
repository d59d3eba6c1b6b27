#!/usr/bin/env bash
# Runs the end-to-end tests: the real x86_64 player under Wine on a private X display with a
# PulseAudio null sink, driven by the cross-compiled test program. Everything it starts it stops,
# also when a test fails or the run is interrupted. Extra arguments go to the test program
# (e.g. --gtest_filter=Preview*). The test packages are built first, with the native tools.
#   SSS_E2E_BUILD   the Windows build to test (default build/win64)
#   SSS_E2E_NATIVE  the native build with sspack (default $SSS_BUILD_ROOT/native, else build/native)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
source scripts/lib/e2e-packages.sh

build=${SSS_E2E_BUILD:-build/win64}
native=${SSS_E2E_NATIVE:-${SSS_BUILD_ROOT:-build}/native}
bin=$(cd "$build/bin" && pwd)
for f in ssplayer.scr e2e_tests.exe e2e_hook.dll e2e_idle.exe e2e_link_recorder.exe e2e_movie_control.dll; do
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

e2e_build_packages "$native" "$bin/ssplayer.scr" "$WINE_ENV_STATE/packages"
export SSS_E2E_PACKAGES
SSS_E2E_PACKAGES=$(e2e_windows_path "$WINE_ENV_STATE/packages")

wine_env_start_x
wine_env_start_sound
wine_env_start_recording "$WINE_ENV_STATE/sound.raw"
export SSS_E2E_SOUND
SSS_E2E_SOUND="$(e2e_windows_path "$WINE_ENV_STATE")\\sound.raw"
wine_env_prepare_prefix
wine_env_start_idle "$bin/e2e_idle.exe"

status=0
wine_env_run_logged "$log" 1200 "$bin/e2e_tests.exe" "$@" || status=$?
echo "end-to-end summary:"
grep -E '^\[==========\]|^\[  PASSED  \]|^\[  FAILED  \]|FAILED TESTS?' "$log" | tail -n 20 || true
exit "$status"
