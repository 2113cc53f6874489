-- wrk script: every request uploads a passed attempt of its own (a distinct
-- row) for a random player of the BENCH_TOKENS file: half arcade plays,
-- half chapter levels from 1 to 60, played now.
local players = {}
local threads = 0

function setup(thread)
  thread:set("tid", threads)
  threads = threads + 1
end

function init(args)
  base = os.getenv("BENCH_BASE")
  for line in io.lines(os.getenv("BENCH_TOKENS")) do
    local uid, token = line:match("^(%d+) (%x+)$")
    if uid then players[#players + 1] = {uid, token} end
  end
  math.randomseed(2000 + tid)
  n = 0
end

function request()
  n = n + 1
  local p = players[math.random(#players)]
  local level = (n % 2 == 0) and 9901 or math.random(60)
  local now = os.date("!%Y-%m-%d%%20%H%%3A%M%%3A%S")
  local path = base .. "/report_level?uid=" .. p[1] .. "&level=" .. level .. "&pass=" .. math.random(3) ..
    "&score=" .. math.random(0, 20000) .. "&boosters=&inter_ad=0&shoot=30&goal=12&remain=" ..
    ((tid + 1) * 100000000 + n) .. "&revive_num=0&revive_ad=0&revive_gem=0&revive_cant=0" ..
    "&starttimelocal=" .. now .. "&endtimelocal=" .. now .. "&starttime=" .. now .. "&endtime=" .. now ..
    "&ver=0.1.0"
  return wrk.format("GET", path, {["Authorization"] = "Bearer " .. p[2]})
end
