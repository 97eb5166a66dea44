"""The design explorer in a real browser: the program's own server (`vortanex --serve`) and its
page in headless chromium, driven as an engineer would: typing values, reading the table,
opening a calculation sheet, looking at the charts, downloading the report.

    explorer_browser_test.py --binary PATH --data DIR [--screenshot FILE.png]

Exit status 0 when every check passes, 1 on the first failed check, 77 when the browser, its
driver or selenium are missing, or the program has no server or no design route yet (the test
is skipped, saying which).
The screenshot (also named by VORTANEX_EXPLORER_SCREENSHOT) is the page at 1280x800 with
case A, as the README shows it.
"""
import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import urllib.error
import urllib.request

SKIP = 77
WAIT = 20  # seconds any one thing on the page may take
ADDRESS_LINE = re.compile(
    r"^vortanex: design explorer at (http://127\.0\.0\.1:(\d+)/)\?token=(\S+) \(control-C to stop\)$")
CASE_A = {"wheel": "16", "cover": "2", "paving": "0.03", "fs": "24", "fc": "1.4"}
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
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("python3-selenium is not installed")


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


def ask(url, cookie=None):
    """Status, headers and body of one GET, redirects not followed."""
    request = urllib.request.Request(url, headers={"Cookie": cookie} if cookie else {})
    opener = urllib.request.build_opener(NoRedirect)
    try:
        with opener.open(request, timeout=WAIT) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


class Server:
    """`vortanex --serve` on a free loopback port, stopped by its process id."""

    def __init__(self, binary, directory):
        self.process = subprocess.Popen([binary, "--serve"], cwd=directory, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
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
        if not match and any("unknown option '--serve'" in line for line in self.lines):
            self.stop()
            skip("this build of the program has no --serve: the explorer's server is not built in")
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

    def fetch(self, address):
        """Status, content type, disposition and bytes of a request the page makes itself."""
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "fetch(arguments[0]).then(async (r) => done([r.status, r.headers.get('content-type'),"
            "  r.headers.get('content-disposition'), [...new Uint8Array(await r.arrayBuffer())]]))"
            ".catch((e) => done([0, '', '', []]));", address)


