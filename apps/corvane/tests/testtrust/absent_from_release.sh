#!/bin/sh
# absent_from_release.sh <source tree> <dependency cache> <C compiler> <C++ compiler>
# Configures (never builds) a scratch tree of the project as RelWithDebInfo with
# the tests on, and checks that it defines no corvane-testtrust target while it
# does define the client and the trust library beside it.
set -eu
source_dir=$1 deps_dir=$2 cc=$3 cxx=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$source_dir" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_SANITIZE=OFF \
    -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCHMARKS=OFF -DCORVANE_DEPS_DIR="$deps_dir" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log"
    echo "the RelWithDebInfo scratch tree did not configure" >&2
    exit 1
fi
targets=$(ninja -C "$scratch" -t targets all | cut -d: -f1)
for present in corvane testsupport_trust corvane-testplatform; do
    if ! printf '%s\n' "$targets" | grep -qx "$present"; then
        echo "the scratch tree lacks the target $present: the listing is not what this check expects" >&2
        exit 1
    fi
done
if printf '%s\n' "$targets" | grep -q 'corvane-testtrust'; then
    echo "a RelWithDebInfo tree defines corvane-testtrust:" >&2
    printf '%s\n' "$targets" | grep 'corvane-testtrust' >&2
    exit 1
fi
echo "no corvane-testtrust target in a RelWithDebInfo tree"
