#pragma once

// Answers the game's calls to the Java activity as far as a desktop can. It says so when it has no login or
// video to offer, and has no methods at all for reminders, rating and analytics.

#include <string>

#include "engine/platform/java.h"
#include "hosts/desktop/photo_import.h"
#include "hosts/desktop/save_watch.h"

class DesktopActivity : public engine::java::Activity {
 public:
  explicit DesktopActivity(std::string installationId) : installationId(std::move(installationId)) {}

  std::optional<engine::java::Value> callStatic(const std::string& name, const std::string& signature,
                                                std::span<const engine::java::Value> arguments) override;

  PhotoImport photos;
  SaveWatch saves;

 private:
  std::string installationId;
};
