-- wrk: like post_json.lua, but each connection waits a random 0-2 s between
-- its requests, as a family's app polling a live match does (every 10 s in
-- the app; here ten times as often).
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json; charset=utf-8"
wrk.body = os.getenv("FULVANE_BENCH_BODY")

function delay()
    return math.random(0, 2000)
end
