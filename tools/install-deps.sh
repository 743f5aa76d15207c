#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pretendplay need.
# Safe to run again; run as root (or with sudo available).
#   tools/install-deps.sh          the desktop build and its tests
#   tools/install-deps.sh --web    also the web build (Emscripten) and its browser
#                                  tests (Chromium, playwright-core from npm, into
#                                  the web build's cache folder; no browser download)
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev
  libgif-dev libstb-dev libcpp-httplib-dev libcli11-dev libnotify-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libvorbis-dev
  pngquant optipng fonttools espeak-ng
  librsvg2-bin fonts-dejavu-core xvfb xauth
  appstream desktop-file-utils curl jq
  clang-format lintian help2man
)
# The web build: Emscripten (with its clang, binaryen and node), dpkg-dev for
# apt-get source, Chromium for the browser tests, npm for playwright-core.
if [ $web = 1 ]; then
  packages+=(emscripten dpkg-dev chromium iproute2 util-linux)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $web = 1 ]; then
  # playwright-core drives the machine's Chromium; it downloads no browser of its own.
  modules=${XDG_CACHE_HOME:-$HOME/.cache}/pretendplay-web/node
  if [ ! -d "$modules/node_modules/playwright-core" ]; then
    mkdir -p "$modules"
    (cd "$modules" && { [ -f package.json ] || echo '{"name": "pretendplay-web-tests", "private": true}' >package.json; } &&
      npm install --no-audit --no-fund --silent playwright-core@1)
  fi
fi
