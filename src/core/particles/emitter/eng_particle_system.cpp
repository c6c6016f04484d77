/*
 * Reads, writes and copies the settings of one layer. Load takes the plain attributes first and
 * then passes the angle, colours and channels to helpers, and the Save methods write the same
 * names back. Colour and alpha exist twice, as keys and as a table sampled from them, so code that
 * replaces the keys has to call MakeGradient afterwards. Settings that the XML lacks mostly keep
 * the value they had.
 */
#include "core/particles/emitter/eng_particle_system.h"

#include "core/particles/emitter/attributes.h"

using particles::ReadFlag;
using particles::WriteIfSet;

namespace {

template <typename Enum>
Enum ReadEnum(const engXmlNode& node, const char* name, Enum fallback) {
  // The fallback is placed in value beforehand and stays there if Get finds nothing. The number is
  // cast without a range check, so code that switches on the enum must cope with unlisted values.
  int value = static_cast<int>(fallback);
  node.Get(name, &value);
  return static_cast<Enum>(value);
}

float TimeOf(const engXmlNode& key) {
  // A key without a time counts as time 0.
  float time = 0;
  key.Get("Time", &time);
  return time;
}

}  // namespace

void engParticleSystem::Load(const engXmlNode* node) {
  // These fields start afresh on each load, while the others keep their present value where the
  // file is silent.
  intense = singleParticle = animated = false;
  referencePoint = {};

  node->Get("Name", &name);
  if (node->Get("Texture", &texture)) texture.TrimRightAtFind(".png");
  node->Get("drawOffset", &drawOffset);
  ReadFlag(*node, "Intense", &intense);
  ReadFlag(*node, "SingleParticle", &singleParticle);
  ReadFlag(*node, "KeepAlign", &keepAlign);
  ReadFlag(*node, "Animated", &animated);
  // Older files have the name misspelt.
  if (!ReadFlag(*node, "RandomStartFrame", &randomStartFrame))
    ReadFlag(*node, "RandomStartFrmae", &randomStartFrame);
  node->Get("AnimSpeed", &animationSpeed);
  // The anchor may be one attribute or a child element with x and y; the child is consulted only
  // when the attribute cannot be read.
  if (!node->Get("ref", &referencePoint)) {
    const engXmlNode point = node->Child("RefPoint");
    point.Get("x", &referencePoint.x);
    point.Get("y", &referencePoint.y);
  }

  // An absent element keeps the angle type the layer already has, which is Specify for a new one,
  // whereas LoadAngle falls back to Align for an element that is present.
  if (const engXmlNode angle = node->Child("ParticleAngle"); angle.Valid()) LoadAngle(angle);
  if (const engXmlNode colors = node->Child("Colors"); colors.Valid()) LoadGradient(&colors);
  LoadChannels(node);
}

void engParticleSystem::LoadAngle(const engXmlNode& angle) {
  angleType = static_cast<AngleType>(
      angle.GetType("Type", ms_angleName.data(), ms_angleName.size(), static_cast<int>(AngleType::Align)));
  angle.Get("Specify", &specify);
  angle.Get("Range", &range);
  angle.Get("Offset", &offset);
}

void engParticleSystem::LoadChannels(const engXmlNode* node) {
  visibility.Load(node, "Visibility");
  life.Load(node, "Life");
  number.Load(node, "Number");
  // The result of loading Size decides the layout. Without it, SizeX goes into the same size
  // channel that a uniform layer uses, and sizeY holds the other axis. SaveChannels chooses the
  // names by the same flag.
  uniformSize = size.Load(node, "Size");
  if (!uniformSize) {
    size.Load(node, "SizeX");
    sizeY.Load(node, "SizeY");
  }
  velocity.Load(node, "Velocity");
  weight.Load(node, "Weight");
  spin.Load(node, "Spin");
  motionRand.Load(node, "MotionRand");
}

