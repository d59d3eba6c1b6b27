#!/usr/bin/env bash
# Shows a Flash item of the end-to-end packages (the test movie control carried in the package,
# a movie whose end is not watched) under Wine on a private display and saves a screenshot of it:
# build/win64/flash-shot/flash.png. Needs an existing build/win64 and build/native.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
source scripts/lib/e2e-packages.sh

bin=$(cd build/win64/bin && pwd)
wine_env_init build/win64/flash-shot
trap wine_env_stop EXIT
e2e_build_packages build/native "$bin/ssplayer.scr" "$WINE_ENV_STATE/packages"
wine_env_start_x
wine_env_prepare_prefix
wine_env_start_idle "$bin/e2e_idle.exe"

log=$WINE_ENV_STATE/control.log
rm -f "$log"
SSS_TEST_CONTROL_LOG=$(e2e_windows_path "$WINE_ENV_STATE")\\control.log \
  wine "$WINE_ENV_STATE/packages/flashheld.scr" /s >/dev/null 2>&1 </dev/null &
player=$!
wine_env_wait 60 grep -q ' play ' "$log" || { echo "the movie did not start" >&2; exit 1; }
sleep 1  # the control paints its window
import -window root "$WINE_ENV_STATE/flash.png"
echo "screenshot: $WINE_ENV_STATE/flash.png"
kill "$player" 2>/dev/null || true
