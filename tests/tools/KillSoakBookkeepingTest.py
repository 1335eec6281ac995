"""The kill soak's bookkeeping: where a killed run's store on disk stands against the digest lines it printed.

Runs without the program: a stand-in replays a run by handing back the lines an unkilled run would print.
    python3 tests/tools/KillSoakBookkeepingTest.py
"""
import argparse
import os
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import killsoak  # noqa: E402


class FakePlan:
    """A run of plain frames: one digest line each, all of one step."""

    def __init__(self, count):
        self.owners = [(5, False, 1)] * count


class FakeSoak(killsoak.Soak):
    def __init__(self, replay_lines):
        self.replay_lines = replay_lines
        self.replays = 0
        self.ahead = 0
        self.delayed = set()
        self.scares = set()

    def run(self, plan, kill_after, folder=None, kill_at_line=None):
        self.replays += 1
        return False, 0, list(self.replay_lines), ""


def place(printed, replay, before, now):
    """(lines the soak goes on with, frames behind, replays run) for one killed run."""
    soak = FakeSoak(replay)
    plan = FakePlan(len(replay))
    with tempfile.TemporaryDirectory() as work:
        soak.work = work
        snapshot = os.path.join(work, "before")
        os.makedirs(snapshot)
        lines = soak.place_kill(plan, snapshot, list(printed), before, now)
    return lines, soak.resume_step(plan, lines, before, now)[1], soak.replays


class KillSoakBookkeeping(unittest.TestCase):
    # The monster room: the store goes back and forth between two states, 173 frames each.
    A, B, EARLIER = "a (13 entries)", "b (13 entries)", "e (12 entries)"
    PRINTED = [A] * 129 + [B] * 173
    REPLAY = [A] * 129 + [B] * 173 + [A] * 173

    def test_cases(self):
        cases = [
            # name, printed, replay, store on disk, frames behind, replays[, the store the run started from]
            ("the older state written again in the frame the kill cut off", self.PRINTED, self.REPLAY, self.A, 0, 1),
            ("the state of the last line printed", self.PRINTED, self.REPLAY, self.B, 0, 0),
            ("an older state the next frame does not write: lost", self.PRINTED, self.PRINTED + [self.B] * 9,
             self.A, 173, 1),
            ("a state within the last second is placed without a replay", [self.A] * 100 + [self.B] * 40,
             [self.A] * 100 + [self.B] * 50, self.A, 40, 0),
            ("the run's start written again in the frame the kill cut off", [self.A] * 130 + [self.B] * 251,
             [self.A] * 130 + [self.B] * 251 + [self.A] * 9, self.A, 0, 1, self.A),
            ("the run's start, written long ago and not again: lost", [self.A] * 130 + [self.B] * 251,
             [self.A] * 130 + [self.B] * 260, self.A, 251, 1, self.A),
            ("nothing written since the start: no replay", [self.A] * 200, [self.A] * 210, self.A, 0, 0, self.A),
        ]
        for name, printed, replay, now, behind, replays, *start in cases:
            with self.subTest(name):
                _, got_behind, got_replays = place(printed, replay, (start or [self.EARLIER])[0], now)
                self.assertEqual(got_behind, behind)
                self.assertEqual(got_replays, replays)


class ScareSteps(unittest.TestCase):
    """Where a run killed inside step 1 goes on: the step again while its effect was under way, the next one once
    the store holds the effect and all that was left was the step's one-time scare (which does not come back)."""

    START, BEFORE, DONE, SCARED = "e (39 entries)", "p (40 entries)", "d (40 entries)", "s (41 entries)"

    def soak_for(self, step, changes, passage=False):
        """A soak whose step 1 is `step`; its action's line and the 40 frames after it print `changes` (the
        digest of each line); step 0 prints the run's start and then the store it leaves, step 2 one line."""
        soak = FakeSoak([])
        soak.steps = [["tap A/B", "wait 1"], step, ["tap A/C", "wait 1"]]
        soak.passages = [(1, "Level2", "A", "X", step)] if passage else []
        soak.delayed = {1}
        plan = FakePlan(0)
        plan.owners = [(0, True, 1), (0, False, 1)] + [(1, True, 1)] + [(1, False, 1)] * 40 + [(2, True, 1)]
        lines = [self.START, self.BEFORE] + changes + [changes[-1]]
        soak.scares = soak.scare_steps(plan, lines)
        return soak, plan, lines

    def test_cases(self):
        door = ["tap Hall/Door", "wait 3", "expect-pref Door 2", "wait 40", "expect-pref HallScreamerShown 1",
                "wait 2s", "expect-hidden HallScreamer"]
        opened_then_scared = [self.DONE] * 30 + [self.SCARED] * 11
        cases = [
            # name, step, lines of step 1, passage, store on disk, step the next run goes on at
            ("door opened, scare not yet: after the step", door, opened_then_scared, False, self.DONE, 2),
            ("door opened and scare shown: after the step", door, opened_then_scared, False, self.SCARED, 2),
            ("killed before the tap wrote: the step again", door, opened_then_scared, False, self.BEFORE, 1),
            ("no scare waited for: the step again", door[:3] + ["wait 40"], opened_then_scared, False, self.DONE, 1),
            ("a passage with a scare at its end: the step again", door, opened_then_scared, True, self.DONE, 1),
            ("the action writes nothing: the step again", door, [self.BEFORE] * 30 + [self.SCARED] * 11, False,
             self.BEFORE, 1),
            ("two changes after the action: the step again", door,
             [self.DONE] * 10 + ["m (40 entries)"] * 10 + [self.SCARED] * 21, False, self.DONE, 1),
        ]
        for name, step, changes, passage, now, expected in cases:
            with self.subTest(name):
                soak, plan, lines = self.soak_for(step, changes, passage)
                printed = lines[:len(lines) - 1]
                got, _ = soak.resume_step(plan, printed, self.START, now)
                self.assertEqual(got, expected)


class StonesWalkBack(unittest.TestCase):
    """A restart among the loose stones, none of them set: the player walks back to the hall from the view the
    store brings back, which an earlier way back may already have left for one nearer the hall."""

    VIEWS = {(-0.5, 0.0): "Hall", (59.5, 0.0): "Corridor", (79.5, 0.0): "Bathroom"}

    def back_taps(self, camera):
        args = argparse.Namespace(script=os.path.join(ROOT, "tests", "scenarios", "walkthrough.hhs"), seed=1,
                                  data_dir=None)
        soak = killsoak.Soak(args)
        soak.level1_views, soak.passages, soak.select_names = self.VIEWS, [], {}
        step = next(i for i, s in enumerate(soak.steps) if s[0] == "tap Bathroom/Stone")
        entries = {"SavedCameraPositionX": ("f", camera[0]), "SavedCameraPositionY": ("f", camera[1])}
        lines = [l for l in soak.plan_from(step, entries).lines if l.startswith("tap ")]
        return lines[lines.index("tap Continue") + 1:lines.index("tap Hall/Stone")]

    def test_cases(self):
        cases = [
            ("in the bathroom", (79.5, 0.0), ["tap Bathroom/BackButton", "tap Corridor/BackButton"]),
            ("back in the corridor", (59.5, 0.0), ["tap Corridor/BackButton"]),
            ("back in the hall", (-0.5, 0.0), []),
        ]
        for name, camera, taps in cases:
            with self.subTest(name):
                self.assertEqual(self.back_taps(camera), taps)


if __name__ == "__main__":
    unittest.main()
