#!/usr/bin/python3
"""A monkey for the real program in a real window.

Starts the program as a user runs it (the xcb platform on a virtual X
screen, a private session bus, accessibility exported) and sends it a seeded
random stream of real input events through the X server (XTest): clicks,
double clicks and drags anywhere in the window, wheel notches, keys
(shortcuts, digits, letters, Tab, Enter, Escape, arrows, paging keys),
hostile values typed into the coefficient boxes, menu choices made with the
mouse or the keyboard, and short storms of events sent without waiting.

After every action it waits until the program has handled it (two
_NET_WM_PING round trips, answered by the program's own event loop: the
toolkit answers a ping in the turn that reads it and handles the input read
with it later in that turn, so only the second answer comes after the
input was handled), so the same seed replays the same events. Every
--check-every actions it checks that the window answers within one second,
both through the X server and through an accessibility (AT-SPI) query. At
the end it chooses File, Exit and expects the program to end with status 0.

Modal windows: a window of the program's that is not its main window (the
About box, the print dialog, any dialog added later) is closed with Escape
before the next action; so is an open popup menu, unless the action is a
menu choice under way. Exit is never chosen before the end, and the Exit
shortcut is never pressed, and no click or drag ends where File, Exit
shows when the File menu is open (a storm may open it). No print server
answers in the session (CUPS_SERVER points at nothing), so File, Print finds
no printer at once.

Usage: monkey.py --program PATH [--seed N] [--actions N] [--check-every N]
       monkey.py --program PATH --replay FILE
Prints the seed first. A failure prints it again with the last actions, and
keeps every action and the input sent (FILE) in a folder of its own: --replay
sends that input again event for event, with the same waits between, however
fast the program answers this time.
"""

import argparse
import json
import os
import random
import select
import shutil
import subprocess
import sys
import tempfile
import time

# Run from the source tree by ctest: leave no compiled files there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Session  # noqa: E402

# The hostile texts of docs/reliability.md, typed as a user types them.
HOSTILE = ["", "abc", "-", "-0", "1e308", "-1e308", "1e-320", "9" * 400, "nan", "inf", "0x10", "1e400",
           "2.5abc", " 3", "+.5e-3", "1,5"]
ORDINARY = ["0", "1", "2", "-1", "0.5", "10", "-7.25", "100", "3.14159", "1e3", "42"]

# Keys a user presses, each with the modifiers it goes with. Ctrl+Q (Exit)
# is left out: the stream must not end the program before its end.
PLAIN_KEYS = ["Tab", "Return", "KP_Enter", "Escape", "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next",
              "BackSpace", "Delete", "space", "Insert", "F1", "F2", "F5", "F10", "F11", "F12"]
DIGITS = list("0123456789")
LETTERS = list("abcdefghijklmnopqrstuvwxyz")
SHORTCUTS = [("Control_L", "p"), ("Control_L", "plus"), ("Control_L", "equal"), ("Control_L", "minus"),
             ("Control_L", "a"), ("Control_L", "c"), ("Control_L", "v"), ("Control_L", "x"), ("Control_L", "z"),
             ("Shift_L", "Tab"), ("Shift_L", "Home"), ("Shift_L", "End"), ("Shift_L", "Left"),
             ("Shift_L", "Right"), ("Control_L", "Home"), ("Control_L", "End"), ("Alt_L", "f"), ("Alt_L", "v"),
             ("Alt_L", "e"), ("Alt_L", "h"), ("Control_L", "Return"), ("Control_L", "Tab")]
EXIT_CAPTION = "Exit"

ACTIONS = [("click", 26), ("right_click", 2), ("middle_click", 1), ("double_click", 4), ("drag", 10),
           ("wheel", 10), ("key", 22), ("digit_or_letter", 6), ("shortcut", 6), ("hostile", 7), ("ordinary", 3),
           ("menu", 10), ("storm", 2)]


class Failure(Exception):
    pass


