"""The page itself: flags from the address, the program's error shown on the page for bad ones, and progress kept
across a reload and a tab closed while the game stands (played headless: fixed frames, the same taps every run)."""
import time
import unittest

import harness


class BadFlags(unittest.TestCase):
    # Address flags, and the line the page must show instead of a blank canvas.
    CASES = [
        ({"bogus": True}, 'unknown flag "--bogus"'),
        ({"size": "wide"}, '--size wants WxH, got "wide"'),
        ({"lang": True}, "--lang needs a value"),
        ({"scene": "../Menu"}, "../Menu"),
        ({"script": "test/no-such-script.hhs"}, "cannot fetch the script test/no-such-script.hhs: 404"),
    ]

    def test_each_shows_the_programs_one_line_error(self):
        with harness.Browser(800, 600) as browser:
            for flags, line in self.CASES:
                with self.subTest(flags):
                    browser.open(**flags)
                    state = browser.wait_end(timeout=60)
                    self.assertEqual(state["status"], "failed")
                    text, is_error = browser.message()
                    self.assertTrue(is_error)
                    self.assertIn(line, text)
                    self.assertNotIn("\n", text)

    def test_help_shows_the_list_of_flags(self):
        with harness.Browser(800, 600) as browser:
            browser.open(help=True)
            state = browser.wait_end(timeout=60)
            self.assertEqual((state["status"], state["exitCode"]), ("exited", 0), browser.output())
            text, is_error = browser.message()
            self.assertFalse(is_error)
            # The program's own list, every line of it, in its order.
            self.assertEqual(text, browser.output("out"))
            self.assertIn("--help", text)
            self.assertIn("--script", text)
            self.assertGreater(text.count("\n"), 10)

    def test_good_flags_reach_the_program(self):
        with harness.Browser(800, 600) as browser:
            browser.open(scene="Menu", lang="ru", frames=30, stats=True, headless=True)
            state = browser.wait_end(timeout=60)
            self.assertEqual((state["status"], state["exitCode"]), ("exited", 0), browser.output())
            self.assertIn("stats: frames 30,", browser.output("out"))
            self.assertEqual(browser.message(), ["", False])


class ProgressKept(unittest.TestCase):
    def leave_in_the_hall(self, browser):
        """Plays to the hall in the current tab and returns once the store has had a second to commit."""
        browser.open(script="test/progress_leave.hhs", headless=True)
        browser.wait(lambda s: s["status"] in ("exited", "failed") or
                     (s["status"] == "running" and "progress.png" in browser.files()), 300,
                     "the hall with the house map taken")
        self.assertEqual(browser.state()["status"], "running", browser.message())

    def assertContinuesInTheHall(self, browser):
        browser.open(script="test/progress_continue.hhs", headless=True)
        state = browser.wait_end(timeout=120)
        self.assertEqual((state["status"], state["exitCode"]), ("exited", 0),
                         "%s\n%s" % (browser.message()[0], browser.output()[-2000:]))
        self.assertIn("continued.png", browser.files())

    def test_a_reload_continues_where_the_player_was(self):
        with harness.Browser(1280, 720) as browser:
            self.leave_in_the_hall(browser)
            self.assertContinuesInTheHall(browser)

    def test_a_tab_closed_right_after_a_commit_keeps_it(self):
        with harness.Browser(1280, 720) as browser:
            browser.new_tab()
            self.leave_in_the_hall(browser)
            browser.close_tab()
            self.assertContinuesInTheHall(browser)

    def test_a_fresh_profile_has_nothing_to_continue(self):
        with harness.Browser(1280, 720) as browser:
            browser.open(script="test/progress_continue.hhs", headless=True)
            state = browser.wait_end(timeout=120)
            self.assertEqual(state["status"], "failed")
            self.assertIn("RateLater", browser.message()[0])


if __name__ == "__main__":
    unittest.main()
