#!/usr/bin/env bash
# Builds the main-window benchmark (Release, build/bench), generates the large data file once and measures the
# customers tab, the search keystrokes, the grid's type-ahead keys and the memory of a long list against the same
# queries run directly.
# Extra arguments go to the benchmark, e.g. --runs 5 or --screens-per-step 20.
# Delete the data file (default /tmp/belvorn-bench/Kelm-DB.mdb, or $BELVORN_BENCH_DATA) to generate it anew.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
data=${BELVORN_BENCH_DATA:-/tmp/belvorn-bench/Kelm-DB.mdb}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_mainwindow
if [[ ! -f $data ]]; then
    mkdir -p "$(dirname "$data")"
    "$build/bench/belvorn_generate_data" "$data"
fi
QT_QPA_PLATFORM=offscreen exec "$build/bench/belvorn_bench_mainwindow" "$data" "$@"
