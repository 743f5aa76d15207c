#!/usr/bin/env bash
# Runs one browser check of the web build (tests/web/browser.cjs) in headless
# Chromium, inside a network namespace of its own with only loopback: the
# browser reaches for the network by itself, and nothing of a test may leave
# this machine. Exits 77 (ctest's skip) when the web build, Chromium, node or
# playwright-core is missing.
#   browser_test.sh SITE SCENARIOS CHECK [ARGS...]
set -u
site=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
[ -f "$site/index.html" ] && [ -f "$site/pretendplay.wasm" ] || skip "no web build in $site (tools/web.sh)"
command -v node >/dev/null || skip "no node"
chromium=${PP_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || skip "no chromium on PATH (tools/install-deps.sh --web)"
modules=${PP_WEB_NODE_MODULES:-${XDG_CACHE_HOME:-$HOME/.cache}/pretendplay-web/node/node_modules}
[ -d "$modules/playwright-core" ] || skip "no playwright-core in $modules (tools/install-deps.sh --web)"
command -v unshare >/dev/null && command -v ip >/dev/null || skip "no unshare or ip to make a loopback-only namespace"
ns=(unshare -n)
[ "$(id -u)" -eq 0 ] || ns=(unshare -rn)
export NODE_PATH=$modules PP_CHROMIUM=$chromium
exec "${ns[@]}" sh -c 'ip link set lo up && exec node "$0" "$@"' "$here/browser.cjs" "$@"
