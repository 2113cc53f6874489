#!/usr/bin/env bash
# Floods of a local swish-server and what a good client gets meanwhile, for
# one or more server binaries in one run (say the last release and this
# build). Loopback only, bounded in time. Not part of ./test.
#   server/bench/flood.sh [swish-server ...]
# For each binary: a server on a free port with a fresh data directory and a
# descriptor limit of NOFILE (1024), then SOCKETS (3000) trickling
# connections from one address and then from 100 addresses for SECONDS (15)
# each, then one peer asking for new accounts for SECONDS. One JSON line per
# attack (see flood.cpp).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
flood=$root/build/bin/swish-server-flood
[ -x "$flood" ] || { echo "flood.sh: build swish-server-flood first" >&2; exit 1; }
[ $# -gt 0 ] || set -- "$root/build/bin/swish-server"
sockets=${SOCKETS:-3000}
secs=${SECONDS_EACH:-15}
nofile=${NOFILE:-1024}
work=$(mktemp -d "$root/build/server-flood.XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
for bin in "$@"; do
  rm -rf "$work/data"
  (ulimit -n "$nofile"; exec "$bin" --data-dir "$work/data" --port 0 >"$work/out" 2>"$work/err") &
  pid=$!
  for _ in $(seq 100); do grep -q "listening on" "$work/out" && break; sleep 0.05; done
  port=$(sed -n 's/^swish-server listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/out")
  [ -n "$port" ] || { echo "flood.sh: $bin did not start" >&2; cat "$work/err" >&2; exit 1; }
  echo "# $bin (descriptor limit $nofile)"
  "$flood" trickle "$port" "$pid" "$sockets" 1 "$secs"
  sleep 11  # the last attack's connections time out
  "$flood" trickle "$port" "$pid" "$sockets" 100 "$secs"
  sleep 11
  "$flood" signup "$port" 5
  kill -TERM "$pid"; wait "$pid" || true; pid=
done
