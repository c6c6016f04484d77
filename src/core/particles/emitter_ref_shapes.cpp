// Where on the emitter's shape the particles of one emission start, and in which direction they leave.

#include <cmath>

#include "core/base/numbers.h"
#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_emitter_ref.h"
#include "core/particles/eng_particle_manager.h"

using Channel = engParticleEmitter::Channel;
using ShapeType = engParticleEmitter::ShapeType;

namespace {

// The length that earns a shape one more random position.
constexpr float kLinePerPosition = 40;
// A circle of radius 50 at density 1 gets 50 / 20 + 1 = 3.5, cut to 3 random positions.
constexpr float kRadiusPerPosition = 20;
constexpr float kEdgePerPosition = 80;

// Angle offsets in degrees.
struct Sides {
  float in;
  float out;
};
constexpr Sides kLine{0, -180};
constexpr Sides kBottomEdge{-180, 0};
constexpr Sides kTopEdge{0, -180};
constexpr Sides kLeftEdge{-270, -90};
constexpr Sides kRightEdge{-90, -270};

// Centred on zero: a draw of 0.25 over a length of 100 gives 25 - 50 = -25.
float RandomAcross(float length) { return Platform::rand_float() * length - length / 2; }

// One more than the whole part, short of overflowing.
int PositionCount(float share) { return std::min(TruncateToInt(share), ParticlePool::kCapacity) + 1; }

// Lives for one EmittShape call. It holds references into the effect, so it must not outlast that
// call, and it needs an effect whose emitter is set.
class Emission {
 public:
  Emission(engParticleEmitterRef& effect, engParticleEmitterRef::PSInfo* layer, vec2<float> center,
           const matrix3& transform, int& tries)
      : effect(effect), layer(layer), center(center), transform(transform), tries(tries) {}

  void Run() {
    switch (emitter.GetShapeType()) {
      case ShapeType::Point:
        return effect.EmittParticle(layer, center, 0);
      case ShapeType::Line:
        return Line(Extent(1).x);
      case ShapeType::Circle:
        return Circle(Extent(0.5f).x);
      case ShapeType::Area:
        return options.EmitAtPoints ? Grid(Extent(1)) : Area(Extent(1));
      case ShapeType::Ellipse:
        return Ellipse(Extent(0.5f));
      case ShapeType::Image:
        return;
      case ShapeType::AreaHollow:
        return options.EmitAtPoints ? OutlineAtPoints(Extent(1)) : Outline(Extent(1));
    }
  }

 private:
  // `shareOfSize` is a half for the shapes that are measured by their radius.
  vec2<float> Extent(float shareOfSize) const {
    // Inherited values are used as they are, without the share: an X of 50 is a circle's radius of
    // 50, while a size of 50 set on the effect gives a radius of 25.
    if (effect.GetInheritSize()) return {CurveValue(Channel::X), CurveValue(Channel::Y)};
    return effect.GetSize() * shareOfSize;
  }

  float CurveValue(Channel channel) const { return emitter.GetChannel(channel)->Get(effect.GetFrameCount()); }

  void Line(float length) {
    const int count =
        options.EmitAtPoints ? options.Points : TruncateToInt(density * length / kLinePerPosition + 1);
    Repeat(count, [&](int j) {
      // Fixed points start at one end and leave out the other: 4 points on a length of 100 stand
      // at -50, -25, 0 and 25.
      const float x = options.EmitAtPoints ? length / count * j - length / 2 : RandomAcross(length);
      EmitToSides(Place({x, 0}), kLine);
    });
  }

  // Alone among the shapes, a circle is neither turned nor scaled with the effect.
  void Circle(float radius) {
    Ring(FloorToInt(density * radius / kRadiusPerPosition + 1), {radius, radius}, matrix3::Identity());
  }

  void Ellipse(vec2<float> radii) {
    // The count follows the horizontal radius alone; radii of 50 and 10 at density 1 give 2 + 1 =
    // 3 positions.
    Ring(PositionCount(density * radii.x / kRadiusPerPosition), radii, transform);
  }

  void Ring(int randomCount, vec2<float> radii, const matrix3& map) {
    const int count = options.EmitAtPoints ? options.Points : randomCount;
    Repeat(count, [&](int j) {
      // Four fixed points stand at 0, 90, 180 and 270 degrees, and the Angle channel then turns
      // the whole ring. Dividing by `count` is sound because Repeat never calls this for a count
      // of zero.
      const float turn = options.EmitAtPoints ? 360.0f / count * j : Platform::rand_float() * 360;
      const float degrees = turn + CurveValue(Channel::Angle);
      const float radians = degrees * kRadiansPerDegree;
      const vec2<float> offset{radii.x * std::cos(radians), radii.y * std::sin(radians)};
      // The angles agree with the edge constants: at 0 degrees, the right side, they are -90 and
      // -270 as in kRightEdge, and at 90 degrees 0 and -180 as in kTopEdge. The effect's own angle
      // is left out, since EmittParticle takes it off the rotation.
      EmitToSides(center + map.Multiply(offset), {degrees - 90, degrees - 180 - 90});
    });
  }

