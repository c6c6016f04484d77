#!/usr/bin/python3
"""Runs a command, and serves a content tree on loopback for as long as it runs.

This process becomes the command, so signals and the exit code are the command's own. The server is
a child that ends when it finds itself orphaned, however the command has ended.
"""

import argparse
import contextlib
import datetime
import functools
import os
import signal
import sys
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

from make_daily import write_daily
from package.catalogue import LOCAL_SERVER

POLL_SECONDS = 0.1  # how long the server may outlive the command


class ContentServer(ThreadingHTTPServer):
    timeout = POLL_SECONDS

    def __init__(self, address, content):
        super().__init__(address, functools.partial(SimpleHTTPRequestHandler, directory=content))
        self._content = content
        self._day = None

    def _publish_daily(self):
        """Keeps up with the calendar, for a game that is left open overnight."""
        today = datetime.date.today()
        if today != self._day:
            self._day = today
            with contextlib.suppress(OSError):  # the shop is still worth serving
                write_daily(self._content, today)

    def serve_while_child_of(self, parent):
        while os.getppid() == parent:
            self._publish_daily()
            self.handle_request()


def _leave_terminal():
    """Keeps the server from the command's output and from the keys that stop the command."""
    os.setsid()
    nowhere = os.open(os.devnull, os.O_RDWR)
    for stream in range(3):
        os.dup2(nowhere, stream)


def start_server(address, content):
    """Listens before it returns, so the command's first request cannot come too early."""
    try:
        server = ContentServer(address, content)
    except OSError as error:
        print(f"Not serving content on port {address[1]}: {error.strerror}", file=sys.stderr)
        return
    parent = os.getpid()
    if os.fork() == 0:
        _leave_terminal()
        server.serve_while_child_of(parent)
        sys.exit()
    server.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    host, port = LOCAL_SERVER
    parser.add_argument("--port", type=int, default=port)
    parser.add_argument("content", type=Path, help="the tree, such as build/release/content")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    start_server((host, options.port), options.content.resolve())
    for ignored_by_python in (signal.SIGPIPE, signal.SIGXFSZ):
        signal.signal(ignored_by_python, signal.SIG_DFL)
    try:
        os.execvp(options.program, [options.program, *options.arguments])
    except OSError as error:
        sys.exit(f"cannot start {options.program}: {error.strerror}")


if __name__ == "__main__":
    main()
