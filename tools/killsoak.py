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
effect was still under way (a passage the camera had not finished) is played again, unless the store already
holds its end (the camera saved on the view it leads to). A kill between a write and the digest line after it is
placed by replaying that run unkilled from the same store. Like a player, a restart goes on from what the store
brings back: the view it lands on (the unkilled playthrough's dumps tell which view each camera position is, and
its passages the way from one view to another), what is not kept is done again (loose stones, a solved circuit
whose map piece was not taken), what is already done is left out (a pick-up taken, the vent screws once the
screwdriver is used). "Continue" always enters the first house: behind the keypad, the soak
walks to the keypad, enters the code and walks the second house's passages to the step.

  python3 tools/killsoak.py [--kills 100] [--seed 1] [--program build/hollowhouse] [--data-dir DIR]
                            [--keep-failures DIR] [--verbose]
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
# The mechanism parts are all named "Taho" and recorded under their own part's entry.
PARTS = {"VentCloseUp/VentLoot/Taho": "Taho1", "Kitchen/DrawerOpen/Taho": "Taho2", "Parlour/VazasDrawer/Taho": "Taho3"}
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
        self.keypad_start = k  # the first key; the code and the enter lead into the second house
        # The wall stones are not kept when taken: after a restart they lie in their rooms again.
        self.stones = first("tap Hall/Stone")
        self.stones_set = first("tap StoneWall/Key1")
        # Nor is the solved circuit: until the map piece is taken, its hatch opens on a circuit to solve again.
        self.circuit = first("tap Boiler/TahoDoor")
        self.map_piece = first("tap Boiler/MapTipPickUp")
        self.random = random.Random(args.seed)
        self.folder = args.data_dir
        self.seconds_per_frame = 0.001
        self.start_up = self.last_start_up = 0.5
        self.corrupt = self.half_written = self.lost = 0
        self.kills = self.playthroughs = self.finished = self.failures = 0
        self.largest_loss = 0
        self.ahead = 0  # kills that came between a write and its digest line
        self.notes = []

    def command(self, step, i):
        """Command i of a step; a slot chosen by number is chosen by the name of the item the walkthrough meant."""
        c = self.steps[step][i]
        return "select " + self.select_names[step] if step in self.select_names and i == 0 else c

    def plan_from(self, step, entries, dump_every_step=False):
        """The run that goes on at `step` from the store `entries`."""
        plan = Plan()
        if step <= self.house:
            for s in range(0, len(self.steps)):
                # (Not before the first: a leading clear-prefs makes the run a fresh install.)
                if dump_every_step and s > 0:
                    plan.add("dump", None, False)
                for i in range(len(self.steps[s])):
                    plan.add(self.command(s, i), s, i == 0)
            return plan
        value = lambda n: entries.get(n, ("i", 0))[1]
        back = []
        landing = self.level1_views.get((value("SavedCameraPositionX"), value("SavedCameraPositionY")))
        # A passage whose end the store already holds (the camera saved on the view it leads to) is done: the
        # restart goes on after it rather than walking it again from a view the player has left.
        for j, scene, a, b, _ in self.passages:
            if j == step and scene == "Level1" and step < self.level2 and a != b and landing == b:
                step += 1
                break
        if (self.circuit < step <= self.map_piece and value("MapTipPickUp") == 0
                and landing == self.view_at[self.circuit][1]):
            step = self.circuit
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
            # Killed on an earlier way back: the player already stands part of the way towards the hall.
            current = self.view_of(step)
            if landing in views:
                current, views = landing, views[:views.index(landing)]
            for v in reversed(range(len(views))):
                here = views[v + 1] if v + 1 < len(views) else current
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
                # Continue enters the first house on the view below the one the player left (the views behind
                # the keypad stand where the cellar's do): from there to the keypad and its code, as a player
                # would walk it, then on through the second house's passages to the step's view.
                for c in self.route("Level1", landing, self.view_at[self.keypad_start][1], self.level2):
                    plan.add(c, None, False)
                for s in range(self.keypad_start, self.level2 + 1):
                    for c in self.steps[s]:
                        if not c.startswith("expect-"):
                            plan.add(c, None, False)
                plan.add("wait 70", None, False)
                for c in self.route("Level2", self.view_at[self.level2 + 1][1], self.view_at[step][1], step):
                    plan.add(c, None, False)
        # A run of taps on one thing with an item selected before them (the screws of the vent) goes on with that
        # item selected again: the selection is not kept. Once the store has the item as used, the restart shows
        # the run's work done (every screw out): the player goes on after it.
        k = step - 1
        while k > 0 and self.steps[k][0] == self.steps[step][0] and self.steps[k][0].startswith("tap "):
            k -= 1
        if k < step - 1 and self.steps[k][0].startswith("select "):
            if value(self.select_names.get(k, "")) == 2:
                while step < len(self.steps) and self.steps[step][0] == self.steps[k + 1][0]:
                    step += 1
            else:
                plan.add(self.command(k, 0), None, False)
        for s in range(step, len(self.steps)):
            words = self.steps[s][0].split()
            # A pick-up the store already holds as taken stays out of the room.
            if (words[0] == "tap" and len(self.steps[s]) > 1 and self.steps[s][1] == "wait 70"
                    and value(PARTS.get(words[1], words[1].split("/")[-1])) >= 1):
                continue
            for i in range(len(self.steps[s])):
                c = self.command(s, i)
                # Log lines of an earlier process are gone, and a restored bar keeps its own order: the store and
                # the scene are what carries over.
                if not c.startswith("expect-log") and not c.startswith("expect-bar"):
                    plan.add(c, s, i == 0)
        return plan

    def route(self, scene, start, goal, before):
        """The passages, walked by the walkthrough before step `before`, that lead from view `start` to `goal`."""
        ways, queue = {start: []}, [start]
        while queue:
            here = queue.pop(0)
            if here == goal:
                return ways[here]
            for j, sc, a, b, commands in self.passages:
                if j < before and sc == scene and a == here and b not in ways:
                    ways[b] = ways[here] + commands
                    queue.append(b)
        self.notes.append("no way from %s to %s in %s" % (start, goal, scene))
        return []

    def view_of(self, step):
        """The view a step acts in (the first part of the path it taps)."""
        for s in range(step, len(self.steps)):
            words = self.steps[s][0].split()
            if words[0] == "tap" and "/" in words[1]:
                return words[1].split("/")[0]
        return "Hall"

    def run(self, plan, kill_after, folder=None, kill_at_line=None):
        """Runs one plan; kills it after `kill_after` seconds, or `kill_at_line` = (n, s) s seconds after its n-th
        digest line (None: never). (killed, exit code, digest lines, log)."""
        script = os.path.join(self.work, "run.hhs")
        with open(script, "w", encoding="utf-8") as f:
            f.write(plan.text())
        command = [self.args.program, "--headless", "--data-dir", folder or self.folder, *self.flags,
                   "--script", script]
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=self.work)
        out, err = [], []
        started = time.monotonic()

        digests = [0]

        def read_out():
            for line in proc.stdout:
                if not out:
                    self.last_start_up = time.monotonic() - started
                out.append(line)
                if kill_at_line and line.startswith(b"store digest: "):
                    digests[0] += 1
                    if digests[0] == kill_at_line[0]:
                        time.sleep(kill_at_line[1])
                        proc.send_signal(signal.SIGKILL)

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
        killed = killed or proc.returncode == -signal.SIGKILL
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
        # under way (a passage), so it is played again. Not a step whose only later change is its one-time scare:
        # the action's writes are its effect, and the scare's moment has passed when the room loads again.
        if step in self.scares:
            return step + 1, behind
        later = [plan.owners[j][0] for j in range(last + 1, len(lines))]
        if after_action and later and later[0] == step:
            return step, behind
        if after_action and not later and plan.owners[last][0] == step and step in self.delayed:
            return step, behind
        return step + 1, behind

    def place_kill(self, plan, snapshot, lines, before, now):
        """The printed lines of a killed run, continued by the one the kill cut off when the store on disk is that
        line's state (see ahead_of_output); as they are otherwise. The store may also be back on the state the run
        started from (the way back in walks to the view the player had left, and the camera is saved there again)."""
        if self.looks_lost(plan, lines, now):
            return self.ahead_of_output(plan, snapshot, lines, now)
        return lines

    def looks_lost(self, plan, lines, now):
        """Whether the store on disk is a state the printed lines do not place within a second of the kill: none
        of them, or only one further back (where a store that goes back and forth between two states may just
        have written the older one again, in the frame whose digest line the kill cut off)."""
        matches = [j for j, d in enumerate(lines) if d == now]
        if not matches:
            return True
        return sum(f for _, _, f in plan.owners[matches[-1] + 1:len(lines)]) > FRAMES_PER_SECOND + 1

    def ahead_of_output(self, plan, snapshot, lines, now):
        """The kill came after the store took a command's writes but before the command printed its digest: the
        same run replayed unkilled from the same store (a headless run is deterministic) shows which moment that
        was. The printed lines, continued up to that moment; unchanged when the replay never reaches it. The
        digest lines are flushed one by one, so every line printed before the kill was read: the kill can only
        have cut off the line of the frame under way, the next one."""
        replay = os.path.join(self.work, "replay")
        shutil.rmtree(replay, ignore_errors=True)
        shutil.copytree(snapshot, replay)
        _, _, full, _ = self.run(plan, None, replay)
        shutil.rmtree(replay, ignore_errors=True)
        if full[:len(lines)] != lines:
            return lines
        if len(full) > len(lines) and full[len(lines)] == now:
            self.ahead += 1
            return full[:len(lines) + 1]
        if now in lines:
            return lines  # an older state, as far back as the lines say
        later = [j for j in range(len(lines), len(full)) if full[j] == now]
        if not later:
            return lines
        self.ahead += 1
        return full[:later[0] + 1]

    def reference(self):
        """An unkilled playthrough: it must finish, and it shows which steps change the store after their action."""
        self.select_names = {}
        plan = self.plan_from(0, {}, dump_every_step=True)
        start = time.monotonic()
        killed, rc, lines, log = self.run(plan, None)
        elapsed = time.monotonic() - start
        if rc != 0:
            sys.exit("the walkthrough does not finish unkilled (exit %d):\n%s" % (rc, log))
        # The dump before each step: its scene and view (so that a restart finds where it stands and walks on),
        # and the bar as each `select` found it (so that later runs select by the item's name).
        self.view_at, bars = {}, []
        for line in self.last_output:
            if line.startswith("scene: "):
                scene, bar = line[7:], []
                bars.append(bar)
            elif line.startswith("view: "):
                m = re.match(r"view: (\S+) \(camera (\S+), (\S+)\)", line)
                self.view_at[len(bars)] = (scene, m.group(1), float(m.group(2)) - 0.5, float(m.group(3)))
            elif line.startswith("bar: "):
                bar.append(line[5:].replace(" (selected)", ""))
        self.level1_views = {(x, y): v for scene, v, x, y in self.view_at.values() if scene == "Level1"}
        # Passages: a tap on a view's own object with a long wait after it that leaves the player on another view
        # of the same scene (not one that uses a selected item: that is the step that opens the way).
        self.passages = []
        for j in range(1, len(self.steps) - 1):
            here, there = self.view_at.get(j), self.view_at.get(j + 1)
            words = self.steps[j][0].split()
            if (not here or not there or here[0] != there[0] or here[1] == there[1] or words[0] != "tap"
                    or words[1].count("/") != 1 or self.steps[j - 1][0].startswith("select ")
                    or len(self.steps[j]) < 2 or not self.steps[j][1].startswith("wait ")
                    or frames_of_wait(self.steps[j][1].split()[1]) < 100):
                continue
            self.passages.append((j, here[0], here[1], there[1],
                                  [c for c in self.steps[j] if not c.startswith("expect-")]))
        selects = [s for s in range(len(self.steps)) if self.steps[s][0].startswith("select ")]
        for s in selects:
            slot = int(self.steps[s][0].split()[1])
            found = bars[s - 1] if 0 < s <= len(bars) else []
            if slot < len(found):
                self.select_names[s] = found[slot]
        # The kill moments follow a plain run's pace (the dumps slow the one above).
        plain = self.plan_from(0, {})
        start = time.monotonic()
        self.run(plain, None)
        elapsed = time.monotonic() - start
        self.start_up = self.last_start_up
        self.seconds_per_frame = (elapsed - self.start_up) / max(plain.frames(), 1)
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
        self.scares = self.scare_steps(plan, lines)
        print("reference playthrough: %d frames in %.1f s (start-up %.2f s); %d steps, %d change the store after "
              "their action (%d only by a one-time scare); %d of %d selections by name"
              % (plan.frames(), elapsed, self.start_up, len(self.steps), len(self.delayed), len(self.scares),
                 len(self.select_names), len(selects)))

    def scare_steps(self, plan, lines):
        """The steps whose action writes the store and whose one later change is a one-time scare's entry (the
        step waits for an entry "...ScreamerShown" to be 1): a door opened, a pick-up taken, then the scare. A
        passage with a scare at its end is a passage still."""
        passages = {j for j, _, _, _, _ in self.passages}
        scares = set()
        for step in self.delayed - passages:
            if not any(re.match(r"expect-pref \S+ScreamerShown 1$", c) for c in self.steps[step]):
                continue
            own = [j for j, (s, _, _) in enumerate(plan.owners[:len(lines)]) if s == step]
            if not own or own[0] == 0 or not plan.owners[own[0]][1] or lines[own[0]] == lines[own[0] - 1]:
                continue
            if sum(1 for j in own[1:] if lines[j] != lines[j - 1]) == 1:
                scares.add(step)
        return scares

    def soak(self):
        self.work = tempfile.mkdtemp(prefix="killsoak-")
        if not self.folder:
            self.folder = os.path.join(self.work, "data")
        os.makedirs(self.folder, exist_ok=True)
        self.reference()
        target, failures_in_a_row = 0, 0
        plan = self.plan_from(target, {})
        self.playthroughs = 1
        while True:
            ok, entries = read_store(self.folder)
            before = digest(entries)
            kill_after = kill_at_line = None
            if self.kills < self.args.kills:
                # One kill in ten lands while the program starts (the store opening), the others while it plays:
                # after a frame chosen at random (each frame prints its digest line), somewhere in the next.
                if self.random.random() < 0.1:
                    kill_after = self.random.uniform(0.0, self.start_up)
                else:
                    kill_at_line = (self.random.randint(1, len(plan.owners)),
                                    self.random.uniform(0.0, self.seconds_per_frame))
            snapshot = os.path.join(self.work, "before")
            shutil.rmtree(snapshot, ignore_errors=True)
            shutil.copytree(self.folder, snapshot, ignore=shutil.ignore_patterns("cache"))
            killed, rc, lines, log = self.run(plan, kill_after, kill_at_line=kill_at_line)
            ok, entries = read_store(self.folder)
            now = digest(entries)
            if killed:
                lines = self.place_kill(plan, snapshot, lines, before, now)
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
                    target, failures_in_a_row = 0, 0
                    plan = self.plan_from(target, {})
                    continue
                self.failures += 1
                self.notes.append("run failed (exit %d) after %d kills:\n%s" % (rc, self.kills, log))
                if self.args.keep_failures:
                    os.makedirs(self.args.keep_failures, exist_ok=True)
                    for name, kept in (("run.hhs", "failure-%d.hhs"), ("before", "failure-%d-store")):
                        source = os.path.join(self.work, name)
                        copy = shutil.copy if os.path.isfile(source) else shutil.copytree
                        copy(source, os.path.join(self.args.keep_failures, kept % self.failures))
                failures_in_a_row += 1
            else:
                self.kills += 1
                failures_in_a_row = 0
            step, behind = self.resume_step(plan, lines, before, now)
            if self.args.verbose:
                print("run: %s after %s, %d lines, store %s -> %s, next step %s (%s), %s frames behind"
                      % ("killed" if killed else "exit %d" % rc,
                         "%.2f s" % kill_after if kill_after else "line %d" % kill_at_line[0] if kill_at_line else "-",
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
                target, failures_in_a_row = 0, 0
                plan = self.plan_from(target, {})
                continue
            # Killed on the way back in: the same step again, from wherever that way had brought the player.
            if step != "same":
                target = step
            if target >= len(self.steps):
                self.finished += 1
                self.playthroughs += 1
                target, failures_in_a_row = 0, 0
            plan = self.plan_from(target, entries)

    def report(self):
        for n in self.notes:
            print(n)
        print("kill soak: %d kills (seed %d) over %d playthroughs" % (self.kills, self.args.seed, self.playthroughs))
        if self.ahead:
            print("(%d kills came after a write and before its digest line: an unkilled replay placed them)"
                  % self.ahead)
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
    p.add_argument("--keep-failures", metavar="DIR",
                   help="keep each failed run's script and the data folder it started from in DIR")
    p.add_argument("--verbose", action="store_true", help="one line per run: how it ended and where the next goes on")
    soak = Soak(p.parse_args())
    soak.soak()
    status = soak.report()
    shutil.rmtree(soak.work, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
