#!/usr/bin/env bash
# Every include points down the layers (or within its own folder), the same
# direction as the libraries link: a lower layer that reached up would make
# the layers a ring again. And only the driver and what stands above it see
# the host's objects: beneath it a host mesh is a view, a progress display a
# callback. Usage: check-includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# Each folder and the folders it may include, bottom up.
declare -A allowed=(
  [sdk]="sdk"
  [platform]="platform sdk"
  [base]="base"
  [accel]="accel base platform"
  [scene]="scene base sdk"
  [surface]="surface scene accel base"
  [gi]="gi surface scene accel base"
  [render]="render gi surface scene accel base platform"
  [driver]="driver render gi surface scene accel base platform sdk"
  [plugin]="plugin driver platform sdk"
  [host]="host base sdk"
  [viewer]="viewer host base sdk"
)

status=0
# Every include in ROOT<folder>/ of PREFIX<target>/ whose target is not
# among the folder's rules fails.
check_layers() {
  local root=$1 prefix=$2
  local -n rules=$3
  for folder in "${!rules[@]}"; do
    [ -d "$root$folder" ] || continue
    while IFS=: read -r file line target; do
      [[ " ${rules[$folder]} " == *" $target "* ]] && continue
      echo "$file:$line: $root$folder/ includes $prefix$target/, which is not beneath it"
      status=1
    done < <(grep -rnoE "^#include \"$prefix[a-z]+/" "$root$folder" --include='*.h' --include='*.cpp' |
             sed -E "s|#include \"$prefix([a-z]+)/|\1|")
  done
}
check_layers "" "" allowed

# Within viewer/ the same rule, one library a sub-folder: the program and
# its window above how the model looks, above the files it is read from,
# above the terminal's lines; the readers know nothing of the window.
declare -A viewer_allowed=(
  [terminal]="terminal"
  [files]="files terminal"
  [look]="look files terminal"
  [run]="run look files terminal"
)
check_layers viewer/ viewer/ viewer_allowed

# The folders that may include the host's object headers.
host_side=" sdk driver plugin host viewer "
while IFS=: read -r file line header; do
  folder=${file%%/*}
  [[ "$host_side" == *" $folder "* ]] && continue
  echo "$file:$line: $folder/ includes the host object header $header, which only the driver sees"
  status=1
done < <(grep -rnoE '^#include "sdk/Host(Mesh|Image|Progress|Services|Array)\.h"' \
           sdk base platform accel scene surface gi render driver plugin host viewer \
           --include='*.h' --include='*.cpp' | sed -E 's/#include "(sdk\/[A-Za-z]+\.h)"/\1/')

[ $status -eq 0 ] && echo "every include points down the layers; only the driver sees the host's objects"
exit $status
