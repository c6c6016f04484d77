"""A new player's first minutes with the real program, by the mouse alone. Points are pixels of the window."""

import collections
import json
import time
import unittest

from PIL import Image, ImageChops, ImageStat

from harness import BUILD, ProgramTest, Writes

FIRST_TILE = (215, 135)  # the first pack of the menu, and then the first picture of that pack
PLAY_BUTTON = (260, 440)
ZONE_X, ZONE_YS = 605, range(40, 420)
ABOVE_THE_BOARD = (300, 28)
CONTINUE_TILE = (168, 104, 412, 264)
MISSED_PIECE_SECONDS = 10  # after which a press that carries nothing has missed its piece, and is tried again


def around(point, reach=10):
    x, y = point
    return x - reach, y - reach, x + reach, y + reach


def difference(one, other):
    """From 0 to 255, between two pictures of any size, at a glance."""
    one, other = (picture.resize((6, 4), Image.BOX) for picture in (one, other))
    return max(ImageStat.Stat(ImageChops.difference(one, other)).mean)


class ProgramPlayedByMouse(ProgramTest):
    def click_until(self, point, what, look):
        """A screen that is still arriving ignores a click, so it is repeated until it has had its effect."""

        def look_or_click():
            if look():
                return True
            self.display.xdotool("mousemove", *point, "click", 1)
            time.sleep(0.3)

        self.game.wait_until(what, look_or_click)

    def sees_play_button(self):
        red, green, blue = self.display.screenshot().getpixel(PLAY_BUTTON)
        return green > 150 and green > red + 50 and green > blue + 50

    def waiting_piece(self):
        """The board is teal, and the first picture is all warm colours."""
        screen = self.display.screenshot()
        for y in ZONE_YS:
            if all(red > blue for red, _, blue in screen.crop(around((ZONE_X, y), 4)).getdata()):
                return ZONE_X, y + 8

    def try_to_drag_a_piece(self, to):
        """Fails when the piece has slid away from under the mouse, which then moves the board or, in the
        zone, nothing at all: on a busy machine the pieces may still be sliding in when the screen is read."""
        piece = self.game.wait_until("a piece in the zone", self.waiting_piece)
        bare = self.display.screenshot().crop(around(to))
        pans, touches = (self.game.log.count(line) for line in ("in move mode", "Touch ended"))
        self.display.xdotool("mousemove", *piece, "mousedown", 1)

        def arrived():
            return difference(self.display.screenshot().crop(around(to)), bare) > 40

        missed = time.monotonic() + MISSED_PIECE_SECONDS

        def carry():
            self.display.xdotool("mousemove", to[0] + 1, to[1], "sleep", 0.1, "mousemove", *to)
            return arrived() or self.game.log.count("in move mode") > pans or time.monotonic() > missed

        self.game.wait_until("the piece to follow the mouse", carry)
        carried = arrived()
        self.display.xdotool("mouseup", 1)
        self.game.wait_until("the release", lambda: self.game.log.count("Touch ended") > touches)
        return carried and self.game.log.count("in move mode") == pans

    def test_a_puzzle_left_by_closing_the_window_waits_in_the_continue_row(self):
        self.display = self.open_display(640, 480)
        game = self.game = self.start("--size", "640x480")
        self.click_until(FIRST_TILE, "the pack's pictures", lambda: "Real init" in game.log)
        self.click_until(FIRST_TILE, "the preview", self.sees_play_button)
        self.click_until(PLAY_BUTTON, "the cutting", lambda: "Make piece" in game.log)
        self.click_until(ABOVE_THE_BOARD, "the level to take a touch", lambda: "Touch ended" in game.log)
        game.wait_until("a piece on the table", lambda: self.try_to_drag_a_piece(ABOVE_THE_BOARD))
        with Writes(self.data) as writes:
            self.display.close_window()
            game.expect_exit()
            written = writes.count()

        [puzzle] = self.profile()["progresses"]
        pack, picture = puzzle["pack"], puzzle["pic"]
        board = f"packs/pack{pack}/profile.txt"
        self.assertEqual(written[board], 1, written)
        self.assertEqual(written, collections.Counter(written.keys()), "the close wrote each file once")
        self.assertIn(self.profile_path.name, written)
        boards = json.loads((self.data / board).read_bytes())["progresses"]
        loose = [piece for piece in boards[f"{pack}_{picture}"]["regions"]
                 if piece["iu"] and not piece["inz"] and not piece["f"]]
        self.assertTrue(loose)

        game = self.start()
        with Image.open(BUILD / f"assets/Packs/pack{pack}/{picture}-thumb-sd.jpg") as thumbnail:
            game.wait_until(
                "the puzzle in the continue row",
                lambda: difference(self.display.screenshot().crop(CONTINUE_TILE), thumbnail) < 25,
            )
        self.display.close_window()
        game.expect_exit()
        self.assertEqual(self.profile()["launchesNum"], 2)


if __name__ == "__main__":
    unittest.main()