class XInput:
    """Real input through the X server (XTest) and what the monkey needs to
    see of the windows: which are mapped, and a ping through the program's
    event loop."""

    def __init__(self, display_name):
        from Xlib import X, XK, display
        from Xlib.ext import xtest
        from Xlib.protocol import event

        self.X, self.XK, self.xtest, self.event = X, XK, xtest, event
        self.d = display.Display(display_name)
        self.root = self.d.screen().root
        # The program answers a ping on the root window to whoever selects its
        # structure events (what a window manager does).
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.wm_protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.net_wm_ping = self.d.intern_atom("_NET_WM_PING")
        self.net_wm_pid = self.d.intern_atom("_NET_WM_PID")
        self.transient_for = self.d.intern_atom("WM_TRANSIENT_FOR")
        self.ping_serial = 1000
        self.sent = 0
        # Every input sent and every wait, in order, once recording is on:
        # what a replay sends again as it was.
        self.tape = None

    # Input.
    def _fake(self, kind, detail, x=0, y=0):
        self.xtest.fake_input(self.d, kind, detail, root=self.root, x=x, y=y)
        self.sent += 1
        self.note("fake", kind, detail, x, y)

    def note(self, *step):
        if self.tape is not None:
            self.tape.append(list(step))

    def move(self, x, y):
        self._fake(self.X.MotionNotify, 0, x, y)
        self.at = (x, y)

    def glide(self, x, y, settle, steps=8):
        """Moves the pointer as a hand does, in steps the program sees one
        by one; a menu takes a press for a choice only once the pointer has
        travelled in it."""
        x0, y0 = getattr(self, "at", (x, y))
        for i in range(1, steps + 1):
            self.move(x0 + (x - x0) * i // steps, y0 + (y - y0) * i // steps)
            settle()

    def button(self, number, press):
        self._fake(self.X.ButtonPress if press else self.X.ButtonRelease, number)

    def keycode(self, name):
        keysym = self.XK.string_to_keysym(name)
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            raise Failure(f"no key for {name!r} on this keyboard")
        shifted = self.d.keycode_to_keysym(code, 0) != keysym
        return code, shifted

    def key(self, name, modifiers=()):
        code, shifted = self.keycode(name)
        held = [self.keycode(m)[0] for m in modifiers]
        if shifted and "Shift_L" not in modifiers:
            held.append(self.keycode("Shift_L")[0])
        for m in held:
            self._fake(self.X.KeyPress, m)
        self._fake(self.X.KeyPress, code)
        self._fake(self.X.KeyRelease, code)
        for m in reversed(held):
            self._fake(self.X.KeyRelease, m)

    def flush(self):
        self.d.sync()

    # Windows.
    def program_windows(self, pid):
        """(main, dialogs, popups) among the mapped top-level windows of the
        process pid, each as (window, x, y, width, height)."""
        main, dialogs, popups = None, [], []
        for child in self.root.query_tree().children:
            try:
                attributes = child.get_attributes()
                if attributes.map_state != self.X.IsViewable:
                    continue
                owner = child.get_full_property(self.net_wm_pid, self.X.AnyPropertyType)
                geometry = child.get_geometry()
                transient = child.get_full_property(self.transient_for, self.X.AnyPropertyType)
            except Exception:  # the window went away meanwhile
                continue
            if owner is not None and owner.value[0] != pid:
                continue
            entry = (child, geometry.x, geometry.y, geometry.width, geometry.height)
            if attributes.override_redirect:
                popups.append(entry)
            elif transient is None and main is None and owner is not None:
                main = entry
            else:
                dialogs.append(entry)
        return main, dialogs, popups

    def ping(self, window, timeout, ended=lambda: False):
        """Seconds the program took to answer a ping sent behind all input
        so far; None when it did not answer within timeout, or ended()
        said the program is gone."""
        self.ping_serial += 1
        serial = self.ping_serial
        message = self.event.ClientMessage(window=window, client_type=self.wm_protocols,
                                           data=(32, [self.net_wm_ping, serial, window.id, 0, 0]))
        start = time.monotonic()
        window.send_event(message, event_mask=0)
        self.d.flush()
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == self.X.ClientMessage and e.client_type == self.wm_protocols
                        and e.data[1][0] == self.net_wm_ping and e.data[1][1] == serial):
                    return time.monotonic() - start
            left = timeout - (time.monotonic() - start)
            if left <= 0 or ended():
                return None
            select.select([self.d.fileno()], [], [], min(left, 0.05))
            self.d.pending_events()  # reads what arrived

    def focus(self, window, role="main"):
        self.note("focus", role)
        focused = self.d.get_input_focus().focus
        if not hasattr(focused, "id") or focused.id != window.id:
            # What a click-to-focus window manager does; there is none here.
            window.set_input_focus(self.X.RevertToParent, self.X.CurrentTime)
            self.d.sync()


