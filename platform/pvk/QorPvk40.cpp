// QorPvk40.cpp - the toolkit's scene graph drawn by the host's graphics
// system: a part stands in its views as one drawable, whose entities draw
// through a renderer onto the graphics interfaces.
#include "QorPvk40.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KyCmColor.h"
#include "KyGiDrawable.h"
#include "KyGiGeometry.h"
#include "KyGsManager.h"

/// A part as the graphics system sees it.
class PvkPartDrawable : public KyGiDrawable {
public:
  // Only the address of the part is kept, so the drawable can be made while the part is still
  // under construction. The part owns the drawable, so the reference holds as long as the drawable
  // does.
  explicit PvkPartDrawable(const PVK_Part& part) : mPart(part) {}
  std::uint32_t setAttributes(KyGiDrawableTraits*) override { return kDrawableNone; }
  bool worldDraw(KyGiWorldDraw* worldDraw) override;
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }

private:
  const PVK_Part& mPart;
};

namespace {

// Set by the first toolkit made and cleared when that one goes; a second toolkit made meanwhile
// does not replace it.
PVK_Toolkit* gPvkToolkit = nullptr;

KyGePoint3d pvkHostPoint(const PVK_Point& p)
{
  return {p.x, p.y, p.z};
}

KyGeVector3d pvkHostVector(const PVK_Vector& v)
{
  return {v.x, v.y, v.z};
}

/// Draws entities onto the graphics interfaces. Geometry shows in its own
/// colour, unlit: shells are filled with it, as the toolkit's users give
/// the colours their pictures are to have.
class PvkGiRenderer : public PVK_Renderer {
public:
  explicit PvkGiRenderer(KyGiWorldDraw& draw) : mDraw(draw) {}

  int color(const PVK_Color& color) override
  {
    // The colour method goes in the top byte above 0xRRGGBB. The cast comes before the shift, so
    // the shift works on unsigned bits.
    mDraw.subEntityTraits().setTrueColor(
        KyCmEntityColor(std::uint32_t(KyCm::kByColor) << 24 | color.rgb()));
    return 1;
  }

  int polyline(const PVK_Point* points, std::size_t count, bool closed) override
  {
    // Refusing an empty list here also keeps `mPoints.front()` valid below.
    if (!points || count < 2)
      return 0;
    hostPoints(points, count);
    // Closing repeats the first point at the end: a closed triangle goes out as 4 points.
    if (closed)
      mPoints.push_back(mPoints.front());
    // The traits are shared by everything drawn through this renderer, and a shell drawn before
    // has left the fill on.
    mDraw.subEntityTraits().setFillType(kKyGiFillNever);
    mDraw.geometry().polyline(std::uint32_t(mPoints.size()), mPoints.data());
    return 1;
  }

  int shell(const PVK_Point* points, std::size_t pointCount, const std::int32_t* faces,
            std::size_t faceListSize, const std::uint8_t* hidden) override
  {
    long faceCount = 0;
    // The graphics interfaces would refuse a face list that does not fit the
    // points without a word: the caller hears of it here.
    if (!points || !faces || pointCount < 3 || faceListSize == 0 ||
        kygiFaceListEdges(std::uint32_t(pointCount), std::uint32_t(faceListSize), faces,
                          faceCount) <= 0)
      return 0;
    hostPoints(points, pointCount);
    // Declared outside the condition because the shell call below still reads it through a
    // pointer; likewise `mVisibility` must not change until that call is over.
    KyGiEdgeData edges;
    if (hidden) {
      hostVisibility(faces, faceListSize, hidden);
      edges.setVisibility(mVisibility.data());
    }
    mDraw.subEntityTraits().setFillType(kKyGiFillAlways);
    mDraw.geometry().shell(std::uint32_t(pointCount), mPoints.data(), std::uint32_t(faceListSize),
                           faces, hidden ? &edges : nullptr);
    return 1;
  }

private:
  void hostPoints(const PVK_Point* points, std::size_t count)
  {
    mPoints.clear();
    for (std::size_t i = 0; i < count; ++i)
      mPoints.push_back(pvkHostPoint(points[i]));
  }
  /// The host's edge visibility has an entry for every edge, holes too.
  void hostVisibility(const std::int32_t* faces, std::size_t faceListSize,
                      const std::uint8_t* hidden)
  {
    mVisibility.clear();
    // Each step skips a count and its point numbers. Faces {4,0,1,2,3,-3,4,5,6} with hidden
    // {0,0,1,0} give 7 entries, the third invisible, the last three visible. For a hole the `||`
    // stops before `*hidden++`, so no byte is used up. The walk checks no bounds; `shell` has
    // tested the list first.
    for (std::size_t i = 0; i < faceListSize; i += std::size_t(std::abs(faces[i])) + 1)
      for (std::int32_t e = 0; e < std::abs(faces[i]); ++e)
        mVisibility.push_back(faces[i] < 0 || !*hidden++ ? kKyGiVisible : kKyGiInvisible);
  }

