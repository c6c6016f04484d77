"""Tests of the language table's merge and of the content server that ./play runs."""

import base64
import datetime
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path
from urllib.request import ProxyHandler, build_opener
from xml.etree import ElementTree

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from package import catalogue, text
from package.runner import BuildError


class InFolder(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))


def block(row, **texts):
    texts = {language: language.upper() for language in text.LANGUAGES} | texts
    return f"[{row}] A note\n" + "".join(f"{code}: {value}\n" for code, value in texts.items())


class LanguageTable(InFolder):
    def merge(self, *sources):
        inputs = [self.folder / f"{index}.txt" for index in range(len(sources))]
        for path, source in zip(inputs, sources):
            path.write_text(source, encoding="utf-8")
        text.merge(inputs, [self.folder / "table"])
        return [line.split(";") for line in (self.folder / "table").read_text("utf-8").split("\n")]

    def test_a_row_is_on_the_line_of_its_number(self):
        header, *rows = self.merge(block("003", de="Zeit: drei"), block("001"))
        german = header.index("de")
        self.assertEqual([rows[1][german], rows[3][german]], ["DE", "Zeit: drei"])

    def test_a_faulty_row_fails_the_build(self):
        for sources, message in [
            ([block("001"), block("001")], "1.txt:1: row 001 is already at 0.txt:1"),
            ([block("001", fi="")], "no text for fi"),
            ([block("001", el="Ναι\u037e")], "cannot hold the ';' of el"),
            ([block("001", ru="%s")], "ru has other placeholders"),
            ([block("001", fr="Images : 4")], "fr wants a no-break space in ' :'"),
            ([block("001") + "sv: Hej"], "0.txt:17: expected"),
        ]:
            with self.subTest(message), self.assertRaisesRegex(BuildError, message):
                self.merge(*sources)


class ContentServer(InFolder):
    def setUp(self):
        super().setUp()
        self.taken = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        self.address = self.taken.getsockname()

    def start(self, script):
        command = [TOOLS / "serve_content.py", "--port", str(self.address[1]), self.folder]
        pipes = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE}
        return self.enterContext(subprocess.Popen([*command, "sh", "-c", script], **pipes))

    def is_listening(self):
        with socket.socket() as probe:
            return probe.connect_ex(self.address) == 0

    def test_it_serves_the_daily_puzzle_until_the_game_is_killed(self):
        picture = bytes(range(256))  # long enough for an encoder to wrap
        for pack in catalogue.load().packs:
            pictures = self.folder / "packs" / f"pack{pack.uid}"
            pictures.mkdir(parents=True)
            for number, _ in pack.numbered_pictures:
                for ending in ("", "-sd", "-thumb", "-thumb-sd"):
                    (pictures / f"{number}{ending}.jpg").write_bytes(picture + ending.encode())
        self.taken.close()
        game = self.start("echo started; read line")
        game.stdout.readline()

        url = "http://%s:%d/daily/" % self.address + f"{datetime.date.today():%d-%m-%Y}-sd.xml"
        with build_opener(ProxyHandler({})).open(url, timeout=30) as reply:
            daily = ElementTree.parse(reply)
        self.assertEqual(base64.b64decode(daily.findtext("img"), validate=True), picture + b"-sd")
        self.assertEqual(base64.b64decode(daily.findtext("thumb")), picture + b"-thumb-sd")

        game.kill()
        self.assertEqual(game.wait(), -signal.SIGKILL)
        deadline = time.monotonic() + 30
        while self.is_listening():
            self.assertLess(time.monotonic(), deadline, "the server has outlived the game")
            time.sleep(0.05)

    def test_the_game_runs_although_the_port_is_taken(self):
        self.assertEqual(self.start("exit 7").wait(), 7)


if __name__ == "__main__":
    unittest.main()
