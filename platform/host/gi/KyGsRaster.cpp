// KyGsRaster.cpp - scanline filling of faces with a depth buffer: each face
// costs its edges and the pixels it covers, whatever the picture's size.
#include "KyGsRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Channels of a colour as numbers, for interpolation.
struct RasterRgb {
  double c[3] = {0, 0, 0};
};

RasterRgb rasterChannels(std::uint32_t rgb)
{
  return {{double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)}};
}

std::uint32_t rasterPack(double r, double g, double b)
{
  auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

using RasterEdge = KyGsSpanScratch::Edge;

/// Calls `span(row, first, end)` for the pixels whose centres lie inside the
/// rings (even-odd), first inclusive, end exclusive, clamped to the picture.
/// A pixel is inside when its centre is, a centre on a left edge counting
/// in and on a right edge out: faces sharing an edge share no pixel and
/// leave no gap.
template <class Span>
void rasterSpans(std::span<const KyGsScreenPoint> points, std::span<const std::size_t> starts,
                 int width, int height, KyGsSpanScratch& scratch, Span&& span)
{
  std::vector<RasterEdge>& edges = scratch.edges;
  edges.clear();
  double top = std::numeric_limits<double>::max(), bottom = -top;
  for (std::size_t ring = 0; ring <= starts.size(); ++ring) {
    const std::size_t begin = ring == 0 ? 0 : starts[ring - 1];
    const std::size_t end = ring == starts.size() ? points.size() : starts[ring];
    for (std::size_t i = begin; i < end; ++i) {
      KyGsScreenPoint a = points[i], b = points[i + 1 < end ? i + 1 : begin];
      if (a.y == b.y)
        continue;
      if (a.y > b.y)
        std::swap(a, b);
      edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y)});
      top = std::min(top, a.y);
      bottom = std::max(bottom, b.y);
    }
  }
  if (edges.empty())
    return;
  std::ranges::sort(edges, {}, &RasterEdge::y0);
  const int firstRow = std::max(0, int(std::ceil(top - 0.5)));
  const int endRow = std::min(height, int(std::ceil(bottom - 0.5)));
  std::vector<const RasterEdge*>& active = scratch.active;
  std::vector<double>& crossings = scratch.crossings;
  active.clear();
  std::size_t next = 0;
  for (int row = firstRow; row < endRow; ++row) {
    const double y = row + 0.5;
    while (next < edges.size() && edges[next].y0 <= y)
      active.push_back(&edges[next++]);
    std::erase_if(active, [y](const RasterEdge* e) { return e->y1 <= y; });
    crossings.clear();
    for (const RasterEdge* e : active)
      crossings.push_back(e->x0 + (y - e->y0) * e->slope);
    std::ranges::sort(crossings);
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int first = std::max(0, int(std::ceil(crossings[i] - 0.5)));
      const int end = std::min(width, int(std::ceil(crossings[i + 1] - 0.5)));
      if (first < end)
        span(row, first, end);
    }
  }
}

/// The plane v = a x + b y + c best through the points' (x, y, value), by
/// Newell's sums; false when they span no area on the picture.
template <class Value>
bool rasterPlane(std::span<const KyGsScreenPoint> points, std::size_t count, Value&& value,
                 double& a, double& b, double& c)
{
  double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cv = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const KyGsScreenPoint& p = points[i];
    const KyGsScreenPoint& q = points[(i + 1) % count];
    const double vp = value(i), vq = value((i + 1) % count);
    nx += (p.y - q.y) * (vp + vq);
    ny += (vp - vq) * (p.x + q.x);
    nz += (p.x - q.x) * (p.y + q.y);
    cx += p.x;
    cy += p.y;
    cv += vp;
  }
  // Half a millionth of a pixel of area covers no pixel centre worth a face.
  if (std::fabs(nz) < 1e-6)
    return false;
  cx /= double(count);
  cy /= double(count);
  cv /= double(count);
  a = -nx / nz;
  b = -ny / nz;
  c = cv - a * cx - b * cy;
  return true;
}

} // namespace

KyGsCamera KyGsCamera::parallel(double scale, double originX, double originY, double tolerance)
{
  KyGsCamera camera;
  camera.mScale = scale;
  camera.mOriginX = originX;
  camera.mOriginY = originY;
  camera.mTolerance = tolerance;
  return camera;
}

