#!/usr/bin/env bash
# Makes the tiny sound files that the audio clip tests read (tests/fixtures/audio/):
# a mono 8 kHz WAV of 0.25 s and a stereo 22.05 kHz Ogg Vorbis of 0.5 s. Damaged copies
# are made by the tests themselves from these.
#   tools/make_test_audio.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/fixtures/audio
mkdir -p "$out"
sox -n -r 8000 -c 1 -b 16 "$out/beep_mono_8k.wav" synth 0.25 sine 440 gain -6
sox -n -r 22050 -c 2 "$out/tone_stereo_22k.ogg" synth 0.5 sine 330 sine 495 gain -6
