/*
 * Joins the server's address and a path, dropping the address's trailing slashes so that they
 * don't double.
 */
#include "data/server_settings.h"

ServerSettings& ServerSettings::Get() {
  static ServerSettings settings;
  return settings;
}

std::string ServerSettings::Url(const std::string& path) const {
  if (address.empty()) return {};
  return address.substr(0, address.find_last_not_of('/') + 1) + path;
}
