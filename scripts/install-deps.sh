#!/usr/bin/env bash
# Installs what the builds and tests need on a fresh Debian machine.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang zlib1g-dev googletest libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libpixman-1-dev libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev libwebp-dev pkgconf
  # The package builder converts HEIC/HEIF and AVIF pictures (libheif decodes them with libde265,
  # dav1d and libaom); its tests make such pictures with heif-enc and WebP ones with cwebp.
  libheif-dev libheif-examples webp
  # The unit tests pack LZMA data with liblzma for our own decoder (the player links none).
  liblzma-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine64 xvfb x11-utils pulseaudio pulseaudio-utils imagemagick gifsicle libimage-exiftool-perl
  # Wine's DirectShow MCI device decodes through GStreamer (64-bit, as wine64): MP3 (good),
  # ASF/WMV/WMA (ugly demuxer, libav decoders), the MPEG program-stream demuxer of MPEG-1 files
  # (bad); ffmpeg makes the tests' video files and converts the builder's OGG, Opus, FLAC and AAC
  # sounds to MP3.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad
  gstreamer1.0-libav
  ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
