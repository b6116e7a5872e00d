#!/usr/bin/env python3
"""Many families waiting for notices at once, on one server instance.

POLLS keep-alive TLS connections each hold the app's long poll
("esperar_notificaciones.php" with the latest notice id) open, spread over
PROCESSES client processes (asyncio each). While they are parked, a few
other connections send ordinary reads ("obtener_notificaciones.php", a
database read through a worker) back to back and their p99 is measured.
Then the club's manager sends one notice ("enviar_notificacion.php") and
each poll's delivery time is taken from just before the notice is sent to
its answer. The server's memory (VmRSS) is read before the polls connect
and once they are all parked.

Everything is on loopback and bounded: every step has a time limit and the
script stops by itself (exit status 1 when a step did not finish).

Usage: long_poll_load.py PORT CA_CERT SERVER_PID [POLLS] [PROCESSES]
"""
import asyncio
import http.client
import json
import multiprocessing
import os
import resource
import ssl
import sys
import time

PORT, CACERT, SERVER_PID = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
POLLS = int(sys.argv[4]) if len(sys.argv) > 4 else 20000
PROCESSES = int(sys.argv[5]) if len(sys.argv) > 5 else 4
GUARDIAN = ("acudiente01@demo.fulvane.test", "Demo-Acudiente-2025")
MANAGER = ("gerente@demo.fulvane.test", "Demo-Gerente-2025")
CONNECT_LIMIT_S = 240       # all polls connected and sent
DELIVERY_LIMIT_S = 60       # every parked poll answered after the notice
OTHER_CONNECTIONS = 8
OTHER_REQUESTS = 2000
OTHER_LIMIT_S = 60
HANDSHAKES_AT_ONCE = 100    # per client process


def context():
    return ssl.create_default_context(cafile=CACERT)


def call(endpoint, body, token=None):
    conn = http.client.HTTPSConnection("localhost", PORT, context=context(), timeout=60)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    conn.request("POST", "/fulvane_api/" + endpoint, json.dumps(body), headers)
    response = conn.getresponse()
    data = json.loads(response.read())
    conn.close()
    if response.status != 200:
        raise RuntimeError(f"{endpoint}: {response.status} {data}")
    return data


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def open_descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def percentile(samples, share):
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else float("nan")


def raise_own_descriptor_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))


async def send_request(writer, endpoint, body, token):
    payload = json.dumps(body).encode()
    writer.write((f"POST /fulvane_api/{endpoint} HTTP/1.1\r\nHost: localhost\r\n"
                  f"Authorization: Bearer {token}\r\nContent-Type: application/json\r\n"
                  f"Content-Length: {len(payload)}\r\n\r\n").encode() + payload)
    await writer.drain()


async def exchange(reader, writer, endpoint, body, token):
    await send_request(writer, endpoint, body, token)
    return await read_answer(reader)


async def read_answer(reader):
    head = await reader.readuntil(b"\r\n\r\n")
    status = int(head.split(b" ", 2)[1])
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    answer = await reader.readexactly(length) if length else b""
    return status, answer


def poll_process(count, token, last_id, ready, results):
    """Holds `count` polls; reports (connected, first answers) when parked and
    the delivery times (monotonic) once the notice arrives."""
    raise_own_descriptor_limit()

    async def main():
        tls = context()
        gate = asyncio.Semaphore(HANDSHAKES_AT_ONCE)
        delivered, statuses, repolls, settled = [], {}, [0], [0]

        async def one():
            first = True
            try:
                async with gate:
                    reader, writer = await asyncio.open_connection("localhost", PORT, ssl=tls)
            except BaseException:
                settled[0] += 1
                raise
            try:
                while True:
                    await send_request(writer, "esperar_notificaciones.php",
                                       {"ultimoId": last_id}, token)
                    if first:
                        first = False
                        settled[0] += 1
                    status, answer = await read_answer(reader)
                    if status != 200:
                        statuses[status] = statuses.get(status, 0) + 1
                        return
                    if json.loads(answer)["notificaciones"]:
                        delivered.append(time.monotonic())
                        return
                    repolls[0] += 1  # its wait ran out before the notice: asks again
            finally:
                writer.close()

        tasks = [asyncio.create_task(one()) for _ in range(count)]
        # Every poll connected and sent (or failed to connect).
        started = time.monotonic()
        while settled[0] < count and time.monotonic() - started < CONNECT_LIMIT_S:
            await asyncio.sleep(0.1)
        await asyncio.sleep(0.5)
        ready.put((os.getpid(), sum(1 for t in tasks if not t.done())))
        done, pending = await asyncio.wait(tasks, timeout=CONNECT_LIMIT_S + DELIVERY_LIMIT_S)
        for task in pending:
            task.cancel()
        errors = [repr(t.exception()) for t in done if t.exception() is not None][:3]
        results.put({"delivered": delivered, "statuses": statuses, "repolls": repolls[0],
                     "unfinished": len(pending), "errors": errors,
                     "failed": sum(1 for t in done if t.exception() is not None)})

    asyncio.run(main())


