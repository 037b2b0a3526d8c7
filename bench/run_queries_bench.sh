#!/usr/bin/env bash
# Measures the full-text search window and the serial-letter query on generated data files, e.g.
#   bench/run_queries_bench.sh 100000
# Builds the benchmark (Release, build/bench), generates /tmp/belvorn-bench/Kelm-DB-<size>.mdb once per size and
# prints one line per measure and size (medians; capi = the plain SQL doing the same work in the same run):
#   measure size window_ms capi_ms
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { echo "usage: $0 SIZE..." >&2; exit 2; }
build=build/bench
dir=${BELVORN_BENCH_DIR:-/tmp/belvorn-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_queries >/dev/null
mkdir -p "$dir"
echo "measure size window_ms capi_ms"
for size in "$@"; do
    data=$dir/Kelm-DB-$size.mdb
    [[ -f $data ]] || "$build/bench/belvorn_generate_data" "$data" --addresses "$size" >&2
    QT_QPA_PLATFORM=offscreen "$build/bench/belvorn_bench_queries" "$data" --runs 5 >"$dir/bench-queries-$size.log" 2>&1 || true
    grep '^TABLE ' "$dir/bench-queries-$size.log" | cut -d' ' -f2- || { echo "size $size failed, see $dir/bench-queries-$size.log" >&2; }
done
