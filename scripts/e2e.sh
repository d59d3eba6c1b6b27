#!/usr/bin/env bash
# Runs the end-to-end tests: the real player under Wine on a private X display with a PulseAudio
# null sink, driven by the test program cross-compiled beside it. Everything it starts it stops,
# also when a test fails or the run is interrupted. Extra arguments go to the test program
# (e.g. --gtest_filter=Preview*). The test packages are built first, with the native tools.
# The x86_64 build runs under the host's Wine; the i686 build (build/win32) under the emulated
# 32-bit Wine (scripts/install-wine32.sh), where the tests' waits are stretched by a slowdown.
#   SSS_E2E_BUILD     the Windows build to test (default build/win64)
#   SSS_E2E_NATIVE    the native build with sspack (default $SSS_BUILD_ROOT/native, else build/native)
#   SSS_E2E_WINE      host or emulated: which Wine runs an x86_64 build (default host; the
#                     emulated root holds another Wine version, a second opinion)
#   SSS_E2E_SLOWDOWN  how many times slower the player runs (default 1; 6 in the emulated Wine
#                     for the i686 build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
source scripts/lib/e2e-packages.sh

build=${SSS_E2E_BUILD:-build/win64}
native=${SSS_E2E_NATIVE:-${SSS_BUILD_ROOT:-build}/native}
bin=$(cd "$build/bin" && pwd)
for f in ssplayer.scr e2e_tests.exe e2e_hook.dll e2e_idle.exe e2e_busy.exe e2e_link_recorder.exe e2e_movie_control.dll \
  e2e_missing_import.dll; do
  [[ -f $bin/$f ]] || { echo "missing $bin/$f: build $build first" >&2; exit 2; }
done

wine=${SSS_E2E_WINE:-host}
wine_env_is_64bit "$bin/ssplayer.scr" || wine=emulated
seconds=1200
case $wine in
  host) wine_env_init "$build/e2e" ;;
  emulated)
    bash scripts/install-wine32.sh
    wine_env_use_emulated
    export SSS_WINE32_BINDS=$(cd "$build" && pwd)
    wine_env_init "$build/e2e-emulated"
    seconds=5400
    wine_env_is_64bit "$bin/ssplayer.scr" || export SSS_E2E_SLOWDOWN=${SSS_E2E_SLOWDOWN:-6}
    ;;
  *) echo "SSS_E2E_WINE must be host or emulated" >&2; exit 2 ;;
esac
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
echo "end-to-end tests of $bin under the $wine Wine ($(wine_env_wine --version 2>/dev/null)), slowdown ${SSS_E2E_SLOWDOWN:-1}"
wine_env_run_logged "$log" "$seconds" "$bin/e2e_tests.exe" "$@" || status=$?
# A test program that dies (a crash in a Wine library it loaded, the time limit) leaves no summary:
# say where it stopped, in the log too, so that the test command's summary shows it.
if ((status)) && ! grep -q '^\[==========\] .* ran' "$log"; then
  last=$(grep -E '^\[ RUN      \]' "$log" | tail -n 1 | sed 's/^\[ RUN      \] //')
  echo "end-to-end tests ABORTED: the test program ended with status $status inside ${last:-its start-up}," \
    "before its summary" | tee -a "$log"
fi
echo "end-to-end summary:"
grep -E '^\[==========\]|^\[  PASSED  \]|^\[  FAILED  \]|FAILED TESTS?|ABORTED' "$log" | tail -n 20 || true
exit "$status"
