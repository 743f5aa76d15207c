#!/usr/bin/env bash
# Writes content/fonts/PlaySans.ttf and PlaySans-Bold.ttf as subsets of the
# Debian fonts-dejavu-core faces DejaVu Sans and DejaVu Sans Bold: Latin (with Vietnamese and the combining
# marks), Greek, Cyrillic, punctuation, currency, letter-like symbols, arrows,
# shapes and a few symbols (stars, hearts, card suits, check marks). The
# rest of DejaVu (other scripts, mathematics) is not drawn by the game. A
# subset is a modified font, so it carries a name of its own (the licence,
# content/fonts/LICENSE, asks that of modified fonts, and a package then holds
# no second copy of a font Debian ships).
#
#   tools/subset_fonts.sh [FOLDER]   (default content/fonts; the same bytes each run)
#
# Needs pyftsubset and the fontTools module of /usr/bin/python3 (Debian package
# fonttools) and fonts-dejavu-core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src=/usr/share/fonts/truetype/dejavu
dest=${1:-$root/content/fonts}
command -v pyftsubset >/dev/null || { echo "subset_fonts.sh: pyftsubset not found (apt-get install fonttools)" >&2; exit 2; }
unicodes="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF"
unicodes+=",U+2100-215F,U+2190-21FF,U+25A0-25FF,U+2605-2606,U+2660-266F,U+2713-2717,U+2764,U+FFFD"
for pair in DejaVuSans:PlaySans DejaVuSans-Bold:PlaySans-Bold; do
  face=${pair%%:*} name=${pair#*:}
  [ -f "$src/$face.ttf" ] || { echo "subset_fonts.sh: no $src/$face.ttf (apt-get install fonts-dejavu-core)" >&2; exit 2; }
  out="$dest/$name.ttf"
  pyftsubset "$src/$face.ttf" --unicodes="$unicodes" --layout-features='*' --output-file="$out" 2>/dev/null
  # The family, full and PostScript names: "DejaVu Sans" becomes "PlaySans".
  /usr/bin/python3 - "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], recalcTimestamp=False)  # the source's date: the same bytes each run
for record in font["name"].names:
    if record.nameID in (1, 3, 4, 6, 16):
        text = record.toUnicode().replace("DejaVu Sans", "PlaySans").replace("DejaVuSans", "PlaySans")
        record.string = text
font.save(sys.argv[1])
PY
  echo "$out: $(stat -c %s "$out") bytes"
done
