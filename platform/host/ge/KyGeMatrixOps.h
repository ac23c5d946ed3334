// KyGeMatrixOps.h - square-matrix arithmetic shared by the 2d (3x3) and 3d (4x4) matrices.
// Private to the geometry library.
#pragma once
#include <algorithm>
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

/// Whether the last row is (0, ..., 0, 1): the matrix maps points affinely.
template <int N> bool isAffine(const Entries<N>& m)
{
  for (int c = 0; c + 1 < N; ++c)
    if (m[N - 1][c] != 0.0)
      return false;
  return m[N - 1][N - 1] == 1.0;
}

/// The size of the largest entry of the first `columns` columns.
template <int N> double largestEntry(const Entries<N>& m, int columns)
{
  double largest = 0.0;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      if (!std::isfinite(m[r][c]))
        return m[r][c];
      if (c < columns)
        largest = std::max(largest, std::abs(m[r][c]));
    }
  return largest;
}

/// Gauss-Jordan with partial pivoting. False (out untouched) when a pivot falls to or below
/// pivotTol times the largest entry, i.e. the matrix is singular for practical purposes. An
/// affine matrix is singular only by its linear part, and its pivots are measured against
/// that part alone: a translation, however far, says nothing about whether the axes are
/// independent, so a placement 100 m out inverts as well as one at the origin (and its last
/// pivot is the exact 1 of its last row).
template <int N> bool invert(const Entries<N>& m, Entries<N>& out, double pivotTol)
{
  double a[N][N];
  double inv[N][N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      a[r][c] = m[r][c];
  const bool affine = isAffine<N>(m);
  const double largest = largestEntry<N>(m, affine ? N - 1 : N);
  setIdentity<N>(inv);
  if (largest == 0.0 || !std::isfinite(largest))
    return false;
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
        pivot = r;
    if (!(affine && col == N - 1) && std::abs(a[pivot][col]) <= pivotTol * largest)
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
