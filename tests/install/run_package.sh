#!/usr/bin/env bash
# Builds the DEB package from the build (no network), unpacks it into a
# temporary root and runs the packaged game from another folder, headless, to
# the main menu. Also checks what the package declares and carries.
#   run_package.sh BUILD_DIR SCENARIOS_DIR
set -euo pipefail
build=$1
scenarios=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null 2>&1
deb=$(ls "$work"/out/pretendplay_*.deb)
control=$(dpkg-deb -I "$deb" control)
files=$(dpkg-deb -c "$deb")
grep -q '^Depends: .*libsdl2-2.0-0' <<<"$control" || { echo "the package does not depend on SDL"; exit 1; }
grep -q './usr/share/applications/com.pretendplay.house.desktop' <<<"$files" || { echo "no desktop entry"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
cd "$work"
unset PP_CONTENT_DIR
"$work/root/usr/bin/pretendplay" --version
bash "$scenarios/run.sh" "$work/root/usr/bin/pretendplay" "$scenarios/install/main_menu.scenario"
