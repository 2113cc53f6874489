-- wrk script: every request uploads a ledger row of its own. Each wrk
-- thread numbers its rows in its own range of local ids (and each run of
-- wrk in its own, BENCH_RUN), so no two rows share (uid, did, id) and every
-- request is a durable insert.
local threads = 0

function setup(thread)
  thread:set("tid", threads)
  threads = threads + 1
end

function init(args)
  uid = os.getenv("BENCH_UID")
  token = os.getenv("BENCH_TOKEN")
  base = os.getenv("BENCH_BASE")
  run = tonumber(os.getenv("BENCH_RUN") or "0")
  n = 0
  wrk.headers["Authorization"] = "Bearer " .. token
end

function request()
  n = n + 1
  local id = run * 10000000000 + (tid + 1) * 100000000 + n
  local path = base .. "/report_booking?uid=" .. uid .. "&did=" .. (tid + 1) .. "&id=" .. id ..
    "&event=52&type=2&delta=10&result=" .. (n * 10) .. "&note=bench%20row" ..
    "&time=2026-12-01%2012%3A00%3A00&timelocal=2026-12-01%2012%3A00%3A00" ..
    "&sum=0000000000000000000000000000000000000000&ver=0.1.0"
  return wrk.format("GET", path)
end
