#!/usr/bin/env bash
# Set-up, build and test entry points (see README.md).
#   Tools/build.sh deps   install what the build needs (Debian)
#   Tools/build.sh run    install, build and run the main job
#   Tools/build.sh test   install, build with address and undefined-behaviour sanitizers, run every test;
#                         then build the Release configuration (-O3, benchmarks included) warning-free
#   Tools/build.sh tsan   build with the thread sanitizer and run the threading tests
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

deps() {
  local packages=(
    cmake g++ ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev ladspa-sdk swh-plugins
    libtinyxml-dev libxerces-c-dev libantlr3c-dev antlr3
    libsndfile1-dev libcli11-dev libsoxr-dev libplist-dev
    libcairo2-dev libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev
    libosmesa6-dev libglu1-mesa-dev
    libx11-dev libxtst-dev xvfb xauth
    libice-dev libsm-dev libxau-dev libxcb1-dev libxcomposite-dev libxdmcp-dev libxext-dev
    libxfixes-dev libxft-dev libxi-dev libxrender-dev libxss-dev libxt-dev
    fonts-dejavu-core fonts-dejavu-extra
    rst2pdf poppler-utils
  )
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  deps)
    deps ;;
  run)
    deps
    configure_and_build build
    bash Tools/main-job.sh build ;;
  test)
    deps
    # Sanitizer builds favour build time and assertions: -O1 with line tables only.
    configure_and_build build-asan -DTAVRO_SANITIZE=address -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
    # The optimised build, warnings as errors (-O3 finds what -O1 does not), benchmarks
    # included; its tests are built but not run a second time.
    configure_and_build build-release -DCMAKE_BUILD_TYPE=Release -DTAVRO_BENCHMARKS=ON
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE x11
    # The X11 viewer's tests on a private X server (without one they skip themselves).
    xvfb-run -a ctest --test-dir build-asan --output-on-failure -L x11 ;;
  tsan)
    deps
    configure_and_build build-tsan -DTAVRO_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threading ;;
  *)
    echo "usage: Tools/build.sh deps|run|test|tsan" >&2
    exit 2 ;;
esac
