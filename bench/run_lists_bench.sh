#!/usr/bin/env bash
# Measures the main window's lists at the given sizes (addresses; documents and appointments scaled alike), e.g.
#   bench/run_lists_bench.sh 10000 100000 1000000
# Builds the benchmark (Release, build/bench), generates /tmp/belvorn-bench/Kelm-DB-<size>.mdb once per size
# (delete it to generate anew; the time it took is printed) and prints one line per measure and size:
#   measure size window_ms capi_ms   (medians; capi = the same rows read from the index through the C API)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 1 ]] || { echo "usage: $0 SIZE..." >&2; exit 2; }
build=build/bench
dir=${BELVORN_BENCH_DIR:-/tmp/belvorn-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_mainwindow >/dev/null
mkdir -p "$dir"
echo "measure size window_ms capi_ms"
for size in "$@"; do
    data=$dir/Kelm-DB-$size.mdb
    if [[ ! -f $data ]]; then
        start=$(date +%s.%N)
        "$build/bench/belvorn_generate_data" "$data" --addresses "$size" >&2
        echo "generated $data in $(echo "$(date +%s.%N) - $start" | bc) s" >&2
    fi
    QT_QPA_PLATFORM=offscreen "$build/bench/belvorn_bench_mainwindow" "$data" --runs 5 >"$dir/bench-$size.log" 2>&1 || true
    grep '^TABLE ' "$dir/bench-$size.log" | cut -d' ' -f2- || { echo "size $size failed, see $dir/bench-$size.log" >&2; }
done
