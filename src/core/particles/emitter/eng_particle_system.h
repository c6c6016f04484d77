#pragma once

// One layer of an effect: a picture, and the rules by which its particles are born, move, turn and change
// their colour. Running effects read it at every step and never change it.

#include "core/particles/emitter/channels.h"
#include "core/particles/emitter/gradients.h"

class engParticleEmitter;

class engParticleSystem {
 public:
  using Curve = particles::Curve;
  using Channel1 = particles::Channel1;
  using Channel2 = particles::Channel2;
  using Channel3 = particles::Channel3;
  template <typename T>
  using Gradient = particles::Gradient<T>;
  using ColorGradient = particles::ColorGradient;
  using AlphaGradient = particles::AlphaGradient;

  enum class AngleType { Align, Random, Specify };
  static constexpr std::array<const char*, 3> ms_angleName{"align", "random", "specify"};

  // The file holds these two as numbers, and one that is not listed is kept.
  enum class ColorType { OverLife, RandomPoint, RandomKey };
  enum class AlphaType { OverLife, Repeated, FromColor };

  engParticleSystem(engParticleEmitter* emitter, const BaseString<char>& name)
      : emitter(emitter), name(name) {}

  void Load(const engXmlNode* node);
  void LoadGradient(const engXmlNode* colors);
  void Save(engXmlNode* node) const;
  void SaveGradient(engXmlNode* colors) const;
  // Takes all but the emitter, name, draw offset, animation speed, visibility, sizeY and uniformSize.
  void Copy(const engParticleSystem* other);

  engParticleEmitter* emitter;
  BaseString<char> name;

  BaseString<char> texture;  // below the manager's search path, without ".png"
  vec2<int> drawOffset;
  vec2<int> referencePoint;     // the picture's anchor from its centre, y down
  bool intense = false;         // drawn additively
  bool singleParticle = false;  // one particle that stays on the emitter and never dies
  bool animated = false;
  bool randomStartFrame = false;
  int animationSpeed = 0;  // a frame lasts 20 steps less this

  // In degrees.
  AngleType angleType = AngleType::Specify;
  int range = 0;  // of a random rotation, which starts at `offset`
  int offset = 0;
  float specify = 0;       // the fixed rotation, or what is added to an aligned one
  bool keepAlign = false;  // an aligned particle keeps turning with its path

  Channel1 visibility{100, {0, 100}};
  Channel2 life{10, {0, 2000}};   // half the number of steps
  Channel2 number{1, {0, 2000}};  // 1 is about an emission in ten steps
  bool uniformSize = true;
  Channel3 size{50, {0, 2000}, {0, 200}};  // about 136 is the picture's own
  Channel3 sizeY = size;                   // unless uniform; its over-life curve is not used
  Channel3 velocity{0, {0, 2000}, {0, 200}};
  Channel3 weight{0, {-1000, 2000}, {-100, 200}};
  Channel3 spin{0, {-200, 400}, {-100, 200}};
  Channel3 motionRand{0, {0, 2000}, {0, 200}};

  ColorGradient colorGradient{{255, 255, 255}};
  ColorType colorType = ColorType::OverLife;
  int repeat = 0;  // further runs through the gradients in one life
  AlphaGradient alphaGradient{255};
  AlphaType alphaType = AlphaType::Repeated;
  int alphaRepeat = 0;  // only kept for the file

 private:
  void LoadAngle(const engXmlNode& angle);
  void LoadChannels(const engXmlNode* node);
  void SaveChannels(engXmlNode* node) const;
};
