#!/usr/bin/env bash
# Screenshots of the configuration panel (every page), its about box and its playlist editor, the
# presentation bar, the exit banner, the preview picture and a Flash item (our test movie control),
# taken from the real player under Wine on a private display: PNG files in docs/screenshots/.
#   SSS_SHOTS_DPI   the screen's DPI for the run (default 96; 144 shows the panel at 150 %)
#   SSS_SHOTS_OUT   the folder for the pictures (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
source scripts/lib/e2e-packages.sh

configure() {  # dir [cmake args...]
  local dir=$1; shift
  [[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
configure build/native
configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
cmake --build build/win64 --target ssplayer panel_shots show_shots e2e_idle e2e_link_recorder e2e_movie_control >/dev/null

dpi=${SSS_SHOTS_DPI:-96}
out=${SSS_SHOTS_OUT:-docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=$PWD/build/win64/bin

wine_env_init "build/win64/shots-$dpi"
exec 9>"$WINE_ENV_STATE/lock"
flock -w 600 9 || { echo "another screenshot run holds $WINE_ENV_STATE" >&2; exit 2; }
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

e2e_build_packages build/native "$bin/ssplayer.scr" "$WINE_ENV_STATE/packages"
wine_env_start_x
wine_env_prepare_prefix
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w
wine_env_start_idle "$bin/e2e_idle.exe"
wine_env_run_logged "$WINE_ENV_STATE/shots.log" 300 "$bin/panel_shots.exe" \
  "$(e2e_windows_path "$WINE_ENV_STATE/packages")\\panel_shots.scr" "$(e2e_windows_path "$out")"
wine_env_run_logged "$WINE_ENV_STATE/show-shots.log" 300 "$bin/show_shots.exe" \
  "$(e2e_windows_path "$WINE_ENV_STATE/packages")" "$(e2e_windows_path "$out")"
