#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running the program need, and with
# --tests those of the tests and checks too; does nothing when they are all present.
set -euo pipefail

# What building and running the program and its tools need.
packages=(
  build-essential cmake pkg-config
  # libqt6opengl6-dev: Qt Charts needs it and its package does not say so.
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev fonts-dejavu-core
  libsdl2-dev
  # libxcb1-dev: the display check before Qt starts, and the keyboard filter asks the
  # X server whether a key is still down.
  libxcb1-dev
  libespeak-ng-dev espeak-ng-data flite1-dev
  nlohmann-json3-dev
  # The station world: the calls active in contests and the country file.
  hamradio-files
  # Speech recognition of the operator's answers, and adapting it to his voice.
  libpocketsphinx-dev pocketsphinx-en-us sphinxtrain
  # pocketsphinx_mdef_convert: the model's definition as text for the adaptation.
  pocketsphinx
  # Translations of the windows.
  qt6-l10n-tools
)
# What the tests, the benchmarks and the package's checks need besides.
test_packages=(
  desktop-file-utils appstream appstream-util groff-base mandoc lintian
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  pulseaudio pulseaudio-utils
  xvfb xdotool x11-utils imagemagick sox python3 jq
  # The accessibility check: a session bus, the AT-SPI registry, its Python client.
  dbus at-spi2-core python3-pyatspi
  mmdebstrap
  # Reading back the Cabrillo and ADIF logs with the field's own programs;
  # xlog (GTK 2) is driven through the accessibility bus.
  tlf xlog libgail-common libatk-adaptor
)

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
