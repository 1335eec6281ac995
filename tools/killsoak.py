#!/usr/bin/env python3
"""Kill soak: plays the walkthrough headless and SIGKILLs the program at random moments, restarting it each time on
the same data folder, as a player whose phone keeps killing the game would. After every kill it checks the data
folder and at the end prints four figures:

  corrupt stores                 the preferences file fails SQLite's integrity check, or the program set it aside
  half-written saved documents   a saved document (any other file of the data folder) is not whole
  kills that lost more than 1 s  the store on disk is older than the state of one second (60 headless frames) before
                                 the kill, or holds a state the run never had
  playthroughs finished          every playthrough, however often killed, reaches the menu after the end scene

How a restart goes on: every frame of a run prints the digest of the store (the `digest` automation command), so
the soak knows which moment of the run the store on disk belongs to. The next run taps "Continue" (and "Later" on
the rating prompt) and plays the walkthrough on from the first step whose start that moment matches; a step whose
effect was still under way (a passage the camera had not finished) is played again. The house behind the keypad
keeps no view, so a restart there enters the code again and walks the passages back to the step.

  python3 tools/killsoak.py [--kills 100] [--seed 1] [--program build/hollowhouse] [--data-dir DIR]
Exit status 0 when all four figures are as they must be (0, 0, 0, all).
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAMES_PER_SECOND = 60
STORE = "preferences.sqlite"
ACTIONS = ("tap", "tap-at", "press", "select", "swipe", "set-pref", "clear-prefs", "until-scene")


# ---- the walkthrough, as steps -----------------------------------------------------------------------------------

def read_script(path):
    """The script's '#!' flags and its commands (comments, screenshots and dumps left out)."""
    flags, commands = [], []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f):
            line = raw.strip()
            if n == 0 and line.startswith("#!"):
                flags = line[2:].split()
                continue
            if not line or line.startswith("#"):
                continue
            verb = line.split()[0]
            if verb in ("screenshot", "dump", "digest"):
                continue
            commands.append(line)
    return flags, commands


def split_steps(commands):
    """A step is one acting command and the waits and checks after it (a leading run of checks is a step too)."""
    steps = []
    for c in commands:
        if c.split()[0] in ACTIONS or not steps:
            steps.append([c])
        else:
            steps[-1].append(c)
    return steps


def frames_of_wait(arg):
    return int(round(float(arg[:-1]) * FRAMES_PER_SECOND)) if arg.endswith("s") else int(float(arg))


class Plan:
    """The commands of one run and, for every digest line the run prints, which step it belongs to, whether it
    is the line right after the step's action, and how many frames passed since the line before it."""

    def __init__(self):
        self.lines = []   # script text
        self.owners = []  # per digest line: (step index or None for the way back in, after_action, frames)

    def add(self, command, step, is_action):
        verb, *args = command.split()
        if verb == "quit":
            return
        if verb == "dump":
            self.lines.append(command)
            return
        if verb == "wait":
            for _ in range(frames_of_wait(args[0])):
                self.lines += ["wait 1", "digest"]
                self.owners.append((step, False, 1))
            return
        self.lines += [command, "digest"]
        frames = {"tap": 1, "tap-at": 1, "press": 1, "select": 1, "swipe": 11}.get(verb, 0)
        self.owners.append((step, is_action, frames))

    def text(self):
        return "\n".join(self.lines + ["quit"]) + "\n"

    def frames(self):
        return sum(f for _, _, f in self.owners)


# ---- the store on disk -------------------------------------------------------------------------------------------

