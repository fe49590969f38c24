#!/usr/bin/env bash
# The Debian package, made as the README says and opened as dpkg would:
#   tst_debian_package.sh BUILD_DIR VERSION
# Every failed check is one line; the exit status is 1 if any.
set -uo pipefail
build=$1 version=$2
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

# lintian: no error. Its warnings and notes are shown for the reader.
answer=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
echo "lintian: ${answer:-no tags}"
grep -q '^E: ' <<<"$answer" && fail "lintian reports errors"

((failures == 0)) && echo "all package checks passed"
exit $((failures > 0))
