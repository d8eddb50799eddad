#!/usr/bin/env bash
# Plays the browser build (build/web, or COASTER_WEB_DIR) in Debian's headless chromium. Without a
# browser build it says so in one line and succeeds: CI builds no web, and the desktop suite is
# not held back by it. The driver comes from the npm registry, pinned in package-lock.json.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="${COASTER_WEB_DIR:-$here/../../build/web}"

if [ ! -f "$web/coaster.html" ]; then
  echo "Browser tests skipped: no web build in $web (scripts/web/build.sh makes one)."
  exit 0
fi
cd "$here"
npm ci --no-audit --no-fund --loglevel=error
COASTER_WEB_DIR="$(cd "$web" && pwd)" npm test
