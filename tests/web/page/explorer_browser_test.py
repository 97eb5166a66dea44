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
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
from explorer_browser_support import (CASE_A, LARGEST_JOB, WAIT, Page, Server, ask, check,  # noqa: E402
                                      console_report, report_line, same_as_report_line,
                                      start_browser, without_stamps)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def check_section(page):
    """The sheet's check: filled with the design's section; a thinner one typed fails on steel,
    its steps shown as the sheet's, and it lives in the address."""
    filled = page.script("return ['thickness', 'mainbar', 'spacing', 'distcount']"
                         ".map((n) => document.getElementById('check-' + n).value);")
    check(filled == ["7.125", "5", "6.625", ""], "the check's fields: %r" % filled)
    field = page.browser.find_element(By.ID, "check-thickness")
    field.clear()
    field.send_keys("6.5" + Keys.ENTER)
    page.wait("the thinner section's verdict", lambda: page.text("check-verdict").startswith(
        "The section fails at 6 ft 2 in on steel"))
    verdict = page.text("check-verdict")
    check(verdict == "The section fails at 6 ft 2 in on steel. Largest wheel load Pmax = 13.02 kips.",
          "the check's verdict: %r" % verdict)
    check(page.text("check-longest") == "Longest span: 4 ft 11 in; at 5 ft 0 in the concrete stress "
          "fca exceeds fc.", "the longest span: %r" % page.text("check-longest"))
    steel = page.script("return [...document.querySelectorAll('#check-steps .verdict')]"
                        ".map((v) => v.textContent).filter((t) => t.startsWith('steel'));")
    check(steel == ["steel: fsa <= fs: fails"], "the steel verdict: %r" % steel)
    check("thickness=6.5" in page.browser.current_url and "mainbar=5" in page.browser.current_url,
          "the check is not in the address: %s" % page.browser.current_url)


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
    page.wait("the chart drawn for its box", lambda: page.image_loaded("case-chart"))
    # The span axis's labels as 11 px text at least: their digits (0.73 of the text's size in
    # the chart's font) 8 px high or more.
    glyphs = page.tick_label_glyphs(page.chart_frame())
    check(len(glyphs) >= 20 and max(glyphs) >= 0.729 * 11 - 0.05,
          "tick label glyphs at 1280x800: %r px" % glyphs)
    note = page.text("downloads-note")
    check(note == "", "a downloads note for case A: %r" % note)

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
    # Shift held down over the Tab (a Shift sent in one string with the Tab is let go first).
    def tab(backward):
        keys = ActionChains(browser)
        if backward:
            keys.key_down(Keys.SHIFT)
        keys.send_keys(Keys.TAB)
        if backward:
            keys.key_up(Keys.SHIFT)
        keys.perform()

    for backward in (False, True):
        for _ in range(8):
            tab(backward)
            check(page.script("return document.getElementById('sheet').contains(document.activeElement);"),
                  "Tab left the open sheet for %s" % page.script(
                      "return document.activeElement.outerHTML.slice(0, 80);"))
    # Round the sheet's ends: Shift+Tab from its first control goes to its last, Tab from its
    # last to its first.
    stops = ("const s = [...document.getElementById('sheet').querySelectorAll("
             "'button, input, select, a[href], [tabindex]')].filter((e) => e.tabIndex >= 0"
             " && !e.disabled && e.getClientRects().length);")
    focused = "return document.activeElement.outerHTML.slice(0, 80);"
    check(page.script(stops + "return s.length;") > 1, "the open sheet has fewer than two controls")
    for backward, start, end in ((True, "0", "s.length - 1"), (False, "s.length - 1", "0")):
        page.script(stops + "s[%s].focus();" % start)
        tab(backward)
        check(page.script(stops + "return document.activeElement === s[%s];" % end),
              "%s from the sheet's control %s went to %s" % (
                  "Shift+Tab" if backward else "Tab", start, page.script(focused)))
    sheet_row = page.row_cells("#sheet-row tbody tr")
    check(same_as_report_line(sheet_row, report_line(data, "6- 2")), "sheet row: %r" % sheet_row)
    check(page.script("const box = document.getElementById('sheet-row').parentElement;"
                      "return box.scrollWidth <= box.clientWidth;"),
          "the sheet's report row is wider than the sheet at 1280x800")
    check("span=74" in browser.current_url, "the sheet is not in the address")
    printed_sheet(page, server)
    page.script("document.getElementById('exact').click();")
    check(page.script("return [...document.querySelectorAll('#sheet-steps .value')]"
                      ".every((v) => v.textContent === v.dataset.exact);"), "exact values not shown")
    check_section(page)
    browser.refresh()
    page.wait("the sheet again after a reload", lambda: "6 ft 2 in" in page.text("sheet-title")
              and page.script("return !document.getElementById('sheet').hidden;"))
    page.wait("the check asked again from the address", lambda: page.text("check-verdict").startswith(
        "The section fails at 6 ft 2 in on steel"))
    browser.back()
    page.wait("the sheet closed by going back",
              lambda: page.script("return document.getElementById('sheet').hidden;"))

    # Pointing at the chart's 6 ft 2 in marks that row; a click opens its sheet; Escape shuts it.
    frame = page.chart_frame()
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

    # With fs 8 the second of three cases cannot be designed: the downloads note names it.
    stop_note = "The downloads stop at case 2, which cannot be designed, as the console run does."
    page.type("fs", "8")
    page.type("wheel", "16 32 20")
    page.wait("the downloads note on case 2", lambda: page.settled()
              and page.case_title().startswith("Case 1 of 3")
              and page.text("downloads-note") == stop_note)
    # On the third case, a job of one case: back to a case that exists, and no note.
    page.script("document.querySelector('#case-list [aria-current]').focus();")
    ActionChains(browser).send_keys(Keys.END).send_keys(Keys.ENTER).perform()
    page.wait("case 3 chosen", lambda: page.settled() and page.case_title().startswith("Case 3 of 3")
              and wheel_shown() == "20.00")
    # The list's one Tab stop is the chosen case.
    tab_stops = page.script("return [...document.querySelectorAll('#case-list .case-item')]"
                            ".filter((b) => b.tabIndex === 0).map((b) => b.dataset.number);")
    check(tab_stops == ["3"], "the case list's Tab stops with case 3 chosen: %r" % tab_stops)
    # The filter: a value every case shares lets all three through; a case number only its case.
    for typed, count, numbers in (("cover 2", "3 of 3 cases match", ["1", "2", "3"]),
                                  ("case 2", "1 of 3 cases match", ["2"])):
        page.type("case-filter", typed)
        page.wait("the filter %r: %s" % (typed, count), lambda: page.text("case-count") == count)
        listed = page.script("return [...document.querySelectorAll('#case-list .case-item')]"
                             ".map((b) => b.dataset.number).sort();")
        check(listed == numbers, "the filter %r lists cases %r" % (typed, listed))
    page.type("case-filter", "")
    page.wait("the filter emptied", lambda: page.text("case-count") == "3 cases")
    page.type("wheel", "16")
    page.wait("case 1 of the one case", lambda: page.settled()
              and page.case_title().startswith("Case 1 of 1") and wheel_shown() == "16.00"
              and page.text("downloads-note") == "")
    page.type("fs", "24")
    page.wait("fs 24 again", lambda: page.settled()
              and page.row_cells("#parameters tbody tr")[2].strip() == "24.000")

    # Refused values: the words beside the field, the other fields and the page still working.
    for typed, words in (("-1", "wheel load must not be negative"), ("x", "input conversion error")):
        page.type("wheel", typed)
        page.wait("'%s' beside the wheel load" % words,
                  lambda: page.settled() and words in page.text("wheel-message"))
        check(all(page.text(name + "-message") == "" for name in ("cover", "paving", "fs", "fc")),
              "messages beside other fields")
        check(page.script("return document.querySelectorAll('#rows tbody tr').length;") == 103,
              "the table went away")

    # An answer that comes after a newer one is dropped: the table keeps to the field.
    page.hold_answers(r"/api/design\?(.*&)?wheel=20(&|$)")
    page.type("wheel", "20")
    page.wait("the answer for wheel 20 held", lambda: page.held_answers() > 0)
    page.type("wheel", "18")
    page.wait("wheel 18 while 20 is held", lambda: page.settled() and wheel_shown() == "18.00")
    check(page.release_answers() > 0, "no answer for wheel 20 let through")
    shown = (page.script("return document.getElementById('wheel').value;"), wheel_shown(),
             page.case_title())
    check(shown[:2] == ("18", "18.00") and shown[2].startswith("Case 1 of 1"),
          "after the late answer for wheel 20: field, table, heading %r" % (shown,))

    page.type("wheel", "16")
    page.wait("case A back", lambda: page.settled() and page.case_title().startswith("Case 1 of 1")
              and page.text("wheel-message") == "")

    # The report downloaded from the page (through a one-use link) is the console run's, but
    # for its stamps.
    browser.find_element(By.ID, "download-rpt").click()
    saved = page.wait("the report saved", lambda: [name for name in os.listdir(downloads)
                                                   if not name.endswith(".crdownload")])
    check(saved == ["slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-continuous.rpt"],
          "downloaded %r" % saved)
    with open(os.path.join(downloads, saved[0]), "rb") as saved_report:
        check(without_stamps(saved_report.read()) == without_stamps(report), "downloaded report differs")

    # The sheet's PDF, from the open sheet's link, through a one-use link too.
    page.script("document.querySelector('#rows tbody tr').click();")
    page.wait("the first span's sheet", lambda: page.script(
        "return !document.getElementById('sheet').hidden;") and "3 ft 6 in" in page.text("sheet-title"))
    browser.find_element(By.ID, "sheet-pdf").click()
    sheets = page.wait("the sheet's PDF saved", lambda: [name for name in os.listdir(downloads)
                                                         if name.endswith(".pdf")])
    check(sheets == ["sheet-case-1-span-3-6.pdf"], "sheet download %r" % sheets)
    with open(os.path.join(downloads, sheets[0]), "rb") as sheet_pdf:
        check(sheet_pdf.read(5) == b"%PDF-", "the sheet's download is no PDF")
    page.script("document.getElementById('sheet-close').click();")

    # A continuity answer the server refuses, from the address: shown as refused.
    browser.get(re.sub(r"continuity=[^&]*", "continuity=x", browser.current_url))
    page.wait("the refused continuity", lambda: page.settled() and page.text("continuity-message") != "")
    shown = page.script("const s = document.getElementById('continuity');"
                        "return [s.options[s.selectedIndex].text, s.getAttribute('aria-invalid')];")
    check("refused" in shown[0] and shown[1] == "true", "continuity shows %r" % shown)
    page.script("const s = document.getElementById('continuity'); s.value = 'yes';"
                "s.dispatchEvent(new Event('change'));")
    page.wait("continuity yes again", lambda: page.settled() and page.text("continuity-message") == ""
              and page.script("return !document.querySelector('#continuity option.refused');"))

    # The largest job: 3,125 cases counted; a filter by its values finds the last one.
    page.type_job(LARGEST_JOB)
    page.wait("the 3,125 cases", lambda: page.settled() and page.case_title().startswith("Case 1 of 3125"))
    check("3,125 cases" in page.text("case-count"), "case count %r" % page.text("case-count"))
    check(page.script("return document.querySelectorAll('#case-list .case-item').length;") < 100,
          "every case's line is drawn")
    page.type("case-filter", "wheel 20, cover 3, paving .06; fs 28, fc 2")
    page.wait("the filter's one case", lambda: "1 of 3,125" in page.text("case-count"))
    page.script("document.querySelector('#case-list .case-item').click();")
    page.wait("case 3125 chosen", lambda: page.settled() and page.case_title().startswith("Case 3125 of 3125"))
    page.type("case-filter", "")

    # A phone: the first rows of the case and the count on the first screen, nothing cut off.
    page.type_job(dict(CASE_A, wheel="16 20"))
    page.wait("two cases", lambda: page.settled() and page.case_title().startswith("Case 1 of 2"))
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    page.script("window.scrollTo(0, 0);")
    page.wait("the charts drawn for the phone", lambda: page.settled()
              and page.image_loaded("case-chart") and page.image_loaded("study-chart"))
    first_rows = page.script("return [...document.querySelectorAll('#rows tbody tr')].slice(0, 3)"
                             ".map((r) => r.getBoundingClientRect().bottom);")
    if screenshot:
        browser.save_screenshot(re.sub(r"(\.png)?$", "-390-first.png", screenshot, count=1))
    check(max(first_rows) <= 844, "the first rows end at %r, below the first screen" % first_rows)
    check("2 cases" in page.text("case-count"), "case count %r" % page.text("case-count"))
    check(page.script("return document.documentElement.scrollWidth;") <= 390, "the page is wider than the phone")
    for box in ("rows-box", "case-list"):
        check(page.script("const b = document.getElementById(arguments[0]);"
                          "return b.scrollWidth <= b.clientWidth || getComputedStyle(b).overflowX !== 'hidden';", box),
              box + " is cut")
    if screenshot:
        phone = re.sub(r"(\.png)?$", "-390.png", screenshot, count=1)
        check(browser.save_screenshot(phone), "no screenshot written to " + phone)
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
    page.type_job(CASE_A)
    page.wait("case A for the picture", lambda: page.settled() and page.case_title().startswith("Case 1 of 1"))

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


