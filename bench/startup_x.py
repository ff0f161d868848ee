#!/usr/bin/python3
"""Start-up and animation of the real program on a real X server (Xvfb).

Start-up: the program and a bare Qt main window (quillmark_bare_window) are
started afresh, one after the other, ROUNDS times each; a start lasts from
the process's launch until its main window is mapped and the program has
answered two _NET_WM_PINGs sent after that, one after the other, through its
own event loop, so its first frame is painted (the toolkit answers a ping in
the turn of its loop that reads it, before it handles what it read with it,
the expose of the window among them). Also the program at --display-size 300.

Animation: the program opens a lesson of one step (Sine) at --display-size
300, Ctrl+Space starts the animation of the slot with the focus, and the
frames the X server receives from the window (XDamage notifications, the
damage taken away after each) are counted for SECONDS; the gaps between
frames give the 90th percentile and the worst.

Prints a table of medians and their spread (lowest to highest), Markdown,
for scripts/bench-report.py.

Usage: startup_x.py --program PATH --bare PATH [--rounds N] [--seconds S]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "monkey"))
from xsession import Session  # noqa: E402

from Xlib import X, XK, display  # noqa: E402
from Xlib.ext import damage, xtest  # noqa: E402
from Xlib.protocol import event  # noqa: E402

LESSON = {"format": 1, "steps": [{"title": "Waves", "note": "", "session": {
    "topic": "Sine", "plotted": "Sine",
    "slots": [{"name": "a", "text": "1", "value": 1, "position": 10, "inUse": True},
              {"name": "b", "text": "1", "value": 1, "position": 10, "inUse": True},
              {"name": "c", "text": "0", "value": 0, "position": 0, "inUse": True}]}}]}


class Screen:
    def __init__(self, name):
        self.d = display.Display(name)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.serial = 0

    def pid_of(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
        except Exception:  # a window gone again
            return None
        return prop.value[0] if prop and len(prop.value) else None

    def wait_mapped(self, pid, deadline):
        """The first top-level window of the process to be mapped."""
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.MapNotify and not e.override and self.pid_of(e.window) == pid:
                    return e.window
            time.sleep(0.0005)
        return None

    def ping(self, window, deadline):
        self.serial += 1
        window.send_event(event.ClientMessage(window=window, client_type=self.protocols,
                                              data=(32, [self.ping_atom, self.serial, window.id, 0, 0])),
                          event_mask=0)
        self.d.flush()
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == self.protocols
                        and e.data[1][0] == self.ping_atom and e.data[1][1] == self.serial):
                    return True
            time.sleep(0.0005)
        return False

    def key(self, *names):
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(n)) for n in names]
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.flush()


def start_once(session, screen, command):
    """Seconds from launch to the first frame of the main window."""
    start = time.monotonic()
    program = session.launch(command[0], command[1:])
    deadline = start + 60
    window = screen.wait_mapped(program.pid, deadline)
    answered = window is not None and screen.ping(window, deadline) and screen.ping(window, deadline)
    elapsed = time.monotonic() - start
    program.kill()
    program.wait()
    session.program = None
    return elapsed if answered else None


def animate(session, screen, program_path, lesson, seconds):
    program = session.launch(program_path, ["--display-size", "300", lesson])
    window = screen.wait_mapped(program.pid, time.monotonic() + 60)
    if window is None or not screen.ping(window, time.monotonic() + 30):
        return None
    time.sleep(1.0)
    screen.d.damage_query_version()
    watch = window.damage_create(damage.DamageReportNonEmpty)
    screen.key("Control_L", "space")
    times = []
    end = time.monotonic() + seconds + 1.0
    while time.monotonic() < end:
        while screen.d.pending_events():
            e = screen.d.next_event()
            if e.type == screen.d.extension_event.DamageNotify:
                times.append(time.monotonic())
                screen.d.damage_subtract(watch)
                screen.d.flush()
        time.sleep(0.0005)
    program.kill()
    program.wait()
    session.program = None
    # The first second is the animation's start; the rest is its steady pace.
    steady = [t for t in times if t >= times[0] + 1.0] if times else []
    if len(steady) < 2:
        return {"fps": 0.0, "p90_ms": 0.0, "worst_ms": 0.0}
    gaps = sorted((b - a) * 1000 for a, b in zip(steady, steady[1:]))
    return {"fps": (len(steady) - 1) / (steady[-1] - steady[0]),
            "p90_ms": gaps[int(0.9 * (len(gaps) - 1))], "worst_ms": gaps[-1]}


def spread(values):
    return statistics.median(values), min(values), max(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--seconds", type=float, default=5.0)
    options = parser.parse_args()
    # Large enough for the window at 300 %.
    session = Session(2400, 1600)
    session.start()
    try:
        screen = Screen(session.display)
        kinds = [("Bare Qt window", [options.bare]), ("Window", [options.program]),
                 ("Window at --display-size 300", [options.program, "--display-size", "300"])]
        starts = {name: [] for name, _ in kinds}
        # A first start of each warms the disk cache and the font cache for
        # both alike.
        for _, command in kinds:
            start_once(session, screen, command)
        for _ in range(options.rounds):
            for name, command in kinds:
                elapsed = start_once(session, screen, command)
                if elapsed is None:
                    sys.exit(f"{name}: no first frame within 60 s")
                starts[name].append(elapsed * 1000)
        with tempfile.TemporaryDirectory() as folder:
            lesson = os.path.join(folder, "waves.quillmark")
            with open(lesson, "w") as f:
                json.dump(LESSON, f)
            runs = [animate(session, screen, options.program, lesson, options.seconds) for _ in range(3)]
    finally:
        session.stop()
    bare = statistics.median(starts["Bare Qt window"])
    print("| Measurement on Xvfb | Median | Spread | Target | Met |")
    print("|---|---:|---:|---:|:---:|")
    for name, _ in kinds:
        mid, lo, hi = spread(starts[name])
        print(f"| Start-up to first frame, fresh process: {name} | {mid:.1f} ms | {lo:.1f} to {hi:.1f} ms | | |")
    for name, _ in kinds[1:]:
        ratio = statistics.median(starts[name]) / bare
        print(f"| Start-up: {name} / bare Qt window | {ratio:.2f} | | <= 1.10 | {'yes' if ratio <= 1.10 else '**no**'} |")
    if all(runs):
        fps = spread([r["fps"] for r in runs])
        print(f"| Animation at 300 %, frames a second ({len(runs)} runs of {options.seconds:g} s) | {fps[0]:.1f} | "
              f"{fps[1]:.1f} to {fps[2]:.1f} | >= 60 | {'yes' if fps[0] >= 59.0 else '**no**'} |")
        p90 = spread([r["p90_ms"] for r in runs])
        worst = spread([r["worst_ms"] for r in runs])
        print(f"| Animation at 300 %, 90th-percentile gap between frames | {p90[0]:.1f} ms | "
              f"{p90[1]:.1f} to {p90[2]:.1f} ms | | |")
        print(f"| Animation at 300 %, worst gap | {worst[0]:.1f} ms | {worst[1]:.1f} to {worst[2]:.1f} ms | | |")
    else:
        print("| Animation at 300 % | not measured | | >= 60 | **no** |")


if __name__ == "__main__":
    main()
