#!/usr/bin/env bash
# Builds the libraries the web version links (Bullet, SDL2, zlib, libpng, libjpeg-turbo,
# pugixml, Dear ImGui) with emcc from Debian's own source packages, static and Release.
#
# The result is cached outside the work tree (scripts/web-cache.sh), keyed by the pinned
# versions, this script and the compiler, so only the first build on a machine pays:
#   ${XDG_CACHE_HOME:-~/.cache}/rollway/web-deps/libs-<key>/{include,lib}
# The last line printed is that folder. Built without threads, as the game is (docs/web.md).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The main suite's versions: the security suite's source files are not served.
sources=(
    "bullet=3.24+dfsg-2"
    "libsdl2=2.26.5+dfsg-1"
    "zlib=1:1.2.13.dfsg-1"
    "libpng1.6=1.6.39-2+deb12u5"
    "libjpeg-turbo=1:2.1.5-2"
    "pugixml=1.13-0.2"
    "imgui=1.86+ds-1"
)

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="$(nproc)"
cflags="-O2 -DNDEBUG"
cxxflags="$cflags -fexceptions"

# shellcheck source=scripts/web-cache.sh
. "$here/scripts/web-cache.sh"
web_cache_open libs "$(printf '%s\n' "${sources[@]}" "$cflags" "$cxxflags";
    cat "${BASH_SOURCE[0]}")"

work="$root/build-libs-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
log="$work/build.log"
echo "Building the web libraries into $prefix (log: $log)" >&2
started=$SECONDS

# apt-get source through a private configuration whose entries are the machine's own, as
# source entries; nothing is written to the machine's apt state.
fetch_sources() {
    local apt="$work/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt/parts/$(basename "$list")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/parts/main.list"
    fi
    cat >"$apt/apt.conf" <<EOF
Dir::State "$apt";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/parts";
EOF
    (
        export APT_CONFIG="$apt/apt.conf"
        apt-get update -qq
        cd "$work/src"
        apt-get source -qq "${sources[@]}"
    ) >>"$log" 2>&1
}

src_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sed -n 1p; }

emulator="/usr/bin/node;--no-experimental-fetch"
cmake_lib() {
    local name="$1" dir="$2"
    shift 2
    echo "  $name" >&2
    emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_CXX_FLAGS_RELEASE="$cxxflags" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
    cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
    cmake --install "$work/build-$name" >>"$log" 2>&1
}

# zlib's CMake cannot configure under emcmake ("No SOURCES given"); its files compile alone.
build_zlib() {
    echo "  zlib" >&2
    local dir out="$work/build-zlib" f
    dir="$(src_dir zlib)"
    mkdir -p "$out"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
        inflate inftrees trees uncompr zutil; do
        emcc $cflags -DHAVE_UNISTD_H -c "$dir/$f.c" -o "$out/$f.o" &
    done
    wait
    emar rcs "$prefix/lib/libz.a" "$out"/*.o
    cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

# Dear ImGui: the core and the OpenGL 3 back end in its OpenGL ES 3 (WebGL2) form, laid out
# as Debian lays it out (include/imgui, backends/ beside it). Its font baking needs stb.
build_imgui() {
    echo "  imgui" >&2
    local dir out="$work/build-imgui" inc="$prefix/include/imgui" f
    dir="$(src_dir imgui)"
    mkdir -p "$out" "$inc/backends" "$prefix/include/stb"
    cp "$dir"/*.h "$inc/"
    cp "$dir/backends/imgui_impl_opengl3.h" "$dir/backends/imgui_impl_opengl3_loader.h" \
        "$inc/backends/" 2>/dev/null || cp "$dir/backends/imgui_impl_opengl3.h" "$inc/backends/"
    # Debian's source leaves stb out; its -dev package's headers are plain C text.
    for f in stb_rect_pack.h stb_truetype.h stb_textedit.h; do
        [ -f "$inc/imstb_${f#stb_}" ] || cp "/usr/include/stb/$f" "$prefix/include/stb/"
    done
    local srcs=("$dir/imgui.cpp" "$dir/imgui_draw.cpp" "$dir/imgui_tables.cpp"
        "$dir/imgui_widgets.cpp" "$dir/imgui_demo.cpp" "$dir/backends/imgui_impl_opengl3.cpp")
    for f in "${srcs[@]}"; do
        em++ $cxxflags -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$inc" -I"$prefix/include" \
            -I"$prefix/include/stb" -c "$f" -o "$out/$(basename "$f" .cpp).o" >>"$log" 2>&1 &
    done
    wait
    emar rcs "$prefix/lib/libimgui.a" "$out"/*.o
}

# nlohmann-json and CLI11 are header-only: Debian's -dev headers, copied so that the web
# build never searches /usr/include.
copy_headers() {
    cp -r /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/include/CLI "$prefix/include/"
}

fetch_sources
build_zlib
cmake_lib pugixml "$(src_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cmake_lib libjpeg-turbo "$(src_dir libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
cmake_lib libpng "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DSKIP_INSTALL_PROGRAMS=ON
cmake_lib bullet "$(src_dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
# SDL2: only the window, its events and the timer; sound goes through OpenAL, files through
# the game's own code.
cmake_lib sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_CPUINFO=ON -DSDL_VIDEO=ON \
    -DSDL_EVENTS=ON -DSDL_TIMERS=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build_imgui
copy_headers

rm -rf "$work"
touch "$prefix/.complete"
echo "Web libraries built in $((SECONDS - started)) s" >&2
echo "$prefix"
