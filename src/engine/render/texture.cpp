/*
 * Makes textures from pictures and caches them by key. The pixels stay in memory until the
 * renderer first calls place, or setFilter does; from then on they live in a slot, either on an
 * atlas page or in a GL texture of their own. The cache stores a file's stamp beside its texture,
 * so that load can tell whether the file has changed since.
 */
#include "engine/render/texture.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/atlas.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

// Apart, so that a puzzle's pieces lie together and their pages go when the puzzle does.
struct FileAtlas : Atlas {};
struct MadeAtlas : Atlas {};

// Tells one version of a file from the next: device, inode, size, seconds and nanoseconds.
using FileStamp = std::tuple<dev_t, ino_t, off_t, time_t, long>;

// A file that cannot be examined gives an all-zero stamp, the same that add leaves in the cache.
// So load also finds a picture added under a path where no file exists.
FileStamp stampOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

struct Cached {
  Ref<Texture> texture;
  FileStamp stamp{};
};

struct Cache : std::unordered_map<std::string, Cached> {};

Texture* keep(const std::string& key, Texture* texture, FileStamp stamp = {}) {
  if (texture) {
    immortal<Cache>()[key] = {texture, stamp};
  } else {
    // A failed load or add also drops the older texture under that key, so find does not return an
    // outdated one.
    textures::remove(key);
  }
  return texture;
}

}  // namespace

Texture* Texture::fromImage(Image image) { return make(std::move(image), immortal<MadeAtlas>()); }

Texture* Texture::fromFile(const std::string& path) {
  std::optional<Image> image = loadImage(path);
  return image ? make(std::move(*image), immortal<FileAtlas>()) : nullptr;
}

Texture* Texture::make(Image image, Atlas& atlas) {
  if (image.pixels.empty() || std::max(image.width, image.height) > gl::largestTextureSide()) {
    log("Cannot make a texture of %d x %d pixels", image.width, image.height);
    return nullptr;
  }
  auto* texture = new Texture(std::move(image), atlas);
  texture->autorelease();
  return texture;
}

// In the initialisers and the body, `image` is the member, already filled from `picture`. A
// picture of 200 x 100 pixels at density 2 gets a size of 100 x 50.
Texture::Texture(Image picture, Atlas& atlas)
    : image(std::move(picture)), atlas(atlas), opaque(image.channels == 3) {
  image.premultiplyAlpha();
  size = Size(static_cast<float>(image.width), static_cast<float>(image.height)) *
         (1.0f / static_cast<float>(image.density));
}

Texture::~Texture() = default;

// A real change places the texture at once, even before its first draw, and so needs a current GL
// context.
void Texture::setFilter(Filter value) {
  if (std::exchange(filter, value) == value) return;
  // A page has one filter for all that is on it.
  glBindTexture(GL_TEXTURE_2D, place(true)->glName());
  const GLint mode = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

// The first call decides between a GL texture of its own and the atlas, then frees the pixels. A
// later wish to be alone must therefore be met from the slot itself. Batches already collected
// hold the old slot and still draw from it; a texture once alone stays so.
const std::shared_ptr<TextureSlot>& Texture::place(bool alone) {
  if (!slot) {
    slot = alone ? TextureSlot::alone(image) : atlas.place(image);
    image = {};
  } else if (alone && slot->isShared()) {
    slot = slot->copyOut();
  }
  return slot;
}

namespace textures {

Texture* load(const std::string& path) {
  // Taken before the file is read: if it is rewritten meanwhile, the stored stamp is the older one
  // and the next load reads it again.
  const FileStamp stamp = stampOf(files::fullPath(path));
  const auto found = immortal<Cache>().find(path);
  if (found != immortal<Cache>().end() && found->second.stamp == stamp) return found->second.texture;
  return keep(path, Texture::fromFile(path), stamp);
}

Texture* add(const std::string& key, Image image) { return keep(key, Texture::fromImage(std::move(image))); }

Texture* find(const std::string& key) {
  const auto found = immortal<Cache>().find(key);
  return found == immortal<Cache>().end() ? nullptr : found->second.texture.get();
}

void remove(const std::string& key) { immortal<Cache>().erase(key); }

// A count of 1 is the cache's own reference. Batches waiting for a flush hold the slot, not the
// texture, so they can still be drawn.
void removeUnused() {
  std::erase_if(immortal<Cache>(),
                [](const auto& entry) { return entry.second.texture->referenceCount() == 1; });
}

}  // namespace textures
}  // namespace engine
