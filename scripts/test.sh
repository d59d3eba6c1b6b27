#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, then the end-to-end tests of the
# player under Wine. Ends with both summaries; fails when either fails.
#   SSS_BUILD_ROOT  where the build folders go (default build)
set -uo pipefail
cd "$(dirname "$0")/.."
root=${SSS_BUILD_ROOT:-build}
export SSS_BUILD_ROOT=$root
bash scripts/install-deps.sh || exit 1
bash scripts/build.sh || exit 1

ctest --test-dir "$root/native" --output-on-failure 2>&1 | tee "$root/unit-tests.log"
unit_status=${PIPESTATUS[0]}

SSS_E2E_BUILD=$root/win64 bash scripts/e2e.sh
e2e_status=$?

echo
echo "== unit tests (ctest):"
grep -E 'tests passed|tests failed|The following tests FAILED|^[[:space:]]+[0-9]+ - |Total Test time' "$root/unit-tests.log"
echo "== end-to-end tests (Wine):"
grep -E '^\[==========\] .* ran|^\[  PASSED  \]|^\[  FAILED  \]|FAILED TESTS?$' "$root/win64/e2e/e2e.log" 2>/dev/null ||
  echo "did not run"
((unit_status == 0 && e2e_status == 0))