KyGsCamera KyGsCamera::perspective(double focal, double originX, double originY,
                                   double nearDistance)
{
  KyGsCamera camera;
  camera.mPerspective = true;
  camera.mScale = focal;
  camera.mOriginX = originX;
  camera.mOriginY = originY;
  camera.mNear = nearDistance;
  // Nearness is one over the distance: its rounding grows with it.
  camera.mTolerance = 1e-7;
  return camera;
}

KyGsScreenPoint KyGsCamera::project(const KyGePoint3d& eye) const
{
  if (!mPerspective)
    return {mOriginX + mScale * eye.x, mOriginY - mScale * eye.y, eye.z};
  const double q = 1.0 / -eye.z;
  return {mOriginX + mScale * eye.x * q, mOriginY - mScale * eye.y * q, q};
}

void KyGsCamera::rayThrough(double x, double y, KyGePoint3d& origin, KyGeVector3d& direction) const
{
  const double ex = (x - mOriginX) / mScale, ey = (mOriginY - y) / mScale;
  if (mPerspective) {
    origin = KyGePoint3d::kOrigin;
    direction = KyGeVector3d(ex, ey, -1.0);
    return;
  }
  origin = KyGePoint3d(ex, ey, 1e12);
  direction = KyGeVector3d(0, 0, -1);
}

double KyGsCamera::tolerance(double q) const
{
  return mPerspective ? mTolerance * std::fabs(q) : mTolerance;
}

KyGsRaster::KyGsRaster(int width, int height, std::uint32_t background)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height))
{
  clear(background);
}

void KyGsRaster::clear(std::uint32_t background)
{
  const std::size_t n = std::size_t(mWidth) * std::size_t(mHeight);
  mColor.assign(n, background & 0xFFFFFF);
  mDepth.assign(n, -std::numeric_limits<double>::infinity());
  mSlope.assign(n, 0.0f);
  mOwner.assign(n, 0);
}

void KyGsRaster::clearDepths()
{
  std::ranges::fill(mDepth, -std::numeric_limits<double>::infinity());
  std::ranges::fill(mSlope, 0.0f);
  std::ranges::fill(mOwner, 0u);
}

std::vector<std::uint8_t> KyGsRaster::maskOf(std::span<const KyGsScreenPoint> points,
                                             std::span<const std::size_t> ringStarts) const
{
  std::vector<std::uint8_t> mask(std::size_t(mWidth) * std::size_t(mHeight), 0);
  rasterSpans(points, ringStarts, mWidth, mHeight, mSpanScratch, [&](int row, int first, int end) {
    std::fill_n(mask.begin() + std::ptrdiff_t(index(first, row)), end - first, 1);
  });
  return mask;
}

void KyGsRaster::projectRings(std::span<const KyGePoint3d> eye,
                              std::span<const std::size_t> ringStarts,
                              std::span<const std::uint32_t> colors)
{
  mScreen.clear();
  mStarts.clear();
  mCornerColors.clear();
  const bool colored = !colors.empty();
  for (std::size_t ring = 0; ring <= ringStarts.size(); ++ring) {
    const std::size_t begin = ring == 0 ? 0 : ringStarts[ring - 1];
    const std::size_t end = ring == ringStarts.size() ? eye.size() : ringStarts[ring];
    const std::size_t ringStart = mScreen.size();
    for (std::size_t i = begin; i < end; ++i) {
      const std::size_t j = i + 1 < end ? i + 1 : begin;
      const bool inI = mCamera.sees(eye[i]), inJ = mCamera.sees(eye[j]);
      if (inI) {
        mScreen.push_back(mCamera.project(eye[i]));
        if (colored)
          mCornerColors.push_back(colors[i]);
      }
      if (inI == inJ)
        continue;
      // The ring crosses the near plane between the two: it is closed along it.
      const double near = -mCamera.nearDistance();
      const double t = (near - eye[i].z) / (eye[j].z - eye[i].z);
      KyGePoint3d cut = eye[i] + (eye[j] - eye[i]) * t;
      cut.z = near;
      mScreen.push_back(mCamera.project(cut));
      if (colored) {
        const RasterRgb a = rasterChannels(colors[i]), b = rasterChannels(colors[j]);
        mCornerColors.push_back(rasterPack(a.c[0] + (b.c[0] - a.c[0]) * t,
                                           a.c[1] + (b.c[1] - a.c[1]) * t,
                                           a.c[2] + (b.c[2] - a.c[2]) * t));
      }
    }
    if (mScreen.size() - ringStart < 3) {
      mScreen.resize(ringStart);
      mCornerColors.resize(std::min(mCornerColors.size(), ringStart));
    } else if (ringStart > 0) {
      mStarts.push_back(ringStart);
    }
  }
}

