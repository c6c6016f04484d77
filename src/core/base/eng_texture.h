#pragma once

// An image that is loaded and measured through the platform interface. It never counts as cached, and so is
// never uncached: it holds one reference to its image, and gives that up only by deleting it.

#include "core/base/eng_abstract_resource.h"
#include "core/base/particle_api_interface.h"

class engTexture : public engAbstractResource {
 public:
  explicit engTexture(IParticleAPI* api) : api(api) {}
  ~engTexture() override;

  // Loads the image in place of the one before. Returns its handle, or 0.
  IParticleAPI::Handle SetPath(const BaseString<char>& imagePath);
  bool Precache() override;

  IParticleAPI::Handle GetHandle() { return Precache() ? image : 0; }
  const vec2<int>& GetSize() const { return size; }
  const BaseString<char>& GetPath() const { return path; }

 private:
  IParticleAPI* api;
  IParticleAPI::Handle image = 0;
  vec2<int> size;
  BaseString<char> path;
};
