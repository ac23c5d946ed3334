// KyGeMatrixOps.h - square-matrix arithmetic shared by the 2d (3x3) and 3d (4x4) matrices.
// Private to the geometry library.
#pragma once
#include <cmath>
#include <utility>

namespace KyGeMatrixOps {

template <int N> using Entries = double[N][N];

template <int N> void setIdentity(Entries<N>& m)
{
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c)
      m[r][c] = 0.0;
    m[r][r] = 1.0;
  }
}

/// out = a * b; out may alias either operand.
template <int N> void multiply(const Entries<N>& a, const Entries<N>& b, Entries<N>& out)
{
  double t[N][N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      double s = 0.0;
      for (int k = 0; k < N; ++k)
        s += a[r][k] * b[k][c];
      t[r][c] = s;
    }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      out[r][c] = t[r][c];
}

template <int N> bool isEqual(const Entries<N>& a, const Entries<N>& b, double tol)
{
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (std::abs(a[r][c] - b[r][c]) > tol)
        return false;
  return true;
}

/// Gauss-Jordan with partial pivoting. False (out untouched) when a pivot falls to or below
/// pivotTol times the largest entry of its part, i.e. the matrix is singular for practical
/// purposes. The parts are the linear block (the first N-1 rows and columns) and the last
/// row: the translation has no say, nor does the one of the last row against the block, so
/// a move far across the drawing or a scale by a million is no nearer to singular than the
/// identity.
template <int N> bool invert(const Entries<N>& m, Entries<N>& out, double pivotTol)
{
  double a[N][N];
  double inv[N][N];
  double linear = 0.0, last = 0.0;
  bool finite = true;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      a[r][c] = m[r][c];
      finite = finite && std::isfinite(m[r][c]);
      if (r == N - 1)
        last = std::max(last, std::abs(m[r][c]));
      else if (c < N - 1)
        linear = std::max(linear, std::abs(m[r][c]));
    }
  setIdentity<N>(inv);
  if (linear == 0.0 || last == 0.0 || !finite)
    return false;
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
        pivot = r;
    if (std::abs(a[pivot][col]) <= pivotTol * (col < N - 1 ? linear : last))
      return false;
    for (int c = 0; c < N; ++c) {
      std::swap(a[col][c], a[pivot][c]);
      std::swap(inv[col][c], inv[pivot][c]);
    }
    const double p = a[col][col];
    for (int c = 0; c < N; ++c) {
      a[col][c] /= p;
      inv[col][c] /= p;
    }
    for (int r = 0; r < N; ++r) {
      if (r == col || a[r][col] == 0.0)
        continue;
      const double f = a[r][col];
      for (int c = 0; c < N; ++c) {
        a[r][c] -= f * a[col][c];
        inv[r][c] -= f * inv[col][c];
      }
    }
  }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      out[r][c] = inv[r][c];
  return true;
}

} // namespace KyGeMatrixOps