  void Area(vec2<float> size) {
    // The natural logarithm keeps big areas cheap: 100 by 100 at density 1 gives 9.2, so 9
    // positions, and ten times the area adds only about 2.3. An area of 2 gives 0.69, and so none.
    Repeat(TruncateToInt(std::log(density * size.x * size.y)), [&](int) {
      const float x = RandomAcross(size.x);
      effect.EmittParticle(layer, Place({x, RandomAcross(size.y)}), 0);
    });
  }

  void Grid(vec2<float> size) {
    // A row costs a try of its own besides those of its cells, so 3 rows of 2 points use 9 tries.
    Repeat(options.PointsBy, [&](int row) {
      Repeat(options.Points, [&](int column) {
        // Cells are placed by their lower corner: 4 columns on a width of 100 stand at -50, -25, 0
        // and 25, and the far column and row edges stay empty.
        const vec2<float> fromCorner{size.x / options.Points * column, size.y / options.PointsBy * row};
        effect.EmittParticle(layer, Place(fromCorner - size / 2), 0);
      });
    });
  }

  void Outline(vec2<float> size) {
    const vec2<float> half = size / 2;
    // PositionCount gives even a very short edge one position; a width of 200 at density 1 gives 2
    // + 1 = 3 on the bottom and 3 on the top.
    const int across = PositionCount(density * size.x / kEdgePerPosition);
    const int upright = PositionCount(density * size.y / kEdgePerPosition);
    Repeat(across, [&](int) { EmitToSides(Place({RandomAcross(size.x), -half.y}), kBottomEdge); });
    Repeat(across, [&](int) { EmitToSides(Place({RandomAcross(size.x), half.y}), kTopEdge); });
    Repeat(upright, [&](int) { EmitToSides(Place({-half.x, RandomAcross(size.y)}), kLeftEdge); });
    Repeat(upright, [&](int) { EmitToSides(Place({half.x, RandomAcross(size.y)}), kRightEdge); });
  }

  // The corners get no particle.
  void OutlineAtPoints(vec2<float> size) {
    const vec2<float> half = size / 2;
    // One gap more than there are points keeps both ends free: 4 points on a width of 100 have
    // gaps of 20 and stand at -30, -10, 10 and 30.
    const vec2<float> gap{size.x / (options.Points + 1.0f), size.y / (options.PointsBy + 1.0f)};
    Repeat(options.Points, [&](int j) {
      EmitToSides(Place({gap.x * (j + 1) - half.x, -half.y}), kBottomEdge);
    });
    Repeat(options.Points, [&](int j) { EmitToSides(Place({half.x - gap.x * (j + 1), half.y}), kTopEdge); });
    Repeat(options.PointsBy, [&](int j) {
      EmitToSides(Place({half.x, gap.y * (j + 1) - half.y}), kRightEdge);
    });
    Repeat(options.PointsBy, [&](int j) {
      EmitToSides(Place({-half.x, half.y - gap.y * (j + 1)}), kLeftEdge);
    });
  }

  // A position that brings no particle, because the pool is full or the shape emits to neither side, still
  // draws its numbers; only the layer's tries for the step bound the count that a file asks for.
  template <typename EmitOne>
  void Repeat(int count, EmitOne emitOne) {
    // `tries` is the effect's own counter, so nested calls and later edges draw on what earlier
    // ones left.
    for (int j = 0; j < count && tries > 0; ++j) {
      --tries;
      emitOne(j);
    }
  }

  // The centre is added after the transform, so scale and angle act on the offset and leave the
  // emission point where it is.
  vec2<float> Place(vec2<float> offset) const { return center + transform.Multiply(offset); }

  // With both options set, one position gives two particles at the same point for a single try.
  void EmitToSides(vec2<float> point, Sides sides) {
    if (options.In) effect.EmittParticle(layer, point, sides.in);
    if (options.Out) effect.EmittParticle(layer, point, sides.out);
  }

  engParticleEmitterRef& effect;
  engParticleEmitterRef::PSInfo* layer;
  vec2<float> center;
  const matrix3& transform;
  int& tries;
  // Members are initialised in the order of declaration: this one reads `effect`, and the next two
  // read `emitter`, so the order must stay.
  const engParticleEmitter& emitter = *effect.GetEmitter();
  const engParticleEmitter::ShapeOptions& options = emitter.GetOptions();
  float density = emitter.Manager()->GetParticleCountKoef();
};

}  // namespace

void engParticleEmitterRef::EmittShape(PSInfo* layer, const vec2<float>& point) {
  // The matrix is rebuilt at the first emission after a change of angle or scale, not in the
  // setters.
  if (std::exchange(transformDirty, false))
    shapeTransform = matrix3::Scale(scale).Multiply(matrix3::RotateDeg(angle));
  Emission(*this, layer, point, shapeTransform, emissionTries).Run();
}
