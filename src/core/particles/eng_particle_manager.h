#pragma once

// The registry of effects. It reads each emitter file once, hands out instances of the emitters and owns the
// pool of their particles. An emitter's name is that of its file, with or without ".xml".

#include <map>
#include <memory>
#include <vector>

#include "core/base/base_string.h"
#include "core/particles/particle_pool.h"

class IParticleAPI;
class engParticleEmitter;
class engParticleEmitterRef;

class engParticleManager {
 public:
  explicit engParticleManager(IParticleAPI* api);
  ~engParticleManager();

  IParticleAPI* API() const { return api; }
  // The folder of the emitter files and their pictures; it is kept with a "/" at its end.
  void SetSearchPath(const char* path);
  const BaseString<char>& GetSearchPath() const { return searchPath; }

  // The emitter's index, or -1. A failure is logged, and tried again at the next request.
  int LoadEmitter(const char* name);
  int FindEmitter(const char* name) const;
  engParticleEmitter* GetEmitter(const char* name);
  engParticleEmitter* GetEmitter(int index) { return emitters[index].get(); }
  int GetEmitterCount() const { return static_cast<int>(emitters.size()); }
  // A new instance, stopped; null when the emitter cannot be loaded.
  std::unique_ptr<engParticleEmitterRef> GetEmitterRef(const char* name);

  engParticle* AllocateParticle() { return pool.Allocate(); }
  void FreeParticle(engParticle* particle) { pool.Free(particle); }
  bool IsPoolFull() const { return UsedCount() == ParticlePool::kCapacity; }
  int AllocCount() const { return pool.AllocCount(); }
  int UsedCount() const { return pool.UsedCount(); }
  int FreeCount() const { return AllocCount() - UsedCount(); }

  // From 0 to 1; thins out every effect.
  void SetParticleCountKoef(float value);
  float GetParticleCountKoef() const { return particleCountKoef; }

  // For an effect editor and for tools.
  void PreloadAll();
  // False when any emitter could not be written.
  bool SaveAll() const;
  // -1 when the name is taken.
  int CreateEmitter(const char* name);
  // The emitter's instances are released, and the emitters after it move down one place.
  void UnloadEmitter(int index);
  void UnloadEmitter(const char* name) { UnloadEmitter(FindEmitter(name)); }
  void ClearUnused();
  void UnloadAll();

 private:
  int Register(const BaseString<char>& key, std::unique_ptr<engParticleEmitter> emitter);
  bool SaveEmitter(const engParticleEmitter& emitter) const;

  IParticleAPI* api;
  BaseString<char> searchPath = "gfx/particles/";
  float particleCountKoef = 1;
  ParticlePool pool;
  std::vector<std::unique_ptr<engParticleEmitter>> emitters;
  std::map<BaseString<char>, int> registry;  // indices into `emitters`
};
