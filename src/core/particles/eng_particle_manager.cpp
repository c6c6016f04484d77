/*
 * Keeps the loaded emitters in a vector and finds them through a map from name to index. Loading
 * and creating both end in Register, which appends, while unloading closes the gap and renumbers
 * the map. An index that a caller holds is therefore stale once an earlier emitter is unloaded.
 */
#include "core/particles/eng_particle_manager.h"

#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_emitter_ref.h"
#include "core/xml/eng_xml.h"
#include "engine/files/files.h"

namespace {

// Brings "fire" and "fire.xml" to one key, and turns a null name into an empty one.
BaseString<char> KeyOf(const char* name) {
  BaseString<char> key = name ? name : "";
  key.TrimRightAtFind(".xml");
  return key;
}

}  // namespace

engParticleManager::engParticleManager(IParticleAPI* api) : api(api) {}

engParticleManager::~engParticleManager() { UnloadAll(); }

void engParticleManager::SetSearchPath(const char* path) {
  searchPath = path;
  // An empty path stays empty, as a lone "/" would point to the root.
  if (!searchPath.empty() && !searchPath.ends_with('/')) searchPath += '/';
}

int engParticleManager::LoadEmitter(const char* name) {
  if (const int known = FindEmitter(name); known >= 0) return known;
  const BaseString<char> key = KeyOf(name);
  const BaseString<char> path = searchPath + key + ".xml";
  engXml xml;
  if (!xml.Parse(engine::files::read(path))) {
    api->LogMessage(Platform::ErrorType::Emitter,
                    "engParticleManager::LoadEmitter() Can't load emitter '" + path + "'");
    return -1;
  }
  auto emitter = std::make_unique<engParticleEmitter>(this);
  emitter->Load(&xml.Root());
  return Register(key, std::move(emitter));
}

int engParticleManager::FindEmitter(const char* name) const {
  const auto found = registry.find(KeyOf(name));
  return found == registry.end() ? -1 : found->second;
}

engParticleEmitter* engParticleManager::GetEmitter(const char* name) {
  const int index = LoadEmitter(name);
  return index < 0 ? nullptr : GetEmitter(index);
}

std::unique_ptr<engParticleEmitterRef> engParticleManager::GetEmitterRef(const char* name) {
  engParticleEmitter* emitter = GetEmitter(name);
  return emitter ? emitter->GetRef() : nullptr;
}

void engParticleManager::SetParticleCountKoef(float value) {
  // The comparison also sends NaN to 1; -2 becomes 0 and 3 becomes 1.
  particleCountKoef = value <= 1 ? std::max(value, 0.0f) : 1;
}

void engParticleManager::PreloadAll() {
  for (const auto& name : api->FilesInDir(searchPath + "*.xml")) LoadEmitter(name.c_str());
}

bool engParticleManager::SaveAll() const {
  bool allSaved = true;
  // `&=` does not short-circuit, so the remaining emitters are still saved after a failure.
  for (const auto& emitter : emitters) allSaved &= SaveEmitter(*emitter);
  return allSaved;
}

bool engParticleManager::SaveEmitter(const engParticleEmitter& emitter) const {
  // The name may come from inside a file, and must not lead out of the folder.
  const BaseString<char>& name = emitter.GetName();
  // The "/" in front lets the one search find a leading step up too: "../x" becomes "/../x".
  if (name.starts_with('/') || ("/" + name).Find("/../") >= 0) return false;
  engXml xml(api);
  emitter.Save(&xml.SetRoot("emitter"));
  return xml.Save(searchPath + name + ".xml");
}

int engParticleManager::CreateEmitter(const char* name) {
  if (FindEmitter(name) >= 0) return -1;
  return Register(KeyOf(name), std::make_unique<engParticleEmitter>(this));
}

void engParticleManager::UnloadEmitter(int index) {
  if (index < 0 || index >= GetEmitterCount()) return;
  emitters.erase(emitters.begin() + index);
  // Erased before the renumbering, or the entry that moves down to `index` would be erased too.
  std::erase_if(registry, [index](const auto& entry) { return entry.second == index; });
  for (auto& [key, place] : registry) {
    if (place > index) --place;
  }
}

void engParticleManager::ClearUnused() {
  // Runs backwards, because an unload shifts the places after it, which have been visited by then.
  for (int index = GetEmitterCount() - 1; index >= 0; --index) {
    if (emitters[index]->GetRefCount() == 0) UnloadEmitter(index);
  }
  pool.DropEmptyBlocks();
}

void engParticleManager::UnloadAll() {
  // The emitters go first, so that blocks emptied by their instances can be dropped below.
  emitters.clear();
  registry.clear();
  pool.DropEmptyBlocks();
}

int engParticleManager::Register(const BaseString<char>& key, std::unique_ptr<engParticleEmitter> emitter) {
  // A name from the file is kept, so it may differ from the key: lookups use the key, while
  // SaveEmitter names the file after the emitter.
  if (emitter->GetName().empty()) emitter->SetName(key);
  emitters.push_back(std::move(emitter));
  return registry[key] = GetEmitterCount() - 1;
}
