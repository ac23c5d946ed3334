// QorUiPromptLayoutGrid2dCreateExTempl.cpp - the layout grid jig: its
// keywords, last-used values, the shaping of the working grid's divisions,
// the placing loop with its drag states, the keyword handlers, palette
// changes, and the adding of each finished grid.
#include "QorUiPromptLayoutGrid2dCreateExTempl.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "EdifexApp.h"
#include "KyAfxWnd.h"
#include "KyDbPolyline.h"
#include "KyEdUi.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorCeilingGridAutomation.h"
#include "QorCoordSystems.h"
#include "QorDbCeilingGrid.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

constexpr int kGridU = QorGeGridUV::kU;
constexpr int kGridV = QorGeGridUV::kV;
// Layout types of one axis: 1 repeats a bay size along the length, 2 spaces a number of lines
// evenly. divide() sets them from the prompt's by-count flags, and readBack() sets the flags from
// them.
constexpr std::int32_t kGridRepeat = 1;
constexpr std::int32_t kGridEvenly = 2;
// In radians, like the angles the prompt holds; degrees are used for the last-used values.
constexpr double kGridAngleTolerance = 1e-8;
constexpr unsigned kGridPickClosedPolyline = 23640;
constexpr unsigned kGridPolylineNotClosed = 23639;

// Indexed by keyword number, in step with the pairs in the texts table and the cases in
// dispatchKeyword. A change of order here has to be made in those places too.
constexpr const char* kGridKeywordNames[] = {
    "WIdth", "Depth",   "Radius",  "Angle", "Inside", "XSpacing", "XCount", "YSpacing", "YCount",
    "Bay",   "XDivide", "YDivide", "SIze",  "Grid",   "SEt",      "SNap",   "Match",    "Undo"};

/// The text of the plug-in's library with up to two texts put in.
std::string gridJigText(unsigned id, const std::string& first, const std::string& second = {})
{
  const std::string format = qorEdifexText(id);
  // Room for the format with each text put in once, and 64 characters to spare. snprintf returns
  // the length without the terminator, so the resize below cuts the unused tail; an error leaves
  // an empty text. A format with one placeholder simply ignores the second text.
  std::string out(format.size() + first.size() + second.size() + 64, '\0');
  const int written =
      std::snprintf(out.data(), out.size(), format.c_str(), first.c_str(), second.c_str());
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

double gridDegrees(double gridRadians)
{
  return gridRadians * 180.0 / std::numbers::pi;
}
double gridRadians(double gridDegrees)
{
  return gridDegrees * std::numbers::pi / 180.0;
}

/// A stored value the grid can take: finite and above 0; else the default.
double storedPositiveOr(double value, double fallback)
{
  return std::isfinite(value) && value > 0.0 ? value : fallback;
}
int storedPositiveOr(int value, int fallback)
{
  return value > 0 ? value : fallback;
}

/// Removes the lines in ascending order; the geometry keeps the last two.
void clearGridLines(QorGeGridUV& uv, int axis)
{
  // A copy, because removeLine would change the list being walked.
  const std::vector<double> lines = uv.lines(axis);
  for (double value : lines)
    uv.removeLine(axis, value);
}

/// Lines at 0 and the extent when fewer than two are left.
void ensureGridEnds(QorGeGridUV& uv, int axis, double extent)
{
  if (uv.lines(axis).size() >= 2)
    return;
  uv.addLine(axis, 0.0);
  uv.addLine(axis, extent);
}

/// The axis takes exactly the positions given (two at least).
void copyGridLines(QorGeGridUV& uv, int axis, const std::vector<double>& positions)
{
  // The new lines go in before the old ones come out: cleared first, the axis would keep two stale
  // lines. From 0, 3000, 6000 to 0, 2000, 4000, the second loop drops 3000 and 6000 and leaves 0,
  // which both lists hold. Exact comparison is enough, as the values are plain copies.
  const std::vector<double> before = uv.lines(axis);
  for (double value : positions)
    uv.addLine(axis, value);
  for (double value : before)
    if (std::find(positions.begin(), positions.end(), value) == positions.end())
      uv.removeLine(axis, value);
}

// The V axis of a radial grid is its sweep, so there the value is an angle in radians; on the
// other axes it is a length. The same holds for setGridLength.
HRESULT setGridBay(QorDbLayoutGrid2d* grid, int axis, double value)
{
  return axis == kGridU ? qorSetLayoutGridUBaySize(grid, &value)
                        : qorSetLayoutGridVBaySize(grid, &value);
}

HRESULT setGridLength(QorDbLayoutGrid2d* grid, int axis, double value)
{
  return axis == kGridU ? qorSetLayoutGridULength(grid, &value)
                        : qorSetLayoutGridVLength(grid, &value);
}

/// A shape from the palette: rectangular or radial only, the grid kept
/// when it is that shape already.
HRESULT setPaletteShape(QorDbLayoutGrid2d* grid, double value)
{
  // A value that is not finite has no defined conversion to int, so it becomes -1, which is
  // neither shape and is refused below.
  const int shape = std::isfinite(value) ? int(value) : -1;
  if (shape != QorImpLayoutGrid2d::kRectangular && shape != QorImpLayoutGrid2d::kRadial)
    return E_INVALIDARG;
  return shape == grid->shapeType() ? S_OK : qorSetLayoutGrid2dShape(grid, shape);
}

/// Which of the prompt's values a palette property changes.
enum class GridPaletteGroup { kNone, kShape, kX, kY };
// Goes by the property's name. A null property, or one with another name, gives kNone, which the
// palette handler leaves alone so that a derived prompt can deal with it.
GridPaletteGroup gridPaletteGroupOf(const QorAutomationProperty* property)
{
  if (!property)
    return GridPaletteGroup::kNone;
  const std::string_view name = property->name;
  if (name == "Shape")
    return GridPaletteGroup::kShape;
  if (name == "XLength" || name == "XBaySize")
    return GridPaletteGroup::kX;
  if (name == "YLength" || name == "YBaySize")
    return GridPaletteGroup::kY;
  return GridPaletteGroup::kNone;
}

} // namespace

