#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program installed as a user installs it, checked with the desktop's own tools:
#   tst_install.sh BUILD_DIR VERSION LABEL_FIXTURE
# Installs the build into scratch prefixes, validates the desktop entry and the AppStream data,
# asks GLib which program opens a label, reads the manual page, and starts the installed program
# through its desktop entry, with `gio launch` and with the generic `xdg-open`, on a label whose
# name holds a space and Japanese. Every failed check is one line; the exit status is 1 if any.
set -uo pipefail

build=$1 version=$2 fixture=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The started program is found by its installed binary, so nothing else running is touched.
program_pid() {
    local found
    found=$(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$1" 2>/dev/null | head -n 1)
    [[ -n $found ]] || return 1
    found=${found#/proc/}
    echo "${found%/exe}"
}

# launch_check NAME PREFIX LABEL_DIR COMMAND...: runs COMMAND in LABEL_DIR with a fresh home
# folder and the prefix as the desktop's data folders; the program must start in the home folder
# with the label's full path, and load it: quitting writes the backup of the label it holds into the
# working folder, which is then the label itself.
launch_check() {
    local name=$1 prefix=$2 labels=$3
    shift 3
    local home
    home=$(dirname "$labels")/home-$name
    mkdir -p "$home"
    local label="私の テープ.cab"
    (
        cd "$labels" || exit 1
        export HOME=$home XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/share
        unset XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR QT_QPA_PLATFORM WAYLAND_DISPLAY
        "$@" >"$home/launcher.log" 2>&1 &
    )
    local pid="" tries
    for ((tries = 0; tries < 300; ++tries)); do
        pid=$(program_pid "$prefix/bin/plimo") && break
        sleep 0.1
    done
    if [[ -z $pid ]]; then
        fail "$name: the program did not start: $(cat "$home/launcher.log")"
        return
    fi
    [[ $(readlink "/proc/$pid/cwd") == "$home" ]] ||
        fail "$name: runs in $(readlink "/proc/$pid/cwd"), not in the home folder"
    local last
    last=$(tr '\0' '\n' <"/proc/$pid/cmdline" | tail -n 1)
    [[ $last == "$labels/$label" ]] || fail "$name: started on '$last', not on '$labels/$label'"

    local window=""
    for ((tries = 0; tries < 300; ++tries)); do
        window=$(xdotool search --pid "$pid" --name PLIMO95 2>/dev/null | head -n 1) && [[ -n $window ]] && break
        sleep 0.1
    done
    if [[ -z $window ]]; then
        fail "$name: no window"
    else
        # Quit from the menu and answer the question: the backup is written after the answer.
        sleep 0.5
        xdotool mousemove --window "$window" 60 120
        local key
        for key in alt+f q Return; do
            sleep 0.5
            xdotool key "$key"
        done
        for ((tries = 0; tries < 300; ++tries)); do
            [[ -s $home/backup.cab ]] && break
            sleep 0.1
        done
        cmp -s "$home/backup.cab" "$labels/$label" ||
            fail "$name: the backup written at quitting is not the label it was started on"
    fi
    kill "$pid" 2>/dev/null
}

scratch=$(mktemp -d)
server=""
trap '[[ -n $server ]] && kill "$server"; rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
spaced="$scratch/a prefix with spaces"
for where in "$prefix" "$spaced"; do
    if ! cmake --install "$build" --prefix "$where" >"$scratch/install.log" 2>&1; then
        cat "$scratch/install.log" >&2
        fail "cmake --install --prefix '$where'"
        exit 1
    fi
done

# The entry and what it names.
for where in "$prefix" "$spaced"; do
    entry=$where/share/applications/plimo.desktop
    answer=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed on $entry"
    [[ -z $answer ]] || fail "desktop-file-validate on $entry: $answer"
    tryexec=$(sed -n 's/^TryExec=//p' "$entry")
    [[ -x $tryexec && $tryexec == "$where/"* ]] ||
        fail "TryExec '$tryexec' is not a program under the prefix '$where'"
done
grep -qx 'Exec="'"$spaced"'/libexec/plimo/plimo-launch" %f' "$spaced/share/applications/plimo.desktop" ||
    fail "a prefix with spaces is not quoted in Exec"
categories=$(sed -n 's/^Categories=//p' "$prefix/share/applications/plimo.desktop")
main=0
for category in ${categories//;/ }; do
    case $category in
    AudioVideo | Audio | Video | Development | Education | Game | Graphics | Network | Office | Science | Settings | System | Utility)
        main=$((main + 1)) ;;
    esac
done
((main == 1)) || fail "the entry has $main main categories: $categories"

# Icons: the drawing and a PNG of each hicolor size, at that size.
[[ -s $prefix/share/icons/hicolor/scalable/apps/plimo.svg ]] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/plimo.png
    got=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [[ $got == "PNG ${size}x${size}" ]] || fail "icon $icon: $got"
done

# AppStream.
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [[ ${#metainfo[@]} -ne 1 || ! -f ${metainfo[0]} ]]; then
    fail "not one metainfo file: ${metainfo[*]}"
else
    answer=$(appstreamcli validate --no-net "${metainfo[0]}" 2>&1) ||
        fail "appstreamcli validate: $answer"
    grep -E '^(E|W):' <<<"$answer" && fail "appstreamcli validate warns: $answer"
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")
    [[ $(basename "${metainfo[0]}") == "$id.metainfo.xml" ]] || fail "metainfo not named by its id $id"
    for lang in en ja; do
        if [[ $lang == en ]]; then pattern='<summary>'; else pattern='<summary xml:lang="ja">'; fi
        grep -q "$pattern" "${metainfo[0]}" || fail "no $lang summary in the metainfo"
    done
    grep -q '<mediatype>application/x-plimo-label</mediatype>' "${metainfo[0]}" ||
        fail "the metainfo does not name the label type"
fi

# File types, as GLib sees them under the prefix: labels by their content, in both encodings;
# a Cabinet archive of the same extension stays an archive.
export XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/share
mkdir -p "$scratch/types"
cp "$fixture" "$scratch/types/cp932.cab"
printf '\xef\xbb\xbf"Plimo_v2.1_Data"\r\n' >"$scratch/types/utf8.cab"
printf 'MSCF\0\0\0\0' >"$scratch/types/archive.cab"
for case in "cp932.cab application/x-plimo-label" "utf8.cab application/x-plimo-label" \
    "archive.cab application/vnd.ms-cab-compressed"; do
    file=${case%% *} want=${case#* }
    got=$(gio info -a standard::content-type "$scratch/types/$file" | sed -n 's/.*content-type: //p')
    [[ $got == "$want" ]] || fail "$file is seen as '$got', not $want"
done
default=$(gio mime application/x-plimo-label | head -n 1)
[[ $default == *"plimo.desktop"* ]] || fail "default for labels: $default"
unset XDG_DATA_HOME XDG_DATA_DIRS

# The version, from the build's one source of it.
answer=$("$prefix/bin/plimo" --version 2>&1)
status=$?
[[ $status -eq 0 && $answer == "plimo $version" ]] || fail "--version: status $status, '$answer'"

# The English: the translation and the help's English edition installed, and the translation
# found by the installed program (a prefix with spaces too) on an English desktop.
for where in "$prefix" "$spaced"; do
    for file in share/plimo/translations/plimo_en.qm share/plimo/plimo95_en.hlp; do
        [[ -s $where/$file ]] || fail "no $file under '$where'"
    done
    answer=$(cd "$scratch" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 \
        "$where/bin/plimo" --dump no-such-label.cab 2>&1 >/dev/null)
    [[ -n $answer && $answer != *"translation"* ]] ||
        fail "the program installed under '$where' in English says: $answer"
done

# The manual page: read without a warning, and it names every mode and option --help lists, each
# exit status and PLIMO_TODAY.
page=$prefix/share/man/man1/plimo.1.gz
warnings=$(MANWIDTH=100 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man -l warns: $warnings"
text=$(MANWIDTH=100 man -l "$page" 2>/dev/null | col -bx)
[[ -n $text ]] || fail "man -l shows nothing"
for option in $("$prefix/bin/plimo" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "the manual page does not name $option"
done
exits=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
for status in 0 1 2 64; do
    grep -qE "^ +$status( |$)" <<<"$exits" || fail "the manual page does not explain exit status $status"
done
grep -q PLIMO_TODAY <<<"$text" || fail "the manual page does not name PLIMO_TODAY"
# The SYNOPSIS has a form for every one the MODES section documents (its mode and the words
# before the first bracket, as "--export OUT --sheet").
synopsis=$(sed -n '/^SYNOPSIS/,/^[A-Z]/p' <<<"$text" | tr -s ' \n' ' ')
while read -r form; do
    grep -qF -- "plimo $form" <<<"$synopsis" || fail "the SYNOPSIS has no form 'plimo $form'"
done < <(sed -n '/^MODES/,/^[A-Z]/p' <<<"$text" | grep -E '^       --' | sed 's/^ *//; s/  .*//; s/ *\[.*//; s/ [A-Z][a-z].*//' | tr -s ' ')
# In every locale, the C and POSIX ones (ASCII) included, the page is read without a troff
# warning of any kind and keeps the printer's message, there given by its code points.
for locale in C POSIX C.UTF-8; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man under LC_ALL=$locale warns: $warnings"
    shown=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>/dev/null | col -bx | tr -s ' \n' ' ')
    case $locale in
    C.UTF-8) message='"プリンターのエラーです。"' ;;
    *) message='"U+30D7 U+30EA U+30F3 U+30BF U+30FC U+306E U+30A8 U+30E9 U+30FC U+3067 U+3059 U+3002"' ;;
    esac
    grep -qF -- "$message" <<<"$shown" || fail "man under LC_ALL=$locale loses the printer's message"
done
# The usage fits a terminal of 80 columns, one form a line.
usage=$("$prefix/bin/plimo" --help)
long=$(awk 'length($0) > 80' <<<"$usage")
[[ -z $long ]] || fail "plimo --help is wider than 80 columns: $long"

# Started through the desktop entry.
labels=$scratch/labels
mkdir -p "$labels"
# The fixture's picture is a file beside it; the label names the shipped picture instead, so that
# no message box stands in front of the window.
sed 's/"peer-card.png"/"default.bmp"/' "$fixture" >"$labels/私の テープ.cab"
# An X server of this run's own: Xvfb picks a free display itself and names it, so that runs side
# by side do not meet. Without -noreset it resets when one started program's last window goes, and
# refuses the next program while it does.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
for ((tries = 0; tries < 300; ++tries)); do
    [[ -s $scratch/display ]] && break
    sleep 0.1
done
if [[ ! -s $scratch/display ]]; then
    fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
else
    export DISPLAY=:$(head -n 1 "$scratch/display")
    for ((tries = 0; tries < 300; ++tries)); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "cannot reach Xvfb on $DISPLAY: $(cat "$scratch/xvfb.log")"
    launch_check gio "$prefix" "$labels" \
        gio launch "$prefix/share/applications/plimo.desktop" "私の テープ.cab"
    launch_check xdg-open "$prefix" "$labels" xdg-open "私の テープ.cab"
    # GLib reads the quoting of a path with a space; xdg-open's own parser cannot.
    launch_check gio-spaced "$spaced" "$labels" \
        gio launch "$spaced/share/applications/plimo.desktop" "私の テープ.cab"
fi

((failures == 0)) && echo "all install checks passed"
exit $((failures > 0))
