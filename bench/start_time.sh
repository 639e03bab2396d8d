#!/usr/bin/env bash
# Start-up of the game against the yardstick: `playtown --frames 1` (start, the main menu
# loaded and its first frame drawn, exit) and `bare_window` (an SDL window that presents
# one frame), run in turns ROUNDS times each (default 15); prints the median wall time of
# each and their ratio. Needs a display: run it in a virtual one, e.g.
#   xvfb-run -s '-screen 0 1920x1080x24' bench/start_time.sh
# The game's preferences and log go to a temporary folder, so a player's are untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-15}
export XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
python3 - "$rounds" <<'PY'
import statistics, subprocess, sys, time
rounds = int(sys.argv[1])
cmds = {"playtown": ["build/release/bin/playtown", "--frames", "1", "--mute", "--window", "1280x720"],
        "bare_window": ["build/release/bin/bare_window", "--window", "1280x720"]}
times = {k: [] for k in cmds}
for _ in range(rounds):
    for name, cmd in cmds.items():
        t0 = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times[name].append(time.perf_counter() - t0)
med = {k: statistics.median(v) * 1000 for k, v in times.items()}
for k, v in med.items():
    print(f"{k}: median {v:.1f} ms over {rounds} runs (min {min(times[k]) * 1000:.1f} ms)")
print(f"ratio: {med['playtown'] / med['bare_window']:.2f}")
PY
