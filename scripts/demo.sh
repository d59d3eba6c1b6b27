#!/usr/bin/env bash
# The main job: builds the player and the demo screen saver, and runs the show full screen.
#  - With a display ($DISPLAY set) the show runs there until an input ends it.
#  - Without one it runs on a private Xvfb display, saves screenshots to build/demo/ and ends.
# Wine runs with its own prefix under build/demo, never the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

configure() {  # dir [cmake args...]
  local dir=$1; shift
  [[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
configure build/native
configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
cmake --build build/native --target sspack demo_media
cmake --build build/win64 --target ssplayer

# The demo screen saver: pictures drawn by code, packed into a copy of the player.
demo=$PWD/build/demo
build/native/tools/demo_media/demo_media "$demo/media" "$PWD/build/win64/bin/ssplayer.scr"
build/native/tools/sspack/sspack build "$demo/media/manifest.json" "$demo/SlideshowDemo.scr"
echo "demo screen saver: $demo/SlideshowDemo.scr"

source scripts/lib/wine-env.sh
wine_env_init "$demo"
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

if [[ -n ${DISPLAY:-} ]]; then
  wine_env_prepare_prefix
  echo "The show runs full screen; move the mouse or press a key to end it."
  wine "$demo/SlideshowDemo.scr" /s
  exit 0
fi

WINE_ENV_SCREEN=${WINE_ENV_SCREEN:-1280x800x24} wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
wine "$demo/SlideshowDemo.scr" /s >/dev/null 2>&1 </dev/null &
size=$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
show_window_up() { xwininfo -root -tree | grep -q "\"Slideshow Demo\": .* ${size}+0+0"; }
wine_env_wait 60 show_window_up || { echo "the show did not come up" >&2; exit 1; }
# The first picture, then the show a few items later (items change every 4 s).
for shot in 1 2 3; do
  sleep 4
  import -window root "$demo/screenshot-$shot.png"
  echo "screenshot of the show: $demo/screenshot-$shot.png"
done