  KyGiWorldDraw& mDraw;
  std::vector<KyGePoint3d> mPoints;
  std::vector<std::uint8_t> mVisibility;
};

} // namespace

bool PvkPartDrawable::worldDraw(KyGiWorldDraw* worldDraw)
{
  PvkGiRenderer renderer(*worldDraw);
  mPart.render(renderer);
  return true;
}

double PVK_Vector::length() const
{
  return std::sqrt(dot(*this));
}

PVK_Vector PVK_Vector::unit() const
{
  // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). The test keeps a zero length from being
  // divided by.
  const double l = length();
  return l > 0.0 ? *this * (1.0 / l) : PVK_Vector{};
}

PVK_Matrix PVK_Matrix::frame(const PVK_Point& origin, const PVK_Vector& x, const PVK_Vector& y,
                             const PVK_Vector& z)
{
  PVK_Matrix m;
  m.mMatrix.setCoordSystem(pvkHostPoint(origin), pvkHostVector(x), pvkHostVector(y),
                           pvkHostVector(z));
  return m;
}

PVK_Matrix PVK_Matrix::operator*(const PVK_Matrix& right) const
{
  PVK_Matrix m;
  m.mMatrix = mMatrix * right.mMatrix;
  return m;
}

bool PVK_Matrix::invert(PVK_Matrix& inverse) const
{
  // Inverts a copy, so a failure touches neither matrix, and `inverse` may be this very matrix.
  KyGeMatrix3d m = mMatrix;
  if (m.invert() != Kymo::eOk)
    return false;
  inverse.mMatrix = m;
  return true;
}

PVK_Point PVK_Matrix::transform(const PVK_Point& point) const
{
  const KyGePoint3d p = pvkHostPoint(point).transformBy(mMatrix);
  return {p.x, p.y, p.z};
}

void PVK_Object::release()
{
  if (--mReferences > 0)
    return;
  // Has to come before the delete: once the destructor of the base runs, a virtual call no longer
  // reaches the derived class's `dispose`.
  dispose();
  delete this;
}

int PVK_Line::render(PVK_Renderer& renderer)
{
  const PVK_Point points[] = {mFrom, mTo};
  renderer.color(color());
  return renderer.polyline(points, 2, false);
}

// Null points make an empty polyline whatever the count says; the renderer then refuses it.
PVK_Polyline::PVK_Polyline(const PVK_Point* points, std::size_t count, bool closed)
    : mPoints(points, points + (points ? count : 0)), mClosed(closed)
{
}

int PVK_Polyline::render(PVK_Renderer& renderer)
{
  renderer.color(color());
  return renderer.polyline(mPoints.data(), mPoints.size(), mClosed);
}

