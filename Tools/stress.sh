#!/usr/bin/env bash
# Hunts flaky tests: builds the sanitizer trees and runs the suite again and again under load,
# then prints every test that failed at least once. Not part of CI (it takes a while).
#
#   Tools/stress.sh [ALL_REPEATS [THREADING_REPEATS]]
#
# ALL_REPEATS (default 3): every test, AddressSanitizer + UndefinedBehaviorSanitizer build.
# THREADING_REPEATS (default 20): the tests labelled threading, in that build and again in the
# ThreadSanitizer build. Each test is repeated until it fails (--repeat until-fail:N), with
# twice as many tests at once as there are cores, so that timing-dependent tests meet a
# loaded machine. Then every fuzz target runs for 30 s on its seeds (fuzz/run.sh smoke; needs
# clang, skipped without it). Exits 1 when any test failed or a fuzz target found something.
set -uo pipefail
cd "$(dirname "$0")/.."

all_repeats=${1:-3}
threading_repeats=${2:-20}
cores=$(nproc 2>/dev/null || echo 2)
jobs=$((2 * cores))
logs=$(mktemp -d /tmp/tavro-stress-XXXXXX)

build() {
  local dir=$1 sanitizer=$2
  cmake -S . -B "$dir" -G Ninja -DTAVRO_SANITIZE="$sanitizer" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >"$logs/configure-$sanitizer.log" 2>&1 &&
    cmake --build "$dir" -j "$cores" >"$logs/build-$sanitizer.log" 2>&1 ||
    { echo "building $dir failed: see $logs/build-$sanitizer.log" >&2; exit 2; }
}

# run NAME DIR REPEATS [ctest arguments...]: one round; the failed tests' names go to NAME.failed.
run() {
  local name=$1 dir=$2 repeats=$3; shift 3
  local started=$(date +%s)
  ctest --test-dir "$dir" -j "$jobs" --repeat until-fail:"$repeats" --output-on-failure "$@" \
    >"$logs/$name.log" 2>&1
  sed -n '/The following tests FAILED:/,$p' "$logs/$name.log" |
    sed -n 's/^[[:space:]]*[0-9]\+ - \([^ ]*\) .*/\1/p' >"$logs/$name.failed"
  printf '%-22s %3s repeats  %4ss  load %s  failed: %s\n' "$name" "$repeats" "$(($(date +%s) - started))" \
    "$(cut -d' ' -f1-3 /proc/loadavg)" "$(wc -l <"$logs/$name.failed")"
}

build build-asan address
build build-tsan thread
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run all-asan build-asan "$all_repeats"
run threading-asan build-asan "$threading_repeats" -L threading
TSAN_OPTIONS=halt_on_error=1 run threading-tsan build-tsan "$threading_repeats" -L threading

if command -v clang++ >/dev/null 2>&1; then
  started=$(date +%s)
  if FUZZ_OUT="$logs/fuzz" sh fuzz/run.sh smoke >"$logs/fuzz.log" 2>&1; then
    : >"$logs/fuzz.failed"
  else
    sed -n 's/^fuzz findings in: *//p' "$logs/fuzz.log" | sed 's/ (.*//' | tr ' ' '\n' | sed 's/^/fuzz:/' >"$logs/fuzz.failed"
    [ -s "$logs/fuzz.failed" ] || echo "fuzz:build" >"$logs/fuzz.failed"
  fi
  printf '%-22s %13s  %4ss  load %s  failed: %s\n' "fuzz-smoke" "30 s each" "$(($(date +%s) - started))" \
    "$(cut -d' ' -f1-3 /proc/loadavg)" "$(wc -l <"$logs/fuzz.failed")"
else
  echo "fuzz-smoke             skipped: no clang++"
fi

echo
if cat "$logs"/*.failed | grep -q .; then
  echo "Tests that failed at least once (times, test):"
  cat "$logs"/*.failed | sort | uniq -c | sort -rn
  echo "Logs: $logs"
  exit 1
fi
echo "No test failed. Logs: $logs"
