#!/usr/bin/env bash
# The main job: builds the player and runs it as the full-screen show.
#  - With a display ($DISPLAY set) the show runs there until its window is closed (Alt+F4).
#  - Without one it runs on a private Xvfb display, saves a screenshot to build/demo/screenshot.png
#    and ends.
# Wine runs with its own prefix under build/demo, never the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/win64
[[ -f $build/build.ninja ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build "$build" --target ssplayer
player=$PWD/$build/bin/ssplayer.scr

source scripts/lib/wine-env.sh
wine_env_init build/demo
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

if [[ -n ${DISPLAY:-} ]]; then
  wine_env_prepare_prefix
  echo "The show runs full screen; Alt+F4 ends it."
  wine "$player" /s
  exit 0
fi

wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
wine "$player" /s >/dev/null 2>&1 </dev/null &
size=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
show_window_up() { xwininfo -root -tree | grep -q "\"Screen Saver\": .* ${size}+0+0"; }
wine_env_wait 60 show_window_up || { echo "the show did not come up" >&2; exit 1; }
sleep 2  # let the first picture be drawn
screenshot=$PWD/build/demo/screenshot.png
import -window root "$screenshot"
echo "screenshot of the show: $screenshot"
