#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian: emscripten, Node and npm,
# Chromium, fontTools, playwright-core from the project's lock file, and Bullet built for
# WebAssembly from Debian's own source package into build/web-deps (never committed).
# Safe to run again: whatever is already there is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten nodejs npm chromium python3-fonttools dpkg-dev gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A Node from another archive may already provide node and npm under other package names.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do
    [ "$p" = nodejs ] || [ "$p" = npm ] || filtered+=("$p")
  done
  missing=("${filtered[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

deps="$root/build/web-deps"
bullet_prefix="$deps/bullet"
if [ ! -f "$bullet_prefix/lib/libBulletDynamics.a" ]; then
  # The source of the very Bullet that the native build links, from a deb-src entry for the
  # suite this machine already uses.
  if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
    if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: *deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
          $sudo tee /etc/apt/sources.list.d/web-deps-src.sources >/dev/null
      elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
          $sudo tee /etc/apt/sources.list.d/web-deps-src.list >/dev/null
      fi
    fi
    $sudo apt-get update -q
  fi
  mkdir -p "$deps/src"
  (cd "$deps/src" && rm -rf bullet-* bullet_* && apt-get source -q bullet)
  src_dir=$(find "$deps/src" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
  if [ -z "$src_dir" ]; then
    echo "install-web-deps: apt-get source bullet left no source tree in $deps/src" >&2
    exit 1
  fi
  # Only the three libraries the game uses; single precision as in Debian's build. The
  # float functions that differ between C libraries are never folded or merged by the
  # compiler, so Bullet calls the game's own implementations of them.
  no_builtin="-fno-builtin-sinf -fno-builtin-cosf -fno-builtin-tanf -fno-builtin-asinf"
  no_builtin+=" -fno-builtin-acosf -fno-builtin-atanf -fno-builtin-atan2f -fno-builtin-hypotf"
  no_builtin+=" -fno-builtin-sincosf -ffp-contract=off"
  NODE_PATH=/usr/share/nodejs emcmake cmake -S "$src_dir" -B "$deps/bullet-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$bullet_prefix" \
    -DCMAKE_CXX_FLAGS="$no_builtin" -DCMAKE_C_FLAGS="$no_builtin" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=OFF >"$deps/bullet-configure.log"
  NODE_PATH=/usr/share/nodejs cmake --build "$deps/bullet-build" -j "$(nproc)" \
    --target LinearMath BulletCollision BulletDynamics
  rm -rf "$bullet_prefix"
  mkdir -p "$bullet_prefix/lib" "$bullet_prefix/include/bullet"
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$deps/bullet-build" -name "lib$lib.a" | head -n 1)" "$bullet_prefix/lib/"
    (cd "$src_dir/src" && find "$lib" -name '*.h' -exec cp --parents {} "$bullet_prefix/include/bullet/" \;)
  done
  cp "$src_dir"/src/btBulletCollisionCommon.h "$src_dir"/src/btBulletDynamicsCommon.h \
    "$bullet_prefix/include/bullet/"
fi

# playwright-core drives the system Chromium; it never downloads a browser of its own.
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
