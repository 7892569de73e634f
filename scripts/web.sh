#!/usr/bin/env bash
# The web version, step by step:
#   scripts/web.sh install            Debian packages of the web build (emscripten, chromium)
#   scripts/web.sh deps               the libraries, built once per machine (scripts/web-deps.sh)
#   scripts/web.sh build              install + deps + the game into build-web/dist/
#   scripts/web.sh tests              build + the tests that run in Node (cmake/WebTests.cmake)
#   scripts/web.sh serve [--port N]   serves build-web/dist/ on http://127.0.0.1:8080/
# ROLLWAY_WEB_BUILD_DIR names another build folder (default build-web/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ROLLWAY_WEB_BUILD_DIR:-$here/build-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

install() {
    "$here/scripts/deps.sh" --web
}

deps() {
    "$here/scripts/web-deps.sh" | tail -1
}

build() {
    install
    local prefix
    prefix="$(deps)"
    local type=Release
    emcmake cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
        -DROLLWAY_WEB_DEPS="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >/dev/null
    cmake --build "$build_dir" --target rollway
    echo "Built $build_dir/dist/" >&2
}

# The page and the test executables (GoogleTest built for the web by scripts/web-gtest.sh);
# ctest in the build folder then runs them in Node.
tests() {
    build
    local gtest
    gtest="$("$here/scripts/web-gtest.sh" | tail -1)"
    cmake "$build_dir" -DROLLWAY_WEB_GTEST="$gtest" >/dev/null
    cmake --build "$build_dir"
}

serve() {
    local port=8080
    while [ $# -gt 0 ]; do
        case "$1" in
        --port)
            port="$2"
            shift 2
            ;;
        --port=*)
            port="${1#--port=}"
            shift
            ;;
        *)
            echo "web.sh serve: unknown option $1" >&2
            exit 2
            ;;
        esac
    done
    exec python3 "$here/scripts/web-serve.py" "$build_dir/dist" --port "$port"
}

step="${1:-build}"
[ $# -gt 0 ] && shift
case "$step" in
install | deps | build | tests) "$step" "$@" ;;
serve) serve "$@" ;;
*)
    echo "usage: scripts/web.sh install|deps|build|tests|serve [--port N]" >&2
    exit 2
    ;;
esac
