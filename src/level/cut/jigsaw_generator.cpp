/*
 * Cuts a picture into a seeded jigsaw and has each piece painted. Cut places the grid's corners,
 * runs a spline through each row and column of them, with tabs on the inner lines, and keeps the
 * samples. GetPieceAt joins four stretches of those lines into an outline, so neighbours share the
 * same samples and fit. Building goes through the painter, which exists from a successful Init
 * until Free; reading outlines needs only the lines.
 */
#include "level/cut/jigsaw_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/base/random.h"
#include "engine/base/log.h"
#include "level/cut/piece_painter.h"

using engine::Vec2;

namespace {

using Type = JigsawGridPoint::Type;
using Grid = std::vector<std::vector<Vec2>>;  // by row, then column

constexpr double kCornerJitter = 0.025;  // of a cell's side
constexpr double kTabScale = 0.9;        // of the cell's shorter side
constexpr int kSamplesPerPoint = 4;
constexpr float kTension = 0.2f;
constexpr float kOnControlPoint = 0.01f;  // pixels
constexpr float kUnbounded = -1;

enum class Direction { Horizontal, Vertical };

Grid MakeCorners(int rows, int cols, engine::Size cell) {
  const auto jitterX = static_cast<float>(cell.width * kCornerJitter);
  const auto jitterY = static_cast<float>(cell.height * kCornerJitter);
  Grid grid(rows + 1);
  for (int i = 0; i <= rows; ++i) {
    for (int j = 0; j <= cols; ++j) {
      // Drawn for the border's corners too, though they stay put.
      const float dx = RandomFloat(-jitterX, jitterX);
      const float dy = RandomFloat(-jitterY, jitterY);
      Vec2 corner(cell.width * j, cell.height * i);
      if (i > 0 && i < rows && j > 0 && j < cols) corner += {dx, dy};
      grid[i].emplace_back(std::trunc(corner.x), std::trunc(corner.y));
    }
  }
  return grid;
}

// Adds six control points for one tab. The neck is measured in fractions of the side: a width of
// 0.2 split at 0.5 runs from 0.4 to 0.6 of it. The rest is in units of `scale`: at 90, a crown
// height of 0.4 is 36 pixels. The cheeks bulge past the neck's ends, which makes the tab wider
// than its neck. The eight draws must keep their order, or a resumed puzzle would get other tabs.
void AddTab(JigsawEdge* edge, Vec2 from, Vec2 to, Direction direction, float scale) {
  const float neckWidth = RandomFloat(0.2f, 0.25f);
  const float neckSplit = RandomFloat(0.45f, 0.55f);
  const float side = RandomFloat(-1, 1) > 0 ? 1.0f : -1.0f;
  const float firstCheekHeight = RandomFloat(0.25f, 0.3f);
  const float secondCheekHeight = RandomFloat(0.25f, 0.3f);
  const float crownHeight = RandomFloat(0.35f, 0.4f);
  const float firstCheekBulge = RandomFloat(0.03f, 0.07f);
  const float secondCheekBulge = RandomFloat(0.03f, 0.07f);

  const auto add = [&](Vec2 base, float along, float across) {
    const Vec2 shift =
        direction == Direction::Horizontal ? Vec2(along, side * across) : Vec2(side * across, along);
    const Vec2 point = base + shift * scale;
    edge->AddPoint({std::round(point.x), std::round(point.y), Type::Tab});
  };
  const Vec2 neckStart = from + (to - from) * (0.5f - neckWidth * neckSplit);
  const Vec2 neckEnd = from + (to - from) * (0.5f + neckWidth * (1 - neckSplit));
  add(neckStart, 0, 0);
  add(neckStart, -firstCheekBulge, firstCheekHeight);
  add(neckStart + (neckEnd - neckStart) * 0.25f, 0, crownHeight);
  add(neckStart + (neckEnd - neckStart) * 0.75f, 0, crownHeight);
  add(neckEnd, secondCheekBulge, secondCheekHeight);
  add(neckEnd, 0, 0);
}

JigsawEdge MakeCutLine(const std::vector<Vec2>& corners, Direction direction, bool withTabs, float tabScale) {
  JigsawEdge line;
  for (size_t i = 0; i < corners.size(); ++i) {
    if (withTabs && i > 0) AddTab(&line, corners[i - 1], corners[i], direction, tabScale);
    line.AddPoint({corners[i].x, corners[i].y, Type::Corner});
  }
  const int samples = kSamplesPerPoint * static_cast<int>(line.points.size());
  // The spline has no point after the last corner and repeats it instead, so the curve runs past
  // that corner and back. With the last corner at 400 and the point before it at 300, the next
  // sample is 406. The bound along the line's own axis drops such samples; the other axis stays
  // free for the tabs.
  const Vec2 first = corners.front();
  const Vec2 last = corners.back();
  if (direction == Direction::Horizontal) {
    return {JigsawGenerator::GetSplinePoints(line.points, samples, first.x, last.x, kUnbounded, kUnbounded)};
  }
  return {JigsawGenerator::GetSplinePoints(line.points, samples, kUnbounded, kUnbounded, first.y, last.y)};
}

// Appends the stretch of a cut line that begins at a corner and ends before the next.
template <typename Iterator>
void AppendSide(Iterator sample, Iterator end, int cornersBefore, JigsawPiece* piece) {
  // Starts at -1 so that the first corner is number 0. The corner that ends the stretch is left
  // for the next side to add.
  for (int corner = -1; sample != end; ++sample) {
    const JigsawGridPoint& point = *sample;
    if (point.type == Type::Corner) ++corner;
    if (corner > cornersBefore) return;
    if (corner < cornersBefore) continue;
    piece->outline.push_back(point);
    if (point.type == Type::Corner) piece->corners.push_back(point);
  }
}

}  // namespace

