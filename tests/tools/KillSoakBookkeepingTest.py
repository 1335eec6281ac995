"""The kill soak's bookkeeping: where a killed run's store on disk stands against the digest lines it printed.

Runs without the program: a stand-in replays a run by handing back the lines an unkilled run would print.
    python3 tests/tools/KillSoakBookkeepingTest.py
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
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
            # name, printed, replay, store on disk, frames behind, replays
            ("the older state written again in the frame the kill cut off", self.PRINTED, self.REPLAY, self.A, 0, 1),
            ("the state of the last line printed", self.PRINTED, self.REPLAY, self.B, 0, 0),
            ("an older state the next frame does not write: lost", self.PRINTED, self.PRINTED + [self.B] * 9,
             self.A, 173, 1),
            ("a state within the last second is placed without a replay", [self.A] * 100 + [self.B] * 40,
             [self.A] * 100 + [self.B] * 50, self.A, 40, 0),
        ]
        for name, printed, replay, now, behind, replays in cases:
            with self.subTest(name):
                _, got_behind, got_replays = place(printed, replay, self.EARLIER, now)
                self.assertEqual(got_behind, behind)
                self.assertEqual(got_replays, replays)


if __name__ == "__main__":
    unittest.main()
