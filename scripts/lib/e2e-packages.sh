# The packages of the end-to-end tests: e2e_fixtures (native) writes their pictures and
# manifests, the native sspack appends each package to a copy of the player template.
#   e2e_build_packages NATIVE_BUILD TEMPLATE FOLDER
source "$(dirname "${BASH_SOURCE[0]}")/real-media.sh"

e2e_build_packages() {
  local native=$1 template=$2 folder=$3 manifest
  [[ -f $native/build.ninja ]] || cmake -S . -B "$native" -G Ninja >/dev/null
  cmake --build "$native" --target sspack e2e_fixtures >/dev/null
  rm -rf "$folder"
  "$native/tools/e2e_fixtures/e2e_fixtures" "$template" "$folder"
  # One package as a user makes it from a folder of pictures: init, then build (below).
  "$native/tools/sspack/sspack" init "$folder/mixed" "$folder/mixed.json" --template "$template" >/dev/null 2>&1
  e2e_make_ffmpeg_media "$folder"
  e2e_make_real_media "$folder" "$template"
  e2e_make_large_photos "$folder" "$template" "$native/e2e-photo-cache"
  e2e_make_phone_folder "$native" "$template" "$folder"
  for manifest in "$folder"/*.json; do
    "$native/tools/sspack/sspack" build --quiet "$manifest" "${manifest%.json}.scr" >/dev/null
  done
}

# The Windows form of a path under Wine's drive Z: (the root of this machine).
e2e_windows_path() {
  local path
  path=$(cd "$1" && pwd)
  echo "Z:${path//\//\\}"
}

# The media packages' videos and MP3 track, made with ffmpeg (a test-only dependency). Their
# manifests wait as <name>.json.ffmpeg until the files exist; without ffmpeg those packages are
# not built and their tests say so.
e2e_make_ffmpeg_media() {
  local folder=$1 manifest
  command -v ffmpeg >/dev/null || { echo "ffmpeg missing: no video or MP3 test packages" >&2; return 0; }
  local ff=(ffmpeg -v error -nostdin -y)
  # 2 s: red for 1 s, then green, in Microsoft Video 1, which Wine's AVI player decodes itself
  # (ffmpeg stores raw frames top-down, which that player does not draw).
  "${ff[@]}" -f lavfi -i "color=c=0xFF0000:s=160x120:r=10:d=1" -f lavfi -i "color=c=0x00FF00:s=160x120:r=10:d=1" \
    -filter_complex "[0:v][1:v]concat=n=2:v=1:a=0" -c:v msvideo1 -pix_fmt rgb555le "$folder/video_rg.avi" &&
    "${ff[@]}" -f lavfi -i "color=c=0xFFFF00:s=96x72:r=10:d=1" -c:v msvideo1 -pix_fmt rgb555le "$folder/video_short.avi" &&
    "${ff[@]}" -f lavfi -i "sine=frequency=550:duration=1.5:sample_rate=22050" -c:a libmp3lame -b:a 64k \
      "$folder/tone550.mp3" &&
    # A movie of JPEG frames as ffmpeg's SWF muxer writes it: red, green, blue for 1 s each.
    "${ff[@]}" -f lavfi -i "color=c=0xFF0000:s=160x120:r=1:d=1" -f lavfi -i "color=c=0x00FF00:s=160x120:r=1:d=1" \
      -f lavfi -i "color=c=0x0000FF:s=160x120:r=1:d=1" -filter_complex "[0:v][1:v][2:v]concat=n=3:v=1:a=0" \
      -c:v mjpeg -pix_fmt yuvj420p -f swf "$folder/ffmpeg_rgb.swf" || { echo "ffmpeg could not make the test media" >&2; return 0; }
  for manifest in "$folder"/*.json.ffmpeg; do
    mv "$manifest" "${manifest%.ffmpeg}"
  done
}

# The phone folder (tests/e2e/e2e_packages.h): a HEIC photo, a WebP picture and an MP3 tune made
# by heif-enc, cwebp and ffmpeg from what e2e_fixtures wrote, then a manifest by `sspack init`.
# Without those tools the package is not built and its test says so.
e2e_make_phone_folder() {
  local native=$1 template=$2 folder=$3
  local sources=$folder/phone_sources phone=$folder/phone
  for tool in heif-enc cwebp ffmpeg; do
    command -v "$tool" >/dev/null || { echo "$tool missing: no phone-folder test package" >&2; return 0; }
  done
  mkdir -p "$phone"
  heif-enc -q 90 "$sources/sideways.jpg" -o "$phone/a phone photo.heic" >/dev/null &&
    cwebp -quiet -q 90 "$sources/web.png" -o "$phone/b web picture.webp" &&
    ffmpeg -v error -nostdin -y -f lavfi -i "sine=frequency=770:duration=4" -c:a libmp3lame -b:a 128k \
      "$phone/c tune.mp3" || { echo "the phone folder's files could not be made" >&2; return 0; }
  "$native/tools/sspack/sspack" init "$phone" "$folder/phone.json" --template "$template" >/dev/null 2>&1
}
