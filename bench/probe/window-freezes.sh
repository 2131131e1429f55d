#!/usr/bin/env bash
# How long the running program keeps its window from answering, as a user feels it, on big sheets.
#
#   bench/probe/window-freezes.sh [PROGRAM] [SHAPE...]     (shapes: 2mb 5mb-one-line 5mb-lines nested; default all)
#
# For each shape it starts PROGRAM (default build/bin/quenlith) under a virtual display with a small sheet and the big
# one, then types eight keys 150 ms apart into the big sheet, pauses, leaves its tab for the small sheet (Ctrl+Tab),
# comes back, and closes it without saving. Meanwhile freeze-probe (our own tiny window manager) pings the main window
# every 20 ms with _NET_WM_PING, which the program's event loop answers; every wait over 100 ms is printed with the
# step it fell in, and the longest wait at the end. The sheets are made from the published sheets in tests/data.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ "${1:-}" = "--inside" ]; then
  shift; prog=$1 probe=$2 small=$3 big=$4
  export HOME; HOME=$(mktemp -d); export XDG_CONFIG_HOME=
  mkdir -p "$HOME/.config/Quenlith/Quenlith"
  printf '[Options]\nSetupWizardCompleted=True\nAskToMakeDefaultCSSEditor=False\n' \
    >"$HOME/.config/Quenlith/Quenlith/Quenlith 3.5.ini"
  cp "$small" "$HOME/small.css"; cp "$big" "$HOME/big.css"
  target=$HOME/target; : >"$target"
  "$probe" "$target" 100 >"$HOME/probe.txt" &
  probe_pid=$!
  sleep 0.5
  "$prog" "$HOME/small.css" "$HOME/big.css" >"$HOME/log" 2>&1 &
  app=$!
  win=""
  for _ in $(seq 1 240); do
    win=$(xdotool search --onlyvisible --name "Quenlith 3" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break; sleep 0.25
  done
  [ -z "$win" ] && { echo "no window appeared"; cat "$HOME/log"; exit 1; }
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
  echo stop >"$target"
  wait "$probe_pid" || true
  sed 's/^/  /' "$HOME/probe.txt"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  rm -rf "$HOME" 2>/dev/null || true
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
  echo "== $shape ($(stat -c %s "$work/$shape.css") bytes)"
  xvfb-run -a -s "-screen 0 1400x900x24" "$0" --inside "$prog" "$work/freeze-probe" "$work/small.css" "$work/$shape.css"
done
