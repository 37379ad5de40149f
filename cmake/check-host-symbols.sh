#!/bin/sh
# check-host-symbols.sh <program> <library>
#
# Fails when <library> leaves a symbol undefined that neither <program> exports
# nor one of the shared libraries <library> needs defines: the program could
# not open it.
set -eu
program=$1
library=$2
undefined=$(mktemp)
defined=$(mktemp)
trap 'rm -f "$undefined" "$defined"' EXIT
# Strong references only: a weak one may stay unresolved.
nm -D --undefined-only --format=posix "$library" | awk '$2 == "U" { sub(/@.*/, "", $1); print $1 }' | sort -u >"$undefined"
{
    nm -D --defined-only --format=posix "$program"
    # "name => /path (address)", and the loader itself as "/path (address)".
    ldd "$library" | awk '$3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' | while read -r needed; do
        nm -D --defined-only --format=posix "$needed"
    done
} | awk '{ sub(/@.*/, "", $1); print $1 }' | sort -u >"$defined"
missing=$(comm -23 "$undefined" "$defined")
if [ -n "$missing" ]; then
    echo "$program does not provide what $library needs:" >&2
    echo "$missing" | head -20 >&2
    exit 1
fi
