// KyGsManager.cpp - views record their drawables and paint them through the
// depth-buffer renderer; devices put the views' pictures together.
#include "KyGsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "KyGiRecorder.h"
#include "KyGiRenderer.h"
#include "KyRzImage.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"

namespace {

/// The eye frame of a camera: z from the target towards the position.
struct GsEyeFrame {
  KyGeVector3d x, y, z;
};

GsEyeFrame gsEyeFrame(const KyGePoint3d& position, const KyGePoint3d& target,
                      const KyGeVector3d& up)
{
  const KyGeVector3d z = (position - target).normal();
  const KyGeVector3d x = up.crossProduct(z).normal();
  return {x, z.crossProduct(x), z};
}

/// How a view paints in a render mode.
KyGiDepthStyle gsDepthStyle(KyGsRenderMode mode)
{
  switch (mode) {
  case kKyGsFlatShaded:
    return {KyGiRenderMode::kShaded, false};
  case kKyGsGouraudShaded:
  case kKyGsRealistic:
    return {KyGiRenderMode::kShaded, false, true};
  case kKyGsFlatShadedWithEdges:
    return {KyGiRenderMode::kShaded, true};
  case kKyGsGouraudShadedWithEdges:
    return {KyGiRenderMode::kShaded, true, true};
  case kKyGs2DWireframe:
  case kKyGs3DWireframe:
    return {KyGiRenderMode::kWire, true};
  default:
    return {KyGiRenderMode::kHidden, true};
  }
}

bool gsIsFinite(const KyGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// A screen device's window and the procedure the window had before it.
struct GsWindowHook {
  KyGsDevice* device;
  WNDPROC old;
};

std::map<HWND, GsWindowHook>& gsWindowHooks()
{
  static std::map<HWND, GsWindowHook> hooks;
  return hooks;
}

LRESULT gsDeviceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Gives the window its own procedure back. When another has hooked it
/// since, the hook stays in its chain and only passes messages on.
void gsUnhookWindow(HWND window)
{
  const auto it = gsWindowHooks().find(window);
  if (it == gsWindowHooks().end())
    return;
  const auto ours = reinterpret_cast<LONG_PTR>(gsDeviceWindowProc);
  if (IsWindow(window) && GetWindowLongPtr(window, GWLP_WNDPROC) != ours) {
    it->second.device = nullptr;
    return;
  }
  if (IsWindow(window))
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.old));
  gsWindowHooks().erase(it);
}

LRESULT gsDeviceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  const auto it = gsWindowHooks().find(window);
  if (it == gsWindowHooks().end())
    return DefWindowProc(window, message, wParam, lParam);
  const GsWindowHook hook = it->second;
  if (message == WM_NCDESTROY) {
    // The window goes before its device: the device paints no window now.
    gsWindowHooks().erase(it);
  } else if (hook.device && message == WM_PAINT) {
    // The device covers the whole window: the window's own painting would
    // only be painted over.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    hook.device->redraw();
    hook.device->paint(dc);
    EndPaint(window, &paint);
    return 0;
  } else if (hook.device && message == WM_SETFOCUS) {
    hook.device->redraw();
  }
  return CallWindowProc(hook.old, window, message, wParam, lParam);
}

} // namespace

KyGsView::KyGsView() = default;

KyGsView::~KyGsView()
{
  if (mDevice)
    mDevice->erase(this);
}

void KyGsView::setViewport(int left, int top, int right, int bottom)
{
  mLeft = left;
  mTop = top;
  mRight = std::max(left, right);
  mBottom = std::max(top, bottom);
  invalidate();
}