def read_store(folder):
    """(integrity ok, entries) of a copy of the store (with its journal, which opening the copy rolls back)."""
    path = os.path.join(folder, STORE)
    if not os.path.exists(path):
        return True, {}
    with tempfile.TemporaryDirectory() as copy:
        for suffix in ("", "-journal", "-wal", "-shm"):
            if os.path.exists(path + suffix):
                shutil.copy2(path + suffix, os.path.join(copy, STORE + suffix))
        try:
            db = sqlite3.connect(os.path.join(copy, STORE))
            ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            entries = {}
            for name, value in db.execute("SELECT name, value FROM prefs"):
                if name is None or isinstance(value, (bytes, type(None))):
                    continue
                if isinstance(value, float):
                    value = struct.unpack("f", struct.pack("f", value))[0]
                    entries[name] = ("f", value)
                elif isinstance(value, int):
                    entries[name] = ("i", value)
                else:
                    entries[name] = ("s", value)
            db.close()
            return ok, entries
        except sqlite3.DatabaseError:
            return False, {}


def digest(entries):
    """The automation `digest` of these entries: FNV-1a over the names and values in name order."""
    h = 1469598103934665603
    for name in sorted(entries, key=lambda n: n.encode()):
        kind, value = entries[name]
        text = "s" + value if kind == "s" else ("%f" % value if kind == "f" else str(value))
        for b in name.encode() + text.encode():
            h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x (%d entries)" % (h, len(entries))


def is_temporary(name):
    """A file written under a temporary name before its rename (left behind when the kill came first)."""
    return ".tmp" in name


def half_written_documents(folder):
    """Saved documents other than the store (in the folder and below) that are not whole: JSON that does not
    parse, empty files. Files still under their temporary names are not documents yet."""
    import json
    bad = []
    for here, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(here, name)
            if name.startswith(STORE) or is_temporary(name) or ".corrupt-" in name:
                continue
            with open(path, "rb") as f:
                data = f.read()
            if not data:
                bad.append(os.path.relpath(path, folder))
            elif name.endswith(".json"):
                try:
                    json.loads(data.decode("utf-8"))
                except ValueError:
                    bad.append(os.path.relpath(path, folder))
    return bad


# ---- the soak ------------------------------------------------------------------------------------------------------

