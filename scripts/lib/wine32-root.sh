# Where the emulated 32-bit Wine root lives (made by scripts/install-wine32.sh).
wine32_root() {
  echo "${SSS_WINE32_ROOT:-/var/cache/sss-wine32/root}"
}
