#!/usr/bin/env bash
# Runs a screen saver file under the project's Wine environment:
#   scripts/run.sh FILE.scr [/s|/c|/p]      (default /s: the full-screen show)
# /c opens the configuration panel, /p the preview inside a small stand-in for the display
# settings. With a display ($DISPLAY set) the program runs there until it ends. Without one it
# runs on a private Xvfb display for a few seconds: screenshots go to build/run/ and the program
# is ended. Wine runs with its own prefix under build/run, never the user's own. A 64-bit screen
# saver runs under the host's Wine; a 32-bit one under the emulated 32-bit Wine
# (scripts/install-wine32.sh, made the first time), where it starts in 10 to 20 seconds.
#   SSS_RUN_SECONDS  seconds between the screenshots without a display (default 3; 32-bit: 15)
set -euo pipefail
[[ $# -ge 1 && $# -le 2 ]] || { echo "usage: scripts/run.sh FILE.scr [/s|/c|/p]" >&2; exit 2; }
file=$(realpath "$1")
mode=${2:-/s}
[[ -f $file ]] || { echo "no such file: $1" >&2; exit 2; }
case ${mode,,} in
  /s | /c | /p) ;;
  *) echo "mode must be /s, /c or /p" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
# A 64-bit screen saver runs under the host's Wine, a 32-bit one (what sspack init names, the one
# to give to others) under the emulated 32-bit Wine.
machine=$(od -An -tx1 -j"$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null | tr -d ' ' || echo 0)" -N6 "$file" 2>/dev/null | tr -d ' \n' || true)
if [[ $machine != 504500004c01 && $machine != 504500006486 ]]; then
  echo "$file is not a Windows program (a screen saver made by sspack build is one)" >&2
  exit 2
fi
bash scripts/install-deps.sh

# The preview's stand-in for the display settings is built for the screen saver's own kind.
build=build/win64 toolchain=cmake/mingw-x86_64.cmake state=build/run seconds=${SSS_RUN_SECONDS:-3}
if ! wine_env_is_64bit "$file"; then
  bash scripts/install-wine32.sh
  wine_env_use_emulated
  export SSS_WINE32_BINDS=$(dirname "$file")
  build=build/win32 toolchain=cmake/mingw-i686.cmake state=build/run-emulated seconds=${SSS_RUN_SECONDS:-15}
fi

command=("$file" "$mode")
if [[ ${mode,,} == /p ]]; then
  [[ -f $build/build.ninja ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
  cmake --build "$build" --target preview_host >/dev/null
  command=("$PWD/$build/bin/preview_host.exe" "$file")
fi

wine_env_init "$state"
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

if [[ -n ${DISPLAY:-} ]]; then
  wine_env_prepare_prefix
  wine_env_wine "${command[@]}"
  exit 0
fi

mkdir -p build/run
wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
"${WINE_ENV_RUNNER[@]}" wine "${command[@]}" >/dev/null 2>&1 </dev/null &
program=$!
# A named top-level window of the program on the display.
window_up() { xwininfo -root -tree | grep -Eq '^ +0x[0-9a-f]+ "[^"]+": \('; }
wine_env_wait 120 window_up || { echo "no window came up" >&2; exit 1; }
name=$(basename "$file" .scr)-${mode#/}
for shot in 1 2 3; do
  sleep "$seconds"
  import -window root "build/run/$name-$shot.png"
  echo "screenshot: build/run/$name-$shot.png"
done
kill "$program" 2>/dev/null || true
