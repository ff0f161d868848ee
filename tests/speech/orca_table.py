"""What a blind student hears: drives the program with real key events under
a private desktop with GNOME's screen reader Orca, and checks Orca's speech
log for what each action must say.

Usage: /usr/bin/python3 orca_table.py PROGRAM [--slice] [--keep] [--verbose]

--slice runs the short part the test suite runs; without it every row runs.
Exit status: 0 all rows heard, 1 a row not heard, 77 the desktop's tools are
missing (the test is then skipped).
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import NOTIFICATION, Session, missing_tools  # noqa: E402


class Unheard(Exception):
    pass


class Table:
    def __init__(self, session, verbose):
        self.s = session
        self.verbose = verbose
        self.failures = []

    # Helpers --------------------------------------------------------------

    def act(self, keys):
        self.s.mark()
        for key in keys:
            if key.startswith("type:"):
                self.s.type(key[5:])
            else:
                self.s.keys(key)

    def expect(self, phrases, timeout=6.0, settle=0.0):
        said, missing = self.s.wait_spoken(phrases, timeout=timeout, settle=settle)
        if self.verbose:
            print("    heard:", said)
        if missing:
            raise Unheard("not heard: %r; heard: %r" % (missing, said))
        return said

    def tab_to(self, phrase, key="Tab", most=24):
        """Presses Tab (or another key) until the screen reader says phrase."""
        for _ in range(most):
            self.act([key])
            end = time.monotonic() + 1.0
            quiet_since = None
            while time.monotonic() < end:
                said = self.s.spoken()
                if self.s.heard(phrase, said):
                    time.sleep(0.3)
                    return self.s.spoken()
                # Past the key's own echo, a short pause ends what this
                # step says.
                if any(not line.endswith(" ") for line in said):
                    quiet_since = quiet_since or time.monotonic()
                    if time.monotonic() - quiet_since > 0.25:
                        break
                time.sleep(0.05)
        raise Unheard("%s never reached %r" % (key, phrase))

    def menu(self, *path):
        """Opens the menu bar with Alt and walks to an entry: path is the
        arrow keys after Alt; Return chooses."""
        self.act(["alt"])
        said, missing = self.s.wait_spoken(["File"], timeout=3)
        if missing:
            raise Unheard("Alt did not open the menu bar; heard: %r" % said)
        for key in path:
            self.s.keys(key)
            time.sleep(0.15)
        self.s.mark()
        self.s.keys("Return")

    def notifications(self):
        return [line[len(NOTIFICATION):] for line in self.s.spoken() if line.startswith(NOTIFICATION)]

    def row(self, name, body):
        started = time.monotonic()
        try:
            body()
            print("heard  %-58s %.1f s" % (name, time.monotonic() - started))
        except Unheard as fault:
            print("UNHEARD %s: %s" % (name, fault))
            self.failures.append(name)

    # The rows ---------------------------------------------------------------

    def choose_sine(self):
        self.menu("Right", "Right", "Down", "Right")
        self.expect([NOTIFICATION + "Trig. - Sine", "y equals a sine of the quantity b x plus c",
                     "y equals 5 sine of x"])

    def trace(self):
        # Trace (T) puts the focus on the plot area; Right steps along the
        # curve and the readout follows.
        self.act(["t"])
        self.expect(["Plot area"])
        self.s.mark()
        self.s.keys("Right", "Right", "Right", delay_ms=150)
        said = self.expect([NOTIFICATION + "x equals "], settle=0.6)
        readouts = [m for m in self.notifications() if m.startswith("x equals ")]
        if not 1 <= len(readouts) <= 3:
            raise Unheard("three steps said %d readouts: %r" % (len(readouts), said))
        self.act(["t"])
        time.sleep(0.5)

    def animation(self):
        # Control+Space animates a coefficient; when it stops (any other
        # key), the equation it came to is said.
        self.act(["ctrl+space"])
        time.sleep(2.0)
        self.act(["Escape"])
        self.expect([NOTIFICATION + "y equals 5 sine of"])

    def choose_ellipse(self):
        self.menu("Right", "Right", "Down", "Down", "Right", "Down")
        self.expect([NOTIFICATION + "Conic - Ellipse",
                     "the quantity x minus x 1, squared over a squared, plus the quantity y minus y 1, squared over b "
                     "squared equals 1", "x squared over 49 plus y squared over 25 equals 1", "eccentricity 0.7",
                     "foci at minus 4.9, 0 and 4.9, 0"])

    def choose_orbits(self):
        # Examples is the fifth menu, Orbits its last entry.
        self.menu("Right", "Right", "Right", "Right", "Down", "Up")
        self.expect([NOTIFICATION + "Orbits", "eccentricity "])

    def title_strip(self):
        said = self.tab_to("Title strip")
        if not any("Eccentricity = 0.70, Foci = (-4.9, 0.0), (4.9, 0.0)" in line for line in said):
            self.expect(["Eccentricity = 0.70, Foci = (-4.9, 0.0), (4.9, 0.0)"], timeout=2)

    def theory_text(self):
        said = self.tab_to("Theory text read only")
        if not any("The equation of an ellipse is" in line for line in said):
            self.expect(["The equation of an ellipse is"], timeout=2)
        self.act(["Down"])
        self.expect(["radius along the X axis"])
        self.act(["Up"])
        self.expect(["The equation of an ellipse is"])
        # To the end of the whole text, past it, back up beyond the page
        # that was shown, and to the start again.
        # (Orca says the character at a line's end for Control+End, as for
        # End: the line is heard from Up and Down.)
        self.act(["ctrl+End"])
        time.sleep(0.5)
        self.act(["Up"])
        self.expect(["move towards the centre"])
        self.act(["Down"])
        self.expect(["watch them move apart"])
        self.act(["Down"])
        self.expect([NOTIFICATION + "End of text"])
        self.s.mark()
        self.s.keys(*(["Up"] * 14), delay_ms=200)
        said = self.expect([NOTIFICATION], settle=0.5)
        if "End of text" in " ".join(said) or "Start of text" in " ".join(said):
            raise Unheard("Up past the page: %r" % said)
        self.act(["ctrl+Home"])
        time.sleep(0.5)
        self.act(["Down"])
        self.expect(["radius along the X axis"])
        self.act(["Up"])
        self.expect(["The equation of an ellipse is"])
        self.act(["Up"])
        self.expect([NOTIFICATION + "Start of text"])

    def theory_scroll(self):
        self.tab_to("Theory text scroll bar")
        self.act(["Down"])
        self.expect([NOTIFICATION + "radius along the X axis"])

    def plot_on_change(self):
        self.tab_to("Plot on change")
        self.act(["space"])
        self.expect(["checked"])

    def focus_coefficient(self):
        # The box is introduced with its whole value, in what the focus says
        # (not only by the selection that comes with it).
        said = self.tab_to("Coefficient a text")
        at = max(k for k, line in enumerate(said) if "Coefficient a text" in line)
        focus = " ".join(said[at:at + 2])
        if not re.search(r"Coefficient a text\.? 7\b", focus):
            raise Unheard("focus on the box said %r" % focus)
        self.act(["Tab"])
        said = self.expect(["a = 7", "scroll bar"])
        # Leaving the box is no news, and the bar's value is said as the
        # box shows it.
        if any("unselected" in line for line in said):
            raise Unheard("leaving the box said: %r" % said)
        if not any(re.search(r"a = 7 scroll bar 7\.?$", line) for line in said):
            raise Unheard("the bar said %r" % said)

    def scroll_burst(self):
        # Ten small steps in about a second: said once, at the end.
        self.s.mark()
        self.s.keys(*(["Right"] * 10), delay_ms=100)
        said = self.expect([NOTIFICATION + "a equals "], settle=Speaker_settle + 0.5)
        messages = [m for m in self.notifications() if m.startswith("a equals ")]
        if len(messages) != 1:
            raise Unheard("ten steps said %d times: %r" % (len(messages), said))
        match = re.match(r"a equals (\d+(?:\.\d+)?)\. x squared over (\d+(?:\.\d+)?) plus y squared over 25 "
                         r"equals 1", messages[0])
        if not match or abs(float(match.group(1)) ** 2 - float(match.group(2))) > 1e-6:
            raise Unheard("coefficient and result do not agree: %r" % messages[0])

    def replot_button(self):
        self.tab_to("Coefficient a", key="shift+Tab")
        self.act(["ctrl+a", "type:5"])
        time.sleep(0.3)
        self.tab_to("Replot")
        said = self.s.spoken()
        if not any("Replot" in line and "button" in line for line in said):
            raise Unheard("Replot not said as a button: %r" % said)
        self.act(["space"])
        self.expect([NOTIFICATION + "x squared over 25 plus y squared over 25 equals 1", "eccentricity 0,"])

    def enter_in_box(self):
        self.tab_to("Coefficient a", key="shift+Tab")
        self.act(["ctrl+a", "type:6", "Return"])
        self.expect([NOTIFICATION + "x squared over 36 plus y squared over 25 equals 1", "eccentricity 0.55"])

    def empty_box(self):
        # An emptied box is still introduced by its name when Tab reaches it
        # again (its focus is reported before its caret).
        self.tab_to("Coefficient a", key="shift+Tab")
        self.act(["ctrl+a", "BackSpace", "Tab"])
        self.expect(["scroll bar"])
        self.act(["shift+Tab"])
        self.expect(["Coefficient a"])
        self.act(["type:6"])
        time.sleep(0.3)

    def export_choices(self):
        # The export dialog's choices are said as they are reached and as
        # they change; Escape closes it.
        self.act(["ctrl+e"])
        self.expect(["File name"])
        self.tab_to("Picture: combo box")
        self.expect([NOTIFICATION + "Picture: Plot area and equations"], timeout=2)
        self.act(["Down"])
        self.expect([NOTIFICATION + "Picture: Whole window"])
        self.tab_to("Size: combo box")
        self.expect([NOTIFICATION + "Size: 1 time"], timeout=2)
        self.act(["Down"])
        self.expect([NOTIFICATION + "Size: 2 times"])
        self.act(["Escape"])
        self.expect(["Replot push button"])

    def zoom(self):
        self.act(["ctrl+equal"])
        self.expect([NOTIFICATION + "Zoom 2 times"])
        self.act(["ctrl+minus"])
        self.expect([NOTIFICATION + "Zoom 1 time"])

    def pointer(self):
        # Two seconds of steady pointer movement over the plot area.
        left, top = self.s.window_origin()
        self.s.mark()
        end = time.monotonic() + 2.0
        x = 0
        while time.monotonic() < end:
            self.s.mouse_to(left + 60 + x, top + 100)
            x = (x + 7) % 260
            time.sleep(0.05)
        time.sleep(Speaker_settle + 0.5)
        readouts = [m for m in self.notifications() if re.fullmatch(r"x equals (minus )?[\d.]+, y equals (minus )?[\d.]+", m)]
        if not readouts:
            raise Unheard("no readout said: %r" % self.s.spoken())
        if len(readouts) > 2.0 * 3 + 1:
            raise Unheard("readout said %d times in two seconds" % len(readouts))


Speaker_settle = 0.35

SLICE = ["choose_ellipse", "title_strip", "theory_text", "focus_coefficient", "zoom"]
FULL = ["choose_sine", "trace", "animation", "choose_ellipse", "title_strip", "theory_text", "theory_scroll", "plot_on_change",
        "focus_coefficient", "scroll_burst", "replot_button", "enter_in_box", "empty_box", "zoom", "pointer", "choose_orbits",
        "export_choices"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--slice", action="store_true")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    absent = missing_tools()
    if absent:
        print("skipped: not installed: " + ", ".join(absent))
        return 77
    session = Session(os.path.abspath(args.program), keep=args.keep)
    rows = SLICE if args.slice else FULL
    started = time.monotonic()
    failures = rows
    try:
        session.start()
        print("desktop and screen reader up in %.1f s" % (time.monotonic() - started))
        table = Table(session, args.verbose)
        for name in rows:
            table.row(name.replace("_", " "), getattr(table, name))
        failures = table.failures
    except (RuntimeError, OSError) as fault:
        print("the desktop did not start: %s" % fault)
    finally:
        session.stop()
        if args.keep:
            print("kept: " + session.root)
    print("%d of %d rows heard in %.1f s" % (len(rows) - len(failures), len(rows), time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
