#pragma once

// Text across JNI. It goes as UTF-16, because what JNI calls UTF-8 is not: it spells an emoji as two
// surrogates. Whatever is no valid text becomes U+FFFD.

#include <jni.h>

#include <string>

// Null gives "".
std::string ToUtf8(JNIEnv* env, jstring text);
// A local reference.
jstring ToJava(JNIEnv* env, const std::string& text);
