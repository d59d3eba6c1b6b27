#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the end-to-end tests of the
# x86_64 player under the host's Wine and, when asked, those of the i686 player (the one we ship)
# under the emulated 32-bit Wine. Ends with the summaries and each part's time; fails when any
# part fails.
#   SSS_BUILD_ROOT  where the build folders go (default build)
#   SSS_TEST_I686   1 adds the i686 end-to-end tests (and makes their Wine the first time); they
#                   are not yet part of the default run: some still fail there
set -uo pipefail
cd "$(dirname "$0")/.."
root=${SSS_BUILD_ROOT:-build}
export SSS_BUILD_ROOT=$root
i686=${SSS_TEST_I686:-0}

times=()
part_started=$SECONDS
part_done() { times+=("$(printf '%-40s %4d s' "$1" $((SECONDS - part_started)))"); part_started=$SECONDS; }

bash scripts/install-deps.sh || exit 1
if [[ $i686 != 0 ]]; then bash scripts/install-wine32.sh || exit 1; fi
part_done "install"
bash scripts/build.sh || exit 1
part_done "build"

ctest --test-dir "$root/native" --output-on-failure 2>&1 | tee "$root/unit-tests.log"
unit_status=${PIPESTATUS[0]}
part_done "unit tests"

SSS_E2E_BUILD=$root/win64 bash scripts/e2e.sh
e2e_status=$?
part_done "end-to-end, x86_64, host Wine"

i686_status=0
if [[ $i686 != 0 ]]; then
  SSS_E2E_BUILD=$root/win32 bash scripts/e2e.sh
  i686_status=$?
  part_done "end-to-end, i686, emulated Wine"
fi

summary() {  # log
  grep -E '^\[==========\] .* ran|^\[  PASSED  \]|^\[  FAILED  \]|^\[  SKIPPED \] [0-9]|FAILED TESTS?$|ABORTED' "$1" 2>/dev/null ||
    echo "did not run"
}
echo
echo "== unit tests (ctest):"
grep -E 'tests passed|tests failed|The following tests FAILED|^[[:space:]]+[0-9]+ - |Total Test time' "$root/unit-tests.log"
echo "== end-to-end tests, x86_64 under the host's Wine:"
summary "$root/win64/e2e/e2e.log"
if [[ $i686 != 0 ]]; then
  echo "== end-to-end tests, i686 under the emulated 32-bit Wine:"
  summary "$root/win32/e2e-emulated/e2e.log"
else
  echo "== end-to-end tests, i686: left out (SSS_TEST_I686=1 adds them)"
fi
echo "== times:"
printf '%s\n' "${times[@]}"
((unit_status == 0 && e2e_status == 0 && i686_status == 0))
