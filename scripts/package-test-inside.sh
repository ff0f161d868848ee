# Run by scripts/package-test.sh as bash inside the throwaway Debian 12 root,
# with the package in /out/$QM_DEB. Each check that fails is named; the
# status is 1 when any failed.
id=org.quillmark.Quillmark
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "-- $* ($SECONDS s)"; }
quiet() { "$@" >/tmp/step.log 2>&1 || { cat /tmp/step.log; return 1; }; }

step "apt-get update"
quiet apt-get update
step "apt-get install ./$QM_DEB"
cd /out
quiet apt-get install -y "./$QM_DEB" || { echo "FAIL: the package did not install"; exit 1; }
echo "   $(grep -E '^[0-9]+ upgraded' /tmp/step.log)"
cd /

step "quillmark --version"
version=$(quillmark --version 2>&1) || fail "quillmark --version ended with status $?"
[ "$version" = "Quillmark 1.1" ] || fail "quillmark --version printed '$version'"
[ "$(command -v quillmark)" = /usr/bin/quillmark ] || fail "quillmark is not /usr/bin/quillmark"

# A picture written with no display, through Qt's offscreen platform and,
# for SVG, Qt's SVG library: both must have come with the package.
step "quillmark --export, without a display"
for picture in /tmp/sine.png /tmp/sine.svg; do
  quillmark --export "$picture" --plot Sine >/tmp/export.log 2>&1 || fail "quillmark --export $picture: $(cat /tmp/export.log)"
  [ -s "$picture" ] || fail "quillmark --export wrote no $picture"
done

# With only what Depends brought in: every library of the program and of the
# X11 platform plugin Qt loads for the window, and the fonts it asks for.
step "libraries and fonts from Depends"
plugin=$(dpkg -L libqt6gui6 | grep '/platforms/libqxcb\.so$' || true)
[ -n "$plugin" ] || fail "no X11 platform plugin installed"
for object in /usr/bin/quillmark $plugin; do
  missing=$(ldd "$object" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$object: $missing"
done
for pair in "Arial:Liberation Sans" "Courier New:Liberation Mono" "Liberation Serif:Liberation Serif"; do
  font=$(fc-match -f '%{family}' "${pair%%:*}" 2>/dev/null || true)
  case "$font" in *"${pair#*:}"*) ;; *) fail "font ${pair%%:*} resolves to '$font'" ;; esac
done

step "desktop entry, icons, metadata, manual page"
entry=/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "no $entry"
grep -qx "Exec=quillmark %F" "$entry" || fail "$entry does not start quillmark with the files given"
grep -qx "MimeType=application/x-quillmark-lesson;" "$entry" || fail "$entry does not open lessons"
grep -qx "Icon=$id" "$entry" || fail "$entry names another icon"
for size in 48 64 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
[ -s "/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -s "/usr/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metadata"
[ -s /usr/share/man/man1/quillmark.1.gz ] || fail "no manual page"
dpkg -L quillmark | sort >/tmp/ours

# The desktop's own tools, as a file manager asks them: a lesson by its
# name and, renamed, by its content; the entry as the validator reads it.
step "lesson file type"
quiet apt-get install -y shared-mime-info xdg-utils libglib2.0-bin desktop-file-utils ||
  fail "could not install the desktop's file type tools"
[ -s /usr/share/mime/packages/$id.xml ] || fail "no /usr/share/mime/packages/$id.xml"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
printf '{\n    "format": 1,\n    "steps": [\n    ]\n}\n' >/tmp/class.quillmark
cp /tmp/class.quillmark /tmp/class-renamed
for lesson in /tmp/class.quillmark /tmp/class-renamed; do
  type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$lesson" 2>&1)
  [ "$type" = application/x-quillmark-lesson ] || fail "xdg-mime query filetype $lesson: '$type'"
done

step "the window on a virtual screen"
quiet apt-get install -y xvfb xauth x11-utils x11-apps || fail "could not install the virtual screen"
mkdir -p -m 700 /tmp/runtime
Xvfb :5 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
for _ in $(seq 100); do [ -S /tmp/.X11-unix/X5 ] && break; sleep 0.1; done
export DISPLAY=:5 XDG_RUNTIME_DIR=/tmp/runtime
quillmark >/tmp/quillmark.log 2>&1 &
program=$!
window=
for _ in $(seq 100); do
  # The shown top-level window among those Qt names after the program.
  for candidate in $(xwininfo -root -tree 2>/dev/null | awk '/"Quillmark/ { print $1 }'); do
    if xwininfo -id "$candidate" 2>/dev/null | grep -q 'Map State: IsViewable'; then window=$candidate; break; fi
  done
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -n "$window" ]; then
  sleep 1 # the first paint
  # The window carries its icon: xprop draws each size it finds. (Qt's X11
  # plugin leaves out the 256 px size here; the desktop entry's icon covers
  # large sizes.)
  icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  for size in 48 64 128; do
    case "$icons" in *"Icon ($size x $size)"*) ;; *) fail "the window has no $size px icon (has: $icons)" ;; esac
  done
  echo "   window $window: $(xprop -id "$window" WM_CLASS), icons: $icons"
  xwd -root -silent >/out/window.xwd || fail "no screenshot"
else
  fail "no Quillmark window appeared; the program said: $(cat /tmp/quillmark.log)"
fi
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

# Nothing of ours may be left: none of the package's files, nothing dpkg
# keeps about it, no file of that name anywhere but in the package's own
# folder, the downloads and the home and temporary folders the run used.
left_behind() {
  local path left
  while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "left after $1: $path"
  done </tmp/ours
  if dpkg-query -W -f='${Status}\n' quillmark 2>/dev/null | grep -qv 'not-installed'; then
    fail "after $1 dpkg still has quillmark: $(dpkg-query -W -f='${Status}' quillmark)"
  fi
  left=$(find / -xdev \( -path /proc -o -path /out -o -path /tmp -o -path /root -o -path /var/cache/apt/archives \) \
    -prune -o -iname '*quillmark*' -print)
  [ -z "$left" ] || fail "left after $1: $left"
}
step "apt-get remove"
quiet apt-get remove -y quillmark || fail "apt-get remove failed"
left_behind "apt-get remove"
step "apt-get install again, apt-get purge"
cd /out
quiet apt-get install -y "./$QM_DEB" || fail "the package did not install a second time"
cd /
quiet apt-get purge -y quillmark || fail "apt-get purge failed"
left_behind "apt-get purge"

step "done"
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
