#!/usr/bin/env bash
# Instructions of one headless frame of each play room (game and platform, no drawing),
# counted by callgrind: the room is run for 200 and for 1200 frames, and the difference of
# the instructions spent in World::Step, over the 1000 frames between, is the cost of one
# steady frame (loading and the settling frames cancel out).
#   bench/frame_instructions.sh [path/to/playtown_bench] [room ...]
# Rooms are scene file names without ".json" (default: every play room), e.g.
#   bench/frame_instructions.sh build/release/bin/playtown_bench kitchen playroom
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bin/playtown_bench}
shift || true
rooms=("$@")
[[ ${#rooms[@]} -gt 0 ]] || rooms=(kitchen bathroom police_station police_yard hotel_lobby
  hotel_rooms hotel_roof bedroom playroom cafe)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
steps() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg.$1.$2" \
    --toggle-collect='pt::World::Step(float)' \
    "$bench" --benchmark_filter="^BM_RoomFrameCount/$1/$2/" >/dev/null 2>&1
  callgrind_annotate "$out/cg.$1.$2" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}
for room in "${rooms[@]}"; do
  a=$(steps "$room" 200) &&
    b=$(steps "$room" 1200) &&
    echo "one $room frame: $(((b - a) / 1000)) instructions"
done
