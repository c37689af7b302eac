# Sourced by ./play and ./test: installs the Debian packages the build and the tests need.
# As root it runs apt-get itself; otherwise it prints the one line to run and stops.

CRYO_PACKAGES="cmake g++ make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth"
CRYO_TOOL_PACKAGES="clang libclang-rt-14-dev python3 python3-pil vorbis-tools fonts-dejavu-core"

cryo_missing() {
  local p missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

# ensure_deps [extra packages...]: installs whatever of the package list is missing.
ensure_deps() {
  local missing
  missing=$(cryo_missing $CRYO_PACKAGES "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install$missing"
    exit 1
  fi
}

# The number of build jobs: CMake's own CMAKE_BUILD_PARALLEL_LEVEL when it is set, else one a
# processor.
cryo_build_jobs() {
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# Whether the build folder [1] has been configured: cmake wrote its cache and its build files.
cryo_configured() {
  [ -f "$1/CMakeCache.txt" ] && { [ -f "$1/Makefile" ] || [ -f "$1/build.ninja" ]; }
}