JigsawGenerator::JigsawGenerator() = default;
JigsawGenerator::~JigsawGenerator() = default;

// The cut is made even when loading fails. A painter that exists is kept, so another picture path
// takes effect only after Free.
bool JigsawGenerator::Init(int rows, int cols, int width, int height, const std::string& picturePath,
                           int seed) {
  engine::log("Make shader -1");
  Cut(rows, cols, width, height, seed);
  engine::log("Make shader 0");
  if (!painter) painter = PiecePainter::Create(picturePath);
  return painter != nullptr;
}

void JigsawGenerator::Cut(int rowCount, int colCount, int width, int height, int seed) {
  std::srand(static_cast<unsigned>(seed));
  rows = rowCount;
  cols = colCount;
  // Whole pixels: the images' stroke width and the flood fill's stack are sized by them.
  const int wholeCellWidth = width / cols;
  const int wholeCellHeight = height / rows;
  staticPieceWidth = static_cast<float>(wholeCellWidth);
  staticPieceHeight = static_cast<float>(wholeCellHeight);

  // Left fractional so that the lines span the whole picture: 1000 pixels in 3 columns make 333.33
  // here, while cells of 333 would stop at 999.
  const engine::Size cell(static_cast<float>(width) / cols, static_cast<float>(height) / rows);
  const Grid grid = MakeCorners(rows, cols, cell);
  const auto tabScale = static_cast<float>(std::min(cell.width, cell.height) * kTabScale);

  horizontalEdges.clear();
  for (int i = 0; i <= rows; ++i) {
    horizontalEdges.push_back(MakeCutLine(grid[i], Direction::Horizontal, i > 0 && i < rows, tabScale));
  }
  verticalEdges.clear();
  for (int j = 0; j <= cols; ++j) {
    std::vector<Vec2> column;
    for (const std::vector<Vec2>& row : grid) column.push_back(row[j]);
    verticalEdges.push_back(MakeCutLine(column, Direction::Vertical, j > 0 && j < cols, tabScale));
  }
}

