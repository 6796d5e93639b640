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
  xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
