# Shared set-up of ./play and ./test: installs the Debian packages the games need and
# configures and builds a tree. Sourced, not run.

# Debian packages needed to build, run and test both games.
PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont libenet-dev
  fonts-dejavu-core libfreetype-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format lld
  xvfb xauth icoutils
  desktop-file-utils appstream dpkg-dev xdotool groff-base lintian
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages:" $missing
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || [ -t 0 ]; then
      sudo=(sudo)
    else
      echo "error: these Debian packages are missing and installing them needs root or sudo:" $missing >&2
      echo "       run as root, or install them with: sudo apt-get install" $missing >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q || return 1
  # shellcheck disable=SC2086
  "${sudo[@]}" apt-get install -y -q --no-install-recommends $missing || return 1
}

# configure_and_build <build dir> [cmake options...]
# The tree is configured for the prefix /usr, where the Debian packages made from it install
# (the man pages name the data folder under it); an option given here may say otherwise.
configure_and_build() {
  local dir=$1
  shift
  configure_tree "$dir" "$@" || return 1
  cmake --build "$dir" -j "$(nproc)" || return 1
}

# configure_tree <build dir> [cmake options...]: configures only (see configure_and_build).
configure_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
}

# The sanitizer tree: clang with the address and undefined-behaviour sanitizers, lightly
# optimised, holding the libFuzzer targets beside the tests, so that one build serves both.
# Linked by lld: the sanitizers' runtimes make every link large, and lld links them in a
# fraction of the time the default linker takes.
# Clang compiles this tree about twice as fast as GCC; the normal tree stays with the
# system's compiler. ./test, tools/soak.sh and tools/fuzz_all.sh configure it here alike.
SANITIZER_TREE=build/_san
configure_sanitizer_tree() {
  cmake -S . -B "$SANITIZER_TREE" -G Ninja -DWERROR=ON -DSANITIZE=ON -DBUILD_FUZZERS=ON \
    -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" "-DCMAKE_C_FLAGS=-O1 -g1" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
}