class Accessibility:
    """The program's accessibility tree, as a screen reader sees it."""

    def __init__(self, env, pid):
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = env[name]
        import pyatspi

        self.pyatspi = pyatspi
        self.pid = pid
        self.app = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and self.app is None:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is not None and app.get_process_id() == pid:
                        self.app = app
                except Exception:
                    pass
            time.sleep(0.2)
        if self.app is None:
            raise Failure("the program never appeared on the accessibility bus")
        self.frame = self.app[0]

    def walk(self, node=None):
        node = node if node is not None else self.frame
        yield node
        for child in node:
            if child is not None:
                yield from self.walk(child)

    def extents(self, node):
        e = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def targets(self):
        """Every control with a place on the screen: (role, name, rect)."""
        found = []
        for node in self.walk():
            role = node.getRoleName()
            if role in ("menu item", "popup menu", "separator", "menu bar", "frame"):
                continue
            try:
                rect = self.extents(node)
            except Exception:
                continue
            if rect[2] > 0 and rect[3] > 0 and rect[0] >= 0 and rect[1] >= 0:
                found.append((role, node.name, rect))
        return found

    def menus(self):
        """The menu bar as [(title node, [(path of captions, [nodes])...])]:
        every entry that does something, with the nodes leading to it."""
        bar = next(n for n in self.frame if n.getRoleName() == "menu bar")
        menus = []
        for title in bar:
            leaves = []

            def collect(node, path, chain):
                popup = next((c for c in node if c.getRoleName() == "popup menu"), None)
                if popup is None:
                    leaves.append((path, chain))
                    return
                for item in popup:
                    if item.getRoleName() == "menu item":
                        collect(item, path + [item.name], chain + [item])

            collect(title, [title.name], [title])
            menus.append((title, leaves))
        return menus

    def menu_title(self, caption):
        bar = next(n for n in self.frame if n.getRoleName() == "menu bar")
        return next((t for t in bar if t.name == caption), None)

    def entries(self, node):
        """The entries on show in the popup of a menu entry, each with
        whether it can be chosen (enabled)."""
        popup = next(c for c in node if c.getRoleName() == "popup menu")
        shown = []
        for item in popup:
            if item.getRoleName() != "menu item":
                continue
            states = item.getState()
            if not states.contains(self.pyatspi.STATE_VISIBLE):
                continue
            shown.append((item, states.contains(self.pyatspi.STATE_ENABLED)))
        return shown

    def timed_query(self):
        """Seconds the program took to answer a query; raises if it fails."""
        start = time.monotonic()
        rect = self.extents(self.frame)
        for node in self.frame:
            node.name  # noqa: B018 (a round trip to the program)
        if rect[2] <= 0:
            raise Failure("the window reports no size to assistive technology")
        return time.monotonic() - start

    def plot_title(self):
        """The caption of the plot area's first label, the function title."""
        area = next((n for n in self.walk() if n.name == "Plot area"), None)
        if area is None or area.childCount == 0:
            return None
        name = area[0].name
        return None if name == "Function title" else name


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.session = Session()
        self.log = []
        self.actions_done = 0
        self.checks = []
        self.ping_worst = 0.0
        self.dialogs_closed = 0
        self.popups_closed = 0
        self.menu_choices = {}
        self.titles_seen = set()
        self.program_log = os.path.join(self.session.runtime, "program.log")

    # Set-up.
    def start(self):
        self.session.start()
        with open(self.program_log, "w") as log:
            self.program = self.session.launch(self.args.program, log=log)
        self.x = XInput(self.session.display)
        deadline = time.monotonic() + 60
        self.main = None
        while time.monotonic() < deadline:
            if self.program.poll() is not None:
                raise Failure(f"the program ended at start with status {self.program.returncode}")
            main, _, _ = self.x.program_windows(self.program.pid)
            if main is not None:
                self.main = main
                break
            time.sleep(0.05)
        if self.main is None:
            raise Failure("the program's window never appeared")
        self.atspi = Accessibility(self.session.env, self.program.pid)
        self.menus = self.atspi.menus()
        self.refresh_targets()
        self.x.focus(self.main[0])
        self.settle()
        self.find_exit()

    def refresh_targets(self):
        self.targets = self.atspi.targets()
        if not self.targets:
            raise Failure("no control of the window has a place on the screen")
        self.text_boxes = [t for t in self.targets if t[0] == "text"]

    # Waiting for the program.
    def settle(self, timeout=30.0):
        """Waits until the program has handled every event sent so far.
        The toolkit answers a ping as it reads it, in the same turn of its
        event loop that reads the input before it, and handles that input
        only later in the turn: only the answer to a second ping, read in
        the next turn, says the input was handled (and what it posted, to
        be done at once, was done too)."""
        self.x.flush()
        self.x.note("settle")
        latency = 0.0
        for _ in range(2):
            answer = self.x.ping(self.main[0], timeout, lambda: self.program.poll() is not None)
            if self.program.poll() is not None:
                self.fail(f"the program ended with status {self.program.returncode}")
            if answer is None:
                self.fail(f"the program did not answer for {timeout:.0f} s")
            latency += answer
        self.ping_worst = max(self.ping_worst, latency)
        return latency

    def tidy(self, keep_popups=False):
        """Closes what would stop the next action: a modal window with
        Escape, an open popup menu with Escape."""
        # A menu closed with Escape leaves its title lit and the menu bar
        # holding the keys: a storm's next Down would open it under the
        # pointer, and its next click choose from it, Exit included. One
        # Escape more leaves the menu bar.
        left_menu_bar = False
        for _ in range(20):
            main, dialogs, popups = self.x.program_windows(self.program.pid)
            if main is not None:
                self.main = main
            if dialogs:
                window = dialogs[-1][0]
                self.x.focus(window, "dialog")
                self.x.key("Escape")
                self.dialogs_closed += 1
                self.log.append(f"   Escape to a {dialogs[-1][3]}x{dialogs[-1][4]} window")
                self.settle()
                self.pause(0.02)
                continue
            if popups and not keep_popups:
                self.x.key("Escape")
                self.popups_closed += 1
                self.log.append(f"   Escape to a {popups[-1][3]}x{popups[-1][4]} popup")
                self.settle()
                left_menu_bar = True
                continue
            if main is None:
                self.x.note("mapped")
                self.wait_mapped()
                continue
            if left_menu_bar:
                self.x.key("Escape")
                self.settle()
            self.x.focus(self.main[0])
            if self.main[3:5] != self.exit_for and not keep_popups:
                self.find_exit()
                continue
            return
        self.fail("a window of the program did not close on Escape (20 tries)")

    def wait_mapped(self):
        # Full screen and the display sizes remap the window; on a loaded
        # machine that takes a while. Gone for seconds is a fault.
        deadline = time.monotonic() + 3.0
        while time.monotonic() < deadline:
            main, _, _ = self.x.program_windows(self.program.pid)
            if main is not None:
                self.main = main
                return
            time.sleep(0.05)
        self.fail("the program's main window is no longer mapped (3 s)")

    def pause(self, seconds):
        self.x.note("sleep", seconds)
        time.sleep(seconds)

    def wait_for_popups(self, count, timeout=3.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.settle()
            _, _, popups = self.x.program_windows(self.program.pid)
            if len(popups) >= count:
                return popups
            time.sleep(0.01)
        return None

    # Where things are.
    def window_rect(self):
        _, x, y, w, h = self.main
        return x, y, w, h

    def point(self):
        """A point anywhere in the window, or inside one of its controls;
        never where File, Exit shows when the File menu is open."""
        while True:
            r = self.rng.random()
            fx, fy = self.rng.random(), self.rng.random()
            pick = self.rng.randrange(1 << 30)
            if r < 0.4:
                x, y, w, h = self.window_rect()
            else:
                _, _, (x, y, w, h) = self.targets[pick % len(self.targets)]
            px, py = int(x + fx * (w - 1)), int(y + fy * (h - 1))
            ex, ey, ew, eh = self.exit_rect
            if not (ex - 4 <= px < ex + ew + 4 and ey - 4 <= py < ey + eh + 4):
                return px, py

    def find_exit(self):
        """Where File, Exit shows, for the window's size now. A storm or a
        drag may open the File menu on its way (a key to the menu bar that
        kept the keyboard, a press on its title) and a click that lands on
        Exit then ends the run, as it would a user's."""
        self.exit_for = self.main[3:5]
        self.exit_rect = (0, 0, 0, 0)
        node = self.atspi.menu_title("File")
        tx, ty, tw, th = self.atspi.extents(node)
        self.x.move(tx + tw // 2, ty + th // 2)
        self.x.button(1, True)
        self.x.button(1, False)
        if self.wait_for_popups(1) is not None:
            for entry, _ in self.atspi.entries(node):
                if entry.name == EXIT_CAPTION:
                    self.exit_rect = self.atspi.extents(entry)
        self.x.key("Escape")
        self.settle()

    # Actions; each draws its randomness first, then acts.
    def click(self, button=1, count=1):
        x, y = self.point()
        self.x.move(x, y)
        for _ in range(count):
            self.x.button(button, True)
            self.x.button(button, False)
        return f"{['', 'click', 'middle click', 'right click'][button]}{' x2' if count > 1 else ''} at {x},{y}"

    def drag(self):
        x0, y0 = self.point()
        x1, y1 = self.point()
        steps = self.rng.randint(2, 12)
        self.x.move(x0, y0)
        self.x.button(1, True)
        for i in range(1, steps + 1):
            self.x.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.x.button(1, False)
        return f"drag {x0},{y0} -> {x1},{y1} in {steps} steps"

    def wheel(self):
        x, y = self.point()
        notches = self.rng.randint(1, 6)
        button = self.rng.choice([4, 5, 4, 5, 6, 7])
        self.x.move(x, y)
        for _ in range(notches):
            self.x.button(button, True)
            self.x.button(button, False)
        return f"wheel {button} x{notches} at {x},{y}"

    def type_text(self, text, finish):
        box = self.text_boxes[self.rng.randrange(len(self.text_boxes))] if self.text_boxes else None
        fx, fy = self.rng.random(), self.rng.random()
        if box:
            _, _, (x, y, w, h) = box
            self.x.move(int(x + fx * (w - 1)), int(y + fy * (h - 1)))
            self.x.button(1, True)
            self.x.button(1, False)
        self.x.key("a", ("Control_L",))
        names = {" ": "space", "-": "minus", "+": "plus", ".": "period", ",": "comma", "=": "equal"}
        for ch in text:
            self.x.key(names.get(ch, ch))
        if finish:
            self.x.key(finish)
        shown = text if len(text) <= 20 else f"<{len(text)} chars>"
        return f"type {shown!r} into {box[1] if box else 'the focus'}{' + ' + finish if finish else ''}"

    def menu_choice(self, path=None, by_keys=None):
        """Opens a menu by clicking its title and chooses an entry with the
        mouse or the keys. Exit only when asked for by path. Menus change
        (entries named after the topic's slots, shown and hidden): each
        step of the way is looked up anew, and a choice whose entry is not
        on show is given up."""
        if path is None:
            choices = [p for _, leaves in self.menus for p, _ in leaves if p[-1] != EXIT_CAPTION]
            path = choices[self.rng.randrange(len(choices))]
        by_keys = self.rng.random() < 0.5 if by_keys is None else by_keys
        key = " > ".join(path)
        self.tidy()
        try:
            outcome = self._choose(path, by_keys)
        except Failure:
            raise
        except Exception as error:  # an entry went away while it was used
            outcome = f"the entry changed ({type(error).__name__})"
        if outcome:
            self.x.flush()
            self.tidy()
            self.menus = self.atspi.menus()
            return f"menu {key}: {outcome}"
        self.x.flush()
        self.menu_choices[key] = self.menu_choices.get(key, 0) + 1
        return f"menu {key} ({'keys' if by_keys else 'mouse'})"

    def _choose(self, path, by_keys):
        node = self.atspi.menu_title(path[0])
        if node is None:
            return "no such menu"
        # A title clicked just as its menu closes may not open it: a second
        # click after a pause, as a user would.
        for attempt in range(2):
            tx, ty, tw, th = self.atspi.extents(node)
            self.x.glide(tx + tw // 2, ty + th // 2, self.settle)
            self.x.button(1, True)
            self.x.button(1, False)
            if len(path) == 1 or self.wait_for_popups(1) is not None:
                break
            self.tidy()
            self.pause(0.2)
        else:
            return "the menu did not open"
        for depth, caption in enumerate(path[1:], start=1):
            entries = self.atspi.entries(node)
            index = next((i for i, (entry, _) in enumerate(entries) if entry.name == caption), None)
            if index is None:
                return "not on show"
            node, usable = entries[index]
            last = depth == len(path) - 1
            # Keys step over entries that cannot be chosen; the mouse
            # goes straight to the entry.
            if by_keys and all(u for _, u in entries[: index + 1]):
                # The first Down of a menu opened by a click selects its
                # first entry; a submenu opened with Right starts there.
                for _ in range(index + (1 if depth == 1 else 0)):
                    self.x.key("Down")
                self.x.key("Return" if last else "Right")
            else:
                self.settle()
                ix, iy, iw, ih = self.atspi.extents(node)
                self.x.glide(ix + iw // 2, iy + ih // 2, self.settle)
                self.settle()
                self.x.button(1, True)
                self.settle()
                self.x.button(1, False)
            if not last and self.wait_for_popups(depth + 1) is None:
                return "the submenu did not open"
        return None

    def storm(self):
        """Events sent as fast as they go, without waiting for the program."""
        count = self.rng.randint(10, 60)
        x, y = self.point()
        self.x.move(x, y)
        kinds = []
        for _ in range(count):
            kind = self.rng.randrange(4)
            kinds.append(kind)
            if kind == 0:
                self.x.button(1, True)
                self.x.button(1, False)
            elif kind == 1:
                self.x.button(self.rng.choice([4, 5]), True)
                self.x.button(4, False)
                self.x.button(5, False)
            elif kind == 2:
                self.x.key(self.rng.choice(["Left", "Right", "Up", "Down", "Prior", "Next"]))
            else:
                self.x.key(self.rng.choice(DIGITS))
        return f"storm of {count} events at {x},{y}"

    def act(self):
        total = sum(weight for _, weight in ACTIONS)
        r = self.rng.randrange(total)
        for kind, weight in ACTIONS:
            if r < weight:
                break
            r -= weight
        if kind == "menu":
            return self.menu_choice()
        self.tidy()
        if kind == "click":
            return self.click()
        if kind == "right_click":
            return self.click(3)
        if kind == "middle_click":
            return self.click(2)
        if kind == "double_click":
            return self.click(1, 2)
        if kind == "drag":
            return self.drag()
        if kind == "wheel":
            return self.wheel()
        if kind == "key":
            name = self.rng.choice(PLAIN_KEYS)
            self.x.key(name)
            return f"key {name}"
        if kind == "digit_or_letter":
            name = self.rng.choice(DIGITS + LETTERS + ["minus", "period", "plus", "e"])
            self.x.key(name)
            return f"key {name}"
        if kind == "shortcut":
            modifier, name = self.rng.choice(SHORTCUTS)
            self.x.key(name, (modifier,))
            return f"key {modifier}+{name}"
        if kind == "hostile":
            text = self.rng.choice(HOSTILE)
            return self.type_text(text, self.rng.choice(["Return", "Tab", None]))
        if kind == "ordinary":
            text = self.rng.choice(ORDINARY)
            return self.type_text(text, self.rng.choice(["Return", "Tab", None]))
        return self.storm()

    def check(self):
        """The window answers within one second, through the X server and
        through an accessibility query."""
        self.tidy()
        self.x.note("check")
        self.answers()
        title = self.atspi.plot_title()
        if title:
            self.titles_seen.add(title)
        self.refresh_targets()

    def answers(self):
        x_latency = self.x.ping(self.main[0], 1.0)
        if x_latency is None:
            self.fail("the window did not answer a ping within one second")
        try:
            a_latency = self.atspi.timed_query()
        except Failure:
            raise
        except Exception as error:  # the bus call failed or timed out
            self.fail(f"the accessibility query failed: {error}")
        if a_latency > 1.0:
            self.fail(f"the accessibility query took {a_latency:.2f} s")
        self.checks.append((x_latency, a_latency))

    def fail(self, message):
        raise Failure(message)

    def run(self):
        if self.args.replay:
            print(f"monkey: replay of {self.args.replay}, program {self.args.program}", flush=True)
        else:
            print(f"monkey: seed {self.args.seed}, {self.args.actions} actions, program {self.args.program}",
                  flush=True)
        started = time.monotonic()
        self.start()
        self.x.tape = []
        if self.args.replay:
            # A run that failed ends where it failed: past its input, the
            # program is asked to end as any run ends.
            if not self.play():
                self.menu_choice(path=["File", EXIT_CAPTION], by_keys=False)
        else:
            self.stream()
        self.x.note("end")
        self.log.append("end: File > Exit")
        if self.args.log:
            with open(self.args.log, "w") as log:
                log.write("\n".join(self.log) + "\n")
        self.end(started)

    def stream(self):
        for n in range(1, self.args.actions + 1):
            what = self.act()
            self.log.append(f"{n}: {what}")
            self.x.note("done", n, what)
            self.settle()
            self.actions_done = n
            if n % self.args.check_every == 0:
                self.check()
        self.check()
        self.tidy()
        if self.args.screenshot:
            subprocess.run(["/usr/bin/import", "-display", self.session.display, "-window", "root", "-crop",
                            "%dx%d+%d+%d" % (self.main[3], self.main[4], self.main[1], self.main[2]),
                            self.args.screenshot], check=True)
        self.menu_choice(path=["File", EXIT_CAPTION], by_keys=False)

    def play(self):
        """Sends a recorded run's input again, event for event, with the
        same waits between: what the program is sent does not depend on how
        fast it answers, nor on what it shows meanwhile."""
        for kind, *step in self.args.replay_tape:
            if kind == "fake":
                self.x._fake(*step)
            elif kind == "settle":
                self.settle()
            elif kind == "focus":
                main, dialogs, _ = self.x.program_windows(self.program.pid)
                self.main = main or self.main
                self.x.focus(dialogs[-1][0] if step[0] == "dialog" and dialogs else self.main[0], step[0])
            elif kind == "mapped":
                self.wait_mapped()
            elif kind == "sleep":
                time.sleep(step[0])
            elif kind == "check":
                self.answers()
            elif kind == "done":
                self.log.append(f"{step[0]}: {step[1]}")
                self.actions_done = step[0]
            elif kind == "end":
                return True
        return False

    def end(self, started):
        # A lesson changed along the way is asked about before the program
        # ends: "do not save" (Alt+N), so that no file is written.
        status = None
        deadline = time.monotonic() + 30
        while status is None and time.monotonic() < deadline:
            try:
                status = self.program.wait(timeout=1)
            except subprocess.TimeoutExpired:
                _, dialogs, _ = self.x.program_windows(self.program.pid)
                if dialogs:
                    self.x.focus(dialogs[-1][0], "dialog")
                    self.x.key("n", modifiers=("Alt_L",))
                    self.x.flush()
                    self.log.append("end: unsaved lesson, Alt+N")
        if status is None:
            self.fail("the program did not end within 30 s of File, Exit")
        if status != 0:
            self.fail(f"the program ended with status {status} on File, Exit")
        faults = self.sanitizer_reports()
        if faults:
            self.fail("sanitizer report:\n" + faults)
        elapsed = time.monotonic() - started
        worst = max((a for a, _ in self.checks), default=0.0), max((b for _, b in self.checks), default=0.0)
        print(f"monkey: {self.name()}: {self.actions_done} actions, {self.x.sent} X input events, "
              f"{len(self.checks)} checks (slowest answer {worst[0] * 1000:.1f} ms by ping, "
              f"{worst[1] * 1000:.1f} ms by accessibility; slowest wait after an action "
              f"{self.ping_worst * 1000:.0f} ms), {sum(self.menu_choices.values())} menu choices "
              f"({len(self.menu_choices)} distinct), {self.dialogs_closed} modal windows and "
              f"{self.popups_closed} popups closed, titles seen: {'; '.join(sorted(t.replace(chr(10), ' ') for t in self.titles_seen)) or 'none'}; "
              f"ended cleanly on File, Exit; {elapsed:.1f} s", flush=True)

    def sanitizer_reports(self):
        with open(self.program_log, errors="replace") as log:
            text = log.read()
        marks = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")
        return text[-4000:] if any(m in text for m in marks) else ""

    def name(self):
        return f"replay of {self.args.replay}" if self.args.replay else f"seed {self.args.seed}"

    def keep_run(self):
        """The run's every action and its input as sent, kept where the
        session's folder is not: a replay of the input reproduces the run
        whatever the timing."""
        folder = tempfile.mkdtemp(prefix=f"quillmark-monkey-{self.args.seed}.")
        with open(os.path.join(folder, "actions.txt"), "w") as log:
            log.write("\n".join(self.log) + "\n")
        tape = os.path.join(folder, "input.jsonl")
        with open(tape, "w") as out:
            out.write(json.dumps({"seed": self.args.seed, "actions": self.args.actions,
                                  "check_every": self.args.check_every}) + "\n")
            for step in self.x.tape or []:
                out.write(json.dumps(step) + "\n")
        return folder, tape

    def report_failure(self, message):
        print(f"monkey: FAILED ({self.name()}) after {self.actions_done} actions: {message}", flush=True)
        print("monkey: the last actions:", flush=True)
        for line in self.log[-25:]:
            print("  " + line, flush=True)
        if self.program is not None and self.program.poll() is None and shutil.which("gdb"):
            stacks = subprocess.run(["gdb", "-p", str(self.program.pid), "-batch", "-ex", "thread apply all bt 25"],
                                    capture_output=True, text=True, timeout=60)
            print("monkey: where the program is:\n" + stacks.stdout[-6000:], flush=True)
        try:
            with open(self.program_log, errors="replace") as log:
                tail = log.read()[-3000:]
            if tail:
                print("monkey: the program's output ends with:\n" + tail, flush=True)
        except OSError:
            pass
        if getattr(self, "x", None) is None:
            return
        folder, tape = self.keep_run()
        here = os.path.abspath(__file__)
        print(f"monkey: every action of the run is in {folder}/actions.txt", flush=True)
        print(f"monkey: replay its input exactly with: /usr/bin/python3 {here} --program {self.args.program} "
              f"--replay {tape}", flush=True)
        print(f"monkey: or run the seed again with: /usr/bin/python3 {here} --program {self.args.program} "
              f"--seed {self.args.seed} --actions {self.args.actions} --check-every {self.args.check_every}",
              flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--actions", type=int, default=1000)
    parser.add_argument("--check-every", type=int, default=200)
    parser.add_argument("--screenshot", help="a PNG of the window before File, Exit")
    parser.add_argument("--log", help="a file that receives every action sent, one a line")
    parser.add_argument("--replay", help="the input of a failed run (input.jsonl), sent again as it was")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    if args.replay:
        with open(args.replay) as tape:
            header = json.loads(tape.readline())
            args.replay_tape = [json.loads(line) for line in tape if line.strip()]
        args.seed, args.actions, args.check_every = header["seed"], header["actions"], header["check_every"]
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 1 << 31)
    monkey = Monkey(args)
    monkey.program = None
    try:
        monkey.run()
    except Failure as failure:
        monkey.report_failure(str(failure))
        return 1
    finally:
        monkey.session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
