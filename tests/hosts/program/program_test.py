"""The desktop program from outside: its options and settings, its data directory, its window and its end."""

import hashlib
import itertools
import json
import resource
import shutil
import signal
import socket
import subprocess
import unittest

from PIL import ImageStat

from harness import BUILD, PATIENCE, PROGRAM, Game, ProgramTest

SMALL = ("--size", "512x384")
API = b"/simpleApi.php"


class ProgramStart(ProgramTest):
    def expect_refusal(self, arguments, code, part):
        run = self.run_to_end(*arguments)
        self.assertEqual((run.returncode, run.stdout), (code, ""), run.stderr)
        self.assertRegex(run.stderr, rf"\Atumbleharvest: .*{part}.*\n\Z")

    def test_a_bad_option_gets_one_line_and_changes_nothing(self):
        for arguments, part in [
            (["--colour"], "unknown option '--colour'"),
            (["--signing-key=secret"], "unknown option '--signing-key'"),
            (["photo.jpg"], "unknown option"),
            (["--data-dir"], "--data-dir needs a value"),
            (["--data-dir", "--fullscreen"], "--data-dir needs a value"),
            (["--fullscreen=no"], "takes no value"),
            (["--server", "file:///etc"], "http://"),
            *((["--size", size], "WIDTHxHEIGHT") for size in ("800", "800x", "0x0", "800x600x2", "9" * 12 + "x600")),
        ]:
            with self.subTest(arguments):
                self.expect_refusal(arguments, 2, part)
        self.assertEqual(list(self.home.iterdir()), [])

    def test_only_help_and_version_do_without_a_display(self):
        del self.environment["SDL_VIDEODRIVER"]
        self.assertRegex(self.run_to_end("--version").stdout, r"\ATumbleharvest \d+\.\d+\.\d+\n\Z")
        self.assertIn("--data-dir DIR", self.run_to_end("--help").stdout)
        run = self.run_to_end()
        self.assertEqual(run.returncode, 1)
        self.assertIn("no display", run.stderr)

    def test_a_data_directory_is_one_device(self):
        self.data = self.home / "my games/first"
        self.environment["LANG"] = "fi_FI.UTF-8"
        first = self.start("--data-dir=my games/first", *SMALL)
        device = (self.data / "device.conf").read_text()
        self.assertRegex(device, r"\Aid=[0-9a-f]{32}\nframe=512x384\n\Z")
        self.expect_refusal(["--data-dir", self.data], 1, "already running")

        first.process.kill()  # and leaves no lock behind
        first.process.wait()
        self.start("--data-dir", self.data, "--size", "640x360").terminate()
        self.assertEqual((self.data / "device.conf").read_text(), device)
        self.assertEqual(self.profile()["lang"], "fi")

        self.environment["XDG_DATA_HOME"] = str(self.home / "xdg")
        self.start(*SMALL).terminate()
        self.assertNotEqual((self.home / "xdg/tumbleharvest/device.conf").read_text(), device)
        self.expect_refusal(["--data-dir", self.data / "device.conf/below"], 1, "cannot keep.*: Not a directory")

    def test_a_folder_that_cannot_hold_the_game_is_told_in_a_window_too(self):
        display = self.open_display(800, 600)
        (self.home / "a file").write_text("")
        command = [PROGRAM, "--data-dir", self.home / "a file/below"]
        with Game(command, self.environment, self.home) as game:
            game.wait_until("the message window", display.find_window)
            game.wait_until("its words", lambda: len(display.screenshot().getcolors(1 << 24)) > 2)
            self.assertIsNone(game.process.poll())
            display.close_window()
            self.assertEqual(game.process.wait(PATIENCE), 1)
            self.assertIn("cannot keep the saved game in", game.log)
            self.assertIn("Not a directory", game.log)

    def test_a_quit_signal_ends_the_message_window_even_if_the_parent_ignored_it(self):
        display = self.open_display(800, 600)
        (self.home / "a file").write_text("")
        (self.data / "device.conf/in the way").mkdir(parents=True)
        folders = {"before the game takes the signals": self.home / "a file/below", "after": self.data}
        for (when, folder), number in itertools.product(folders.items(), (signal.SIGINT, signal.SIGTERM)):
            with self.subTest(when, signal=number.name):
                command = [PROGRAM, "--data-dir", folder]
                ignored = lambda: signal.signal(number, signal.SIG_IGN)
                with Game(command, self.environment, self.home, preexec_fn=ignored) as game:
                    game.wait_for_line("cannot keep the saved game in")
                    game.wait_until("the message window", display.find_window)
                    game.process.send_signal(number)
                    self.assertEqual(game.process.wait(PATIENCE), -number)


