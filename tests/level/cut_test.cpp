/*
 * Exercises the jigsaw cut on bare numbers, without a picture or a scene: both tests run
 * JigsawGenerator::Cut and inspect what it left in the generator. One folds the points of the
 * edges into a hash and compares it with recorded values. The other walks the outlines of the
 * pieces and checks that together they cover the picture, with no gap or overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "level/cut/jigsaw_generator.h"

using engine::Vec2;

namespace {

struct Cut {
  int rows, cols, width, height, seed;
};

uint32_t Fingerprint(const Cut& cut) {
  JigsawGenerator generator;
  generator.Cut(cut.rows, cut.cols, cut.width, cut.height, cut.seed);
  uint32_t hash = 0;
  for (const auto* lines : {&generator.horizontalEdges, &generator.verticalEdges}) {
    for (const JigsawEdge& line : *lines) {
      for (const JigsawGridPoint& point : line.points) {
        for (const int value :
             {static_cast<int>(point.x), static_cast<int>(point.y), static_cast<int>(point.type)}) {
          hash = hash * 31 + static_cast<uint32_t>(value);
        }
      }
    }
  }
  return hash;
}

// Saved puzzles keep only their seed: when one of these changes, the players' boards no longer fit.
TEST(Cut, ASeedAlwaysGivesTheSameCut) {
  EXPECT_EQ(Fingerprint({4, 6, 1024, 683, 7}), 3700468217u);
  EXPECT_EQ(Fingerprint({18, 12, 1365, 2048, 1700000000}), 2446018331u);
  EXPECT_EQ(Fingerprint({10, 13, 1000, 751, 0}), 2909308131u);
}

void ExpectOutlinesTile(const Cut& cut) {
  SCOPED_TRACE(testing::Message() << cut.rows << "x" << cut.cols << ", " << cut.width << " wide, seed "
                                  << cut.seed);
  JigsawGenerator generator;
  generator.Cut(cut.rows, cut.cols, cut.width, cut.height, cut.seed);
  const Vec2 cell(static_cast<float>(cut.width) / cut.cols, static_cast<float>(cut.height) / cut.rows);
  // Clockwise with y upwards, which makes the area summed below positive.
  const Vec2 cornersOfCell[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

  // Neighbours run along their common side in opposite directions, which leaves only the picture's border.
  std::map<std::array<float, 4>, int> unmatched;
  double area = 0;
  for (int index = 0; index < cut.rows * cut.cols; ++index) {
    JigsawPiece piece;
    generator.GetPieceAt(index / cut.cols, index % cut.cols, &piece);
    ASSERT_EQ(piece.corners.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      ASSERT_NEAR(piece.corners[k].x, (piece.col + cornersOfCell[k].x) * cell.x, 0.025 * cell.x + 1);
      ASSERT_NEAR(piece.corners[k].y, (piece.row + cornersOfCell[k].y) * cell.y, 0.025 * cell.y + 1);
    }
    for (size_t i = 0; i < piece.outline.size(); ++i) {
      const JigsawGridPoint& a = piece.outline[i];
      const JigsawGridPoint& b = piece.outline[(i + 1) % piece.outline.size()];
      area += (static_cast<double>(b.x) - a.x) * (a.y + b.y) / 2;
      // Erases the reversed segment if a neighbour has laid it, otherwise records this one. The
      // comparison is exact, so neighbours must share the very same points. A segment of no length
      // is its own reverse and could be left over.
      if (a.Position() != b.Position() && unmatched.erase({b.x, b.y, a.x, a.y}) == 0)
        ++unmatched[{a.x, a.y, b.x, b.y}];
    }
  }
  for (const auto& [ends, count] : unmatched) {
    // The far border may fall up to a pixel short of the full width.
    const bool upright = ends[0] == ends[2] && (ends[0] == 0 || ends[0] >= cut.width - 1);
    const bool level = ends[1] == ends[3] && (ends[1] == 0 || ends[1] >= cut.height - 1);
    ASSERT_TRUE(upright || level) << "a loose end at " << ends[0] << ", " << ends[1];
  }
  ASSERT_NEAR(area, cut.width * cut.height, cut.width + cut.height);
}

TEST(Cut, OutlinesHaveFourCornersAndTileThePicture) {
  for (int rows = 4; rows <= 12; rows += 2) {
    for (int seed = 0; seed < 6; ++seed) {
      ExpectOutlinesTile({rows, rows * 3 / 2, 2304, 1536, seed});
      ExpectOutlinesTile({rows * 3 / 2, rows, 513, 768, seed * 7919});
      ExpectOutlinesTile({rows, rows * 4 / 3, 1021, 767, -seed});
    }
  }
}

}  // namespace
