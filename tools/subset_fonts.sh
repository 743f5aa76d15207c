#!/usr/bin/env bash
# Writes content/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf as subsets of the
# Debian fonts-dejavu-core faces: Latin (with Vietnamese and the combining
# marks), Greek, Cyrillic, punctuation, currency, letter-like symbols, arrows,
# shapes and a few symbols (stars, hearts, card suits, check marks). The
# rest of DejaVu (other scripts, mathematics) is not drawn by the game.
#
#   tools/subset_fonts.sh
#
# Needs pyftsubset (Debian package fonttools) and fonts-dejavu-core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src=/usr/share/fonts/truetype/dejavu
command -v pyftsubset >/dev/null || { echo "subset_fonts.sh: pyftsubset not found (apt-get install fonttools)" >&2; exit 2; }
unicodes="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF"
unicodes+=",U+2100-215F,U+2190-21FF,U+25A0-25FF,U+2605-2606,U+2660-266F,U+2713-2717,U+2764,U+FFFD"
for face in DejaVuSans DejaVuSans-Bold; do
  [ -f "$src/$face.ttf" ] || { echo "subset_fonts.sh: no $src/$face.ttf (apt-get install fonts-dejavu-core)" >&2; exit 2; }
  pyftsubset "$src/$face.ttf" --unicodes="$unicodes" --layout-features='*' \
    --output-file="$root/content/fonts/$face.ttf" 2>/dev/null
  echo "content/fonts/$face.ttf: $(stat -c %s "$root/content/fonts/$face.ttf") bytes"
done