class ProgramExit(ProgramTest):
    def listen(self):
        server = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        server.settimeout(PATIENCE)
        return server, f"http://localhost:{server.getsockname()[1]}"

    def test_a_signal_saves_even_if_the_parent_ignored_it(self):
        for launches, number in enumerate((signal.SIGINT, signal.SIGTERM), 1):
            game = self.start(*SMALL, preexec_fn=lambda: signal.signal(number, signal.SIG_IGN))
            game.process.send_signal(number)
            game.expect_exit()
            self.assertEqual((self.profile()["coins"], self.profile()["launchesNum"]), (50, launches))

    def start_unable_to_save(self):
        """Returns the game and its profile, which it cannot write again."""
        self.data.mkdir(parents=True)
        opened = [{"uid": uid, "ts": 1_700_000_000} for uid in range(2000)]
        saved = json.dumps({"coins": 70, "accessTime": opened}, separators=(",", ":")).encode()
        self.profile_path.write_bytes(saved)
        # Beyond the size limit a write then fails, as on a full disk, instead of ending the game. The log
        # stays below it, the profile does not.
        game = self.start(*SMALL, preexec_fn=lambda: signal.signal(signal.SIGXFSZ, signal.SIG_IGN))
        _, most = resource.prlimit(game.process.pid, resource.RLIMIT_FSIZE)
        resource.prlimit(game.process.pid, resource.RLIMIT_FSIZE, (len(saved) // 2, most))
        return game, saved

    def test_a_close_that_cannot_save_is_refused_once_with_a_word(self):
        display = self.open_display(512, 384)
        game, saved = self.start_unable_to_save()
        display.close_window()
        game.wait_for_line("Close the window again to leave anyway.")
        # The refused close only tried to save: the game went on as it was, and did not go to the background.
        self.assertNotIn("App to background", game.log)
        self.assertNotIn("App from background", game.log)
        display.close_window()
        game.expect_exit()
        self.assertEqual(self.profile_path.read_bytes(), saved)
        self.assertEqual(game.log.count("The game could not be saved"), 2)  # the failure, then the close
        self.assertEqual(game.log.count("App to background"), 1)  # of the close that went through

    def test_a_close_refused_while_minimised_brings_the_window_back_to_say_why(self):
        display = self.open_display(512, 384)
        game, saved = self.start_unable_to_save()
        display.xdotool("windowunmap", display.window)
        game.wait_for_line("The game could not be saved")  # by the pause
        display.close_window()
        game.wait_for_line("Close the window again to leave anyway.")
        game.wait_until("the window back", lambda: display.find_window(shown=True))
        game.wait_for_line("App from background")
        game.wait_until("frames in it", lambda: display.screenshot().getbbox())
        display.xdotool("windowunmap", display.window)
        game.wait_until("a pause as ever", lambda: game.log.count("App to background") == 2)
        display.close_window()
        game.expect_exit()
        self.assertEqual(self.profile_path.read_bytes(), saved)

    def test_a_stalling_server_does_not_hold_the_exit(self):
        server, address = self.listen()
        game = self.start(*SMALL, "--server", address)
        self.enterContext(server.accept()[0])
        game.process.terminate()
        game.expect_exit(seconds=30)  # left alone, the request would give up after 45
        self.assertEqual(self.profile()["launchesNum"], 1)

    def test_requests_are_signed_with_the_key_of_the_settings(self):
        key = "k" * 32
        server, self.environment["TUMBLEHARVEST_SERVER"] = self.listen()
        self.environment["TUMBLEHARVEST_SIGNING_KEY"] = key
        self.data.mkdir(parents=True)
        self.profile_path.write_text('{"uid": 7, "coins": 50}')  # only a known player's requests are signed
        game = self.start(*SMALL)
        request = b""
        while API not in request:
            with server.accept()[0] as connection:
                connection.settimeout(PATIENCE)
                request = connection.recv(65536)
                while API in request and not request.endswith(b"}"):
                    request += connection.recv(65536) or b"}"
        game.terminate()
        self.assertIn(hashlib.md5(f"7{key}".encode()).hexdigest().encode(), request)
        self.assertNotIn(key, game.log)


class ProgramInstalled(ProgramTest):
    def test_runs_from_its_prefix_wherever_that_is_moved(self):
        install = ["cmake", "--install", BUILD, "--prefix", self.home / "staged"]
        subprocess.run(install, check=True, stdout=subprocess.DEVNULL)
        prefix = (self.home / "staged").rename(self.home / "prefix")
        program = prefix / "bin/tumbleharvest"

        display = self.open_display(512, 384)
        game = self.start(*SMALL, program=program)
        game.wait_until("pictures", lambda: len(display.screenshot().getcolors(1 << 24)) > 10_000)
        game.terminate()
        self.assertNotRegex(game.log, "Cannot read|Invalid xml")

        shutil.rmtree(prefix / "share")
        run = subprocess.run([program], env=self.environment, capture_output=True, text=True, timeout=PATIENCE)
        self.assertEqual(run.returncode, 1)
        self.assertIn("assets", run.stderr)


class ProgramWindow(ProgramTest):
    def test_a_later_window_scales_the_first_frame(self):
        display = self.open_display(800, 400)
        self.start(*SMALL).terminate()

        def wait_for_picture(width, height):
            def has_that_size():
                left, top, right, bottom = display.screenshot().getbbox() or (0, 0, 0, 0)
                return (right - left, bottom - top) == (width, height)

            game.wait_until(f"a picture of {width}x{height}", has_that_size)

        game = self.start("--size", "800x300")
        wait_for_picture(400, 300)
        display.xdotool("windowmove", display.window, 0, 0, "windowsize", display.window, 320, 400)
        wait_for_picture(320, 240)

    def test_fullscreen_fills_a_screen_that_no_window_manager_looks_after(self):
        display = self.open_display(1600, 900)
        game = self.start("--fullscreen")
        geometry = display.xdotool("getwindowgeometry", display.window)
        self.assertRegex(geometry, r"Position: 0,0 .*\n *Geometry: 1600x900\Z")
        self.assertEqual(display.screenshot().getbbox(), (0, 0, 1600, 900))
        self.assertRegex((self.data / "device.conf").read_text(), r"\nframe=1600x900\n\Z")

        # The side bar's tabs, where a 1600x900 frame puts them. The chosen one is lit.
        tabs = {"puzzles": (30, 238, 250, 315), "shop": (30, 325, 250, 402), "daily": (30, 412, 250, 490)}

        def chosen_tab():
            screen = display.screenshot()
            light = {tab: sum(ImageStat.Stat(screen.crop(box)).mean) / 3 for tab, box in tabs.items()}
            return next((tab for tab in ("puzzles", "shop") if light[tab] > light["daily"] + 25), None)

        def choose_shop():
            display.xdotool("mousemove", 122, 364, "click", 1)
            return chosen_tab() == "shop"

        game.wait_until("the menu", lambda: chosen_tab() == "puzzles")
        game.wait_until("the shop's tab", choose_shop)

    def test_minimising_pauses_and_restoring_resumes(self):
        display = self.open_display(512, 384)
        game = self.start(*SMALL)
        window = display.window
        display.xdotool("windowunmap", window)
        game.wait_until("the save", lambda: self.profile().get("launchesNum") == 1)
        display.xdotool("windowmap", window)
        game.wait_for_line("App from background")
        game.wait_until("new frames", lambda: display.screenshot().getbbox())

        display.close_window()
        game.expect_exit()
        self.assertEqual(self.profile()["launchesNum"], 2)


if __name__ == "__main__":
    unittest.main()
