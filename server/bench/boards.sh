#!/usr/bin/env bash
# Board benchmark of swish-server: fills one data directory with PLAYERS
# generated players (seeded: an account, a profile, an arcade attempt, a
# level attempt and a mini-game play each, within the last 30 days) and one with a single player
# (the empty database), starts a server on each on a free loopback port, and
# drives wrk against every board and "/queryuser" at each number of
# connections while durable "/report_level" uploads run beside. Prints one
# JSON line per database, request and connection count with p50/p99 (ms) and
# answers a second, then the uploads' rate, and how long the server's start
# (which builds the boards from the attempts) took. Not part of ./test.
# Each store in STORES runs it: "sqlite" (the data directory) and
# "postgresql" (a throwaway cluster made with initdb in the work directory,
# on a Unix socket, fsync on; each database filled as for SQLite and moved
# into PostgreSQL with swish-server-copy, whose time is printed too).
#   server/bench/boards.sh [path/to/build/bin]
# Environment: PLAYERS (1000000), SEED (1), CONNECTIONS ("1 16"), REQUESTS
# (names of the requests to measure, all when empty), DURATION
# (seconds a run, 5), UPLOAD_CONNECTIONS (4), THREADS (server threads, 4),
# SYNC (full), STORES ("sqlite postgresql"), PG_SHARED_BUFFERS (1GB).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${1:-$root/build/bin}
players=${PLAYERS:-1000000}
seed=${SEED:-1}
connection_counts=${CONNECTIONS:-1 16}
duration=${DURATION:-5}
upload_connections=${UPLOAD_CONNECTIONS:-4}
threads=${THREADS:-4}
sync=${SYNC:-full}
stores=${STORES:-sqlite postgresql}
command -v wrk >/dev/null || { echo "boards.sh: wrk is missing (scripts/setup installs it)" >&2; exit 1; }
for b in swish-server swish-server-fill swish-server-copy; do
  [ -x "$bin/$b" ] || { echo "boards.sh: no $bin/$b (build it first)" >&2; exit 1; }
done

requests=(
  "arcade_1_day|/queryrank?uid={uid}&ver=0.1.0&l=9901&day=1"
  "arcade_7_days|/queryrank?uid={uid}&ver=0.1.0&l=9901&day=7"
  "arcade_30_days|/queryrank?uid={uid}&ver=0.1.0&l=9901&day=30"
  "level|/query_level_rank?uid={uid}&ver=0.1.0&l={level}"
  "stage|/query_rank_stage?uid={uid}"
  "queryuser|/queryuser?uid={uid}"
)

chosen=()
for r in "${requests[@]}"; do
  [ -z "${REQUESTS:-}" ] || grep -qw -- "${r%%|*}" <<<"$REQUESTS" && chosen+=("$r")
done

work=$(mktemp -d "$root/build/board-bench.XXXXXX")
pid=
upload_pid=
pg_bin=
as_pg=()
cleanup() {
  [ -n "$upload_pid" ] && kill "$upload_pid" 2>/dev/null || true
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$pg_bin" ] && [ -f "$work/pg/data/postmaster.pid" ]; then
    "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM  # so that an interrupted run stops its servers and cluster too

# The PostgreSQL cluster of the run (as the postgres user when run as root:
# initdb refuses root).
start_cluster() {
  pg_bin=$(pg_config --bindir 2>/dev/null || true)
  [ -x "$pg_bin/initdb" ] || pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -x "$pg_bin/initdb" ] || { echo "boards.sh: PostgreSQL is missing (scripts/setup installs it)" >&2; exit 1; }
  mkdir -p "$work/pg"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$work" "$work/pg"
    as_pg=(runuser -u postgres --)
  fi
  "${as_pg[@]}" "$pg_bin/initdb" -D "$work/pg/data" -A trust -U postgres -E UTF8 --locale=C >"$work/pg/initdb.log"
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -w -l "$work/pg/server.log" -o "-k $work/pg -c listen_addresses= \
    -p 5432 -c fsync=on -c shared_buffers=${PG_SHARED_BUFFERS:-1GB} -c max_connections=200" start >/dev/null
}

