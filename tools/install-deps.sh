#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pretendplay need.
# Safe to run again; run as root (or with sudo available).
set -euo pipefail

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
