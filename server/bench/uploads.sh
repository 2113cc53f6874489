#!/usr/bin/env bash
# Durable uploads beside PostgreSQL's own durable one-row inserts on the same
# disk, in one run. Starts a throwaway PostgreSQL cluster (fsync and
# synchronous_commit on, on 127.0.0.1) and drives pgbench with a one-row
# INSERT into a table shaped like the server's ledger rows; starts
# swish-server (--sync full, a fresh data directory beside the cluster's)
# and drives wrk with durable "/report_booking" uploads (distinct rows) at
# the same connection counts. Each count is measured ROUNDS times, the two
# taking turns; the table shows the medians and swish / pgbench. With a
# second server binary (e.g. the build of main) its uploads are measured
# in the same run and shown beside. Not part of ./test.
#   server/bench/uploads.sh [path/to/swish-server [path/to/baseline-swish-server]]
# Environment: CONNECTIONS ("1 4 16 64"), DURATION (seconds a measure, 5),
# ROUNDS (3), THREADS (server threads, 4), PG_BIN (the PostgreSQL
# programs, /usr/lib/postgresql/15/bin), KEEP_STDERR (show the servers'
# stderr; with SWISH_WRITER_STATS=1 the writers' figures).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bins=("${1:-$root/build/bin/swish-server}")
[ -n "${2:-}" ] && bins+=("$2")
connection_counts=${CONNECTIONS:-1 4 16 64}
duration=${DURATION:-5}
rounds=${ROUNDS:-3}
threads=${THREADS:-4}
pg_bin=${PG_BIN:-/usr/lib/postgresql/15/bin}
for tool in wrk curl; do
  command -v "$tool" >/dev/null || { echo "uploads.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
for tool in initdb pg_ctl psql pgbench; do
  [ -x "$pg_bin/$tool" ] || { echo "uploads.sh: no $pg_bin/$tool (scripts/setup installs PostgreSQL)" >&2; exit 1; }
done
for bin in "${bins[@]}"; do
  [ -x "$bin" ] || { echo "uploads.sh: no server at $bin (build it first)" >&2; exit 1; }
done

# PostgreSQL does not run as root: its programs run as "postgres" then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || { echo "uploads.sh: run as root, but there is no postgres user" >&2; exit 1; }
  as_pg=(runuser -u postgres --)
fi

mkdir -p "$root/build"
work=$(mktemp -d "$root/build/uploads-bench.XXXXXX")
chmod 755 "$work"
pg_data=$work/pg
pids=()
pg_started=
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  if [ -n "$pg_started" ]; then "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -m fast -w stop >/dev/null 2>&1 || true; fi
  [ -n "${KEEP_STDERR:-}" ] && cat "$work"/stderr.* >&2 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The cluster: on a free port of 127.0.0.1, its socket in the work directory.
mkdir "$pg_data" "$work/pgsock"
[ ${#as_pg[@]} -gt 0 ] && chown postgres: "$pg_data" "$work/pgsock"
"${as_pg[@]}" "$pg_bin/initdb" --no-sync -A trust -U postgres -D "$pg_data" >"$work/initdb.log" 2>&1 ||
  { cat "$work/initdb.log" >&2; exit 1; }
pg_port=
for port in $(shuf -i 20000-60000 -n 20); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue  # taken
  if "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -l "$work/pgsock/pg.log" -w -o "-p $port \
      -c listen_addresses=127.0.0.1 -c unix_socket_directories=$work/pgsock -c max_connections=100 \
      -c fsync=on -c synchronous_commit=on -c full_page_writes=on" start >/dev/null 2>&1; then
    pg_port=$port
    break
  fi
done
[ -n "$pg_port" ] || { echo "uploads.sh: PostgreSQL did not start" >&2; cat "$work/pgsock/pg.log" >&2; exit 1; }
pg_started=1
psql_cmd=("${as_pg[@]}" "$pg_bin/psql" -h 127.0.0.1 -p "$pg_port" -U postgres -qX -v ON_ERROR_STOP=1 postgres)
"${psql_cmd[@]}" -c "CREATE TABLE bookings (id BIGSERIAL PRIMARY KEY, uid INTEGER NOT NULL,
  did INTEGER NOT NULL, local_id BIGINT NOT NULL, event INTEGER NOT NULL, type INTEGER NOT NULL,
  delta BIGINT NOT NULL, result BIGINT NOT NULL, note TEXT NOT NULL, time TEXT NOT NULL,
  received TIMESTAMPTZ NOT NULL DEFAULT now(), UNIQUE (uid, did, local_id));
  CREATE SEQUENCE local_ids;"
# One durable insert a transaction, a distinct row each.
cat >"$work/insert.sql" <<'SQL'
INSERT INTO bookings (uid, did, local_id, event, type, delta, result, note, time)
  VALUES (1, :client_id, nextval('local_ids'), 52, 2, 10, 10, 'bench row', '2026-12-01 12:00:00');
SQL
chmod 644 "$work/insert.sql"

# The servers, one per binary, each with its own account.
urls=() bases=() uids=() tokens=()
i=0
for bin in "${bins[@]}"; do
  out=$work/stdout.$i
  "$bin" --data-dir "$work/data.$i" --port 0 --threads "$threads" --sync full >"$out" 2>"$work/stderr.$i" &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q "listening on" "$out" && break
    sleep 0.05
  done
  url=$(sed -n 's/^swish-server listening on //p' "$out")
  [ -n "$url" ] || { echo "uploads.sh: $bin did not start" >&2; cat "$work/stderr.$i" >&2; exit 1; }
  login=$(curl -sf "$url/login?uid=0&ver=0.1.0&did=bench&model=bench&width=1&height=1")
  urls+=("$url")
  bases+=("/${url#http://*/}")
  uids+=("$(sed -n 's/.*"uid":\([0-9]*\).*/\1/p' <<<"$login")")
  tokens+=("$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' <<<"$login")")
  i=$((i + 1))
done

pgbench_tps() {
  "${as_pg[@]}" "$pg_bin/pgbench" -h 127.0.0.1 -p "$pg_port" -U postgres -n -f "$work/insert.sql" \
    -c "$1" -j "$1" -T "$duration" postgres 2>"$work/pgbench.err" |
    sed -n 's/^tps = \([0-9.]*\) (without initial connection time)/\1/p'
}

run=0
swish_rps() {  # server index, connections
  local s=$1 c=$2 t=$2
  [ "$t" -gt 4 ] && t=4
  run=$((run + 1))
  BENCH_UID=${uids[$s]} BENCH_TOKEN=${tokens[$s]} BENCH_BASE=${bases[$s]} BENCH_RUN=$run \
    wrk -t"$t" -c"$c" -d"${duration}s" -s "$here/booking.lua" "${urls[$s]}" >"$work/wrk.txt"
  if grep -q "Non-2xx or 3xx responses" "$work/wrk.txt"; then
    echo "uploads.sh: failed uploads: $(grep 'Non-2xx' "$work/wrk.txt")" >&2
  fi
  sed -n 's/^Requests\/sec: *\([0-9.]*\)/\1/p' "$work/wrk.txt"
}

# What the last measure left dirty (PostgreSQL's buffers and WAL, the
# servers' checkpoints) is written out first, so that its writeback does not
# fall on the next one.
settle() {
  "${psql_cmd[@]}" -c CHECKPOINT
  sync
  sleep 1
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A got
for round in $(seq "$rounds"); do
  for c in $connection_counts; do
    # Taking turns, so that a slow moment of the disk does not fall on one side only.
    if [ $((round % 2)) -eq 1 ]; then order="pg $(seq 0 $((${#bins[@]} - 1)))"; else order="$(seq $((${#bins[@]} - 1)) -1 0) pg"; fi
    for who in $order; do
      settle
      if [ "$who" = pg ]; then v=$(pgbench_tps "$c"); else v=$(swish_rps "$who" "$c"); fi
      [ -n "$v" ] || { echo "uploads.sh: no figure from $who at $c connections" >&2; cat "$work/pgbench.err" >&2; exit 1; }
      got[$who,$c]="${got[$who,$c]:-} $v"
    done
  done
  echo "round $round of $rounds done" >&2
done

head="connections | pgbench tps | swish uploads/s | ratio"
[ ${#bins[@]} -gt 1 ] && head="$head | baseline uploads/s | ratio"
echo "durable one-row writes a second, medians of $rounds rounds of ${duration}s, server threads $threads"
echo "$head"
for c in $connection_counts; do
  pg=$(median <<<"${got[pg,$c]}")
  line="$c | $(printf '%.0f' "$pg")"
  for s in $(seq 0 $((${#bins[@]} - 1))); do
    v=$(median <<<"${got[$s,$c]}")
    line="$line | $(printf '%.0f' "$v") | $(awk -v a="$v" -v b="$pg" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  done
  echo "$line"
done
# Every round's figure, to judge the spread of the disk and the machine.
echo "rounds (pgbench / swish${2:+ / baseline}):"
for c in $connection_counts; do
  line="$c |${got[pg,$c]}"
  for s in $(seq 0 $((${#bins[@]} - 1))); do line="$line |${got[$s,$c]}"; done
  echo "$line"
done
