#!/usr/bin/env bash
# How long the running program keeps its window from answering, as a user feels it, on big sheets.
#
#   bench/probe/window-freezes.sh [PROGRAM] [SHAPE...]
#       shapes: 2mb 5mb-one-line 5mb-lines nested (default: these four), and published
#
# For each of the first four shapes it starts PROGRAM (default build/bin/quenlith) under a virtual display with a
# small sheet and the big one, then types eight keys 150 ms apart into the big sheet, pauses, leaves its tab for the
# small sheet (Ctrl+Tab), comes back, and closes it without saving. Meanwhile freeze-probe (our own tiny window
# manager) pings the main window every 20 ms with _NET_WM_PING, which the program's event loop answers; every wait
# over 100 ms is printed with the step it fell in, and the longest wait at the end. These sheets are made from the
# published sheets in tests/data.
#
# The shape "published" is a person's session on big published sheets: seven framework sheets fetched by
# scripts/fetch-bench-sheets.sh, about 4.8 MB, once laid out as published and once on one line. The program starts
# with a small sheet; the probe runs from then on. Ten published sheets are opened (handed over to the running
# program as a second start does), then the laid-out sheet, then the one-line sheet; in the one-line sheet (the
# caret found in its middle) eight keys are typed, then a pause, Replace All, Undo, Format, Undo and Save; then
# Ctrl+Tab goes round the 13 tabs, and every tab is closed. The resident memory after the start and after closing
# them all is printed too. REPLACE_WHAT and REPLACE_WITH say what Replace All replaces; with PROBE_SHOTS naming a
# folder, a screenshot of each step's end goes there.
set -euo pipefail
# What the published shape's Replace All looks for and writes in its place.
export REPLACE_WHAT="${REPLACE_WHAT:-transparent}" REPLACE_WITH="${REPLACE_WITH:-rgba(0,0,0,0)}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# A fresh home with the program set up, the probe started, and PROGRAM started with copies of the files given in
# that home: sets HOME, target, probe_pid, app and win (the main window), or exits when no window appears.
start_session() {
  local prog=$1 probe=$2 copies=() f; shift 2
  export HOME; HOME=$(mktemp -d); export XDG_CONFIG_HOME=
  # A hand-over socket of this session's own: another instance running on the machine would take its files.
  export XDG_RUNTIME_DIR="$HOME/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$HOME/.config/Quenlith/Quenlith" "$HOME/sheets"
  printf '[Options]\nSetupWizardCompleted=True\nAskToMakeDefaultCSSEditor=False\n' \
    >"$HOME/.config/Quenlith/Quenlith/Quenlith 3.5.ini"
  for f in "$@"; do cp "$f" "$HOME/"; copies+=("$HOME/$(basename "$f")"); done
  target=$HOME/target; : >"$target"
  "$probe" "$target" 100 >"$HOME/probe.txt" &
  probe_pid=$!
  sleep 0.5
  "$prog" "${copies[@]}" >"$HOME/log" 2>&1 &
  app=$!
  win=""
  for _ in $(seq 1 240); do
    win=$(xdotool search --onlyvisible --name "Quenlith 3" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break; sleep 0.25
  done
  [ -z "$win" ] && { echo "no window appeared"; cat "$HOME/log"; exit 1; }
  return 0
}
# Stops the probe, prints what it saw, ends the program and removes the home.
end_session() {
  echo stop >"$target"
  wait "$probe_pid" || true
  sed 's/^/  /' "$HOME/probe.txt"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  rm -rf "$HOME" 2>/dev/null || true
}
if [ "${1:-}" = "--published" ]; then
  shift; prog=$1 probe=$2 small=$3 line=$4 laid=$5; shift 5; others=("$@")
  start_session "$prog" "$probe" "$small"
  cp "$line" "$HOME/one-line.css"; cp "$laid" "$HOME/laid-out.css"
  opened=(); for f in "${others[@]}"; do cp "$f" "$HOME/sheets/"; opened+=("$HOME/sheets/$(basename "$f")"); done
  sleep 4
  rss() { awk '/VmRSS/ { printf "%.0f MB", $2 / 1024 }' "/proc/$app/status"; }
  echo "  resident after the start: $(rss)"
  xdotool windowfocus --sync "$win"; sleep 1
  t0=$(date +%s.%N)
  echo "$win" >"$target"   # the probe's clock starts within 100 ms of t0
  shots=0
  step() {
    # With PROBE_SHOTS set to a folder, the screen as the step before this one left it.
    if [ -n "${PROBE_SHOTS:-}" ]; then shots=$((shots + 1)); import -window root "$PROBE_SHOTS/$(printf %02d $shots).png"; fi
    awk -v a="$t0" -v b="$(date +%s.%N)" -v s="$1" 'BEGIN { printf "  %6.0f ms  %s\n", (b - a) * 1000, s }'
  }
  sleep 1
  step "open ten published sheets";       "$prog" "${opened[@]}" >/dev/null 2>&1; sleep 8
  step "open the laid-out 4.8 MB sheet";  "$prog" "$HOME/laid-out.css" >/dev/null 2>&1; sleep 10
  step "open the one-line 4.8 MB sheet";  "$prog" "$HOME/one-line.css" >/dev/null 2>&1; sleep 12
  # The window takes the keyboard again after each dialog (this window manager gives it back to no one), so that
  # the frame's shortcuts reach it.
  front() { xdotool windowfocus --sync "$win"; sleep 0.3; }
  front
  step "find the middle of the line";     xdotool key ctrl+f; sleep 1; xdotool type --delay 60 "probe-middle"
                                          xdotool key Return; sleep 1; xdotool key Escape; sleep 2; front
  step "eight keys typed, 150 ms apart";  xdotool key --delay 150 x y z x y z x y; sleep 1
  step "pause";                           sleep 4
  step "Replace All";                     xdotool key ctrl+h; sleep 1; xdotool key ctrl+a
                                          xdotool type --delay 60 "$REPLACE_WHAT"; xdotool key Tab ctrl+a
                                          xdotool type --delay 60 "$REPLACE_WITH"; sleep 0.5
                                          xdotool key alt+a; sleep 6; xdotool key Escape; sleep 2; front
  step "Undo";                            xdotool key ctrl+z; sleep 6
  step "Format";                          xdotool key alt+e; sleep 0.5; xdotool key s; sleep 10; front
  step "Undo";                            xdotool key ctrl+z; sleep 8
  step "Save";                            xdotool key ctrl+s; sleep 4
  step "Ctrl+Tab round the tabs";         for _ in $(seq 1 13); do xdotool key ctrl+Tab; sleep 1.5; done; sleep 2
  step "close every tab";                 for _ in $(seq 1 13); do front; xdotool key ctrl+w; sleep 1.5; done; sleep 6
  step "end"
  echo "  resident after closing every tab: $(rss); windows shown: $(xdotool search --onlyvisible --name . \
       getwindowname %@ 2>/dev/null | paste -sd '|' || true)"
  end_session
  exit 0
fi
if [ "${1:-}" = "--inside" ]; then
  shift; prog=$1 probe=$2 small=$3 big=$4
  start_session "$prog" "$probe" "$small" "$big"
  sleep 12   # the big sheet is read and split
  xdotool windowfocus --sync "$win"; sleep 1
  t0=$(date +%s.%N)
  echo "$win" >"$target"   # the probe's clock starts within 100 ms of t0
  step() { awk -v a="$t0" -v b="$(date +%s.%N)" -v s="$1" 'BEGIN { printf "  %6.0f ms  %s\n", (b - a) * 1000, s }'; }
  sleep 1
  step "eight keys typed, 150 ms apart";        xdotool key --delay 150 x y z x y z x y; sleep 3
  step "leave: Ctrl+Tab to the small sheet";    xdotool key ctrl+Tab; sleep 4
  step "enter: Ctrl+Tab back to the big sheet"; xdotool key ctrl+Tab; sleep 4
  step "close: Ctrl+W";                         xdotool key ctrl+w; sleep 2
  step "answer No";                             xdotool key alt+n; sleep 5
  step "end"
  end_session
  exit 0
fi

prog=$(realpath "${1:-$here/build/bin/quenlith}"); shift || true
shapes=("$@"); [ ${#shapes[@]} -eq 0 ] && shapes=(2mb 5mb-one-line 5mb-lines nested)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/freeze-probe" "$here/bench/probe/freeze-probe.c" -lX11
python3 - "$here/tests/data/sheets/published" "$work" <<'PY'
import re, sys
pub, out = sys.argv[1], sys.argv[2]
one = ''.join(open(f'{pub}/{n}').read().replace('\n', ' ') for n in
              ('bootstrap-3.4.1.min.css', 'font-awesome-4.7.0.min.css', 'semantic-ui-2.5.0-icon.min.css'))
def grow(unit, size):
    s = ''
    while len(s) < size: s += unit
    return s
laid = re.sub(r'\}', '}\n', one)
open(f'{out}/small.css', 'w').write('.a {\n  color: red;\n}\n\n.b {\n  margin: 0;\n}\n')
open(f'{out}/2mb.css', 'w').write(grow(one, 1_180_000) + '\n' + grow(laid, 800_000))   # one long line and laid out
open(f'{out}/5mb-one-line.css', 'w').write(grow(one, 5_000_000) + '\n')
open(f'{out}/5mb-lines.css', 'w').write(grow(laid, 5_000_000))
open(f'{out}/nested.css', 'w').write(''.join(f'.c{i} {{ color: red; & .d{i} {{ margin: {i % 50}px; }} }}\n'
                                             for i in range(60000)))
PY
for shape in "${shapes[@]}"; do
  if [ "$shape" = published ]; then
    cache="${QUENLITH_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenlith-bench}"
    seven=(primer bulma semantic uikit bootstrap bootstrap4 materialize)
    ten=(foundation fontawesome-all tachyons bootstrap-icons animate spectre pure milligram normalize bootstrap.min)
    tenpaths=(); for n in "${ten[@]}"; do tenpaths+=("$cache/$n.css"); done
    for n in "${seven[@]}" "${ten[@]}"; do
      [ -s "$cache/$n.css" ] || { echo "== published: $cache/$n.css is missing (scripts/fetch-bench-sheets.sh)"; continue 2; }
    done
    python3 - "$cache" "$work" "${seven[@]}" <<'PY'
import re, sys
cache, out, names = sys.argv[1], sys.argv[2], sys.argv[3:]
laid = ''.join(open(f'{cache}/{n}.css', encoding='utf-8').read() for n in names)
# Grown to 4.8 MB with its own beginning, cut after a rule.
base = laid
while len(laid.encode()) < 4_800_000:
    laid += base
laid = laid.encode()[:4_800_000].decode('utf-8', 'ignore')
laid = laid[:laid.rfind('}') + 1] + '\n'
# A mark in the middle, for the caret to be sent to.
middle = laid.find('}', len(laid) // 2) + 1
laid = laid[:middle] + '\n/* probe-middle */\n' + laid[middle:]
open(f'{out}/laid-out.css', 'w', encoding='utf-8').write(laid)
open(f'{out}/one-line.css', 'w', encoding='utf-8').write(re.sub(r'\s*\n\s*', ' ', laid).strip() + '\n')
PY
    echo "== published (laid out $(stat -c %s "$work/laid-out.css") bytes, one line $(stat -c %s "$work/one-line.css")" \
         "bytes; Replace All of \"$REPLACE_WHAT\": $(grep -o -- "$REPLACE_WHAT" "$work/one-line.css" | wc -l) hits)"
    xvfb-run -a -s "-screen 0 1400x900x24" "$0" --published "$prog" "$work/freeze-probe" "$work/small.css" \
      "$work/one-line.css" "$work/laid-out.css" "${tenpaths[@]}"
    continue
  fi
  echo "== $shape ($(stat -c %s "$work/$shape.css") bytes)"
  xvfb-run -a -s "-screen 0 1400x900x24" "$0" --inside "$prog" "$work/freeze-probe" "$work/small.css" "$work/$shape.css"
done
