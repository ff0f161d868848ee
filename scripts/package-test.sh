#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 in a throwaway root and
# checks it there the way a school's machine would meet it: installed with
# apt-get (which fetches what Depends names), `quillmark --version`, every
# library the program and its X11 platform plugin load present, the fonts it
# asks for resolved, the window shown on a virtual screen with its icon, the
# desktop entry and icons in place, and nothing of ours left after
# `apt-get remove` and `apt-get purge`.
#
# Usage: scripts/package-test.sh [DEB]
#   DEB defaults to build-package/quillmark_1.1.0_amd64.deb (scripts/package.sh).
#
# The root is a debootstrap of Debian 12 made once and kept in
# $QUILLMARK_CHROOT_CACHE (default /var/cache/quillmark-chroot), together with
# the packages apt downloads, so later runs fetch almost nothing. Each run
# mounts a throwaway overlay over that copy, in a mount and process namespace
# of its own: the cached root stays as it was made, every mount and every
# process of the run ends with it, and the machine itself is not changed.
# Packages come from the machine's own apt source. Needs root; exits with
# status 77 where the machine allows no namespaces to isolate the run.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(realpath "${1:-build-package/quillmark_1.1.0_amd64.deb}")
cache=${QUILLMARK_CHROOT_CACHE:-/var/cache/quillmark-chroot}
base=$cache/bookworm
archives=$cache/archives
suite=bookworm

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: needs root (debootstrap, chroot and mounts)" >&2
  exit 1
fi
[ -f "$deb" ] || { echo "package test: no package at $deb (run scripts/package.sh)" >&2; exit 1; }
for tool in debootstrap unshare chroot /usr/bin/convert; do
  command -v "$tool" >/dev/null || { echo "package test: $tool is missing (scripts/setup.sh test)" >&2; exit 1; }
done

. scripts/debian-root.sh
list=$(debian_root_sources "$suite")
url=$(debian_root_mirror "$suite")
[ -n "$url" ] || { echo "package test: no apt source for $suite in /etc/apt/sources.list*" >&2; exit 1; }

mkdir -p "$cache" "$archives/partial"
exec 9>"$cache/lock"
flock 9

debian_root_cached "$base" "$archives" "$suite" "$url" || exit 1

run=$(mktemp -d /tmp/quillmark-package-test.XXXXXX)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/upper" "$run/work" "$run/root" "$run/out"
cp "$deb" "$run/out/"
cp scripts/package-test-inside.sh "$run/out/inside.sh"

if ! unshare --mount --pid --fork --kill-child true 2>/dev/null; then
  echo "package test: this machine allows no mount and process namespace (unshare); not run here" >&2
  exit 77
fi

# Everything below runs in a namespace of its own: its mounts are not seen
# outside and vanish with it, and --kill-child ends whatever it started.
printf '%s\n' "$list" >"$run/sources.list"
export QM_LIB=$PWD/scripts/debian-root.sh QM_BASE=$base QM_ARCHIVES=$archives QM_RUN=$run QM_DEB=${deb##*/}
# Bounded: a mirror that stops answering must not hold CI up for ever.
timeout --kill-after=10 900 unshare --mount --pid --fork --kill-child --propagation private bash -euo pipefail -c '
  root=$QM_RUN/root
  . "$QM_LIB"
  debian_root_enter "$root" "$QM_BASE" "$QM_RUN" "$QM_ARCHIVES" "$QM_RUN/sources.list"
  mkdir -p "$root/out"
  mount --bind "$QM_RUN/out" "$root/out"
  # No recommended packages: what Depends names must be enough. A root
  # thrown away after the run needs no syncing of each unpacked file.
  printf "%s\n" "Acquire::Languages \"none\";" \
    "APT::Install-Recommends \"false\";" "DPkg::Options { \"--force-unsafe-io\"; };" \
    >"$root/etc/apt/apt.conf.d/90package-test"
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive QM_DEB="$QM_DEB" /bin/bash -u /out/inside.sh
' || status=$?
status=${status:-0}

# The screenshot taken inside, kept beside the package to look at.
shot=$(dirname "$deb")/package-test-window.png
rm -f "$shot"
if [ -s "$run/out/window.xwd" ] && /usr/bin/convert "xwd:$run/out/window.xwd" "$shot" 2>/dev/null; then
  spread=$(/usr/bin/convert "$shot" -format '%[fx:standard_deviation]' info:)
  if awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'; then
    echo "package test: screenshot of the window in $shot"
  else
    echo "FAIL: the screenshot is blank (deviation $spread)" >&2
    status=1
  fi
else
  echo "FAIL: no screenshot of the window" >&2
  status=1
fi
echo "package test: took $SECONDS s"
if [ "$status" -ne 0 ]; then
  echo "package test: FAILED (status $status)" >&2
  exit "$status"
fi
echo "package test: passed"
