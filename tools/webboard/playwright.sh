#!/bin/sh
# Installs playwright-core from npm into DIR/node_modules (once; the version
# is pinned). It drives Debian's chromium: no browser is downloaded.
#   sh tools/webboard/playwright.sh DIR
set -eu
dir=$1
version=1.66.0
if [ -f "$dir/node_modules/playwright-core/package.json" ] &&
   grep -q "\"version\": \"$version\"" "$dir/node_modules/playwright-core/package.json"; then
  exit 0
fi
mkdir -p "$dir"
[ -f "$dir/package.json" ] || echo '{"private": true}' > "$dir/package.json"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --silent \
  "playwright-core@$version"