std::vector<JigsawGridPoint> JigsawGenerator::GetSplinePoints(const std::vector<JigsawGridPoint>& points,
                                                              int n, float minX, float maxX, float minY,
                                                              float maxY) {
  if (points.empty()) return {};
  const int count = static_cast<int>(points.size());
  const auto at = [&](int index) { return points[std::clamp(index, 0, count - 1)]; };
  const auto outside = [](float value, float least, float most) {
    return (least >= 0 && value < least) || (most >= 0 && value > most);
  };

  std::vector<JigsawGridPoint> samples;
  const float segmentLength = 1.0f / count;
  for (int i = 0; i <= n; ++i) {
    int segment = count - 1;
    float t = 1;
    if (i < n) {
      const float fraction = static_cast<float>(i) / n;
      // Rounding may put a control point at the end of the segment before, with t near 1 instead
      // of 0. The position is the same but for a tiny error, which kOnControlPoint allows for.
      segment = static_cast<int>(fraction / segmentLength);
      t = (fraction - segmentLength * segment) / segmentLength;
    }
    const JigsawGridPoint sample =
        SplineAt(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), kTension, t);
    if (!outside(sample.x, minX, maxX) && !outside(sample.y, minY, maxY)) samples.push_back(sample);
  }
  return samples;
}

JigsawGridPoint JigsawGenerator::SplineAt(const JigsawGridPoint& p0, const JigsawGridPoint& p1,
                                          const JigsawGridPoint& p2, const JigsawGridPoint& p3, float tension,
                                          float t) {
  const float w = (1 - tension) * 0.5f;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const Vec2 point =
      p0.Position() * (w * ((2 * t2 - t3) - t)) + p1.Position() * (w * (t2 - t3) + ((2 * t3 - 3 * t2) + 1)) +
      p2.Position() * ((3 * t2 - 2 * t3) + w * ((t3 - 2 * t2) + t)) + p3.Position() * (w * (t3 - t2));

  JigsawGridPoint sample{std::round(point.x), std::round(point.y), Type::Sample};
  for (const JigsawGridPoint* control : {&p0, &p1, &p2, &p3}) {
    // Compares the point before it is rounded, so a sample that merely rounds to a corner's pixel
    // is not counted as a corner by AppendSide.
    if (point.distanceTo(control->Position()) <= kOnControlPoint) {
      sample.type = control->type;
      break;
    }
  }
  return sample;
}

// Goes up the left side, along the top, down the right and back along the bottom. It appends, so
// the piece must come with an empty outline and no corners.
void JigsawGenerator::GetPieceAt(int row, int col, JigsawPiece* piece) const {
  piece->row = row;
  piece->col = col;
  const auto& left = verticalEdges[col].points;
  const auto& top = horizontalEdges[row + 1].points;
  const auto& right = verticalEdges[col + 1].points;
  const auto& bottom = horizontalEdges[row].points;
  AppendSide(left.begin(), left.end(), row, piece);
  AppendSide(top.begin(), top.end(), col, piece);
  // Walking backwards meets the doubled last corner first, which is one corner more to pass.
  AppendSide(right.rbegin(), right.rend(), rows - row, piece);
  // With 4 columns, column 3 passes 1 corner, the double, and column 0 passes 4 to begin at corner
  // 1. It ends before corner 0, where the outline began.
  AppendSide(bottom.rbegin(), bottom.rend(), cols - col, piece);
}

void JigsawGenerator::BeginBuildPieces() { painter->Begin({staticPieceWidth, staticPieceHeight}); }

void JigsawGenerator::BuildPiece(int row, int col, JigsawPiece* piece) {
  GetPieceAt(row, col, piece);
  // Paint sizes and places its images by the bounds and centre set here.
  piece->Calculate();
  const std::clock_t start = std::clock();
  piece->resultImage = painter->Paint(*piece);
  engine::log("Make piece takes %f sec", static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
}

void JigsawGenerator::FinalizeBuildPieces() { painter->Finish(); }

// The cut lines stay, so GetPieceAt still works.
void JigsawGenerator::Free() { painter.reset(); }
