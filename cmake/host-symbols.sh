#!/bin/sh
# host-symbols.sh <library> <output prefix> <static library>...
#
# A shared library opened by a program that has the project's static libraries
# linked in takes their code from the program. This lists the symbols the
# library leaves undefined that those static libraries define, and writes
#   <prefix>.list  a dynamic list: the program exports these symbols;
#   <prefix>.rsp   the linker options that keep their code in the program
#                  (each one named undefined) and name the list.
set -eu
library=$1
prefix=$2
shift 2
undefined=$(mktemp)
defined=$(mktemp)
trap 'rm -f "$undefined" "$defined"' EXIT
nm -D --undefined-only --format=posix "$library" | awk '{ print $1 }' | sort -u >"$undefined"
# Global definitions only: code, data, read-only data, bss, weak and unique symbols.
nm --defined-only --format=posix "$@" 2>/dev/null | awk 'NF >= 2 && $2 ~ /^[TDRBVWui]$/ { print $1 }' | sort -u >"$defined"
{
    echo "{"
    comm -12 "$undefined" "$defined" | sed 's/.*/  &;/'
    echo "};"
} >"$prefix.list.new"
# A library that takes nothing from the program (one that wraps a system
# library alone) names no list: the linker refuses an empty one.
{
    comm -12 "$undefined" "$defined" | sed 's/.*/-Wl,--undefined=&/'
    if [ -n "$(comm -12 "$undefined" "$defined")" ]; then
        echo "-Wl,--dynamic-list=$prefix.list"
    fi
} >"$prefix.rsp.new"
mv "$prefix.list.new" "$prefix.list"
mv "$prefix.rsp.new" "$prefix.rsp"
