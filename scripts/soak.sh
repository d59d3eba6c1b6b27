#!/usr/bin/env bash
# The soak run (not part of the test command): the player shows the soak package's items, one
# second each with a fast transition, for SSS_SOAK_ITEMS items (default 1000; ~20 minutes) under
# Wine, while soak_probe samples its memory every 100 items and reads the handle counts it logs
# as it leaves each item. Passes when memory grew by at most 2 % or 5 MB over the last 500 items and
# the counts on leaving each item stay those of the first time (a movie item holds its watch timer).
#   SSS_SOAK_PACKAGE  the package to run (default soak: pictures; soakmedia mixes GIFs, videos,
#                     item sounds and music: SSS_SOAK_PACKAGE=soakmedia SSS_SOAK_ITEMS=200; flash
#                     plays movies through the test movie control carried in the package; realsoak
#                     and its parts realsoakpictures, realsoakmusic, realsoakvideo run the
#                     real-media corpus)
#   SSS_SOAK_MCI    a media file of the packages' folder (e.g. real/clip.wmv): instead of the player,
#                   mci_soak opens, plays and closes it through MCI SSS_SOAK_ITEMS times and prints
#                   memory and threads every 10 rounds (whether the media device keeps memory per open);
#                   SSS_SOAK_MCI_WAY: stop (a stop before each close), open (no play), nowindow
#                   (a video in the device's own hidden window) or replay (opened once, played
#                   again from its start each round)
#   SSS_SOAK_STATE  the folder of the run's Wine prefix, packages and logs (default <build>/soak;
#                   another one lets two soak runs go at once)
#   SSS_E2E_BUILD   the Windows build (default build/win64)
#   SSS_E2E_NATIVE  the native build with sspack (default $SSS_BUILD_ROOT/native, else build/native)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-env.sh
source scripts/lib/e2e-packages.sh

build=${SSS_E2E_BUILD:-build/win64}
native=${SSS_E2E_NATIVE:-${SSS_BUILD_ROOT:-build}/native}
items=${SSS_SOAK_ITEMS:-1000}
package=${SSS_SOAK_PACKAGE:-soak}
cmake --build "$build" --target ssplayer soak_probe mci_soak e2e_idle >/dev/null
bin=$(cd "$build/bin" && pwd)

wine_env_init "${SSS_SOAK_STATE:-$build/soak}"
exec 9>"$WINE_ENV_STATE/lock"
flock -n 9 || { echo "another soak run holds $WINE_ENV_STATE" >&2; exit 2; }
trap wine_env_stop EXIT
trap 'exit 130' INT TERM

e2e_build_packages "$native" "$bin/ssplayer.scr" "$WINE_ENV_STATE/packages"
wine_env_start_x
wine_env_start_sound
wine_env_prepare_prefix
wine_env_start_idle "$bin/e2e_idle.exe"

state=$(e2e_windows_path "$WINE_ENV_STATE")
if [[ -n ${SSS_SOAK_MCI:-} ]]; then
  wine_env_run_logged "$WINE_ENV_STATE/mci-soak.log" $((items * 60 + 300)) "$bin/mci_soak.exe" \
    "$state\\packages\\${SSS_SOAK_MCI//\//\\}" "$items" 10 "${SSS_SOAK_MCI_WAY:-play}"
  exit
fi
wine_env_run_logged "$WINE_ENV_STATE/soak.log" $((items * 5 + 300)) "$bin/soak_probe.exe" \
  "$state\\packages\\$package.scr" "$items" "$state\\resources.log"
