/*
 * Owns one platform image at a time, deleting the old handle before it creates the next.
 */
#include "core/base/eng_texture.h"

engTexture::~engTexture() {
  if (image) api->DeleteImage(image);
}

IParticleAPI::Handle engTexture::SetPath(const BaseString<char>& imagePath) {
  if (image) api->DeleteImage(image);
  path = imagePath;
  image = api->CreateImage(path);
  valid = image != 0;
  // A failed load resets the size, so the previous image's size does not linger.
  size = valid ? api->ImageSize(image) : vec2<int>::ZERO;
  return image;
}

bool engTexture::Precache() {
  if (!valid || !api->PrecacheImage(image)) return false;
  size = api->ImageSize(image);
  return true;
}
