#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quenlith need.
# Only what is missing is installed; `apt-get update` runs only when something must be installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  # apt-get source unpacks the edit control's source package with dpkg-source; the build applies our changes to it
  # with patch.
  dpkg-dev patch
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libqscintilla2-qt6-dev
  qt6-webengine-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xdg-utils fonts-dejavu-core
  # pdftotext reads back what printing wrote (the print tests count every character of a long line).
  poppler-utils
  # A virtual display to run and look at the program without a desktop (./run under xvfb-run, scripts/look.sh).
  xvfb xauth xdotool openbox imagemagick x11-utils
  # bench/probe/freeze-probe.c, the window-freeze probe, talks to the display through Xlib.
  libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The three builds of ./test (normal, sanitizers, fuzz targets) share one compiler cache; the default 5 GB would
# evict one build's objects while another compiles.
if command -v ccache >/dev/null 2>&1; then
  ccache --max-size=20G >/dev/null
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  ccache --max-size=20G >/dev/null
fi

# ---- the edit control's source, which the build compiles with our patches (third_party/qscintilla)
# The source package of the installed library is fetched once into a cache folder shared by every checkout; the
# build falls back to the installed library when it is missing, so nothing here may stop the set-up.
"$(dirname "${BASH_SOURCE[0]}")/fetch-qscintilla-source.sh" ||
  echo "install-deps: the edit control's source could not be fetched; the build uses the installed library" >&2
