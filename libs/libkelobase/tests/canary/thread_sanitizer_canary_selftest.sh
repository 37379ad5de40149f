#!/usr/bin/env bash
# Shows that the canary turns red for each suppression that once hid the races
# of Qt's threads and was removed when those libraries were built with the
# sanitizer: it appends each entry of the list, one at a time, to the run's own
# suppressions and runs the canary with them; the test passes only when every
# such run fails. An entry marked "absent" (one that no race of the canary can
# show) must not be in the suppressions at all. So no such entry comes back
# unseen.
#   thread_sanitizer_canary_selftest.sh <program> <removed entries file>
set -u
program=$1
entries=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
suppressions=""
[[ ":${TSAN_OPTIONS:-}" =~ :suppressions=([^:]*) ]] && suppressions=${BASH_REMATCH[1]}
if [ -z "$suppressions" ] || [ ! -f "$suppressions" ]; then
    echo "canary self-test: TSAN_OPTIONS names no suppressions file" >&2
    exit 1
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvane-canary-selftest.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0 count=0
while read -r entry; do
    case "$entry" in ""|\#*) continue ;; esac
    count=$((count + 1))
    if [ "${entry#absent }" != "$entry" ]; then
        entry=${entry#absent }
        if grep -qxF -- "$entry" "$suppressions"; then
            echo "canary self-test: '$entry' is back in $suppressions" >&2
            failed=1
        else
            echo "canary self-test: '$entry' is not in the suppressions"
        fi
        continue
    fi
    cp "$suppressions" "$tmp/tsan.supp"
    printf '%s\n' "$entry" >>"$tmp/tsan.supp"
    if TSAN_OPTIONS=${TSAN_OPTIONS//"suppressions=$suppressions"/"suppressions=$tmp/tsan.supp"} \
        "$here/thread_sanitizer_canary.sh" "$program" >"$tmp/canary.log" 2>&1; then
        echo "canary self-test: with '$entry' appended the canary stays green: that entry would hide races" >&2
        failed=1
    else
        echo "canary self-test: with '$entry' appended the canary is red:"
        grep -E "^canary: .*(NOT reported|besides the deliberate)" "$tmp/canary.log" | sed 's/^/    /'
    fi
done <"$entries"
if [ "$count" -eq 0 ]; then
    echo "canary self-test: $entries lists no entry" >&2
    failed=1
fi
exit $failed
