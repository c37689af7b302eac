# Sourced by tools/check-script and tools/check-level: runs the checker named $1 from build/ with
# the remaining arguments, building it first when it is missing or a source is newer than the
# start of its last build.
#
# An up-to-date checker runs at once: no package check, no configure, no make. Otherwise, like
# ./play, it installs what is missing (or prints the one apt-get line), configures build/ when it
# has not been configured (keeping the options ./play or ./test cached there) and builds only the
# checker, so that it always matches the game's sources. The build's own output goes to
# build/check-build.log, shown only when the build fails. CRYO_CHECKER_DIR, when set, names a
# folder whose binaries are run as they are, with no build (the test suite's own).

# Whether any source or CMake file of the repository [1] is newer than the file [2], which is
# named by its full path. The files are found from inside the repository, by paths relative to
# it, so that no character of the repository's own path ("[", "*") is taken for a pattern; the
# build folders, .git, data and docs hold no source.
sources_newer_than() {
  local repo=$1 reference=$2
  [ -n "$(cd "$repo" && find . \( -path './build*' -o -path ./.git -o -path ./data \
            -o -path ./docs \) -prune -o \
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
  # The time the last good build of the checker began. A source saved after that, even while
  # the build ran and after its object was made, is newer than the stamp, so the next call
  # builds again; a build that had nothing to do (a test's source was newer) still moves the
  # stamp on, so that later calls do not build again. Without a stamp the checker is built,
  # which is quick when make finds nothing to do.
  local stamp="$build/tools/check/$name.built"
  if [ -x "$binary" ] && [ -f "$stamp" ] && ! sources_newer_than "$repo" "$stamp"; then
    exec "$binary" "$@"
  fi
  local log="$build/check-build.log"
  # Its lines and apt-get's go to standard error: standard output is the checker's report.
  . "$repo/tools/deps.sh"
  ensure_deps >&2
  if [ ! -x "$binary" ]; then
    echo "$name: building the checker in build/ (first use, about a minute)..." >&2
  fi
  mkdir -p "$build/tools/check"
  # Taken before the build starts, one of its own for each call, and put in place only when
  # the build has succeeded.
  local started="$stamp.$$"
  trap "rm -f $(printf %q "$started")" EXIT
  touch "$started"
  if ! { cryo_configured "$build" ||
         cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } >"$log" 2>&1 ||
     ! cmake --build "$build" --target "$name" -j"$(cryo_build_jobs)" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "$name: the build failed; its output is above and in build/check-build.log" >&2
    exit 1
  fi
  mv -f "$started" "$stamp"
  trap - EXIT
  exec "$binary" "$@"
}
