#!/usr/bin/env bash
# The host's layering, read from the includes: nothing under host/ includes a
# game folder or the ad clients (which name vendors), and among the service
# modules services < net < analytics, none reaching upwards.
#   layering.sh SOURCE_DIR
set -u
cd "$1" || exit 2
status=0
refuse() {  # refuse FOLDER PATTERN WHY
  local found
  found=$(grep -rnE "^#include \"($2)/" "$1" --include='*.h' --include='*.cpp')
  if [ -n "$found" ]; then
    echo "$1 $3:"
    echo "$found"
    status=1
  fi
}
refuse host 'adclients|app|shell|characters|rooms|effects|rewards|ads|promo|sandbox' "includes above the host"
refuse host/services 'host/net|host/analytics' "includes a module above it"
refuse host/net 'host/analytics' "includes a module above it"
exit $status
