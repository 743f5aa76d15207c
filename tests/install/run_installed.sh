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
game=$prefix/games/pretendplay
content=$prefix/share/games/pretendplay

for f in "$content/build.json" "$content/fonts/PlaySans.ttf" "$prefix/share/applications/com.pretendplay.house.desktop" \
         "$prefix/share/man/man6/pretendplay.6.gz" "$prefix/share/doc/pretendplay/copyright" \
         "$prefix/share/doc/pretendplay/changelog.gz" \
         "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml" \
         "$prefix/share/icons/hicolor/48x48/apps/com.pretendplay.house.png" \
         "$prefix/share/icons/hicolor/scalable/apps/com.pretendplay.house.svg"; do
  [ -f "$f" ] || { echo "not installed: ${f#"$prefix"/}"; exit 1; }
done
if find "$content" -name '*.svg' | grep -q .; then echo "SVG sources were installed"; exit 1; fi
if find "$content" -name '*.wav' | grep -q .; then echo "uncompressed WAV sounds were installed"; exit 1; fi
for f in drawn_sizes.json rendered.json; do
  [ ! -e "$content/art/$f" ] || { echo "the art tool's $f was installed"; exit 1; }
done
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$prefix/share/metainfo/com.pretendplay.house.metainfo.xml"; exit 1; }
desktop-file-validate "$prefix/share/applications/com.pretendplay.house.desktop"
# The window's title is the desktop entry's name.
grep -qx 'Name=pretendplay' "$prefix/share/applications/com.pretendplay.house.desktop" ||
  { echo "the desktop entry's name is not the window title (pretendplay)"; exit 1; }
# The man page is the program's help, with the installed content folder.
man_page=$(zcat "$prefix/share/man/man6/pretendplay.6.gz")
grep -qF 'data\-dir' <<<"$man_page" || { echo "the man page lacks the options"; exit 1; }
if grep -qF "$(cd "$build" && pwd)" <<<"$man_page"; then echo "the man page names the build folder"; exit 1; fi

cd "$work"
unset PP_CONTENT_DIR
"$game" --version
"$game" --help | grep -qx "now: $content" || { echo "the installed game does not read $content"; "$game" --help | tail -5; exit 1; }
mkdir shots
bash "$scenarios/run.sh" "$game" "$scenarios/install/main_menu.scenario" -- --screenshots "$work/shots"
[ -s shots/installed_menu.png ] || { echo "no screenshot"; exit 1; }
bash "$scenarios/run.sh" "$game" "$scenarios/install/main_menu.scenario" --window -- --screenshots "$work/shots"
