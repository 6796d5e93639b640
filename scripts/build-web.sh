#!/usr/bin/env bash
# Builds the browser game and assembles the site in build/web/site: the page, the module, its
# fonts, the manifest, the icons (painted by our own code) and the offline service worker.
# Any static file host serves that folder as it is (scripts/serve-web.sh on this machine).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/install-web-deps.sh
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target app_icon
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset web -DBR_WERROR="$werror" >/dev/null
cmake --build --preset web -j "$jobs" --target burger sim

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp src/app/web/site/index.html src/app/web/site/manifest.json "$site/"
cp build/web/burger.js build/web/burger.wasm build/web/burger.data "$site/"
./build/release/app_icon "$site/icon-192.png" 192
./build/release/app_icon "$site/icon-512.png" 512

# The worker caches every file of the site under a name that changes with their content.
files=$(cd "$site" && ls | sort)
version=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
list="'./'"
for f in $files; do
  list="$list, '$f'"
done
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" src/app/web/site/sw.js >"$site/sw.js"
echo "web: site in $site (version $version)"
