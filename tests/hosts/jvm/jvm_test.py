"""Runs the JNI library inside a real JVM, which checks every JNI call. Story.java plays the activity."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path
from xml.etree import ElementTree

BUILD = Path(os.environ["TH_BUILD"])
LIBRARY = BUILD / "libtumbleharvest.so"
PREFIX = "Java_com_quenlor_pinwheelmosaic_"
ENTRIES = """CustomPhotoCompleted ShowRaterDialogNative SetVideoAdAvailable VideoAdCompleted NativeRealPause
    NativeRealForeground AddCoins SetPushToken SetAdvId FacebookLogined FacebookUnlogined AddFbFriend
    AllFriendsAdded UpdatedFacebookData CheckFBIcon""".split()
START_UP = ["play", "stopFrames", "startFrames", "quit"]


def jvm_environment():
    environment = dict(os.environ)
    if runtime := os.environ.get("TH_ASAN_RUNTIME"):
        # The runtime must be the first library, and must find the C++ one, which it wraps.
        environment["LD_PRELOAD"] = f"{runtime} libstdc++.so.6"
        # The JVM uses these signals in its ordinary work, and keeps pointers where no leak check looks.
        environment["ASAN_OPTIONS"] = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0"
    return environment


class JniLibrary(unittest.TestCase):
    def play(self, library, *more):
        """The calls that the activity got."""
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.data = folder / "data"
        jvm = [os.environ["TH_JAVA"], "-Xcheck:jni", "-Xmx64m", "-cp", BUILD / "tests/hosts/test_activity.jar"]
        story = ["com.quenlor.pinwheelmosaic.Story", library, BUILD, self.data, folder / "calls", *more]
        run = subprocess.run(jvm + story, cwd=folder, env=jvm_environment(), timeout=240,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, errors="replace")
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertNotRegex(run.stdout, "WARNING|Warning|FATAL|NoSuchMethod")
        calls = (folder / "calls").read_text("utf-8").splitlines()
        self.assertEqual([call for call in calls if call.startswith("Off the game thread")], [])
        return calls

    def test_exports_its_entries_and_nothing_else(self):
        symbols = subprocess.check_output(["nm", "-D", "--defined-only", "-j", LIBRARY], text=True)
        self.assertCountEqual(
            symbols.split(),
            [f"{PREFIX}Tumbleharvest_{name}" for name in ENTRIES]
            + [f"{PREFIX}GameThread_{name}" for name in START_UP],
        )

    def test_entries_from_another_thread_reach_the_game(self):
        calls = self.play(LIBRARY)

        profile = json.loads((self.data / "com.quenlor.tumbleharvest.txt").read_bytes())
        self.assertEqual(profile["coins"], 50 - 7 + 5 + 100)
        self.assertEqual((profile["launchesNum"], profile["lang"]), (2, "de"))
        self.assertEqual([profile[key] for key in ("fbUid", "fbName", "fbIcon")],
                         ["4711", "Zoë 🦊", "http://127.0.0.1:1/me.jpg"])
        self.assertEqual([(photo["uid"], photo["w"], photo["h"]) for photo in profile["custom"]],
                         [(2_000_000_000, 1152, 768)])
        store = ElementTree.parse(self.data / "analytics.xml").getroot()
        self.assertEqual((store.get("uid"), store.get("pushToken")), ("install-🧩", "push-🔔"))
        self.assertEqual(store.get("advId"), "38400000-8cf0-11bd-b23e-10b96e40000d")

        self.assertIn("UpdateFacebookData[]", calls)
        [summary] = [call for call in calls if call.startswith("YandexSendEvent[exit, ")]
        self.assertIn("push-🔔", summary)

    def test_the_game_reaches_every_method_and_survives_those_that_fail(self):
        calls = self.play(BUILD / "tests/hosts/libtumbleharvest_probe.so", "probe")
        for call in [
            "FacebookLogin[]",
            "LoadFBFriends[]",
            "LaunchCustomPhotoImport[2000000001, true]",
            "SendFeedback[/home/🦊/report.txt]",
            "ShowRewardedVideo[]",
            "RegisterLocalNotification[6000000000, Täglich 🧩, , 7]",
            "AppiraterSignificantEvent[]",
            "AppiraterRateClicked[]",
            "AppiraterLaterClicked[]",
            "AppiraterNeverClicked[]",
        ]:
            self.assertEqual(calls.count(call), 1, f"{call} in {calls}")
        self.assertEqual(
            [call[len("Report[") : -1] for call in calls if call.startswith("Report[")],
            [
                "video yes",
                "rating prompt yes",
                "version 9.8.7",
                "language fi",
                "missing called no",
                "other signature called no",
                "Missing <>",
                "Throwing <>",
                "Null <>",
                "Broken <a\ufffdb\0c>",
                "bytes \ufffd \ufffd",
                "asked the activity for <>",
                "no photo number message on top yes",
                "no photo number message shown yes",
                "no photo number message says <Kein Platz für Fotos>",
                "done",
            ],
        )


if __name__ == "__main__":
    unittest.main()
