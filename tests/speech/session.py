"""A private desktop for hearing the program through a real screen reader:
an X server (Xvfb), a session bus, the accessibility bus with its registry,
a window manager (openbox, which Orca's mouse review needs), the program on
the xcb platform with accessibility on, and Orca writing what it says to a
log. Keys are real X key events (xdotool).
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# How Orca introduces what an object with the notification role says.
NOTIFICATION = "notification "
# Orca has taken a focus event inside the window (not the frame itself) and
# said it.
FOCUS_PRESENTED = re.compile(r"Changing locusOfFocus from \S.*? to \[(?!frame \|)[^]]+\]\. Notify: True")
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\S+)?\{")


def missing_tools():
    needed = ["Xvfb", "dbus-daemon", "dbus-send", "openbox", "xdotool", "orca"]
    absent = [tool for tool in needed if shutil.which(tool) is None]
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"):
        if not os.path.exists(path):
            absent.append(os.path.basename(path))
    return absent


class Session:
    def __init__(self, program, keep=False):
        self.program = program
        self.keep = keep
        self.root = tempfile.mkdtemp(prefix="quillmark-speech.")
        self.log_path = os.path.join(self.root, "orca-debug.log")
        self.processes = []
        self.read_upto = 0
        self.env = None

    # Start-up -------------------------------------------------------------

    def _spawn(self, argv, **kwargs):
        out = open(os.path.join(self.root, os.path.basename(argv[0]) + ".out"), "ab")
        process = subprocess.Popen(argv, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _wait(self, what, test, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if test():
                return
            for process in self.processes:
                if process.poll() is not None and process.returncode not in (0, None):
                    raise RuntimeError("%s: %s ended with %d" % (what, process.args[0], process.returncode))
            time.sleep(0.05)
        raise RuntimeError("timed out waiting for " + what)

    def start(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "AT_SPI", "XDG_", "QT_", "WAYLAND"))}
        for name in ("home", "config", "data", "cache", "run", "orca"):
            os.makedirs(os.path.join(self.root, name), mode=0o700)
        env.update(HOME=os.path.join(self.root, "home"), XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                   XDG_DATA_HOME=os.path.join(self.root, "data"), XDG_CACHE_HOME=os.path.join(self.root, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(self.root, "run"), LC_ALL="C.UTF-8", NO_AT_BRIDGE="0",
                   GTK_MODULES="", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_FONT_DPI="96", GSETTINGS_BACKEND="memory")
        env.pop("DISPLAY", None)
        self.env = env

        # The X server names its display on a pipe once it listens.
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                    pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        end = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb named no display")
        env["DISPLAY"] = ":" + number.decode().strip()

        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait("the accessibility bus", self._a11y_bus_up, 20)
        self._spawn(["openbox", "--sm-disable"])
        time.sleep(0.3)
        self._spawn([self.program])
        self._wait("the program's window", lambda: self._window_id() is not None, 20)
        self._spawn(["/usr/bin/python3", os.path.join(HERE, "run_orca.py"), os.path.join(self.root, "orca"),
                     self.log_path])
        self._wait("Orca to start", lambda: "Screen reader on" in self.text_since(0), 30)
        self.focus_window()
        # The window manager's activation reaches the program a little after
        # xdotool returns; a key sent before the program has put its focus
        # on a control goes to a window that is still being activated (an
        # Alt then highlights the menu bar and the activation takes it back).
        self._wait("the focus on a control of the window", self._focus_presented, 20)

    def _a11y_bus_up(self):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True)
        return result.returncode == 0

    def _window_id(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "QUILLMARK"], env=self.env,
                                capture_output=True, text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def _focus_presented(self):
        return FOCUS_PRESENTED.search(self.text_since(0)) is not None

    def focus_window(self):
        window = self._window_id()
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=self.env, capture_output=True)

    # Driving and listening --------------------------------------------------

    def keys(self, *keys, delay_ms=60):
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms)] + list(keys), env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def mouse_to(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], env=self.env, check=True)

    def window_origin(self):
        result = subprocess.run(["xdotool", "getwindowgeometry", self._window_id()], env=self.env,
                                capture_output=True, text=True)
        match = re.search(r"Position: (\d+),(\d+)", result.stdout)
        return int(match.group(1)), int(match.group(2))

    def log_text(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def text_since(self, offset):
        return self.log_text()[offset:]

    def mark(self):
        """Starts listening afresh: later waits read only what comes after."""
        self.read_upto = len(self.log_text())

    def spoken(self):
        return SPOKEN.findall(self.text_since(self.read_upto))

    @staticmethod
    def heard(phrase, said):
        """A phrase is heard when some utterance contains it; a phrase that
        starts with "notification " must be inside one notification."""
        if phrase.startswith(NOTIFICATION):
            inner = phrase[len(NOTIFICATION):]
            return any(line.startswith(NOTIFICATION) and inner in line for line in said)
        return any(phrase in line for line in said)

    def wait_spoken(self, phrases, timeout=8.0, settle=0.0):
        """Waits until every phrase was spoken since the last mark; returns
        what was spoken and the phrases still missing."""
        end = time.monotonic() + timeout
        while True:
            said = self.spoken()
            missing = [p for p in phrases if not self.heard(p, said)]
            if not missing or time.monotonic() > end:
                break
            time.sleep(0.1)
        if settle:
            time.sleep(settle)
            said = self.spoken()
        return said, missing

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