bool KyGsView::setView(const KyGePoint3d& position, const KyGePoint3d& target,
                       const KyGeVector3d& up, double fieldWidth, double fieldHeight,
                       bool perspective)
{
  // A value that is not finite would leave the eye frame without axes and
  // every later picture empty: the camera the view has is kept instead.
  if (!gsIsFinite(position.asVector()) || !gsIsFinite(target.asVector()) || !gsIsFinite(up) ||
      !std::isfinite(fieldWidth) || !std::isfinite(fieldHeight))
    return false;
  const KyGeVector3d sight = position - target;
  if (sight.isZeroLength() || up.isZeroLength() || up.isParallelTo(sight) || !(fieldWidth > 0.0) ||
      !(fieldHeight > 0.0))
    return false;
  mPosition = position;
  mTarget = target;
  mUp = up;
  mFieldWidth = fieldWidth;
  mFieldHeight = fieldHeight;
  mPerspective = perspective;
  invalidate();
  return true;
}

bool KyGsView::dolly(const KyGeVector3d& eyeVector)
{
  if (!gsIsFinite(eyeVector))
    return false;
  const GsEyeFrame frame = gsEyeFrame(mPosition, mTarget, mUp);
  const KyGeVector3d move = frame.x * eyeVector.x + frame.y * eyeVector.y + frame.z * eyeVector.z;
  mPosition += move;
  mTarget += move;
  invalidate();
  return true;
}

bool KyGsView::setFrontClip(double distance)
{
  if (!std::isfinite(distance))
    return false;
  mFrontClip = distance;
  invalidate();
  return true;
}

bool KyGsView::setBackClip(double distance)
{
  if (!std::isfinite(distance))
    return false;
  mBackClip = distance;
  invalidate();
  return true;
}

void KyGsView::setEnableFrontClip(bool on)
{
  mFrontClipped = on;
  invalidate();
}

void KyGsView::setEnableBackClip(bool on)
{
  mBackClipped = on;
  invalidate();
}

bool KyGsView::roll(double angle)
{
  if (!std::isfinite(angle))
    return false;
  mUp = gsEyeFrame(mPosition, mTarget, mUp).y.rotateBy(angle, mPosition - mTarget);
  invalidate();
  return true;
}

bool KyGsView::orbit(double xAngle, double yAngle)
{
  if (!std::isfinite(xAngle) || !std::isfinite(yAngle))
    return false;
  const GsEyeFrame frame = gsEyeFrame(mPosition, mTarget, mUp);
  // The second turn is about the x axis as the first left it.
  const KyGeMatrix3d first = KyGeMatrix3d::rotation(xAngle, frame.y, mTarget);
  const KyGeVector3d right = KyGeVector3d(frame.x).transformBy(first);
  const KyGeMatrix3d both = KyGeMatrix3d::rotation(yAngle, right, mTarget) * first;
  mPosition.transformBy(both);
  mUp = KyGeVector3d(frame.y).transformBy(both);
  invalidate();
  return true;
}

bool KyGsView::zoom(double factor)
{
  if (!std::isfinite(factor) || !(factor > 0.0) || !std::isfinite(mFieldWidth / factor) ||
      !(mFieldHeight / factor > 0.0))
    return false;
  mFieldWidth /= factor;
  mFieldHeight /= factor;
  invalidate();
  return true;
}

KyGeMatrix3d KyGsView::viewingMatrix() const
{
  const GsEyeFrame frame = gsEyeFrame(mPosition, mTarget, mUp);
  KyGeMatrix3d m;
  const KyGeVector3d rows[3] = {frame.x, frame.y, frame.z};
  for (int r = 0; r < 3; ++r) {
    m(r, 0) = rows[r].x;
    m(r, 1) = rows[r].y;
    m(r, 2) = rows[r].z;
    m(r, 3) = -rows[r].dotProduct(mPosition.asVector());
  }
  return m;
}

/// Pixels a unit at the target: the whole field fits the viewport.
KyGsCamera KyGsView::camera() const
{
  const double scale = std::min(viewportWidth() / mFieldWidth, viewportHeight() / mFieldHeight);
  const double cx = viewportWidth() / 2.0, cy = viewportHeight() / 2.0;
  const double distance = (mPosition - mTarget).length();
  if (mPerspective)
    return KyGsCamera::perspective(scale * distance, cx, cy, distance * 1e-3);
  const double diagonal = std::hypot(mFieldWidth, mFieldHeight);
  // The eye sits at the position: what lies behind it is seen too, as a
  // parallel view sees the whole drawing.
  return KyGsCamera::parallel(scale, cx, cy, 1e-6 * diagonal);
}

