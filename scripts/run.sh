#!/usr/bin/env bash
# Runs a screen saver file under the project's Wine environment:
#   scripts/run.sh FILE.scr [/s|/c|/p]      (default /s: the full-screen show)
# /c opens the configuration panel, /p the preview inside a small stand-in for the display
# settings. With a display ($DISPLAY set) the program runs there until it ends. Without one it
# runs on a private Xvfb display for a few seconds: screenshots go to build/run/ and the program
# is ended. Wine runs with its own prefix under build/run, never the user's own.
#   SSS_RUN_SECONDS  seconds between the screenshots without a display (default 3)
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
# Only 64-bit Windows programs run on this machine (wine64). `sspack init` names the 32-bit
# player (the one to give to others); the same show is made 64-bit from the same manifest.
machine=$(od -An -tx1 -j"$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null | tr -d ' ' || echo 0)" -N6 "$file" 2>/dev/null | tr -d ' \n' || true)
if [[ $machine == 504500004c01 ]]; then
  stem=$(basename "$file" .scr)
  cat >&2 <<MESSAGE
$file is a 32-bit screen saver (sspack init names the 32-bit player, the one to give to others).
This machine runs only 64-bit Windows programs under Wine. Build a 64-bit copy of the same show
from the manifest you built it from, and run that:

  bash scripts/build.sh        # once, if build/win64/bin/ssplayer.scr is missing
  build/native/tools/sspack/sspack build --template build/win64/bin/ssplayer.scr <manifest.json> $stem-64.scr
  scripts/run.sh $stem-64.scr ${mode}
MESSAGE
  exit 2
elif [[ $machine != 504500006486 ]]; then
  echo "$file is not a Windows program (a screen saver made by sspack build is one)" >&2
  exit 2
fi
bash scripts/install-deps.sh

command=("$file" "$mode")
if [[ ${mode,,} == /p ]]; then
  [[ -f build/win64/build.ninja ]] || cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
  cmake --build build/win64 --target preview_host >/dev/null
  command=("$PWD/build/win64/bin/preview_host.exe" "$file")
fi

source scripts/lib/wine-env.sh
wine_env_init build/run
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

if [[ -n ${DISPLAY:-} ]]; then
  wine_env_prepare_prefix
  wine "${command[@]}"
  exit 0
fi

wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
wine "${command[@]}" >/dev/null 2>&1 </dev/null &
program=$!
# A named top-level window of the program on the display.
window_up() { xwininfo -root -tree | grep -Eq '^ +0x[0-9a-f]+ "[^"]+": \('; }
wine_env_wait 60 window_up || { echo "no window came up" >&2; exit 1; }
name=$(basename "$file" .scr)-${mode#/}
for shot in 1 2 3; do
  sleep "${SSS_RUN_SECONDS:-3}"
  import -window root "build/run/$name-$shot.png"
  echo "screenshot: build/run/$name-$shot.png"
done
kill "$program" 2>/dev/null || true
