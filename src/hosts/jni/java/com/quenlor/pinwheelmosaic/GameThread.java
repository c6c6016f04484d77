package com.quenlor.pinwheelmosaic;

import java.util.Locale;

/**
 * The thread on which the game runs, with its GL surface. An application loads the library, fills in the
 * fields and starts one, once. It ends when the JVM exits or the window is closed, or at once, with a line
 * in the log, if the game cannot start.
 */
public final class GameThread extends Thread {
  // GL drivers compile shaders on the calling thread, and expect the stack of a main thread.
  private static final long STACK_BYTES = 8 << 20;
  // Bounded, because the game thread may itself be the one that called System.exit.
  private static final long LONGEST_FINISH_MS = 10_000;

  public String packageRoot; // the folder that holds assets/
  public String dataDir;
  public String language = Locale.getDefault().getLanguage();
  public String server = "";
  public String signingKey = "";
  public int width = 1280;
  public int height = 720;
  public boolean offscreen;

  public GameThread() {
    super(null, null, "game", STACK_BYTES);
    setDaemon(true);
    // The GL driver takes itself apart at exit, so no frame may be under way by then.
    Runtime.getRuntime().addShutdownHook(new Thread(this::finish));
  }

  /** The platform's own pause and resume. What the activity hands to the game runs all the same. */
  public static native void stopFrames();

  public static native void startFrames();

  @Override
  public void run() {
    play(packageRoot, dataDir, language, server, signingKey, width, height, offscreen);
  }

  private void finish() {
    quit();
    try {
      join(LONGEST_FINISH_MS);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  private static native void play(String packageRoot, String dataDir, String language, String server,
      String signingKey, int width, int height, boolean offscreen);

  private static native void quit();
}
