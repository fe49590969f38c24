#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made as the README says and opened as dpkg would:
#   tst_debian_package.sh BUILD_DIR VERSION HARDENED
# HARDENED is ON when the build has Debian's hardening flags (the sanitizer build has not, and is
# then not checked for them).
# Every failed check is one line; the exit status is 1 if any.
set -uo pipefail
build=$1 version=$2 hardened=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack -G DEB"
    exit 1
fi
deb=$scratch/out/plimo_${version}_amd64.deb
[[ -f $deb ]] || { fail "no $deb: $(ls "$scratch/out")"; exit 1; }

# Dependencies: the libraries it links, found by dpkg-shlibdeps, and what it loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6widgets6 libqt6printsupport6 libcups2 libc6 \
    fonts-ipafont-gothic fonts-ipafont-mincho libqt6sql6-sqlite qt6-translations-l10n; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
# Everything under /usr; the program's own files where the installed program looks for them.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] || fail "files outside /usr: $outside"
for file in bin/plimo libexec/plimo/plimo-launch share/plimo/plimo95.hlp share/plimo/default.bmp \
    share/plimo/plimo95_en.hlp share/plimo/translations/plimo_en.qm \
    share/applications/plimo.desktop share/man/man1/plimo.1.gz share/icons/hicolor/48x48/apps/plimo.png \
    share/mime/packages/plimo-label.xml share/doc/plimo/copyright; do
    [[ -s $root/usr/$file ]] || fail "the package has no /usr/$file"
done
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "the package has no metainfo"
grep -qx 'Exec=/usr/libexec/plimo/plimo-launch %f' "$root/usr/share/applications/plimo.desktop" ||
    fail "the entry does not start /usr/libexec/plimo/plimo-launch: $(grep Exec "$root/usr/share/applications/plimo.desktop")"
# The caches are the installing system's: a package that ships them would clash.
[[ ! -e $root/usr/share/mime/mime.cache && ! -e $root/usr/share/applications/mimeinfo.cache ]] ||
    fail "the package ships a desktop or MIME cache"
answer=$("$root/usr/bin/plimo" --version 2>&1)
[[ $answer == "plimo $version" ]] || fail "the packaged program's --version: $answer"
# The packaged program finds its English where it is installed: an English desktop's run has no
# word of a missing translation.
answer=$(cd "$scratch" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 \
    "$root/usr/bin/plimo" --dump no-such-label.cab 2>&1 >/dev/null)
[[ -n $answer && $answer != *"translation"* ]] ||
    fail "the packaged program in English says: $answer"

# The licence, in Debian's machine-readable form.
copyright=$root/usr/share/doc/plimo/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file does not name GPL-3.0-or-later"

# Stripped as Debian strips: no symbol table, no debugging information, no compiler notes.
binary=$root/usr/bin/plimo
sections=$(readelf -SW "$binary")
for section in .symtab .debug_info .comment; do
    grep -qF " $section " <<<"$sections" && fail "the packaged binary keeps $section"
done
# Hardened as Debian hardens, read off the binary itself: position independent, relocations
# read-only and bound at start, the stack protector and the fortified functions linked.
if [[ $hardened == ON ]]; then
    dynamic=$(readelf -dW "$binary")
    grep -qE 'FLAGS_1\).*PIE' <<<"$dynamic" || fail "the binary is not PIE"
    grep -qE '\(FLAGS\) .*BIND_NOW|FLAGS_1\).*NOW' <<<"$dynamic" || fail "the binary is not bound at start (-z now)"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "the binary has no read-only relocations (-z relro)"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "the binary has no stack protector"
    grep -qE '__[a-z]+_chk(@| |$)' <<<"$symbols" || fail "the binary calls no fortified function"
fi

# lintian with every tag shown, informational and pedantic ones included: no error, no hardening
# tag in a hardened build, nothing about stripping. The rest is shown for the reader.
answer=$(lintian -I --pedantic "$deb" 2>&1 | grep -v 'running with root privileges')
echo "lintian: ${answer:-no tags}"
grep -q '^E: ' <<<"$answer" && fail "lintian reports errors"
if [[ $hardened == ON ]]; then
    grep -q ' hardening-' <<<"$answer" && fail "lintian reports hardening tags"
fi
grep -qE ' (unstripped-binary-or-object|binary-has-unneeded-section)' <<<"$answer" &&
    fail "lintian reports an unstripped binary"

# The packagers' build dependencies: the README's one apt-get line is scripts/setup's list, and it
# holds what building the program uses. Every header a source of the program included, every
# library it links and every tool its build runs belongs to a package of that list, to one of
# their dependencies or to an essential package; and configuring the program alone from the
# sources names nothing it could not find.
source=$(cd "$(dirname "$0")/../.." && pwd)
listed=$("$source/scripts/setup" --list --build-deps | tr '\n' ' ')
readme=$(sed -n 's/^    sudo apt-get install --no-install-recommends //p' "$source/README.md")
[[ "$readme " == "$listed" ]] || fail "the README's build dependencies '$readme' are not scripts/setup's '$listed'"
closure=$(dpkg-query -W -f='${Package}\t${Essential}\t${Provides}\t${Depends}, ${Pre-Depends}\n' | awk -F'\t' -v roots="$listed" '
    function name(s) { sub(/^ +/, "", s); sub(/[ (].*/, "", s); sub(/:.*/, "", s); return s }
    {
        installed[$1] = 1; depends[$1] = $4
        if ($2 == "yes") essential[$1] = 1
        n = split($3, provided, ",")
        for (i = 1; i <= n; i++) if (name(provided[i]) != "") providers[name(provided[i])] = providers[name(provided[i])] " " $1
    }
    function add(p,   n, i, groups, alternatives, m, j, q, k, via, v) {
        if (p in seen) return
        seen[p] = 1
        n = split(depends[p], groups, ",")
        for (i = 1; i <= n; i++) {
            m = split(groups[i], alternatives, "|")
            for (j = 1; j <= m; j++) {
                q = name(alternatives[j])
                if (q == "") continue
                if (q in installed) add(q)
                k = split(providers[q], via, " ")
                for (v = 1; v <= k; v++) add(via[v])
            }
        }
    }
    END {
        split(roots, list, " ")
        for (r in list) add(list[r])
        for (e in essential) add(e)
        for (p in seen) print p
    }')
used=$( (cat $(find "$build/src" -name '*.o.d') 2>/dev/null | tr ' \\' '\n\n' | grep '^/usr/'
    cat $(find "$build/src" -name link.txt) | tr ' ' '\n' | grep '^/usr/'
    sed -n 's/^\(CMAKE_CXX_COMPILER\|PLIMO_RSVG_CONVERT\|PLIMO_GZIP\):[A-Z]*=//p' "$build/CMakeCache.txt") |
    sort -u)
[[ $(wc -l <<<"$used") -gt 100 ]] || fail "too few files of the build were found to check: $used"
owners=$(dpkg -S $(for file in $used; do readlink -f "$file"; echo "$file"; done | sort -u) 2>/dev/null |
    sed 's/: .*//' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)
for owner in $owners; do
    grep -qx "$owner" <<<"$closure" || fail "the build uses $owner, which the build dependencies do not bring"
done
configure=$scratch/configure
cmake -S "$source" -B "$configure" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
    fail "configuring the program alone failed: $(tail -n 5 "$scratch/configure.log")"
grep 'Could NOT find' "$scratch/configure.log" && fail "configuring names a package it could not find"

((failures == 0)) && echo "all package checks passed"
exit $((failures > 0))
