#!/usr/bin/env bash
# Builds the program and the benchmarks (Release, build/bench), generates the large data file once and measures
# the start-up with nothing worth compacting and with a fifth of the rows deleted (against VACUUM INTO). Extra arguments go to the benchmark, e.g. --runs 9 or --program PATH.
# Delete the data file (default /tmp/belvorn-bench/Kelm-DB.mdb, or $BELVORN_BENCH_DATA) to generate it anew.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
data=${BELVORN_BENCH_DATA:-/tmp/belvorn-bench/Kelm-DB.mdb}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn belvorn_generate_data belvorn_bench_startup
if [[ ! -f $data ]]; then
    mkdir -p "$(dirname "$data")"
    "$build/bench/belvorn_generate_data" "$data"
fi
exec "$build/bench/belvorn_bench_startup" "$data" --program "$build/src/app/belvorn" "$@"