class Soak:
    def __init__(self, args):
        self.args = args
        self.flags, commands = read_script(args.script)
        self.steps = split_steps(commands)
        first = lambda text: next(i for i, s in enumerate(self.steps) if s[0].startswith(text))
        self.house = first("until-scene Level1")
        self.level2 = first("until-scene Level2")
        self.end = first("until-scene lastscene")
        # The keypad's code: the key taps that lead into the second house.
        k = self.level2
        while self.steps[k - 1][0].startswith("tap Keypad/"):
            k -= 1
        self.keypad = range(k - 1, self.level2 + 1)  # the keypad's door, the keys, the way into the second house
        # The wall stones are not kept when taken: after a restart they lie in their rooms again.
        self.stones = first("tap Hall/Stone")
        self.stones_set = first("tap StoneWall/Key1")
        self.random = random.Random(args.seed)
        self.folder = args.data_dir
        self.seconds_per_frame = 0.001
        self.start_up = self.last_start_up = 0.5
        self.corrupt = self.half_written = self.lost = 0
        self.kills = self.playthroughs = self.finished = self.failures = 0
        self.largest_loss = 0
        self.notes = []

    def command(self, step, i):
        """Command i of a step; a slot chosen by number is chosen by the name of the item the walkthrough meant."""
        c = self.steps[step][i]
        return "select " + self.select_names[step] if step in self.select_names and i == 0 else c

    def plan_from(self, step, entries, dump_before_select=False):
        """The run that goes on at `step` from the store `entries`."""
        plan = Plan()
        if step <= self.house:
            for s in range(0, len(self.steps)):
                if dump_before_select and self.steps[s][0].startswith("select "):
                    plan.add("dump", None, False)
                for i in range(len(self.steps[s])):
                    plan.add(self.command(s, i), s, i == 0)
            return plan
        value = lambda n: entries.get(n, ("i", 0))[1]
        back = []
        if self.stones < step <= self.stones_set and value("Stones") < 2:
            # Back to the hall, where the walkthrough starts gathering them.
            views = []
            for s in range(self.stones, step):
                words = self.steps[s][0].split()
                if words[0] != "tap" or len(self.steps[s]) < 2 or not self.steps[s][1].startswith("wait 100"):
                    continue
                here, target = words[1].split("/", 1)
                if target == "BackButton":
                    views.pop()
                else:
                    views.append(here)
            for v in reversed(range(len(views))):
                here = views[v + 1] if v + 1 < len(views) else self.view_of(step)
                back += ["tap %s/BackButton" % here, "wait 100"]
            step = self.stones
        if step <= self.end:
            plan.add("wait 2", None, False)
            value = lambda n: entries.get(n, ("i", 0))[1]
            if value("RateDontRemain") == 0 and value("AllowRateNextLaunch") == 1:
                plan.add("tap RateLater", None, False)
            plan.add("tap Continue", None, False)
            plan.add("until-scene Level1 3", None, False)
            # The taken items fly back into the bar.
            plan.add("wait 75", None, False)
            for c in back:
                plan.add(c, None, False)
            if step > self.level2:
                for s in self.keypad:
                    # A camera saved on the keypad's close-up (above the cellar) comes back with the keypad open.
                    if s == self.keypad[0] and value("SavedCameraPositionY") != 0:
                        continue
                    for c in self.steps[s]:
                        if not c.startswith("expect-"):
                            plan.add(c, None, False)
                plan.add("wait 70", None, False)
                for s in range(self.level2 + 1, step):
                    words = self.steps[s]
                    if (words[0].startswith("tap ") and len(words) > 1 and words[1].startswith("wait ")
                            and frames_of_wait(words[1].split()[1]) >= 100):
                        plan.add(words[0], None, False)
                        plan.add(words[1], None, False)
        # A run of taps on one thing with an item selected before them (the screws of the vent) goes on with that
        # item selected again: the selection is not kept.
        k = step - 1
        while k > 0 and self.steps[k][0] == self.steps[step][0] and self.steps[k][0].startswith("tap "):
            k -= 1
        if k < step - 1 and self.steps[k][0].startswith("select "):
            plan.add(self.command(k, 0), None, False)
        for s in range(step, len(self.steps)):
            words = self.steps[s][0].split()
            # A pick-up the store already holds as taken stays out of the room.
            if (words[0] == "tap" and len(self.steps[s]) > 1 and self.steps[s][1] == "wait 70"
                    and value(words[1].split("/")[-1]) >= 1):
                continue
            for i in range(len(self.steps[s])):
                c = self.command(s, i)
                # Log lines of an earlier process are gone, and a restored bar keeps its own order: the store and
                # the scene are what carries over.
                if not c.startswith("expect-log") and not c.startswith("expect-bar"):
                    plan.add(c, s, i == 0)
        return plan

    def view_of(self, step):
        """The view a step acts in (the first part of the path it taps)."""
        for s in range(step, len(self.steps)):
            words = self.steps[s][0].split()
            if words[0] == "tap" and "/" in words[1]:
                return words[1].split("/")[0]
        return "Hall"

    def run(self, plan, kill_after):
        """Runs one plan; kills it after `kill_after` seconds (None: never). (killed, exit code, digest lines, log)."""
        script = os.path.join(self.work, "run.hhs")
        with open(script, "w", encoding="utf-8") as f:
            f.write(plan.text())
        command = [self.args.program, "--headless", "--data-dir", self.folder, *self.flags, "--script", script]
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=self.work)
        out, err = [], []
        started = time.monotonic()

        def read_out():
            for line in proc.stdout:
                if not out:
                    self.last_start_up = time.monotonic() - started
                out.append(line)

        readers = [threading.Thread(target=read_out), threading.Thread(target=lambda: err.extend(proc.stderr))]
        for r in readers:
            r.start()
        killed = False
        try:
            proc.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            killed = True
        for r in readers:
            r.join()
        lines = [l.decode().split("store digest: ", 1)[1].strip() for l in out if l.startswith(b"store digest: ")]
        log = b"".join(err[-15:]).decode(errors="replace")
        self.last_output = [l.decode(errors="replace").rstrip("\n") for l in out]
        return killed, proc.returncode, lines, log

    def resume_step(self, plan, lines, before, now):
        """Where the next run goes on, and how many frames of writes the store on disk is behind the kill."""
        matches = [j for j, d in enumerate(lines) if d == now]
        if not matches:
            if now != before:
                return None, None
            return "same", sum(f for _, _, f in plan.owners[:len(lines)])
        last = matches[-1]
        behind = sum(f for _, _, f in plan.owners[last + 1:len(lines)])
        first = last
        while first > 0 and lines[first - 1] == now:
            first -= 1
        if first == 0 and now == before:
            return "same", behind
        step, after_action, _ = plan.owners[first]
        if step is None:
            return "same", behind
        # Reached right after the step's action but changed again later in the same step: the step was still
        # under way (a passage), so it is played again.
        later = [plan.owners[j][0] for j in range(last + 1, len(lines))]
        if after_action and later and later[0] == step:
            return step, behind
        if after_action and not later and plan.owners[last][0] == step and step in self.delayed:
            return step, behind
        return step + 1, behind

    def reference(self):
        """An unkilled playthrough: it must finish, and it shows which steps change the store after their action."""
        self.select_names = {}
        plan = self.plan_from(0, {}, dump_before_select=True)
        start = time.monotonic()
        killed, rc, lines, log = self.run(plan, None)
        elapsed = time.monotonic() - start
        if rc != 0:
            sys.exit("the walkthrough does not finish unkilled (exit %d):\n%s" % (rc, log))
        # The bar as each `select` found it (the dump before it), so that later runs select by the item's name.
        bars, bar = [], None
        for line in self.last_output:
            if line.startswith("scene: "):
                bar = []
                bars.append(bar)
            elif line.startswith("bar: ") and bar is not None:
                bar.append(line[5:].replace(" (selected)", ""))
            elif line.startswith("store digest: "):
                bar = None
        selects = [s for s in range(len(self.steps)) if self.steps[s][0].startswith("select ")]
        for s, found in zip(selects, bars):
            slot = int(self.steps[s][0].split()[1])
            if slot < len(found):
                self.select_names[s] = found[slot]
        self.start_up = self.last_start_up
        self.seconds_per_frame = (elapsed - self.start_up) / max(plan.frames(), 1)
        self.delayed = set()
        for j, (step, after_action, _) in enumerate(plan.owners[:len(lines)]):
            if not after_action:
                continue
            k = j + 1
            while k < len(lines) and plan.owners[k][0] == step:
                if lines[k] != lines[j]:
                    self.delayed.add(step)
                    break
                k += 1
        print("reference playthrough: %d frames in %.1f s (start-up %.2f s); %d steps, %d change the store after "
              "their action; %d of %d selections by name" % (plan.frames(), elapsed, self.start_up, len(self.steps),
                                                             len(self.delayed), len(self.select_names), len(selects)))

    def soak(self):
        self.work = tempfile.mkdtemp(prefix="killsoak-")
        if not self.folder:
            self.folder = os.path.join(self.work, "data")
        os.makedirs(self.folder, exist_ok=True)
        self.reference()
        plan, failures_in_a_row = self.plan_from(0, {}), 0
        self.playthroughs = 1
        while True:
            ok, entries = read_store(self.folder)
            before = digest(entries)
            kill_after = None
            if self.kills < self.args.kills:
                # One kill in ten lands while the program starts (the store opening), the others while it plays.
                if self.random.random() < 0.1:
                    kill_after = self.random.uniform(0.0, self.start_up)
                else:
                    kill_after = self.start_up + self.random.uniform(0.0, plan.frames() * self.seconds_per_frame)
            killed, rc, lines, log = self.run(plan, kill_after)
            ok, entries = read_store(self.folder)
            now = digest(entries)
            aside = [n for n in os.listdir(self.folder) if ".corrupt-" in n]
            if not ok or aside:
                self.corrupt += 1
                self.notes.append("kill %d: store corrupt (%s)" % (self.kills, ", ".join(aside) or "integrity check"))
                for n in aside:
                    os.replace(os.path.join(self.folder, n), os.path.join(self.work, n))
            bad = half_written_documents(self.folder)
            if bad:
                self.half_written += 1
                self.notes.append("kill %d: half-written %s" % (self.kills, ", ".join(bad)))
            if not killed:
                if rc == 0:
                    self.finished += 1
                    if self.kills >= self.args.kills:
                        break
                    self.playthroughs += 1
                    plan, failures_in_a_row = self.plan_from(0, {}), 0
                    continue
                self.failures += 1
                self.notes.append("run failed (exit %d) after %d kills:\n%s" % (rc, self.kills, log))
                failures_in_a_row += 1
            else:
                self.kills += 1
                failures_in_a_row = 0
            step, behind = self.resume_step(plan, lines, before, now)
            if self.args.verbose:
                print("run: %s after %s s, %d lines, store %s -> %s, next step %s (%s), %s frames behind"
                      % ("killed" if killed else "exit %d" % rc, "%.2f" % kill_after if kill_after else "-",
                         len(lines), before, now, step,
                         self.steps[step][0] if isinstance(step, int) and step < len(self.steps) else "",
                         behind))
            if step is None:
                self.lost += 1
                self.notes.append("kill %d: the store holds a state the run never had" % self.kills)
                step = 0
            elif killed and behind > FRAMES_PER_SECOND + 1:
                self.lost += 1
                self.notes.append("kill %d: the store is %d frames behind" % (self.kills, behind))
            if killed and behind is not None:
                self.largest_loss = max(self.largest_loss, behind)
            if failures_in_a_row >= 3:
                self.notes.append("playthrough %d given up" % self.playthroughs)
                self.playthroughs += 1
                plan, failures_in_a_row = self.plan_from(0, {}), 0
                continue
            if step == "same":
                continue
            if step >= len(self.steps):
                self.finished += 1
                self.playthroughs += 1
                step, failures_in_a_row = 0, 0
            plan = self.plan_from(step, entries)

    def report(self):
        for n in self.notes:
            print(n)
        print("kill soak: %d kills (seed %d) over %d playthroughs" % (self.kills, self.args.seed, self.playthroughs))
        print("corrupt stores: %d" % self.corrupt)
        print("half-written saved documents: %d" % self.half_written)
        print("kills that lost more than a second: %d (largest gap %d frames = %.2f s)"
              % (self.lost, self.largest_loss, self.largest_loss / FRAMES_PER_SECOND))
        print("playthroughs finished: %d of %d" % (self.finished, self.playthroughs))
        temporary = sum(1 for _, _, names in os.walk(self.folder) for n in names if is_temporary(n))
        print("(files left under a temporary name at the end: %d; documents seen: %s)"
              % (temporary, ", ".join(sorted({os.path.relpath(os.path.join(h, n), self.folder).split(os.sep)[0]
                                              for h, _, names in os.walk(self.folder) for n in names})) or "none"))
        good = self.corrupt == 0 and self.half_written == 0 and self.lost == 0 and self.finished == self.playthroughs
        return 0 if good else 1


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--kills", type=int, default=100, help="SIGKILLs to deliver (default 100)")
    p.add_argument("--seed", type=int, default=1, help="seed of the kill moments (default 1)")
    p.add_argument("--program", default=os.path.join(ROOT, "build", "hollowhouse"))
    p.add_argument("--script", default=os.path.join(ROOT, "tests", "scenarios", "walkthrough.hhs"))
    p.add_argument("--data-dir", help="the data folder every run shares (default: a new temporary one)")
    p.add_argument("--verbose", action="store_true", help="one line per run: how it ended and where the next goes on")
    soak = Soak(p.parse_args())
    soak.soak()
    status = soak.report()
    shutil.rmtree(soak.work, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
