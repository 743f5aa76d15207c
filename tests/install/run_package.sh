#!/usr/bin/env bash
# Builds the DEB package from the build (no network), checks it as Debian
# would (lintian, where installed: no error and no warning; the desktop entry
# and the metainfo validated), unpacks it into a temporary root and runs the
# packaged game from another folder, headless, to the main menu.
#   run_package.sh BUILD_DIR SCENARIOS_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scenarios=$2
source_dir=$(cd "$scenarios/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/pretendplay_*.deb)
control=$(dpkg-deb -I "$deb" control)
files=$(dpkg-deb -c "$deb")
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; $(grep '^Installed-Size' <<<"$control")"
# The README's figure of the installed size is this package's (within 5%), for
# the normal build it names (a sanitizer build's program is many times larger).
if ! grep -q '^PP_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  installed_kib=$(sed -n 's/^ *Installed-Size: *//p' <<<"$control")
  readme_mb=$(grep -o 'The package of a normal build installs [0-9.]* MB' "$source_dir/README.md" | grep -o '[0-9.]* MB' | cut -d' ' -f1)
  [ -n "$readme_mb" ] || fail "the README gives no installed size"
  awk -v kib="$installed_kib" -v mb="$readme_mb" 'BEGIN { d = kib * 1024 / 1e6 / mb; exit !(d > 0.95 && d < 1.05) }' ||
    fail "installs $(awk -v kib="$installed_kib" 'BEGIN { printf "%.1f", kib * 1024 / 1e6 }') MB, the README says $readme_mb MB"
fi
grep -q '^Depends: .*libsdl2-2.0-0' <<<"$control" || fail "the package does not depend on SDL"
grep -q '^Section: games$' <<<"$control" || fail "the package is not in section games"
grep -q '^Maintainer: .*<.*@.*>$' <<<"$control" || fail "no maintainer address"
for f in ./usr/games/pretendplay ./usr/share/applications/com.pretendplay.house.desktop \
         ./usr/share/games/pretendplay/build.json ./usr/share/man/man6/pretendplay.6.gz \
         ./usr/share/doc/pretendplay/copyright ./usr/share/doc/pretendplay/changelog.gz; do
  grep -q " $f\$" <<<"$files" || fail "not in the package: $f"
done
if grep -q ' \./usr/bin/' <<<"$files"; then fail "a program in /usr/bin in a package of section games"; fi

if command -v lintian >/dev/null; then
  # Root runs lintian too (the tests run as root in containers); --pedantic
  # shows everything, and none of it may be an error or a warning.
  lintian --tag-display-limit 0 --display-info --pedantic "$deb" >"$work/lintian.txt" 2>/dev/null || true
  sed 's/^/lintian: /' "$work/lintian.txt"
  if grep -E '^[EW]: ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
else
  echo "package: lintian is not installed (tools/install-deps.sh installs it); not checked"
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/com.pretendplay.house.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/com.pretendplay.house.metainfo.xml" >"$work/as.txt" ||
  { cat "$work/as.txt"; fail "the metainfo does not validate"; }

# The program depends on no build path: neither the source nor the build
# folder is in it (the content is found beside the program). The sanitizers'
# runtime keeps the paths of what it instruments, so a sanitizer build is not
# held to it.
sanitized=$(grep -q '^PP_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && echo yes || true)
for dir in "$source_dir" "$build"; do
  [ -n "$sanitized" ] && break
  if grep -qaF "$dir" "$work/root/usr/games/pretendplay"; then fail "the program holds the path $dir"; fi
done
# Hardened: read-only relocations bound at start, fortified calls.
program=$work/root/usr/games/pretendplay
grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$(readelf -d "$program")" || fail "the program is not linked with -z now"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "the program has no RELRO segment"
# (_FORTIFY_SOURCE is left out of sanitizer builds, which check the calls themselves.)
[ -n "$sanitized" ] || grep -v __stack_chk <<<"$(readelf -W --dyn-syms "$program")" | grep -q '__[a-z]*_chk@' ||
  fail "no fortified libc call"

cd "$work"
unset PP_CONTENT_DIR
"$work/root/usr/games/pretendplay" --version
bash "$scenarios/run.sh" "$work/root/usr/games/pretendplay" "$scenarios/install/main_menu.scenario"
