"""The command bridge between the game and its page, in a real browser on a web store: every command the game
sends is answered by the page (web/bridge.js over the portal stand-in of web/portal-sdk.js), the answer paired with
the request as the bridge pairs them, and the page's ads hold to the ads service's rules (a rewarded ad pays once,
a lost close is released by the emergency rule).

Those run in a window of the page: a headless run keeps its own clock and has the native stand-in answer, so only a
windowed run talks to the page; the web store scenarios played headless in the page end as they do natively."""
import concurrent.futures
import pathlib
import tempfile
import unittest

import harness

# Commands of the game, and the lines its log must hold once the page has answered them all. Requests whose
# callbacks the bridge stores are answered into them; GetCurrentLanguage is sent twice and its callbacks add up,
# so the second answer reaches both (three answers in all); the rest are the page's notifications.
LANGUAGE = "ru"
HOST = "127.0.0.1"  # the harness serves the site there
COMMANDS = [
    ("GetCurrentLanguage", {'page-cmd: GetCurrentLanguage answered "%s"' % LANGUAGE: 3,
                            'page-cmd: the page raised SetCurrentLanguage "%s"' % LANGUAGE: 2}),
    ("GetCurrentDomain", {'page-cmd: GetCurrentDomain answered "%s"' % HOST: 1,
                          'page-cmd: the page raised SetDomain "%s"' % HOST: 1}),
    ("GetAutentificationState", {"page-cmd: GetAutentificationState answered false": 1}),
    ("ShowAutentification", {"page-cmd: ShowAutentification answered false": 1}),
    ("GetRateAvailiableState", {"page-cmd: GetRateAvailiableState answered false": 1}),
    # The page has nothing to say to these: sent, and no word back.
    ("ExecuteFocusWatcher", {"page-cmd: ExecuteFocusWatcher sent": 1}),
    ("ShowBanner", {"page-cmd: ShowBanner sent": 1}),
    ("ShowRateNative", {"page-cmd: ShowRateNative sent": 1}),
]


def bridge_script():
    lines = ["#! --store _yandex", "clear-prefs", "until-scene Menu", "wait 2s",
             "tap ConsentAgree",
             "until-log WebPage - the page's SDK is up"]
    for name, _ in COMMANDS:
        lines += ["page-cmd " + name, "wait 10"]
    lines += ["page-cmd GetCurrentLanguage", "wait 30", "quit"]
    return "\n".join(lines) + "\n"


def count(lines, text):
    return sum(1 for line in lines if text in line)


def page_complaints(browser):
    """The bridge's own complaints in the browser's console (a function the page lacks, a text it kept)."""
    return [entry["message"] for entry in browser.driver.get_log("browser") if "HollowHouseBridge" in entry["message"]]


class CommandsAnswered(unittest.TestCase):
    def test_each_command_is_answered_by_the_page(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="hh-bridge-"))
        (folder / "bridge_commands.hhs").write_text(bridge_script())
        harness.SCRIPTS_EXTRA["bridge"] = str(folder)
        with harness.Browser(1280, 720) as browser:
            # The page's portal tells the language of its own address (the program's --lang comes from the same).
            browser.open(script="bridge/bridge_commands.hhs", lang=LANGUAGE)
            state = browser.wait_end(timeout=120)
            output = browser.output()
            self.assertEqual((state["status"], state["exitCode"]), ("exited", 0),
                             "%s\n%s" % (browser.message()[0], output[-3000:]))
            lines = output.splitlines()
            self.assertEqual(page_complaints(browser), [])
        for name, expected in COMMANDS:
            with self.subTest(name):
                self.assertEqual(count(lines, "page-cmd: %s sent" % name), 2 if name == "GetCurrentLanguage" else 1)
                for text, times in expected.items():
                    self.assertEqual(count(lines, text), times, text)
        with self.subTest("nothing comes unasked"):
            self.assertEqual([l for l in lines if "ExternalCmdsService" in l or "No show waits" in l], [])
            # The page raised nothing but the answers above and its SDK's start.
            raised = {l.split("page-cmd: the page raised ", 1)[1].split(" ")[0] for l in lines
                      if "page-cmd: the page raised " in l}
            self.assertEqual(raised, {"SetCurrentLanguage", "SetDomain"})


