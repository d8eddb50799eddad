#!/usr/bin/env bash
# Builds one include probe of the build folder and checks the verdict: "allowed" must compile,
# "refused" must fail because the compiler cannot find the header (which does exist).
set -uo pipefail
build="$1" target="$2" file="$3" header="$4" verdict="$5"

if [ ! -f "$file" ]; then
  echo "probe $target: $header does not exist, so the probe proves nothing"
  exit 1
fi
output="$(cmake --build "$build" --target "$target" 2>&1)"
status=$?
case "$verdict" in
  allowed)
    if [ $status -ne 0 ]; then
      echo "$output"
      echo "probe $target: $header should compile but does not"
      exit 1
    fi
    ;;
  refused)
    if [ $status -eq 0 ]; then
      echo "probe $target: $header compiled, so the layer sees a folder it must not"
      exit 1
    fi
    if ! grep -q "$header: No such file or directory" <<<"$output"; then
      echo "$output"
      echo "probe $target: failed, but not for want of $header"
      exit 1
    fi
    ;;
  *)
    echo "probe $target: unknown verdict $verdict"
    exit 1
    ;;
esac
echo "probe $target: $header $verdict as expected"
