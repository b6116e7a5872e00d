-- wrk: every request posts the same JSON body (FULVANE_BENCH_BODY).
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json; charset=utf-8"
wrk.body = os.getenv("FULVANE_BENCH_BODY")
