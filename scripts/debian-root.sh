# Shared by the scripts that run something in a throwaway Debian 12 root
# (scripts/package-test.sh, scripts/fresh-root-ci.sh). Sourced, not run.
#
# debian_root_sources SUITE      the machine's apt sources for SUITE, its
#                                -updates and -security suites, main only, as
#                                one-line entries
# debian_root_mirror SUITE       the mirror of SUITE itself, for debootstrap
# debian_root_cached BASE ARCHIVES SUITE URL [PACKAGE,...]
#                                makes the root BASE once (minbase, plus the
#                                packages named), downloads kept in ARCHIVES
# debian_root_mount ROOT         in a mount namespace of the caller's own:
#                                /proc, /sys, a small /dev with /dev/pts and
#                                /dev/shm, and an empty /tmp
# debian_root_enter ROOT BASE RUN ARCHIVES SOURCES
#                                in a mount namespace of the caller's own:
#                                ROOT made an overlay over BASE (its changes
#                                in RUN/upper; a copy where the kernel has no
#                                overlay), mounted as above, ARCHIVES as its
#                                apt downloads, SOURCES as its apt sources,
#                                and no service of a package started

debian_root_sources() {
  local suite=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    case "$file" in
      *.sources)
        awk -v suite="$suite" '
          function flush() { if (types ~ /(^| )deb( |$)/) for (i in suites) if (suites[i] ~ "^" suite "(-[a-z]+)?$") print "deb", uri, suites[i], "main"
                             uri = ""; types = ""; split("", suites) }
          /^[ \t]*$/ { flush(); next }
          /^Types:/ { types = $0 }
          /^URIs:/ { uri = $2 }
          /^Suites:/ { for (i = 2; i <= NF; i++) suites[i] = $i }
          END { flush() }' "$file" ;;
      *)
        sed -e 's/\[[^]]*\]//' "$file" |
          awk -v suite="$suite" '$1 == "deb" && $3 ~ "^" suite "(-[a-z]+)?$" { print "deb", $2, $3, "main" }' ;;
    esac
  done
}

debian_root_mirror() {
  debian_root_sources "$1" | awk -v suite="$1" '$3 == suite { print $2; exit }'
}

debian_root_cached() {
  local base=$1 archives=$2 suite=$3 url=$4 include=${5:-} started=$SECONDS
  [ -x "$base/usr/bin/apt-get" ] && return 0
  # Made beside the cache and moved in whole, so that an interrupted run
  # never leaves half a root to be taken for a finished one.
  echo "making the cached Debian 12 root in $base (once)"
  mkdir -p "$archives/partial"
  rm -rf "$base.new"
  debootstrap --variant=minbase ${include:+--include="$include"} --cache-dir="$archives" \
    "$suite" "$base.new" "$url" >"$base.log" 2>&1 || {
    tail -n 20 "$base.log" >&2
    echo "debootstrap failed; see $base.log" >&2
    return 1
  }
  rm -rf "$base.new/var/cache/apt/archives"/*.deb
  mv "$base.new" "$base"
  echo "root made in $((SECONDS - started)) s"
}

debian_root_mount() {
  local root=$1 spec node major minor
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys" 2>/dev/null || mount --rbind -o ro /sys "$root/sys"
  mount -t tmpfs -o mode=755 tmpfs "$root/dev"
  # The nodes made afresh where the machine lets us (root outside a user
  # namespace); bound from the machine's own /dev otherwise. (A bind of a
  # node that is itself bound into a root above, as when this runs inside
  # another throwaway root, has been seen to fail.)
  for spec in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    IFS=: read -r node major minor <<<"$spec"
    if ! mknod -m 666 "$root/dev/$node" c "$major" "$minor" 2>/dev/null; then
      touch "$root/dev/$node"
      mount --bind "/dev/$node" "$root/dev/$node"
    fi
  done
  mkdir -p "$root/dev/shm" "$root/dev/pts"
  # A terminal of its own for whatever inside asks for one (script, ssh...).
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts" 2>/dev/null &&
    ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

debian_root_enter() {
  local root=$1 base=$2 run=$3 archives=$4 sources=$5
  # An overlay leaves the cached root untouched; where the kernel offers
  # none, a copy does the same, a few seconds slower.
  if ! mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root" 2>/dev/null
  then
    cp -a "$base/." "$root/"
  fi
  debian_root_mount "$root"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  cp "$sources" "$root/etc/apt/sources.list"
  rm -f "$root/etc/apt/sources.list.d/"*
  # The mirror may be a fixed snapshot whose Release file has expired.
  printf "%s\n" "Acquire::Check-Valid-Until \"false\";" >"$root/etc/apt/apt.conf.d/90throwaway-root"
  printf "#!/bin/sh\nexit 101\n" >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}
