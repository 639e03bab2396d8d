#!/usr/bin/env bash
# What a player's processor pays: the still Kitchen and a cup carried across it for 10 s
# (600 frames at 1280x720), in turns, ROUNDS times each (default 5); each run prints its
# processor time per frame and its share of one core, and the medians come last. Needs a
# display: run it in a virtual one, e.g.
#   xvfb-run -s '-screen 0 1920x1080x24' bench/drag_cost.sh
# PLAYTOWN names the program (default build/release/bin/playtown); several programs,
# separated by spaces, are run in turns within each round, to compare two builds side by
# side. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
read -r -a bins <<<"${PLAYTOWN:-build/release/bin/playtown}"
rounds=${ROUNDS:-5}
# The coral cup on the tray, carried to the foot of the right-hand table and back.
drag=294,331,1150,600,10
declare -A runs
share() { sed -E 's/.*, ([0-9.]+) % of one core.*/\1/' <<<"$1"; }
for ((i = 0; i < rounds; ++i)); do
  for bin in "${bins[@]}"; do
    for mode in still drag; do
      extra=()
      [[ $mode == drag ]] && extra=(--drag "$drag")
      line=$("$bin" --scene Kitchen --mute --window 1280x720 --frames 600 "${extra[@]}" "$@" \
        2>/dev/null | tail -1)
      echo "$bin $mode: $line"
      runs[$bin/$mode]+="$(share "$line") "
    done
  done
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
for bin in "${bins[@]}"; do
  # shellcheck disable=SC2086
  echo "$bin: median % of one core: still $(median ${runs[$bin/still]}), dragging a cup $(median ${runs[$bin/drag]})"
done
