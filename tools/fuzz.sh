#!/bin/sh
# Runs the libFuzzer builds of the fuzz targets (`make fuzz`). Each target
# fuzzes for the given number of seconds, starting from its committed corpus
# (tests/fuzz/corpus/<name>/) and from seeds it makes afresh. Then the corpus
# is made anew: the fresh seeds, the inputs of found faults (files named
# regression-*, always kept) and, merged onto them (libFuzzer -merge=1), the
# inputs of the old corpus and of the run that reach code those do not
# (counted by edges, not hit counts, which keeps the corpus small), the
# smallest first while the target's corpus stays within FUZZ_CORPUS_KB
# (100 by default). Inputs that take longer than FUZZ_SLOW_MS (200 by
# default) for one run are left out, so that `make test`'s pass over the
# corpus stays short (a kept regression input stays whatever its time).
# A fault leaves its input as <build>/fuzz-artifacts/<name>/crash-* (or
# leak-*, timeout-*, oom-*), shows the end of the target's log
# (<build>/fuzz-<name>.log) and makes the run fail after the other targets.
# With FUZZ_RENEW=0 (`make fuzz-check`, which CI runs) the corpus stays as
# it is: the targets only fuzz. Every run is on an X display of its own
# (tools/own-display.sh): the targets of the windows need one. The large
# regression inputs of tests/fuzz/large/<name>/ are the test pass's only:
# libFuzzer tries no input longer than the longest it starts from.
#
# Usage: tools/fuzz.sh BUILD_DIR SECONDS [NAME...]   (all targets by default)
set -eu
build=$(cd "$1" && pwd)
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
    set -- $(cd "$build/tests/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi
# Hangs and runaway memory are faults too; leaks of the system libraries
# are not ours.
options="-timeout=30 -rss_limit_mb=2560"
display="$root/tools/own-display.sh"
renew=${FUZZ_RENEW:-1}
budget=$((${FUZZ_CORPUS_KB:-100} * 1024))
slow_ms=${FUZZ_SLOW_MS:-200}
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
failed=""
for name in "$@"; do
    bin=$build/tests/fuzz/fuzz_$name
    corpus=$root/tests/fuzz/corpus/$name
    work=$build/fuzz-work/$name
    seeds=$build/fuzz-seeds/$name
    merged=$build/fuzz-merged/$name
    artifacts=$build/fuzz-artifacts/$name
    log=$build/fuzz-$name.log
    slow=$build/fuzz-slow-$name.txt
    rm -rf "$work" "$seeds" "$merged"
    : >"$slow"
    mkdir -p "$work" "$corpus" "$artifacts" "$merged"
    QLM_FUZZ_WRITE_SEEDS=$seeds ASAN_OPTIONS=detect_leaks=0 "$display" "$bin" >/dev/null
    echo "fuzz_$name: $seconds s from $(ls "$corpus" | wc -l) corpus files and $(ls "$seeds" | wc -l) seeds"
    if ! "$display" "$bin" $options -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "$corpus" "$seeds" >"$log" 2>&1; then
        failed="$failed $name"
        tail -n 60 "$log"
    fi
    if [ "$renew" = 0 ]; then
        echo "fuzz_$name: $(grep -h -o 'cov: [0-9]*' "$log" | tail -n 1), the corpus left as it was"
        continue
    fi
    before=$(ls "$corpus" | wc -l)
    cp "$seeds"/* "$merged"/
    find "$corpus" -maxdepth 1 -name 'regression-*' -exec cp {} "$merged"/ \;
    if "$display" "$bin" $options -merge=1 -use_counters=0 "$merged" "$corpus" "$work" >>"$log" 2>&1; then
        # The inputs too slow for the corpus: libFuzzer runs the files named
        # once each and reports "Executed <file> in <n> ms".
        "$display" "$bin" $options "$merged"/* 2>&1 |
            sed -n 's/^Executed \(.*\) in \([0-9]*\) ms$/\2 \1/p' |
            awk -v limit="$slow_ms" '$1 > limit { sub(/^[0-9]+ /, ""); sub(/.*\//, ""); print }' >"$slow"
        # Seeds and regressions first, then the smallest of the rest while
        # the corpus stays within its budget.
        find "$corpus" -maxdepth 1 -type f -delete
        cp "$seeds"/* "$corpus"/
        find "$merged" -maxdepth 1 -name 'regression-*' -exec cp {} "$corpus"/ \;
        ls -Sr "$merged" | while read -r file; do
            [ -e "$corpus/$file" ] && continue
            grep -qxF "$file" "$slow" && continue
            used=$(du -cb "$corpus" | tail -n 1 | cut -f 1)
            size=$(stat -c %s "$merged/$file")
            [ $((used + size)) -gt "$budget" ] && break
            cp "$merged/$file" "$corpus/"
        done
    else
        echo "fuzz_$name: the merge failed; the corpus stays as it was (see $log)"
    fi
    echo "fuzz_$name: $(grep -h -o 'cov: [0-9]*' "$log" | tail -n 1), corpus $before -> $(ls "$corpus" | wc -l) files ($(wc -l <"$slow") slow inputs left out)"
done
if [ -n "$failed" ]; then
    echo "Faults found by:$failed (inputs under $build/fuzz-artifacts/)" >&2
    exit 1
fi
