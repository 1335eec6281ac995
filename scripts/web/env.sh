# Shared by the web scripts (sourced, not run): where the web libraries live and how emcc is called.
#
# The libraries' folder is named by the versions of emscripten and of the Debian packages whose sources are built,
# plus a recipe number raised whenever build-deps.sh changes how they are built, so a folder is reused exactly
# while nothing it was made from has changed.

HH_WEB_DEPS_ROOT="${HH_WEB_DEPS_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/hollowhouse}"
HH_WEB_RECIPE=3
# Short name and the Debian binary package whose source package is built (apt-get source takes either).
HH_WEB_LIBRARIES=(zlib:zlib1g-dev deflate:libdeflate-dev png:libpng-dev freetype:libfreetype-dev sdl:libsdl2-dev
  image:libsdl2-image-dev ttf:libsdl2-ttf-dev mixer:libsdl2-mixer-dev yaml:libyaml-cpp-dev box2d:libbox2d-dev
  fmt:libfmt-dev sqlite:libsqlite3-dev json:nlohmann-json3-dev)
HH_WEB_SOURCE_PACKAGES=()
for _lib in "${HH_WEB_LIBRARIES[@]}"; do HH_WEB_SOURCE_PACKAGES+=("${_lib#*:}"); done
unset _lib

# The upstream version of the package apt would fetch: no epoch, no Debian revision, no repack suffix.
hh_web_upstream_version() {
  local v
  v="$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2}')"
  if [ -z "$v" ] || [ "$v" = "(none)" ]; then
    echo "no Debian package $1 is known to apt (run apt-get update)" >&2
    return 1
  fi
  v="${v#*:}"
  v="${v%-*}"
  v="${v%%+*}"
  echo "${v%.dfsg}"
}

hh_web_emscripten_version() {
  emcc --version 2>/dev/null | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p'
}

# One line per component: name and version.
hh_web_versions() {
  local lib
  echo "emscripten $(hh_web_emscripten_version)"
  for lib in "${HH_WEB_LIBRARIES[@]}"; do
    echo "${lib%%:*} $(hh_web_upstream_version "${lib#*:}")"
  done
  echo "recipe $HH_WEB_RECIPE"
}

hh_web_deps_dir() {
  local name
  command -v emcc >/dev/null || { echo "emcc is missing (apt-get install emscripten)" >&2; return 1; }
  name="$(hh_web_versions | tr ' ' '-' | tr '\n' '_')" || return 1
  echo "$HH_WEB_DEPS_ROOT/web-deps_${name%_}"
}

hh_web_debian_em_cache() {
  echo /usr/share/emscripten/cache
}

# Exports what emcc needs for the libraries in folder $1: their own system library cache (writable, never Debian's
# frozen one, never a port download) and the node options emscripten 3.1.6 needs under Node 20.
hh_web_toolchain_env() {
  export EM_CACHE="$1/em-cache"
  export EM_FROZEN_CACHE=
  export EMSDK_PYTHON=/usr/bin/python3
  export NODE_PATH=/usr/share/nodejs
  export EMCC_SKIP_SANITY_CHECK=1
  export EM_NODE_JS=/usr/bin/node
  export NODE_OPTIONS="${NODE_OPTIONS:-} --no-experimental-fetch"
  export PKG_CONFIG_LIBDIR="$1/lib/pkgconfig:$1/share/pkgconfig"
  unset PKG_CONFIG_PATH
}
