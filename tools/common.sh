# What ./play and ./check share. Both source it from the repository's root.

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }

fail() {
  printf '%s\n' "$*" >&2
  exit 1
}

# The packages of packages.txt that "play" or "check" needs.
listed_packages() {
  local last='$'
  [ "$1" = play ] && last='/^\[check\]/'
  sed -n "1,${last}p" packages.txt | grep -Ev '^(#|\[|$)'
}

install_packages() {
  command -v dpkg-query >/dev/null && command -v apt-get >/dev/null ||
    fail "Tumbleharvest builds on Debian 12. Elsewhere, install the equivalents of packages.txt and run
  cmake --preset release && cmake --build --preset release"

  local missing=() package
  for package in $(listed_packages "$1"); do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return

  say "Installing ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || fail "Please install these packages as root: ${missing[*]}"
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  say "Building ($preset)"
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" ${1:+--target "$@"}
}
