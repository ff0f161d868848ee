#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, as a package build does, and
# checks what arrived with the tools desktops and distributions check it
# with: desktop-file-validate, appstreamcli, the icon sizes, man. Also checks
# that a second prefix is honoured and that nothing is written outside DESTDIR.
# Usage: tests/install_check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for prefix in /usr /opt/quillmark; do
  dest=$work/dest$prefix
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install --prefix $prefix"; continue; }
  root=$dest$prefix
  # The manifest names the files without DESTDIR; each must be under it.
  while read -r installed; do
    case "$installed" in "$prefix"/*) ;; *) fail "installed outside the prefix: $installed" ;; esac
    [ -f "$dest$installed" ] || fail "not installed under DESTDIR: $installed"
  done <"$build/install_manifest.txt"
  [ -x "$root/bin/quillmark" ] || fail "$prefix: no bin/quillmark"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/quillmark" --version) || true
  [ "$version" = "Quillmark 1.1" ] || fail "$prefix: installed quillmark --version printed '$version'"
done

root=$work/dest/usr/usr
entry=$root/share/applications/$id.desktop
if [ -f "$entry" ]; then
  # Education and Science are both main categories, which the validator
  # hints at; anything more than a hint fails.
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
  if printf '%s\n' "$out" | grep -v ': hint: ' | grep -q .; then fail "desktop-file-validate: $out"; fi
else
  fail "no desktop entry $entry"
fi

metainfo=$root/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  if printf '%s\n' "$out" | grep -E '^[EWI]: '; then fail "appstreamcli validate: $out"; fi
else
  fail "no metainfo $metainfo"
fi

# PNG width and height are the two big-endian words after the IHDR tag.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ -f "$icon" ]; then
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    got=$(png_size "$icon")
    [ "$got" = "${size}x${size}" ] || fail "$icon is $got"
  else
    fail "no icon $icon"
  fi
done
svg=$root/share/icons/hicolor/scalable/apps/$id.svg
if [ -f "$svg" ]; then
  rsvg-convert --width 64 --height 64 "$svg" --output "$work/svg.png" || fail "rsvg-convert cannot render $svg"
else
  fail "no scalable icon $svg"
fi

page=$root/share/man/man1/quillmark.1
if [ -f "$page" ]; then
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err") || fail "man -l $page"
  [ -s "$work/man.err" ] && fail "man -l warnings: $(cat "$work/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
    printf '%s\n' "$rendered" | grep -qx "$heading" || fail "manual page has no $heading section"
  done
else
  fail "no manual page $page"
fi
[ -f "$root/share/doc/quillmark/copyright" ] || fail "no share/doc/quillmark/copyright"

# The lesson file type: its package file under DESTDIR, left to the
# package's triggers there; installed straight into a prefix, the database
# is brought up to date.
[ -f "$root/share/mime/packages/$id.xml" ] || fail "no share/mime/packages/$id.xml"
[ -e "$root/share/mime/mime.cache" ] && fail "the MIME database was made under DESTDIR"
if command -v update-mime-database >/dev/null; then
  cmake --install "$build" --prefix "$work/direct" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install --prefix $work/direct"; }
  grep -q 'application/x-quillmark-lesson' "$work/direct/share/mime/types" 2>/dev/null ||
    fail "cmake --install into a prefix left the MIME database without the lesson type"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "installed files: all checks passed"
