# Sourced by tools/check-script and tools/check-level: builds the checker named $1 in build/
# and runs it with the remaining arguments.
#
# Like ./play it installs what is missing (or prints the one apt-get line), configures build/
# (keeping the options ./play or ./test cached there) and builds only the checker, so that it
# always matches the game's sources; an up-to-date build is quick and quiet. The build's own
# output goes to build/check-build.log, shown only when the build fails. CRYO_CHECKER_DIR, when
# set, names a folder whose binaries are run as they are, with no build (the test suite's own).

run_checker() {
  local name=$1
  shift
  local repo
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  if [ -n "${CRYO_CHECKER_DIR:-}" ]; then
    exec "$CRYO_CHECKER_DIR/$name" "$@"
  fi
  local build="$repo/build"
  local binary="$build/tools/check/$name"
  local log="$build/check-build.log"
  # Its lines and apt-get's go to standard error: standard output is the checker's report.
  . "$repo/tools/deps.sh"
  ensure_deps >&2
  if [ ! -x "$binary" ]; then
    echo "$name: building the checker in build/ (first use, about a minute)..." >&2
  fi
  mkdir -p "$build"
  if ! { cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
         cmake --build "$build" --target "$name" -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$name: the build failed; its output is above and in build/check-build.log" >&2
    exit 1
  fi
  exec "$binary" "$@"
}
