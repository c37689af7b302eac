# Sourced by tools/check-script and tools/check-level: runs the checker named $1 from build/ with
# the remaining arguments, building it first when it is missing or older than the sources.
#
# An up-to-date checker runs at once: no package check, no configure, no make. Otherwise, like
# ./play, it installs what is missing (or prints the one apt-get line), configures build/ when it
# has not been configured (keeping the options ./play or ./test cached there) and builds only the
# checker, so that it always matches the game's sources. The build's own output goes to
# build/check-build.log, shown only when the build fails. CRYO_CHECKER_DIR, when set, names a
# folder whose binaries are run as they are, with no build (the test suite's own).

# Whether any source or CMake file of the repository [1] is newer than the file [2].
sources_newer_than() {
  local repo=$1 reference=$2
  [ -n "$(find "$repo" \( -path "$repo/build*" -o -path "$repo/.git" -o -path "$repo/data" \
            -o -path "$repo/docs" \) -prune -o \
          \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' -o -name '*.cmake' \) \
          -newer "$reference" -print -quit)" ]
}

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
  # Touched after every build of the checker: a build that had nothing to relink (a test's
  # source was newer) leaves the binary old, and must not make every later call build again.
  local stamp="$build/tools/check/$name.built"
  local reference=$binary
  [ "$stamp" -nt "$binary" ] && reference=$stamp
  if [ -x "$binary" ] && ! sources_newer_than "$repo" "$reference"; then
    exec "$binary" "$@"
  fi
  local log="$build/check-build.log"
  # Its lines and apt-get's go to standard error: standard output is the checker's report.
  . "$repo/tools/deps.sh"
  ensure_deps >&2
  if [ ! -x "$binary" ]; then
    echo "$name: building the checker in build/ (first use, about a minute)..." >&2
  fi
  mkdir -p "$build"
  if ! { cryo_configured "$build" ||
         cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } >"$log" 2>&1 ||
     ! cmake --build "$build" --target "$name" -j"$(cryo_build_jobs)" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "$name: the build failed; its output is above and in build/check-build.log" >&2
    exit 1
  fi
  touch "$stamp"
  exec "$binary" "$@"
}
