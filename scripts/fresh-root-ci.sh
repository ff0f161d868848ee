#!/usr/bin/env bash
# Runs the whole CI (`CI=true bash .ci/run`) the way a fresh machine meets it:
# in a fresh minimal Debian 12 root (debootstrap minbase with git,
# ca-certificates and sudo, nothing else), on a fresh clone of one commit, as
# root. Prints the elapsed time and the status, and keeps the test logs.
#
# Usage: scripts/fresh-root-ci.sh [--two-cores] [--keep] [--repo DIR] [--timeout MINUTES] [COMMIT]
#   COMMIT      defaults to HEAD of the repository (default /work/main)
#   --two-cores runs everything on cores 0 and 1 only (taskset -c 0,1)
#   --keep      leaves the root of the run in place to look into afterwards
#   --timeout   ends the run after this many minutes (default 60)
#
# The root is made once and kept in $QUILLMARK_FRESH_ROOT_CACHE (default
# /var/cache/quillmark-fresh-root); each run mounts a throwaway overlay over
# it, in a mount and process namespace of its own, so every mount and every
# process of the run ends with it. Only downloads are shared between runs (the
# packages apt fetches, also those of the package test inside): everything is
# installed, built and tested from nothing each time. Packages come from the
# machine's own apt source. Needs root; exits with status 77 where the machine
# allows no namespaces to isolate the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/debian-root.sh

repo=/work/main
commit=HEAD
two_cores=0
keep=0
minutes=60
while [ $# -gt 0 ]; do
  case "$1" in
    --two-cores) two_cores=1 ;;
    --keep) keep=1 ;;
    --repo) repo=$2; shift ;;
    --timeout) minutes=$2; shift ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fresh root: unknown option $1" >&2; exit 2 ;;
    *) commit=$1 ;;
  esac
  shift
done
case "$minutes" in ''|*[!0-9]*) echo "fresh root: --timeout takes whole minutes, not '$minutes'" >&2; exit 2 ;; esac

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh root: needs root (debootstrap, chroot and mounts)" >&2
  exit 1
fi
for tool in debootstrap unshare chroot git taskset; do
  command -v "$tool" >/dev/null || { echo "fresh root: $tool is missing (scripts/setup.sh test)" >&2; exit 1; }
done
sha=$(git -C "$repo" rev-parse --verify --quiet "$commit^{commit}") ||
  { echo "fresh root: no commit '$commit' in $repo" >&2; exit 2; }
if ! unshare --mount --pid --fork --kill-child true 2>/dev/null; then
  echo "fresh root: this machine allows no mount and process namespace (unshare); not run here" >&2
  exit 77
fi

suite=bookworm
cache=${QUILLMARK_FRESH_ROOT_CACHE:-/var/cache/quillmark-fresh-root}
base=$cache/$suite
archives=$cache/archives
url=$(debian_root_mirror "$suite")
[ -n "$url" ] || { echo "fresh root: no apt source for $suite in /etc/apt/sources.list*" >&2; exit 1; }
mkdir -p "$cache/runs" "$archives/partial"
(
  flock 9
  debian_root_cached "$base" "$archives" "$suite" "$url" git,ca-certificates,sudo
) 9>"$cache/lock"

run=$(mktemp -d "$cache/runs/$(date -u +%Y%m%dT%H%M%S).XXXX")
logs=$run.logs
mkdir -p "$run/upper" "$run/work" "$run/root" "$logs"
debian_root_sources "$suite" >"$run/sources.list"
cleanup() {
  # The namespace took its mounts with it; only the files are left.
  if [ "$keep" -eq 0 ]; then rm -rf "$run"; else echo "fresh root: the run's root is kept in $run/upper"; fi
}
trap cleanup EXIT

cores=(env)
[ "$two_cores" -eq 1 ] && cores=(taskset -c 0,1)
echo "fresh root: $sha from $repo, $(if [ "$two_cores" -eq 1 ]; then echo "cores 0 and 1"; else echo "$(nproc) cores"; fi), logs in $logs"
export QM_LIB=$PWD/scripts/debian-root.sh QM_BASE=$base QM_ARCHIVES=$archives QM_RUN=$run QM_LOGS=$logs \
  QM_REPO=$repo QM_SHA=$sha
started=$SECONDS
status=0
"${cores[@]}" timeout --kill-after=30 "$((minutes * 60))" \
  unshare --mount --pid --fork --kill-child --propagation private bash -euo pipefail -c '
  root=$QM_RUN/root
  . "$QM_LIB"
  debian_root_enter "$root" "$QM_BASE" "$QM_RUN" "$QM_ARCHIVES" "$QM_RUN/sources.list"
  # The package test inside downloads into the same cache.
  mkdir -p "$root/var/cache/quillmark-chroot/archives"
  mount --bind "$QM_ARCHIVES" "$root/var/cache/quillmark-chroot/archives"
  src=$root/root/quillmark
  git clone --quiet --no-checkout "$QM_REPO" "$src"
  git -C "$src" fetch --quiet "$QM_REPO" "$QM_SHA"
  git -C "$src" checkout --quiet --detach "$QM_SHA"
  status=0
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb CI=true \
    /bin/bash -c "cd /root/quillmark && bash .ci/run" || status=$?
  for build in build build-asan build-fuzz; do
    [ -d "$src/$build" ] || continue
    mkdir -p "$QM_LOGS/$build"
    cp "$src/$build/Testing/Temporary/"*.log "$QM_LOGS/$build/" 2>/dev/null || true
    cp "$src/$build/"*.log "$QM_LOGS/$build/" 2>/dev/null || true
  done
  exit "$status"
' 2>&1 | awk -v start="$(date +%s)" '{ printf "%4d s  %s\n", systime() - start, $0; fflush() }' |
  tee "$logs/run.log" || status=${PIPESTATUS[0]}
elapsed=$((SECONDS - started))
[ "$status" -eq 124 ] && echo "fresh root: stopped after $minutes minutes"
printf 'fresh root: %s, %d min %02d s, exit status %d\n' "$sha" $((elapsed / 60)) $((elapsed % 60)) "$status" |
  tee -a "$logs/run.log"
exit "$status"
