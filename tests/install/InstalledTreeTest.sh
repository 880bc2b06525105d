#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a desktop sees it: the
# program and its command, a valid desktop entry, the icon, and a file type for every kind of
# data file the program opens, each associated with the program.
# Usage: InstalledTreeTest.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/q4install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A desktop of no known kind, whose data folders are the prefix's and a home of its own.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_CONFIG_DIRS=$work/etc
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"; fail "cmake --install"; }

program="$prefix/Corvanta/Quintrel 4/quintrel"
[ -x "$program" ] || fail "the program is not in its folder"
[ "$(readlink -f "$prefix/bin/quintrel")" = "$(readlink -f "$program")" ] ||
    fail "bin/quintrel does not lead to the program"
[ -f "$prefix/share/icons/hicolor/scalable/apps/quintrel.svg" ] || fail "no icon"

# The published RPI and CPI series lie beside the program, in the build as installed, with the
# README that names their sources and licence.
source=$(cd "$(dirname "$0")/../.." && pwd)/data/uk-price-indexes
for file in rpi.csv cpi.csv README.md; do
    cmp -s "$source/$file" "$prefix/Corvanta/Quintrel 4/uk-price-indexes/$file" ||
        fail "uk-price-indexes/$file is not installed beside the program"
    cmp -s "$source/$file" "$build/src/app/uk-price-indexes/$file" ||
        fail "uk-price-indexes/$file is not beside the program in the build"
done
grep -q "Open Government Licence" "$prefix/Corvanta/Quintrel 4/uk-price-indexes/README.md" ||
    fail "the series' licence is not installed with them"

# The help pages, a page for each help context number, and the PDF manuals lie beside the
# program, in the build as installed.
for tree in "$build/src/app" "$prefix/Corvanta/Quintrel 4"; do
    for file in Help/index.htm Help/getting-started.htm Help/style.css Help/9110.htm \
                "Manuals/Quintrel 4 Getting Started.pdf" "Manuals/Quintrel 4 User Manual.pdf"; do
        [ -s "$tree/$file" ] || fail "$file is not in $tree"
    done
done
head -c 5 "$prefix/Corvanta/Quintrel 4/Manuals/Quintrel 4 User Manual.pdf" | grep -q '%PDF-' ||
    fail "the user manual is no PDF"

entry=$prefix/share/applications/quintrel.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx "Exec=$prefix/bin/quintrel %f" "$entry" || fail "Exec does not name the command"
grep -qx "Icon=quintrel" "$entry" || fail "Icon"

[ -f "$prefix/share/mime/mime.cache" ] || fail "the MIME database was not updated"
check_kind() { # file type [associated]
    local file=$work/files/$1 type=$2
    : >"$file"
    local found
    found=$(xdg-mime query filetype "$file" 2>&1)
    [ "$found" = "$type" ] || fail "$1 is '$found', not $type"
    if [ "${3:-}" = associated ]; then
        found=$(xdg-mime query default "$type" 2>&1)
        [ "$found" = quintrel.desktop ] || fail "$type opens with '$found'"
    fi
}
mkdir -p "$work/files"
check_kind holdings.ac7 application/x-quintrel-portfolio associated
check_kind HOLDINGS.AC7 application/x-quintrel-portfolio associated
check_kind old.ac6 application/x-quintrel-portfolio-old associated
check_kind old.ac5 application/x-quintrel-portfolio-old
check_kind old.ac4 application/x-quintrel-portfolio-old
check_kind prices.oc1 application/x-quintrel-companies associated
check_kind prices.pr6 application/x-quintrel-companies-old
check_kind prices.pr5 application/x-quintrel-companies-old
check_kind prices.pr4 application/x-quintrel-companies-old
check_kind current.ba3 application/x-quintrel-bank associated
check_kind old.ba2 application/x-quintrel-bank-old associated
check_kind old.ba1 application/x-quintrel-bank-old
check_kind price.sc1 application/x-quintrel-screen associated

[ "$failures" -eq 0 ]
