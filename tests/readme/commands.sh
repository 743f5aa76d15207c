#!/usr/bin/env bash
# The README's commands do what it says they do.
#   commands.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
cd "$src"
fail() { echo "readme commands: $*"; exit 1; }

# The two top commands configure one folder with one set of flags.
for script in tools/play.sh tools/test.sh; do
  grep -q 'bash tools/configure.sh' "$script" || fail "$script does not configure with tools/configure.sh"
  if grep -q 'cmake -S' "$script"; then fail "$script configures a build of its own"; fi
done

# tools/format.sh's clang-format, lintian and help2man come with install-deps.
for package in clang-format lintian help2man; do
  grep -qw "$package" tools/install-deps.sh || fail "tools/install-deps.sh does not install $package"
done

# tools/render_art.sh --check: the committed PNGs are what their SVGs make,
# by content (file times in a fresh clone are the checkout's).
bash tools/render_art.sh --check || fail "tools/render_art.sh --check lists PNGs"

# tools/star_spots.py with its defaults, in every room of the build list.
rooms=$(python3 -c '
import json, re, sys
text = re.sub(r"^\s*//.*$", "", open("content/build.json").read(), flags=re.M)
print("\n".join(json.loads(text)["scenes"]))')
while IFS= read -r room; do
  python3 tools/star_spots.py "$room" >/dev/null 2>"$build/star_spots.err" ||
    { cat "$build/star_spots.err"; fail "tools/star_spots.py $room failed"; }
done <<<"$rooms"

# tools/subset_fonts.sh makes the committed fonts, byte for byte.
rm -rf "$build/readme_fonts" && mkdir -p "$build/readme_fonts"
bash tools/subset_fonts.sh "$build/readme_fonts" >/dev/null
for font in PlaySans PlaySans-Bold; do
  cmp -s "$build/readme_fonts/$font.ttf" "content/fonts/$font.ttf" || fail "tools/subset_fonts.sh does not make content/fonts/$font.ttf"
done

# Every program the README names prints help.
if [ -x "$build/bench/bench_gif_decode" ]; then  # built with PP_BENCH
  "$build/bench/bench_gif_decode" --help | grep -q '^usage: bench_gif_decode' || fail "bench_gif_decode --help"
fi
"$build/sandbox/pretendplay-services" --help | grep -q '^usage: pretendplay-services' || fail "pretendplay-services --help"
"$build/app/pretendplay" --help | grep -q -- '--cache-dir' || fail "pretendplay --help"
python3 tools/star_spots.py --help | grep -q 'usage' || fail "star_spots.py --help"
echo "readme commands: all as documented"
