#!/usr/bin/env bash
# The web build's figures beside the desktop build's, in one run on this machine: the
# browser's (bench/web_figures.mjs, headless chromium drawing in software) and then the
# desktop program's still Kitchen and 10 s cup drag at the same 1280 x 720 pixels, in a
# virtual display with the software renderer (bench/drag_cost.sh, ROUNDS rounds, default 3).
# Needs build/web/site (cmake --build --preset web), build/release/bin/playtown and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
# The machine may be shared: its load is printed before and after.
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
echo "== web (headless chromium)"
web=$(node bench/web_figures.mjs)
grep -v '^WEB_FIGURES\|^DRAG' <<<"$web"
drag=$(sed -n 's/^DRAG //p' <<<"$web")
echo "== desktop (software renderer, virtual display), the same drag: $drag"
ROUNDS=${ROUNDS:-3} SDL_RENDER_DRIVER=software \
  xvfb-run -a -s '-screen 0 1920x1080x24' bench/drag_cost.sh --drag "$drag,10" | tail -n 1
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
