#!/usr/bin/env bash
# The main job: shows what the build produced.
set -euo pipefail
dir=${1:-build}
echo "Built in $dir:"
find "$dir" -maxdepth 3 -type f \( -name '*Tests' -o -name '*.so' -o -name 'auhost' \) -perm -u+x | sort