# p50, p99 (ms) and answers a second of a wrk --latency report.
figures() {
  awk '
    function ms(v) {
      if (v ~ /us$/) { sub(/us$/, "", v); return v / 1000 }
      if (v ~ /ms$/) { sub(/ms$/, "", v); return v + 0 }
      if (v ~ /s$/)  { sub(/s$/, "", v);  return v * 1000 }
      return v + 0
    }
    /^ +50%/ { p50 = ms($2) }
    /^ +99%/ { p99 = ms($2) }
    /^Requests\/sec:/ { rps = $2 }
    /Non-2xx or 3xx responses:/ { bad = $NF }
    END { printf "\"p50_ms\":%.3f,\"p99_ms\":%.3f,\"rps\":%.0f,\"errors\":%d", p50, p99, rps, bad + 0 }' "$1"
}

for store in $stores; do
for db in empty full; do
  n=$([ "$db" = full ] && echo "$players" || echo 1)
  data=$work/data.$db
  rm -rf "$data"
  mkdir -p "$data"
  "$bin/swish-server-fill" "$data" "$n" "$seed" "$work/tokens.$db"
  where=(--data-dir "$data")
  tag="\"store\":\"$store\",\"db\":\"$db\",\"players\":$n"
  if [ "$store" = postgresql ]; then
    [ -n "$pg_bin" ] || start_cluster
    database="host=$work/pg port=5432 user=postgres dbname=bench_$db"
    "${as_pg[@]}" "$pg_bin/createdb" -h "$work/pg" -p 5432 -U postgres "bench_$db"
    copy_start=$(date +%s.%N)
    "$bin/swish-server-copy" --data-dir "$data" --database "$database" >/dev/null
    copied=$(awk -v a="$copy_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    echo "{$tag,\"copy_s\":$copied}"
    rm -f "$data/swish-server.db" "$data/swish-server.db-wal" "$data/swish-server.db-shm"
    where+=(--database "$database")
  fi
  start=$(date +%s.%N)
  "$bin/swish-server" "${where[@]}" --port 0 --threads "$threads" --sync "$sync" >"$work/out.$db" 2>"$work/err.$db" &
  pid=$!
  for _ in $(seq 6000); do
    grep -q "listening on" "$work/out.$db" && break
    sleep 0.1
  done
  url=$(sed -n 's/^swish-server listening on //p' "$work/out.$db")
  [ -n "$url" ] || { echo "boards.sh: the server did not start" >&2; cat "$work/err.$db" >&2; exit 1; }
  started=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  base=/${url#http://*/}
  runs=$(( ${#chosen[@]} * $(wc -w <<<"$connection_counts") ))
  BENCH_BASE=$base BENCH_TOKENS=$work/tokens.$db \
    wrk -t2 -c"$upload_connections" -d"$(( runs * (duration + 1) + 2 ))s" --latency -s "$here/upload.lua" "$url" \
    >"$work/upload.$db" &
  upload_pid=$!
  sleep 1
  for r in "${chosen[@]}"; do
    name=${r%%|*}
    path=${r#*|}
    for c in $connection_counts; do
      t=$(( c < 4 ? c : 4 ))
      BENCH_BASE=$base BENCH_TOKENS=$work/tokens.$db BENCH_PATH=$path \
        wrk -t"$t" -c"$c" -d"${duration}s" --timeout 60s --latency -s "$here/board.lua" "$url" >"$work/run.txt"
      echo "{$tag,\"request\":\"$name\",\"connections\":$c,$(figures "$work/run.txt")}"
    done
  done
  wait "$upload_pid" || true
  upload_pid=
  echo "{$tag,\"request\":\"report_level beside\",\"connections\":$upload_connections,$(figures "$work/upload.$db")}"
  echo "{$tag,\"server_start_s\":$started}"
  kill -TERM "$pid"; wait "$pid" || true; pid=
  rm -rf "$data"
done
done