// Readies the working grid before the first prompt: a rectangle laid in the UCS at the current
// elevation, without a boundary, and then the keyword list. Without a grid or database it stops
// early and the keyword list stays empty. A boundaryFlag of 1 brings SEt and SNap into the list.
template <class T, class I>
QorUiPromptLayoutGrid2dCreateExTempl<T, I>::QorUiPromptLayoutGrid2dCreateExTempl(
    int boundaryFlag, const QorLayoutGridPromptTexts& texts, const char* setLocal,
    const char* setText)
    : mTexts(texts), mKeywords(qorEdifexAppName().c_str())
{
  KyDbDatabase* db = this->database();
  mNormal = qorGetUcsZAxis(db);
  T* grid = this->preview();
  if (!grid || !db)
    return;
  qorApplyDefaultLayerKey(grid);
  qorTransformByUcs(*grid, db);
  qorSetLayoutGrid2dShape(grid, QorImpLayoutGrid2d::kRectangular);
  mElevation = qorCurrentElevation();
  mUcsRotation = qorGetUcsRotationAngle(db);
  // The grid's own rotation is kept with the UCS angle taken off. The angle the user sees is
  // therefore rotation() plus mUcsRotation, and setting one means subtracting it again: with a UCS
  // at 30 degrees, a shown angle of 0 is stored as -30.
  grid->setRotation(-mUcsRotation);
  grid->setBoundary(KyDbObjectId());
  const bool boundary = boundaryFlag == 1;
  for (int k = 0; k < kKeywordCount; ++k) {
    const bool hidden = k == kXCount || k == kYCount || k == kSize || k == kGrid;
    // Listed and accepted are separate. The counts, SIze and Grid start unlisted but can be typed;
    // without the boundary flag SEt is unlisted but accepted, while SNap is neither.
    const int shown = k == kSet || k == kSnap ? boundary : !hidden;
    const int accepted = k == kSnap ? boundary : 1;
    const auto [local, text] = texts.keywords[std::size_t(k)];
    if (k == kSet)
      mKeywords.add(setLocal, kGridKeywordNames[k], setText, shown, accepted);
    else if (local == QorLayoutGridPromptTexts::kNone)
      mKeywords.add(kGridKeywordNames[k], kGridKeywordNames[k], kGridKeywordNames[k], shown,
                    accepted);
    else
      mKeywords.add(local, kGridKeywordNames[k], text, shown, accepted);
  }
  this->showPreviewValues();
}

// The palette's specify on screen ------------------------------------------

template <class T, class I>
IDynamicProperty2* QorUiPromptLayoutGrid2dCreateExTempl<T, I>::onScreenProperty() const
{
  // Looked up at first use and kept. A lookup that fails leaves the pointer null, so the next call
  // tries again. The handler is asked for under the general layout grid's class name, not T's, so
  // grid types built on this template share it.
  if (mOnScreen)
    return mOnScreen;
  CComPtr<IQorCommonResourcesService> service;
  CComPtr<IUnknown> handler;
  if (qorGetCommonResources(service, true) && service &&
      service->getPropertyHandler(CComBSTR::fromUtf8(QorDbLayoutGrid2d::desc()->name()),
                                  kOnScreenProperty, &handler) == S_OK &&
      handler)
    mOnScreen = kyComQuery<IDynamicProperty2>(handler);
  return mOnScreen;
}

// Reads as off when the property is missing, cannot be read or does not convert to a boolean. The
// test is against VARIANT_FALSE because a true VARIANT_BOOL is -1, not 1.
template <class T, class I> bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::specifyOnScreen() const
{
  IDynamicProperty2* property = onScreenProperty();
  CComVariant value, flag;
  if (!property || FAILED(property->GetCurrentValueData(this->settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&flag, &value, 0, VT_BOOL)))
    return false;
  return flag.boolVal != VARIANT_FALSE;
}

template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::setSpecifyOnScreen(bool on)
{
  if (IDynamicProperty2* property = onScreenProperty())
    property->SetCurrentValueData(this->settingsUnknown(), CComVariant(on));
}

// Last-used values ------------------------------------------------------------

