/*
 * Checks the disk for the PNG alone; the JPEG name goes to the texture loader untested, so a name
 * with neither file still reaches the loader.
 */
#include "ui/layout/mox_resources_manager.h"

#include "engine/files/files.h"
#include "engine/render/texture.h"

MOXResourcesManager* MOXResourcesManager::GetInstance() {
  static MOXResourcesManager instance;
  return &instance;
}

engine::Texture* MOXResourcesManager::GetTextureForName(const std::string& name) const {
  if (name.empty()) return nullptr;
  const std::string png = name + ".png";
  return engine::textures::load(engine::files::fileExists(png) ? png : name + ".jpg");
}
