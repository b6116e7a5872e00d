-- wrk: every request posts the same JSON body with the same token.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json; charset=utf-8"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("FULVANE_BENCH_TOKEN")
wrk.body = os.getenv("FULVANE_BENCH_BODY")