async def other_requests(token):
    tls = context()
    latencies = []

    async def client(n):
        reader, writer = await asyncio.open_connection("localhost", PORT, ssl=tls)
        for _ in range(n):
            sent = time.monotonic()
            status, _ = await exchange(reader, writer, "obtener_notificaciones.php",
                                       {"codCategoria": 0}, token)
            if status == 200:
                latencies.append(time.monotonic() - sent)
        writer.close()

    share = OTHER_REQUESTS // OTHER_CONNECTIONS
    started = time.monotonic()
    try:
        await asyncio.wait_for(asyncio.gather(*(client(share) for _ in range(OTHER_CONNECTIONS))),
                               OTHER_LIMIT_S)
    except asyncio.TimeoutError:
        print(f"other reads: only {len(latencies)} of {OTHER_REQUESTS} answered within "
              f"{OTHER_LIMIT_S} s")
    return latencies, time.monotonic() - started


def main():
    raise_own_descriptor_limit()
    guardian = call("login.php", {"emaUsu": GUARDIAN[0], "passUsu": GUARDIAN[1]})["token"]
    manager = call("login.php", {"emaUsu": MANAGER[0], "passUsu": MANAGER[1]})["token"]
    last_id = call("esperar_notificaciones.php", {}, guardian)["ultimoId"]

    before_latencies, _ = asyncio.run(other_requests(guardian))
    rss_before = rss_kib(SERVER_PID)
    fds_before = open_descriptors(SERVER_PID)

    ready, results = multiprocessing.Queue(), multiprocessing.Queue()
    shares = [POLLS // PROCESSES + (1 if i < POLLS % PROCESSES else 0) for i in range(PROCESSES)]
    connect_started = time.monotonic()
    workers = [multiprocessing.Process(target=poll_process,
                                       args=(n, guardian, last_id, ready, results), daemon=True)
               for n in shares]
    for worker in workers:
        worker.start()
    parked = sum(ready.get(timeout=CONNECT_LIMIT_S + 30)[1] for _ in workers)
    connect_seconds = time.monotonic() - connect_started
    time.sleep(1)
    rss_parked = rss_kib(SERVER_PID)
    fds_parked = open_descriptors(SERVER_PID)

    during_latencies, during_seconds = asyncio.run(other_requests(guardian))

    sent_at = time.monotonic()
    call("enviar_notificacion.php", {"titulo": "Aviso", "mensaje": "Entreno movido a las 5.",
                                     "codCategoria": 0}, manager)
    outcomes = [results.get(timeout=CONNECT_LIMIT_S + DELIVERY_LIMIT_S + 30) for _ in workers]
    for worker in workers:
        worker.join(timeout=10)
    rss_after = rss_kib(SERVER_PID)

    delivery = [t - sent_at for o in outcomes for t in o["delivered"]]
    statuses, errors = {}, []
    for o in outcomes:
        for status, n in o["statuses"].items():
            statuses[status] = statuses.get(status, 0) + n
        errors += o["errors"]
    ms = lambda s: f"{s * 1000:.1f} ms"
    per_connection = (rss_parked - rss_before) / max(parked, 1)
    print(f"polls: {POLLS} over {PROCESSES} client processes; connected and parked in "
          f"{connect_seconds:.1f} s; {parked} waiting when measured; server descriptors "
          f"{fds_before} -> {fds_parked}")
    print(f"server memory (VmRSS): {rss_before / 1024:.0f} MiB before, "
          f"{rss_parked / 1024:.0f} MiB parked ({per_connection:.1f} KiB per waiting "
          f"connection), {rss_after / 1024:.0f} MiB after delivery")
    for label, samples, seconds in (("other reads, nothing parked", before_latencies, None),
                                    ("other reads, polls parked", during_latencies,
                                     during_seconds)):
        rate = f", {len(samples) / seconds:.0f} req/s" if seconds else ""
        print(f"{label}: {len(samples)} x obtener_notificaciones.php on {OTHER_CONNECTIONS} "
              f"connections: p50 {ms(percentile(samples, 0.5))}, "
              f"p99 {ms(percentile(samples, 0.99))}{rate}")
    print(f"notice delivery: {len(delivery)} of {POLLS} delivered: "
          f"p50 {ms(percentile(delivery, 0.5))}, p99 {ms(percentile(delivery, 0.99))}, "
          f"slowest {ms(max(delivery) if delivery else float('nan'))}; polls that ran out "
          f"and asked again {sum(o['repolls'] for o in outcomes)}; other answers {statuses}; "
          f"client failures {sum(o['failed'] for o in outcomes)} {errors}; "
          f"unfinished {sum(o['unfinished'] for o in outcomes)}")
    return 0 if len(delivery) == POLLS else 1


if __name__ == "__main__":
    sys.exit(main())
