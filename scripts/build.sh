#!/usr/bin/env bash
# Configures and builds the three builds: native (tests, tools), win64 (tested player), win32 (release player).
set -euo pipefail
cd "$(dirname "$0")/.."
configure() {  # dir [cmake args...]
  local dir=$1; shift
  [[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
configure build/native
configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
configure build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
for dir in build/native build/win64 build/win32; do
  cmake --build "$dir"
done
