# Sourced by the scripts that build a cross build's libraries from Debian's source packages
# (scripts/mingw-deps.sh, scripts/aarch64-deps.sh, scripts/wasm-deps.sh).

# Debian's source packages come through a private apt state under build/deps/apt, with Debian 12's source
# entries of its own, so that the machine's package configuration stays as it is.
apt_state=$PWD/build/deps/apt # the scripts run from the project root
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_state/parts"
             -o Dir::State::Lists="$apt_state/lists" -o Dir::Cache="$apt_state/cache" -o APT::Sandbox::User=root)
private_apt_update() {
  [ -f "$apt_state/updated" ] && return 0
  mkdir -p "$apt_state/parts" "$apt_state/lists/partial" "$apt_state/cache"
  cat >"$apt_state/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt-get "${apt_options[@]}" -qq update
  touch "$apt_state/updated"
}

# fetch_source PACKAGE NAME: Debian's source package PACKAGE, unpacked with Debian's patches applied, as
# $work/NAME. The newest version listed may not be on the mirror yet: older ones are tried in turn.
fetch_source() {
  local package=$1 name=$2 versions version
  private_apt_update
  versions=$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq)
  for version in $versions; do
    if (cd "$work" && apt-get "${apt_options[@]}" source -qq "$package=$version" >/dev/null 2>&1); then
      mv "$work/$package"-*/ "$work/$name"
      return 0
    fi
    rm -rf "$work/$package"[-_]*
  done
  echo "error: cannot fetch Debian's $package source (tried: ${versions:-no version listed})" >&2
  exit 1
}

# build_muparser SOURCE BUILD PREFIX CONFIGURE...: muparser configured by the command CONFIGURE (cmake with
# the cross build's toolchain, or emcmake cmake), built and installed into PREFIX. A static library without
# OpenMP, samples or tests; no multiply-add fused, as in our own code, so that an expression gives the same
# bits on every platform. CALCSCREEN_DEPS_CXXFLAGS adds flags of the build's (the C++ library to use).
build_muparser() {
  local source=$1 build=$2 prefix=$3
  shift 3
  "$@" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DENABLE_OPENMP=OFF -DENABLE_SAMPLES=OFF -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=-ffp-contract=off -fexceptions ${CALCSCREEN_DEPS_CXXFLAGS:-}" >/dev/null
  cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null
  cmake --install "$build" >/dev/null
}

# build_zlib SOURCE BUILD PREFIX CC AR FLAGS...: zlib's C files compiled straight by CC with FLAGS into
# PREFIX/lib/libz.a (Debian's source lacks what its CMake build lists for Windows), with zlib.h and the
# zconf.h its configure script makes on a system with unistd.h; the compiles say so themselves, as zlib.h
# finds the unconfigured zconf.h beside it.
build_zlib() {
  local source=$1 build=$2 prefix=$3 cc=$4 ar=$5 file
  shift 5
  local objects=()
  mkdir -p "$build" "$prefix/lib" "$prefix/include"
  sed "s/^#ifdef HAVE_UNISTD_H.*/#if 1/" "$source/zconf.h.in" >"$build/zconf.h"
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
              trees uncompr zutil; do
    "$cc" "$@" -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$build" -c "$source/$file.c" -o "$build/$file.o"
    objects+=("$build/$file.o")
  done
  "$ar" rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$source/zlib.h" "$build/zconf.h" "$prefix/include/"
}

# build_giflib SOURCE BUILD PREFIX CC AR FLAGS...: the library's C files compiled straight by CC with FLAGS
# into PREFIX/lib/libgif.a (its Makefile builds the utilities and documents too), with gif_lib.h.
build_giflib() {
  local source=$1 build=$2 prefix=$3 cc=$4 ar=$5 file
  shift 5
  local objects=()
  mkdir -p "$build" "$prefix/lib" "$prefix/include"
  for file in dgif_lib egif_lib gifalloc gif_err gif_hash openbsd-reallocarray; do
    "$cc" "$@" -c "$source/$file.c" -o "$build/$file.o"
    objects+=("$build/$file.o")
  done
  "$ar" rcs "$prefix/lib/libgif.a" "${objects[@]}"
  cp "$source/gif_lib.h" "$prefix/include/"
}
