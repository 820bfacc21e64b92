#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs every test.
# With --sanitize the same tests run in a build with AddressSanitizer and UBSan.
# Under CI (CI set in the environment) every compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DORVISTA_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
if [ -n "${CI:-}" ]; then
  flags+=(-DORVISTA_WERROR=ON)
else
  flags+=(-DORVISTA_WERROR=OFF)
fi
cmake -S . -B "$dir" "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)"