// Nearness is the eye's z in a parallel view and one over the distance in
// front of the eye in perspective. A front plane behind the eye leaves the
// near plane alone to cut; a back plane behind it leaves nothing.
void KyGsView::clipDepths(double& nearest, double& farthest) const
{
  const double inf = std::numeric_limits<double>::infinity();
  const double distance = (mPosition - mTarget).length();
  nearest = inf;
  farthest = -inf;
  if (!mPerspective) {
    if (mFrontClipped)
      nearest = mFrontClip - distance;
    if (mBackClipped)
      farthest = mBackClip - distance;
    return;
  }
  if (mFrontClipped && distance - mFrontClip > 0.0)
    nearest = 1.0 / (distance - mFrontClip);
  if (mBackClipped)
    farthest = distance - mBackClip > 0.0 ? 1.0 / (distance - mBackClip) : inf;
}

KyGeMatrix3d KyGsView::worldToDeviceMatrix() const
{
  const KyGsCamera cam = camera();
  const double scale = std::min(viewportWidth() / mFieldWidth, viewportHeight() / mFieldHeight);
  const double cx = mLeft + viewportWidth() / 2.0, cy = mTop + viewportHeight() / 2.0;
  KyGeMatrix3d toDevice;
  if (!cam.isPerspective()) {
    toDevice(0, 0) = scale;
    toDevice(0, 3) = cx;
    toDevice(1, 1) = -scale;
    toDevice(1, 3) = cy;
  } else {
    // Pixel = (f x - cx z, -f y - cy z) / -z for an eye point (x, y, z).
    const double focal = scale * (mPosition - mTarget).length();
    toDevice(0, 0) = focal;
    toDevice(0, 2) = -cx;
    toDevice(1, 1) = -focal;
    toDevice(1, 2) = -cy;
    toDevice(2, 2) = 0.0;
    toDevice(2, 3) = 1.0;
    toDevice(3, 2) = -1.0;
    toDevice(3, 3) = 0.0;
  }
  return toDevice * viewingMatrix();
}

bool KyGsView::setMode(KyGsRenderMode mode)
{
  if (mode < kKyGs2DWireframe || mode > kKyGsRealistic)
    return false;
  if (mode != mMode)
    invalidate();
  mMode = mode;
  return true;
}

bool KyGsView::add(KyGiDrawable* drawable, KyGsModel* model)
{
  if (!drawable ||
      std::ranges::any_of(mDrawables, [&](const Entry& e) { return e.drawable == drawable; }))
    return false;
  mDrawables.push_back({drawable, model});
  invalidate();
  return true;
}

bool KyGsView::erase(KyGiDrawable* drawable)
{
  if (std::erase_if(mDrawables, [&](const Entry& e) { return e.drawable == drawable; }) == 0)
    return false;
  invalidate();
  return true;
}

void KyGsView::eraseAll()
{
  mDrawables.clear();
  invalidate();
}

void KyGsView::update()
{
  if (mValid || !mVisible)
    return;
  repaint();
  mValid = true;
}

void KyGsView::hide()
{
  mVisible = false;
}

void KyGsView::show()
{
  mVisible = true;
}

void KyGsView::beginInteractivity(double)
{
  mInteractive = true;
}

void KyGsView::endInteractivity()
{
  mDragEnded = mDragEnded || mInteractive;
  mInteractive = false;
}

void KyGsView::postInteractivity()
{
  if (mInteractive || !mDragEnded || !mVisible)
    return;
  mDragEnded = false;
  invalidate();
  if (mDevice)
    mDevice->update();
  else
    update();
}

KyGiViewParams KyGsView::drawParameters(bool overlay) const
{
  KyGiViewParams params;
  params.pixelsPerUnit = std::min(viewportWidth() / mFieldWidth, viewportHeight() / mFieldHeight);
  params.width = viewportWidth();
  params.height = viewportHeight();
  if (overlay)
    return params;
  params.target = mTarget;
  params.direction = (mPosition - mTarget).normal();
  params.up = gsEyeFrame(mPosition, mTarget, mUp).y;
  return params;
}

