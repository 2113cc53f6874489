#!/usr/bin/env bash
# Loopback benchmark of swish-server: for each --sync mode starts a server on
# a free port with a fresh data directory, drives wrk against "/time" and against durable
# "/report_booking" uploads (distinct rows), and prints one JSON line per
# endpoint plus the ratio of the two. Not part of ./test.
#   server/bench/run.sh [path/to/swish-server]
# Environment: SYNC_MODES ("full normal": the --sync modes to measure),
# KEEP_STDERR (show the servers' stderr; with SWISH_WRITER_STATS=1 the servers
# print their number of writes, of commits and the mean commit time),
# THREADS (server threads, 4), CONNECTIONS (the wrk connection counts to
# measure, "4 64"), WRK_THREADS (2), DURATION (seconds, 10).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${1:-$root/build/bin/swish-server}
threads=${THREADS:-4}
connection_counts=${CONNECTIONS:-4 64}
wrk_threads=${WRK_THREADS:-2}
duration=${DURATION:-10}
command -v wrk >/dev/null || { echo "run.sh: wrk is missing (scripts/setup installs it)" >&2; exit 1; }
[ -x "$bin" ] || { echo "run.sh: no server at $bin (build it first)" >&2; exit 1; }

# JSON line from wrk's report: requests per second and the 99th percentile.
report() {
  local name=$1 file=$2
  awk -v name="$name" -v threads="$threads" -v conns="$connections" -v secs="$duration" -v sync="$sync" '
    function ms(v) {
      if (v ~ /us$/) { sub(/us$/, "", v); return v / 1000 }
      if (v ~ /ms$/) { sub(/ms$/, "", v); return v + 0 }
      if (v ~ /s$/)  { sub(/s$/, "", v);  return v * 1000 }
      return v + 0
    }
    /^ +99%/ { p99 = ms($2) }
    /^Requests\/sec:/ { rps = $2 }
    / requests in / { total = $1 }
    /Non-2xx or 3xx responses:/ { bad = $NF }
    END {
      printf "{\"endpoint\":\"%s\",\"sync\":\"%s\",\"server_threads\":%d,\"connections\":%d,\"seconds\":%d,\"requests\":%d,\"errors\":%d,\"rps\":%.0f,\"p99_ms\":%.3f}\n",
        name, sync, threads, conns, secs, total, bad + 0, rps, p99
    }' "$file"
}

work=$(mktemp -d "$root/build/server-bench.XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  [ -n "${KEEP_STDERR:-}" ] && cat "$work"/stderr.* >&2 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# One server per durability mode, each measured on /time and on uploads.
for sync in ${SYNC_MODES:-full normal}; do
  out=$work/stdout.$sync
  "$bin" --data-dir "$work/data.$sync" --port 0 --threads "$threads" --sync "$sync" >"$out" 2>"$work/stderr.$sync" &
  pid=$!
  for _ in $(seq 100); do
    grep -q "listening on" "$out" && break
    sleep 0.05
  done
  url=$(sed -n 's/^swish-server listening on //p' "$out")
  [ -n "$url" ] || { echo "run.sh: the server did not start" >&2; cat "$work/stderr.$sync" >&2; exit 1; }
  base=/${url#http://*/}
  login=$(curl -sf "$url/login?uid=0&ver=0.1.0&did=bench&model=bench&width=1&height=1")
  uid=$(sed -n 's/.*"uid":\([0-9]*\).*/\1/p' <<<"$login")
  token=$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' <<<"$login")

  run=0
  for connections in $connection_counts; do
    run=$((run + 1))
    wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency "$url/time?uid=0" >"$work/time.txt"
    report /time "$work/time.txt" | tee "$work/time.json"
    BENCH_UID=$uid BENCH_TOKEN=$token BENCH_BASE=$base BENCH_RUN=$run \
      wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency -s "$here/booking.lua" "$url" >"$work/booking.txt"
    report /report_booking "$work/booking.txt" | tee "$work/booking.json"
    t=$(sed -n 's/.*"rps":\([0-9.]*\).*/\1/p' "$work/time.json")
    b=$(sed -n 's/.*"rps":\([0-9.]*\).*/\1/p' "$work/booking.json")
    awk -v t="$t" -v b="$b" -v sync="$sync" -v conns="$connections" 'BEGIN { printf "{\"sync\":\"%s\",\"connections\":%d,\"ratio_report_booking_to_time\":%.3f}\n", sync, conns, (t > 0 ? b / t : 0) }'
  done
  kill -TERM "$pid"; wait "$pid" || true; pid=
done
