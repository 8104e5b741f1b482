#!/bin/bash
# signals.sh HARNESS IMAGE SCRIPT WORK - cortexmboard on a firmware that spins,
# stopped by TERM, INT and HUP in turn: each time the harness must end, its
# QEMU child must be gone and its temporary folder (under TMPDIR, pointed
# at WORK here so it can be looked at) removed. Each step waits for the
# event it needs, however long a loaded machine takes, and stops waiting
# when the harness has ended; the one deadline (below ctest's limit for the
# test) only bounds a broken harness, so nothing is timed.
harness=$1 image=$2 script=$3 work=$4
if [ ! -e "$image" ]; then
    echo "board test skipped: no image $image"
    exit 0
fi
# Job control, so that the harness does not start with SIGINT ignored as a
# script's background job would.
set -m
fail() {
    echo "FAIL ($sig): $*"
    [ -s "$work.err" ] && { echo "the harness's stderr:"; cat "$work.err"; }
    exit 1
}
# Ends a harness that failed the test, and its children, by their ids.
stop() { local kids; kids=$(pgrep -P "$1"); kill -KILL "$1" $kids 2>/dev/null; }
# Waits until a condition holds (0), the harness has ended (1) or the
# script's deadline has passed (2).
deadline=$((SECONDS + 270))
await() {
    until eval "$1"; do
        kill -0 $pid 2>/dev/null || { eval "$1" && return 0; return 1; }
        [ $SECONDS -lt $deadline ] || return 2
        sleep 0.1
    done
}
# Why a wait failed, from await's status.
why() { [ "$1" = 1 ] && echo "the harness ended first" || echo "still not so after $((SECONDS - start)) s"; }

for sig in TERM INT HUP; do
    rm -rf "$work"
    mkdir -p "$work"
    TMPDIR=$work VL_INPUT=$script "$harness" --timeout 600 "$image" 2>"$work.err" &
    pid=$! start=$SECONDS
    # Running once QEMU has connected to the serial socket (a connected
    # socket, state 03, bound to its path in /proc/net/unix).
    await '[ -S "$(echo "$work"/cortexmboard.*/uart0)" ]' ||
        { r=$?; stop $pid; fail "no cortexmboard.* folder with a serial socket in $work: $(why $r)"; }
    uart=$(echo "$work"/cortexmboard.*/uart0)
    await 'awk -v p="$uart" '"'"'$6 == "03" && $8 == p { found = 1 } END { exit !found }'"'"' /proc/net/unix' ||
        { r=$?; stop $pid; fail "QEMU did not connect to $uart: $(why $r)"; }
    child=$(pgrep -P $pid)
    [ -n "$child" ] || { stop $pid; fail "no QEMU child"; }
    kill -s $sig $pid
    await '! kill -0 $pid 2>/dev/null' || { r=$?; stop $pid; fail "the harness is still running: $(why $r)"; }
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
echo "cortexmboard cleans up on TERM, INT and HUP"
