#!/usr/bin/env python3
"""Measures the web build against its goals, in Debian's headless Chromium on localhost:
  downloaded bytes   the page's files gzipped (-9), as a server that compresses sends them (goals: wasm <= 3 MB,
                     data <= 2.5 MB)
  first frame        navigation to the first frame drawn by WebGL, a fresh browser profile per load (goal <= 1.0 s)
  busy view          the program's work per frame at the keypad view, every frame drawn (waits for the display
                     excluded): the page with WebGL against the native program's window (goal <= 1.5x)
Usage: bench/web.py [LOADS]  (default 7; min/median/max printed). Builds nothing: run `bash scripts/test.sh web`
or scripts/web/build.sh and scripts/build.sh first.
"""
import gzip
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import harness  # noqa: E402

STAY_FRAMES = 300


def gzipped(path):
    return len(gzip.compress(path.read_bytes(), 9))


def keypad_scripts(folder):
    """keypad.hhs: the walkthrough up to the keypad view (the game saved there); stay.hhs / leave.hhs: back at the
    view through the menu (rating prompt put off, Continue), staying STAY_FRAMES frames or leaving at once."""
    walk = (ROOT / "tests" / "scenarios" / "walkthrough.hhs").read_text().splitlines()
    upto = next(i for i, line in enumerate(walk) if line.startswith("screenshot walkthrough-17-keypad.png"))
    head = [line for line in walk[:upto] if not line.startswith("screenshot")]
    back = ["#! --scene Menu --lang en", "wait 30", "tap RateLater", "wait 10", "tap Continue", "wait 90"]
    (folder / "keypad.hhs").write_text("\n".join(head + ["quit"]) + "\n")
    (folder / "stay.hhs").write_text("\n".join(back + ["wait %d" % STAY_FRAMES, "quit"]) + "\n")
    (folder / "leave.hhs").write_text("\n".join(back + ["quit"]) + "\n")


def native_frame_ms(folder, rounds):
    """The program's frame at the view, drawn every frame (a window on SDL's dummy driver, software renderer): the
    wall time of a run that stays minus one that leaves, over the frames between them."""
    data = folder / "native-data"
    data.mkdir()
    subprocess.run([str(harness.NATIVE), "--headless", "--data-dir", str(data), "--script",
                    str(folder / "keypad.hhs")], capture_output=True, check=True)

    def stats(script):
        env = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"}
        out = subprocess.run([str(harness.NATIVE), "--stats", "--data-dir", str(data), "--script",
                              str(folder / script)], capture_output=True, text=True, env=env, check=True).stdout
        m = re.search(r"frames (\d+), game [0-9.]+ s, wall ([0-9.]+) s", out)
        return int(m.group(1)), float(m.group(2))
    samples = []
    for _ in range(rounds):
        (fs, ws), (fl, wl) = stats("stay.hhs"), stats("leave.hhs")
        samples.append((ws - wl) * 1000.0 / (fs - fl))
    return statistics.median(samples)


def page_frame_ms(headless):
    """The page's frame at the view (its WebGL renderer when not HEADLESS): the program's time in each frame
    callback, waits for the display excluded, median of the frames stayed."""
    with harness.Browser(1280, 720) as browser:
        for script, flags in (("keypad.hhs", {"headless": True}), ("stay.hhs", {"headless": True} if headless else {})):
            browser.open(script="bench/" + script, **flags)
            state = browser.wait_end(timeout=600)
            if state["status"] != "exited":
                raise SystemExit("the page's %s run failed: %s" % (script, browser.message()[0]))
        work = browser.driver.execute_script("return hh.frameWork")
        return statistics.median(work[-STAY_FRAMES:])


def first_frame_ms():
    with harness.Browser(1280, 720) as browser:
        browser.open(lang="en")
        state = browser.wait(lambda s: s["firstFrameMs"] is not None or s["status"] == "failed", 60, "first frame")
        if state["firstFrameMs"] is None:
            raise SystemExit("the page drew no frame: %s" % browser.message()[0])
        return state["firstFrameMs"]


def main():
    loads = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    site = harness.SITE
    print("== downloaded bytes, gzipped -9")
    total = 0
    for name, goal in (("hollowhouse.wasm", 3e6), ("hollowhouse.data", 2.5e6), ("hollowhouse.js", None),
                       ("index.html", None)):
        path = site / name
        size = gzipped(path)
        total += size
        print("%-18s %9d raw %9d gzipped%s" % (name, path.stat().st_size, size,
                                               "   (goal <= %.1f MB)" % (goal / 1e6) if goal else ""))
    print("%-18s %9s     %9d gzipped" % ("all", "", total))

    print("== first frame from localhost (%d loads, fresh profile each)" % loads)
    times = [first_frame_ms() for _ in range(loads)]
    print("min %.0f ms, median %.0f ms, max %.0f ms   (goal <= 1000 ms)"
          % (min(times), statistics.median(times), max(times)))

    print("== busy view (the keypad view), the program's work per frame")
    with tempfile.TemporaryDirectory(prefix="hh-bench-web-") as work:
        work = pathlib.Path(work)
        keypad_scripts(work)
        harness.SCRIPTS_EXTRA["bench"] = str(work)
        native = native_frame_ms(work, 3)
        page = page_frame_ms(headless=False)
        page_headless = page_frame_ms(headless=True)
    print("drawn every frame: native (software renderer) %.3f ms, page (WebGL) %.3f ms, ratio %.2f x   (goal <= 1.5)"
          % (native, page, page / native))
    print("page headless (logic; the software renderer draws only for screenshots): %.3f ms" % page_headless)
    return 0


if __name__ == "__main__":
    start = time.monotonic()
    code = main()
    print("took %.0f s" % (time.monotonic() - start))
    sys.exit(code)
