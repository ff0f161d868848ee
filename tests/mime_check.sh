#!/usr/bin/env bash
# The lesson file type as a desktop meets it: the package file installed
# into a data folder of its own, the database made by update-mime-database,
# and files asked about with xdg-mime (through gio, as GNOME's file manager
# asks): a lesson by its name, a renamed one by its content, and plain JSON
# that stays JSON. Also the desktop entry that offers to open lessons,
# through desktop-file-validate.
# Usage: tests/mime_check.sh SOURCE_DIR APP_ID
set -euo pipefail
source=$1
id=$2
for tool in update-mime-database xdg-mime gio desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    # ctest reads this as a skip (SKIP_RETURN_CODE).
    echo "SKIP: $tool is not installed (scripts/setup.sh test installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/applications"
cp "$source/desktop/$id.mime.xml" "$XDG_DATA_HOME/mime/packages/$id.xml"
out=$(update-mime-database -V "$XDG_DATA_HOME/mime" 2>&1) || fail "update-mime-database: $out"
if printf '%s\n' "$out" | grep -qi 'warning\|error'; then fail "update-mime-database: $out"; fi

# The documented example, as the program writes its files.
sed -n '/^```json$/,/^```$/p' "$source/docs/lesson-format.md" | sed '1d;$d' >"$work/waves.quillmark"
[ -s "$work/waves.quillmark" ] || fail "no example in docs/lesson-format.md"
cp "$work/waves.quillmark" "$work/waves-renamed"
printf '{\n    "format": "A4",\n    "pages": 3\n}\n' >"$work/other.json"
printf '{"format": 1}\n' >"$work/no-steps"
type_of() { xdg-mime query filetype "$1" 2>&1 || true; }
check() {
  local got
  got=$(type_of "$1")
  [ "$got" = "$2" ] || fail "xdg-mime query filetype $(basename "$1"): '$got', not '$2'"
}
check "$work/waves.quillmark" application/x-quillmark-lesson
check "$work/waves-renamed" application/x-quillmark-lesson
check "$work/other.json" application/json
# Begun like a lesson, but no list of steps follows: not taken for one.
got=$(type_of "$work/no-steps")
[ "$got" != application/x-quillmark-lesson ] || fail "xdg-mime query filetype no-steps: '$got'"
# A subtype of JSON: what opens JSON may open a lesson too.
parent=$(sed -n 's/.*<sub-class-of type="\([^"]*\)".*/\1/p' "$XDG_DATA_HOME/mime/packages/$id.xml")
[ "$parent" = application/json ] || fail "the lesson type is a subtype of '$parent'"

cp "$source/desktop/$id.desktop" "$XDG_DATA_HOME/applications/"
out=$(desktop-file-validate "$XDG_DATA_HOME/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
if printf '%s\n' "$out" | grep -v ': hint: ' | grep -q .; then fail "desktop-file-validate: $out"; fi
xdg-mime default "$id.desktop" application/x-quillmark-lesson
got=$(xdg-mime query default application/x-quillmark-lesson 2>&1) || true
[ "$got" = "$id.desktop" ] || fail "xdg-mime query default: '$got'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "lesson file type: all checks passed"
