package com.quenlor.pinwheelmosaic;

import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/** An activity that offers every method and notes each call. */
final class Tumbleharvest {
  static final String UID = "install-\uD83E\uDDE9";
  static final List<String> calls = new CopyOnWriteArrayList<>();

  static native void CustomPhotoCompleted(long id, int width, int height);
  static native void ShowRaterDialogNative();
  static native void SetVideoAdAvailable();
  static native void VideoAdCompleted();
  static native void NativeRealPause();
  static native void NativeRealForeground();
  native void AddCoins(int amount); // an entry may also be an instance method
  static native void SetPushToken(String token);
  static native void SetAdvId(String id);
  static native void FacebookLogined(String userId);
  static native void FacebookUnlogined();
  static native void AddFbFriend(String id, String name, String pictureUrl);
  static native void AllFriendsAdded();
  static native void UpdatedFacebookData(String name, String pictureUrl);
  static native void CheckFBIcon(int mode);

  static String GetVersion() { note("GetVersion"); return "9.8.7"; }
  static String GetUid() { note("GetUid"); return UID; }
  static String GetLangCode() { note("GetLangCode"); return "fi"; }
  static void FacebookLogin() { note("FacebookLogin"); }
  static void UpdateFacebookData() { note("UpdateFacebookData"); }
  static void LoadFBFriends() { note("LoadFBFriends"); }
  static void LaunchCustomPhotoImport(long id, boolean small) { note("LaunchCustomPhotoImport", id, small); }
  static void SendFeedback(String path) { note("SendFeedback", path); }
  static void ShowRewardedVideo() { note("ShowRewardedVideo"); }
  static void CancelAllNotifications() { note("CancelAllNotifications"); }
  static void RegisterLocalNotification(long delay, String text, String extra, int id) {
    note("RegisterLocalNotification", delay, text, extra, id);
  }
  static void AppiraterSignificantEvent() { note("AppiraterSignificantEvent"); }
  static void AppiraterRateClicked() { note("AppiraterRateClicked"); }
  static void AppiraterLaterClicked() { note("AppiraterLaterClicked"); }
  static void AppiraterNeverClicked() { note("AppiraterNeverClicked"); }
  static void YandexSendEvent(String name, String json) { note("YandexSendEvent", name, json); }

  // For the probe.
  static native void Probe();
  static void Report(String finding) { note("Report", finding); }
  static String Throwing() { throw new IllegalStateException("thrown on purpose"); }
  static String Null() { return null; }
  static String Broken() { return "a\uD83Eb\0c"; }

  private static void note(String method, Object... arguments) {
    if (!Thread.currentThread().getName().equals("game")) method = "Off the game thread: " + method;
    calls.add(method + Arrays.toString(arguments));
  }
}
