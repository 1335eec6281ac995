"""The browser tests' harness: the web build's site served on localhost and Debian's Chromium driven through
chromedriver (python3-selenium), never a downloaded browser.

A Page opens index.html with flags in the address, waits for the program to end, reads back the program's output
and the files (screenshots) it wrote, and can be reloaded or closed like a player's tab. Native runs of the same
scripts give the reference screenshots.
"""
import base64
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts" / "web"))
import serve  # noqa: E402

SITE = pathlib.Path(os.environ.get("HH_WEB_SITE", ROOT / "build-web" / "site"))
NATIVE = pathlib.Path(os.environ.get("HH_NATIVE_PROGRAM", ROOT / "build" / "hollowhouse"))
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Scripts only the browser tests play, served beside the page under /test/.
SCRIPTS = ROOT / "tests" / "web" / "scripts"
# Folders served beside the site (URL prefix to folder); more may be added before or after the first address().
SCRIPTS_EXTRA = {"test": str(SCRIPTS)}

_server = None
_server_lock = threading.Lock()


def address():
    """The site's address, serving it on a free port of this machine on first use."""
    global _server
    with _server_lock:
        if _server is None:
            _server = serve.Server(str(SITE), 0, SCRIPTS_EXTRA)
            _server.start()
        return _server.address


def chromium_flags(width, height, profile):
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
             "--window-size=%d,%d" % (width, height),
             # With no GPU, WebGL runs on Chromium's own software rasteriser.
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Browser:
    """One Chromium with a fresh profile, whose tabs show the page."""

    def __init__(self, width=1280, height=720):
        self.profile = tempfile.mkdtemp(prefix="hh-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in chromium_flags(width, height, self.profile):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        # The window's inner size is what the page sees: make it the asked one whatever the frame adds.
        inner = self.driver.execute_script("return [window.innerWidth, window.innerHeight]")
        if inner != [width, height]:
            self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

    def open(self, **flags):
        """Opens the page with FLAGS as its address query (True for a flag without a value) in the current tab."""
        query = []
        for key, value in flags.items():
            key = key.replace("_", "-")
            query.append(urllib.parse.quote(key) if value is True else
                         urllib.parse.quote(key) + "=" + urllib.parse.quote(str(value), safe="/"))
        self.driver.get(address() + "index.html" + ("?" + "&".join(query) if query else ""))
        return self

    def state(self):
        return self.driver.execute_script(
            "return window.hh ? {status: hh.status, exitCode: hh.exitCode, firstFrameMs: hh.firstFrameMs} : null")

    def wait(self, done, timeout, what):
        """Polls the page until done(state) holds; fails with the program's output after TIMEOUT seconds."""
        deadline = time.monotonic() + timeout
        while True:
            state = self.state()
            if state and done(state):
                return state
            if time.monotonic() > deadline:
                raise AssertionError("%s: not within %d s (state %s)\n%s" % (what, timeout, state, self.output()))
            time.sleep(0.1)

    def wait_end(self, timeout=300):
        """Waits for the program to end (exit or failure) and gives its state."""
        return self.wait(lambda s: s["status"] in ("exited", "failed"), timeout, "the program's end")

    def output(self, stream="err"):
        return "\n".join(self.driver.execute_script("return window.hh ? hh[arguments[0]] : []", stream) or [])

    def message(self):
        """The text the page shows over the canvas, and whether it is shown as an error."""
        return self.driver.execute_script(
            "const m = document.getElementById('message');"
            "return [m.style.display === 'none' ? '' : m.textContent, m.className === 'error']")

    def files(self, folder=None):
        return self.driver.execute_script("return hh.listFiles(arguments[0])", folder)

    def read(self, path):
        return base64.b64decode(self.driver.execute_script("return hh.readFile(arguments[0])", path))

    def save_files(self, folder, suffix=".png"):
        """Copies the files the program wrote in its working folder (screenshots) to FOLDER; gives their names."""
        folder = pathlib.Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        names = [n for n in self.files() if n.endswith(suffix)]
        for name in names:
            (folder / name).write_bytes(self.read(name))
        return names

    def new_tab(self):
        self.driver.switch_to.new_window("tab")

    def close_tab(self):
        """Closes the current tab as a player would and moves to the one that is left."""
        self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[-1])

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.quit()


def run_native(script, folder, *flags, timeout=600):
    """Plays SCRIPT headless with the native program in FOLDER (its data folder and screenshots); gives the result."""
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    return subprocess.run([str(NATIVE), "--headless", "--data-dir", ".", "--script", str(script), *flags],
                          cwd=folder, capture_output=True, text=True, timeout=timeout)


def compare_png(a_bytes, b_bytes, tolerance):
    """Compares two screenshots channel by channel: (pixels whose some colour channel differs by more than
    TOLERANCE levels, all pixels, the largest difference). Pictures of different sizes are a failure."""
    from PIL import Image, ImageChops
    a = Image.open(io.BytesIO(a_bytes)).convert("RGB")
    b = Image.open(io.BytesIO(b_bytes)).convert("RGB")
    if a.size != b.size:
        raise AssertionError("sizes differ: %s and %s" % (a.size, b.size))
    diff = ImageChops.difference(a, b)
    largest = max(hi for _, hi in diff.getextrema())
    worst = ImageChops.lighter(ImageChops.lighter(*diff.split()[:2]), diff.split()[2])
    over = sum(worst.point(lambda v: 255 if v > tolerance else 0).histogram()[255:])
    return over, a.size[0] * a.size[1], largest
