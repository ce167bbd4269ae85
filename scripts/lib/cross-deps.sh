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
