#!/usr/bin/env bash
# Builds Qalvor and starts it on the data folder given as first argument (default: ./qalvor-data).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-qalvor-data}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target qalvor
exec ./build/qalvor --folder "$folder"
