#!/usr/bin/env python3
"""How long a family waits to hear of a cancelled event.

100 guardians (each with a child in the demo's Sub 9) hold the app's long
poll ("esperar_notificaciones.php") open, one keep-alive TLS connection
each; the scheduler cancels a Sub 9 training ("cancelar_evento.php"); each
family's time is from just before the cancellation is sent to the moment
its poll answers with the "Evento cancelado" notice. Several rounds, one
new training each; prints p50, p90, p99 and the slowest over all samples.

Usage: cancel_notice_latency.py DB_FILE PORT CA_CERT [FAMILIES] [ROUNDS]
"""
import datetime
import http.client
import json
import sqlite3
import ssl
import statistics
import sys
import threading
import time

db_file, port, cacert = sys.argv[1], int(sys.argv[2]), sys.argv[3]
families = int(sys.argv[4]) if len(sys.argv) > 4 else 100
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 10
context = ssl.create_default_context(cafile=cacert)


def connection():
    return http.client.HTTPSConnection("localhost", port, context=context, timeout=60)


def call(conn, endpoint, body, token=None):
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    conn.request("POST", "/fulvane_api/" + endpoint, json.dumps(body), headers)
    response = conn.getresponse()
    data = json.loads(response.read())
    if response.status != 200:
        raise RuntimeError(f"{endpoint}: {response.status} {data}")
    return data


# The families: guardians with the demo guardian's password hash, each the
# guardian of one Sub 9 player.
db = sqlite3.connect(db_file, timeout=30)
club, password_hash = db.execute(
    "SELECT cod_equ, pass_hash FROM users WHERE ema_usu = 'acudiente01@demo.fulvane.test'"
).fetchone()
category = db.execute(
    "SELECT cod_cat FROM categories WHERE cod_equ = ? AND nom_cat = 'Sub 9'", (club,)
).fetchone()[0]
players = [row[0] for row in db.execute(
    "SELECT cod_usu FROM category_players WHERE cod_cat = ? ORDER BY cod_usu", (category,))]
emails = []
for i in range(families):
    email = f"familia{i:03}@bench.fulvane.test"
    code = db.execute(
        "INSERT INTO users (doc_usu, nom_usu, ema_usu, pass_hash, cod_rol, cod_equ) "
        "VALUES (?, ?, ?, ?, 4, ?) RETURNING cod_usu",
        (880000000 + i, f"Familia {i}", email, password_hash, club)).fetchone()[0]
    db.execute("INSERT INTO guardians (cod_acudiente, cod_jugador) VALUES (?, ?)",
               (code, players[i % len(players)]))
    emails.append(email)
db.commit()

login = connection()
scheduler = call(login, "login.php", {"emaUsu": "programador@demo.fulvane.test",
                                      "passUsu": "Demo-Programador-2025"})["token"]
tokens = [call(login, "login.php", {"emaUsu": e, "passUsu": "Demo-Acudiente-2025"})["token"]
          for e in emails]
polls = [connection() for _ in range(families)]
last = [call(polls[i], "esperar_notificaciones.php", {}, tokens[i])["ultimoId"]
        for i in range(families)]


def wait_for_cancellation(i, sent_at, samples, lock):
    while True:
        answer = call(polls[i], "esperar_notificaciones.php", {"ultimoId": last[i]}, tokens[i])
        arrived = time.perf_counter()
        last[i] = answer["ultimoId"]
        if any(n["tipo"] == "EVENTO_CANCELADO" for n in answer["notificaciones"]):
            with lock:
                samples.append(arrived - sent_at[0])
            return


samples = []
lock = threading.Lock()
staff = connection()
day = datetime.datetime.now() + datetime.timedelta(days=2)
for r in range(rounds):
    when = (day + datetime.timedelta(hours=r)).strftime("%Y-%m-%d %H:%M:00")
    event = db.execute(
        "INSERT INTO events (cod_equ, cod_cat, tipo_evento, lugar, fec_par) "
        "VALUES (?, ?, 'ENTRENAMIENTO', 'Cancha Norte', ?) RETURNING cod_par",
        (club, category, when)).fetchone()[0]
    db.commit()
    sent_at = [0.0]
    threads = [threading.Thread(target=wait_for_cancellation, args=(i, sent_at, samples, lock))
               for i in range(families)]
    for t in threads:
        t.start()
    time.sleep(1.0)  # every poll is parked on the server
    sent_at[0] = time.perf_counter()
    call(staff, "cancelar_evento.php", {"codPar": event, "motivo": "Lluvia"}, scheduler)
    for t in threads:
        t.join()

samples.sort()


def pick(q):
    return samples[min(len(samples) - 1, int(q * len(samples)))] * 1000


print(f"cancellation to the family's notice (long poll): {families} families x {rounds} rounds"
      f" = {len(samples)} samples; p50 {pick(0.50):.1f} ms, p90 {pick(0.90):.1f} ms,"
      f" p99 {pick(0.99):.1f} ms, slowest {samples[-1] * 1000:.1f} ms,"
      f" mean {statistics.mean(samples) * 1000:.1f} ms")
