#!/usr/bin/env bash
# ./check --soak [SEED]: the tests of tests/soak at full length, then libFuzzer on each target of tests/fuzz.
# The same seed makes the same choices; only the moment of a kill is up to the machine as well.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/common.sh

seed=${1:-1}
[[ $seed =~ ^[1-9][0-9]{0,8}$ ]] || fail "The seed is a whole number from 1 to 999999999."

# An input of the slow ones is taken through the menus or a whole puzzle.
runs_for() {
  case $1 in
    profile | progress | config | daily) echo 2000 ;;
    *) echo 20000 ;;
  esac
}

# fuzz TARGET. What it finds stays in build/fuzz/runs/TARGET/, and the fuzzer runs such a file when it is given one.
fuzz() {
  local folder=build/fuzz/runs/$1
  rm -rf "$folder"
  mkdir -p "$folder"
  # Every input writes and flushes files, which in memory costs nothing.
  if (cd "$folder" && TMPDIR=/dev/shm TH_FUZZ_TARGET=$1 ../../tests/fuzzer -seed="$seed" -runs="$(runs_for "$1")" \
    -dict=dictionary.txt -max_len=4096 -timeout=120 -rss_limit_mb=3000 -detect_leaks=0 -reload=0 corpus >log 2>&1); then
    echo "$1: $(grep '^Done' "$folder/log"), $(grep -o 'cov: [0-9]*' "$folder/log" | tail -1)"
  else
    tail -n 40 "$folder/log"
    echo "$1: FAILED, see $folder"
    return 1
  fi
}

build check soak_tests
build fuzz fuzzer

say "The monkey, the kills, the full disk and seeded mutations (seed $seed)"
TH_SOAK_SEED=$seed TH_SOAK_FULL=1 ctest --preset check --parallel "$(nproc)" --verbose \
  -R '^(MonkeyPlay|Saves|Outside/Fuzz)\.'

say "Fuzzing (seed $seed)"
export seed
export -f fuzz runs_for
env -u TH_FUZZ_TARGET build/fuzz/tests/fuzzer | xargs -P "$(nproc)" -n 1 bash -c 'fuzz "$1"' fuzz