template <class T, class I>
QorLayoutGridCreateValues QorUiPromptLayoutGrid2dCreateExTempl<T, I>::valuesInForce() const
{
  // Filled by position, so the order has to match the fields of QorLayoutGridCreateValues. Angles
  // leave here in degrees, and the shape as 1 for radial and 0 for rectangular, the forms the
  // registry holds.
  return {mWidth,
          mDepth,
          gridDegrees(mAngle),
          mInsideRadius,
          mXBay,
          mYBay,
          gridDegrees(mBayAngle),
          mXCount,
          mYCount,
          mDragLimit,
          mShape == QorImpLayoutGrid2d::kRadial ? 1 : 0,
          mXByCount,
          mYByCount,
          mOutline,
          specifyOnScreen()};
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::rememberSettings()
{
  // The snapshot persistSettings compares with when it saves.
  mStored = valuesInForce();
}

// Loading fills the prompt's values, replaces unusable ones by defaults and ends by shaping the
// working grid from them. Saving goes the other way: it reads the grid back and writes the values
// that differ from mStored.
template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::persistSettings(bool load)
{
  KyDbDatabase* db = this->database();
  const std::string section = this->registrySection();
  if (!this->preview() || !db || section.empty())
    return;
  // A grid made like a picked one is no choice of the user's.
  if (!load && !this->seedId().isNull())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  if (load) {
    const bool imperial = registry.isImperial();
    const auto length = [&](const char* name, double inches, double millimetres) {
      // The default depends on the drawing's units: Width starts at 360 inches or 18000
      // millimetres. The same default, converted to drawing units, replaces a stored value that is
      // zero, negative or not finite.
      const double fallback = imperial ? inches : millimetres;
      return storedPositiveOr(registry.getUnitDouble(name, fallback),
                              registry.toDrawingUnits(fallback));
    };
    mWidth = length("Width", 360, 18000);
    mDepth = length("Depth", 240, 12000);
    // Angles are no lengths: the drawing's unit leaves them alone.
    mAngle = gridRadians(storedPositiveOr(registry.getUnitDouble("Angle", 180, false), 180.0));
    // Zero is a valid inside radius, a sector reaching to the centre, so the test for values above
    // 0 used elsewhere does not fit here.
    mInsideRadius = registry.getUnitDouble("InsideRadius", 0);
    if (!(std::isfinite(mInsideRadius) && mInsideRadius >= 0.0))
      mInsideRadius = 0.0;
    mXBay = length("BaySizeX", 24, 3000);
    mYBay = length("BaySizeY", 24, 3000);
    mBayAngle = gridRadians(storedPositiveOr(registry.getDouble("BaySizeAngle", 30), 30.0));
    mXCount = storedPositiveOr(registry.getInt("BayDivideX", 6), 6);
    mYCount = storedPositiveOr(registry.getInt("BayDivideY", 4), 4);
    mXByCount = registry.getInt("BayDivideXBy", 0) != 0;
    mYByCount = registry.getInt("BayDivideYBy", 0) != 0;
    const bool onScreen = registry.getUInt("SetOnScreen", 0) != 0;
    mShape = registry.getInt("GridTypeIndex", 0) != 0 ? QorImpLayoutGrid2d::kRadial
                                                      : QorImpLayoutGrid2d::kRectangular;
    mDragLimit = storedPositiveOr(registry.getInt("GridDragPerformance", 40), 40);
    mOutline = registry.getInt("DisplayAsOutline", 0) != 0;
    setSpecifyOnScreen(onScreen);
    // The shaping comes last, since both ways use the values loaded above. applyValues may itself
    // end in an outline, when the lines exceed the drag limit and the user declines them.
    if (mOutline)
      shapeAsOutline();
    else
      applyValues();
    return;
  }
  // Setters can adjust the grid beyond the value given, so the grid is asked for what it holds
  // before anything is compared.
  readBack();
  const QorLayoutGridCreateValues now = valuesInForce();
  // Against what the registry holds now: a value set back to the one loaded
  // is written back too.
  QorLayoutGridCreateValues& stored = mStored;
  const auto unitValue = [&](const char* name, double current, double held, bool convert = true) {
    // Exact comparison works because an untouched value goes through the same conversion both
    // times.
    if (current != held)
      registry.setUnitDouble(name, current, convert);
  };
  const auto plain = [&](const char* name, int current, int held) {
    if (current != held)
      registry.setInt(name, current);
  };
  unitValue("Width", now.width, stored.width);
  unitValue("Depth", now.depth, stored.depth);
  unitValue("Angle", now.angle, stored.angle, false);
  unitValue("InsideRadius", now.insideRadius, stored.insideRadius);
  unitValue("BaySizeX", now.xBaySize, stored.xBaySize);
  unitValue("BaySizeY", now.yBaySize, stored.yBaySize);
  if (now.bayAngle != stored.bayAngle)
    registry.setDouble("BaySizeAngle", now.bayAngle);
  plain("BayDivideX", now.xCount, stored.xCount);
  plain("BayDivideY", now.yCount, stored.yCount);
  plain("GridTypeIndex", now.gridType, stored.gridType);
  plain("GridDragPerformance", now.dragLimit, stored.dragLimit);
  plain("BayDivideXBy", now.xByCount, stored.xByCount);
  plain("BayDivideYBy", now.yByCount, stored.yByCount);
  plain("DisplayAsOutline", now.outline, stored.outline);
  if (now.onScreen != stored.onScreen)
    registry.setBool("SetOnScreen", now.onScreen);
  stored = now;
}

// Shaping the working grid ----------------------------------------------------

template <class T, class I> QorGeGridUV* QorUiPromptLayoutGrid2dCreateExTempl<T, I>::gridUV() const
{
  T* grid = this->preview();
  return grid ? grid->gridUV() : nullptr;
}

// For a radial grid U runs outwards and V round the centre, so V's extent is the sweep in radians
// instead of a depth. bayOf makes the same choice for the bay sizes.
template <class T, class I>
double QorUiPromptLayoutGrid2dCreateExTempl<T, I>::extentOf(int axis) const
{
  if (axis == kGridU)
    return mWidth;
  return mShape == QorImpLayoutGrid2d::kRadial ? mAngle : mDepth;
}

template <class T, class I> double QorUiPromptLayoutGrid2dCreateExTempl<T, I>::bayOf(int axis) const
{
  if (axis == kGridU)
    return mXBay;
  return mShape == QorImpLayoutGrid2d::kRadial ? mBayAngle : mYBay;
}

// Depends on mShape matching the grid's real shape, because V's length is taken as an angle or a
// depth accordingly. mWidth doubles as the outer radius, and the inside radius is the start offset
// of U. The caller makes sure that there is a grid.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::setExtents()
{
  T* grid = this->preview();
  qorSetLayoutGridULength(grid, &mWidth);
  if (mShape == QorImpLayoutGrid2d::kRadial) {
    qorSetLayoutGridVLength(grid, &mAngle);
    qorSetLayoutGridUStartOffset(grid, &mInsideRadius);
  } else {
    qorSetLayoutGridVLength(grid, &mDepth);
  }
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::refreshAll()
{
  this->showPreviewValues();
}

// Lines added, removed or respaced take effect on uv->update(). Passing false leaves the palette
// alone, for a build that is made just to be copied into the drawing.
template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::regenerate(bool refresh)
{
  if (QorGeGridUV* uv = gridUV())
    uv->update();
  if (refresh)
    refreshAll();
}

// Strips the axis to its end lines and gives it the layout type in force. By bay size the setter
// is called a second time after the ends are ensured, so that the size wanted is applied to the
// full extent.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::divide(int axis)
{
  QorGeGridUV* uv = gridUV();
  if (!uv)
    return;
  clearGridLines(*uv, axis);
  const double extent = extentOf(axis);
  if (byCount(axis)) {
    uv->setLayoutType(axis, kGridEvenly);
    ensureGridEnds(*uv, axis, extent);
  } else {
    uv->setLayoutType(axis, kGridRepeat);
    // The setter widens the grid when one bay would not fit.
    setGridBay(this->preview(), axis, bayOf(axis));
    ensureGridEnds(*uv, axis, extent);
    setGridBay(this->preview(), axis, bayOf(axis));
  }
  // For an axis by count the inner lines are still missing. The flag makes the next update() run
  // buildWhileDragging, which checks the drag limit before it adds them.
  mDivisionsPending = true;
}

// A count of 4 adds lines at 1, 2 and 3 to the two ends, five in all; over a length of 6000 they
// end up 1500 apart. readBack turns the five lines back into 4. The axis must have been cleared
// first, or the old lines would count too.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::addCountLines(int axis)
{
  QorGeGridUV* uv = gridUV();
  if (!uv || !byCount(axis))
    return;
  // Only how many: the geometry spaces them evenly when it regenerates.
  for (int k = 1; k < countOf(axis); ++k)
    uv->addLine(axis, double(k));
}

// One bay as long as the extent each way, which costs little to redraw. mWidth, mXCount and the
// other values stay untouched, so the real divisions can be built again later. It leaves mOutline
// to its callers.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::shapeAsOutline()
{
  QorGeGridUV* uv = gridUV();
  T* grid = this->preview();
  if (!uv)
    return;
  if (grid->shapeType() != mShape && FAILED(qorSetLayoutGrid2dShape(grid, mShape)))
    return;
  // Fetched again after the shape setter, in case the grid has other geometry for the new shape.
  uv = gridUV();
  clearGridLines(*uv, kGridU);
  clearGridLines(*uv, kGridV);
  setExtents();
  for (int axis : {kGridU, kGridV}) {
    uv->setLayoutType(axis, kGridRepeat);
    setGridBay(grid, axis, extentOf(axis));
  }
  regenerate(true);
  // A flag left standing would make the next update() put the full divisions back.
  mDivisionsPending = false;
}

// Builds the full divisions without asking about the drag limit, for a grid drawn as an outline
// that is about to be added. mOutline stays set, which tells addGrid to return to the outline
// afterwards.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::buildForAdding()
{
  setExtents();
  for (int axis : {kGridU, kGridV}) {
    divide(axis);
    addCountLines(axis);
  }
  regenerate(false);
  mDivisionsPending = false;
}

// OK goes on with the full lines. Any other answer switches to the outline, reshapes both axes at
// once and returns false, so the caller must stop building.
template <class T, class I>
bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::confirmLines(const char* axisLetter)
{
  if (AfxMessageBox(gridJigText(mTexts.tooManyLines, axisLetter).c_str(), MB_OKCANCEL) == IDOK) {
    mOutline = false;
    return true;
  }
  mDivisionsPending = false;
  mOutline = true;
  shapeAsOutline();
  return false;
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::buildWhileDragging()
{
  mOutline = false;
  // Palette changes have to reach the prompt's values first, because divide() works from those
  // values and would otherwise build the old divisions over the new ones.
  applyPendingChanges();
  divide(kGridU);
  divide(kGridV);
  const double tolerance = KyGeContext::gTol.equalPoint();
  for (int axis : {kGridU, kGridV}) {
    // With a limit of 40 and a width of 18000, bays of 3000 make 7 lines and pass, while bays of
    // 450 make 41 and bring up the question. By count, 40 passes and 41 asks. The tolerance test
    // keeps a zero bay out of the division.
    const double bay = bayOf(axis);
    const bool tooMany =
        byCount(axis) ? countOf(axis) > mDragLimit
                      : bay > tolerance && std::trunc(extentOf(axis) / bay) + 1.0 > mDragLimit;
    if (tooMany && !confirmLines(axis == kGridU ? "X" : "Y"))
      return;
    addCountLines(axis);
  }
  regenerate(true);
  mDivisionsPending = false;
}

// The shape goes first, since it decides what V's length means; then the extents, then the
// divisions that fill them. Nothing is changed when the grid refuses the shape.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::applyValues()
{
  T* grid = this->preview();
  if (!grid || (grid->shapeType() != mShape && FAILED(qorSetLayoutGrid2dShape(grid, mShape))))
    return;
  setExtents();
  buildWhileDragging();
}

// Takes the grid as the authority and copies its sizes into the prompt's values, so that what a
// setter or a drag changed is not lost at the next build. Depth or sweep is read according to
// shape; the other one keeps its last value.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::readBack()
{
  T* grid = this->preview();
  QorGeGridUV* uv = gridUV();
  if (!uv)
    return;
  mShape = grid->shapeType();
  const bool radial = mShape == QorImpLayoutGrid2d::kRadial;
  mWidth = uv->uLength();
  if (radial) {
    mAngle = uv->vLength();
    mInsideRadius = uv->uStartOffset();
  } else {
    mDepth = uv->vLength();
  }
  // An outline's one bay each way is no division of the user's.
  if (mOutline)
    return;
  mXByCount = uv->uLayoutType() == kGridEvenly;
  // Bays are one fewer than lines: five lines are a count of 4. The lines must still be on the
  // axis, since a cleared axis with its two ends would read as 1.
  if (mXByCount)
    mXCount = int(uv->lines(kGridU).size()) - 1;
  else
    mXBay = uv->uBaySize();
  mYByCount = uv->vLayoutType() == kGridEvenly;
  if (mYByCount)
    mYCount = int(uv->lines(kGridV).size()) - 1;
  else
    (radial ? mBayAngle : mYBay) = uv->vBaySize();
}

// Drops the point onto the UCS plane along the normal and raises it to mElevation. A point 250
// above the plane, with an elevation of 2800, comes out at 2800. Callers run elevationAtPoint
// first, as it sets the elevation used here.
template <class T, class I>
KyGePoint3d QorUiPromptLayoutGrid2dCreateExTempl<T, I>::placed(const KyGePoint3d& point) const
{
  const KyGePlane plane = qorGetUcsPlane(this->database());
  return point - mNormal * plane.signedDistanceTo(point) + mNormal * mElevation;
}

template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::elevationAtPoint(const KyGePoint3d& point)
{
  mElevation = qorUcsElevation(point);
}

// The placing loop ------------------------------------------------------------

template <class T, class I> int QorUiPromptLayoutGrid2dCreateExTempl<T, I>::doPrompt()
{
  T* grid = this->preview();
  if (!grid || grid->shapeType() == QorImpLayoutGrid2d::kCustom)
    return 3;
  // One round places one grid. A phase answers 0 to end the run, 1 to go on to the next phase, and
  // 2 to drop this round and start again at the insertion point, as when the palette takes over. A
  // grid is added only when the last phase answers 1.
  for (;;) {
    int result = insertionPhase();
    if (result == 0)
      break;
    if (result != 1)
      continue;
    // With sizes fixed beforehand the corner or radius drags are skipped, and the round goes from
    // insertion straight to rotation.
    if (specifyOnScreen()) {
      if (grid->shapeType() == QorImpLayoutGrid2d::kRadial) {
        result = dragPhase(kOuterRadius);
        if (result == 1)
          result = dragPhase(kInsideRadiusState);
      } else {
        result = dragPhase(kCorner);
      }
    }
    if (result == 1)
      result = dragPhase(kRotation);
    if (result == 0)
      break;
    if (result == 1)
      addGrid();
  }
  return 3;
}

// Enter and Esc both end the run here, as no default point exists. Positive statuses are keywords:
// most handlers answer 2 and the point is asked for again, while a grid fitted by SNap answers 1
// and counts as placed.
template <class T, class I> int QorUiPromptLayoutGrid2dCreateExTempl<T, I>::insertionPhase()
{
  mState = kInsertion;
  for (;;) {
    // Prepared anew for each drag, because a keyword may have changed the shape, the divisions or
    // whether there is a grid to undo.
    preparePrompt();
    const auto status = this->drag();
    if (status == KyEdJig::kNormal || status == KyEdJig::kOther)
      return 1;
    if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
      return 0;
    if (status == KyEdJig::kModeless)
      return 2;
    if (status > 0)
      if (const int answer = dispatchKeyword(status); answer != 2)
        return answer;
  }
}

// Runs one of the states after insertion with the same answers as insertionPhase. The samples
// start from what the grid holds now, so a cursor that has not changed anything counts as no
// change and leaves the grid as it is.
template <class T, class I> int QorUiPromptLayoutGrid2dCreateExTempl<T, I>::dragPhase(State state)
{
  mState = state;
  // A value equal to the last placement's is still this placement's.
  T* grid = this->preview();
  mAppliedSecond = mAppliedInsertion;
  mSampledInside = gridUV() ? gridUV()->uStartOffset() : 0.0;
  mSampledRotation = grid->rotation() + mUcsRotation;
  for (;;) {
    preparePrompt();
    const auto status = this->drag();
    if (status == KyEdJig::kNormal) {
      // The value accepted becomes the one Enter gives at the next placement.
      if (state == kInsideRadiusState)
        mDefaultInside = mSampledInside;
      if (state == kRotation)
        mDefaultRotation = mSampledRotation;
      return 1;
    }
    if (status == KyEdJig::kModeless)
      return 2;
    // Apart from a point, the palette and keywords, an answer here ends the whole run, not just
    // this state.
    if (status <= 0)
      return 0;
    if (const int answer = dispatchKeyword(status); answer != 2)
      return answer;
  }
}

// The inside radius and the rotation carry a default to show; the other states put an empty text
// in its place.
template <class T, class I>
std::string QorUiPromptLayoutGrid2dCreateExTempl<T, I>::stateText(const std::string& list) const
{
  std::string value;
  if (mState == kInsideRadiusState)
    qorFormatLength(mDefaultInside, value);
  else if (mState == kRotation)
    qorFormatAngle(mDefaultRotation, value);
  return gridJigText(mTexts.states[std::size_t(mState)], list, value);
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::preparePrompt()
{
  T* grid = this->preview();
  QorGeGridUV* uv = gridUV();
  if (!uv)
    return;
  const auto offer = [this](int keyword, bool on) {
    mKeywords.setEnabled(on ? 1 : 0, keyword, keyword);
  };
  offer(kUndo, !mAdded.empty());
  const bool radial = grid->shapeType() == QorImpLayoutGrid2d::kRadial;
  // The shape decides first and the layout types second. The later calls override the earlier
  // ones, so the order matters: a radial grid with V by count first gets BAy's keyword switched
  // on, then off again, and ends with YCount offered instead.
  for (int keyword : {kRadius, kAngle, kInside, kBay})
    offer(keyword, radial);
  for (int keyword : {kWidth, kDepth, kYSpacing})
    offer(keyword, !radial);
  const bool xEvenly = uv->uLayoutType() == kGridEvenly, yEvenly = uv->vLayoutType() == kGridEvenly;
  offer(kXSpacing, !xEvenly);
  offer(radial ? kBay : kYSpacing, !yEvenly);
  offer(kXCount, xEvenly);
  offer(kYCount, yEvenly);
  std::string list;
  mKeywords.bracketList(list);
  // Kept in a member because sampler() hands the same list to the jig at every sample.
  mKeywords.keywordString(mJigKeywords);
  this->setKeywordList(mJigKeywords.c_str());
  this->setDispPrompt(stateText(list).c_str());
}

// Takes one sample for the current state and stores it for update(). Answering kNoChange for a
// value within tolerance of the last one spares a rebuild of the grid. Keywords, Esc and the like
// are passed on unchanged to the phase that runs the drag.
template <class T, class I>
KyEdJig::DragStatus QorUiPromptLayoutGrid2dCreateExTempl<T, I>::sampler()
{
  T* grid = this->preview();
  if (!grid || !this->database())
    return KyEdJig::kCancel;
  this->setKeywordList(mJigKeywords.c_str());
  constexpr int kControls = KyEdJig::kNullResponseAccepted | KyEdJig::kAnyBlankTerminatesInput;
  KyGePoint3d point;
  double value = 0.0;
  KyEdJig::DragStatus status = KyEdJig::kNormal;
  switch (mState) {
  case kInsertion:
    this->setUserInputControls(kControls | KyEdJig::kAccept3dCoordinates);
    this->setSpecialCursorType(KyEdJig::kCrosshair);
    if ((status = this->acquirePoint(point)) != KyEdJig::kNormal)
      return status;
    // Before placed(), which uses the elevation found here. A derived prompt may ignore the
    // point's own height at this step.
    elevationAtPoint(point);
    point = placed(point);
    if (point.isEqualTo(mAppliedInsertion))
      return KyEdJig::kNoChange;
    // Held apart from mAppliedInsertion, so that update() can tell a new point from the one the
    // grid already stands at.
    mSampledInsertion = point;
    return KyEdJig::kNormal;
  case kCorner:
  case kOuterRadius:
    this->setUserInputControls(kControls);
    if ((status = this->acquirePoint(point, mAppliedInsertion)) != KyEdJig::kNormal)
      return status;
    elevationAtPoint(point);
    point = placed(point);
    if (point.isEqualTo(mAppliedSecond))
      return KyEdJig::kNoChange;
    mAppliedSecond = point;
    return KyEdJig::kNormal;
  case kInsideRadiusState:
    this->setUserInputControls(kControls | KyEdJig::kAccept3dCoordinates |
                               KyEdJig::kGovernedByOrthoMode);
    status = this->acquireDist(value, mAppliedInsertion);
    // Enter stands for the default shown in the prompt and becomes a normal answer, so the phase
    // goes on instead of ending.
    if (status == KyEdJig::kNull) {
      mSampledInside = mDefaultInside;
      return KyEdJig::kNormal;
    }
    if (status != KyEdJig::kNormal)
      return status;
    if (std::fabs(value - mSampledInside) <= KyGeContext::gTol.equalPoint())
      return KyEdJig::kNoChange;
    mSampledInside = value;
    return KyEdJig::kNormal;
  default:
    this->setUserInputControls(kControls | KyEdJig::kAccept3dCoordinates |
                               KyEdJig::kGovernedByOrthoMode);
    status = this->acquireAngle(value, grid->location());
    // As with the inside radius, Enter takes the default; the sampled angle is in the UCS, and
    // update() takes the UCS rotation off.
    if (status == KyEdJig::kNull) {
      mSampledRotation = mDefaultRotation;
      return KyEdJig::kNormal;
    }
    if (status != KyEdJig::kNormal)
      return status;
    if (std::fabs(value - mSampledRotation) <= kGridAngleTolerance)
      return KyEdJig::kNoChange;
    mSampledRotation = value;
    return KyEdJig::kNormal;
  }
}

// Reshapes the working grid to the latest sample. The insertion and rotation states just move or
// turn it and return from the switch; the three size states break out of it and share the
// regeneration at the end.
template <class T, class I> bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::update()
{
  T* grid = this->preview();
  KyDbDatabase* db = this->database();
  if (!grid)
    return false;
  // Changes from the palette or a divide keyword are built first, so that the size states below
  // start from finished divisions.
  if (mDivisionsPending)
    buildWhileDragging();
  const double tolerance = KyGeContext::gTol.equalPoint();
  KyGeMatrix3d toUcs;
  qorGetWorldToUcsMatrix(toUcs, db);
  // Measured in UCS axes, so that x and y are the grid's width and depth even when the UCS is
  // turned in the world.
  KyGeVector3d d = mAppliedSecond - mAppliedInsertion;
  d.transformBy(toUcs);
  switch (mState) {
  case kInsertion:
    if (mSampledInsertion.isEqualTo(mAppliedInsertion))
      return false;
    mAppliedInsertion = mSampledInsertion;
    grid->setLocation(mAppliedInsertion);
    refreshAll();
    return true;
  case kCorner: {
    // Must come before the lines are cleared below: counts are read from the lines, and an evenly
    // divided axis with just its ends would come back as a count of 1.
    readBack();
    // A cursor level with the start point would give a grid without width or depth, so the last
    // usable size stays.
    if (std::fabs(d.x) <= tolerance || std::fabs(d.y) <= tolerance)
      return true;
    // The grid grows from the corner with the smallest UCS x and y.
    KyGePoint3d corner = grid->location(), second = mAppliedSecond;
    corner.transformBy(toUcs);
    second.transformBy(toUcs);
    if (d.x < 0)
      corner.x = second.x;
    if (d.y < 0)
      corner.y = second.y;
    KyGeMatrix3d toWorld;
    qorGetUcsToWorldMatrix(toWorld, db);
    grid->setLocation(corner.transformBy(toWorld));
    // The lines of the previous sample go, or addCountLines would add its lines to them and the
    // count would grow with each move of the cursor.
    clearGridLines(*gridUV(), kGridU);
    clearGridLines(*gridUV(), kGridV);
    mWidth = std::fabs(d.x);
    mDepth = std::fabs(d.y);
    setExtents();
    for (int axis : {kGridU, kGridV})
      if (byCount(axis)) {
        gridUV()->setLayoutType(axis, kGridEvenly);
        addCountLines(axis);
      }
    break;
  }
  case kOuterRadius: {
    readBack();
    const double r = d.length();
    const KyGeVector3d along = mAppliedSecond - mAppliedInsertion;
    // The direction of a vector without length means nothing, so a point on the centre counts as
    // angle 0. That and a point on the UCS x axis give no sweep and leave the grid alone.
    const double angle =
        r > tolerance ? qorGetUcsXAxis(db).angleTo(along, qorGetUcsZAxis(db)) : 0.0;
    if (r <= tolerance || angle <= kGridAngleTolerance)
      return true;
    // The inside radius is dragged in the state that follows, so the sector first reaches to the
    // centre. A point 5000 away at 90 degrees gives a quarter circle of radius 5000, drawn as a
    // single ring and a single sector.
    mInsideRadius = 0.0;
    mWidth = r;
    mAngle = angle;
    setExtents();
    setGridBay(grid, kGridU, r);
    setGridBay(grid, kGridV, angle);
    break;
  }
  case kInsideRadiusState: {
    readBack();
    const double s = std::fabs(mSampledInside);
    // The rings need some width: with an outer radius of 5000, an inside radius of 5000 or more is
    // ignored and the last one stays.
    if (s >= mWidth - tolerance)
      return true;
    // With an outer radius of 5000 and 2000 given here, a ring wider than 3000 is cut to 3000
    // before the offset is set.
    mInsideRadius = s;
    // The one ring shrinks to the inside radius, or the setter would
    // widen the grid beyond the radius given.
    if (gridUV()->uBaySize() > mWidth - s)
      setGridBay(grid, kGridU, mWidth - s);
    qorSetLayoutGridUStartOffset(grid, &mInsideRadius);
    break;
  }
  default:
    grid->setRotation(mSampledRotation - mUcsRotation);
    refreshAll();
    return true;
  }
  // The size states have brought the divisions up to date themselves; clearing the flag keeps the
  // next sample from building them a second time.
  regenerate(true);
  mDivisionsPending = false;
  mOutline = false;
  return true;
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::addGrid()
{
  T* grid = this->preview();
  KyDbDatabase* db = this->database();
  if (!grid || !db)
    return;
  // An outline holds one bay each way, so the real divisions are built before the copy is made,
  // and the outline is restored once the grid is in the drawing.
  if (mOutline) {
    qorPrintMessage(qorEdifexAppName(), mTexts.building);
    buildForAdding();
    kyutPrintf("..");
  }
  auto added = std::make_unique<T>();
  KyDbObjectId id;
  // The copy belongs to added until it is moved into the append, and is freed on return if copying
  // fails. Only a grid that reached the drawing goes on the list Undo works from.
  if (Base::copyElement(*grid, *added, db) == Kymo::eOk &&
      qorAppendToCurrentSpace(std::move(added), id) == Kymo::eOk)
    mAdded.push_back(id);
  persistSettings(false);
  if (mOutline) {
    kyutPrintf("..");
    shapeAsOutline();
    kyutPrintf("..");
  }
  // The next grid starts along the UCS x axis; the default rotation stays.
  grid->setRotation(-mUcsRotation);
  refreshAll();
}

// Keywords ------------------------------------------------------------------

template <class T, class I>
int QorUiPromptLayoutGrid2dCreateExTempl<T, I>::dispatchKeyword(KyEdJig::DragStatus status)
{
  // Answers in the terms of the phases: 2 asks for the point or value again, 1 ends the phase as
  // done. A keyword not enabled at the moment also gives 2, so it has no effect.
  int index = -1;
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kWidth:
    promptWidth(false);
    break;
  case kDepth:
    promptDepth();
    break;
  case kRadius:
    promptWidth(true);
    break;
  case kAngle:
    promptAngle();
    break;
  case kInside:
    promptInsideRadius();
    break;
  case kXSpacing:
    promptXSpacing();
    break;
  case kXCount:
    promptXCount();
    break;
  case kYSpacing:
    promptYSpacing();
    break;
  case kYCount:
    promptYCount();
    break;
  case kBay:
    promptBayAngle();
    break;
  case kXDivide:
    toggleXDivide();
    break;
  case kYDivide:
    toggleYDivide();
    break;
  case kSize:
    stopSizeOnScreen();
    break;
  case kGrid:
    promptDragLimit();
    break;
  case kSet:
    selectBoundary();
    break;
  case kSnap:
    // The one keyword that can finish a phase: a fitted grid already has its place, so there is no
    // point left to ask for.
    return fitToBoundary() ? 1 : 2;
  case kMatch:
    matchGrid();
    break;
  default:
    undoLastGrid();
    break;
  }
  return 2;
}

// Tries the answer on the working grid itself and repeats the question until the grid takes it or
// the user gives none. makeAsk builds a fresh prompt for each round, with the value in force as
// its default.
template <class T, class I>
template <class MakeAsk>
bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::askValue(double& value, GridSetter setter,
                                                          MakeAsk makeAsk)
{
  // Brings the default up to date with what a drag or the palette has made of the grid.
  readBack();
  for (;;) {
    auto ask = makeAsk();
    if (ask.acquire() != kQorPromptValue)
      return false;
    const double answer = ask.value();
    // What the setter changed with the value (a bay shrunk to a shorter
    // side) is the grid's now, and the prompt's.
    if (SUCCEEDED(setter(this->preview(), &answer))) {
      // The order keeps both: readBack takes over what the setter changed besides, and the
      // assignment after it makes sure that the value is the one typed.
      readBack();
      value = answer;
      return true;
    }
    qorPrintMessage(qorEdifexAppName(), mTexts.refused);
  }
}

template <class T, class I>
bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::askLength(unsigned textId, int kind, double& value,
                                                           GridSetter setter)
{
  return askValue(value, setter, [&] {
    return QorUiPrDistDef(qorEdifexText(textId).c_str(), nullptr, kind, value);
  });
}

template <class T, class I>
bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::askAngle(unsigned textId, double& value,
                                                          GridSetter setter)
{
  return askValue(value, setter, [&] {
    return QorUiPrAngleDef(qorEdifexText(textId).c_str(), nullptr, kQorNotNegative, value);
  });
}

// No setter tries a count out. It reaches the grid when valueTaken rebuilds the divisions, and the
// count keywords are offered for an axis by count only.
template <class T, class I>
bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::askCount(unsigned textId, int& value)
{
  readBack();
  QorUiPrIntDef ask(qorEdifexText(textId).c_str(), nullptr, kQorPositive, value);
  if (ask.acquire() != kQorPromptValue)
    return false;
  value = ask.value();
  return true;
}

// A typed value ends sizing on screen, or the next corner or radius drag would overwrite it. The
// whole grid is then rebuilt from the prompt's values, which may bring up the question about too
// many lines.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::valueTaken()
{
  if (specifyOnScreen())
    setSpecifyOnScreen(false);
  applyValues();
}

// Width and outer radius share mWidth and the U length; the flag just picks the text.
template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptWidth(bool radius)
{
  if (askLength(mTexts.values[radius ? 1 : 0], kQorPositive, mWidth, qorSetLayoutGridULength))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptDepth()
{
  if (askLength(mTexts.values[2], kQorPositive, mDepth, qorSetLayoutGridVLength))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptAngle()
{
  if (askAngle(mTexts.values[3], mAngle, qorSetLayoutGridVLength))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptInsideRadius()
{
  if (askLength(mTexts.values[4], kQorNotNegative, mInsideRadius, qorSetLayoutGridUStartOffset))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptXSpacing()
{
  if (askLength(mTexts.values[5], kQorPositive, mXBay, qorSetLayoutGridUBaySize))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptYSpacing()
{
  if (askLength(mTexts.values[6], kQorPositive, mYBay, qorSetLayoutGridVBaySize))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptBayAngle()
{
  if (askAngle(mTexts.values[7], mBayAngle, qorSetLayoutGridVBaySize))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptXCount()
{
  if (askCount(mTexts.values[8], mXCount))
    valueTaken();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptYCount()
{
  if (askCount(mTexts.values[9], mYCount))
    valueTaken();
}

// Switches between count and bay size. The palette shows the new layout at once, but an axis by
// count gets its inner lines at the next update(), through the flag divide() sets.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::toggleXDivide()
{
  mXByCount = !mXByCount;
  divide(kGridU);
  refreshAll();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::toggleYDivide()
{
  mYByCount = !mYByCount;
  divide(kGridV);
  refreshAll();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::stopSizeOnScreen()
{
  if (!specifyOnScreen())
    return;
  setSpecifyOnScreen(false);
  applyValues();
}

// The new limit is not applied to the grid as it stands; it counts from the next build onwards.
template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::promptDragLimit()
{
  QorUiPrIntDef ask(qorEdifexText(mTexts.dragLimit).c_str(), nullptr, kQorPositive, mDragLimit);
  if (ask.acquire() == kQorPromptValue)
    mDragLimit = ask.value();
}

template <class T, class I> bool QorUiPromptLayoutGrid2dCreateExTempl<T, I>::selectBoundary()
{
  QorUiPrEntity pick(qorPanelsText(kGridPickClosedPolyline).c_str(), nullptr);
  pick.addClass(KyDbPolyline::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return false;
  {
    // The inner block closes the polyline before the grid is given its id.
    KyDbOpenGuard<KyDbPolyline> polyline(pick.objectId(), KyDbOpenMode::eForRead);
    if (polyline && !polyline->isClosed()) {
      qorPrintMessage(qorPanelsAppName(), kGridPolylineNotClosed);
      return false;
    }
  }
  T* grid = this->preview();
  return grid && grid->setBoundary(pick.objectId()) == Kymo::eOk;
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::matchGrid()
{
  T* grid = this->preview();
  QorGeGridUV* uv = gridUV();
  if (!uv)
    return;
  QorUiPrEntity pick(qorEdifexText(mTexts.matchPick).c_str(), nullptr);
  pick.addClass(QorDbLayoutGrid2d::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The picked grid is opened here just for its shape and again further down for its values, so it
  // is not held open while the user answers the keyword question.
  int pickedShape = -1;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> picked(pick.objectId(), KyDbOpenMode::eForRead);
    if (!picked)
      return;
    pickedShape = picked->shapeType();
  }
  // A custom grid has no divisions to take over.
  if (pickedShape != grid->shapeType()) {
    qorShowWarning(qorEdifexText(mTexts.matchMismatch).c_str());
    return;
  }
  const bool radial = pickedShape == QorImpLayoutGrid2d::kRadial;
  QorKeywordArray what(qorEdifexAppName().c_str());
  static constexpr const char* kRectangular[] = {"Width", "Depth", "Xspacing", "Yspacing"};
  static constexpr const char* kRadialNames[] = {"Radius", "ANgle", "Xspacing", "Bay"};
  static constexpr int kRectangularTexts[] = {0, 1, 2, 3};
  static constexpr int kRadialTexts[] = {4, 5, 2, 6};
  // The text table holds the rectangular names at 0 to 3 and the radial ones at 4 to 6. Both
  // shapes take the X spacing from 2, which is why the radial row reads 4, 5, 2, 6.
  for (int k = 0; k < 4; ++k) {
    const auto [local, text] =
        mTexts.matchKeywords[std::size_t(radial ? kRadialTexts[k] : kRectangularTexts[k])];
    const char* global = radial ? kRadialNames[k] : kRectangular[k];
    if (local == QorLayoutGridPromptTexts::kNone)
      what.add(global, global, global, 1, 1);
    else
      what.add(local, global, text, 1, 1);
  }
  what.add(mTexts.matchKeywords[7].first, "ALL", mTexts.matchKeywords[7].second, 1, 1);
  // Index 4 is ALL, added after the four single values.
  what.setDefault(4);
  const unsigned promptId = mTexts.matchPrompt;
  const int chosen = qorAskKeywordIndex(
      what, [promptId](const std::string& list) { return gridJigText(promptId, list); });
  if (chosen < 0)
    return;
  // Answers 0 and 1 stand for the lengths of U and V, 2 and 3 for their divisions, and 4 for
  // everything. Yspacing, index 3, thus takes over the lines of V and leaves the lengths and U
  // alone.
  const auto wants = [chosen](int index) { return chosen == index || chosen == 4; };
  if (KyDbOpenGuard<QorDbLayoutGrid2d> picked(pick.objectId(), KyDbOpenMode::eForRead); picked) {
    const QorGeGridUV* source = picked->gridUV();
    for (int axis : {kGridU, kGridV})
      if (wants(axis))
        setGridLength(grid, axis, source->axis(axis).length);
    for (int axis : {kGridU, kGridV})
      if (wants(axis + 2)) {
        // The positions themselves are copied, so uneven lines come over as they are; the layout
        // type and bay size follow, so that the regeneration treats the axis like the picked one.
        copyGridLines(*uv, axis, source->lines(axis));
        uv->setLayoutType(axis, source->axis(axis).layoutType);
        uv->setBaySize(axis, source->axis(axis).baySize);
      }
    regenerate(true);
    // Otherwise the next update() would divide the grid by the prompt's own values and lose the
    // lines just copied.
    mDivisionsPending = false;
  }
  stopSizeOnScreen();
}

template <class T, class I> void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::undoLastGrid()
{
  if (mAdded.empty())
    return;
  // Opened for writing because it will be erased. When that fails the entry stays on the list, so
  // Undo can be tried again.
  KyDbOpenGuard<T> added(mAdded.back(), KyDbOpenMode::eForWrite);
  if (added.status() != Kymo::eOk) {
    qorTraceError(added.status());
    return;
  }
  // The working grid takes the place, size, rotation and divisions of the
  // grid taken back.
  if (T* grid = this->preview()) {
    // The copy has to come before the erase, while the grid still gives its values; the entry
    // leaves the list last.
    Base::copyElement(*added.get(), *grid, this->database());
    added->erase();
    mAdded.pop_back();
    refreshAll();
  }
}

// Palette -------------------------------------------------------------------

template <class T, class I>
void QorUiPromptLayoutGrid2dCreateExTempl<T, I>::onPropertyChanged(DISPID id)
{
  // The palette's value goes straight to the working grid, while the prompt's own values follow
  // later in applyPendingChanges. A property outside the groups, including an unknown id, is
  // passed over, so property is not null from here on.
  const QorAutomationProperty* property = this->settings()->automationClass().find(id);
  T* grid = this->preview();
  const GridPaletteGroup group = gridPaletteGroupOf(property);
  if (!grid || group == GridPaletteGroup::kNone)
    return;
  const double value = this->settings()->realProperty(id);
  const std::string_view name = property->name;
  HRESULT hr = S_OK;
  // The name gives the setter and the group gives the axis: YLength sets the length of V, XBaySize
  // the bay of U.
  if (group == GridPaletteGroup::kShape)
    hr = setPaletteShape(grid, value);
  else if (name.ends_with("Length"))
    hr = setGridLength(grid, group == GridPaletteGroup::kX ? kGridU : kGridV, value);
  else
    hr = setGridBay(grid, group == GridPaletteGroup::kX ? kGridU : kGridV, value);
  // A value the grid refuses goes back on the palette.
  if (FAILED(hr)) {
    this->showPreviewValues();
    return;
  }
  // Remembered by id, so several changes to one property before the next update count once.
  mPending.insert(id);
  mDivisionsPending = true;
}

// Carries palette changes from the grid into the prompt's values, so that the build that follows
// uses them. buildWhileDragging calls it before it divides.
template <class T, class I>
HRESULT QorUiPromptLayoutGrid2dCreateExTempl<T, I>::applyPendingChanges()
{
  if (mPending.empty())
    return S_OK;
  // The grid already holds all the changes, so with more than one pending everything is read back
  // in one go instead of group by group.
  if (mPending.size() > 1) {
    readBack();
    mPending.clear();
    return S_OK;
  }
  T* grid = this->preview();
  if (!grid)
    return E_FAIL;
  QorGeGridUV* uv = gridUV();
  if (!uv)
    return E_POINTER;
  const GridPaletteGroup group =
      gridPaletteGroupOf(this->settings()->automationClass().find(*mPending.begin()));
  const bool radial = grid->shapeType() == QorImpLayoutGrid2d::kRadial;
  switch (group) {
  case GridPaletteGroup::kShape:
    // The new shape takes the prompt's own values.
    mShape = grid->shapeType();
    // Here the flow is reversed: mShape comes from the grid, but sizes, bays and layout types go
    // from the prompt to the grid, so a switch of shape keeps the values last used for that shape.
    setExtents();
    setGridBay(grid, kGridU, mXBay);
    setGridBay(grid, kGridV, radial ? mBayAngle : mYBay);
    // A rectangle has no inside radius, so an offset left by the radial shape is taken away.
    if (!radial)
      uv->setStartOffset(kGridU, 0.0);
    uv->setLayoutType(kGridU, mXByCount ? kGridEvenly : kGridRepeat);
    uv->setLayoutType(kGridV, mYByCount ? kGridEvenly : kGridRepeat);
    break;
  case GridPaletteGroup::kX:
    // Length and division are read together even though one of them was changed, because a setter
    // can adjust the other: a bay larger than the grid widens it.
    mWidth = uv->uLength();
    if (uv->uLayoutType() == kGridEvenly) {
      mXByCount = true;
      mXCount = int(uv->lines(kGridU).size()) - 1;
    } else if (uv->uLayoutType() == kGridRepeat) {
      mXBay = uv->uBaySize();
      mXByCount = false;
    }
    if (radial)
      mInsideRadius = uv->uStartOffset();
    break;
  case GridPaletteGroup::kY:
    (radial ? mAngle : mDepth) = uv->vLength();
    if (uv->vLayoutType() == kGridEvenly) {
      mYByCount = true;
      mYCount = int(uv->lines(kGridV).size()) - 1;
    } else if (uv->vLayoutType() == kGridRepeat) {
      (radial ? mBayAngle : mYBay) = uv->vBaySize();
      mYByCount = false;
    }
    break;
  default:
    // Left for a derived prompt to take.
    return S_OK;
  }
  // Reached by the groups handled above; an id that is not one of them returns earlier and stays
  // pending.
  mPending.clear();
  return S_OK;
}

// The members are defined in a source file, so the compiler makes them only for the types named
// here. Another grid type needs a line of its own, or its prompt will not link.
template class QorUiPromptLayoutGrid2dCreateExTempl<QorDbCeilingGrid, QorCeilingGridSettings>;
