#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds the program and its tools (nothing else: no tests, no
# benchmarks) and starts the program. The first time the program's folder
# holds no call file, it is given a default set of sample calls.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_TESTS=OFF -DVOXHIVE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target programs

bin=build/bin
if ! compgen -G "$bin/*.[wW][aA][vV]" >/dev/null; then
  echo "Making sample calls in $bin ..."
  "$bin/voxhive-calls" --count 200 --folder "$bin"
fi
exec "$bin/voxhive" "$@"
