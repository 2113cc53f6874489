#!/usr/bin/env bash
# Durable uploads through the deployment (deploy/start: nginx, swish-server
# processes, PostgreSQL) with 1 and 3 processes, beside one swish-server on
# SQLite (--sync full) and beside PostgreSQL's own one-row INSERT rate
# (pgbench, on the same cluster, same connections). One JSON line each, then
# the ratios. Not part of ./test.
#   server/bench/deploy.sh [path/to/build/bin]
# Environment: CONNECTIONS (wrk and pgbench connections, 16), WRK_THREADS (2),
# DURATION (seconds, 10), THREADS (threads of each server process, 8).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${1:-$root/build/bin}
connections=${CONNECTIONS:-16}
wrk_threads=${WRK_THREADS:-2}
duration=${DURATION:-10}
threads=${THREADS:-8}
command -v wrk >/dev/null || { echo "deploy.sh: wrk is missing (scripts/setup installs it)" >&2; exit 1; }
[ -x "$bin/swish-server" ] || { echo "deploy.sh: no $bin/swish-server (build it first)" >&2; exit 1; }

work=$(mktemp -d "$root/build/deploy-bench.XXXXXX")
deploy_pid="" server_pid=""
cleanup() {
  for pid in $deploy_pid $server_pid; do kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A JSON line from wrk's report.
report() {  # name processes file
  awk -v name="$1" -v procs="$2" -v conns="$connections" -v secs="$duration" '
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
      printf "{\"setup\":\"%s\",\"processes\":%d,\"connections\":%d,\"seconds\":%d,\"uploads\":%d,\"errors\":%d,\"uploads_per_s\":%.0f,\"p99_ms\":%.3f}\n",
        name, procs, conns, secs, total, bad + 0, rps, p99
    }' "$3"
}
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$2"; }

uploads() {  # name processes url
  local url=$3 login uid token
  login=$(curl -sf "$url/login?uid=0&ver=0.1.0&did=bench&model=bench&width=1&height=1")
  uid=$(sed -n 's/.*"uid":\([0-9]*\).*/\1/p' <<<"$login")
  token=$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' <<<"$login")
  BENCH_UID=$uid BENCH_TOKEN=$token BENCH_BASE=/${url#http://*/} BENCH_RUN=1 \
    wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency -s "$here/booking.lua" "$url" >"$work/$1-$2.txt"
  report "$1" "$2" "$work/$1-$2.txt" | tee "$work/$1-$2.json"
}

for processes in 1 3; do
  # Above the client's connections: the servers are measured, not nginx's cap.
  "$root/deploy/start" --processes "$processes" --threads "$threads" --bin "$bin" \
    --max-per-client $((2 * connections + 8)) >"$work/deploy.out" 2>&1 &
  deploy_pid=$!
  for _ in $(seq 1200); do grep -q "listening on" "$work/deploy.out" && break; sleep 0.05; done
  url=$(sed -n 's/^deploy: listening on //p' "$work/deploy.out")
  [ -n "$url" ] || { echo "deploy.sh: the deployment did not start" >&2; cat "$work/deploy.out" >&2; exit 1; }
  uploads deploy "$processes" "$url"
  if [ "$processes" -eq 3 ]; then
    # PostgreSQL alone: one durable one-row INSERT a transaction, as an upload is.
    dir=$(sed -n 's/^deploy: directory //p' "$work/deploy.out")
    # shellcheck disable=SC1091
    . "$dir/deploy.env"
    psql=("$DEPLOY_PG_BIN/psql" -q -h "$dir/pg" -U swish -d swish)
    "${psql[@]}" -c "CREATE TABLE bench_rows (id BIGSERIAL PRIMARY KEY, k BIGINT NOT NULL UNIQUE, v TEXT NOT NULL)"
    echo '\set k random(1, 1000000000000)' >"$work/insert.sql"
    echo "INSERT INTO bench_rows (k, v) VALUES (:k, 'bench row') ON CONFLICT (k) DO NOTHING;" >>"$work/insert.sql"
    "$DEPLOY_PG_BIN/pgbench" -n -h "$dir/pg" -U swish -f "$work/insert.sql" -c "$connections" -j "$wrk_threads" \
      -T "$duration" swish >"$work/pgbench.txt" 2>&1
    awk -v conns="$connections" -v secs="$duration" '
      /^latency average/ { lat = $4 }
      /^tps = / { tps = $3 }
      END { printf "{\"setup\":\"pgbench\",\"connections\":%d,\"seconds\":%d,\"inserts_per_s\":%.0f,\"latency_avg_ms\":%.3f}\n", conns, secs, tps, lat }
    ' "$work/pgbench.txt" | tee "$work/pgbench.json"
  fi
  kill -TERM "$deploy_pid"; wait "$deploy_pid" || true; deploy_pid=""
done

# The embedded server: one process on SQLite, fsynced.
"$bin/swish-server" --data-dir "$work/sqlite" --port 0 --threads "$threads" --sync full >"$work/sqlite.out" 2>&1 &
server_pid=$!
for _ in $(seq 200); do grep -q "listening on" "$work/sqlite.out" && break; sleep 0.05; done
uploads sqlite 1 "$(sed -n 's/^swish-server listening on //p' "$work/sqlite.out")"
kill -TERM "$server_pid"; wait "$server_pid" || true; server_pid=""

d1=$(field uploads_per_s "$work/deploy-1.json")
d3=$(field uploads_per_s "$work/deploy-3.json")
sq=$(field uploads_per_s "$work/sqlite-1.json")
pg=$(field inserts_per_s "$work/pgbench.json")
awk -v d1="$d1" -v d3="$d3" -v sq="$sq" -v pg="$pg" 'BEGIN {
  printf "{\"ratio_deploy3_to_deploy1\":%.3f,\"ratio_deploy3_to_sqlite\":%.3f,\"ratio_deploy1_to_sqlite\":%.3f,\"ratio_deploy3_to_pgbench\":%.3f}\n",
    (d1 > 0 ? d3 / d1 : 0), (sq > 0 ? d3 / sq : 0), (sq > 0 ? d1 / sq : 0), (pg > 0 ? d3 / pg : 0)
}'
