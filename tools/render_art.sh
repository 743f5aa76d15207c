#!/usr/bin/env bash
# Renders every SVG under content/art to the PNG beside it (same name, .png),
# at the SVG's own width/height in reference pixels.
#
#   tools/render_art.sh            render SVGs whose PNG is missing or older
#   tools/render_art.sh --force    render every SVG
#   tools/render_art.sh --check    render nothing; exit 1 if any PNG is missing
#                                  or older than its SVG (lists them)
#
# Needs rsvg-convert (Debian package librsvg2-bin) and the DejaVu fonts.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
art="$root/content/art"

mode=render
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  --force) mode=force ;;
  -h|--help) sed -n '2,10p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "render_art.sh: unknown option '$1' (use --check or --force)" >&2; exit 2 ;;
esac

if [ ! -d "$art" ]; then
  echo "render_art.sh: no folder $art" >&2
  exit 2
fi

if [ "$mode" != check ] && ! command -v rsvg-convert >/dev/null; then
  echo "render_art.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
  exit 2
fi

stale=0
rendered=0
failed=0
while IFS= read -r -d '' svg; do
  png="${svg%.svg}.png"
  rel="${svg#"$root"/}"
  if [ "$mode" = check ]; then
    if [ ! -e "$png" ]; then
      echo "missing: ${rel%.svg}.png"
      stale=$((stale + 1))
    elif [ "$svg" -nt "$png" ]; then
      echo "out of date: ${rel%.svg}.png"
      stale=$((stale + 1))
    fi
    continue
  fi
  if [ "$mode" = render ] && [ -e "$png" ] && [ "$png" -nt "$svg" ]; then
    continue
  fi
  # Render to a temporary file first so a failed render never leaves a
  # truncated PNG that looks newer than its SVG.
  tmp="$png.tmp.$$"
  if rsvg-convert --format=png --output="$tmp" "$svg"; then
    mv -f "$tmp" "$png"
    echo "rendered: ${rel%.svg}.png"
    rendered=$((rendered + 1))
  else
    rm -f "$tmp"
    echo "render_art.sh: failed to render $rel" >&2
    failed=$((failed + 1))
  fi
done < <(find "$art" -type f -name '*.svg' -print0 | sort -z)

if [ "$mode" = check ]; then
  if [ "$stale" -gt 0 ]; then
    echo "render_art.sh: $stale PNG(s) missing or out of date; run tools/render_art.sh" >&2
    exit 1
  fi
  exit 0
fi

echo "render_art.sh: $rendered rendered, $failed failed"
[ "$failed" -eq 0 ]
