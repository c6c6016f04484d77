package com.quenlor.pinwheelmosaic;

import static com.quenlor.pinwheelmosaic.Tumbleharvest.*;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;

/**
 * Runs the game from a library and calls every entry from this, the main thread. The calls that the activity
 * got are left in a file. Arguments: the library, the package's folder, the data directory, that file, and
 * "probe" for the library that has one.
 */
final class Story {
  private static final GameThread game = new GameThread();

  public static void main(String[] arguments) throws Exception {
    System.load(arguments[0]);
    // Before there is a game thread: the work waits for it.
    new Tumbleharvest().AddCoins(-7);

    game.packageRoot = arguments[1];
    game.dataDir = arguments[2];
    game.language = "de";
    game.width = 640;
    game.height = 480;
    game.offscreen = true;
    game.start();

    // No picture can have the first number, and the game must see the whole of it to know.
    CustomPhotoCompleted(5_000_000_000L, 1152, 768);
    CustomPhotoCompleted(2_000_000_000L, 1152, 768);
    SetVideoAdAvailable();
    VideoAdCompleted();
    SetPushToken("push-\uD83D\uDD14");
    SetAdvId("38400000-8cf0-11bd-b23e-10b96e40000d");
    FacebookLogined("4711");
    UpdatedFacebookData("Zo\u00EB \uD83E\uDD8A", "http://127.0.0.1:1/me.jpg");
    CheckFBIcon(2);
    AddFbFriend("1", "Ann \uD83C\uDF3B", null);
    AllFriendsAdded();
    FacebookUnlogined();
    ShowRaterDialogNative();
    if (arguments.length > 4) {
      Probe();
      await("Report[done]", 1);
    }

    // In Android's order, the frames have stopped by the time the game is told to save.
    GameThread.stopFrames();
    NativeRealPause();
    await("CancelAllNotifications[]", 1);
    GameThread.startFrames();
    NativeRealForeground();
    NativeRealPause();
    await("CancelAllNotifications[]", 3);

    Files.write(Path.of(arguments[3]), calls);
    System.exit(0); // while frames are being drawn
  }

  private static void await(String call, int times) throws InterruptedException {
    while (Collections.frequency(calls, call) < times) {
      game.join(20);
      if (!game.isAlive()) throw new AssertionError("the game has ended");
    }
  }
}
