// The native methods of the activity. Any Java thread may call them, as static or as instance methods.

#include <jni.h>

#include "frontend/app/native_entries.h"
#include "hosts/jni/java_strings.h"

extern "C" {

// The JVM looks these functions up by name, which spells out package, class and method, so
// renaming the Java class or one of its methods means renaming the function here too. The jobject
// is the instance, or the class for a static method; it goes unused, which is why both kinds of
// declaration work.
JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_CustomPhotoCompleted(JNIEnv*, jobject, jlong id,
                                                                                  jint width, jint height) {
  native::CustomPhotoCompleted(id, width, height);
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_ShowRaterDialogNative(JNIEnv*, jobject) {
  native::ShowRaterDialogNative();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_SetVideoAdAvailable(JNIEnv*, jobject) {
  native::SetVideoAdAvailable();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_VideoAdCompleted(JNIEnv*, jobject) {
  native::VideoAdCompleted();
}

// SaveAndQuit in game_thread_entries.cpp calls the same native function when the window is asked
// to close, so a change to it affects more than this entry.
JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_NativeRealPause(JNIEnv*, jobject) {
  native::NativeRealPause();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_NativeRealForeground(JNIEnv*, jobject) {
  native::NativeRealForeground();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_AddCoins(JNIEnv*, jobject, jint amount) {
  native::AddCoins(amount);
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_SetPushToken(JNIEnv* env, jobject,
                                                                          jstring token) {
  // Converted here because the JNIEnv belongs to the calling thread and the jstring is a local
  // reference, gone once this method returns. What goes on is a plain std::string.
  native::SetPushToken(ToUtf8(env, token));
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_SetAdvId(JNIEnv* env, jobject, jstring id) {
  native::SetAdvId(ToUtf8(env, id));
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_FacebookLogined(JNIEnv* env, jobject,
                                                                             jstring userId) {
  native::FacebookLogined(ToUtf8(env, userId));
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_FacebookUnlogined(JNIEnv*, jobject) {
  native::FacebookUnlogined();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_AddFbFriend(JNIEnv* env, jobject, jstring id,
                                                                         jstring name, jstring pictureUrl) {
  native::AddFbFriend(ToUtf8(env, id), ToUtf8(env, name), ToUtf8(env, pictureUrl));
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_AllFriendsAdded(JNIEnv*, jobject) {
  native::AllFriendsAdded();
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_UpdatedFacebookData(JNIEnv* env, jobject,
                                                                                 jstring name,
                                                                                 jstring pictureUrl) {
  // A null name or URL arrives as "", just like an empty one, so the two cannot be told apart from
  // here on.
  native::UpdatedFacebookData(ToUtf8(env, name), ToUtf8(env, pictureUrl));
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_CheckFBIcon(JNIEnv*, jobject, jint mode) {
  native::CheckFBIcon(mode);
}

}  // extern "C"