void engParticleSystem::LoadGradient(const engXmlNode* colors) {
  colorType = ReadEnum(*colors, "ColorType", ColorType::OverLife);
  alphaType = ReadEnum(*colors, "AlphaType", AlphaType::Repeated);
  colors->Get("Repeat", &repeat);
  colors->Get("AlphaRepeat", &alphaRepeat);

  // What a key leaves out, it takes from the key before.
  colorGradient.keys.clear();
  TBaseColor3<int> color;
  for (const engXmlNode& key : colors->Childs("Color")) {
    if (!key.Get("color", &color)) particles::ReadChannels(key, &color);
    colorGradient.keys.push_back({color, TimeOf(key)});
  }
  alphaGradient.keys.clear();
  // Alpha keys before the first one that has a value are therefore fully transparent.
  unsigned char alpha = 0;
  for (const engXmlNode& key : colors->Childs("Alpha")) {
    key.Get("a", &alpha);
    alphaGradient.keys.push_back({alpha, TimeOf(key)});
  }
  // Rebuilds the tables from the new keys. With no keys MakeGradient returns at once, and the
  // table keeps its earlier colours.
  colorGradient.MakeGradient();
  alphaGradient.MakeGradient();
}

void engParticleSystem::Save(engXmlNode* node) const {
  node->Set("Name", name);
  node->Set("Texture", texture);
  WriteIfSet(*node, "drawOffset", drawOffset);
  WriteIfSet(*node, "Intense", intense);
  WriteIfSet(*node, "SingleParticle", singleParticle);
  WriteIfSet(*node, "KeepAlign", keepAlign);
  WriteIfSet(*node, "Animated", animated);
  // The start frame and speed are written only for an animated layer, so they do not survive a
  // save while animation is off.
  if (animated) {
    WriteIfSet(*node, "RandomStartFrame", randomStartFrame);
    WriteIfSet(*node, "AnimSpeed", std::max(animationSpeed, 0));
  }
  WriteIfSet(*node, "ref", referencePoint);

  engXmlNode angle = node->AddChild("ParticleAngle");
  angle.Set("Type", ms_angleName[static_cast<int>(angleType)]);
  WriteIfSet(angle, "Specify", specify);
  WriteIfSet(angle, "Range", range);
  WriteIfSet(angle, "Offset", offset);

  engXmlNode colors = node->AddChild("Colors");
  SaveGradient(&colors);
  SaveChannels(node);
}

void engParticleSystem::SaveChannels(engXmlNode* node) const {
  visibility.Save(node, "Visibility");
  life.Save(node, "Life");
  number.Save(node, "Number");
  size.Save(node, uniformSize ? "Size" : "SizeX");
  if (!uniformSize) sizeY.Save(node, "SizeY");
  velocity.Save(node, "Velocity");
  weight.Save(node, "Weight");
  spin.Save(node, "Spin");
  motionRand.Save(node, "MotionRand");
}

void engParticleSystem::SaveGradient(engXmlNode* colors) const {
  colors->Set("ColorType", static_cast<int>(colorType));
  colors->Set("AlphaType", static_cast<int>(alphaType));
  WriteIfSet(*colors, "Repeat", repeat);
  WriteIfSet(*colors, "AlphaRepeat", alphaRepeat);
  // Each key is written with its full value and time, so a saved file does not depend on a key
  // inheriting from the one before.
  for (const auto& [color, time] : colorGradient.keys) {
    engXmlNode key = colors->AddChild("Color");
    key.Set("Time", time);
    key.Set("color", color);
  }
  for (const auto& [alpha, time] : alphaGradient.keys) {
    engXmlNode key = colors->AddChild("Alpha");
    key.Set("Time", time);
    key.Set("a", alpha);
  }
}

void engParticleSystem::Copy(const engParticleSystem* other) {
  texture = other->texture;
  referencePoint = other->referencePoint;
  intense = other->intense;
  singleParticle = other->singleParticle;
  animated = other->animated;
  randomStartFrame = other->randomStartFrame;

  angleType = other->angleType;
  range = other->range;
  offset = other->offset;
  specify = other->specify;
  keepAlign = other->keepAlign;

  life.Copy(&other->life);
  number.Copy(&other->number);
  size.Copy(&other->size);
  velocity.Copy(&other->velocity);
  weight.Copy(&other->weight);
  spin.Copy(&other->spin);
  motionRand.Copy(&other->motionRand);

  colorType = other->colorType;
  repeat = other->repeat;
  // Only the keys are copied, so the table must be rebuilt or Get would go on returning the old
  // colours.
  colorGradient.keys = other->colorGradient.keys;
  colorGradient.MakeGradient();
  alphaType = other->alphaType;
  alphaRepeat = other->alphaRepeat;
  alphaGradient.keys = other->alphaGradient.keys;
  alphaGradient.MakeGradient();
}
