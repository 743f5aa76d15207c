#!/usr/bin/env bash
# Builds the third-party libraries of the web build (SDL2 with its image, font
# and mixer libraries, FreeType, zlib, Ogg/Vorbis, Box2D, SQLite, giflib) for
# WebAssembly from Debian's source packages, into a cache folder outside the
# tree. Emscripten's own ports would download their sources; these come
# through apt like every other dependency. A library already built is kept:
# a second run does nothing. Prints the install prefix on its last line.
#
#   tools/web-deps.sh            build what is missing
#   tools/web-deps.sh --clean    start again from nothing
#
# PP_WEB_CACHE names the cache (default ${XDG_CACHE_HOME:-~/.cache}/pretendplay-web).
set -euo pipefail

cache=${PP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pretendplay-web}
[ "${1:-}" = "--clean" ] && rm -rf "$cache"
prefix=$cache/prefix
src=$cache/src
mkdir -p "$prefix" "$src" "$cache/stamps" "$cache/apt/lists/partial" "$cache/apt/archives/partial"
jobs=${PP_JOBS:-$(nproc)}
# Debian's emscripten runs its node helpers with Debian's node modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

command -v emcmake >/dev/null || { echo "web-deps: emscripten is not installed (tools/install-deps.sh --web)" >&2; exit 1; }

# A private apt setup for source packages: the machine's own archive as deb-src,
# with its own lists folder, so the system's apt configuration stays as it is.
aptconf=(-o "Dir::Etc::sourcelist=$cache/apt/sources.list" -o "Dir::Etc::sourceparts=-"
         -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache::archives=$cache/apt/archives"
         -o "APT::Get::List-Cleanup=0")
# As root, apt's download user could not write to a cache under root's home.
[ "$(id -u)" -eq 0 ] && aptconf+=(-o "APT::Sandbox::User=root")
write_sources() {
  local uri suite
  uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  suite=$(awk '/^Suites:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    read -r uri suite < <(awk '$1 == "deb" && $2 !~ /^\[/ {print $2, $3; exit}' /etc/apt/sources.list)
  fi
  uri=${uri:-http://deb.debian.org/debian}
  suite=${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" >"$cache/apt/sources.list"
}
if [ ! -f "$cache/stamps/apt-update" ]; then
  write_sources
  echo "web-deps: reading the source package lists ($(cut -d' ' -f3- "$cache/apt/sources.list"))"
  apt-get "${aptconf[@]}" update -qq
  touch "$cache/stamps/apt-update"
fi

# fetch PACKAGE: unpacks Debian's source of PACKAGE into $src and prints its folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get "${aptconf[@]}" source -qq "$pkg" >/dev/null 2>"$cache/$pkg.fetch.log") ||
      { cat "$cache/$pkg.fetch.log" >&2; exit 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  echo "$dir"
}

# cmake_lib NAME PACKAGE [cmake options...]: configures, builds and installs one library.
cmake_lib() {
  local name=$1 pkg=$2 dir start
  shift 2
  [ -f "$cache/stamps/$name" ] && return 0
  start=$(date +%s)
  dir=$(fetch "$pkg")
  echo "web-deps: building $name ($(basename "$dir"))"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$cache/$name.log" 2>&1 || { tail -30 "$cache/$name.log" >&2; exit 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/$name.log" 2>&1 || { tail -30 "$cache/$name.log" >&2; exit 1; }
  cmake --install "$cache/build/$name" >>"$cache/$name.log" 2>&1 || { tail -30 "$cache/$name.log" >&2; exit 1; }
  echo "web-deps:   $name in $(($(date +%s) - start)) s"
  touch "$cache/stamps/$name"
}

total_start=$(date +%s)

# c_lib NAME PACKAGE "FILES" HEADERS...: compiles FILES (.c names in the source
# folder) into lib NAME.a and copies the HEADERS, for libraries whose own build
# does not fit (zlib's CMake wants files Debian's source leaves out).
c_lib() {
  local name=$1 pkg=$2 files=$3 dir start f
  shift 3
  [ -f "$cache/stamps/$name" ] && return 0
  start=$(date +%s)
  dir=$(fetch "$pkg")
  echo "web-deps: building $name ($(basename "$dir"))"
  rm -rf "$cache/build/$name" && mkdir -p "$cache/build/$name" "$prefix/lib" "$prefix/include"
  for f in $files; do
    [ -f "$dir/$f.c" ] && emcc -O2 -DHAVE_UNISTD_H -c "$dir/$f.c" -o "$cache/build/$name/$f.o"
  done
  emar rcs "$prefix/lib/lib$name.a" "$cache/build/$name"/*.o
  for f in "$@"; do cp "$dir/$f" "$prefix/include/"; done
  echo "web-deps:   $name in $(($(date +%s) - start)) s"
  touch "$cache/stamps/$name"
}

c_lib z zlib "adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil" \
  zlib.h zconf.h
# CMake's type-size check reads the test program's output file, which for the
# web is JavaScript without the sizes: Ogg's sizes are given instead.
sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done
cmake_lib ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
cmake_lib vorbis libvorbis -DBUILD_TESTING=OFF
cmake_lib freetype freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
# PNG through the stb decoder inside SDL_image, Ogg Vorbis through stb_vorbis
# inside SDL_mixer: no libpng or extra codecs to build.
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF

# The SDL libraries' CMake installs no pkg-config files for the web; the game's build reads those.
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
  extra=""
  [ $lib = SDL2_ttf ] && extra=" -lfreetype -lz"
  cat >"$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib for the web
Version: 2
Requires: sdl2
Cflags: -I\${prefix}/include/SDL2
Libs: -L\${prefix}/lib -l$lib$extra
PC
done

# The header-only libraries the game compiles with, from this machine's
# Debian packages (the same versions as the desktop build), with their CMake files.
if [ ! -f "$cache/stamps/headers" ]; then
  for d in nlohmann CLI stb; do
    [ -d "/usr/include/$d" ] || { echo "web-deps: /usr/include/$d is missing (tools/install-deps.sh)" >&2; exit 1; }
    rm -rf "$prefix/include/$d" && cp -r "/usr/include/$d" "$prefix/include/"
  done
  mkdir -p "$prefix/share/cmake"
  for d in nlohmann_json CLI11; do
    rm -rf "$prefix/share/cmake/$d" && cp -r "/usr/share/cmake/$d" "$prefix/share/cmake/"
  done
  touch "$cache/stamps/headers"
fi

# SQLite: Debian's source tree makes its one-file amalgamation with host tools
# (lemon, tclsh-free), which then compiles for the web.
if [ ! -f "$cache/stamps/sqlite3" ]; then
  start=$(date +%s)
  dir=$(fetch sqlite3)
  echo "web-deps: building sqlite3 ($(basename "$dir"))"
  if [ ! -f "$dir/sqlite3.c" ]; then
    (cd "$dir" && ./configure --disable-tcl >"$cache/sqlite3.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$cache/sqlite3.log" 2>&1) ||
      { tail -30 "$cache/sqlite3.log" >&2; exit 1; }
  fi
  mkdir -p "$cache/build/sqlite3"
  # One connection per file and no shared memory in the browser: exclusive
  # locking lets the write-ahead log work without it.
  emcc -O2 -c "$dir/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
  echo "web-deps:   sqlite3 in $(($(date +%s) - start)) s"
  touch "$cache/stamps/sqlite3"
fi

# giflib: a few C files and a plain Makefile.
c_lib gif giflib "dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize" gif_lib.h

echo "web-deps: libraries ready ($(($(date +%s) - total_start)) s this run)"
echo "$prefix"
