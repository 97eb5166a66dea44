"""What the explorer's browser test drives: the program's server on a loopback port, the console
run it is compared with, and headless chromium with the page in it."""
import json
import os
import re
import signal
import subprocess
import sys
import threading
import urllib.error
import urllib.request

SKIP = 77
WAIT = 20  # seconds any one thing on the page may take
ADDRESS_LINE = re.compile(
    r"^vortanex: design explorer at (http://127\.0\.0\.1:(\d+)/)\?token=(\S+) \((?:[^;]*; )?control-C to stop\)$")
CASE_A = {"wheel": "16", "cover": "2", "paving": "0.03", "fs": "24", "fc": "1.4"}
# bench/answers-3125.txt's values: five in every list, 3,125 cases.
LARGEST_JOB = {"wheel": "12 14 16 18 20", "cover": "2 2.25 2.5 2.75 3", "paving": "0 .015 .03 .045 .06",
               "fs": "20 22 24 26 28", "fc": "1.2 1.4 1.6 1.8 2.0"}
CASE_A_ANSWERS = "a.rpt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n"


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("python3-selenium is not installed")


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


def ask(url, headers=None, method="GET"):
    """Status, headers and body of one request, redirects not followed."""
    request = urllib.request.Request(url, headers=headers or {}, method=method)
    opener = urllib.request.build_opener(NoRedirect)
    try:
        with opener.open(request, timeout=WAIT) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


class Server:
    """`vortanex --serve` on a loopback port the system chooses, stopped by its process id."""

    def __init__(self, binary, directory):
        self.binary, self.directory = binary, directory
        # Control-C must reach it even when this test was started with SIGINT ignored (a
        # background job), which the program would inherit.
        self.process = subprocess.Popen([binary, "--serve=127.0.0.1:0"], cwd=directory, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.lines = []
        found = threading.Event()

        def read():
            for raw in self.process.stderr:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                if ADDRESS_LINE.match(self.lines[-1]):
                    found.set()
            found.set()

        threading.Thread(target=read, daemon=True).start()
        found.wait(WAIT)
        match = next((m for m in map(ADDRESS_LINE.match, self.lines) if m), None)
        check(match, "no address line on standard error: %r" % self.lines)
        self.base, self.port, self.token = match.group(1), match.group(2), match.group(3)

    def stop(self):
        """Control-C, as the engineer stops it; the exit status."""
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGINT)
        try:
            return self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()
            return None


def console_report(binary, directory):
    """The report a console run with case A's answers writes."""
    run = subprocess.run([binary], cwd=directory, input=CASE_A_ANSWERS.encode(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT)
    check(run.returncode == 0, "console run of case A ended with %d" % run.returncode)
    with open(os.path.join(directory, "a.rpt"), "rb") as report:
        return report.read()


def without_stamps(report):
    report = re.sub(rb"\d\d-[A-Z]{3}-\d\d", b"DD-MON-YY", report)
    return re.sub(rb"\d\d:\d\d:\d\d", b"HH:MM:SS", report)


def report_line(data, starts):
    with open(os.path.join(data, "case_a.rpt"), "rb") as report:
        lines = report.read().decode("ascii").replace("\f", "\n").replace("\r", "").split("\n")
    return next(line for line in lines if line.lstrip().startswith(starts))


def same_as_report_line(cells, line):
    """The cells are the report's own texts: in the line's order, and nothing else in it."""
    position = 0
    for cell in cells:
        found = line.find(cell.strip(), position)
        if found < 0:
            return False
        position = found + len(cell.strip())
    return " ".join(cells).split() == line.split()


def start_browser(download_directory, profile):
    for program in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
        if not os.access(program, os.X_OK):
            skip(program + " is not installed")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--user-data-dir=" + profile, "--window-size=1280,800", "--no-first-run"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": download_directory,
                                              "download.prompt_for_download": False})
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                            {"behavior": "allow", "downloadPath": download_directory})
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
    return browser


