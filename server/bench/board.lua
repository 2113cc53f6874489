-- wrk script: every request asks BENCH_PATH as a random player of the
-- BENCH_TOKENS file ("uid token" lines), with the player's token;
-- "{uid}" in the path becomes the player's uid, "{level}" a chapter level
-- from 1 to 60.
local players = {}
local threads = 0

function setup(thread)
  thread:set("tid", threads)
  threads = threads + 1
end

function init(args)
  base = os.getenv("BENCH_BASE")
  path = os.getenv("BENCH_PATH")
  for line in io.lines(os.getenv("BENCH_TOKENS")) do
    local uid, token = line:match("^(%d+) (%x+)$")
    if uid then players[#players + 1] = {uid, token} end
  end
  math.randomseed(1000 + tid)
end

function request()
  local p = players[math.random(#players)]
  local target = path:gsub("{uid}", p[1])
  target = target:gsub("{level}", tostring(math.random(60)))
  return wrk.format("GET", base .. target, {["Authorization"] = "Bearer " .. p[2]})
end
