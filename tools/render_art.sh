#!/usr/bin/env bash
# Renders every SVG under content/art to the PNG beside it, at the largest size
# the game draws it (content/art/drawn_sizes.json); see tools/render_art.py.
#
#   tools/render_art.sh                render SVGs whose PNG is missing, out of date or of another size
#   tools/render_art.sh --force        render every SVG
#   tools/render_art.sh --check        render nothing; exit 1 if any PNG is missing,
#                                      out of date (content/art/rendered.json: the SVG it
#                                      was rendered from) or of another size (lists them)
#   tools/render_art.sh --measure GAME measure the drawn sizes with GAME over every
#                                      scenario first (build/app/pretendplay), then render all
#
# Needs python3, rsvg-convert (librsvg2-bin), pngquant, optipng and the DejaVu fonts.
set -euo pipefail
exec python3 "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/render_art.py" "$@"
