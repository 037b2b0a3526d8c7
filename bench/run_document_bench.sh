#!/usr/bin/env bash
# Measures the document editor's lines on the generator's data with its large catalogues (10,000 articles):
# opening a document of 1,000 lines, a line OK and each keystroke of the catalogue search, each against the same
# reads and writes through the SQLite C API. Builds the benchmark (Release, build/bench), generates
# /tmp/belvorn-bench/Kelm-DB-catalogue-large.mdb once (delete it to generate anew) and prints one line per
# measure:
#   measure rows ours_ms raw_ms ratio goal_ms met|MISSED
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
dir=${BELVORN_BENCH_DIR:-/tmp/belvorn-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_document >/dev/null
mkdir -p "$dir"
data=$dir/Kelm-DB-catalogue-large.mdb
[[ -f $data ]] || "$build/bench/belvorn_generate_data" "$data" --addresses 1000 --large-catalogues >&2
echo "measure rows ours_ms raw_ms ratio goal_ms"
QT_QPA_PLATFORM=offscreen "$build/bench/belvorn_bench_document" "$data" "$@" >"$dir/bench-document.log" 2>&1 || true
grep '^TABLE ' "$dir/bench-document.log" | cut -d' ' -f2- || echo "failed, see $dir/bench-document.log" >&2
grep '^All goals' "$dir/bench-document.log" || true
