#!/usr/bin/env bash
# Builds GoogleTest (with GoogleMock) with emcc for the tests of the web build, from the
# source Debian's googletest package installs in /usr/src/googletest.
#
# Cached outside the work tree beside the other web libraries (scripts/web-cache.sh), keyed
# by the package's version, this script and the compiler:
#   ${XDG_CACHE_HOME:-~/.cache}/rollway/web-deps/gtest-<key>/{include,lib}
# The last line printed is that folder.
set -euo pipefail
src=/usr/src/googletest
if [ ! -f "$src/CMakeLists.txt" ]; then
    echo "web-gtest: $src is missing (Debian package googletest; scripts/deps.sh installs it)" >&2
    exit 1
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
flags="-O2 -DNDEBUG -fexceptions"
# shellcheck source=scripts/web-cache.sh
. "$(dirname "${BASH_SOURCE[0]}")/web-cache.sh"
web_cache_open gtest "$(dpkg-query -W -f='${Version}' googletest; echo "$flags";
    cat "${BASH_SOURCE[0]}")"
work="$root/build-gtest-$key"
rm -rf "$work" "$prefix"
log="$root/build-gtest-$key.log"
echo "Building GoogleTest for the web into $prefix (log: $log)" >&2
# Node 20 refuses the runner flag emcmake gives CMake; the emulator setting replaces it.
emcmake cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    -Dgtest_disable_pthreads=ON -DBUILD_SHARED_LIBS=OFF >"$log" 2>&1
cmake --build "$work" -j "$(nproc)" >>"$log" 2>&1
cmake --install "$work" >>"$log" 2>&1
rm -rf "$work" "$log"
touch "$prefix/.complete"
echo "$prefix"