def printed_sheet(page, server):
    """The open sheet printed on Letter: every page headed by the program and its version, the
    case, the span and the time of the design, and numbered "page i of n"; the title block on
    the first page."""
    version = subprocess.run([server.binary, "--version"], capture_output=True, text=True,
                             check=True).stdout.strip()
    printed = page.browser.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.5, "paperHeight": 11, "preferCSSPageSize": True,
        "displayHeaderFooter": False, "printBackground": False})
    pdf = os.path.join(server.directory, "printed-sheet.pdf")
    with open(pdf, "wb") as out:
        out.write(base64.b64decode(printed["data"]))
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    check(size and (round(float(size.group(1))), round(float(size.group(2)))) == (612, 792),
          "the sheet is not printed on Letter: " + info)
    check(pages >= 2, "the sheet printed on %d page(s)" % pages)
    for number in range(1, pages + 1):
        text = " ".join(subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf, "-"],
                                       capture_output=True, text=True).stdout.split())
        for words in (version, "Case 1 of 1, span 6 ft 2 in", "P 16.00 kips, fc 1.400 ksi",
                      "designed 2", "page %d of %d" % (number, pages)):
            check(words in text, "printed page %d lacks %r: %s" % (number, words, text[:300]))
        check(("Checked by" in text) == (number == 1),
              "the title block on printed page %d: %s" % (number, text[:300]))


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
