# What the Windows build needs on the Linux machine that makes it; sourced by tools/windows
# and CI after tools/packages.sh.
windows_packages=(cmake make pkg-config g++-mingw-w64-x86-64-posix wine64 wixl msitools gperf patch
  groff-base dpkg-dev xz-utils bzip2 zip unzip fonts-dejavu-core libboost-dev nlohmann-json3-dev)

# The source packages come from the archive the machine's packages come from: a deb-src entry
# for its Debian sources is added when apt knows no source package.
ensure_debian_sources() {
  if apt-cache showsrc cairo 2>/dev/null | grep -q '^Package: cairo'; then
    return 0
  fi
  local sources=/etc/apt/sources.list.d/debian.sources
  local uris suite
  uris=$(awk '/^URIs:/ {print $2; exit}' "$sources" 2>/dev/null || true)
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ -n "$uris" ] || uris=http://deb.debian.org/debian
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  printf '%s\n' 'Types: deb-src' "URIs: $uris" "Suites: $suite" 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    $sudo tee /etc/apt/sources.list.d/vortanex-deb-src.sources >/dev/null
  $sudo apt-get update -qq >&2
}
