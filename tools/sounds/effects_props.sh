# Sounds of the containers and tap props, sourced by make_sounds.sh (uses its $tmp, $out,
# norm and norm_ogg). Each layers a short transient over a body tone, as the direction asks.

# Cupboard door: a wooden squeak up, then a soft knock.
sox -n -r 44100 -c 1 "$tmp/sq.wav" synth 0.32 sawtooth 520-760 lowpass 1800 tremolo 18 40 \
  fade q 0.03 0.32 0.12
sox -n -r 44100 -c 1 "$tmp/knock.wav" synth 0.1 sine 190-110 fade q 0.002 0.1 0.08
sox "$tmp/sq.wav" "$tmp/knock.wav" "$tmp/door_open.wav"
norm "$tmp/door_open.wav" "$out/door_squeak.wav"
# Closing: a short squeak down and a click of the catch.
sox -n -r 44100 -c 1 "$tmp/sq2.wav" synth 0.18 sawtooth 700-480 lowpass 1600 fade q 0.02 0.18 0.08
sox -n -r 44100 -c 1 "$tmp/catch.wav" synth 0.05 square 1400 lowpass 3500 fade q 0.001 0.05 0.04
sox "$tmp/sq2.wav" "$tmp/catch.wav" "$tmp/door_close.wav"
norm "$tmp/door_close.wav" "$out/door_click.wav"

# Drawer: a wooden slide (filtered noise) out, and in with a knock.
sox -n -r 44100 -c 1 "$tmp/slide.wav" synth 0.3 brownnoise lowpass 1200 highpass 150 fade q 0.05 0.3 0.1
norm "$tmp/slide.wav" "$out/drawer_out.wav"
sox "$tmp/slide.wav" "$tmp/knock.wav" "$tmp/drawer_in.wav"
norm "$tmp/drawer_in.wav" "$out/drawer_in.wav"

# Fridge: the seal lets go with a soft pop and the hum comes up; shutting is a padded thud.
sox -n -r 44100 -c 1 "$tmp/seal.wav" synth 0.06 pinknoise lowpass 2000 fade q 0.002 0.06 0.05
sox -n -r 44100 -c 1 "$tmp/hum.wav" synth 0.6 sine 110 sine 220 tremolo 4 30 fade q 0.1 0.6 0.3 vol 0.6
sox "$tmp/seal.wav" "$tmp/hum.wav" "$tmp/fridge_open.wav"
norm "$tmp/fridge_open.wav" "$out/fridge_open.wav"
sox -n -r 44100 -c 1 "$tmp/thud.wav" synth 0.22 sine 120-60 synth 0.22 brownnoise amod 30 \
  fade q 0.002 0.22 0.18 lowpass 700
norm "$tmp/thud.wav" "$out/fridge_thud.wav"
# The freezer flap: a light plastic click.
sox -n -r 44100 -c 1 "$tmp/flap.wav" synth 0.07 square 900 lowpass 2500 fade q 0.001 0.07 0.06
norm "$tmp/flap.wav" "$out/freezer_click.wav"

# Toaster: the lever's click, then a bright ding.
sox -n -r 44100 -c 1 "$tmp/ding.wav" synth 0.7 sine 1760 sine 2637 fade q 0.002 0.7 0.65 vol 0.7
sox "$tmp/catch.wav" "$tmp/ding.wav" "$tmp/toaster.wav"
norm "$tmp/toaster.wav" "$out/toaster_ding.wav"

# Mixer: a whir loop of whole periods (OGG), so it wraps without a seam.
sox -n -r 44100 -c 1 "$tmp/whir.wav" synth 1.0 sawtooth 150 synth 1.0 pinknoise mix \
  tremolo 25 30 lowpass 1400 highpass 90
norm_ogg "$tmp/whir.wav" "$out/mixer_whir.ogg"

# Hand-outs: a round pop (an egg), a wet bubble blip (soap).
sox -n -r 44100 -c 1 "$tmp/egg.wav" synth 0.12 sine 300-700 fade q 0.003 0.12 0.08
norm "$tmp/egg.wav" "$out/egg_pop.wav"
sox -n -r 44100 -c 1 "$tmp/bub.wav" synth 0.14 sine 600-1800 tremolo 40 50 fade q 0.003 0.14 0.1
norm "$tmp/bub.wav" "$out/bubble_pop.wav"

# Washing machine door: a heavy latch.
sox -n -r 44100 -c 1 "$tmp/latch.wav" synth 0.16 square 260-180 lowpass 1500 fade q 0.001 0.16 0.13
sox "$tmp/latch.wav" "$tmp/catch.wav" "$tmp/washer.wav"
norm "$tmp/washer.wav" "$out/washer_latch.wav"

# Water: a soft splash for the tub.
sox -n -r 44100 -c 1 "$tmp/splash.wav" synth 0.35 pinknoise sinc 400-3000 fade q 0.01 0.35 0.3 \
  tremolo 14 60
norm "$tmp/splash.wav" "$out/land_water.wav"
