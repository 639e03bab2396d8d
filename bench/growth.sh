#!/usr/bin/env bash
# The growth table: load, drop with its re-sort (where the fruit stands, and carried along
# its strip), and pick in the Kitchen plus 100 to 10,000 more of its fruit
# (bench/growth_bench.cpp), each cost with its growth over each decade of props
# (100 -> 1,000, 300 -> 3,000, 1,000 -> 10,000).
#   bench/growth.sh [path/to/playtown_bench]
# MAX_PROPS (default 10000) leaves out the larger sizes, and MAX_LOAD (default MAX_PROPS)
# those of the load alone, for a build whose costs are quadratic: MAX_LOAD=3000 bench/growth.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bin/playtown_bench}
max=${MAX_PROPS:-10000}
maxLoad=${MAX_LOAD:-$max}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
sizes() { for n in 100 300 1000 3000 10000; do if ((n <= $1)); then printf "%s|" "$n"; fi; done; }
all=$(sizes "$max") load=$(sizes "$maxLoad")
"$bench" --benchmark_filter="^(BM_Growth(Drop|CarriedDrop|Pick)/(${all%|})|BM_GrowthLoad/(${load%|}))(/|\$)" \
  --benchmark_format=json >"$json" 2>/dev/null
python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
cost = {}
for r in runs:
    name, n = r["name"].split("/")[:2]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[r["time_unit"]]
    cost[(name.replace("BM_Growth", "").lower(), int(n))] = r["real_time"] * scale
sizes = sorted({n for _, n in cost})
kinds = ["load", "drop", "carrieddrop", "pick"]
print("props".rjust(12) + "".join(f"{k + ' ms':>17}" for k in kinds))
for n in sizes:
    print(f"{n:>12}" + "".join(f"{cost[(k, n)]:>17.4f}" if (k, n) in cost else f"{'-':>17}" for k in kinds))
print("growth per decade of props:")
for n in sizes:
    if n * 10 not in sizes:
        continue
    cells = [f"{cost[(k, n * 10)] / cost[(k, n)]:>16.1f}x" if (k, n) in cost and (k, n * 10) in cost
             else f"{'-':>17}" for k in kinds]
    print(f"{n}->{n * 10}".rjust(12) + "".join(cells))
PY
