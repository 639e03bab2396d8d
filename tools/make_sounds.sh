#!/usr/bin/env bash
# Makes every sound of the game from nothing but sox and espeak-ng, so anyone can remake
# them: short effects as WAV, loops and music as OGG. All are normalised to the same peak
# (-3 dBFS) and faded at the ends so nothing clicks.
#   tools/make_sounds.sh            (writes assets/sounds/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

norm() { sox "$1" -r 44100 -c 1 "$2" gain -n -3 ; }

# Pick: a soft rising pop.
sox -n -r 44100 -c 1 "$tmp/pop.wav" synth 0.09 sine 420-900 fade q 0.005 0.09 0.05
norm "$tmp/pop.wav" "$out/pick_pop.wav"

# Landings by material.
sox -n -r 44100 -c 1 "$tmp/wood.wav" synth 0.16 sine 180-90 synth 0.16 brownnoise amod 40 \
  fade q 0.002 0.16 0.12 lowpass 900
norm "$tmp/wood.wav" "$out/land_wood.wav"
sox -n -r 44100 -c 1 "$tmp/glass.wav" synth 0.35 sine 2350 sine 3520 fade q 0.001 0.35 0.33 \
  tremolo 30 20
norm "$tmp/glass.wav" "$out/land_glass.wav"
sox -n -r 44100 -c 1 "$tmp/cloth.wav" synth 0.18 pinknoise fade q 0.02 0.18 0.12 lowpass 1200
norm "$tmp/cloth.wav" "$out/land_cloth.wav"
sox -n -r 44100 -c 1 "$tmp/metal.wav" synth 0.45 sine 1240 sine 1870 fade q 0.001 0.45 0.42
norm "$tmp/metal.wav" "$out/land_metal.wav"
sox -n -r 44100 -c 1 "$tmp/plate.wav" synth 0.25 sine 1500 sine 2100 fade q 0.001 0.25 0.22
norm "$tmp/plate.wav" "$out/land_plate.wav"

# Bin: a soft whoosh down.
sox -n -r 44100 -c 1 "$tmp/bin.wav" synth 0.35 pinknoise fade q 0.05 0.35 0.25 \
  sinc 300-2500 bend 0,-600,0.3
norm "$tmp/bin.wav" "$out/bin_whoosh.wav"

# Pepper mill grinding loop (OGG, seamless: 22 whole noise bursts fill the second). The
# bursts come from tremolo: an "amod" on a lone synth channel modulates the silent input,
# and the loop came out silent.
sox -n -r 44100 -c 1 "$tmp/grind.wav" synth 1.0 brownnoise tremolo 22 60 lowpass 2500 highpass 300
norm "$tmp/grind.wav" "$tmp/grind_n.wav"
sox "$tmp/grind_n.wav" "$out/grind_loop.ogg"

# Button click.
sox -n -r 44100 -c 1 "$tmp/click.wav" synth 0.04 square 1200 fade q 0.001 0.04 0.03 lowpass 3000
norm "$tmp/click.wav" "$out/ui_click.wav"

# Voices: short friendly words, pitched up, trimmed of silence.
voice() {
  espeak-ng -v en+f3 -p 70 -s 150 -w "$tmp/v.wav" "$1"
  sox "$tmp/v.wav" "$tmp/v2.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse pitch "$2"
  sox "$tmp/v2.wav" "$tmp/v3.wav" fade q 0.01 "$(soxi -D "$tmp/v2.wav")" 0.03
  norm "$tmp/v3.wav" "$out/voice_$3.wav"
}
voice "Yay!" 300 yay
voice "Wow!" 250 wow
voice "Yummy!" 300 yummy
voice "Hi!" 350 hi

# Calm kitchen music loop: a slow arpeggio in C major over a soft pad, quiet.
notes=(C4 E4 G4 C5 A3 C4 E4 A4 F3 A3 C4 F4 G3 B3 D4 G4)
parts=()
for i in "${!notes[@]}"; do
  sox -n -r 44100 -c 1 "$tmp/n$i.wav" synth 0.5 pluck "${notes[$i]}" fade q 0.005 0.5 0.4
  parts+=("$tmp/n$i.wav")
done
sox "${parts[@]}" "$tmp/arp.wav"
sox -n -r 44100 -c 1 "$tmp/pad.wav" synth 8 sine C3 sine G3 fade q 0.5 8 0.5 vol 0.3
sox -m "$tmp/arp.wav" "$tmp/pad.wav" "$tmp/music.wav" reverb 40
sox "$tmp/music.wav" -r 44100 -c 1 "$tmp/music_n.wav" gain -n -9
sox "$tmp/music_n.wav" "$out/music_kitchen.ogg"

# Containers and tap props.
source tools/sounds_props.sh
# The shell: a button tap (a short click over a soft rounded body tone), the splash's
# cheerful rising jingle and the calm menu loop, both composed in code by make_music.py.
sox -n -r 44100 -c 1 "$tmp/tap_t.wav" synth 0.012 whitenoise fade q 0.001 0.012 0.01 highpass 2500
sox -n -r 44100 -c 1 "$tmp/tap_b.wav" synth 0.09 sine 880-620 fade q 0.002 0.09 0.08
sox -m "$tmp/tap_t.wav" "$tmp/tap_b.wav" "$tmp/tap.wav"
norm "$tmp/tap.wav" "$out/ui_tap.wav"
python3 tools/make_music.py "$tmp"
norm "$tmp/splash_jingle.wav" "$out/splash_jingle.wav"
# Quiet under the effects, like the kitchen's loop.
sox "$tmp/music_menu.wav" -r 44100 -c 1 "$out/music_menu.ogg" gain -n -9

echo "sounds written to $out"
