#!/usr/bin/env bash
# Retakes the pictures of the manual and the tutorial (data/Help_Files/manual/images) from the built program:
# starts it through scripts/look.sh on a virtual display with a small sample sheet, opens the menus, palettes and
# dialogs the pages show, and crops each picture to the part that matters.
#
#   scripts/manual-screenshots.sh [-x PROGRAM]
#
# Needs what look.sh needs, plus ImageMagick's convert. The crops assume the window placed at 0,0 and sized
# 1200x780 by the first step, under a window manager that gives it a title bar; after a change to the frame's
# arrangement, check the pictures and adjust them here.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
images="$here/data/Help_Files/manual/images"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT; [ -n "${KEEP:-}" ] && echo "$work"

cat >"$work/sample.css" <<'CSS'
body {
  font-family: Georgia, serif;
  color: #333333;
  background-color: #fdf8ee;
  margin: 2em;
}

h1, h2 {
  color: #884400;
}

p.note {
  border: 1px solid #cc9966;
  padding: 0.5em;
}
CSS

cat >"$work/steps" <<'STEPS'
getactivewindow windowmove 0 0 windowsize 1200 780
sleep 1.5
# the caret on the margin declaration: the palettes follow it
key ctrl+Home Down Down Down Down Right Right Right Right
sleep 1.5
shot main
key alt+f
sleep 0.7
shot filemenu
key Escape
# Properties > Margin Editor
key alt+r
sleep 0.5
key m
sleep 1.5
shot properties
# Statement > New Selector > New Class Selector...
key alt+t
sleep 0.5
key s
sleep 0.5
key Down Down Return
sleep 1.5
type note
sleep 0.7
shotwin statement
key Escape
sleep 0.7
# File > Edit Options...
key alt+f
sleep 0.5
key Up Up Return
sleep 2
shotwin options
key Escape
STEPS

# A home whose frame was last left at 0,0 and 1200x780 (in twips at 96 dpi), not maximised: the palettes are
# arranged for that size from the start, and a maximised frame would keep its size against the first step.
mkdir -p "$work/home/.config/Quenlith/Quenlith"
printf '[Settings]\nMaximized=False\nMainLeft=0\nMainTop=0\nMainWidth=18000\nMainHeight=11700\n' \
  >"$work/home/.config/Quenlith/Quenlith/Quenlith 3.5.ini"

"$here/scripts/look.sh" -o "$work/shots" -H "$work/home" -s "$work/steps" "$@" "$work/sample.css" >/dev/null

mkdir -p "$images"
s="$work/shots"
# name, source, crop (WxH+X+Y, or "" for the whole picture), width to scale down to ("" keeps it)
crop() {
  local name=$1 source=$2 geometry=$3 width=$4
  local args=("$s/$source.png")
  [ -n "$geometry" ] && args+=(-crop "$geometry" +repage)
  [ -n "$width" ] && args+=(-resize "${width}x>")
  convert "${args[@]}" -strip -colors 256 "PNG8:$images/$name.png"
}
crop main-window main 1200x800+0+0 900
crop file-menu filemenu 280x400+0+18 ""
crop style-toolbar main 580x36+430+38 ""
crop properties properties 390x545+815+106 ""
crop support-watcher main 390x110+815+660 ""
crop preview main 570x205+243+576 ""
crop statement-dialog statement "" 700
crop options options "" 700
du -ch "$images"/*.png | tail -1