/// Scene drawables first, overlays (render type 2) over them whatever
/// their depth. An overlay draws in the frame of the picture itself: its
/// origin at the middle of the viewport, x right, y up, at the scene's
/// pixels a unit, so it keeps its place and size on screen whatever the
/// camera does.
void KyGsView::repaint()
{
  const std::uint32_t background = mDevice ? mDevice->backgroundColor() : 0xFFFFFF;
  mPicture = KyGsRaster(viewportWidth(), viewportHeight(), background);
  mPicture.setCamera(camera());
  double nearest = 0.0, farthest = 0.0;
  clipDepths(nearest, farthest);
  mPicture.setDepthRange(nearest, farthest);
  const double scale = std::min(viewportWidth() / mFieldWidth, viewportHeight() / mFieldHeight);
  for (const bool overlays : {false, true}) {
    std::vector<KyGiDisplayList> lists;
    KyGiRecorder recorder;
    recorder.setView(drawParameters(overlays));
    // The user's break stops the picture where it got to, until the view changes.
    recorder.setBreakable(true);
    for (const Entry& e : mDrawables)
      if ((e.model && e.model->renderType() == 2) == overlays)
        lists.push_back(recorder.record(*e.drawable));
    if (overlays && lists.empty())
      continue;
    if (overlays) {
      const double inf = std::numeric_limits<double>::infinity();
      mPicture.clearDepths();
      mPicture.setCamera(
          KyGsCamera::parallel(scale, viewportWidth() / 2.0, viewportHeight() / 2.0, 1e-9));
      mPicture.setDepthRange(inf, -inf);
    }
    KyGiDepthStyle style = gsDepthStyle(mMode);
    style.background = background;
    kygiPaintDepth(lists, nullptr, overlays ? KyGeMatrix3d() : viewingMatrix(), scale, style,
                   mPicture);
  }
}

void KyGsView::takeParameters(const KyGsView& from)
{
  setView(from.mPosition, from.mTarget, from.mUp, from.mFieldWidth, from.mFieldHeight,
          from.mPerspective);
  setMode(from.mMode);
  mFrontClip = from.mFrontClip;
  mBackClip = from.mBackClip;
  mFrontClipped = from.mFrontClipped;
  mBackClipped = from.mBackClipped;
}

std::unique_ptr<KyGsView> KyGsView::clone(bool viewParameters, bool geometry) const
{
  auto copy = std::make_unique<KyGsView>();
  if (viewParameters) {
    copy->setViewport(mLeft, mTop, mRight, mBottom);
    copy->takeParameters(*this);
  }
  if (geometry)
    copy->mDrawables = mDrawables;
  return copy;
}

bool KyGsView::snapshot(RzImgRep& image, int offsetX, int offsetY)
{
  if (!mVisible || (image.channels() != 3 && image.channels() != 4))
    return false;
  update();
  if (offsetX < 0 || offsetY < 0 || offsetX >= std::max(1, mPicture.width()) ||
      offsetY >= std::max(1, mPicture.height()))
    return false;
  for (int y = 0; y < image.height(); ++y) {
    std::uint8_t* row = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      const int px = x + offsetX, py = y + offsetY;
      const bool inside = px < mPicture.width() && py < mPicture.height();
      const std::uint32_t rgb =
          inside ? mPicture.at(px, py) : (mDevice ? mDevice->backgroundColor() : 0xFFFFFF);
      // The image keeps blue, green, red, alpha.
      row[4 * x] = std::uint8_t(rgb);
      row[4 * x + 1] = std::uint8_t(rgb >> 8);
      row[4 * x + 2] = std::uint8_t(rgb >> 16);
      row[4 * x + 3] = 0xFF;
    }
  }
  return true;
}

KyGsDevice::KyGsDevice(void* window) : mWindow(window)
{
  HWND handle = static_cast<HWND>(window);
  // One device paints a window; a second leaves the first in charge.
  if (!IsWindow(handle) || gsWindowHooks().contains(handle))
    return;
  const auto old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gsDeviceWindowProc)));
  gsWindowHooks()[handle] = {this, old};
}

