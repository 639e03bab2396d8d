#!/bin/sh
# Peak memory and the longest frame of a picture drawn far larger than the window, next to
# the plain Kitchen: the 64 x 68 px apple at localScale 1000 (upright, and turned 30
# degrees), and a 65536 px square SVG at its own size, each over the Kitchen in a 1280x720 window (offscreen driver, software
# renderer). Each run is capped at 4 GiB of address space (a build that draws a picture
# whole at its size on screen dies there instead of taking the machine's memory).
#   bench/huge_pictures.sh                    # build/release/bin/playtown, 300 frames
#   PLAYTOWN=old/playtown FRAMES=600 bench/huge_pictures.sh
set -eu
cd "$(dirname "$0")/.."
PLAYTOWN=${PLAYTOWN:-build/release/bin/playtown}
FRAMES=${FRAMES:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_assets() {  # NAME OBJECT-JSON
  mkdir -p "$work/$1"
  cp -r assets/. "$work/$1/"
  cp tests/fixtures/sdl/huge.svg "$work/$1/sprites/huge.svg"
  python3 - "$work/$1/scenes/kitchen.json" "$2" <<'PY'
import json, sys
path, extra = sys.argv[1], sys.argv[2]
text = open(path).read()
if extra:
    # The object goes last among the roots: drawn over the room.
    at = text.rindex("]")
    text = text[:at].rstrip() + ",\n" + extra + "\n" + text[at:]
open(path, "w").write(text)
PY
}

make_assets kitchen ""
make_assets apple '{"name": "HugeApple", "transform": {"localScale": [1000, 1000, 1]}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/kitchen/apple.svg", "sortingOrder": 500}]}'
make_assets turned '{"name": "HugeApple", "transform": {"localScale": [1000, 1000, 1], "localRotation": 30}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/kitchen/apple.svg", "sortingOrder": 500}]}'
make_assets svg '{"name": "HugeSvg", "components": [{"type": "SpriteRenderer", "sprite": "sprites/huge.svg", "sortingOrder": 500}]}'

printf '%-8s %12s %14s %14s %s\n' case "peak RSS" "longest frame" "after frame 2" ""
for c in kitchen apple turned svg; do
  out="$work/$c.out"
  ( ulimit -v 4194304
    XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=offscreen /usr/bin/time -v "$PLAYTOWN" \
      --assets "$work/$c" --scene Kitchen --mute --no-ads --verbose --frames "$FRAMES" \
      --window 1280x720 ) >"$out" 2>&1 || echo "$c: exit $?" >>"$out"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out")
  longest=$(sed -n 's/.*Longest frame after the first: \([0-9]*\) ms.*/\1/p' "$out")
  play=$(sed -n 's/.*Longest frame after the first: .*after the first 2: \([0-9]*\) ms.*/\1/p' "$out")
  printf '%-8s %9s KB %11s ms %11s ms %s\n' "$c" "${rss:-?}" "${longest:-?}" "${play:-?}" \
    "$(grep -E '^(apple|turned|svg|kitchen): exit|error' "$out" | head -1)"
done
