#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan + UBSan) and runs each for a
# while (COASTER_FUZZ_SECONDS each, 10 by default). Fails on any crash, leak, timeout or
# out-of-memory. The content readers' targets start from the shipped content files and use the
# JSON dictionary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build="${COASTER_FUZZ_BUILD:-build/fuzz}"
seconds="${COASTER_FUZZ_SECONDS:-10}"

jobs="${COASTER_FUZZ_JOBS:-$(nproc)}"

# The content readers' targets read JSON; each starts from its shipped file as well (the level
# list's seeds are single levels of it, small enough to mutate quickly).
declare -A shipped=(
  [ChestConfigFuzz]=content/chests.json
  [AdSettingsFuzz]=content/ad-ids.json
  [AdsProfileFuzz]=content/ads-profile.json
  [ColorsConfigFuzz]=content/colors.json
  [GameSettingsFuzz]=content/settings.json
  [LevelListFuzz]=
  [RemoteValuesFuzz]=
  [SceneSettingsFuzz]=content/scene.json
  [SkinCatalogFuzz]=content/skins.json
  [TimeServiceAnswerFuzz]=
)

targets=()
for source in tests/fuzz/*.cpp; do
  [ -e "$source" ] || continue
  targets+=("$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCOASTER_FUZZ=ON -DCOASTER_TESTS=OFF -DCOASTER_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
  # Work on a copy of the seeds, so new inputs stay out of the source tree.
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  if [ -d "tests/fuzz/corpus/$target" ]; then
    cp -n "tests/fuzz/corpus/$target"/* "$work"/ 2>/dev/null || true
  fi
  options=()
  if [ -n "${shipped[$target]+set}" ]; then
    options+=(-dict=tests/fuzz/json.dict)
    if [ -n "${shipped[$target]}" ]; then
      cp "${shipped[$target]}" "$work/shipped"
    fi
  fi
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "${options[@]}" "$work" \
      >"$build/$target.log" 2>&1; then
    echo "fuzz: $target FAILED; input and log in $artifacts and $build/$target.log" >&2
    tail -n 40 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran clean (${#targets[@]} targets)"
