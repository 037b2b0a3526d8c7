#!/usr/bin/env bash
# Measures the document editor's header on the generator's data: saving a document of 1,000 lines against the
# same reads and write through the SQLite C API, and two connections creating 1,000 invoices each at once.
# Builds the benchmark (Release, build/bench), generates /tmp/belvorn-bench/Kelm-DB-catalogue-large.mdb once
# (delete it to generate anew) and prints one line per measure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
dir=${BELVORN_BENCH_DIR:-/tmp/belvorn-bench}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELVORN_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target belvorn_generate_data belvorn_bench_document_head >/dev/null
mkdir -p "$dir"
data=$dir/Kelm-DB-catalogue-large.mdb
[[ -f $data ]] || "$build/bench/belvorn_generate_data" "$data" --addresses 1000 --large-catalogues >&2
echo "measure rows ours_ms raw_ms ratio goal_ms"
QT_QPA_PLATFORM=offscreen "$build/bench/belvorn_bench_document_head" "$data" "$@" >"$dir/bench-document-head.log" 2>&1 || true
grep -E '^(TABLE|first save)' "$dir/bench-document-head.log" | sed 's/^TABLE //' || echo "failed, see $dir/bench-document-head.log" >&2
grep '^All goals' "$dir/bench-document-head.log" || true
