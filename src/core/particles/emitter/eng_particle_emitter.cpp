/*
 * Holds an effect's definition, moves it to and from XML, and keeps its running instances in step
 * with its layers. Load and Save handle the emitter's own values and curves, then hand each
 * ParticleSystem element to a layer. Layers are owned here and made through AppendLayer, while
 * instances are only registered by pointer. CreatePS, RemovePS, SwapPS and Copy finish the change
 * to the layers first and then call UpdateInstances.
 */
#include "core/particles/emitter/eng_particle_emitter.h"

#include "core/particles/emitter/attributes.h"
#include "core/particles/eng_particle_emitter_ref.h"

using particles::Channel1;
using particles::ReadFlag;
using particles::WriteIfSet;

namespace {

// The entries are matched by position to Channel and ms_channelName, so a new channel needs its
// place in all three.
auto DefaultChannels() {
  const Channel1 factor(100, {0, 2000});
  const Channel1 share(100, {0, 100});
  const Channel1 angle(0, {0, 360});
  const Channel1 allAround(360, {0, 360});
  const Channel1 extent(50, {0, 1000});
  return std::array{factor, factor, factor, factor,    factor, factor, factor, factor,
                    share,  share,  angle,  allAround, angle,  extent, extent};
}

}  // namespace

engParticleEmitter::engParticleEmitter(engParticleManager* manager)
    : manager(manager), channels(DefaultChannels()) {}

// Instances are owned elsewhere and may outlive the emitter, so their pointers to it are cleared
// here.
engParticleEmitter::~engParticleEmitter() { ClearAllRefs(); }

void engParticleEmitter::Load(const engXmlNode* root) {
  root->Get("Name", &name);
  root->Get("Group", &group);
  root->Get("FramesToPreload", &framesToPreload);
  if (!root->Get("color", &tintColor)) particles::ReadChannels(root->Child("TintColor"), &tintColor);
  LoadShape(root->Child("Shape"));
  for (size_t i = 0; i < channels.size(); ++i) channels[i].Load(root, ms_channelName[i]);
  // Layers are added to those already held, and instances are not told of them, unlike in CreatePS
  // and Copy.
  for (const engXmlNode& layer : root->Childs("ParticleSystem")) AppendLayer("")->Load(&layer);
}

void engParticleEmitter::LoadShape(const engXmlNode& shape) {
  // The result is an index into ms_shapeName, whose order must therefore match ShapeType.
  shapeType = static_cast<ShapeType>(
      shape.GetType("Type", ms_shapeName.data(), ms_shapeName.size(), static_cast<int>(shapeType)));
  ReadFlag(shape, "In", &options.In);
  ReadFlag(shape, "Out", &options.Out);
  ReadFlag(shape, "EmitAtPoints", &options.EmitAtPoints);
  shape.Get("Points", &options.Points);
  shape.Get("PointsBy", &options.PointsBy);
}

void engParticleEmitter::Save(engXmlNode* root) const {
  WriteIfSet(*root, "Name", name);
  WriteIfSet(*root, "Group", group);
  // Load stores the number as read, without the limit of SetFramesToPreload, so a negative one is
  // raised to 0 here.
  WriteIfSet(*root, "FramesToPreload", std::max(framesToPreload, 0));
  if (tintColor != TBaseColor3<int>::White) root->Set("color", tintColor);
  SaveShape(root->AddChild("Shape"));
  for (size_t i = 0; i < channels.size(); ++i) channels[i].Save(root, ms_channelName[i]);
  for (const auto& system : systems) {
    engXmlNode layer = root->AddChild("ParticleSystem");
    system->Save(&layer);
  }
}

void engParticleEmitter::SaveShape(engXmlNode shape) const {
  shape.Set("Type", ms_shapeName[static_cast<int>(shapeType)]);
  shape.Set("In", options.In);
  shape.Set("Out", options.Out);
  // The two counts are saved only together with the flag. With the flag off they are dropped, and
  // a new emitter that loads the file has 1 and 1.
  if (!options.EmitAtPoints) return;
  shape.Set("EmitAtPoints", true);
  shape.Set("Points", options.Points);
  shape.Set("PointsBy", options.PointsBy);
}

int engParticleEmitter::FindPS(const engParticleSystem* system) const {
  const auto found = std::ranges::find(systems, system, &std::unique_ptr<engParticleSystem>::get);
  return found == systems.end() ? -1 : static_cast<int>(found - systems.begin());
}

std::unique_ptr<engParticleEmitterRef> engParticleEmitter::GetRef() {
  return std::make_unique<engParticleEmitterRef>(this);
}

void engParticleEmitter::AddRef(engParticleEmitterRef* instance) {
  if (instance) instances.insert(instance);
}

void engParticleEmitter::RemoveRef(engParticleEmitterRef* instance) {
  if (!instance) return;
  instance->Release();
  instances.erase(instance);
  instance->emitter = nullptr;
}

// Starts from the beginning each time, because RemoveRef erases the entry and would invalidate a
// running iterator.
void engParticleEmitter::ClearAllRefs() {
  while (!instances.empty()) RemoveRef(*instances.begin());
}

engParticleSystem* engParticleEmitter::CreatePS(const BaseString<char>& layerName, int index) {
  engParticleSystem* system = AppendLayer(layerName);
  // The new layer is last at this point. Adding D at index 1 to A, B, C gives A, D, B, C; an index
  // of -1 or past the end leaves it last.
  if (index >= 0 && index < GetPSCount())
    std::rotate(systems.begin() + index, systems.end() - 1, systems.end());
  UpdateInstances();
  return system;
}

void engParticleEmitter::RemovePS(int index) {
  // This also takes the -1 that FindPS returns for a layer of another emitter.
  if (index < 0 || index >= GetPSCount()) return;
  systems.erase(systems.begin() + index);
  UpdateInstances();
}

void engParticleEmitter::SwapPS(int first, int second) {
  std::swap(systems[first], systems[second]);
  UpdateInstances();
}

void engParticleEmitter::Copy(const engParticleEmitter* other) {
  // Without this, clearing the layers below would destroy the source of the copy.
  if (other == this) return;
  group = other->group;
  shapeType = other->shapeType;
  options = other->options;
  tintColor = other->tintColor;
  framesToPreload = other->framesToPreload;
  channels = other->channels;
  systems.clear();
  for (const auto& source : other->systems) AppendLayer(source->name)->Copy(source.get());
  UpdateInstances();
}

void engParticleEmitter::DumpUsedInfo(StringArray* textures) const {
  for (const auto& system : systems) {
    if (!system->texture.empty()) textures->Add(system->texture);
  }
}

engParticleSystem* engParticleEmitter::AppendLayer(const BaseString<char>& layerName) {
  return systems.emplace_back(std::make_unique<engParticleSystem>(this, layerName)).get();
}

void engParticleEmitter::UpdateInstances() {
  for (engParticleEmitterRef* instance : instances) instance->UpdatePS();
}
