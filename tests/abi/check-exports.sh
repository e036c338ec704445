#!/usr/bin/env bash
# The plug-in must export exactly its two entry points.
set -euo pipefail
exports=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
if [ "$exports" != "CorvaneInitPlugins CorvaneSDKVersion " ]; then
  echo "unexpected exports: $exports" >&2
  exit 1
fi
