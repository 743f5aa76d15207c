#!/usr/bin/env bash
# Builds the game for the web into build-web/ and, with --serve, serves it on
# 127.0.0.1 for a browser.
#
#   tools/web.sh                 build build-web/site/ (index.html, pretendplay.js/.wasm/.data,
#                                manifest, service worker, icons): a folder for any static host
#   tools/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (default 8031)
#
# It installs what it needs first (tools/install-deps.sh --web, as root or with
# sudo); the third-party libraries come from tools/web-deps.sh (built once into a cache).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
port=8031
while [ $# -gt 0 ]; do
  case $1 in
    --serve) serve=1; if [[ ${2:-} =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    *) echo "usage: tools/web.sh [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

# What a fresh machine lacks (Emscripten, the icon renderer...): quick when all is there.
bash tools/install-deps.sh --web
command -v emcmake >/dev/null || { echo "web.sh: emscripten is not installed (tools/install-deps.sh --web)" >&2; exit 1; }
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
prefix=$(bash tools/web-deps.sh | tail -1)
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
jobs=${PP_JOBS:-$(nproc)}

build=build-web
mkdir -p "$build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" "${launcher[@]}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target pretendplay

site=$build/site
rm -rf "$site" && mkdir -p "$site/icons"
cp "$build"/app/pretendplay.{js,wasm,data} "$site/"
cp tools/web/index.html tools/web/manifest.webmanifest "$site/"
version=$(sha256sum "$site"/pretendplay.{js,wasm,data} | sha256sum | cut -c1-12)
sed "s/@VERSION@/$version/" tools/web/sw.js >"$site/sw.js"
for s in 192 512; do
  rsvg-convert -w $s -h $s content/art/icon/app_icon.svg -o "$site/icons/icon-$s.png"
done
bytes=$(find "$site" -type f -exec cat {} + | wc -c)
gz=$(find "$site" -type f -exec gzip -6c {} + | wc -c)
echo "web.sh: $site ready: $((bytes / 1024)) KiB, $((gz / 1024)) KiB compressed with gzip"

if [ $serve = 1 ]; then
  echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
