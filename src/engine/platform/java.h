#pragma once

// Calls to the static methods of the application's Java activity, by name and JNI signature. Each host
// answers them in its own way. A method that is missing is not called.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::java {

// void, boolean, int, long and String, the last as UTF-8.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;

class Activity {
 public:
  virtual ~Activity() = default;
  // On the game thread. Nothing when there is no method of that name and signature.
  virtual std::optional<Value> callStatic(const std::string& name, const std::string& signature,
                                          std::span<const Value> arguments) = 0;
};

// Not owned; with null every method is missing.
void setActivity(Activity* activity);

// False when the method is missing.
bool callVoid(const std::string& name, const std::string& signature = "()V",
              const std::vector<Value>& arguments = {});
// A method without arguments that returns a String; "" when it is missing.
std::string callString(const std::string& name);

}  // namespace engine::java