void KyGsRaster::fillFace(std::span<const KyGePoint3d> eye, std::span<const std::size_t> ringStarts,
                          std::uint32_t rgb, std::uint32_t owner)
{
  projectRings(eye, ringStarts, {});
  mCornerColors.assign(1, rgb & 0xFFFFFF);
  fillProjected(owner & ~kLineBit, false);
}

void KyGsRaster::fillTriangle(const KyGePoint3d eye[3], const std::uint32_t rgb[3],
                              std::uint32_t owner)
{
  projectRings(std::span(eye, 3), {}, std::span(rgb, 3));
  fillProjected(owner & ~kLineBit, true);
}

void KyGsRaster::fillProjected(std::uint32_t owner, bool smoothColors)
{
  if (mScreen.empty())
    return;
  // The outer ring alone sets the plane: holes lie in it.
  const std::size_t outer = mStarts.empty() ? mScreen.size() : mStarts.front();
  const std::span<const KyGsScreenPoint> screen(mScreen);
  Plane depth;
  if (!rasterPlane(
          screen, outer, [&](std::size_t i) { return mScreen[i].q; }, depth.a, depth.b, depth.c))
    return; // seen edge on
  Paint paint;
  paint.rgb = mCornerColors.empty() ? 0 : mCornerColors.front();
  paint.smooth = smoothColors && mCornerColors.size() == mScreen.size();
  for (int k = 0; paint.smooth && k < 3; ++k) {
    Plane& channel = paint.channels[k];
    rasterPlane(
        screen, outer, [&](std::size_t i) { return rasterChannels(mCornerColors[i]).c[k]; },
        channel.a, channel.b, channel.c);
  }
  const float slope = float(0.75 * (std::fabs(depth.a) + std::fabs(depth.b)));
  rasterSpans(screen, mStarts, mWidth, mHeight, mSpanScratch, [&](int row, int first, int end) {
    const double y = row + 0.5;
    for (int x = first; x < end; ++x) {
      const std::size_t i = index(x, row);
      const double q = depth.at(x + 0.5, y);
      if (masked(i) || clipped(q))
        continue;
      if (!covers(i, q, slope, owner))
        continue;
      mDepth[i] = q;
      mSlope[i] = slope;
      mOwner[i] = owner;
      mColor[i] = paint.smooth ? rasterPack(paint.channels[0].at(x + 0.5, y),
                                            paint.channels[1].at(x + 0.5, y),
                                            paint.channels[2].at(x + 0.5, y))
                               : paint.rgb;
    }
  });
}

bool KyGsRaster::covers(std::size_t i, double q, float slope, std::uint32_t owner) const
{
  // Faces of two drawables at one depth (a room's solid against the walls
  // round it) would stripe by rounding: the one drawn first stays.
  if (!(mOwner[i] & kLineBit))
    return mOwner[i] == owner ? q > mDepth[i]
                              : q > mDepth[i] + mCamera.tolerance(q) + slope + mSlope[i];
  // A line stays over a face of its own drawable that it lies on, and over
  // a face of another at its depth: the silhouette of a body lies on the
  // face of one it stands against, and must not be lost under it.
  return q > mDepth[i] + mCamera.tolerance(q) + slope + mSlope[i];
}

double KyGsRaster::drawLine(const KyGePoint3d& from, const KyGePoint3d& to, std::uint32_t rgb,
                            std::uint32_t owner, int width, std::span<const double> dashes,
                            double phase)
{
  KyGePoint3d a = from, b = to;
  const bool seesA = mCamera.sees(a), seesB = mCamera.sees(b);
  if (!seesA && !seesB)
    return phase;
  if (seesA != seesB) {
    const double near = -mCamera.nearDistance();
    KyGePoint3d cut = a + (b - a) * ((near - a.z) / (b.z - a.z));
    cut.z = near;
    (seesA ? b : a) = cut;
  }
  const KyGsScreenPoint p = mCamera.project(a), q = mCamera.project(b);
  plotLine(p, q, rgb, owner, width, dashes, phase, false);
  return phase + std::hypot(q.x - p.x, q.y - p.y);
}

void KyGsRaster::drawOverlayLine(double x0, double y0, double x1, double y1, std::uint32_t rgb,
                                 int width)
{
  plotLine({x0, y0, 0.0}, {x1, y1, 0.0}, rgb, 0, width, {}, 0.0, true);
}

