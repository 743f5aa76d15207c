#!/usr/bin/env bash
# The metainfo as a build writes it: the shipped settings (no address: every
# content rating none, no homepage, no screenshots), and a deployment's (a
# homepage, ads and analytics configured: the README's pictures as
# screenshots, the rating that says so). Each passes appstreamcli --pedantic.
#   metainfo.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "metainfo: $*"; exit 1; }
write() {  # write OUT HOMEPAGE SERVICES
  cmake -DIN="$src/dist/com.pretendplay.house.metainfo.xml" -DOUT="$1" -DHOMEPAGE="$2" -DSERVICES="$3" \
        -DREADME="$src/README.md" -P "$src/cmake/pp_metainfo.cmake"
  appstreamcli validate --no-net --pedantic "$1" >"$work/out.txt" || { cat "$work/out.txt"; fail "$1 does not validate"; }
}

write "$work/shipped.xml" "" "$src/content/services.json"
grep -q '<content_rating type="oars-1.1"/>' "$work/shipped.xml" || fail "the shipped build rates content it does not have"
if grep -q '<url\|<screenshot' "$work/shipped.xml"; then fail "a homepage or screenshots without PP_HOMEPAGE"; fi

write "$work/deployed.xml" "https://pretendplay.example.org" "$src/tests/fixtures/metainfo/services.json"
grep -q '<url type="homepage">https://pretendplay.example.org</url>' "$work/deployed.xml" || fail "no homepage"
grep -q '"money-advertising">moderate<' "$work/deployed.xml" || fail "ads configured, not rated"
grep -q '"social-info">moderate<' "$work/deployed.xml" || fail "analytics configured, not rated"
# Every picture of the README, in its order, under the published folder.
readme=$(grep -o 'docs/screenshots/[a-z_]*\.png' "$src/README.md" | sed 's|docs/screenshots/||')
shots=$(grep -o 'https://pretendplay.example.org/screenshots/[a-z_]*\.png' "$work/deployed.xml" | sed 's|.*/||')
[ -n "$readme" ] && [ "$readme" = "$shots" ] || fail "the screenshots are not the README's pictures"
[ "$(grep -c '<screenshot type="default">' "$work/deployed.xml")" = 1 ] || fail "not exactly one default screenshot"
echo "metainfo: $(wc -l <<<"$shots") screenshots; shipped and deployed builds validate"
