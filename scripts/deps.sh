#!/usr/bin/env bash
# Installs every Debian package the project needs. Quiet when all are present.
set -euo pipefail

PACKAGES=(
  # build, tests, benchmarks, fuzzing
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  # physics
  libbullet-dev
  # window, input, audio, text
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfribidi-dev libicu-dev
  # rendering and images
  libepoxy-dev libstb-dev libgl1-mesa-dri
  # data
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  # screenshots in CI
  xvfb xauth
  # fonts: CJK for the run's language, Arabic glyphs for right-to-left texts
  fonts-wqy-microhei fonts-kacst
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
