# Shared by scripts/play and scripts/test: installs what is missing and builds a preset.
# Everything here writes to standard error so the game's standard output stays clean.

WISPWHIRL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libbox2d-dev libsqlite3-dev libpng-dev nlohmann-json3-dev libfribidi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk
)

log() { printf '%s\n' "$*" >&2; }

# ensure_packages [extra packages...]: installs only the packages that are missing.
ensure_packages() {
  local missing=() pkg
  for pkg in "${WISPWHIRL_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build_preset NAME: configures (once) and builds a CMake preset.
build_preset() {
  local preset=$1
  cmake --preset "$preset" >&2
  cmake --build --preset "$preset" -j "$(nproc)" >&2
}
