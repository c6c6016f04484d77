/*
 * Packs small pictures into shared GL textures and gives larger ones a texture of their own. Slots
 * hold their page by shared_ptr while the atlas keeps only weak pointers, so the slots decide how
 * long a page and its GL name live. Placing, copying and dropping the last slot call GL, so they
 * need its context.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/render/gl.h"

namespace engine {

// Owns the GL name; a copy would delete the texture twice.
struct TexturePage {
  TexturePage(int width, int height, GLuint name) : width(width), height(height), name(name) {}
  TexturePage(const TexturePage&) = delete;
  TexturePage& operator=(const TexturePage&) = delete;
  ~TexturePage() { glDeleteTextures(1, &name); }

  int width;
  int height;
  GLuint name;
  std::optional<ShelfPacker> packer;  // only on a shared page
};

namespace {

constexpr int kPageSide = 2048;
// With its border such a picture takes up to 642 pixels, so three fit across a page (1926 of
// 2048).
constexpr int kLongestSharedSide = 640;
// A picture's edge pixels are repeated around it, so that filtering finds them instead of a neighbour's.
constexpr int kBorder = 1;

// Gives RGBA, as shared pages are, with alpha 255 for RGB. A 10 by 4 picture becomes 12 by 6: row
// 0 repeats picture row 0, and row 5 is clamped to picture row 3.
Image withBorder(const Image& image) {
  Image framed(image.width + 2 * kBorder, image.height + 2 * kBorder);
  for (int y = 0; y < framed.height; ++y) {
    const uint8_t* from = image.at(0, std::clamp(y - kBorder, 0, image.height - 1));
    uint8_t* to = framed.at(kBorder, y);
    if (image.channels == 4) {
      std::memcpy(to, from, static_cast<size_t>(image.width) * 4);
    } else {
      for (int x = 0; x < image.width; ++x, from += 3, to += 4) {
        std::memcpy(to, from, 3);
        to[3] = 255;
      }
    }
    // Copies from the row just filled, so it must come after; on the first and last rows it also
    // fills the corners.
    std::memcpy(framed.at(0, y), framed.at(1, y), 4);
    std::memcpy(framed.at(framed.width - 1, y), framed.at(framed.width - 2, y), 4);
  }
  return framed;
}

// A page without a packer is what makes isShared() false.
std::shared_ptr<TextureSlot> wholeOf(int width, int height, GLuint name) {
  return std::make_shared<TextureSlot>(std::make_shared<TexturePage>(width, height, name),
                                       PixelRect{0, 0, width, height});
}

// Null when the page has no room.
std::shared_ptr<TextureSlot> placeOn(const std::shared_ptr<TexturePage>& page, const Image& image) {
  const auto room = page->packer->take(image.width + 2 * kBorder, image.height + 2 * kBorder);
  if (!room) return nullptr;
  glBindTexture(GL_TEXTURE_2D, page->name);
  glTexSubImage2D(GL_TEXTURE_2D, 0, room->x, room->y, room->width, room->height, GL_RGBA, GL_UNSIGNED_BYTE,
                  withBorder(image).pixels.data());
  return std::make_shared<TextureSlot>(
      page, PixelRect{room->x + kBorder, room->y + kBorder, image.width, image.height});
}

}  // namespace

std::shared_ptr<TextureSlot> TextureSlot::alone(const Image& image) {
  return wholeOf(image.width, image.height,
                 gl::makeTexture(image.width, image.height, image.channels, image.pixels.data()));
}

TextureSlot::TextureSlot(std::shared_ptr<TexturePage> onPage, PixelRect area)
    : page(std::move(onPage)), area(area), name(page->name) {
  const auto share = [](int pixels, int whole) {
    return static_cast<float>(pixels) / static_cast<float>(whole);
  };
  texCoords = {share(area.x, page->width), share(area.y, page->height), share(area.width, page->width),
               share(area.height, page->height)};
}

TextureSlot::~TextureSlot() {
  // The page is still held here, even by its last slot. Subtracting the border gives the corner
  // that the packer handed out.
  if (isShared()) page->packer->giveBack({area.x - kBorder, area.y - kBorder});
}

bool TextureSlot::isShared() const { return page->packer.has_value(); }

Vec2 TextureSlot::toPage(Vec2 texCoord) const {
  // An area at x 101, 100 wide, ends at 201/2048, the seam with the border, so linear filtering
  // there blends in only the repeated edge pixel.
  return {texCoords.x + std::clamp(texCoord.x, 0.0f, 1.0f) * texCoords.width,
          texCoords.y + std::clamp(texCoord.y, 0.0f, 1.0f) * texCoords.height};
}

std::shared_ptr<TextureSlot> TextureSlot::copyOut() const {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  const GLuint copy = gl::makeTexture(area.width, area.height);
  {
    const gl::FramebufferBinding binding(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    // Reads the framebuffer and writes to the texture that makeTexture left bound, so nothing may
    // bind another in between.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x, area.y, area.width, area.height);
  }
  glDeleteFramebuffers(1, &framebuffer);
  return wholeOf(area.width, area.height, copy);
}

std::shared_ptr<TextureSlot> Atlas::place(const Image& image) {
  if (std::max(image.width, image.height) > kLongestSharedSide) return TextureSlot::alone(image);

  // Newest first: pictures made together are mostly drawn together.
  std::erase_if(pages, [](const auto& page) { return page.expired(); });
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    if (auto slot = placeOn(page->lock(), image)) return slot;
  }

  // Sole owner until placeOn hands the page to a slot.
  const auto page =
      std::make_shared<TexturePage>(kPageSide, kPageSide, gl::makeTexture(kPageSide, kPageSide));
  page->packer.emplace(kPageSide);
  pages.push_back(page);
  return placeOn(page, image);
}

}  // namespace engine
