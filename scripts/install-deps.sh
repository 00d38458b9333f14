#!/usr/bin/env bash
# Installs the Debian packages that build, run and test Qalvor. Idempotent and quick when all are there.
set -euo pipefail

packages=(
    # build
    qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev libqt6sql6-sqlite
    libzint-dev libxlsxwriter-dev libsodium-dev libzip-dev libgmp-dev libsqlite3-dev pkg-config cmake g++ ninja-build
    # run
    qt6-translations-l10n fonts-noto-core fonts-hosny-amiri
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
    # tests
    xvfb xauth poppler-utils zbar-tools
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
