#pragma once

// The definition of an effect, as its emitter file holds it: a shape, fifteen curves over the steps since the
// start, and layers of particles. It knows its running instances, and releases them before it goes.

#include <memory>
#include <set>

#include "core/particles/emitter/eng_particle_system.h"

class engParticleEmitterRef;
class engParticleManager;

class engParticleEmitter {
 public:
  enum class ShapeType { Point, Line, Circle, Area, Ellipse, Image, AreaHollow };
  static constexpr std::array<const char*, 7> ms_shapeName{"point",   "line",  "circle",    "area",
                                                           "ellipse", "image", "areahollow"};

  // Up to TintStrength these are percentages, most of them of a layer's channel of the same name. The
  // angles are in degrees, and X and Y are the shape's size.
  enum class Channel {
    Life,
    Number,
    Size,
    Velocity,
    Weight,
    Spin,
    MotionRand,
    Zoom,
    Visibility,
    TintStrength,
    EmissionAngle,
    EmissionRange,
    Angle,
    X,
    Y
  };
  static constexpr std::array<const char*, 15> ms_channelName{
      "Life",       "Number",       "Size",          "Velocity",      "Weight", "Spin", "MotionRand", "Zoom",
      "Visibility", "TintStrength", "EmissionAngle", "EmissionRange", "Angle",  "X",    "Y"};

  struct ShapeOptions {
    // An outline emits to two sides, half a turn apart.
    bool In = true;
    bool Out = true;
    // Evenly spaced points in place of random ones: so many along x, and so many along y.
    bool EmitAtPoints = false;
    int Points = 1;
    int PointsBy = 1;
  };

  explicit engParticleEmitter(engParticleManager* manager);
  ~engParticleEmitter();

  // Never fails. A curve that the file lacks is 0 throughout; all else keeps its value.
  void Load(const engXmlNode* root);
  void Save(engXmlNode* root) const;

  engParticleManager* Manager() const { return manager; }
  const BaseString<char>& GetName() const { return name; }
  void SetName(const BaseString<char>& value) { name = value; }
  const BaseString<char>& GetGroup() const { return group; }
  void SetGroup(const BaseString<char>& value) { group = value; }
  ShapeType GetShapeType() const { return shapeType; }
  void SetShapeType(ShapeType value) { shapeType = value; }
  ShapeOptions& GetOptions() { return options; }
  const ShapeOptions& GetOptions() const { return options; }
  // Each new instance takes a copy.
  TBaseColor3<int> GetTintColor() const { return tintColor; }
  void SetTintColor(TBaseColor3<int> value) { tintColor = value; }
  // Steps that an instance takes at once when it starts.
  int GetFramesToPreload() const { return framesToPreload; }
  void SetFramesToPreload(int steps) { framesToPreload = std::max(steps, 0); }
  particles::Channel1* GetChannel(Channel channel) { return &channels[static_cast<int>(channel)]; }
  const particles::Channel1* GetChannel(Channel channel) const {
    return &channels[static_cast<int>(channel)];
  }

  engParticleSystem* GetPS(int index) const { return systems[index].get(); }
  int GetPSCount() const { return static_cast<int>(systems.size()); }
  // -1 for a layer of another emitter.
  int FindPS(const engParticleSystem* system) const;

  // A new instance, stopped.
  std::unique_ptr<engParticleEmitterRef> GetRef();
  void AddRef(engParticleEmitterRef* instance);
  // Releases the instance; its owner keeps the object.
  void RemoveRef(engParticleEmitterRef* instance);
  void ClearAllRefs();
  int GetRefCount() const { return static_cast<int>(instances.size()); }
  const std::set<engParticleEmitterRef*>& GetAllRefs() const { return instances; }

  // For an editor. A change of the layers stops every instance.
  engParticleSystem* CreatePS(const BaseString<char>& layerName, int index = -1);
  void RemovePS(int index);
  void RemovePS(const engParticleSystem* system) { RemovePS(FindPS(system)); }
  void SwapPS(int first, int second);
  // Takes all but the name.
  void Copy(const engParticleEmitter* other);
  // Appends the names of the pictures.
  void DumpUsedInfo(StringArray* textures) const;

 private:
  void LoadShape(const engXmlNode& shape);
  void SaveShape(engXmlNode shape) const;
  engParticleSystem* AppendLayer(const BaseString<char>& layerName);
  void UpdateInstances();

  engParticleManager* manager;
  BaseString<char> name;
  BaseString<char> group;
  ShapeType shapeType = ShapeType::Point;
  ShapeOptions options;
  TBaseColor3<int> tintColor{255, 255, 255};
  int framesToPreload = 0;
  std::array<particles::Channel1, ms_channelName.size()> channels;
  std::vector<std::unique_ptr<engParticleSystem>> systems;
  std::set<engParticleEmitterRef*> instances;
};
