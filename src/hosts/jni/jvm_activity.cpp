/*
 * Looks up a static Java method by name and signature, converts the arguments, calls it and copies
 * back a String result. A missing class or method gives nullopt, whereas a call that threw gives a
 * default Value.
 */
#include "hosts/jni/jvm_activity.h"

#include <vector>

#include "hosts/jni/java_strings.h"

using engine::java::Value;

namespace {

constexpr char kActivityClass[] = "com/quenlor/pinwheelmosaic/Tumbleharvest";

struct ToArgument {
  jvalue operator()(std::monostate) const { return {.l = nullptr}; }
  jvalue operator()(bool value) const { return {.z = value}; }
  jvalue operator()(int32_t value) const { return {.i = value}; }
  jvalue operator()(int64_t value) const { return {.j = value}; }
  jvalue operator()(const std::string& value) const { return {.l = ToJava(env, value)}; }

  JNIEnv* env;
};

// Prints and clears what the Java side has thrown.
bool Threw(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  return true;
}

}  // namespace

// A class that is not found leaves null and a pending exception, which must be cleared before the
// next JNI call.
JvmActivity::JvmActivity(JNIEnv* env) : env(env), activity(env->FindClass(kActivityClass)) { Threw(env); }

std::optional<Value> JvmActivity::callStatic(const std::string& name, const std::string& signature,
                                             std::span<const Value> arguments) {
  const jmethodID method =
      activity ? env->GetStaticMethodID(activity, name.c_str(), signature.c_str()) : nullptr;
  // Room for one reference an argument at most, and one more for a returned string.
  if (!method || env->PushLocalFrame(static_cast<jint>(arguments.size()) + 1) != JNI_OK) {
    env->ExceptionClear();
    return std::nullopt;
  }
  Value result = Call(method, signature.ends_with(")Ljava/lang/String;"), arguments);
  // Frees the argument strings and the returned one, which by now is copied into `result`.
  env->PopLocalFrame(nullptr);
  return result;
}

Value JvmActivity::Call(jmethodID method, bool returnsString, std::span<const Value> arguments) {
  std::vector<jvalue> values;
  for (const Value& argument : arguments) {
    values.push_back(std::visit(ToArgument{env}, argument));
    // A string that could not be made ends the call before Java sees it.
    if (Threw(env)) return {};
  }
  if (returnsString) {
    const jobject text = env->CallStaticObjectMethodA(activity, method, values.data());
    return Threw(env) ? Value() : ToUtf8(env, static_cast<jstring>(text));
  }
  env->CallStaticVoidMethodA(activity, method, values.data());
  Threw(env);
  return {};
}
