/*
 * Finds the package, the saved game's folder and the game server from the environment, the
 * settings file and the command line. An empty string means "not set" throughout, so a stronger
 * source replaces a weaker one only when it has something to say. What the game cannot start with
 * ends in a StartError, while a missing key is only logged.
 */
#include "hosts/desktop/settings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "hosts/desktop/conf_file.h"
#include "hosts/desktop/start_error.h"

namespace fs = std::filesystem;

namespace {

constexpr char kServerVariable[] = "TUMBLEHARVEST_SERVER";
constexpr char kKeyVariable[] = "TUMBLEHARVEST_SIGNING_KEY";

// The game's folder in an XDG base directory; empty without a home. XDG counts a relative path as unset.
std::string XdgFolder(const char* variable, const char* belowHome) {
  // With HOME as /home/me and the variable unset or relative, ".config" gives
  // /home/me/.config/tumbleharvest. Without HOME the base stays relative, and the result is empty.
  const fs::path chosen = EnvironmentValue(variable);
  const fs::path base = chosen.is_absolute() ? chosen : fs::path(EnvironmentValue("HOME")) / belowHome;
  return base.is_absolute() ? base / "tumbleharvest" : "";
}

// Mode 600 passes and 640 does not. When the status cannot be had, its permissions are `unknown`,
// which has all these bits set, so the file does not count as private.
bool IsPrivate(const std::string& path) {
  std::error_code error;
  return (fs::status(path, error).permissions() & (fs::perms::group_all | fs::perms::others_all)) ==
         fs::perms::none;
}

ServerSettings ReadSettingsFile() {
  const std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config");
  if (folder.empty()) return {};
  const std::string path = folder + "/settings.conf";
  auto values = ReadConfFile(path);
  ServerSettings settings{.address = values["server"], .signingKey = values["signing_key"]};
  // Only the key is dropped; the address from the same file still counts.
  if (!settings.signingKey.empty() && !IsPrivate(path)) {
    engine::log("Ignoring the signing key in %s, which is open to others: chmod 600 it", path.c_str());
    settings.signingKey.clear();
  }
  return settings;
}

void Override(std::string& setting, const std::string& value) {
  if (!value.empty()) setting = value;
}

}  // namespace

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string FindPackageRoot() {
  const fs::path program = engine::files::programFolder();
  const fs::path installed = (program / TH_INSTALLED_PACKAGE).lexically_normal();
  // The program's own folder comes first, so a copy with its assets beside it uses those even when
  // another is installed.
  for (const fs::path& root : {program, installed}) {
    if (engine::files::directoryExists(root / "assets")) return root;
  }
  throw StartError("the folder assets is neither in " + program.string() + " nor in " + installed.string());
}

std::string DefaultDataDir() {
  const std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (folder.empty())
    throw StartError("HOME is not set, so name a folder for the saved game with --data-dir");
  return folder;
}

bool IsServerAddress(std::string_view text) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (text.starts_with(scheme)) return text.size() > scheme.size() && text[scheme.size()] != '/';
  }
  return false;
}

ServerSettings ReadServerSettings(const std::string& serverOption) {
  ServerSettings settings = ReadSettingsFile();
  // From here the sources go from weak to strong, each laid over the last, so the order of these
  // calls is the order of precedence.
  Override(settings.address, EnvironmentValue(kServerVariable));
  Override(settings.address, serverOption);
  Override(settings.signingKey, EnvironmentValue(kKeyVariable));
  // EnvironmentValue has copied the key by now. No other thread may be reading the environment
  // during this call.
  unsetenv(kKeyVariable);

  // Playing without a server is allowed, so nothing is checked or logged then.
  if (settings.address.empty()) return settings;
  if (!IsServerAddress(settings.address)) {
    throw StartError("the game server's address must start with http:// or https://");
  }
  if (settings.signingKey.empty()) engine::log("There is no signing key, so the game server may not answer");
  return settings;
}