PVK_Shell::PVK_Shell(const PVK_Point* points, std::size_t pointCount, const std::int32_t* faces,
                     std::size_t faceListSize, const std::uint8_t* hidden)
    : mPoints(points, points + (points ? pointCount : 0)),
      mFaces(faces, faces + (faces ? faceListSize : 0))
{
  if (!hidden)
    return;
  // A face list that runs past its end keeps no bytes: it draws nothing.
  std::size_t edges = 0;
  // Checks the list while counting the bytes to copy. {3,0,1,2,-3,3,4,5} passes at 0 and at 4 and
  // yields 3 edges, as the hole adds none. {4,0,1,2} stops at once, since 0 + 4 reaches its size
  // of 4.
  for (std::size_t i = 0; i < mFaces.size(); i += std::size_t(std::abs(mFaces[i])) + 1) {
    if (mFaces[i] == 0 || i + std::size_t(std::abs(mFaces[i])) >= mFaces.size())
      return;
    if (mFaces[i] > 0)
      edges += std::size_t(mFaces[i]);
  }
  // Reads exactly `edges` bytes, so the caller's array must hold at least that many.
  mHidden.assign(hidden, hidden + edges);
}

int PVK_Shell::render(PVK_Renderer& renderer)
{
  renderer.color(color());
  return renderer.shell(mPoints.data(), mPoints.size(), mFaces.data(), mFaces.size(),
                        mHidden.empty() ? nullptr : mHidden.data());
}

bool PVK_Group::add(PVK_Geometry_Entity* entity)
{
  // Searching downwards from the entity finds this group at any depth. The same entity may be
  // added twice: it then holds two references and draws twice.
  if (!entity || contains(entity, this))
    return false;
  entity->reference();
  mEntities.push_back(entity);
  return true;
}

bool PVK_Group::contains(const PVK_Geometry_Entity* within, const PVK_Group* group)
{
  if (within == group)
    return true;
  const auto* members = dynamic_cast<const PVK_Group*>(within);
  // Anything but a group ends the descent here. The recursion is finite because `add` lets no
  // cycle form.
  return members && std::ranges::any_of(members->mEntities, [group](const PVK_Geometry_Entity* e) {
           return contains(e, group);
         });
}

int PVK_Group::render(PVK_Renderer& renderer)
{
  // Counts members, not their parts: a nested group that drew five entities adds 1. The group's
  // own colour is not used; members set theirs.
  int drawn = 0;
  for (PVK_Geometry_Entity* entity : mEntities)
    drawn += entity->render(renderer) != 0;
  return drawn;
}

void PVK_Group::dispose()
{
  for (PVK_Geometry_Entity* entity : mEntities)
    entity->release();
  // Emptied so that another call cannot release the members again.
  mEntities.clear();
}

PVK_Part::PVK_Part() : mDrawable(std::make_unique<PvkPartDrawable>(*this)) {}

// Defined here, where `PvkPartDrawable` is a complete type; the header only declares it, and the
// `unique_ptr` needs the full type to delete it.
PVK_Part::~PVK_Part() = default;

int PVK_Part::addChild(PVK_Entity* entity)
{
  // The insertion is also the test for a duplicate, and null is turned away before it can enter
  // the set.
  if (!entity || !mMembers.insert(entity).second)
    return 0;
  entity->reference();
  mChildren.push_back(entity);
  changed();
  return 1;
}

int PVK_Part::removeChild(PVK_Entity* entity)
{
  // The set and the vector hold the same entities, so the search below must succeed. The `base()`
  // of a reverse iterator lies one past its element, hence the - 1.
  if (!entity || mMembers.erase(entity) == 0)
    return 0;
  // From the back: what was added last is the likeliest to go first.
  mChildren.erase(std::find(mChildren.rbegin(), mChildren.rend(), entity).base() - 1);
  // Last use of the entity: this may free it, so both containers have let go of it before.
  entity->release();
  changed();
  return 1;
}

void PVK_Part::updateEntity(PVK_Entity* entity)
{
  if (!entity)
    return;
  entity->update();
  changed();
}

