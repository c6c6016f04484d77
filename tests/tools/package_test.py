"""The package tool's job runner, and the pictures it renders from a drawing."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from package import art
from package.job import Job
from package.runner import BuildError, build


def append(inputs, outputs, text):
    outputs[0].write_text(inputs[0].read_text() + text)


def fail_halfway(inputs, outputs):
    outputs[0].write_text("half")
    raise OSError("disk full")


class PackageTool(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source = self.root / "source"
        self.source.write_text("a")

    def build(self, jobs):
        """Returns the outputs of the jobs that ran."""
        with contextlib.redirect_stdout(io.StringIO()) as progress:
            build(jobs, self.root)
        return [line.split()[-1] for line in progress.getvalue().splitlines()]

    def chain(self, ending="c"):
        return [
            Job(["assets/first"], ["assets/deep/second"], append, (ending,)),
            Job([self.source], ["assets/first"], append, ("b",)),
        ]

    def test_only_what_changed_is_made_again(self):
        both = ["assets/first", "assets/deep/second"]
        self.assertEqual(self.build(self.chain()), both)
        self.source.write_text("a")
        self.assertEqual(self.build(self.chain()), [])
        (self.root / "assets/first").unlink()
        self.assertEqual(self.build(self.chain()), ["assets/first"])
        self.assertEqual(self.build(self.chain("d")), ["assets/deep/second"])
        self.source.write_text("new ")
        self.assertEqual(self.build(self.chain("d")), both)
        self.assertEqual((self.root / "assets/deep/second").read_text(), "new bd")

    def test_a_dropped_jobs_output_goes_and_other_files_stay(self):
        self.build(self.chain())
        (self.root / "assets/by_hand").touch()
        self.build(self.chain()[1:])
        self.assertCountEqual((p.name for p in (self.root / "assets").iterdir()), ["by_hand", "first"])

    def test_a_failed_job_never_passes_for_finished(self):
        for _ in range(2):
            with self.assertRaisesRegex(BuildError, "disk full"):
                self.build([Job([], ["assets/broken"], fail_halfway)])

    def test_two_jobs_may_not_make_one_file(self):
        with self.assertRaisesRegex(BuildError, "two jobs make"):
            self.build(self.chain() * 2)

    def test_a_drawing_becomes_its_variants(self):
        (self.root / "gfx").mkdir()
        (self.root / "gfx/box.svg").write_text(
            '<?colour name="red" paint="#f00"?><?colour name="blue" paint="#00f"?>'
            '<?size slice="1 2 3 4"?><?size suffix="-sd" zoom=".5"?>'
            '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="12">'
            '<rect width="20" height="12" fill="$paint"/></svg>'
        )
        with mock.patch.object(art, "ART", self.root):
            self.build(list(art.jobs()))

        made = self.root / "assets/gfx"
        for name, expected in {
            "red.png": ((40, 24), "2", (255, 0, 0, 255)),
            "blue-sd.png": ((10, 6), None, (0, 0, 255, 255)),
        }.items():
            with self.subTest(name), Image.open(made / name) as picture:
                found = (picture.size, picture.info.get("Density"), picture.getpixel((0, 0)))
                self.assertEqual(found, expected)
        self.assertEqual((made / "red.txt").read_text(), "1 16 0 2 6\n")


if __name__ == "__main__":
    unittest.main()
