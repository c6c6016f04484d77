#pragma once

// The platform interface on the engine: images are textures of its cache, quads go to its renderer, and
// files are found among its assets. The game makes one at start-up, together with the particle manager.

#include <vector>

#include "core/base/particle_api_interface.h"
#include "engine/render/renderer.h"

class engParticleManager;

class CParticleAPI : public IParticleAPI {
 public:
  // Of all effects together; any more are dropped.
  static constexpr int kQuadsPerFrame = 4096;

  // Nothing is drawn before this. Later calls do nothing.
  static void InitPool();

  Handle CreateImage(const BaseString<char>& path) override;
  void DeleteImage(Handle image) override;
  // In design units, so a picture of twice the density is no larger on screen.
  vec2<int> ImageSize(Handle image) override;
  bool PrecacheImage(Handle /*image*/) override { return true; }
  void UncacheImage(Handle image) override { DeleteImage(image); }
  // This platform has no pictures with their alpha in a second file.
  Handle MakeTextureWith2Files(const BaseString<char>& /*path*/) { return 0; }

  void SetAdditiveMode(bool value) override { additive = value; }
  void SetColor(const TBaseColor<int>& value) override { color = value; }
  void DrawQuad(const engQuad& quad) override;

  StringArray FilesInDir(const BaseString<char>& directory) override;
  Handle OpenFile(const BaseString<char>& path, bool write) override;
  void CloseFile(Handle file) override;
  int ReadFile(Handle file, void* buffer, int size, int count) override;
  int WriteFile(Handle file, const void* buffer, int size, int count) override;
  int FileSize(Handle file) override;
  int FileEof(Handle file) override;

  void LogMessage(Platform::ErrorType type, const BaseString<char>& text) override;

  // Narrow text is UTF-8. A text that is not valid converts to the empty one.
  BaseString<char> WcsToMbs(const BaseString<wchar_t>& text) override;
  BaseString<wchar_t> MbsToWcs(const BaseString<char>& text) override;

  static inline engParticleManager* g_manager = nullptr;

  // Where quads go; an effect's node sets these while it draws.
  static inline engine::Renderer* renderer = nullptr;
  static inline engine::Transform transform;

  // What the renderer is given for one quad besides its corners.
  struct QuadCommand {
    engine::Material material;
    engine::Transform transform;
  };

  // This frame's quads and their commands are the first `poolPointer` of each pool. The game sets that to 0
  // after every frame's updates.
  static inline std::vector<engine::Quad> mQuadPool;
  static inline std::vector<QuadCommand> mQuadCommandsPool;
  static inline int poolPointer = 0;

 private:
  TBaseColor<int> color{255, 255, 255, 255};
  bool additive = false;
};