void PVK_Part::setEntityFlag(PVK_Entity* entity, bool on)
{
  if (entity)
    entity->setFlag(on);
}

KyGiDrawable& PVK_Part::drawable()
{
  // One drawable serves the part for life, so `attach` and `dropPart` name the same object to the
  // graphics view.
  return *mDrawable;
}

int PVK_Part::render(PVK_Renderer& renderer) const
{
  int drawn = 0;
  for (PVK_Entity* entity : mChildren)
    drawn += entity->render(renderer) != 0;
  return drawn;
}

void PVK_Part::dispose()
{
  // Walks a copy, because `dropPart` erases from `mViews`. It gives no reference back, as the
  // count has already run out here.
  for (PVK_View* view : std::vector<PVK_View*>(mViews))
    view->dropPart(this);
  for (PVK_Entity* entity : mChildren)
    entity->release();
  mChildren.clear();
  mMembers.clear();
}

void PVK_Part::changed()
{
  for (PVK_View* view : mViews)
    view->gsView().invalidate();
}

PVK_Toolkit::PVK_Toolkit()
{
  if (!gPvkToolkit)
    gPvkToolkit = this;
}

PVK_Toolkit::~PVK_Toolkit()
{
  if (gPvkToolkit == this)
    gPvkToolkit = nullptr;
}

PVK_Toolkit* PVK_Toolkit::instance()
{
  return gPvkToolkit;
}

void PVK_Toolkit::registerPart(PVK_Part* part)
{
  // The list takes no reference: a part has to be unregistered before it is freed.
  if (part && std::ranges::find(mParts, part) == mParts.end())
    mParts.push_back(part);
}

void PVK_Toolkit::unregisterPart(PVK_Part* part)
{
  std::erase(mParts, part);
}

PVK_Device::PVK_Device(int width, int height) : mDevice(std::make_unique<KyGsDevice>())
{
  mDevice->onSize(width, height);
}

PVK_Device::~PVK_Device()
{
  // Walks a copy, because `detach` erases from `mViews`. Each view also forgets the device, so its
  // own later `detach` does not reach for it.
  for (PVK_View* view : std::vector<PVK_View*>(mViews))
    view->detach();
}

int PVK_Device::width() const
{
  return mDevice->width();
}

int PVK_Device::height() const
{
  return mDevice->height();
}

void PVK_Device::setBackground(const PVK_Color& color)
{
  mDevice->setBackgroundColor(color.rgb());
}

void PVK_Device::update()
{
  // Picks up changes made straight through `camera()`. A view between `beginChange` and
  // `endChange` keeps its former camera, so no half-made one is painted.
  for (PVK_View* view : mViews)
    if (view->mChanging == 0)
      view->takeCamera();
  mDevice->update();
}

std::uint32_t PVK_Device::at(int x, int y) const
{
  return mDevice->at(x, y);
}

PVK_View* PVK_View::create(PVK_Device* device)
{
  return device ? new PVK_View(device) : nullptr;
}

// Toolkit views draw hidden line: their shells are filled in their own
// colours, so nothing behind a face shows through it.
PVK_View::PVK_View(PVK_Device* device) : mDevice(device), mView(std::make_unique<KyGsView>())
{
  mView->setMode(kKyGsHiddenLine);
  mView->setViewport(0, 0, device->width(), device->height());
  device->gsDevice().add(mView.get());
  // A bare pointer, not a reference; `detach` takes it out again.
  device->mViews.push_back(this);
}

PVK_View::~PVK_View()
{
  detach();
}

void PVK_View::endChange()
{
  // Pairs nest: after two begins the first end only counts down to 1, the second takes the camera.
  // An end without a begin does nothing.
  if (mChanging > 0 && --mChanging == 0)
    takeCamera();
}

void PVK_View::setFrame(const PVK_Point& origin, const PVK_Vector&, const PVK_Vector& y,
                        const PVK_Vector& z)
{
  // Changes only the stored camera; the graphics view gets it from `takeCamera`. The target stays
  // where it was.
  mCamera.centre = origin;
  mCamera.up = y;
  mCamera.direction = z;
}