class Page:
    def __init__(self, browser):
        self.browser = browser

    def wait(self, what, condition):
        try:
            return WebDriverWait(self.browser, WAIT, poll_frequency=0.1).until(lambda _: condition())
        except TimeoutException:
            raise AssertionError("the page never showed " + what)

    def script(self, code, *arguments):
        return self.browser.execute_script(code, *arguments)

    def type(self, field, text):
        box = self.browser.find_element(By.ID, field)
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.DELETE)
        box.send_keys(text)

    def type_job(self, values):
        for field, value in values.items():
            self.type(field, value)

    def chart_frame(self, image_id="case-chart"):
        """The plot frame the server gives for the picture the image shows (its width)."""
        # The address the picture's bytes were fetched from (its src is their blob).
        address = self.script("return document.getElementById(arguments[0]).dataset.address;",
                              image_id)
        query = address.split("?", 1)[1]
        _, _, _, body = self.fetch("/api/design?" + query)
        return json.loads(bytes(body))["selected"]["chart"]

    def tick_label_glyphs(self, frame, image_id="case-chart"):
        """The rendered heights in CSS pixels of the glyphs of the span axis's tick labels (the
        first row of glyphs below the plot): the picture the image shows, laid out at the size
        it is shown at."""
        return self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const image = document.getElementById(arguments[0]);
            const frame = arguments[1];
            // The picture's own address, with the session (the page's content policy keeps
            // fetch from its blob).
            const session = localStorage.getItem("vortanex-session");
            fetch(image.dataset.address, {headers: {Authorization: "Bearer " + session}})
                .then((r) => r.text()).then((text) => {
              const box = document.createElement("div");
              box.style.cssText = "position:absolute;left:0;top:0;visibility:hidden";
              box.innerHTML = text;
              document.body.append(box);
              const svg = box.querySelector("svg");
              const shown = image.getBoundingClientRect();
              svg.setAttribute("width", shown.width);
              svg.setAttribute("height", shown.height);
              const scale = shown.height / frame.imageHeight;
              const top = svg.getBoundingClientRect().top;
              const glyphs = [...svg.querySelectorAll("use")].map((u) => u.getBoundingClientRect())
                  .filter((r) => r.height > 0 && r.top - top > (frame.bottom + 8) * scale);
              const row = Math.min(...glyphs.map((r) => r.top));
              box.remove();
              done(glyphs.filter((r) => r.top <= row + 4).map((r) => r.height));
            }).catch((e) => done([]));""", image_id, frame)

    def text(self, element_id):
        return self.script("return document.getElementById(arguments[0]).textContent;", element_id)

    def row_cells(self, selector):
        return self.script("const row = document.querySelector(arguments[0]);"
                           "return row ? [...row.cells].map((c) => c.textContent) : null;", selector)

    def settled(self):
        """No design asked for and not yet shown."""
        return self.script("return document.getElementById('results').getAttribute('aria-busy');") == "false"

    def case_title(self):
        return self.text("case-title")

    def image_loaded(self, element_id):
        return self.script("const i = document.getElementById(arguments[0]);"
                           "return i.complete && i.naturalWidth > 0 && !i.closest('[hidden]');", element_id)

    def hold_answers(self, pattern):
        """Answers to the page's requests whose address matches `pattern` wait, until
        release_answers(), as a slow answer would: the request itself goes at once."""
        self.script(
            "if (!window.heldAnswers) {"
            "  const real = window.fetch.bind(window);"
            "  const held = window.heldAnswers = {pattern: null, waiting: []};"
            "  window.fetch = (input, init) => {"
            "    const address = typeof input === 'string' ? input : input.url;"
            "    if (!held.pattern || !held.pattern.test(address)) return real(input, init);"
            "    const answer = real(input, init);"
            "    return new Promise((resolve, reject) => {"
            "      const signal = init && init.signal;"
            "      if (signal) signal.addEventListener('abort', () => reject(signal.reason));"
            "      held.waiting.push(() => answer.then(resolve, reject));"
            "    });"
            "  };"
            "}"
            "window.heldAnswers.pattern = new RegExp(arguments[0]);", pattern)

    def held_answers(self):
        return self.script("return window.heldAnswers ? window.heldAnswers.waiting.length : 0;")

    def release_answers(self, settle_ms=500):
        """Lets the held answers through and gives the page `settle_ms` to act on them; the
        number of answers let through."""
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const held = window.heldAnswers;"
            "held.pattern = null;"
            "const waiting = held.waiting.splice(0);"
            "Promise.allSettled(waiting.map((f) => f()))"
            "  .then(() => setTimeout(() => done(waiting.length), arguments[0]));", settle_ms)

    def fetch(self, address):
        """Status, content type, disposition and bytes of a request the page makes itself, with
        the session it keeps."""
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const session = localStorage.getItem('vortanex-session');"
            "fetch(arguments[0], {headers: {Authorization: 'Bearer ' + session}})"
            ".then(async (r) => done([r.status, r.headers.get('content-type'),"
            "  r.headers.get('content-disposition'), [...new Uint8Array(await r.arrayBuffer())]]))"
            ".catch((e) => done([0, '', '', []]));", address)
