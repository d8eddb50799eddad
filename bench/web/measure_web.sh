#!/usr/bin/env bash
# The browser build's download size and time to the first frame (measure_web.js). Needs a web build
# (scripts/web/build.sh) and Debian's chromium; installs the browser tests' pinned driver.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$root/bench/web/measure_web.js"
