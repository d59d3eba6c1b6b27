#!/usr/bin/env bash
# Runs a command in the emulated 32-bit Wine (made by scripts/install-wine32.sh), e.g.
#   scripts/wine32.sh wine build/win32/bin/ssplayer.scr /c
# The command sees the root's own programs and, at their own paths, the project folder, the
# current folder and the folders in SSS_WINE32_BINDS (colon-separated). The root shares this
# machine's network, so the caller's X display and PulseAudio socket work there. Its i386
# programs run through qemu-i386, registered in the binfmt_misc of a private user namespace:
# nothing changes on the host. The command's process id is this script's (every step execs).
# Core files are off: the emulated Wine crashes in its thread teardown at exit (exit codes are
# unaffected) and would leave a large core file each time.
#   SSS_WINE32_SESSION  the process id of a command already running in the root (e.g. a `sleep`
#                       started by this script): the command joins its namespaces instead of
#                       making new ones. One Wine session must live in one user namespace: its
#                       wineserver reads and writes its processes' memory (ptrace, /proc/PID/mem),
#                       which the kernel refuses across sibling namespaces (WriteProcessMemory and
#                       the like then fail with error 5).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/lib/wine32-root.sh"
root=$(wine32_root)
(($#)) || { echo "usage: scripts/wine32.sh COMMAND [ARGS...]" >&2; exit 2; }
[[ -f $root/.sss-packages ]] ||
  { echo "no emulated 32-bit Wine in $root: run scripts/install-wine32.sh first" >&2; exit 2; }

binds=("$here" "$PWD")
if [[ -n ${SSS_WINE32_BINDS:-} ]]; then
  IFS=: read -ra extra <<<"$SSS_WINE32_BINDS"
  binds+=("${extra[@]}")
fi
ulimit -c 0

# i386 ELF programs (the kernel's own magic and mask for them); P keeps argv[0], F opens the
# interpreter now, from the root.
i386_format=':sss-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_format+=':\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
i386_format+=":$root/usr/bin/qemu-i386:PF"

# Mounts what the namespace lacks, then runs the command in the root.
enter_root='
  set -e
  root=$1 format=$2 count=$3
  shift 3
  binds=("${@:1:count}")
  shift "$count"
  if ! mountpoint -q "$root/proc"; then
    for d in proc sys dev; do mount --rbind "/$d" "$root/$d"; done
    mount -t binfmt_misc binfmt_misc "$root/proc/sys/fs/binfmt_misc"
    printf "%s" "$format" >"$root/proc/sys/fs/binfmt_misc/register"
  fi
  for b in "${binds[@]}"; do
    [[ -d $b ]] && ! mountpoint -q "$root$b" || continue
    mkdir -p "$root$b"
    mount --rbind "$b" "$root$b"
  done
  exec chroot "$root" /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$PWD" "$@"
'
arguments=("$root" "$i386_format" "${#binds[@]}" "${binds[@]}" "$@")
if [[ -n ${SSS_WINE32_SESSION:-} ]]; then
  [[ -e /proc/$SSS_WINE32_SESSION/ns/user ]] ||
    { echo "the emulated Wine session $SSS_WINE32_SESSION has ended" >&2; exit 2; }
  exec nsenter --target "$SSS_WINE32_SESSION" --user --mount --preserve-credentials -- bash -c "$enter_root" bash "${arguments[@]}"
fi
exec unshare --user --map-root-user --mount --propagation private -- bash -c "$enter_root" bash "${arguments[@]}"
