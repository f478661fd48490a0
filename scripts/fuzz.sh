#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20) from its seed
# corpus. A crash, hang, leak or sanitizer report fails the run. Long run: scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
source scripts/deps.sh
SPELLFRAME_PACKAGES+=("${SPELLFRAME_TEST_PACKAGES[@]}")
spellframe_install_deps
cmake --preset fuzz >/dev/null
targets=(fuzz_script fuzz_episode fuzz_phrases fuzz_string_table fuzz_settings)
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus=tests/fuzz/corpus/${t#fuzz_}
  work=$(mktemp -d)
  echo "== $t for ${seconds}s"
  build/fuzz/tests/fuzz/$t -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$work/" "$work" "$corpus" 2>&1 | tail -n 3
  rm -rf "$work"
done
echo "fuzz: all targets ran ${seconds}s without a finding"
