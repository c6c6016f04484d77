/*
 * Serves the particle code's requests for pictures, quads, files and text conversion through the
 * engine and the C library. Textures and streams leave as handles that are really their pointers,
 * with 0 for none, and the caller gives each back through DeleteImage or CloseFile. The colour and
 * blend mode last set apply to every later DrawQuad, which also takes the shared renderer and
 * transform as they are at that moment. Its quads go into static pools that all instances fill
 * through one counter, so InitPool has to come first.
 */
#include "core/particles/particle_api.h"

#include <fnmatch.h>
#include <utf8.h>

#include <cstdio>
#include <filesystem>

#include "core/base/eng_quad.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/texture.h"

namespace files = engine::files;

namespace {

constexpr size_t kLongestConvertedText = 1023;

engine::Texture* TextureOf(IParticleAPI::Handle image) { return reinterpret_cast<engine::Texture*>(image); }
std::FILE* StreamOf(IParticleAPI::Handle file) { return reinterpret_cast<std::FILE*>(file); }

// The alpha goes in twice, so a particle covers less than it shines, and glows as it fades.
engine::Color4 Premultiplied(TBaseColor<int> color) {
  color.Clamp();
  const double a = color.a / 255.0;
  // Red 200 with alpha 128 becomes red 100 and alpha 64. The clamp above keeps these conversions
  // within a byte.
  return {static_cast<uint8_t>(color.r / 255.0 * a * 255), static_cast<uint8_t>(a * color.g / 255 * 255),
          static_cast<uint8_t>(a * color.b / 255 * 255), static_cast<uint8_t>(a * a * 255)};
}

// A file that does not exist yet is in no search path, but its folder may be.
std::string PathForWriting(const std::string& path) {
  if (std::string existing = files::fullPath(path); !existing.empty()) return existing;
  const std::filesystem::path wanted = path;
  // A new `fx/a.xml` becomes the full path of `fx` followed by `a.xml`. A bare name has no parent,
  // so the folder "." is looked up instead.
  const std::filesystem::path folder =
      files::fullPath(wanted.has_parent_path() ? wanted.parent_path().string() : ".");
  return folder.empty() ? "" : (folder / wanted.filename()).string();
}

}  // namespace

void CParticleAPI::InitPool() {
  mQuadPool.resize(kQuadsPerFrame);
  mQuadCommandsPool.resize(kQuadsPerFrame);
}

IParticleAPI::Handle CParticleAPI::CreateImage(const BaseString<char>& path) {
  StringArray parts;
  if (path.Split('/', parts) == 0) return 0;
  std::string file;
  for (const auto& part : parts) file.append(part).append(&part == &parts.back() ? ".png" : "/");
  engine::Texture* texture = engine::textures::load(file);
  // The handle holds a reference of its own, so each successful CreateImage needs one DeleteImage.
  if (texture) texture->retain();
  return reinterpret_cast<Handle>(texture);
}

void CParticleAPI::DeleteImage(Handle image) {
  if (image) TextureOf(image)->release();
}

vec2<int> CParticleAPI::ImageSize(Handle image) {
  if (!image) return vec2<int>::ZERO;
  const engine::Size size = TextureOf(image)->getSize();
  return {static_cast<int>(size.width), static_cast<int>(size.height)};
}

void CParticleAPI::DrawQuad(const engQuad& quad) {
  // Before InitPool the pool has size 0, so this test also drops quads that come too early.
  if (!quad.image || !renderer || poolPointer >= std::ssize(mQuadPool)) return;
  const engine::Color4 tint = Premultiplied(color);
  // Texture rows count from the top while y points up, so each corner takes the texture coordinate of the
  // one above or below it.
  const auto corner = [&](int position, int texture) {
    return engine::Vertex{
        {quad.p[position].x, quad.p[position].y}, {quad.p[texture].u, quad.p[texture].v}, tint};
  };
  engine::Quad& entry = mQuadPool[poolPointer];
  entry = {corner(0, 3), corner(1, 2), corner(2, 1), corner(3, 0)};
  QuadCommand& command = mQuadCommandsPool[poolPointer];
  command = {{TextureOf(quad.image), additive ? engine::Blend::Additive : engine::Blend::Normal}, transform};
  renderer->drawQuad(entry, command.material, command.transform);
  ++poolPointer;
}

