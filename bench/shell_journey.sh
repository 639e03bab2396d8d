#!/usr/bin/env bash
# The whole journey with the mouse, as a new player makes it, in a virtual display: the
# ads consent, the first-run overlay, the menu's settings, the rating popup and its thanks, the privacy
# popup and the grown-ups' gate, the exit prompt, Play, the loading screen, the places,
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
click 486 527; shot 01_first_run_overlay 1  # Allow ads
click 640 547; shot 02_menu 1.5
click 1207 73; shot 03_menu_settings 0.6
click 373 360; shot 04_sound_off 0.4
click 373 360; sleep 0.3
click 1013 260; sleep 0.5
click 1207 647; shot 05_rate_popup 0.6
click 640 387; shot 06_three_stars 0.3
click 386 527; shot 07_thanks 0.5
sleep 2
click 67 653; shot 08_privacy_popup 0.6
click 440 433; shot 09_gate 0.6
click 640 547; sleep 0.3  # one of the answers; a wrong one just closes the gate
click 640 553; sleep 0.5  # OK of the privacy popup
xdotool key Escape; shot 10_exit_prompt 0.6
click 787 440; sleep 0.5  # No
click 640 527; shot 11_loading 2.5
shot 12_places 4.5
click 640 513; sleep 0.3  # Close on the demo network's test interstitial
shot 13_places_browse 6
click 210 436; shot 14_loading_to_kitchen 3
shot 15_kitchen 5
click 640 513; sleep 0.3  # Close on the second test interstitial
click 1207 73; shot 16_kitchen_settings 0.6
click 540 453; shot 17_home 1.5
xdotool key Escape; sleep 0.5
click 493 440; sleep 1  # Yes: the game ends
kill $game 2>/dev/null
wait $game 2>/dev/null
echo "pictures in $out; the terminal said: $(wc -l <"$out/terminal.txt") lines"
grep -a 'Switched to\|Longest frame\|^Quit' "$out/data/playtown/playtown.log"
