"""A private X session for driving the real program: a virtual screen (Xvfb),
a session bus of its own, a 0700 runtime folder, and the program started on
the xcb platform with accessibility exported. Everything started here is
ended here, by process id."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class Session:
    def __init__(self, width=1024, height=768):
        self.width = width
        self.height = height
        self.runtime = tempfile.mkdtemp(prefix="quillmark-monkey.")
        os.chmod(self.runtime, 0o700)
        self.xvfb = None
        self.bus_pid = None
        self.program = None
        self.display = None
        self.env = None

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_FONT_DPI": "96",
            "LC_ALL": "C.UTF-8",
            # No print server answers here: File, Print finds no printer at
            # once and never reaches a real one.
            "CUPS_SERVER": os.path.join(self.runtime, "no-cups.sock"),
            # Settings and anything the program writes stay in the session.
            "HOME": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.runtime, "config"),
        })
        for name in ("LPDEST", "PRINTER", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "SESSION_MANAGER"):
            env.pop(name, None)
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=env, capture_output=True, text=True, check=True)
        address, pid = bus.stdout.split()
        self.bus_pid = int(pid)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env = env

    def launch(self, program, args=(), log=None, extra_env=None):
        env = dict(self.env)
        if extra_env:
            env.update(extra_env)
        self.program = subprocess.Popen([program, *args], env=env, stdout=log or subprocess.DEVNULL,
                                        stderr=subprocess.STDOUT if log else subprocess.DEVNULL,
                                        cwd=self.runtime)
        return self.program

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.bus_pid:
            # The bus started the accessibility bus launcher; ending ours
            # makes the launcher and its own bus leave with it.
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
