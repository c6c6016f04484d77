#pragma once

// Calls the static methods of the real activity class. No call leaves an exception pending or a reference
// behind: the game thread stays in one native method for as long as the game runs.

#include <jni.h>

#include "engine/platform/java.h"

class JvmActivity : public engine::java::Activity {
 public:
  // `env` is the game thread's.
  explicit JvmActivity(JNIEnv* env);

  std::optional<engine::java::Value> callStatic(const std::string& name, const std::string& signature,
                                                std::span<const engine::java::Value> arguments) override;

 private:
  engine::java::Value Call(jmethodID method, bool returnsString,
                           std::span<const engine::java::Value> arguments);

  JNIEnv* env;
  jclass activity;  // null when the application has no such class
};
