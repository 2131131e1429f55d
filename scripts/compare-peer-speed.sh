#!/usr/bin/env bash
# Our colouring scanner and Format against a peer parser, both measured in-process on the same sheets, one after
# the other in the same run (a busy machine slows both alike):
#
#   scripts/compare-peer-speed.sh [SHEET.css ...]     # default: primer.css and bootstrap.css of the bench cache
#
# Ours: build/bin/bench_lexer's BM_ScanWholeSheet and build/bin/bench_statement_edits's BM_FormatStyleSheetText
# on the sheet (QUENLITH_BENCH_CSS), the best of several repetitions. The peer: lightningcss's parse and print with
# its library loaded once, the best of several runs, as PEER_SPEED (a program that takes the sheet's path and
# prints "lightningcss_transform_ms<TAB>milliseconds") measures it. Prints each time and our time over the peer's
# (goal: 0.25 or less). Needs node and npm for the peer, and the benchmarks built (cmake --build build --target
# bench_lexer bench_statement_edits); the sheets come from scripts/fetch-bench-sheets.sh.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${QUENLITH_BENCH_BIN:-$here/build/bin}"
peer="${PEER_SPEED:-$here/../shared/tools/peer-speed}"
cache="${QUENLITH_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenlith-bench}"
runs="${RUNS:-20}"

if [[ $# -eq 0 ]]; then
    set -- "$cache/primer.css" "$cache/bootstrap.css"
fi
for program in "$bin/bench_lexer" "$bin/bench_statement_edits"; do
    [[ -x "$program" ]] || { echo "compare-peer-speed: $program is not built" >&2; exit 1; }
done
[[ -x "$peer" ]] || { echo "compare-peer-speed: no peer timing program at $peer (set PEER_SPEED)" >&2; exit 1; }

# The best time in milliseconds of one benchmark of a program on a sheet.
ours() {
    local program="$1" name="$2" sheet="$3"
    QUENLITH_BENCH_CSS="$sheet" QT_QPA_PLATFORM=offscreen "$program" --benchmark_filter="^$name\$" \
        --benchmark_repetitions=10 --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print("%.3f" % min(b["real_time"] * scale[b["time_unit"]] for b in runs))'
}

printf '%-16s %10s %10s %10s %8s %8s\n' sheet peer_ms scan_ms format_ms scan/peer fmt/peer
for sheet in "$@"; do
    [[ -f "$sheet" ]] || { echo "compare-peer-speed: no sheet $sheet" >&2; exit 1; }
    scan="$(ours "$bin/bench_lexer" BM_ScanWholeSheet "$sheet")"
    format="$(ours "$bin/bench_statement_edits" BM_FormatStyleSheetText "$sheet")"
    lightning="$("$peer" "$sheet" "$runs" | awk -F'\t' '$1 == "lightningcss_transform_ms" { print $2 }')"
    [[ -n "$lightning" ]] || { echo "compare-peer-speed: the peer gave no time for $sheet" >&2; exit 1; }
    python3 -c 'import sys; n, p, s, f = sys.argv[1:]; p, s, f = float(p), float(s), float(f)
print("%-16s %10.3f %10.3f %10.3f %8.2f %8.2f" % (n, p, s, f, s / p, f / p))' \
        "$(basename "$sheet")" "$lightning" "$scan" "$format"
done
