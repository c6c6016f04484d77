/*
 * Builds and combines 3x3 matrices. The static functions return new matrices, while Add, Sub,
 * Multiply and Divide change the object and return it for chaining. Matrix products go through one
 * helper that takes the map applied first as its first operand, so a chain of Multiply calls reads
 * in the order in which the maps act.
 */
#include "core/base/matrix3.h"

#include <cmath>
#include <functional>

namespace {

using Row = std::array<float, 3>;

Row Normalized(const Row& v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / length, v[1] / length, v[2] / length};
}

Row Cross(const Row& a, const Row& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Entry (i, j) combines row i of `rows` with column j of `columns`; with multiplication that is
// the product rows * columns.
template <typename Operation>
matrix3 ColumnsByRows(const matrix3& columns, const matrix3& rows, Operation operation) {
  // The sums need a matrix of their own, because both operands are read until the end. This also
  // lets a matrix be multiplied by itself.
  matrix3 result = matrix3::Zero();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) result.m[3 * i + j] += operation(columns.m[3 * k + j], rows.m[3 * i + k]);
    }
  }
  return result;
}

}  // namespace

matrix3 matrix3::RotateRad(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // A quarter turn has c = 0 and s = 1, which takes (1, 0) to (0, -1).
  return {c, s, 0, -s, c, 0, 0, 0, 1};
}

matrix3 matrix3::Transform(vec2<float> position, float degrees, vec2<float> scale) {
  const float c = std::cos(degrees * kRadiansPerDegree);
  const float s = std::sin(degrees * kRadiansPerDegree);
  // Each scale factor fills a column, so it acts on the incoming x or y before the turn.
  return {c * scale.x, s * scale.y, position.x, -s * scale.x, c * scale.y, position.y, 0, 0, 1};
}

// The transposed cofactors. Their product with the matrix has the determinant along its diagonal,
// which is why Inverse multiplies by 1 / Det.
matrix3 matrix3::Adjoint(const matrix3& matrix) {
  const auto& m = matrix.m;
  return {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
}

matrix3 matrix3::Transpose(const matrix3& matrix) {
  const auto& m = matrix.m;
  return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
}

matrix3 matrix3::Orthonormalize(const matrix3& matrix) {
  const auto& m = matrix.m;
  const Row x = Normalized({m[0], m[1], m[2]});
  // The cross product drops the second row's part along x: rows (2, 0, 0) and (1, 1, 0) give z =
  // (0, 0, 1), then y = (0, 1, 0).
  const Row z = Normalized(Cross(x, {m[3], m[4], m[5]}));
  const Row y = Normalized(Cross(z, x));
  return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
}

float matrix3::Det() const {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
         m[2] * (m[3] * m[7] - m[4] * m[6]);
}

matrix3& matrix3::Add(const matrix3& other) {
  for (size_t i = 0; i < m.size(); ++i) m[i] += other.m[i];
  return *this;
}

matrix3& matrix3::Sub(const matrix3& other) {
  for (size_t i = 0; i < m.size(); ++i) m[i] -= other.m[i];
  return *this;
}

matrix3& matrix3::Multiply(const matrix3& after) {
  return *this = ColumnsByRows(*this, after, std::multiplies());
}

matrix3& matrix3::Multiply(float factor) {
  for (float& entry : m) entry *= factor;
  return *this;
}

matrix3& matrix3::Divide(const matrix3& divisor) {
  return *this = ColumnsByRows(*this, divisor, std::divides());
}

matrix3& matrix3::Divide(float divisor) {
  for (float& entry : m) entry /= divisor;
  return *this;
}
