-- wrk: every request is a login of the same demo account.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json; charset=utf-8"
wrk.body = os.getenv("FULVANE_BENCH_LOGIN_BODY")
