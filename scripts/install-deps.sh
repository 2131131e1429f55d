#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quenlith need.
# Only what is missing is installed; `apt-get update` runs only when something must be installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ccache --max-size=20G >/dev/null
