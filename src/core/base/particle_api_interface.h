#pragma once

// All that the core library asks of the platform: images, drawn quads, files, the log and wide text. The
// game's implementation is CParticleAPI. A handle of 0 means none, or failure.

#include "core/base/base_string.h"
#include "core/base/platform.h"
#include "core/base/value_types.h"

struct engQuad;

class IParticleAPI {
 public:
  using Handle = unsigned long;

  virtual ~IParticleAPI() = default;

  // The path lacks its extension.
  virtual Handle CreateImage(const BaseString<char>& path) = 0;
  virtual void DeleteImage(Handle image) = 0;
  virtual vec2<int> ImageSize(Handle image) = 0;
  virtual bool PrecacheImage(Handle image) = 0;
  virtual void UncacheImage(Handle image) = 0;

  // The blending and the colour hold for the quads that follow.
  virtual void SetAdditiveMode(bool additive) = 0;
  virtual void SetColor(const TBaseColor<int>& color) = 0;
  virtual void DrawQuad(const engQuad& quad) = 0;

  // The directory may be followed by a pattern, as in "effects/*.xml".
  virtual StringArray FilesInDir(const BaseString<char>& directory) = 0;
  virtual Handle OpenFile(const BaseString<char>& path, bool write) = 0;
  virtual void CloseFile(Handle file) = 0;
  // These two return the number of elements that went through.
  virtual int ReadFile(Handle file, void* buffer, int size, int count) = 0;
  virtual int WriteFile(Handle file, const void* buffer, int size, int count) = 0;
  virtual int FileSize(Handle file) = 0;
  virtual int FileEof(Handle file) = 0;

  virtual void LogMessage(Platform::ErrorType type, const BaseString<char>& text) = 0;

  virtual BaseString<char> WcsToMbs(const BaseString<wchar_t>& text) = 0;
  virtual BaseString<wchar_t> MbsToWcs(const BaseString<char>& text) = 0;
};
