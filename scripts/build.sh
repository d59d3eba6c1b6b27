#!/usr/bin/env bash
# Configures and builds the three builds: native (tests, tools), win64 (tested player), win32 (release player).
#   SSS_BUILD_ROOT  where the three build folders go (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=${SSS_BUILD_ROOT:-build}
# ccache, when the machine has it, shares compiled objects between checkouts of the project.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
fi
configure() {  # dir [cmake args...]
  local dir=$1; shift
  [[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}
configure "$root/native"
configure "$root/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
configure "$root/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
for dir in "$root/native" "$root/win64" "$root/win32"; do
  cmake --build "$dir"
done
