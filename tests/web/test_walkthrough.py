"""The walkthroughs played in the page, in English and Russian, on a desktop and a wide phone screen, to the end;
their screenshots against the native program's.

The page runs them headless (fixed 1/60 s frames, the program's software renderer compiled to WebAssembly), so
every animation stands where it stands natively and a screenshot differs by rounding, except along text: the
native text engine kerns with HarfBuzz, the page's with the fonts' kerning table, so a line may shift a glyph by a
pixel. The page's WebGL renderer, which runs on real frame times, is compared on a view that holds still: a few
levels per channel apart (the two renderers blend and filter differently).
"""
import concurrent.futures
import pathlib
import tempfile
import unittest

import harness

WALKTHROUGHS = [("walkthrough", 1280, 720), ("walkthrough", 2340, 1080),
                ("walkthrough_ru", 1280, 720), ("walkthrough_ru", 2340, 1080)]
# Levels per colour channel a pixel may differ by, and the share of pixels (text whose kerning differs) that may go
# past that.
HEADLESS_TOLERANCE = 2
WEBGL_TOLERANCE = 4
TEXT_SHARE = 0.015
SCENARIOS = harness.ROOT / "tests" / "scenarios"


def play_native(script, width, height, folder):
    result = harness.run_native(script, folder, "--size", "%dx%d" % (width, height))
    return result.returncode, result.stderr


def play_in_page(query_script, width, height, folder, headless=True):
    with harness.Browser(width, height) as browser:
        flags = {"script": query_script, "size": "%dx%d" % (width, height)}
        if headless:
            flags["headless"] = True
        browser.open(**flags)
        state = browser.wait_end(timeout=900)
        names = browser.save_files(folder)
        return state, browser.message(), names, browser.output()


class ScreenshotsMatch(unittest.TestCase):
    def assertSameScreens(self, native_folder, web_folder, names, tolerance, share=0.0):
        native = sorted(p.name for p in pathlib.Path(native_folder).glob("*.png"))
        self.assertTrue(native, "the native run took no screenshot")
        self.assertEqual(native, sorted(names))
        for name in native:
            over, total, largest = harness.compare_png((pathlib.Path(native_folder) / name).read_bytes(),
                                                       (pathlib.Path(web_folder) / name).read_bytes(), tolerance)
            self.assertLessEqual(over, share * total, "%s: %d of %d pixels differ by more than %d levels (at most %d)"
                                 % (name, over, total, tolerance, largest))


class WalkthroughInThePage(ScreenshotsMatch):
    def test_plays_to_the_end_with_the_native_screenshots(self):
        with tempfile.TemporaryDirectory(prefix="hh-web-walk-") as work:
            work = pathlib.Path(work)
            with concurrent.futures.ThreadPoolExecutor(2 * len(WALKTHROUGHS)) as pool:
                runs = []
                for script, width, height in WALKTHROUGHS:
                    tag = "%s-%dx%d" % (script, width, height)
                    native = pool.submit(play_native, SCENARIOS / (script + ".hhs"), width, height,
                                         work / "native" / tag)
                    web = pool.submit(play_in_page, "scenarios/%s.hhs" % script, width, height, work / "web" / tag)
                    runs.append((tag, native, web))
                for tag, native, web in runs:
                    with self.subTest(tag):
                        code, err = native.result()
                        self.assertEqual(code, 0, "native run failed:\n" + err[-2000:])
                        state, message, names, output = web.result()
                        self.assertEqual((state["status"], state["exitCode"]), ("exited", 0),
                                         "page run: %s\n%s" % (message, output[-2000:]))
                        self.assertEqual(len(names), 22, names)
                        self.assertSameScreens(work / "native" / tag, work / "web" / tag, names,
                                               HEADLESS_TOLERANCE, TEXT_SHARE)


class WebGLView(ScreenshotsMatch):
    def test_a_still_view_drawn_by_webgl_matches_the_native_one(self):
        with tempfile.TemporaryDirectory(prefix="hh-web-gl-") as work:
            work = pathlib.Path(work)
            code, err = play_native(harness.SCRIPTS / "webgl_views.hhs", 1280, 720, work / "native")
            self.assertEqual(code, 0, err[-2000:])
            state, message, names, output = play_in_page("test/webgl_views.hhs", 1280, 720, work / "web",
                                                         headless=False)
            self.assertEqual((state["status"], state["exitCode"]), ("exited", 0), "%s\n%s" % (message, output[-2000:]))
            self.assertIsNotNone(state["firstFrameMs"], "the page drew nothing with WebGL")
            self.assertSameScreens(work / "native", work / "web", names, WEBGL_TOLERANCE)


if __name__ == "__main__":
    unittest.main()
