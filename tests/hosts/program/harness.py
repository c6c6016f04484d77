"""Runs the real program, with or without a display. Nothing here waits for a time, only for a sign."""

import collections
import ctypes
import json
import os
import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from PIL import ImageGrab

BUILD = Path(os.environ["TH_BUILD"])
PROGRAM = BUILD / "tumbleharvest"
PATIENCE = 120  # seconds; only a failing test waits this long


class Display:
    """An X server of the test's own, without a window manager."""

    def __init__(self, width, height):
        command = ["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", f"{width}x{height}x24"]
        self._server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.name = ":" + self._server.stdout.readline().strip()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._server.terminate()
        self._server.communicate()

    def xdotool(self, *words):
        command = ["xdotool", *map(str, words)]
        return subprocess.check_output(command, env=os.environ | {"DISPLAY": self.name}, text=True).strip()

    @property
    def window(self):
        return int(self.xdotool("search", "--name", "^Tumbleharvest$"))

    def find_window(self, shown=False):
        """Whether a window of the game's title is there; with `shown`, mapped, so that it can be seen."""
        command = ["xdotool", "search", *(["--onlyvisible"] if shown else []), "--name", "^Tumbleharvest$"]
        environment = os.environ | {"DISPLAY": self.name}
        return subprocess.run(command, env=environment, capture_output=True).returncode == 0

    def screenshot(self):
        return ImageGrab.grab(xdisplay=self.name)

    def close_window(self):
        """Sends what a window manager sends for the close button."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XInternAtom.restype = ctypes.c_ulong
        connection = ctypes.c_void_p(x11.XOpenDisplay(self.name.encode()))
        protocols, delete = (
            x11.XInternAtom(connection, name, False) for name in (b"WM_PROTOCOLS", b"WM_DELETE_WINDOW")
        )
        # An XClientMessageEvent, every member of which is padded to a long, in the room of an XEvent.
        client_message, window, bits = 33, self.window, 32
        event = (ctypes.c_ulong * 24)(client_message, 0, 0, 0, window, protocols, bits, delete)
        x11.XSendEvent(connection, ctypes.c_ulong(window), False, ctypes.c_long(0), event)
        x11.XCloseDisplay(connection)


class Writes:
    """Counts the files written anew in a folder and the folders below it, from now on. The game writes a
    whole file under a temporary name and renames it, so each rename onto a name is one write."""

    _MOVED_TO, _NONBLOCK = 0x80, 0o4000
    _EVENT = struct.Struct("iIII")  # the watch, the kind, a cookie, the length of the name

    def __init__(self, folder):
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._inotify = self._libc.inotify_init1(self._NONBLOCK)
        self._folders = {}
        for below, _, _ in os.walk(folder):
            watch = self._libc.inotify_add_watch(self._inotify, os.fsencode(below), self._MOVED_TO)
            self._folders[watch] = Path(below).relative_to(folder)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        os.close(self._inotify)

    def count(self):
        """How often each file has been written, by its path in the folder."""
        events = b""
        while True:
            try:
                events += os.read(self._inotify, 1 << 16)
            except BlockingIOError:
                break
        written = collections.Counter()
        while events:
            watch, _, _, length = self._EVENT.unpack_from(events)
            name = events[self._EVENT.size : self._EVENT.size + length].rstrip(b"\0")
            written[str(self._folders[watch] / os.fsdecode(name))] += 1
            events = events[self._EVENT.size + length :]
        return written


class Game:
    """One run of the program."""

    def __init__(self, command, environment, folder, **options):
        self._log = tempfile.NamedTemporaryFile(dir=folder)
        self.process = subprocess.Popen(
            command, env=environment, cwd=folder, stdout=self._log, stderr=self._log, **options
        )

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()
        self._log.close()

    @property
    def log(self):
        return Path(self._log.name).read_text(errors="replace")

    def wait_until(self, what, look):
        """Returns what `look` finds."""
        deadline = time.monotonic() + PATIENCE
        while not (found := look()):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"waited in vain for {what} (exit: {self.process.poll()}):\n{self.log}")
            time.sleep(0.05)
        return found

    def wait_for_line(self, part):
        self.wait_until(f"'{part}' in the log", lambda: part in self.log)

    def expect_exit(self, seconds=PATIENCE):
        if self.process.wait(seconds) != 0:
            raise AssertionError(f"exit code {self.process.returncode}:\n{self.log}")

    def terminate(self):
        self.process.terminate()
        self.expect_exit()


class ProgramTest(unittest.TestCase):
    """Gives each test a home folder of its own, and no display until it opens one."""

    def setUp(self):
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.data = self.home / ".local/share/tumbleharvest"
        self.environment = {
            "PATH": os.environ["PATH"],
            "HOME": str(self.home),
            "SDL_VIDEODRIVER": "offscreen",
            "SDL_AUDIODRIVER": "dummy",
            # Keeps the game from the content server of a ./play that may be running.
            "http_proxy": "http://127.0.0.1:1",
            "no_proxy": "localhost",
        }

    def open_display(self, width, height):
        display = self.enterContext(Display(width, height))
        self.environment |= {"DISPLAY": display.name, "SDL_VIDEODRIVER": "x11"}
        return display

    def start(self, *arguments, program=PROGRAM, **options):
        """Returns when the game is on screen."""
        game = self.enterContext(Game([program, *arguments], self.environment, self.home, **options))
        game.wait_for_line("First frame shown")
        return game

    def run_to_end(self, *arguments):
        return subprocess.run(
            [PROGRAM, *arguments], env=self.environment, capture_output=True, text=True, timeout=PATIENCE
        )

    @property
    def profile_path(self):
        return self.data / "com.quenlor.tumbleharvest.txt"

    def profile(self):
        return json.loads(self.profile_path.read_bytes()) if self.profile_path.exists() else {}
