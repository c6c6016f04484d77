#pragma once

// One running effect: an emitter's particles at one place, with a position, angle, scale, alpha and tint of
// their own. It works in the space of its node and advances in steps, at most thirty a second.

#include <memory>
#include <vector>

#include "core/base/eng_texture.h"
#include "core/base/matrix3.h"
#include "core/particles/particle_pool.h"

class engParticleEmitter;
class engParticleManager;
class engParticleSystem;
struct engParticle;

class engParticleEmitterRef : public engAbstractResource {
 public:
  enum class State { Stopped, Running, Paused, Fading };

  // What the instance keeps for one layer of its emitter.
  struct PSInfo {
    const engParticleSystem* system = nullptr;
    float accumulator = 0;                // the fraction of an emission that is carried to the next step
    std::vector<engParticle*> particles;  // the pool's, oldest first
    int maxParticleCount = 0;
    std::unique_ptr<engTexture> texture;
    int frameCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<rect2<int>> frames;  // empty when the picture is used whole
  };

  explicit engParticleEmitterRef(engParticleEmitter* source);
  ~engParticleEmitterRef() override;

  // Playing. Starting a running effect starts it again from nothing.
  void Start() { StartAt(position); }
  void StartAt(vec2<float> point);
  void StartAt(float x, float y) { StartAt({x, y}); }
  // Removes every particle at once.
  void Stop();
  // Ends the emission and fades the single particles out over `steps`. The effect stops after that as soon
  // as no particle is left, which with a single particle is never.
  void Fade(int steps);
  void SetPaused(bool paused);
  bool IsPaused() const { return state == State::Paused; }
  bool IsActive() const { return state != State::Stopped; }
  State GetState() const { return state; }

  // Takes at most one step, however long the frame was.
  void Update(float seconds);
  void NextFrame();
  int GetFrameCount() const { return stepCount; }
  float GetElapsedTime() const { return elapsedTime; }
  // Of one layer, or of the whole effect for a negative index.
  int GetParticleCount(int layer = -1) const;
  int GetMaxParticleCount(int layer = -1) const;
  const std::vector<PSInfo>& GetLayers() const { return layers; }

  // These move the emitter and leave the particles where they are.
  void MoveTo(vec2<float> point) { position = point; }
  void MoveTo(float x, float y) { MoveTo({x, y}); }
  void Move(vec2<float> offset) { position += offset; }
  void Move(float dx, float dy) { Move({dx, dy}); }
  // These take the particles along.
  void Transpose(vec2<float> offset);
  void Transpose(float dx, float dy) { Transpose({dx, dy}); }
  void TransposeTo(vec2<float> point) { Transpose(point - position); }
  void TransposeTo(float x, float y) { TransposeTo({x, y}); }
  vec2<float> GetPos() const { return position; }

  void SetAlpha(float value);
  float GetAlpha() const { return alpha; }
  void SetAngle(float degrees);
  float GetAngle() const { return angle; }
  void SetScale(vec2<float> value);
  void SetScale(float x, float y) { SetScale({x, y}); }
  void SetScale(float value) { SetScale({value, value}); }
  vec2<float> GetScale() const { return scale; }
  void SetTintColor(TBaseColor3<int> value) { tintColor = value; }
  void SetTintColor(int r, int g, int b) { SetTintColor({r, g, b}); }
  TBaseColor3<int> GetTintColor() const { return tintColor; }
  // The size of the emission shape; it counts only while the size is not inherited from the emitter.
  void SetSize(vec2<float> value) { size = value; }
  void SetSize(float width, float height) { SetSize({width, height}); }
  vec2<float> GetSize() const { return size; }
  void SetInheritSize(bool value) { inheritSize = value; }
  bool GetInheritSize() const { return inheritSize; }
  engParticleEmitter* GetEmitter() const { return emitter; }

  // Only a cached instance draws.
  bool Precache() override;
  void Uncache() override;
  // Lets go of the emitter, the particles and the textures. The object stays, and does nothing.
  void Release();
  // Follows a change in the emitter's layers, and stops.
  void UpdatePS();
  void UpdatePSImages();
  void UpdatePSTexture(int layer);
  void UpdatePSTextureFrames(int layer);

  void UpdateQuads() const;
  void Draw() const;
  void DrawPS(int layer) const;

  // One emission of the emitter's shape, placed at a point.
  void EmittShape(PSInfo* layer, const vec2<float>& point);
  void EmittParticle(PSInfo* layer, const vec2<float>& point, float angleOffset);
  // A layer's colour and alpha at a fraction of a particle's life.
  TBaseColor<int> GetColor(float t, const engParticleSystem* system) const;
  int GetAlpha(float t, const engParticleSystem* system) const;
  vec2<float> RotateAndScale(vec2<float> v, float degrees, vec2<float> factors) const;

 private:
  friend class engParticleEmitter;

  static constexpr float kStepSeconds = 0.033333335f;
  // The emissions and positions that one layer may try in a step. Every position adds a particle while
  // the pool has room, so this is more than an emission that still adds any can use; it only bounds the
  // work of a file that asks for absurd counts.
  static constexpr int kMostEmissionTries = 4 * ParticlePool::kCapacity;

  float AdvanceFade();
  void StepParticles(PSInfo& layer, float fade);
  void EmitDue(PSInfo& layer);
  void FreeParticles();

  engParticleEmitter* emitter;  // null once released
  engParticleManager* manager;
  std::vector<PSInfo> layers;

  State state = State::Stopped;
  float elapsedTime = 0;  // seconds since the start
  float lastStepTime = 0;
  int stepCount = 0;
  int fadeLength = 0;  // steps
  int fadeStep = 0;    // 0 unless a fade has begun
  int particleCount = 0;
  int maxParticleCount = 0;

  vec2<float> position;
  vec2<float> previousPosition;  // at the end of the last step
  float alpha = 1;
  float angle = 0;
  vec2<float> scale{1, 1};
  vec2<float> size{50, 50};
  bool inheritSize = true;
  TBaseColor3<int> tintColor{255, 255, 255};
  matrix3 shapeTransform;
  bool transformDirty = true;
  bool quadsDirty = false;
  int emissionTries = kMostEmissionTries;  // left to the layer that is emitting
};
