#!/usr/bin/env python3
"""A person signs up on the public page in a real browser (headless Chromium
driven through chromedriver's WebDriver protocol), cannot log in yet, a coach
of the club approves the request, and the person logs in.

Usage: signup_in_browser.py SERVER_BINARY [--screenshots DIR]

Everything runs on loopback: the real server with the demo club on a fresh
database, chromedriver and the browser. The browser accepts the server's
self-signed localhost certificate through the WebDriver capability made for
test certificates; nothing else trusts it.
"""

import argparse
import json
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(what, predicate, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


class Server:
    def __init__(self, binary, folder):
        self.folder = folder
        database = os.path.join(folder, "fulvane.db")
        self.process = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--db", database, "--seed-demo", "--quiet"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        prefix = "listening on https://127.0.0.1:"
        check(prefix in line, "the server did not start: " + line)
        self.port = int(line.split(prefix)[1].split("/")[0].strip())
        self.base = "https://127.0.0.1:%d" % self.port
        logins = subprocess.run([binary, "--db", database, "--print-demo-logins"],
                                capture_output=True, text=True, check=True).stdout
        self.logins = [row.split("\t") for row in logins.splitlines() if row.strip()]
        context = ssl.create_default_context(
            cafile=os.path.join(folder, "tls", "server.crt"))
        context.check_hostname = False
        self.tls = context

    def post(self, path, fields, token=None, as_json=False):
        if as_json:
            body = json.dumps(fields).encode()
            kind = "application/json"
        else:
            body = urllib.parse.urlencode(fields).encode()
            kind = "application/x-www-form-urlencoded"
        request = urllib.request.Request(self.base + "/fulvane_api/" + path, data=body,
                                         headers={"Content-Type": kind})
        if token:
            request.add_header("Authorization", "Bearer " + token)
        try:
            with urllib.request.urlopen(request, context=self.tls) as answer:
                return answer.status, json.load(answer)
        except urllib.error.HTTPError as refused:
            return refused.code, json.load(refused)

    def login(self, email, password):
        return self.post("login.php", {"emaUsu": email, "passUsu": password}, as_json=True)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=20)


class Browser:
    """The few WebDriver commands the test needs."""

    def __init__(self, folder):
        self.port = free_port()
        self.driver = subprocess.Popen(
            [shutil.which("chromedriver") or "/usr/bin/chromedriver", "--port=%d" % self.port],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("chromedriver", self._ready)
        capabilities = {
            "browserName": "chrome",
            "acceptInsecureCerts": True,
            "goog:chromeOptions": {
                "binary": shutil.which("chromium") or "/usr/bin/chromium",
                "args": ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=412,915",
                         "--user-data-dir=" + os.path.join(folder, "profile"),
                         "--lang=es"],
            },
        }
        answer = self._call("POST", "/session",
                            {"capabilities": {"alwaysMatch": capabilities}})
        self.session = answer["sessionId"]

    def _ready(self):
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d/status" % self.port) as answer:
                return json.load(answer)["value"].get("ready", False)
        except (urllib.error.URLError, ConnectionError):
            return False

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path),
                                         data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as refused:
            raise Failure("WebDriver %s %s: %s" % (method, path, refused.read()[:400]))

    def command(self, method, path, body=None):
        return self._call(method, "/session/%s%s" % (self.session, path), body)

    def open(self, url):
        self.command("POST", "/url", {"url": url})

    def find(self, css):
        found = self.command("POST", "/element", {"using": "css selector", "value": css})
        check(isinstance(found, dict) and ELEMENT in found, "no %s: %s" % (css, found))
        return found[ELEMENT]

    def type(self, css, text):
        element = self.find(css)
        self.command("POST", "/element/%s/clear" % element, {})
        self.command("POST", "/element/%s/value" % element, {"text": text})

    def click(self, css):
        self.command("POST", "/element/%s/click" % self.find(css), {})

    def script(self, source, *args):
        return self.command("POST", "/execute/sync", {"script": source, "args": list(args)})

    def text(self, css):
        return self.command("GET", "/element/%s/text" % self.find(css))

    def screenshot(self, path):
        import base64
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.command("GET", "/screenshot")))

    def quit(self):
        try:
            self._call("DELETE", "/session/" + self.session)
        finally:
            self.driver.terminate()
            self.driver.wait(timeout=20)


