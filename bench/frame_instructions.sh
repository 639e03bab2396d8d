#!/usr/bin/env bash
# Instructions of one headless Kitchen frame (game and platform, no drawing), counted by
# callgrind: the Kitchen is run for 200 and for 1200 frames, and the difference of the
# instructions spent in World::Step, over the 1000 frames between, is the cost of one
# steady frame (loading and the settling frames cancel out).
#   bench/frame_instructions.sh [path/to/playtown_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bin/playtown_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
steps() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg.$1" \
    --toggle-collect='pt::World::Step(float)' \
    "$bench" --benchmark_filter="^BM_KitchenFrameCount/$1/" >/dev/null 2>&1
  callgrind_annotate "$out/cg.$1" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}
a=$(steps 200)
b=$(steps 1200)
echo "one Kitchen frame: $(((b - a) / 1000)) instructions"
