#!/usr/bin/env bash
# The whole journey with the mouse, as a new player makes it, in a virtual display: the
# ads consent, the first-run overlay, the menu's settings, the rating popup and its thanks, the privacy
# grown-ups' gate in front of the parents' corner, the exit prompt, Play, the loading screen, the places,
# the kitchen, its settings and Home, then Escape and Yes. It takes a picture of every
# step (OUT, default /tmp/playtown-journey) and prints the game's own timing lines: each
# scene switch's frame and the longest frame of the run. Needs Xvfb, xdotool and xwd
# (apt: xvfb xdotool x11-apps); the game's preferences and log go to OUT/data.
# The clicks are timed for an idle machine: on a busy one the steps can run together.
set -u
cd "$(dirname "$0")/.."
out=${OUT:-/tmp/playtown-journey}
mkdir -p "$out"
display=:${DISPLAY_NUMBER:-77}
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display XDG_DATA_HOME=$out/data
rm -rf "$out/data"
build/release/bin/playtown --window 1280x720 "$@" >"$out/terminal.txt" 2>&1 &
game=$!
shot() { sleep "${2:-0}"; xwd -root -silent | python3 tools/xwd2png.py "$out/$1.png"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; }
sleep 2.5; shot 00_consent
click 473 620; shot 01_first_run_overlay 1  # Allow ads
click 820 553; shot 02_menu 1.5  # I agree
click 1207 73; shot 03_menu_settings 0.6
click 373 360; shot 04_sound_off 0.4
click 373 360; sleep 0.3
click 1013 260; sleep 0.5
click 1207 647; shot 05_rate_popup 0.6
click 640 387; shot 06_three_stars 0.3
click 386 527; shot 07_thanks 0.5
sleep 2
click 73 73; shot 08_gate 0.6  # the information button: the gate before the parents' corner
click 420 547; sleep 0.5  # Cancel
xdotool key Escape; shot 10_exit_prompt 0.6
click 787 440; sleep 0.5  # No
click 640 527; shot 11_loading 2.5
shot 12_places 4.5  # no full-screen ad on the first pass of a run
shot 13_places_browse 6
click 210 436; shot 14_loading_to_kitchen 3
shot 15_kitchen 5
click 917 230; sleep 0.3  # the close icon of the test interstitial
click 1207 73; shot 16_kitchen_settings 0.6
click 540 453; shot 17_home 1.5
xdotool key Escape; sleep 0.5
click 493 440; sleep 1  # Yes: the game ends
kill $game 2>/dev/null
wait $game 2>/dev/null
echo "pictures in $out; the terminal said: $(wc -l <"$out/terminal.txt") lines"
grep -a 'Switched to\|Longest frame\|^Quit' "$out/data/playtown/playtown.log"
