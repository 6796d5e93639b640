#!/usr/bin/env bash
# Serves the built site (scripts/build-web.sh) on this machine, for playing it in a browser:
#   scripts/serve-web.sh [PORT]     then open http://localhost:PORT/ (default 8080)
# A phone on the same network can't use this address: put build/web/site on any static host
# with HTTPS instead (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: no site in $site; run scripts/build-web.sh first" >&2
  exit 2
fi
port=${1:-8080}
echo "Serving $site on http://localhost:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