def explore(page, server, data, report, screenshot):
    browser = page.browser
    browser.set_script_timeout(WAIT)
    browser.get(server.base + "?token=" + server.token)
    check("token" not in browser.current_url, "the token stays in the address: " + browser.current_url)

    # Case A typed: the 3 ft 6 in row and the parameter line as the report prints them.
    for field, value in CASE_A.items():
        page.type(field, value)
    page.wait("103 rows of case A", lambda: page.script(
        "return document.querySelectorAll('#rows tbody tr').length;") == 103
        and page.case_title().startswith("Case 1 of 1") and page.settled())
    first = page.row_cells('#rows tr[data-span="42"]')
    check(same_as_report_line(first, report_line(data, "3- 6")), "3 ft 6 in row: %r" % first)
    parameters = page.row_cells("#parameters tbody tr")
    check(same_as_report_line(parameters, report_line(data, "16.00")), "parameters: %r" % parameters)
    check(page.image_loaded("case-chart"), "the case chart is not loaded")

    # The 6 ft 2 in sheet, from the keyboard: 32 rows down from the first, Enter.
    page.script("document.querySelector('#rows tbody tr').focus();")
    keys = ActionChains(browser)
    for _ in range(32):
        keys.send_keys(Keys.ARROW_DOWN)
    keys.send_keys(Keys.ENTER).perform()
    page.wait("the 6 ft 2 in sheet", lambda: "6 ft 2 in" in page.text("sheet-title")
              and page.script("return !document.getElementById('sheet').hidden;"))
    page.wait("the sheet's steps", lambda: page.script(
        "return document.querySelectorAll('#sheet-steps .step').length;") > 0)
    sheet_row = page.row_cells("#sheet-row tbody tr")
    check(same_as_report_line(sheet_row, report_line(data, "6- 2")), "sheet row: %r" % sheet_row)
    check("span=74" in browser.current_url, "the sheet is not in the address")
    page.script("document.getElementById('exact').click();")
    check(page.script("return [...document.querySelectorAll('#sheet-steps .value')]"
                      ".every((v) => v.textContent === v.dataset.exact);"), "exact values not shown")
    browser.refresh()
    page.wait("the sheet again after a reload", lambda: "6 ft 2 in" in page.text("sheet-title")
              and page.script("return !document.getElementById('sheet').hidden;"))
    browser.back()
    page.wait("the sheet closed by going back",
              lambda: page.script("return document.getElementById('sheet').hidden;"))

    # Pointing at the chart's 6 ft 2 in marks that row; a click opens its sheet; Escape shuts it.
    query = browser.current_url.split("?", 1)[1]
    _, _, _, body = page.fetch("/api/design?" + re.sub(r"&?span=\d+", "", query))
    frame = json.loads(bytes(body))["selected"]["chart"]
    chart = browser.find_element(By.ID, "case-chart")
    box = page.script("const r = arguments[0].getBoundingClientRect();"
                      "return [r.width, r.height];", chart)
    x = frame["left"] + (74 - frame["spanLow"]) / (frame["spanHigh"] - frame["spanLow"]) * (
        frame["right"] - frame["left"])
    y = (frame["top"] + frame["bottom"]) / 2
    ActionChains(browser).move_to_element_with_offset(
        chart, int(x * box[0] / frame["imageWidth"] - box[0] / 2),
        int(y * box[1] / frame["imageHeight"] - box[1] / 2)).perform()
    page.wait("the 6 ft 2 in row marked from the chart", lambda: page.script(
        "return [...document.querySelectorAll('#rows tr.pointed')].map((r) => r.dataset.span);")
        == ["74"])
    ActionChains(browser).click().perform()
    page.wait("the sheet opened from the chart", lambda: "6 ft 2 in" in page.text("sheet-title")
              and page.script("return !document.getElementById('sheet').hidden;"))
    ActionChains(browser).send_keys(Keys.ESCAPE).perform()
    page.wait("the sheet closed by Escape",
              lambda: page.script("return document.getElementById('sheet').hidden;"))

    # The charts are SVG pictures; two wheel loads make two cases and the study chart.
    for image in ("case-chart",):
        status, kind, _, _ = page.fetch(page.script(
            "return document.getElementById(arguments[0]).src;", image))
        check(status == 200 and kind.startswith("image/svg+xml"), "case chart: %s %s" % (status, kind))
    page.type("wheel", "16 20")
    page.wait("the study chart", lambda: page.settled() and page.case_title().startswith("Case 1 of 2")
              and page.image_loaded("study-chart"))
    status, kind, _, _ = page.fetch(page.script("return document.getElementById('study-chart').src;"))
    check(status == 200 and kind.startswith("image/svg+xml"), "study chart: %s %s" % (status, kind))

    # The second case from the keyboard, and back to the first with the browser's back.
    def wheel_shown():
        return page.row_cells("#parameters tbody tr")[0].strip()

    page.script("document.querySelector('#case-list [aria-current]').focus();")
    ActionChains(browser).send_keys(Keys.ARROW_RIGHT).send_keys(Keys.ENTER).perform()
    page.wait("case 2 chosen", lambda: page.settled() and page.case_title().startswith("Case 2 of 2")
              and "case=2" in browser.current_url and wheel_shown() == "20.00")
    browser.back()
    page.wait("case 1 again", lambda: page.settled() and page.case_title().startswith("Case 1 of 2")
              and wheel_shown() == "16.00")

    # Refused values: the words beside the field, the other fields and the page still working.
    for typed, words in (("-1", "wheel load must not be negative"), ("x", "input conversion error")):
        page.type("wheel", typed)
        page.wait("'%s' beside the wheel load" % words,
                  lambda: page.settled() and words in page.text("wheel-message"))
        check(all(page.text(name + "-message") == "" for name in ("cover", "paving", "fs", "fc")),
              "messages beside other fields")
        check(page.script("return document.querySelectorAll('#rows tbody tr').length;") == 103,
              "the table went away")
    page.type("wheel", "16")
    page.wait("case A back", lambda: page.settled() and page.case_title().startswith("Case 1 of 1")
              and page.text("wheel-message") == "")

    # The report downloaded from the page is the console run's, but for its stamps.
    address = page.script("return document.getElementById('download-rpt').href;")
    status, _, disposition, body = page.fetch(address)
    check(status == 200, "download answered %d" % status)
    check('filename="slab-design.rpt"' in (disposition or ""), "disposition %r" % disposition)
    check(without_stamps(bytes(body)) == without_stamps(report), "downloaded report differs")

    if screenshot:
        page.script("window.scrollTo(0, 0);")
        page.wait("the chart for the picture", lambda: page.image_loaded("case-chart"))
        check(browser.save_screenshot(screenshot), "no screenshot written to " + screenshot)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--screenshot", default=os.environ.get("VORTANEX_EXPLORER_SCREENSHOT"))
    arguments = parser.parse_args()

    work = tempfile.mkdtemp(prefix="vortanex-explorer-")
    server = None
    browser = None
    try:
        report = console_report(arguments.binary, work)
        server = Server(arguments.binary, work)
        status, headers, _ = ask(server.base + "?token=" + server.token)
        check(status == 303, "the first visit answered %d" % status)
        cookie = headers.get("Set-Cookie", "").split(";")[0]
        check(cookie == "vortanex-%s=%s" % (server.port, server.token), "cookie %r" % cookie)
        if ask(server.base + "api/design?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes",
               cookie)[0] == 404:
            skip("the server answers 404 for /api/design: the explorer's routes are not built in")
        for path in ("", "api/design?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes",
                     "download/slab-design.rpt?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4"):
            status = ask(server.base + path)[0]
            check(status == 403, "/%s without the cookie answered %d" % (path, status))
            status = ask(server.base + path, "vortanex-%s=wrong" % server.port)[0]
            check(status == 403, "/%s with a wrong token answered %d" % (path, status))

        browser = start_browser(work, os.path.join(work, "profile"))
        explore(Page(browser), server, arguments.data, report, arguments.screenshot)
        browser.quit()
        browser = None
        status = server.stop()
        check(status == 130, "the server ended with %s after control-C" % status)
        server = None
    except AssertionError as failure:
        print("FAILED: %s" % failure)
        if server:
            print("server's standard error:\n" + "\n".join(server.lines))
        return 1
    finally:
        if browser:
            browser.quit()
        if server:
            server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
