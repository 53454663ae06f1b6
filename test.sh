#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the engine's
# tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them too; then builds the
# system-file fuzz targets with clang and runs their seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_ENGINE_ONLY=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKV_BENCH=OFF -DKV_ENGINE_ONLY=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_system_file fuzz_recompute
ctest --test-dir build-fuzz --output-on-failure -R "fuzz_.*_corpus"