class PageAds(unittest.TestCase):
    def close_the_pages_ad(self, browser, watched):
        """Waits for the page's ad overlay and taps its close (once WATCHED, after its countdown has run out)."""
        browser.wait(lambda s: s["status"] in ("exited", "failed") or browser.driver.execute_script(
            "return !!document.getElementById('AdClose')"), 60, "the page's ad")
        self.assertEqual(browser.state()["status"], "running", browser.output()[-3000:])
        self.assertEqual(browser.driver.execute_script(
            "return document.getElementById('AdNetwork').textContent"), "Portal")
        if watched:
            browser.wait(lambda s: "granted" in browser.driver.execute_script(
                "const c = document.getElementById('AdCountdown'); return c ? c.textContent : 'granted'"), 30,
                "the page's ad watched")
        browser.driver.execute_script("document.getElementById('AdClose').click()")
        self.assertFalse(browser.driver.execute_script("return !!document.getElementById('AdOverlay')"))

    def play(self, script, watched, **flags):
        with harness.Browser(1280, 720) as browser:
            browser.open(script=script, **flags)
            self.close_the_pages_ad(browser, watched)
            state = browser.wait_end(timeout=120)
            output = browser.output()
            self.assertEqual((state["status"], state["exitCode"]), ("exited", 0),
                             "%s\n%s" % (browser.message()[0], output[-3000:]))
            return output.splitlines(), browser

    def test_a_rewarded_ad_of_the_page_pays_once(self):
        lines, _ = self.play("test/bridge_reward.hhs", watched=True)
        self.assertEqual(count(lines, "WebPage - Reward - Show"), 1)
        self.assertEqual(count(lines, "WebPage - Reward - Rewarded"), 1)
        self.assertEqual(count(lines, "WebPage - Reward - HandleOnClose: gain=True"), 1)
        self.assertEqual(count(lines, "HandleOnClose"), 1)

    def test_a_lost_close_is_released_by_the_emergency_rule(self):
        lines, _ = self.play("test/bridge_lost_close.hhs", watched=False, sandbox="lost_close")
        self.assertEqual(count(lines, "WebPage - Interstitial - Opened"), 1)
        self.assertEqual(count(lines, "Clicked in emergency cor"), 1)
        self.assertEqual(count(lines, "WebPage - Interstitial - Closed"), 0)


if __name__ == "__main__":
    unittest.main()


class HeadlessAsNatively(unittest.TestCase):
    """The web store scenarios played headless in the page: the run keeps its own clock with the stand-in portal
    answering, so it ends as natively, with the same ads story and the same store."""
    SCENARIOS = ["web_store_ads", "web_store_reward", "web_store_lost_close"]

    @staticmethod
    def story(lines):
        return [l for l in lines if l.startswith(("WebPage - ", "sandbox: ", "store digest: ", "Clicked in emergency"))]

    def play_both(self, name):
        script = harness.ROOT / "tests" / "scenarios" / (name + ".hhs")
        native = harness.run_native(script, tempfile.mkdtemp(prefix="hh-native-"))
        with harness.Browser(1280, 720) as browser:
            browser.open(script="scenarios/%s.hhs" % name, headless=True)
            state = browser.wait_end(timeout=300)
            return native, state, browser.output("out"), browser.output(), browser.message()[0]

    def test_each_ends_as_natively(self):
        with concurrent.futures.ThreadPoolExecutor(len(self.SCENARIOS)) as pool:
            runs = dict(zip(self.SCENARIOS, pool.map(self.play_both, self.SCENARIOS)))
        for name, (native, state, out, err, message) in runs.items():
            with self.subTest(name):
                self.assertEqual(native.returncode, 0, native.stderr[-2000:])
                self.assertEqual((state["status"], state["exitCode"]), ("exited", 0),
                                 "%s\n%s" % (message, err[-3000:]))
                native_story = self.story((native.stdout + native.stderr).splitlines())
                self.assertIn("WebPage - the page's SDK is up", native_story)
                self.assertEqual(self.story((out + "\n" + err).splitlines()), native_story)
