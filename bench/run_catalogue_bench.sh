#!/usr/bin/env bash
# Measures the catalogue windows and the catalogue search with the generator's usual catalogues (1,000 articles,
# 300 services) and its large ones (10,000 articles, 3,000 services). Builds the benchmark (Release,
# build/bench), generates /tmp/belvorn-bench/Kelm-DB-catalogue-{small,large}.mdb once (delete them to generate
# anew) and prints one line per measure and size:
#   measure entries median_ms slowest_ms met|MISSED   (goal: 16 ms)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
dir=${BELVORN_BENCH_DIR:-/tmp/belvorn-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_catalogue >/dev/null
mkdir -p "$dir"
echo "measure entries median_ms slowest_ms"
for size in small large; do
    data=$dir/Kelm-DB-catalogue-$size.mdb
    options=(--addresses 1000)
    [[ $size == large ]] && options+=(--large-catalogues)
    [[ -f $data ]] || "$build/bench/belvorn_generate_data" "$data" "${options[@]}" >&2
    QT_QPA_PLATFORM=offscreen "$build/bench/belvorn_bench_catalogue" "$data" >"$dir/bench-catalogue-$size.log" 2>&1 || true
    grep '^TABLE ' "$dir/bench-catalogue-$size.log" | cut -d' ' -f2- || echo "$size failed, see $dir/bench-catalogue-$size.log" >&2
done
