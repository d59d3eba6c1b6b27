# The packages of the end-to-end tests: e2e_fixtures (native) writes their pictures and
# manifests, the native sspack appends each package to a copy of the player template.
#   e2e_build_packages NATIVE_BUILD TEMPLATE FOLDER
e2e_build_packages() {
  local native=$1 template=$2 folder=$3 manifest
  [[ -f $native/build.ninja ]] || cmake -S . -B "$native" -G Ninja >/dev/null
  cmake --build "$native" --target sspack e2e_fixtures >/dev/null
  rm -rf "$folder"
  "$native/tools/e2e_fixtures/e2e_fixtures" "$template" "$folder"
  # One package as a user makes it from a folder of pictures: init, then build (below).
  "$native/tools/sspack/sspack" init "$folder/mixed" "$folder/mixed.json" --template "$template" >/dev/null 2>&1
  for manifest in "$folder"/*.json; do
    "$native/tools/sspack/sspack" build "$manifest" "${manifest%.json}.scr" >/dev/null
  done
}

# The Windows form of a path under Wine's drive Z: (the root of this machine).
e2e_windows_path() {
  local path
  path=$(cd "$1" && pwd)
  echo "Z:${path//\//\\}"
}
