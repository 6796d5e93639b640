#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need on Debian.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libbullet-dev
  libsdl2-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
  python3-matplotlib
  clang libclang-rt-14-dev
  locales
)

# The number-text test proves its output ignores the C locale only where locales with other
# decimal separators exist (a comma; U+066B, two bytes in UTF-8); a fresh Debian machine has
# none but C and POSIX.
extra_locales=(de_DE.UTF-8 ps_AF.UTF-8)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

missing_locales=()
for l in "${extra_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for l in "${missing_locales[@]}"; do
  # localedef rather than locale-gen: it builds just this locale, leaving /etc/locale.gen alone.
  $sudo localedef -i "${l%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l"
done
