/*
 * Passes static Java calls on to the Activity the host has set. Without one, callVoid returns
 * false and callString an empty string.
 */
#include "engine/platform/java.h"

namespace engine::java {
namespace {

Activity* currentActivity = nullptr;

}  // namespace

void setActivity(Activity* activity) { currentActivity = activity; }

bool callVoid(const std::string& name, const std::string& signature, const std::vector<Value>& arguments) {
  return currentActivity && currentActivity->callStatic(name, signature, arguments);
}

std::string callString(const std::string& name) {
  if (!currentActivity) return {};
  const std::optional<Value> result = currentActivity->callStatic(name, "()Ljava/lang/String;", {});
  // A result of another type also comes back as an empty string.
  const std::string* text = result ? std::get_if<std::string>(&*result) : nullptr;
  return text ? *text : std::string();
}

}  // namespace engine::java
