#!/bin/bash
# signals.sh HARNESS IMAGE SCRIPT WORK - qemuboard on a firmware that spins,
# stopped by TERM, INT and HUP in turn: each time the harness must end, its
# QEMU child must be gone and its temporary folder (under TMPDIR, pointed
# at WORK here so it can be looked at) removed. The waits below only bound
# how long a broken harness is given; nothing is timed.
harness=$1 image=$2 script=$3 work=$4
if [ ! -e "$image" ]; then
    echo "board test skipped: no image $image"
    exit 0
fi
# Job control, so that the harness does not start with SIGINT ignored as a
# script's background job would.
set -m
fail() { echo "FAIL ($sig): $*"; exit 1; }
# Ends a harness that failed the test, and its children, by their ids.
stop() { local kids; kids=$(pgrep -P "$1"); kill -KILL "$1" $kids 2>/dev/null; }
# Polls a condition up to 30 s.
within() { for _ in $(seq 300); do eval "$1" && return 0; sleep 0.1; done; return 1; }

for sig in TERM INT HUP; do
    rm -rf "$work"
    mkdir -p "$work"
    TMPDIR=$work VL_INPUT=$script "$harness" --timeout 600 "$image" 2>"$work.err" &
    pid=$!
    # Running once QEMU has connected to the serial socket (a connected
    # socket, state 03, bound to its path in /proc/net/unix).
    within '[ -S "$(echo "$work"/qemuboard.*/uart0)" ]' || { stop $pid; fail "no qemuboard.* folder with a serial socket in $work"; }
    uart=$(echo "$work"/qemuboard.*/uart0)
    within 'awk -v p="$uart" '"'"'$6 == "03" && $8 == p { found = 1 } END { exit !found }'"'"' /proc/net/unix' ||
        { stop $pid; fail "QEMU did not connect"; }
    child=$(pgrep -P $pid)
    [ -n "$child" ] || { stop $pid; fail "no QEMU child"; }
    kill -s $sig $pid
    within '! kill -0 $pid 2>/dev/null' || { stop $pid; fail "the harness is still running"; }
    wait $pid
    status=$?
    [ $status -ne 0 ] || fail "the harness ended with status 0"
    if kill -0 $child 2>/dev/null && [ "$(ps -o comm= -p $child)" != "" ]; then
        state=$(ps -o stat= -p $child)
        kill -KILL $child
        fail "QEMU ($child, state $state) survived the harness"
    fi
    left=$(ls -A "$work")
    [ -z "$left" ] || fail "left behind in TMPDIR: $left"
done
rm -rf "$work" "$work.err"
echo "qemuboard cleans up on TERM, INT and HUP"
