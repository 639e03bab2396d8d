#!/usr/bin/env bash
# Makes every sound of the game from nothing but sox and espeak-ng, so anyone can remake
# them: short effects as WAV, loops and music as OGG. All are normalised to the same peak
# (-3 dBFS) and faded at the ends so nothing clicks.
#   tools/make_sounds.sh [OUT]      (writes OUT, default assets/sounds/)
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
out=${1:-assets/sounds}
[[ "$out" = /* ]] || [ $# -eq 0 ] || out="$here/$out"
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

# ---- switches, toys and cookers ----

# Switch click: a sharp tick over a short plastic body.
sox -n -r 44100 -c 1 "$tmp/sw1.wav" synth 0.012 whitenoise fade q 0.001 0.012 0.008 highpass 2000
sox -n -r 44100 -c 1 "$tmp/sw2.wav" synth 0.06 sine 900-500 fade q 0.001 0.06 0.05
sox -m "$tmp/sw1.wav" "$tmp/sw2.wav" "$tmp/sw.wav"
norm "$tmp/sw.wav" "$out/switch_click.wav"

# Frying sizzle loop (OGG): bright crackling noise; noise has no seam at the wrap.
sox -n -r 44100 -c 1 "$tmp/sizzle.wav" synth 2.0 whitenoise tremolo 37 40 highpass 2500 lowpass 9000
norm "$tmp/sizzle.wav" "$tmp/sizzle_n.wav"
sox "$tmp/sizzle_n.wav" "$tmp/sizzle_q.wav" gain -6
sox "$tmp/sizzle_q.wav" "$out/sizzle_loop.ogg"

# Oven ding: a small bell, two partials ringing out.
sox -n -r 44100 -c 1 "$tmp/ding.wav" synth 1.2 sine 1568 sine 2350 fade q 0.002 1.2 1.15
norm "$tmp/ding.wav" "$out/oven_ding.wav"

# Toy keyboard: one plucked note per key colour, a pentatonic scale so any order sounds well.
k=1
for n in C5 D5 E5 G5 A5 C6; do
  sox -n -r 44100 -c 1 "$tmp/key.wav" synth 0.45 pluck "$n" synth 0.45 sine mix "$n" \
    fade q 0.002 0.45 0.35
  norm "$tmp/key.wav" "$out/key_note_$k.wav"
  k=$((k + 1))
done

# Clock loop (OGG): tick and tock, one a second.
sox -n -r 44100 -c 1 "$tmp/tick.wav" synth 0.03 sine 2200 fade q 0.001 0.03 0.025 pad 0 0.97
sox -n -r 44100 -c 1 "$tmp/tock.wav" synth 0.03 sine 1600 fade q 0.001 0.03 0.025 pad 0 0.97
sox "$tmp/tick.wav" "$tmp/tock.wav" "$tmp/ticktock.wav"
norm "$tmp/ticktock.wav" "$tmp/ticktock_n.wav"
sox "$tmp/ticktock_n.wav" "$out/clock_tick.ogg"

# The wall clock's cuckoo: two soft falling notes, a flute-like body over a breathy onset.
sox -n -r 44100 -c 1 "$tmp/cu.wav" synth 0.22 sine E5 synth 0.22 pinknoise mix fade q 0.02 0.22 0.1
sox -n -r 44100 -c 1 "$tmp/koo.wav" synth 0.34 sine C5 fade q 0.02 0.34 0.2
sox "$tmp/cu.wav" "$tmp/koo.wav" "$tmp/cuckoo.wav"
norm "$tmp/cuckoo.wav" "$out/cuckoo.wav"

# The horse's giggle.
voice "hee hee hee!" 500 giggle

# Café: the till's ring, the coffee machine's hiss.
sox -n -r 44100 -c 1 "$tmp/ching.wav" synth 0.7 sine 2637 sine 3951 fade q 0.001 0.7 0.65
sox -n -r 44100 -c 1 "$tmp/clunk.wav" synth 0.08 brownnoise fade q 0.001 0.08 0.06 lowpass 700 pad 0 0.62
sox -m "$tmp/clunk.wav" "$tmp/ching.wav" "$tmp/till.wav"
norm "$tmp/till.wav" "$out/till_ring.wav"
sox -n -r 44100 -c 1 "$tmp/hiss.wav" synth 1.5 pinknoise fade q 0.2 1.5 0.6 highpass 1500
norm "$tmp/hiss.wav" "$tmp/hiss_n.wav"
sox "$tmp/hiss_n.wav" "$out/coffee_hiss.wav" gain -4

# Radio music (OGG, 32 s): a cheerful tune in G over a walking bass; four phrases, the last
# one answering the first, so the loop comes home to where it starts.
melody=(G4 B4 D5 B4 C5 A4 B4 G4  E4 G4 B4 G4 A4 F#4 G4 D4
        G4 B4 D5 E5 D5 B4 C5 A4  B4 A4 G4 E4 F#4 A4 G4 G4
        D5 E5 D5 B4 C5 B4 A4 G4  E5 D5 C5 A4 B4 A4 G4 D4
        G4 A4 B4 D5 C5 A4 F#4 A4 G4 B4 A4 F#4 G4 D4 G4 G4)
bass=(G2 G2 C3 C3 E2 E2 D2 D2 G2 G2 C3 D3 G2 G2 D2 G2)
parts=()
for i in "${!melody[@]}"; do
  sox -n -r 44100 -c 1 "$tmp/m$i.wav" synth 0.5 pluck "${melody[$i]}" fade q 0.005 0.5 0.35
  parts+=("$tmp/m$i.wav")
done
sox "${parts[@]}" "$tmp/tune.wav"
parts=()
for i in "${!bass[@]}"; do
  sox -n -r 44100 -c 1 "$tmp/b$i.wav" synth 2 sine "${bass[$i]}" fade q 0.02 2 0.3 vol 0.5
  parts+=("$tmp/b$i.wav")
done
sox "${parts[@]}" "$tmp/bassline.wav"
sox -m "$tmp/tune.wav" "$tmp/bassline.wav" "$tmp/radio.wav" reverb 25
sox "$tmp/radio.wav" -r 44100 -c 1 "$tmp/radio_n.wav" gain -n -6
sox "$tmp/radio_n.wav" "$out/music_radio.ogg"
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

# The police station, its yard and the hotel.
source tools/sounds_doors.sh
# Character voices: two words each, one voice and pitch per person (a toddler high, a
# grandparent low and slow).
person_voice() {  # name espeak-voice pitch speed "word" tag
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$tmp/p.wav" "$5"
  sox "$tmp/p.wav" "$tmp/p2.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
  sox "$tmp/p2.wav" "$tmp/p3.wav" fade q 0.01 "$(soxi -D "$tmp/p2.wav")" 0.03
  norm "$tmp/p3.wav" "$out/voice_$1_$6.wav"
}
for who in "mia en+f3 75 150" "leo en+m3 60 150" "ava en+f4 99 130" "sam en+m2 55 155" \
           "dad en+m1 35 140" "nana en+f2 40 120"; do
  read -r name v pitch speed <<<"$who"
  person_voice "$name" "$v" "$pitch" "$speed" "Hello!" hello
  person_voice "$name" "$v" "$pitch" "$speed" "Yay!" yay
done

echo "sounds written to $out"
