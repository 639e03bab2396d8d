# Sounds of the places with doors, sourced by make_sounds.sh (uses its $tmp, $out and norm).
# Each layers a short transient over a body tone.

# Cell gate: a metal rattle of bars sliding on their rail, ending in a clank.
sox -n -r 44100 -c 1 "$tmp/rail.wav" synth 0.45 brownnoise bandpass 900 400 tremolo 22 60 \
  fade q 0.03 0.45 0.1
sox -n -r 44100 -c 1 "$tmp/clank.wav" synth 0.25 sine 620 sine 930 fade q 0.001 0.25 0.22
sox "$tmp/rail.wav" "$tmp/clank.wav" "$tmp/gate_shut.wav"
norm "$tmp/gate_shut.wav" "$out/gate_shut.wav"
sox "$tmp/rail.wav" "$tmp/gate_open.wav" reverse fade q 0.02 0.45 0.2
norm "$tmp/gate_open.wav" "$out/gate_open.wav"

# Elevator: its doors glide (a soft whoosh over a low hum), its bell sounds two friendly
# tones when a floor button is pressed.
sox -n -r 44100 -c 1 "$tmp/glide.wav" synth 0.6 pinknoise lowpass 900 fade q 0.15 0.6 0.3 vol 0.6
sox -n -r 44100 -c 1 "$tmp/hum2.wav" synth 0.6 sine 95 fade q 0.1 0.6 0.3 vol 0.5
sox -m "$tmp/glide.wav" "$tmp/hum2.wav" "$tmp/lift_door.wav"
norm "$tmp/lift_door.wav" "$out/elevator_door.wav"
sox -n -r 44100 -c 1 "$tmp/ding1.wav" synth 0.5 sine 1318 sine 2636 fade q 0.002 0.5 0.45 vol 0.8
sox -n -r 44100 -c 1 "$tmp/ding2.wav" synth 0.7 sine 1046 sine 2093 fade q 0.002 0.7 0.65 vol 0.8
sox "$tmp/ding1.wav" "$tmp/ding2.wav" "$tmp/lift_ding.wav"
norm "$tmp/lift_ding.wav" "$out/elevator_ding.wav"

# The reception bell: one bright ring.
sox -n -r 44100 -c 1 "$tmp/bell.wav" synth 0.9 sine 2093 sine 3140 sine 4186 fade q 0.001 0.9 0.85 \
  tremolo 7 15
norm "$tmp/bell.wav" "$out/reception_bell.wav"

# The station's front door: a heavy door swinging open, a latch as it shuts.
sox -n -r 44100 -c 1 "$tmp/heavy.wav" synth 0.4 sawtooth 260-360 lowpass 900 tremolo 12 30 \
  fade q 0.04 0.4 0.15
norm "$tmp/heavy.wav" "$out/door_heavy_open.wav"
sox -n -r 44100 -c 1 "$tmp/thump.wav" synth 0.2 sine 140-70 synth 0.2 brownnoise amod 30 \
  fade q 0.002 0.2 0.16 lowpass 600
sox -n -r 44100 -c 1 "$tmp/latch.wav" synth 0.05 square 1200 lowpass 3000 fade q 0.001 0.05 0.04
sox "$tmp/thump.wav" "$tmp/latch.wav" "$tmp/heavy_shut.wav"
norm "$tmp/heavy_shut.wav" "$out/door_heavy_shut.wav"

# The police car's door: a car door's clunk.
sox -n -r 44100 -c 1 "$tmp/clunk.wav" synth 0.18 sine 110-60 synth 0.18 pinknoise amod 25 \
  fade q 0.002 0.18 0.15 lowpass 800
norm "$tmp/clunk.wav" "$out/car_door.wav"

# The police car's siren: a wail that rises and falls, 1.2 s a cycle. The fall is the rise
# played backwards, so the cycle ends on the sample it starts with and loops without a click.
sox -n -r 44100 -c 1 "$tmp/siren_up.wav" synth 0.6 sine 650-950 sine 1300-1900 vol 0.5
sox "$tmp/siren_up.wav" "$tmp/siren_down.wav" reverse
sox "$tmp/siren_up.wav" "$tmp/siren_down.wav" "$tmp/siren_cycle.wav"
norm "$tmp/siren_cycle.wav" "$out/siren.wav"
