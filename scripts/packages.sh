# ensure_packages NAME...: installs the Debian packages that are not there yet, as root or
# through sudo; without either it names them and the command to run as root, and stops.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "${0##*/}: missing packages: ${missing[*]}; as root, run:" \
        "apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_test_packages: what building and running the whole test suite needs.
ensure_test_packages() {
  ensure_packages cmake g++ make pkg-config libgtest-dev libvterm-dev zlib1g-dev locales \
    mandoc groff-base dpkg-dev file binutils
}

# build_and_test DIR CMAKE-OPTION...: the whole suite in DIR, built from nothing, warnings as
# errors. Extra environment for ctest (such as ASAN_OPTIONS) passes through.
build_and_test() {
  local dir=$1
  shift
  ensure_test_packages
  rm -rf "$dir"
  cmake -S . -B "$dir" -DQUORVAL_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
  ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
}
