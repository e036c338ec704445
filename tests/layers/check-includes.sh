#!/usr/bin/env bash
# Every include points down the layers (or within its own folder), the same
# direction as the libraries link: a lower layer that reached up would make
# the layers a ring again. Usage: check-includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# Each folder and the folders it may include, bottom up.
declare -A allowed=(
  [sdk]="sdk"
  [platform]="platform sdk"
  [base]="base"
  [accel]="accel base platform sdk"
  [scene]="scene base sdk"
  [surface]="surface scene accel base sdk"
  [gi]="gi surface scene accel base sdk"
  [render]="render gi surface scene accel base platform sdk"
  [driver]="driver render gi surface scene accel base platform sdk"
  [plugin]="plugin driver platform sdk"
  [host]="host plugin sdk"
  [viewer]="viewer host sdk"
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line target; do
    [[ " ${allowed[$folder]} " == *" $target "* ]] && continue
    echo "$file:$line: $folder/ includes $target/, which is not beneath it"
    status=1
  done < <(grep -rnoE '^#include "[a-z]+/' "$folder" --include='*.h' --include='*.cpp' |
           sed -E 's/#include "([a-z]+)\//\1/')
done
[ $status -eq 0 ] && echo "every include points down the layers"
exit $status
