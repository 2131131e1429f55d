#!/usr/bin/env bash
# Starts Quenlith under a virtual X display with a small window manager, optionally opens a file, runs a list of
# xdotool steps and saves screenshots, so a developer can see the program as a user meets it.
#
#   scripts/look.sh [-o DIR] [-x PROGRAM] [-g WIDTHxHEIGHT] [-H HOME] [-e STEP]... [-s STEPFILE] [FILE]
#
#   FILE          a style sheet (or page) to open at start-up
#   -o DIR        where the screenshots go (default /tmp/quenlith-look); start.png and end.png are always taken
#   -x PROGRAM    the program to start (default build/bin/quenlith, else build-release/bin/quenlith)
#   -g WxH        the screen size (default 1400x900)
#   -H HOME       a home folder to run in (settings, layout, recent files); default: a fresh one, removed after
#   -e STEP       one step (may be given many times); -s FILE reads steps from a file ("-" for standard input)
#   -w SECONDS    how long to wait for the program to settle before the first step (default 3)
#
# Steps, one per line (blank lines and lines starting with "#" are skipped):
#   shot NAME        screenshot of the whole screen to DIR/NAME.png
#   shotwin NAME     screenshot of the active window only
#   sleep SECONDS    wait
#   key KEY...       press keys, e.g. "key ctrl+f", "key alt+e Down Return"
#   type TEXT        type the text
#   click X Y        left click at screen position X,Y
#   rclick X Y       right click at screen position X,Y
#   anything else    passed to xdotool as it stands, e.g. "mousemove 300 200", "key --delay 200 Tab Tab"
#
# Example: scripts/look.sh -e 'key alt+f' -e 'shot file-menu' -e 'key Escape' -e 'key ctrl+f' -e 'shot find' my.css
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--inside" ]; then
  # Runs inside the virtual display: window manager, program, steps, screenshots.
  shift
  program=$1 out=$2 steps=$3 settle=$4 log=$5
  shift 5
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$program" "$@" >"$log" 2>&1 &
  app=$!
  win=""
  for _ in $(seq 1 60); do
    win=$(xdotool search --onlyvisible --name "Quenlith" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.25
  done
  if [ -z "$win" ]; then
    echo "look: no Quenlith window appeared (see $log)" >&2
    import -window root "$out/start.png" 2>/dev/null || true
    kill "$app" "$wm" 2>/dev/null || true
    exit 1
  fi
  sleep "$settle"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  import -window root "$out/start.png"
  status=0
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line#"${line%%[![:space:]]*}"}"
    [ -z "$line" ] && continue
    case "$line" in
      \#*) continue ;;
    esac
    read -r verb rest <<<"$line"
    rest=${line#"$verb"}
    rest=${rest# }
    case "$verb" in
      shot) import -window root "$out/$rest.png" ;;
      shotwin)
        active=$(xdotool getactivewindow 2>/dev/null || echo root)
        if [ "$active" = root ]; then import -window root "$out/$rest.png"; else import -window "$active" "$out/$rest.png"; fi ;;
      sleep) sleep "$rest" ;;
      key) # shellcheck disable=SC2086
        xdotool key --clearmodifiers $rest ;;
      type) xdotool type --delay 25 -- "$rest" ;;
      click) # shellcheck disable=SC2086
        xdotool mousemove $rest click 1 ;;
      rclick) # shellcheck disable=SC2086
        xdotool mousemove $rest click 3 ;;
      *) # shellcheck disable=SC2086
        xdotool $line ;;
    esac || { echo "look: step failed: $line" >&2; status=1; }
    sleep 0.3
  done <"$steps"
  sleep 0.5
  import -window root "$out/end.png"
  if ! kill -0 "$app" 2>/dev/null; then
    echo "look: the program was no longer running after the steps (see $log)" >&2
    status=1
  fi
  kill "$app" 2>/dev/null || true
  sleep 0.5
  kill "$wm" 2>/dev/null || true
  exit $status
fi

out=/tmp/quenlith-look
program=""
geometry=1400x900
home=""
settle=3
steps=$(mktemp)
trap 'rm -f "$steps"' EXIT
while getopts "o:x:g:H:e:s:w:h" option; do
  case $option in
    o) out=$OPTARG ;;
    x) program=$OPTARG ;;
    g) geometry=$OPTARG ;;
    H) home=$OPTARG ;;
    e) printf '%s\n' "$OPTARG" >>"$steps" ;;
    s) if [ "$OPTARG" = - ]; then cat >>"$steps"; else cat -- "$OPTARG" >>"$steps"; fi ;;
    w) settle=$OPTARG ;;
    h) sed -n '2,/^set -euo/p' "$0" | sed '$d;s/^# \{0,1\}//'; exit 0 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ -z "$program" ]; then
  for candidate in "$here/build/bin/quenlith" "$here/build-release/bin/quenlith"; do
    [ -x "$candidate" ] && { program=$candidate; break; }
  done
fi
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "look: no built program found; build it first (./run or cmake --build build --target quenlith)" >&2
  exit 2
fi
program=$(realpath "$program")

missing=""
for tool in xvfb-run xauth xdotool openbox import xwininfo; do
  command -v "$tool" >/dev/null || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "look: missing$missing; scripts/install-deps.sh installs them" >&2
  exit 2
fi

files=()
for given in "$@"; do
  [ -e "$given" ] || { echo "look: no such file: $given" >&2; exit 2; }
  files+=("$(realpath "$given")")
done

mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -f "$steps"; rm -rf "$work"' EXIT
if [ -z "$home" ]; then
  home="$work/home"
fi
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
log="$out/program.log"

status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
XDG_RUNTIME_DIR="$work/run" QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}" \
  xvfb-run -a -s "-screen 0 ${geometry}x24" "$0" --inside "$program" "$out" "$steps" "$settle" "$log" \
  "${files[@]+"${files[@]}"}" || status=$?

echo "look: screenshots in $out:"
for shot in "$out"/*.png; do
  [ -e "$shot" ] && echo "  $shot"
done
if grep -qiE "warning|critical|ambiguous" "$log" 2>/dev/null; then
  echo "look: the program wrote warnings (counts):"
  grep -iE "warning|critical|ambiguous" "$log" | sort | uniq -c | sort -rn | head -10
fi
exit $status
