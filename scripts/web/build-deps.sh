#!/usr/bin/env bash
# Builds the web build's libraries with emcc from Debian's own source packages, once.
#
# The libraries (zlib, libdeflate, libpng, freetype, SDL2, SDL2_image with PNG and its built-in SVG, SDL2_ttf,
# SDL2_mixer with WAV only, yaml-cpp, Box2D, fmt, SQLite and the nlohmann-json headers) land in a folder outside the
# repository named by the emscripten and library versions: $HH_WEB_DEPS_ROOT (default ${XDG_CACHE_HOME:-~/.cache}/hollowhouse) /
# web-deps-<versions>. A folder that is already complete is reused as it is; the script then only prints its path.
# Emscripten's ports are never used (they download); emscripten's own system libraries go to a private cache beside
# the libraries (a copy of Debian's, so nothing is rebuilt).
#
# Sources come from `apt-get source --download-only`: the Debian deb-src lines are switched on for that one call and
# the sources files are put back byte for byte (mode and times too) afterwards, then `apt-get update` runs again.
#
# Prints the folder's path as its last line. Environment: HH_WEB_DEPS_ROOT (where the folders go), HH_WEB_JOBS
# (parallel jobs, default 8).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/web/env.sh
source "$here/env.sh"

jobs="${HH_WEB_JOBS:-8}"
deps="$(hh_web_deps_dir)"
if [ -f "$deps/.complete" ]; then
  echo "$deps"
  exit 0
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

mkdir -p "$HH_WEB_DEPS_ROOT"
exec 9>"$HH_WEB_DEPS_ROOT/.build.lock"
flock 9
if [ -f "$deps/.complete" ]; then   # another run finished it while this one waited
  echo "$deps"
  exit 0
fi

# A folder without its completion mark is what an interrupted run left: it starts again from nothing. The libraries
# are built in place, since their CMake and pkg-config files name the folder.
# Downloaded sources are kept beside it until the build completes, so a retry does not fetch them again.
work="$deps"
rm -rf "$work"
sources="$deps.sources"
mkdir -p "$work/build" "$sources"
prefix="$work"
log="$work/build.log"
echo "building the web libraries into $deps (log: $deps/build.log)" >&2

# --- sources -------------------------------------------------------------------------------------------------------
# Switches deb-src on in Debian's own sources files only, downloads, and restores them exactly, whatever happens.
if [ ! -f "$sources/.complete" ]; then
backup="$(mktemp -d)"
sources_files=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources; do
  [ -f "$f" ] && sources_files+=("$f")
done
restore_sources() {
  local f
  for f in "${sources_files[@]}"; do
    "${as_root[@]}" cp -p "$backup/$(basename "$f")" "$f"
    cmp -s "$backup/$(basename "$f")" "$f" || { echo "could not restore $f (copy kept in $backup)" >&2; return 1; }
  done
  "${as_root[@]}" apt-get update -qq >&2 || true
  rm -rf "$backup"
}
for f in "${sources_files[@]}"; do
  cp -p "$f" "$backup/$(basename "$f")"