unsigned PVK_View::windowWidth() const
{
  return unsigned(mView->viewportWidth());
}

unsigned PVK_View::windowHeight() const
{
  return unsigned(mView->viewportHeight());
}

void PVK_View::activate()
{
  mActive = true;
  mView->show();
  mView->invalidate();
}

void PVK_View::deactivate()
{
  mActive = false;
  mView->hide();
}

void PVK_View::setBackground(const PVK_Color& color)
{
  // The background belongs to the device, so this changes it for the other views there too.
  if (mDevice)
    mDevice->setBackground(color);
}

void PVK_View::setViewport(int left, int top, int right, int bottom)
{
  mView->setViewport(left, top, right, bottom);
}

int PVK_View::attach(PVK_Part* part)
{
  if (!mDevice || !part || std::ranges::find(mParts, part) != mParts.end())
    return 0;
  // Attaching is recorded in the view, the part and the graphics view; `dropPart` undoes all
  // three, while the reference is given back by `detach`.
  part->reference();
  mParts.push_back(part);
  part->mViews.push_back(this);
  mView->add(&part->drawable(), nullptr);
  return 1;
}

void PVK_View::detach()
{
  for (PVK_Part* part : std::vector<PVK_Part*>(mParts)) {
    // Must precede the release, which may free the part together with the drawable the graphics
    // view still holds.
    dropPart(part);
    part->release();
  }
  // A repeated call, such as the destructor's after `dispose`, ends here.
  if (!mDevice)
    return;
  mDevice->gsDevice().erase(mView.get());
  std::erase(mDevice->mViews, this);
  mDevice = nullptr;
}

void PVK_View::dispose()
{
  detach();
}

void PVK_View::dropPart(PVK_Part* part)
{
  std::erase(mParts, part);
  std::erase(part->mViews, this);
  mView->erase(&part->drawable());
}

// A parallel view looks at the centre; a perspective one at the target from
// the lens value away (the lens length over a 42 mm frame diagonal, as a
// field diagonal). A camera the graphics view refuses (no direction, up
// along it, no field) leaves the picture as it was.
void PVK_View::takeCamera()
{
  if (mTaken && *mTaken == mCamera)
    return;
  // Remembered before it is handed over, so a refused camera is not tried again until something in
  // it changes.
  mTaken = std::make_unique<PVK_Camera>(mCamera);
  const PVK_Point look = mCamera.perspective ? mCamera.target : mCamera.centre;
  // For a parallel view the field's diagonal serves as distance: 30 by 40 gives 50. The minimum of
  // 1 keeps the eye off the point looked at when the field is empty.
  const double away = mCamera.perspective
                          ? mCamera.lens
                          : std::max(1.0, std::hypot(mCamera.fieldWidth, mCamera.fieldHeight));
  const PVK_Point eye = look + mCamera.direction.unit() * away;
  mView->setView(pvkHostPoint(eye), pvkHostPoint(look), pvkHostVector(mCamera.up),
                 mCamera.fieldWidth, mCamera.fieldHeight, mCamera.perspective);
  // The clip distances count from the target; the graphics view's from
  // where it looks.
  const double shift = (mCamera.target - look).dot(mCamera.direction.unit());
  // `frontClipAtEye` starts out true, so setting `frontClipping` alone turns no front clip on.
  mView->setEnableFrontClip(mCamera.frontClipping && !mCamera.frontClipAtEye);
  mView->setEnableBackClip(mCamera.backClipping);
  // In a parallel view along z with the target at height 10 and the centre at 4, the shift is 6
  // and a front clip of 2 becomes 8. In perspective the view looks at the target itself, so the
  // shift is 0.
  mView->setFrontClip(mCamera.frontClip + shift);
  mView->setBackClip(mCamera.backClip + shift);
}
