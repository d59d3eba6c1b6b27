#!/usr/bin/env bash
# Makes, once, the emulated 32-bit Wine that runs the 32-bit player here: a Debian trixie root
# holding Wine as the classic pair (wine64, also the wineserver, and wine32:i386) and qemu-user,
# which runs every i386 program of the root (this machine runs no 32-bit x86 code itself).
# scripts/wine32.sh runs a command in it. Only Debian's archive is used, through the host's own
# apt sources. Kept in a fixed folder, so every checkout on the machine shares it; running this
# again does nothing unless the package list below changed. Needs root (or sudo).
#   SSS_WINE32_ROOT  where the root goes (default /var/cache/sss-wine32/root)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine32-root.sh

# Wine 10 loads these X libraries at run time: without XInput2 (libxi6) a full-screen window
# stays black. Wine's own fonts draw the caption buttons (Marlett). GStreamer decodes MP3, WMV and
# MPEG (the "bad" set: MPEG program streams) for Wine's DirectShow MCI device, whose video
# renderer needs OpenGL (Mesa's software one): without libGL, Wine 10 corrupts its heap while it
# shows a video and the process dies.
packages=(
  wine wine64 wine32:i386 qemu-user fonts-wine
  libxi6 libxrandr2 libxrender1 libxcursor1 libxinerama1 libxcomposite1 libxext6 libxfixes3
  libfreetype6 libfontconfig1 fonts-dejavu-core libpulse0 libgl1 libgl1-mesa-dri
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad
  gstreamer1.0-libav
)
i386_libraries=(
  libxi6 libxrandr2 libxrender1 libxcursor1 libxinerama1 libxcomposite1 libxext6 libxfixes3
  libfreetype6 libfontconfig1 libpulse0 libgl1 libgl1-mesa-dri
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad
  gstreamer1.0-libav
)
packages+=("${i386_libraries[@]/%/:i386}")

root=$(wine32_root)
stamp=$root/.sss-packages
wanted=$(printf '%s\n' "${packages[@]}")
if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
  exit 0
fi

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
apt_options=(-y -qq --no-install-recommends -o DPkg::Lock::Timeout=1200)
export DEBIAN_FRONTEND=noninteractive

# The host's own Debian mirror, as its apt sources name it (debootstrap's default otherwise).
host_mirror() {
  local uri=
  shopt -s nullglob
  local sources=(/etc/apt/sources.list.d/*.sources)
  if ((${#sources[@]})); then
    uri=$(awk '/^URIs:/ { u = $2 } /^Suites:/ { if ($0 !~ /-security/ && u != "") { print u; exit } }' "${sources[@]}")
  fi
  if [[ -z $uri && -f /etc/apt/sources.list ]]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
  fi
  echo "$uri"
}

# Runs a command in the root as the real root, with /proc, /sys and /dev of the host, in a mount
# namespace of its own (so nothing stays mounted afterwards).
in_root() {
  "${sudo_cmd[@]}" unshare --mount --propagation private -- bash -c '
    root=$1; shift
    for d in proc sys dev; do mount --rbind "/$d" "$root/$d"; done
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"' bash "$root" "$@"
}

started=$SECONDS
mirror=$(host_mirror)
if [[ ! -x $root/usr/bin/apt-get || ! -f $root/.sss-bootstrapped ]]; then
  command -v debootstrap >/dev/null ||
    { "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install debootstrap >/dev/null; }
  echo "making the emulated 32-bit Wine root in $root (once; a few minutes)"
  "${sudo_cmd[@]}" rm -rf "$root"
  "${sudo_cmd[@]}" mkdir -p "$(dirname "$root")"
  "${sudo_cmd[@]}" debootstrap --arch=amd64 --variant=minbase --components=main trixie "$root" ${mirror:+"$mirror"} \
    >"$(dirname "$root")/debootstrap.log" 2>&1 ||
    { echo "debootstrap failed; see $(dirname "$root")/debootstrap.log" >&2; exit 1; }
  "${sudo_cmd[@]}" touch "$root/.sss-bootstrapped"
fi
in_root dpkg --add-architecture i386
if [[ -n $mirror ]]; then
  printf 'Types: deb\nURIs: %s\nSuites: trixie trixie-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$mirror" |
    "${sudo_cmd[@]}" tee "$root/etc/apt/sources.list.d/debian.sources" >/dev/null
  "${sudo_cmd[@]}" rm -f "$root/etc/apt/sources.list"
fi
in_root apt-get -qq update
in_root apt-get "${apt_options[@]}" install "${packages[@]}" >/dev/null
in_root apt-get -qq clean
echo "$wanted" | "${sudo_cmd[@]}" tee "$stamp" >/dev/null
echo "emulated 32-bit Wine ready in $root ($((SECONDS - started)) s)"
