#pragma once

// Cuts one picture into jigsaw pieces. A saved puzzle keeps only its seed and is cut again when it is
// resumed, so the order of the random draws and the single-precision arithmetic are part of the save format.

#include <memory>
#include <string>
#include <vector>

#include "level/cut/jigsaw_piece.h"

class PiecePainter;

class JigsawGenerator {
 public:
  JigsawGenerator();
  ~JigsawGenerator();

  // Makes the cut and loads all that the images need; false when some of that is missing or unusable.
  bool Init(int rows, int cols, int width, int height, const std::string& picturePath, int seed);
  // The cut alone, which needs neither the picture nor GL. Row 0 is the bottom one.
  void Cut(int rows, int cols, int width, int height, int seed);
  // Fills in the cell, the outline and the corners.
  void GetPieceAt(int row, int col, JigsawPiece* piece) const;

  // After a successful Init, in this order, with one BuildPiece a cell.
  void BeginBuildPieces();
  void BuildPiece(int row, int col, JigsawPiece* piece);
  void FinalizeBuildPieces();
  void Free();

  // n + 1 samples of the curve through the points, less those beyond a bound. A negative bound is none.
  static std::vector<JigsawGridPoint> GetSplinePoints(const std::vector<JigsawGridPoint>& points, int n,
                                                      float minX, float maxX, float minY, float maxY);
  // The point of a cardinal spline at t, from 0 at p1 to 1 at p2.
  static JigsawGridPoint SplineAt(const JigsawGridPoint& p0, const JigsawGridPoint& p1,
                                  const JigsawGridPoint& p2, const JigsawGridPoint& p3, float tension,
                                  float t);

  // Every line ends with its last corner twice.
  std::vector<JigsawEdge> horizontalEdges;  // bottom to top, each from the left
  std::vector<JigsawEdge> verticalEdges;    // left to right, each from the bottom

 private:
  int rows = 0;
  int cols = 0;
  float staticPieceWidth = 0;  // of a cell, in whole pixels
  float staticPieceHeight = 0;
  std::unique_ptr<PiecePainter> painter;
};