void KyGsRaster::drawDot(const KyGePoint3d& at, double diameter, std::uint32_t rgb,
                         std::uint32_t owner)
{
  if (!mCamera.sees(at))
    return;
  const KyGsScreenPoint c = mCamera.project(at);
  const double r = std::max(0.5, diameter / 2);
  for (int y = int(std::floor(c.y - r)); y <= int(std::floor(c.y + r)); ++y)
    for (int x = int(std::floor(c.x - r)); x <= int(std::floor(c.x + r)); ++x)
      if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= r)
        plot(x, y, c.q, rgb, owner, false);
}

void KyGsRaster::plotLine(KyGsScreenPoint a, KyGsScreenPoint b, std::uint32_t rgb,
                          std::uint32_t owner, int width, std::span<const double> dashes,
                          double phase, bool overlay)
{
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // Far outside the picture a line is cut down to what can show, so a
  // wild point costs no more than the picture's width in steps.
  const double reach = 2.0 * (mWidth + mHeight) + 4.0;
  double t0 = 0.0, t1 = 1.0;
  const double from[2] = {a.x, a.y}, along[2] = {dx, dy},
               size[2] = {double(mWidth), double(mHeight)};
  for (int axis = 0; axis < 2; ++axis) {
    if (along[axis] == 0.0) {
      if (from[axis] < -reach || from[axis] > size[axis] + reach)
        return;
      continue;
    }
    double enter = (-reach - from[axis]) / along[axis];
    double leave = (size[axis] + reach - from[axis]) / along[axis];
    if (enter > leave)
      std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
  }
  if (t0 > t1)
    return;
  double total = 0.0;
  for (double d : dashes)
    total += d;
  // Sampled at the pixel centres of the longer axis, so a line through
  // centres has the depth of the faces there exactly; a line too short to
  // reach a centre still shows as the pixel of its middle.
  const bool steep = std::fabs(dy) > std::fabs(dx);
  const double start = steep ? a.y + dy * t0 : a.x + dx * t0;
  const double stop = steep ? a.y + dy * t1 : a.x + dx * t1;
  const double major = steep ? dy : dx;
  int first = int(std::ceil(std::min(start, stop) - 0.5));
  int last = int(std::floor(std::max(start, stop) - 0.5));
  const bool dot = first > last;
  if (dot)
    first = last = int(std::floor((start + stop) / 2));
  const int low = -(width - 1) / 2, high = width / 2;
  for (int m = first; m <= last; ++m) {
    const double t = dot || major == 0.0 ? (t0 + t1) / 2 : (m + 0.5 - (steep ? a.y : a.x)) / major;
    if (total > 0.0) {
      double at = std::fmod(phase + t * length, total);
      std::size_t k = 0;
      while (k + 1 < dashes.size() && at >= dashes[k]) {
        at -= dashes[k];
        ++k;
      }
      if (k % 2)
        continue; // in a gap
    }
    const int minor = int(std::floor(steep ? a.x + dx * t : a.y + dy * t));
    const double q = a.q + (b.q - a.q) * t;
    // A wide line grows across its run: rows for a flat line, columns for a steep one.
    for (int k = low; k <= high; ++k)
      plot(steep ? minor + k : m, steep ? m : minor + k, q, rgb, owner, overlay);
  }
}

void KyGsRaster::plot(int x, int y, double q, std::uint32_t rgb, std::uint32_t owner, bool overlay)
{
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
    return;
  const std::size_t i = index(x, y);
  if (masked(i) || (!overlay && clipped(q)))
    return;
  if (overlay) {
    mColor[i] = rgb & 0xFFFFFF;
    mDepth[i] = std::numeric_limits<double>::infinity();
    mOwner[i] = 0;
    return;
  }
  const double tolerance = mCamera.tolerance(q);
  const bool own = (mOwner[i] & ~kLineBit) == owner && mOwner[i] != 0;
  // Of its own drawable's faces a line needs only to lie on them; of
  // another's it must be nearer than the face can stray under a pixel.
  if (own ? q < mDepth[i] - tolerance - mSlope[i] : !(q > mDepth[i] + tolerance + mSlope[i]))
    return;
  mDepth[i] = std::max(mDepth[i], q);
  mOwner[i] = owner | kLineBit;
  mColor[i] = rgb & 0xFFFFFF;
}