StringArray CParticleAPI::FilesInDir(const BaseString<char>& directory) {
  std::filesystem::path folder = directory.c_str();
  std::string pattern = "*";
  if (const std::string last = folder.filename(); last.find_first_of("*?") != std::string::npos) {
    pattern = last;
    // For a bare pattern this leaves "." and not an empty path.
    folder.replace_filename(".");
  }
  StringArray names;
  for (const std::string& name : files::listFiles(folder)) {
    if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.Add(name);
  }
  return names;
}

IParticleAPI::Handle CParticleAPI::OpenFile(const BaseString<char>& path, bool write) {
  const std::string full = write ? PathForWriting(path) : files::fullPath(path);
  // A folder can be opened for reading, and then reports an absurd size.
  if (full.empty() || files::directoryExists(full)) return 0;
  return reinterpret_cast<Handle>(std::fopen(full.c_str(), write ? "wb" : "rb"));
}

void CParticleAPI::CloseFile(Handle file) { std::fclose(StreamOf(file)); }

int CParticleAPI::ReadFile(Handle file, void* buffer, int size, int count) {
  // A negative number would turn into a huge size_t. The result counts whole items and not bytes:
  // 10 bytes left, read in items of 4, give 2.
  if (size <= 0 || count <= 0) return 0;
  return static_cast<int>(std::fread(buffer, size, count, StreamOf(file)));
}

int CParticleAPI::WriteFile(Handle file, const void* buffer, int size, int count) {
  if (size <= 0 || count <= 0) return 0;
  const size_t written = std::fwrite(buffer, size, count, StreamOf(file));
  // Closing reports nothing, so a full disk has to show here.
  return std::fflush(StreamOf(file)) == 0 ? static_cast<int>(written) : 0;
}

int CParticleAPI::FileSize(Handle file) {
  std::FILE* stream = StreamOf(file);
  const long position = std::ftell(stream);
  std::fseek(stream, 0, SEEK_END);
  const long size = std::ftell(stream);
  // Going back lets a caller ask for the size in the middle of reading. A successful seek also
  // clears the end-of-file mark, so FileEof is false again until another read meets the end.
  std::fseek(stream, position, SEEK_SET);
  return static_cast<int>(size);
}

int CParticleAPI::FileEof(Handle file) { return std::feof(StreamOf(file)); }

void CParticleAPI::LogMessage(Platform::ErrorType /*type*/, const BaseString<char>& text) {
  // The text is an argument and not the format, so a percent sign in it is printed as it stands.
  engine::log("%s", text.c_str());
}

BaseString<char> CParticleAPI::WcsToMbs(const BaseString<wchar_t>& text) {
  BaseString<char> narrow;
  try {
    for (const wchar_t letter : text) {
      const size_t before = narrow.size();
      utf8::append(static_cast<uint32_t>(letter), std::back_inserter(narrow));
      // A letter that would cross the limit is left out whole: after 1022 bytes, a letter of two
      // bytes ends the text at 1022. Cutting at the limit itself could split its sequence.
      if (narrow.size() > kLongestConvertedText) return narrow.substr(0, before);
    }
  } catch (const utf8::invalid_code_point&) {
    return {};
  }
  return narrow;
}

BaseString<wchar_t> CParticleAPI::MbsToWcs(const BaseString<char>& text) {
  // The unchecked conversion below relies on this test, since it does not look for broken
  // sequences itself.
  if (!utf8::is_valid(text.begin(), text.end())) return {};
  BaseString<wchar_t> wide;
  utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(wide));
  return wide.substr(0, kLongestConvertedText);
}