def fill_form(browser, person):
    for field in ("nombre", "documento", "correo", "telefono", "password"):
        browser.type("#" + field, person[field])
    # A date input takes typed digits in the browser's locale order; setting
    # its value is what a date picker does.
    browser.script("document.getElementById('fecha_nacimiento').value = arguments[0];",
                   person["fecha_nacimiento"])
    browser.click("input[name=rol][value='%s']" % person["rol"])
    browser.script("const s = document.getElementById('club');"
                   "s.value = s.options[1].value;")


def submit_and_wait(browser):
    browser.click("button[type=submit]")
    wait_until("the answer page", lambda: browser.script(
        "return document.readyState === 'complete' && "
        "(document.querySelector('.ok') !== null || document.querySelector('.notice') !== null);"))


def run(binary, shots):
    folder = tempfile.mkdtemp(prefix="fulvane-browser-")
    server = Server(binary, folder)
    browser = None
    try:
        browser = Browser(folder)
        page = server.base + "/registro.html"
        person = {"nombre": "Sofía <b>Ruiz</b>", "documento": "880011223",
                  "fecha_nacimiento": "2012-06-15", "correo": "sofia.ruiz@example.com",
                  "telefono": "3105550000", "password": "clave-segura-1", "rol": "2"}

        browser.open(page)
        check(browser.script("return document.documentElement.lang;") == "es",
              "the page is not in Spanish")
        check(browser.script("const r = document.getElementById('sitio_web')"
                             ".getBoundingClientRect(); return r.right <= 0 || r.width <= 1;"),
              "the hidden field shows")
        if shots:
            browser.screenshot(os.path.join(shots, "signup-page-form.png"))

        # A future birth date stays on the form with the field's message, the
        # typed name shown as text, never as markup.
        future = dict(person, fecha_nacimiento="2999-01-01")
        fill_form(browser, future)
        submit_and_wait(browser)
        check(browser.script("return document.querySelector('.ok') === null;"),
              "a future birth date was accepted")
        check(browser.script("return document.getElementById('fecha_nacimiento-error') !== null;"),
              "no message at the birth date")
        check(browser.script("return document.querySelector('#nombre').value;") ==
              person["nombre"], "the typed name was not kept as text")
        check(browser.script("return document.querySelectorAll('main b').length;") == 0,
              "the typed name became markup")
        if shots:
            browser.screenshot(os.path.join(shots, "signup-page-field-errors.png"))

        browser.open(page)
        fill_form(browser, person)
        submit_and_wait(browser)
        check("Solicitud recibida" in browser.text(".ok"), "no confirmation on the page")
        if shots:
            browser.screenshot(os.path.join(shots, "signup-page-sent.png"))

        status, answer = server.login(person["correo"], person["password"])
        check(status == 403 and "aprobado" in answer.get("error", ""),
              "a pending sign-up could log in: %d %s" % (status, answer))

        coach = next(row for row in server.logins if row[0] == "3")
        status, session = server.login(coach[1], coach[2])
        check(status == 200, "the coach cannot log in: %s" % session)
        token = session["token"]
        team = str(session["usuario"]["codEqu"])
        status, listed = server.post("obtener_solicitudes.php",
                                     {"rol_solicitante": "3", "codEqu": team}, token)
        check(status == 200 and listed["ok"], "requests not listed: %s" % listed)
        mine = [row for row in listed["solicitudes"] if row.get("docUsu") in
                (person["documento"], int(person["documento"]))]
        check(len(mine) == 1, "the sign-up is not among the coach's requests: %s" % listed)
        status, decided = server.post("procesar_solicitud.php",
                                      {"codUsu": str(mine[0]["codUsu"]), "accion": "aprobar"},
                                      token)
        check(status == 200 and decided["ok"] is True, "approval refused: %s" % decided)

        status, answer = server.login(person["correo"], person["password"])
        check(status == 200 and answer["usuario"]["nomUsu"] == person["nombre"],
              "the approved person cannot log in: %d %s" % (status, answer))
    finally:
        if browser:
            browser.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("--screenshots")
    options = parser.parse_args()
    if options.screenshots:
        os.makedirs(options.screenshots, exist_ok=True)
    try:
        run(options.server, options.screenshots)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    print("ok: signed up in the browser, refused before approval, logged in after it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
