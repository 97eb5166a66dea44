# Installs the Debian packages named as arguments that this machine lacks, as root or
# through sudo. Sourced by the two commands and by CI.
install_missing_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

# What the program itself needs to build.
program_packages=(cmake g++ make pkg-config libcairo2-dev libfontconfig-dev fonts-dejavu-core libboost-dev
  nlohmann-json3-dev)
# What the Debian package is made and checked with (dpkg-shlibdeps, dpkg-architecture).
package_packages=(dpkg-dev lintian)
# What the tests need beyond that, the package's among them (man-db for its manual page).
test_packages=(libgtest-dev libgmock-dev poppler-utils qpdf "${package_packages[@]}" man-db chromium
  chromium-driver python3-selenium)
