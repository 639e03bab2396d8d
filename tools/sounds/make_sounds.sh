#!/usr/bin/env bash
# The one entry point that makes every sound of the game (all of assets/sounds/) from nothing
# but sox, espeak-ng, oggenc and Python's standard library: short effects as WAV, loops and
# music as OGG. Every effect is normalised to one loudness, -18 LK (loudness.py says how it
# is measured), every music loop to -24 LK, 6 dB under the effects; the music is composed in
# code by compose.py, the landings by material in materials.py. The same tools always write
# the same bytes: sox runs repeatable (-R: fixed seeds for its noise and dither), Python's
# noise has fixed seeds, samples are rounded to 16 bits without dither and the OGG streams
# have a fixed serial number.
#   tools/sounds/make_sounds.sh [OUT_DIR]     (default: assets/sounds/)
#   tools/sounds/loudness.py table assets/sounds   (the loudness of each, the loops' wrap)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
out=${1:-assets/sounds}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SOX_OPTS="-R -V1"

# An effect at the common loudness (any sox input to a 16-bit WAV).
norm() { python3 "$here/loudness.py" norm "$1" "$2" -18; }
# A looping effect at the common loudness, as OGG.
norm_ogg() {
  norm "$1" "$tmp/loop_n.wav"
  oggenc -Q -q 3 --serial 1 -o "$2" "$tmp/loop_n.wav"
}

# Pick: a soft rising pop.
sox -n -r 44100 -c 1 "$tmp/pop.wav" synth 0.09 sine 420-900 fade q 0.005 0.09 0.05
norm "$tmp/pop.wav" "$out/pick_pop.wav"

# Landings by material: a transient over the struck thing's resonances.
python3 "$here/materials.py" "$out"

# Bin: a soft whoosh down.
sox -n -r 44100 -c 1 "$tmp/bin.wav" synth 0.35 pinknoise fade q 0.05 0.35 0.25 \
  sinc 300-2500 bend 0,-600,0.3
norm "$tmp/bin.wav" "$out/bin_whoosh.wav"

# Pepper mill grinding loop (OGG, seamless: 22 whole noise bursts fill the second). The
# bursts come from tremolo: an "amod" on a lone synth channel modulates the silent input,
# and the loop came out silent.
sox -n -r 44100 -c 1 "$tmp/grind.wav" synth 1.0 brownnoise tremolo 22 60 lowpass 2500 highpass 300
norm_ogg "$tmp/grind.wav" "$out/grind_loop.ogg"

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

# ---- switches, toys and cookers ----

# Switch click: a sharp tick over a short plastic body.
sox -n -r 44100 -c 1 "$tmp/sw1.wav" synth 0.012 whitenoise fade q 0.001 0.012 0.008 highpass 2000
sox -n -r 44100 -c 1 "$tmp/sw2.wav" synth 0.06 sine 900-500 fade q 0.001 0.06 0.05
sox -m "$tmp/sw1.wav" "$tmp/sw2.wav" "$tmp/sw.wav"
norm "$tmp/sw.wav" "$out/switch_click.wav"

# Frying sizzle loop (OGG): bright crackling noise; noise has no seam at the wrap.
sox -n -r 44100 -c 1 "$tmp/sizzle.wav" synth 2.0 whitenoise tremolo 37 40 highpass 2500 lowpass 9000
norm_ogg "$tmp/sizzle.wav" "$out/sizzle_loop.ogg"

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

# Clock loop (OGG): a tick and a tock each half second, a click over a small wooden body; the
# tick sits a quarter second in, so both halves of the loop hold one and its wrap is even.
sox -n -r 44100 -c 1 "$tmp/tk.wav" synth 0.004 whitenoise highpass 3000 fade q 0.0005 0.004 0.003
sox -n -r 44100 -c 1 "$tmp/tb.wav" synth 0.04 sine 2200 synth 0.04 sine mix 3300 fade q 0.001 0.04 0.035
sox -m "$tmp/tk.wav" "$tmp/tb.wav" "$tmp/tick0.wav"
sox -n -r 44100 -c 1 "$tmp/tob.wav" synth 0.04 sine 1600 synth 0.04 sine mix 2400 fade q 0.001 0.04 0.035
sox -m "$tmp/tk.wav" "$tmp/tob.wav" "$tmp/tock0.wav"
sox "$tmp/tick0.wav" "$tmp/tick.wav" pad 0.25 0.21
sox "$tmp/tock0.wav" "$tmp/tock.wav" pad 0.21 0.25
sox "$tmp/tick.wav" "$tmp/tock.wav" "$tmp/ticktock.wav"
norm_ogg "$tmp/ticktock.wav" "$out/clock_tick.ogg"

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
norm "$tmp/hiss.wav" "$out/coffee_hiss.wav"

# Containers and tap props.
source "$here/effects_props.sh"
# The shell: a button tap (a short click over a soft rounded body tone).
sox -n -r 44100 -c 1 "$tmp/tap_t.wav" synth 0.012 whitenoise fade q 0.001 0.012 0.01 highpass 2500
sox -n -r 44100 -c 1 "$tmp/tap_b.wav" synth 0.09 sine 880-620 fade q 0.002 0.09 0.08
sox -m "$tmp/tap_t.wav" "$tmp/tap_b.wav" "$tmp/tap.wav"
norm "$tmp/tap.wav" "$out/ui_tap.wav"
# The splash's rising jingle, a loop for each place and for the menus, and the playroom
# radio's tune, composed in code.
python3 "$here/compose.py" "$out"

# The police station, its yard and the hotel.
source "$here/effects_doors.sh"
# Character voices: two words each, one voice and pitch per person (a toddler high, a
# grandparent low and slow).
person_voice() {  # name espeak-voice pitch speed "word" tag
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$tmp/p.wav" "$5"
  sox "$tmp/p.wav" "$tmp/p2.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
  sox "$tmp/p2.wav" "$tmp/p3.wav" fade q 0.01 "$(soxi -D "$tmp/p2.wav")" 0.03
  norm "$tmp/p3.wav" "$out/voice_$1_$6.wav"
}
for who in "mia en+f3 75 150" "leo en+m3 60 150" "ava en+f4 99 130" "sam en+m2 55 155" \
           "dad en+m1 35 140" "nana en+f2 40 120" "zoe en+f5 85 145" "mom en+f1 55 140"; do
  read -r name v pitch speed <<<"$who"
  person_voice "$name" "$v" "$pitch" "$speed" "Hello!" hello
  person_voice "$name" "$v" "$pitch" "$speed" "Yay!" yay
done

echo "sounds written to $out"
