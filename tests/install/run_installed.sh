#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from
# another folder, headless and in the window, to the main menu.
#   run_installed.sh BUILD_DIR SCENARIOS_DIR
set -euo pipefail
build=$1
scenarios=$2
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game=$prefix/bin/pretendplay
content=$prefix/share/pretendplay

for f in "$content/build.json" "$content/fonts/DejaVuSans.ttf" "$prefix/share/applications/com.pretendplay.house.desktop" \
         "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml" \
         "$prefix/share/icons/hicolor/48x48/apps/com.pretendplay.house.png" \
         "$prefix/share/icons/hicolor/scalable/apps/com.pretendplay.house.svg"; do
  [ -f "$f" ] || { echo "not installed: ${f#"$prefix"/}"; exit 1; }
done
if find "$content" -name '*.svg' | grep -q .; then echo "SVG sources were installed"; exit 1; fi
if find "$content" -name '*.wav' | grep -q .; then echo "uncompressed WAV sounds were installed"; exit 1; fi
[ ! -e "$content/art/drawn_sizes.json" ] || { echo "the art tool's drawn sizes were installed"; exit 1; }
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml"; exit 1; }
desktop-file-validate "$prefix/share/applications/com.pretendplay.house.desktop"

cd "$work"
unset PP_CONTENT_DIR
"$game" --version
"$game" --help | grep -qx "now: $content" || { echo "the installed game does not read $content"; "$game" --help | tail -5; exit 1; }
mkdir shots
bash "$scenarios/run.sh" "$game" "$scenarios/install/main_menu.scenario" -- --screenshots "$work/shots"
[ -s shots/installed_menu.png ] || { echo "no screenshot"; exit 1; }
bash "$scenarios/run.sh" "$game" "$scenarios/install/main_menu.scenario" --window -- --screenshots "$work/shots"
