"""The explorer's page with the largest job (3,125 cases): the time from the end of the typing
pause to the case's table painted, in headless chromium against the program's own server.

    /usr/bin/python3 bench/page_timing.py --binary build/vortanex [--runs 15]

Each run changes the steel stress list (so a new design and a new table), ends the pause at
once (the form's submit, as the pause's timer does), and takes performance.now() there and in
the animation frame after the table's rows are replaced; also the page's own part, from the
moment the server's answer has been read. Prints each time and the medians.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "page"))
from explorer_browser_support import LARGEST_JOB, Page, Server, start_browser  # noqa: E402

MEASURE = """
const done = arguments[arguments.length - 1];
if (!window.timedFetch) {
  const plain = window.fetch;
  window.timedFetch = true;
  window.fetch = async (...request) => {
    const response = await plain(...request);
    const text = response.text.bind(response);
    response.text = async () => { const body = await text(); window.answered = performance.now(); return body; };
    return response;
  };
}
const fs = document.getElementById("fs");
fs.value = arguments[0];
fs.dispatchEvent(new Event("input"));
const rows = document.getElementById("rows");
const observer = new MutationObserver(() => {
  observer.disconnect();
  requestAnimationFrame(() => setTimeout(() => {
    const now = performance.now();
    done([now - start, now - window.answered]);
  }, 0));
});
observer.observe(rows, { childList: true });
const start = performance.now();
document.getElementById("inputs").requestSubmit();
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--runs", type=int, default=15)
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="vortanex-page-timing-")
    server = Server(os.path.abspath(arguments.binary), work)
    browser = None
    try:
        browser = start_browser(work, os.path.join(work, "profile"))
        browser.set_script_timeout(30)
        page = Page(browser)
        browser.get(server.base + "?token=" + server.token)
        page.type_job(LARGEST_JOB)
        page.wait("3,125 cases", lambda: page.settled() and page.case_title().startswith("Case 1 of 3125"))
        times = []
        for run in range(arguments.runs):
            fs = "20 22 24 26 28" if run % 2 else "21 22 24 26 28"
            times.append(browser.execute_async_script(MEASURE, fs))
        whole = [t[0] for t in times]
        page_part = [t[1] for t in times]
        print("pause end to table painted, ms:", " ".join("%.0f" % t for t in whole))
        print("  of which the page, from the answer's last byte, ms:", " ".join("%.0f" % t for t in page_part))
        print("median %.0f ms (max %.0f); the page's part median %.0f ms (max %.0f); %d runs" % (
            statistics.median(whole), max(whole), statistics.median(page_part), max(page_part), len(times)))
    finally:
        if browser:
            browser.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