done
trap 'restore_sources' EXIT
for f in "${sources_files[@]}"; do
  case "$f" in
    *.sources)  # deb822 stanzas: every "Types: deb" also serves sources
      sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$backup/$(basename "$f")" \
        | "${as_root[@]}" tee "$f" >/dev/null ;;
    *)          # one-line entries: a deb-src twin of every deb line
      { cat "$backup/$(basename "$f")"; sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$backup/$(basename "$f")"; } \
        | "${as_root[@]}" tee "$f" >/dev/null ;;
  esac
done
"${as_root[@]}" apt-get update -qq >&2
(cd "$sources" && apt-get source --download-only -qq "${HH_WEB_SOURCE_PACKAGES[@]}" >>"$log" 2>&1) \
  || { echo "apt-get source failed (see $log)" >&2; exit 1; }
restore_sources
trap - EXIT
touch "$sources/.complete"
fi

mkdir -p "$work/src"

for dsc in "$sources"/*.dsc; do
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" >>"$log" 2>&1)
done
srcdir() {  # the unpacked tree of one source package (its folder is NAME-VERSION)
  find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1
}

# --- toolchain -----------------------------------------------------------------------------------------------------
hh_web_toolchain_env "$deps"
# Debian's prebuilt system libraries, less the link-time-optimised and position-independent variants this build
# never links (emcc would build one itself if it ever needed it).
mkdir -p "$EM_CACHE"
tar -C "$(hh_web_debian_em_cache)" -cf - --exclude=./sysroot/lib/wasm32-emscripten/lto \
  --exclude=./sysroot/lib/wasm32-emscripten/lto-pic --exclude=./sysroot/lib/wasm32-emscripten/pic \
  --exclude='./sysroot/lib/wasm32-emscripten/lib*san*' --exclude=./cache.lock . | tar -C "$EM_CACHE" -xf -
chmod -R u+w "$EM_CACHE"
export CFLAGS="-O2" CXXFLAGS="-O2 -fexceptions"
cmake_lib() {  # cmake_lib NAME SOURCE_DIR [CMAKE ARGS...]: configures, builds and installs one CMake library
  local name="$1" src="$2"
  shift 2
  echo "  $name" >&2
  [ -d "$src" ] || { echo "no source tree for $name" >>"$log"; return 1; }
  emcmake cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 || return 1
  cmake --build "$work/build/$name" -j "$jobs" >>"$log" 2>&1 || return 1
  cmake --install "$work/build/$name" >>"$log" 2>&1
}
fail() { echo "web libraries: $1 failed; the end of $log:" >&2; tail -n 30 "$log" >&2; exit 1; }

# zlib's CMake build wants a Windows resource file the Debian source lacks: its own configure works.
echo "  zlib" >&2
( cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install ) \
  >>"$log" 2>&1 || fail zlib
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

# libdeflate 1.14 builds with its own Makefile (no CMake yet); the static library and its header are all it needs.
echo "  libdeflate" >&2
(
  cd "$(srcdir libdeflate)"
  emmake make -j "$jobs" libdeflate.a CC=emcc AR=emar CFLAGS="-O2"
  cp libdeflate.a "$prefix/lib/" && cp libdeflate.h "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nName: libdeflate\nDescription: libdeflate built for the web\nVersion: %s\nLibs: -L${prefix}/lib -ldeflate\nCflags: -I${prefix}/include\n' \
    "$prefix" "$(hh_web_versions | awk '$1 == "deflate" {print $2}')" >"$prefix/lib/pkgconfig/libdeflate.pc"
) >>"$log" 2>&1 || fail libdeflate

cmake_lib libpng "$(srcdir libpng1.6)" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON || fail libpng

cmake_lib freetype "$(srcdir freetype)" "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON || fail freetype

cmake_lib SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF || fail SDL2
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

cmake_lib SDL2_image "$(srcdir libsdl2-image)" "${sdl[@]}" "${zlib[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  || fail SDL2_image

cmake_lib SDL2_ttf "$(srcdir libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" || fail SDL2_ttf

cmake_lib SDL2_mixer "$(srcdir libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  || fail SDL2_mixer

cmake_lib yaml-cpp "$(srcdir yaml-cpp)" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
  -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF || fail yaml-cpp

cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  || fail box2d

cmake_lib fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF || fail fmt

cmake_lib nlohmann-json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON || fail nlohmann-json

# SQLite: Debian ships the whole source tree; the one-file amalgamation is generated by its native build (tclsh).
echo "  sqlite3" >&2
(
  s="$(srcdir sqlite3)"
  mkdir -p "$work/build/sqlite3" && cd "$work/build/sqlite3"
  env -u CC -u CXX -u AR -u RANLIB -u CFLAGS -u CXXFLAGS "$s/configure" --disable-tcl >/dev/null
  env -u CFLAGS make sqlite3.c
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
) >>"$log" 2>&1 || fail sqlite3

# SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config files under emcc; the game's build looks them up there.
# The static libraries they use are named with them.
for lib in "SDL2_image:image:-lpng16 -lz" "SDL2_ttf:ttf:-lfreetype" "SDL2_mixer:mixer:"; do
  name="${lib%%:*}" key="${lib#*:}" extra="${lib##*:}"
  key="${key%%:*}"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name built for the web
Version: $(hh_web_versions | awk -v k="$key" '$1 == k {print $2}')
Requires: sdl2
Libs: -L\${libdir} -l$name $extra
Cflags: -I\${includedir}/SDL2
PC
done

# What is not needed at run time or for linking goes; the log stays for whoever wants to read it.
rm -rf "$work/src" "$work/build" "$sources"
hh_web_versions >"$work/VERSIONS"
touch "$work/.complete"
echo "$deps"