KyGsDevice::~KyGsDevice()
{
  for (KyGsView* view : mViews)
    view->mDevice = nullptr;
  HWND handle = static_cast<HWND>(mWindow);
  const auto it = gsWindowHooks().find(handle);
  if (it != gsWindowHooks().end() && it->second.device == this)
    gsUnhookWindow(handle);
}

void KyGsDevice::onSize(int width, int height)
{
  mWidth = std::max(0, width);
  mHeight = std::max(0, height);
  invalidate();
}

void KyGsDevice::setBackgroundColor(std::uint32_t rgb)
{
  mBackground = rgb & 0xFFFFFF;
  invalidate();
}

bool KyGsDevice::setLogicalPalette(const std::uint32_t* colors, int count)
{
  if (!colors && count > 0)
    return false;
  mPalette.assign(colors, colors + std::max(0, count));
  return true;
}

bool KyGsDevice::add(KyGsView* view)
{
  if (!view || view->mDevice)
    return false;
  view->mDevice = this;
  view->invalidate();
  mViews.push_back(view);
  return true;
}

bool KyGsDevice::erase(KyGsView* view)
{
  if (!view || view->mDevice != this)
    return false;
  std::erase(mViews, view);
  view->mDevice = nullptr;
  return true;
}

void KyGsDevice::invalidate()
{
  for (KyGsView* view : mViews)
    view->invalidate();
}

void KyGsDevice::redraw()
{
  invalidate();
  update();
}

std::uint32_t KyGsDevice::at(int x, int y) const
{
  if (x < 0 || y < 0 || x >= mPaintedWidth || y >= mPaintedHeight)
    return mBackground;
  return mPixels[std::size_t(y) * std::size_t(mPaintedWidth) + std::size_t(x)];
}

void KyGsDevice::update()
{
  mPaintedWidth = mWidth;
  mPaintedHeight = mHeight;
  mPixels.assign(std::size_t(mWidth) * std::size_t(mHeight), mBackground);
  for (KyGsView* view : mViews) {
    view->update();
    if (!view->isVisible())
      continue;
    const KyGsRaster& picture = view->picture();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const int dx = view->mLeft + x, dy = view->mTop + y;
        if (dx >= 0 && dy >= 0 && dx < mWidth && dy < mHeight)
          mPixels[std::size_t(dy) * mWidth + dx] = picture.at(x, y);
      }
  }
  ++mPaints;
}

void KyGsDevice::paint(HDC dc) const
{
  if (!dc || mPaintedWidth <= 0 || mPaintedHeight <= 0)
    return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = mPaintedWidth;
  info.bmiHeader.biHeight = -mPaintedHeight; // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!picture || !bits) {
    if (picture)
      DeleteObject(picture);
    return;
  }
  // 0xRRGGBB is blue, green, red in memory: the section's own layout.
  std::copy(mPixels.begin(), mPixels.end(), static_cast<std::uint32_t*>(bits));
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, 0, 0, mPaintedWidth, mPaintedHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
}

std::unique_ptr<KyGsDevice> KyGsManager::createKymoDevice(void* window) const
{
  if (!window)
    return nullptr;
  return std::make_unique<KyGsDevice>(window);
}

KyGsModel* KyGsManager::gsModel(KyDbDatabase*)
{
  return &mDatabaseModel;
}

namespace {

std::map<void*, std::unique_ptr<KyGsManager>>& gsManagers()
{
  static std::map<void*, std::unique_ptr<KyGsManager>> managers;
  return managers;
}

} // namespace

KyGsManager* kygsGetGsManager(void* viewWindow)
{
  if (!viewWindow)
    return nullptr;
  auto& manager = gsManagers()[viewWindow];
  if (!manager)
    manager = std::make_unique<KyGsManager>(viewWindow);
  return manager.get();
}

void kygsReleaseGsManager(void* viewWindow)
{
  gsManagers().erase(viewWindow);
}
