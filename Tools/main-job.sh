#!/usr/bin/env bash
# The main job: renders the host's built-in test signal through the stereo flanger with a
# factory preset into a WAV file in the build folder, then shows what the build produced.
# The plug-in's user Library folder (preferences) goes to a temporary home, never the real one.
set -euo pipefail
dir=${1:-build}
preset=${FLANGER_PRESET:-Deep Flange}
auhost="$dir/Tools/AUHost/auhost"
component="$dir/Products/Flanger/StereoFlanger.component"
output="$dir/StereoFlanger-demo.wav"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

"$auhost" process "$component" -o "$output" --preset "$preset" --reset --home "$home"
echo "Wrote $output (preset \"$preset\")"

echo "Built in $dir:"
find "$dir" -maxdepth 3 -type f \( -name '*Tests' -o -name '*.so' -o -name 'auhost' \) -perm -u+x | sort
find "$dir/Products" -maxdepth 2 -type d -name '*.component' | sort
