"""The design explorer in a real browser: the program's own server (`vortanex --serve`) and its
page in headless chromium, driven as an engineer would: typing values, reading the table,
opening a calculation sheet, looking at the charts, downloading the report.

    explorer_browser_test.py --binary PATH --data DIR [--screenshot FILE.png]

Exit status 0 when every check passes, 1 on the first failed check, 77 when the browser, its
driver or selenium are missing (the test is skipped, saying which).
The screenshot (also named by VORTANEX_EXPLORER_SCREENSHOT) is the page at 1280x800 with
case A, as the README shows it.
"""
import argparse
import json
import os
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
from explorer_browser_support import (CASE_A, WAIT, Page, Server, ask, check,  # noqa: E402
                                      console_report, report_line, same_as_report_line,
                                      start_browser, without_stamps)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def explore(page, server, data, report, screenshot, downloads):
    browser = page.browser
    browser.set_script_timeout(WAIT)
    browser.get(server.base + "?token=" + server.token)
    page.wait("the token taken out of the address", lambda: "token" not in browser.current_url)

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

    # The charts are SVG pictures, fetched with the session and shown from their bytes; two
    # wheel loads make two cases and the study chart.
    for image in ("case-chart",):
        check(page.script("return document.getElementById(arguments[0]).src;", image).startswith("blob:"),
              "the case chart is not shown from the bytes the page fetched")
        status, kind, _, _ = page.fetch(page.script(
            "return document.getElementById(arguments[0]).dataset.address;", image))
        check(status == 200 and kind.startswith("image/svg+xml"), "case chart: %s %s" % (status, kind))
    page.type("wheel", "16 20")
    page.wait("the study chart", lambda: page.settled() and page.case_title().startswith("Case 1 of 2")
              and page.image_loaded("study-chart"))
    status, kind, _, _ = page.fetch(page.script("return document.getElementById('study-chart').dataset.address;"))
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

    # The report downloaded from the page (through a one-use link) is the console run's, but
    # for its stamps.
    browser.find_element(By.ID, "download-rpt").click()
    saved = page.wait("the report saved", lambda: [name for name in os.listdir(downloads)
                                                   if not name.endswith(".crdownload")])
    check(len(saved) == 1 and saved[0].endswith(".rpt"), "downloaded %r" % saved)
    with open(os.path.join(downloads, saved[0]), "rb") as saved_report:
        check(without_stamps(saved_report.read()) == without_stamps(report), "downloaded report differs")

    if screenshot:
        page.script("document.activeElement.blur(); window.scrollTo(0, 0);"
                    "document.getElementById('rows-box').scrollTop = 0;")
        page.wait("the chart for the picture", lambda: page.image_loaded("case-chart"))
        check(browser.save_screenshot(screenshot), "no screenshot written to " + screenshot)

    # A bookmark opened in another tab gets in with the session this origin keeps; the
    # printed address, opened again, says it has been used.
    browser.switch_to.new_window("tab")
    browser.get(server.base + "?wheel=20")
    page.wait("the bookmarked design", lambda: page.settled() and page.case_title().startswith("Case 1 of 1")
              and page.row_cells("#parameters tbody tr")[0].strip() == "20.00")
    browser.get(server.base + "?token=" + server.token)
    page.wait("the used address's page", lambda: "has been used" in page.script(
        "return document.body.textContent;"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--screenshot", default=os.environ.get("VORTANEX_EXPLORER_SCREENSHOT"))
    arguments = parser.parse_args()
    arguments.binary = os.path.abspath(arguments.binary)

    work = tempfile.mkdtemp(prefix="vortanex-explorer-")
    server = None
    browser = None
    try:
        report = console_report(arguments.binary, work)
        server = Server(arguments.binary, work)
        # The page goes to anyone; the design only with the session, never for a cookie.
        status, headers, _ = ask(server.base + "?token=" + server.token)
        check(status == 200 and "Set-Cookie" not in headers, "the page answered %d" % status)
        for path in ("api/design?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes",
                     "download/slab-design.rpt?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4"):
            for headers in ({}, {"Cookie": "vortanex-%s=%s" % (server.port, server.token)},
                            {"Authorization": "Bearer " + server.token}):
                status = ask(server.base + path, headers)[0]
                check(status == 403, "/%s with %r answered %d" % (path, headers, status))

        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        browser = start_browser(downloads, os.path.join(work, "profile"))
        explore(Page(browser), server, arguments.data, report, arguments.screenshot, downloads)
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
