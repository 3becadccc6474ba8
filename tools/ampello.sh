#!/usr/bin/env bash
# Installs what is missing, builds, then starts the program (run), runs the tests (test)
# runs the tests again under AddressSanitizer and UndefinedBehaviorSanitizer (sanitize), or builds
# the model with clang and runs each libFuzzer target for a bounded time (fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libgl-dev libbenchmark-dev sqlite3 libsqlite3-dev
          fonts-liberation2 xvfb xauth poppler-utils libreoffice-writer-nogui clang libclang-rt-14-dev
          xdg-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DAMPELLO_WERROR=$werror "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "$mode" in
  run)
    build build
    if [ -x build/bin/Ampello ]; then
      if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a build/bin/Ampello
      fi
      exec build/bin/Ampello
    fi
    echo "The build made no build/bin/Ampello." >&2
    exit 1
    ;;
  test)
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-sanitize -DAMPELLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
    LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  fuzz)
    CC=clang CXX=clang++ build build-fuzz -DAMPELLO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    seconds=${AMPELLO_FUZZ_SECONDS:-60}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    pids=() names=()
    for target in build-fuzz/bin/fuzz_*; do
      name=$(basename "$target")
      seeds=tests/fuzz/corpus/${name#fuzz_}
      mkdir -p "$work/$name/corpus" "$work/$name/found"
      # New inputs go to a scratch folder; the seed corpus in the tree is only read.
      ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
      LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
        "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -artifact_prefix="$work/$name/found/" "$work/$name/corpus" "$seeds" \
          >"$work/$name/log" 2>&1 &
      pids+=($!) names+=("$name")
    done
    failed=0
    for i in "${!pids[@]}"; do
      if wait "${pids[$i]}"; then
        echo "${names[$i]}: $(grep -E '^(#[0-9]+|Done)' "$work/${names[$i]}/log" | tail -n 1)"
      else
        echo "${names[$i]} FAILED:" >&2
        tail -n 60 "$work/${names[$i]}/log" >&2
        for f in "$work/${names[$i]}"/found/*; do [ -e "$f" ] && { echo "input $f:" >&2; od -c "$f" | head -n 20 >&2; }; done
        failed=1
      fi
    done
    [ "$failed" -eq 0 ] && echo "$((${#names[@]})) fuzz targets passed, 0 failed"
    exit "$failed"
    ;;
  *)
    echo "usage: $0 [run|test|sanitize|fuzz]" >&2
    exit 2
    ;;
esac
