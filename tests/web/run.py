#!/usr/bin/env python3
"""Runs the browser tests (tests/web/test_*.py) against the built site and prints "web: N passed, N failed".

Usage: run.py [-k PATTERN]  (PATTERN picks tests whose name contains it)
Environment: HH_WEB_SITE (default build-web/site), HH_NATIVE_PROGRAM (default build/hollowhouse).
"""
import argparse
import pathlib
import sys
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))


class Counting(unittest.TextTestResult):
    """Counts every subtest as a test of its own, so a table of cases reports each row."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed = 0
        self.failed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.failed += 1

    def addError(self, test, err):
        super().addError(test, err)
        self.failed += 1

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self.failed += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-k", dest="pattern", action="append", default=[])
    opts = parser.parse_args()
    loader = unittest.TestLoader()
    if opts.pattern:
        loader.testNamePatterns = ["*%s*" % p for p in opts.pattern]
    suite = loader.discover(str(HERE), pattern="test_*.py", top_level_dir=str(HERE))
    start = time.monotonic()
    result = unittest.TextTestRunner(resultclass=Counting, verbosity=2).run(suite)
    ran = result.testsRun
    print("browser tests took %.0f s" % (time.monotonic() - start))
    print("web: %d passed, %d failed" % (result.passed, result.failed))
    return 0 if result.wasSuccessful() and ran > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
