#!/bin/sh
# check-shared-statics.sh <program> <library>
#
# A program with the project's static libraries linked in opens <library> at
# run time. An object of vague linkage (a static variable of an inline
# function, a static data member of a template, an inline variable, and the
# guard that says whether it was made) is emitted in every binary whose code
# uses it. The loader makes the two binaries share one copy only when the
# program exports its own; otherwise each binary reads and writes its own, and
# what the program installs there (an API table, a registry, a flag) the
# library never sees: the library's copy stays empty. So every such object that
# both define must be one the program exports, or one the list below names
# with the reason why two copies are harmless.
#
# Fails with the names of the objects that break the rule.
set -eu
program=$1
library=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Unique (u) or weak (w) objects (O) in a writable section (read-only ones, such as
# type information, vtables and the guards' constants after relocation, are alike in both
# copies). objdump's columns: address, seven flag characters, section, size, name.
writable_vague() {
    objdump -t "$1" | awk 'length($0) > 26 {
        flags = substr($0, 18, 7)
        split(substr($0, 26), rest, /[ \t]+/)
        section = rest[1]
        if (flags !~ /[uw]/ || flags !~ /O/) next
        if (section !~ /^\.(data|bss|tdata|tbss)/ || section ~ /^\.data\.rel\.ro/) next
        print $NF
    }' | sort -u
}
exported() { objdump -T "$1" | awk '$NF !~ /^\*/ { print $NF }' | sort -u; }
writable_vague "$program" >"$work/program"
writable_vague "$library" >"$work/library"
exported "$program" >"$work/program.exported"
exported "$library" >"$work/library.exported"
comm -12 "$work/program" "$work/library" >"$work/both"
# A twin is shared when the program exports its copy and the library's copy may be bound to it.
comm -12 "$work/both" "$work/program.exported" | comm -12 - "$work/library.exported" >"$work/shared"
# Harmless twins, demangled names as extended regular expressions:
# - Qt's meta-type interfaces (QtPrivate::QMetaTypeInterfaceWrapper<T>::metaType) and the
#   id caches of Q_DECLARE_METATYPE (QMetaTypeId<T>::qt_metatype_id()::metatype_id): Qt
#   registers a second interface of a type under the id of the first, found by its name, so
#   both copies carry the same id.
allowed='^(QtPrivate::QMetaTypeInterfaceWrapper<.*>::metaType|QMetaTypeId<.*>::qt_metatype_id\(\)::metatype_id)$'
fault=$(comm -23 "$work/both" "$work/shared" | c++filt | grep -Ev "$allowed" || true)
if [ -n "$fault" ]; then
    echo "$program and $library each hold their own copy of:" >&2
    echo "$fault" | head -40 >&2
    echo "(what one of them writes there the other does not see: let the library reach the program's" \
        "object through a function the program exports, or export it)" >&2
    exit 1
fi
