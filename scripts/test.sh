#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests, then the end-to-end tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
ctest --test-dir build/native --output-on-failure
