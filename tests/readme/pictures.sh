#!/usr/bin/env bash
# Every picture in the README is what its scenario makes now, byte for byte
# (headless runs are exactly repeatable). With --write, writes them into
# docs/screenshots instead: the command that remakes the README's pictures.
#   pictures.sh GAME SOURCE_DIR [--write]
set -euo pipefail
game=$1 src=$2
write=${3:-}
scenarios=$src/tests/scenarios
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
# The scenarios that take the README's pictures.
for s in play/readme_rooms play/readme_outdoors play/readme_parents kitchen/bite_game toys/craft_table stars/cafeteria_gift; do
  bash "$scenarios/run.sh" "$game" "$scenarios/$s.scenario" -- --screenshots "$shots" >"$shots/out.txt" 2>&1 ||
    { cat "$shots/out.txt"; echo "readme pictures: $s failed"; exit 1; }
done
stale=0
for picture in $(grep -o 'docs/screenshots/[a-z_]*\.png' "$src/README.md" | sort -u); do
  name=$(basename "$picture")
  # The browser's picture is taken in headless Chromium (tests/web/browser_test.sh), not headless here.
  case $name in web_*) continue ;; esac
  if [ ! -f "$shots/$name" ]; then
    echo "readme pictures: no scenario here takes $name"; stale=1
  elif [ "$write" = "--write" ]; then
    cp "$shots/$name" "$src/$picture"
  elif ! cmp -s "$shots/$name" "$src/$picture"; then
    echo "readme pictures: $picture is not what the game shows now"; stale=1
  fi
done
if [ $stale -ne 0 ] && [ "$write" != "--write" ]; then
  echo "readme pictures: remake them with tests/readme/pictures.sh build/app/pretendplay . --write"
fi
exit $stale
