#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, play and test Dashra.
# Idempotent: only missing packages are installed, and the script says which.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  # the XML answers of the geocoding service
  libpugixml-dev
  # libpq for the score server; the PostgreSQL server programs (initdb, postgres) for the
  # throwaway databases the server's tests and benchmark start
  libpq-dev postgresql
  # ENet for the race relay and the game's realtime client
  libenet-dev
  # libjpeg-turbo for the pictures and live frames of the race
  libturbojpeg0-dev
  # FFmpeg's libraries for the gameplay recorder's videos
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libharfbuzz-dev libfontconfig1-dev
  clang libclang-rt-14-dev
  fonts-noto-core fonts-noto-ui-core fonts-noto-cjk xvfb xauth x11-utils mesa-utils libgl1-mesa-dri
  # the install test's checks of the desktop entry and the AppStream metainfo; libnotify for the
  # reminders (loaded at run time when present)
  desktop-file-utils appstream libnotify4
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
