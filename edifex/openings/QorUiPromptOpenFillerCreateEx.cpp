// QorUiPromptOpenFillerCreateEx.cpp - the door, window, opening and
// window-assembly create prompt: its keywords and sampler, the placing loop
// (host, drags, one opening per accepted position), the placement along the
// wall, the keyword operations and the last-used values.
#include "QorUiPromptOpenFillerCreateEx.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbUnits.h"
#include "KyEdSelection.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGePlane.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorCurtainWallStyleLists.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbProfileDef.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWindowAssemblySettings.h"

namespace {

constexpr unsigned kOpeningHostPromptText = 4322;
constexpr unsigned kOpeningNoHostText = 4536;
constexpr unsigned kOpeningPositionPromptText = 6057;
constexpr unsigned kOpeningRotationPromptText = 6058;
constexpr unsigned kOpeningMatchPromptText = 6059;
constexpr unsigned kOpeningReferencePromptText = 7355;
constexpr unsigned kOpenFillerNotAnchoredText = 4538;
constexpr unsigned kOpeningHeadSillPromptText = 3972;
constexpr unsigned kOpeningHeightPromptText = 3973;
constexpr unsigned kOpeningLeafPromptText = 3974;
constexpr unsigned kOpeningOffsetPromptText = 3976;
constexpr unsigned kOpeningOpenPromptText = 3977;
constexpr unsigned kOpeningRisePromptText = 3978;
constexpr unsigned kOpeningWidthPromptText = 3979;

// Input controls of the sampler: points accept Enter and 3d coordinates.
constexpr int kOpeningPointControls = KyEdJig::kNullResponseAccepted |
                                      KyEdJig::kAccept3dCoordinates |
                                      KyEdJig::kAnyBlankTerminatesInput;
// Angles add ortho mode to the point controls. The null response they inherit is what lets the
// sampler see Enter as kNull and take the rotation offered.
constexpr int kOpeningAngleControls = kOpeningPointControls | KyEdJig::kGovernedByOrthoMode;

using Keywords = QorOpeningAddKeywords;

// One keyword a kind offers. The order of the rows becomes the order of the slots, both in
// mKeywords and in mKeywordOrder, so a row can be moved without touching the code that looks it
// up. The last two numbers are the starting state: the reference-off rows begin neither shown nor
// accepted, and refreshPrompt enables them while a reference point is on.
struct OpeningKeywordRow {
  Keywords::Keyword keyword;
  unsigned localId;
  const char* global;
  unsigned displayId;
  int shown;
  int accepted;
};
// The door's threshold row is the window's sill row.
constexpr OpeningKeywordRow kOpenFillerKeywordRows[] = {
    {Keywords::kStyle, 5392, "STyle", 4803, 1, 1},
    {Keywords::kWidth, 5395, "WIdth", 4806, 1, 1},
    {Keywords::kHeight, 5384, "HEight", 4795, 1, 1},
    {Keywords::kRise, 5390, "Rise", 4801, 1, 1},
    {Keywords::kLeaf, 5385, "Leaf", 4796, 1, 1},
    {Keywords::kOpening, 5389, "OPening", 4800, 1, 1},
    {Keywords::kHead, 5383, "HEAd", 4794, 1, 1},
    {Keywords::kSill, 5393, "THreshold", 4804, 1, 1},
    {Keywords::kAuto, 5382, "Auto", 4793, 1, 1},
    {Keywords::kOffset, 5388, "OFfset", 4799, 1, 1},
    {Keywords::kMatch, 5387, "Match", 4798, 1, 1},
    {Keywords::kUndo, 5394, "Undo", 4805, 1, 1},
    {Keywords::kCycleMeasureTo, 5381, "Cyclemeasureto", 6828, 1, 1},
    {Keywords::kReferenceOn, 5544, "REferencepointon", 6829, 1, 1},
    {Keywords::kReferenceOff, 5543, "REferencepointoff", 6830, 0, 0},
};
constexpr OpeningKeywordRow kOpeningWindowSillRow = {Keywords::kSill, 5391, "SIll", 4802, 1, 1};
// A window assembly's width is its length along the wall.
constexpr OpeningKeywordRow kAssemblyKeywordRows[] = {
    {Keywords::kStyle, 5392, "STyle", 4803, 1, 1},
    {Keywords::kWidth, 5386, "LEngth", 4797, 1, 1},
    {Keywords::kHeight, 5384, "HEight", 4795, 1, 1},
    {Keywords::kRise, 5390, "Rise", 4801, 1, 1},
    {Keywords::kHead, 5383, "HEAd", 4794, 1, 1},
    {Keywords::kSill, 5391, "SIll", 4802, 1, 1},
    {Keywords::kAuto, 5382, "Auto", 4793, 1, 1},
    {Keywords::kOffset, 5388, "OFfset", 4799, 1, 1},
    {Keywords::kMatch, 5387, "Match", 4798, 1, 1},
    {Keywords::kUndo, 5394, "Undo", 4805, 1, 1},
    {Keywords::kCycleMeasureTo, 5381, "Cyclemeasureto", 6828, 1, 1},
    {Keywords::kReferenceOn, 5544, "REferencepointon", 6829, 1, 1},
    {Keywords::kReferenceOff, 5543, "REferencepointoff", 6830, 0, 0},
};
// Shape and custom stand where the other kinds have their style, and there is no leaf or opening
// row. A keyword that a table lacks has no slot, and showing or enabling it does nothing.
constexpr OpeningKeywordRow kPlainOpeningKeywordRows[] = {
    {Keywords::kShape, 5413, "SHape", 4824, 1, 1},
    {Keywords::kCustom, 5407, "CUstom", 4818, 1, 1},
    {Keywords::kWidth, 5416, "WIdth", 4827, 1, 1},
    {Keywords::kHeight, 5409, "Height", 4820, 1, 1},
    {Keywords::kRise, 5412, "Rise", 4823, 1, 1},
    {Keywords::kHead, 5408, "HEAd", 4819, 1, 1},
    {Keywords::kSill, 5414, "SIll", 4825, 1, 1},
    {Keywords::kAuto, 5406, "Auto", 4817, 1, 1},
    {Keywords::kOffset, 5411, "Offset", 4822, 1, 1},
    {Keywords::kMatch, 5410, "Match", 4821, 1, 1},
    {Keywords::kUndo, 5415, "Undo", 4826, 1, 1},
    {Keywords::kCycleMeasureTo, 5381, "CYclemeasureto", 6828, 1, 1},
    {Keywords::kReferenceOn, 5544, "REferencepointon", 6829, 1, 1},
    {Keywords::kReferenceOff, 5543, "REferencepointoff", 6830, 0, 0},
};

/// The text of a door or window, or of a plain opening.
template <bool Plain> constexpr unsigned kindText(unsigned openFiller, unsigned plain)
{
  return Plain ? plain : openFiller;
}

/// The resource text formatted by the checked formatter; empty when it
/// does not take the arguments.
template <class... Args> std::string openingText(unsigned id, const Args&... args)
{
  std::string text;
  // The text is cleared on failure so that a prompt does not show what a failed formatting may
  // have left in it.
  if (!QorResourceManager::formatString(text, qorEdifexAppName(), id, args...))
    text.clear();
  return text;
}

/// The anchor of an entity, open while this lives.
class OpeningAnchor {
public:
  // Opening and closing must pair up, so the destructor closes just when the open gave an anchor.
  // Copying is deleted because a copy would close the same anchor a second time. The entity is
  // held by reference and has to outlive this object. Callers use short blocks to have the anchor
  // closed before they update the entity.
  explicit OpeningAnchor(QorDbGeo& entity) : mEntity(entity), mAnchor(entity.openAnchor()) {}
  ~OpeningAnchor()
  {
    if (mAnchor)
      mEntity.closeAnchor();
  }
  OpeningAnchor(const OpeningAnchor&) = delete;
  OpeningAnchor& operator=(const OpeningAnchor&) = delete;
  QorDbAnchorEntToCurve* curve() const { return QorDbAnchorEntToCurve::cast(mAnchor); }
  QorDbAnchor* get() const { return mAnchor; }

private:
  QorDbGeo& mEntity;
  QorDbAnchor* mAnchor;
};

/// A space boundary's edge as the line an opening on it is placed along,
/// the boundary open for read while the line lives.
class OpenFillerEdgeLine : public QorOpeningHostLine {
public:
  // The edge is kept by reference and belongs to the boundary, so the guard is moved in and held
  // as long as the line lives. Its curve is made once here, since each pointAt works on it.
  OpenFillerEdgeLine(KyDbOpenGuard<QorDbSpaceBoundary> boundary, const QorBoundaryEdge& edge)
      : mBoundary(std::move(boundary)), mEdge(edge), mCurve(edge.curve())
  {
    // Distances along the edge are counted from the curve's lower parameter, which need not be 0;
    // mStart keeps it for paramAtLength.
    KyGeInterval interval;
    mCurve->getInterval(interval);
    mStart = interval.lowerBound();
    mLength = mCurve->length(mStart, interval.upperBound());
  }
  double length() const override { return mLength; }
  KyGePoint3d pointAt(double along) const override
  {
    // The distance is clamped to the edge before it is turned into a parameter: on an edge of
    // 5000, -50 gives the start and 5200 gives the end.
    const KyGePoint2d at =
        mCurve->evalPoint(mCurve->paramAtLength(mStart, std::clamp(along, 0.0, mLength)));
    // The edge's curve is flat, so the point gets a z of 0 in the boundary's own coordinates and
    // goes through its matrix to reach the drawing's.
    KyGePoint3d point(at.x, at.y, 0.0);
    if (const KyGeMatrix3d* placed = mBoundary->ecsMatrix())
      point.transformBy(*placed);
    return point;
  }
  double distanceAlong(const KyGePoint3d& point) const override
  {
    return qorDistanceAlongEdge(*mBoundary.get(), mEdge, point);
  }
  bool flippedX(QorDbGeo& entity) const override
  {
    OpeningAnchor anchor(entity);
    const auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
    return onEdge && onEdge->flipX();
  }
  /// The anchor's offset runs to the start jamb: a flipped opening's
  /// location is its far one.
  void moveTo(QorDbGeo& entity, double along) const override
  {
    {
      // The block closes the anchor before the entity is brought up to date below. An entity
      // without a boundary anchor is left untouched.
      OpeningAnchor anchor(entity);
      auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
      if (!onEdge)
        return;
      KyGeBoundBlock3d box;
      KyGePoint3d low, high;
      if (const auto* shaped = QorDbEntity::cast(&entity);
          shaped && shaped->getLocalExtents(box) == Kymo::eOk)
        box.getMinMaxPoints(low, high);
      // As the anchor turns it: about the middle of its own extents.
      const double start = along - (onEdge->flipX() ? low.x + high.x : 0.0);
      // The offset just worked out runs from the edge's start, so measuring from the end is
      // switched off first. For a flipped opening with extents from 0 to 900, `along` 2900 becomes
      // the offset 2000: turned about its middle, its location then lies at 2000 + 900 = 2900
      // again. The offsets across and up are written back as they were.
      onEdge->setMeasuredFromEnd(false);
      onEdge->setOffsets(start, onEdge->acrossOffset(), onEdge->upOffset());
    }
    entity.setUpdateNeeded(true);
    entity.updateEcs(false);
  }

private:
  // Members are destroyed in reverse order, so the curve goes first and the boundary closes after
  // it. The edge reference is valid just as long as this guard holds the boundary open.
  KyDbOpenGuard<QorDbSpaceBoundary> mBoundary;
  const QorBoundaryEdge& mEdge;
  std::unique_ptr<KyGeCurve2d> mCurve;
  double mStart = 0.0;
  double mLength = 0.0;
};

/// Whether a plain opening of the shape has a rise of its own.
bool shapeRises(int code)
{
  // A throwaway shape of that code is asked. The sizes of 1.0 merely fill the constructor's
  // arguments; the answer wanted is whether the code has a rise.
  return QorOpeningShape(code, 1.0, 1.0, 0.0, 0.0, 0.0, 0).hasRise();
}

/// The first wall (or space boundary, when it takes one) of the current
/// selection; none without one.
KyDbObjectId openFillerSelectedHost(bool boundaries)
{
  // The ids are tried in the order the selection gives them, and what does not open or is of
  // another kind is passed over. With boundaries false, as for a window assembly, a selected
  // boundary does not count as a host.
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  for (KyDbObjectId id : selected) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity &&
        (QorDbWall::cast(entity.get()) || (boundaries && QorDbSpaceBoundary::cast(entity.get()))))
      return id;
  }
  return {};
}

bool openingDiffers(double a, double b)
{
  // Lengths closer than the point tolerance count as the same, so accepting an offered default
  // does not write the value again.
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

} // namespace

template <class T, class I>
QorUiPromptOpenFillerCreateEx<T, I>::QorUiPromptOpenFillerCreateEx(const char* styleDictName,
                                                                   const KyRxClass* styleClass)
    : QorUiPromptCreateStyleBasedEx<T, I>(styleDictName, styleClass),
      mKeywords(qorEdifexAppName().c_str())
{
  // The normal and angle of the user coordinate system are read once here. Sampled points and
  // angles are converted with them for the whole run.
  mUcsNormal = qorGetUcsZAxis(this->database());
  mUcsAngle = qorGetUcsRotationAngle(this->database());
  this->preview()->setObjectDefaults(this->database());
  // A new door or window draws its style's frame until it is given one of its own.
  if constexpr (kIsOpenFiller)
    this->preview()->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
  putSetting(kQorOpeningSillMode, CComVariant(std::int32_t(1)));
  // Rotations are stored relative to the user system's angle: with that angle at 0.5 the preview
  // starts at -0.5, and refreshPrompt, which adds the angle again, offers 0.
  this->preview()->setRotation(-mUcsAngle);
  this->preview()->updateEcs(false);
  const std::span<const OpeningKeywordRow> rows =
      kIsPlain      ? std::span<const OpeningKeywordRow>(kPlainOpeningKeywordRows)
      : kIsAssembly ? std::span<const OpeningKeywordRow>(kAssemblyKeywordRows)
                    : std::span<const OpeningKeywordRow>(kOpenFillerKeywordRows);
  for (const OpeningKeywordRow& listed : rows) {
    // Replacing the door's threshold row keeps its place in the list and its keyword, so the slot
    // numbers are the same for all kinds that share a table.
    const OpeningKeywordRow& row =
        !kIsDoor && listed.keyword == kSill ? kOpeningWindowSillRow : listed;
    mKeywords.add(row.localId, row.global, row.displayId, row.shown, row.accepted);
    // Must grow in step with mKeywords: the index that findEnabled gives in dispatchKeyword is
    // used directly on this list, and keywordSlot goes the other way.
    mKeywordOrder.push_back(row.keyword);
  }
  if constexpr (kIsPlain)
    if (QorDictProfileDef profiles(this->database()); profiles.isValid())
      profiles.getNameIdList(mProfiles);
}

template <class T, class I>
int QorUiPromptOpenFillerCreateEx<T, I>::keywordSlot(Keyword keyword) const
{
  // A kind without the keyword gives -1. showKeyword and enableKeyword test for that, which lets
  // refreshPrompt name keywords of other kinds without asking for the kind first.
  const auto found = std::find(mKeywordOrder.begin(), mKeywordOrder.end(), keyword);
  return found == mKeywordOrder.end() ? -1 : int(found - mKeywordOrder.begin());
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::showKeyword(Keyword keyword, bool shown)
{
  if (const int slot = keywordSlot(keyword); slot >= 0)
    mKeywords.setShown(shown ? 1 : 0, slot, slot);
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::enableKeyword(Keyword keyword, bool enabled)
{
  if (const int slot = keywordSlot(keyword); slot >= 0)
    mKeywords.setEnabled(enabled ? 1 : 0, slot, slot);
}

template <class T, class I> std::string QorUiPromptOpenFillerCreateEx<T, I>::registrySection() const
{
  // Each kind has a section of its own, so that the last width of a door is not offered for a
  // window. Renaming a section would make the values stored under the old name unreachable.
  return kIsDoor       ? "DoorAdd"
         : kIsPlain    ? "OpeningAdd"
         : kIsAssembly ? "WinAssemblyAdd"
                       : "WindowAdd";
}

// Placing values ------------------------------------------------------------

template <class T, class I>
int QorUiPromptOpenFillerCreateEx<T, I>::integerSetting(DISPID id, int missing) const
{
  CComVariant value;
  // A property that can't be read, or that is not stored as VT_I4, gives the fallback. putSetting
  // callers therefore wrap integers in std::int32_t, so that they are stored as the type read
  // here.
  if (FAILED(this->settings()->getProperty(id, &value)) || value.vt != VT_I4)
    return missing;
  return int(value.lVal);
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::insertMode() const
{
  // 0 places by the offset within the free span and is also the fallback; the other mode, 1,
  // places at the cursor.
  return integerSetting(kQorOpeningInsertMode, 0);
}

template <class T, class I>
bool QorUiPromptOpenFillerCreateEx<T, I>::putSetting(DISPID id, const CComVariant& value)
{
  // The preview holds no placing values: it need not hear of them.
  HRESULT result = E_FAIL;
  // The result starts as E_FAIL and is set inside the callback, so a callback that did not run
  // would count as a failure too.
  this->quietly([&] { result = this->settings()->putProperty(id, value); });
  return SUCCEEDED(result);
}

template <class T, class I> bool QorUiPromptOpenFillerCreateEx<T, I>::setInsertMode(int mode)
{
  return putSetting(kQorOpeningInsertMode, CComVariant(std::int32_t(mode)));
}

template <class T, class I> double QorUiPromptOpenFillerCreateEx<T, I>::insertOffset() const
{
  const double offset = this->settings()->realProperty(kQorOpeningInsertOffset);
  // A missing or unusable number must not reach the placement arithmetic, where it would spread
  // into the location; it counts as no offset.
  return std::isfinite(offset) ? offset : 0.0;
}

template <class T, class I> bool QorUiPromptOpenFillerCreateEx<T, I>::setInsertOffset(double offset)
{
  return putSetting(kQorOpeningInsertOffset, CComVariant(offset));
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::sillMode() const
{
  // 1 means that mInsertionHeight is the sill's height, 0 that it is the head's. A missing setting
  // and any nonzero number read as 1, so code that compares with 1 needs no further check.
  return integerSetting(kQorOpeningSillMode, 1) == 0 ? 0 : 1;
}

template <class T, class I> bool QorUiPromptOpenFillerCreateEx<T, I>::setSillMode(int mode)
{
  // The mode and the sill are read before the setting changes, because sillHeight() depends on the
  // mode. With a sill of 900 and a height of 1200, going to the head makes mInsertionHeight 2100;
  // going back makes it 900. A mode that was in force already leaves the height as it is.
  const int now = sillMode();
  const double sill = sillHeight();
  if (!putSetting(kQorOpeningSillMode, CComVariant(std::int32_t(mode ? 1 : 0))))
    return false;
  // The height in effect is now the other one of the same opening.
  if (now != sillMode())
    mInsertionHeight = sillMode() ? sill : sill + qorPlacedHeight(*this->preview());
  return true;
}

template <class T, class I> double QorUiPromptOpenFillerCreateEx<T, I>::sillHeight() const
{
  // Derived afresh at each call from mInsertionHeight and the preview's placed height. In head
  // mode a change of the height therefore moves the sill, while in sill mode it moves the head:
  // with the head held at 2100, raising the height from 1200 to 1300 lowers the sill from 900 to
  // 800.
  return sillMode() ? mInsertionHeight : mInsertionHeight - qorPlacedHeight(*this->preview());
}

template <class T, class I> double QorUiPromptOpenFillerCreateEx<T, I>::headHeight() const
{
  return sillHeight() + qorPlacedHeight(*this->preview());
}

template <class T, class I> double QorUiPromptOpenFillerCreateEx<T, I>::frameInset() const
{
  return qorFrameInset(*this->preview());
}

// The sampler and the placement --------------------------------------------

template <class T, class I> KyEdJig::DragStatus QorUiPromptOpenFillerCreateEx<T, I>::sampler()
{
  mTypedPosition = false; // a new sample places the preview again
  this->setKeywordList(mKeywordList.c_str());
  KyGePoint3d point;
  if (mPromptState == kRotationState) {
    this->setUserInputControls(kOpeningAngleControls);
    double angle = 0.0;
    const KyEdJig::DragStatus status = this->acquireAngle(angle, this->preview()->location());
    if (status == KyEdJig::kNull) {
      // Enter gives no angle, so the default that refreshPrompt showed is put in, and the sample
      // is reported as normal, which dragUntilAccepted takes as accepted.
      mSampleAngle = mDefaultAngle; // Enter takes the rotation offered
      return KyEdJig::kNormal;
    }
    if (status != KyEdJig::kNormal)
      return status;
    // An unchanged angle is reported as such, so that the preview is not worked out again for
    // nothing. dragState allows for a drag that ends on such a sample.
    if (std::fabs(angle - mSampleAngle) <= 1e-8)
      return KyEdJig::kNoChange;
    mSampleAngle = angle;
    return KyEdJig::kNormal;
  }
  this->setUserInputControls(kOpeningPointControls);
  // Here Enter is passed on as kNull, unlike for the rotation: it ends the placing loop.
  const KyEdJig::DragStatus status = this->acquirePoint(point);
  if (status != KyEdJig::kNormal)
    return status;
  if (mPromptState == kPositionState && mPlacementMode == kFree) {
    // Off a host the opening stands at its sill height above the plane of the user system. The
    // point is dropped onto the plane along the normal and then raised: one picked 350 above it
    // with a sill of 900 ends at 900, not at 1250. Points for a host or for a reference are left
    // as picked.
    const KyGePlane plane = qorGetUcsPlane(this->database());
    point = point - mUcsNormal * plane.signedDistanceTo(point) + mUcsNormal * sillHeight();
  }
  if (point.isEqualTo(mSamplePoint))
    return KyEdJig::kNoChange;
  mSamplePoint = point;
  return KyEdJig::kNormal;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::layOutPreview()
{
  // An assembly's layout must match its current size and style before it is shown or measured, so
  // this runs at the start of each update.
  if constexpr (kIsAssembly)
    if (T& preview = *this->preview(); preview.assemblyImp()->needsUpdate())
      preview.updateLayout();
}

template <class T, class I> bool QorUiPromptOpenFillerCreateEx<T, I>::update()
{
  layOutPreview();
  T& preview = *this->preview();
  if (mTypedPosition)
    return true; // re-placing it from the cursor would undo the typed value
  // The order of the tests matters. The reference and rotation states come before the placement
  // modes, because in them the cursor does not say where the opening stands: a reference pick
  // leaves the preview alone, and a rotation turns it in place.
  if (mPromptState == kReferenceState) {
    mDimensionPrompting.setRefPoint(mSamplePoint);
    return true;
  }
  if (mPromptState == kRotationState) {
    preview.setRotation(mSampleAngle - mUcsAngle);
    return true;
  }
  if (mPlacementMode == kFree) {
    preview.setLocation(mSamplePoint);
    return true;
  }
  // On a boundary the anchor receives offsets directly; in a wall a location is set and the
  // anchor's flips follow from it.
  const int mode = insertMode();
  if (mPlacementMode == kInSpaceBoundary) {
    placeOnBoundary(mode);
    mDimensionPrompting.updateDimensions(preview, mode, mSamplePoint);
    return true;
  }
  bool pastCentre = false;
  // With mode 0 the location comes from the free span and pastCentre says which half the cursor is
  // in. At the cursor itself pastCentre stays false, so the opening is not flipped along the wall.
  preview.setLocation(mode == 0 ? placeByOffset(pastCentre) : mSamplePoint);
  mDimensionPrompting.updateDimensions(preview, mode, mSamplePoint);
  // Runs last, because the side of the cursor is measured against the place the preview has just
  // been given.
  orientFromCursor(pastCentre);
  return true;
}

template <class T, class I>
KyDbDimDataPtrArray* QorUiPromptOpenFillerCreateEx<T, I>::dimData(double dimScale)
{
  return mDimensionPrompting.dimData(dimScale);
}

template <class T, class I>
Kymo::ErrorStatus QorUiPromptOpenFillerCreateEx<T, I>::setDimValue(const KyDbDimData* dimension,
                                                                   double value)
{
  mDimensionPrompting.setValue(*this->preview(), dimension, value, insertMode(), mSamplePoint);
  // Set before the preview is announced as changed. update() then leaves the typed place alone,
  // also when dragState calls it after the position was accepted, until the sampler takes a new
  // sample.
  mTypedPosition = true;
  this->previewChanged();
  return Kymo::eOk;
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::limitToFreeSpan(const QorDbWall& wall,
                                                          QorOpeningSpan& curve) const
{
  // The preview's own range up the wall: neighbours beside it limit it.
  const double height = qorPlacedHeight(*this->preview());
  // The vertical range counts because a neighbour may stand above or below the opening. Held by
  // its head at 2100 with a height of 1200, the preview covers 900 to 2100.
  const double bottom = sillMode() ? mInsertionHeight : mInsertionHeight - height;
  curve = qorLimitToFreeSpan(curve, qorDistanceAlongWall(wall, mSamplePoint),
                             qorWallSpanNeighbours(wall, bottom, bottom + height));
}

template <class T, class I> std::string QorUiPromptOpenFillerCreateEx<T, I>::freeSpanWarning() const
{
  const KyDbOpenGuard<QorDbWall> wall(hostWallId(), KyDbOpenMode::eForRead);
  if (!wall)
    return {};
  // Starts from the whole wall and narrows the span to the one around the last sample.
  QorOpeningSpan span{0.0, wall->length()};
  limitToFreeSpan(*wall.get(), span);
  const double width = qorPlacedWidth(*this->preview());
  // The point tolerance keeps an opening that just fills its span from being reported. With a free
  // span of 800, a width of 900 gives the message and a width of 800 gives none. It is a message
  // alone: commitOpening adds the opening all the same.
  if (width <= span.length() + KyGeContext::gTol.equalPoint())
    return {};
  return std::string("\nWarning: the ") +
         (kIsDoor       ? "door"
          : kIsPlain    ? "opening"
          : kIsAssembly ? "window assembly"
                        : "window") +
         " is " + kydbLengthText(width) + " wide, wider than the free span of " +
         kydbLengthText(span.length()) + " in its wall.";
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<
    T, I>::QorOpeningDimensionPromptingOpenFiller::limitCurveToFreeSpan(QorOpeningSpan& curve)
{
  // A wall host is tried first. With a boundary host hostWallId() is null and the boundary's edge
  // limits the span instead. When neither opens or the edge is not found, the span stays as it
  // came in.
  if (const KyDbOpenGuard<QorDbWall> wall = openWall(); wall) {
    mOwnerPrompt.limitToFreeSpan(*wall.get(), curve);
    return;
  }
  const KyDbOpenGuard<QorDbSpaceBoundary> boundary(mOwnerPrompt.hostBoundaryId(),
                                                   KyDbOpenMode::eForRead);
  const int edgeId = mOwnerPrompt.hostEdgeId();
  if (const QorBoundaryEdge* edge =
          boundary ? std::as_const(*boundary.get()).edgeById(edgeId) : nullptr)
    curve = qorLimitToFreeSpan(
        curve, qorDistanceAlongEdge(*boundary.get(), *edge, mOwnerPrompt.mSamplePoint),
        qorBoundarySpanNeighbours(*boundary.get(), edgeId));
}

template <class T, class I>
std::unique_ptr<QorOpeningHostLine>
QorUiPromptOpenFillerCreateEx<T, I>::QorOpeningDimensionPromptingOpenFiller::hostLine() const
{
  // The base class's answer is used when it gives a line. Otherwise the line of the boundary's
  // edge is built, and without an edge there is none.
  if (std::unique_ptr<QorOpeningHostLine> wall = QorOpeningDimensionPrompting<T>::hostLine())
    return wall;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(mOwnerPrompt.hostBoundaryId(), KyDbOpenMode::eForRead);
  const QorBoundaryEdge* edge =
      boundary ? std::as_const(*boundary.get()).edgeById(mOwnerPrompt.hostEdgeId()) : nullptr;
  if (!edge)
    return nullptr;
  // The guard is handed over together with the edge. Moving the guard does not move the boundary
  // it holds open, so the reference to the edge stays valid.
  return std::make_unique<OpenFillerEdgeLine>(std::move(boundary), *edge);
}

template <class T, class I>
KyDbOpenGuard<QorDbWall>
QorUiPromptOpenFillerCreateEx<T, I>::QorOpeningDimensionPromptingOpenFiller::openWall() const
{
  return KyDbOpenGuard<QorDbWall>(mOwnerPrompt.hostWallId(), KyDbOpenMode::eForRead);
}

template <class T, class I> KyDbObjectId QorUiPromptOpenFillerCreateEx<T, I>::hostWallId() const
{
  // The anchor's kind tells the host: an anchor of another kind, or none, gives a null id. Callers
  // use this to find out whether a wall is the host at all.
  OpeningAnchor anchor(*this->preview());
  return QorDbAnchorOpeningBaseToWall::cast(anchor.get()) ? anchor.curve()->curveId()
                                                          : KyDbObjectId();
}

template <class T, class I>
KyGePoint3d QorUiPromptOpenFillerCreateEx<T, I>::placeByOffset(bool& pastCentre)
{
  T& preview = *this->preview();
  KyDbOpenGuard<QorDbWall> wall(hostWallId(), KyDbOpenMode::eForRead);
  // Without a wall, an anchor or a point on the wall, the sample itself is the answer, so update()
  // still has a location to set. pastCentre keeps the caller's value when the wall does not open.
  if (!wall)
    return mSamplePoint;
  const double cursor = qorDistanceAlongWall(*wall.get(), mSamplePoint);
  QorOpeningSpan span{0.0, wall->length()};
  limitToFreeSpan(*wall.get(), span);
  // The placement is worked out within the free span and has to be moved back by span.lo. On a
  // wall of 5000 whose free span runs from 2000 to 5000, a cursor at 2500 goes in as 500 of 3000,
  // and a result of 100 means 2100 along the wall. The offset is reduced by the frame's inset, so
  // with an offset of 150 and an inset of 50 it goes in as 100.
  const QorThirdsPlacement place = qorPlaceByThirds(
      span.length(), cursor - span.lo, qorPlacedWidth(preview), insertOffset() - frameInset());
  pastCentre = place.pastCentre;
  OpeningAnchor anchor(preview);
  if (!anchor.curve())
    return mSamplePoint;
  // The flips of the previous sample are cleared before the new justification is set;
  // orientFromCursor sets them again afterwards from pastCentre and the cursor's side.
  anchor.curve()->setFlipX(false);
  anchor.curve()->setFlipY(false);
  // A window's anchor holds its middle; the location set next is worked
  // back into the anchor, so it stands where placed all the same.
  anchor.curve()->xAnchor().setObjectJustification(kIsWindow ? 0 : place.justification);
  KyGePoint3d location;
  if (wall->getPointAtParam(span.lo + place.location, location) != Kymo::eOk)
    return mSamplePoint;
  return location;
}

template <class T, class I> KyDbObjectId QorUiPromptOpenFillerCreateEx<T, I>::hostBoundaryId() const
{
  OpeningAnchor anchor(*this->preview());
  const auto* boundary = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
  // Null without a boundary anchor, just as hostWallId() is without a wall anchor. The host is
  // read from the preview's anchor at each call, so no second record of it has to be kept in step.
  return boundary ? boundary->boundaryId() : KyDbObjectId();
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::hostEdgeId() const
{
  OpeningAnchor anchor(*this->preview());
  const auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
  return onEdge ? onEdge->edgeId() : 0;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::placeOnBoundary(int mode)
{
  T& preview = *this->preview();
  const KyDbOpenGuard<QorDbSpaceBoundary> opened(hostBoundaryId(), KyDbOpenMode::eForRead);
  if (!opened)
    return; // the preview stays where it stood
  const QorDbSpaceBoundary& boundary = *opened.get();
  // The edge nearest the cursor takes the opening: the cursor may cross
  // from one edge to the next while it drags.
  const int edgeId = mEdgeIndex.nearestEdge(boundary, mSamplePoint);
  // When no edge is found the preview keeps its last place.
  const QorBoundaryEdge* edge = boundary.edgeById(edgeId);
  if (!edge)
    return;
  const double cursor = qorDistanceAlongEdge(boundary, *edge, mSamplePoint);
  double along = cursor;
  bool pastCentre = false; // placed at the cursor, its hinge stays at its start
  if (mode == 0) {
    const std::unique_ptr<KyGeCurve2d> curve = edge->curve();
    KyGeInterval interval;
    curve->getInterval(interval);
    // The same steps as in a wall, counted along the edge's length: the whole edge is limited to
    // the free span around the cursor, and the placement in it is moved back by the span's start.
    // Mode 1 skips them and uses the cursor's own distance.
    const QorOpeningSpan whole{0.0, curve->length(interval.lowerBound(), interval.upperBound())};
    const QorOpeningSpan span =
        qorLimitToFreeSpan(whole, cursor, qorBoundarySpanNeighbours(boundary, edgeId));
    const QorThirdsPlacement place = qorPlaceByThirds(
        span.length(), cursor - span.lo, qorPlacedWidth(preview), insertOffset() - frameInset());
    along = span.lo + place.location;
    pastCentre = place.pastCentre;
  }
  {
    OpeningAnchor anchor(preview);
    auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
    if (!onEdge)
      return;
    // The anchor stands the opening's start side at the offset along the
    // edge and its bottom at the offset up: the head's height is the sill's
    // plus the opening's. A flip along turns it about its middle, in place.
    onEdge->setEdgeId(edgeId);
    // The sill height is written in both measuring modes, since this anchor knows no justification
    // by the head. With a head of 2100 and a height of 1200 the offset up is 900.
    onEdge->setOffsets(along, 0.0, sillHeight());
    onEdge->setMeasuredFromEnd(false);
    onEdge->setFlipX(pastCentre);
  }
  // The preview has to stand in its new place before the cursor's side is measured, because
  // cursorAcross() uses its coordinate system. The block above has closed the anchor by now.
  preview.setUpdateNeeded(true);
  preview.updateEcs(false);
  const double across = cursorAcross();
  if (across > 0.0)
    return;
  // The swing goes to the cursor's side of the edge.
  {
    OpeningAnchor anchor(preview);
    auto* onEdge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get());
    // The side was measured with the present flip in effect, so a negative value means that the
    // flip is wrong as it stands and has to be turned over. Exactly on the edge the flip is
    // cleared.
    onEdge->setFlipY(across < 0.0 && !onEdge->flipY());
  }
  preview.setUpdateNeeded(true);
  preview.updateEcs(false);
}

// The sample's y in the preview's own coordinates: its sign gives the side of the opening the
// cursor is on. As those coordinates follow the flips, the sign is relative to how the preview is
// turned now, and the callers turn it over instead of setting a fixed side.
template <class T, class I> double QorUiPromptOpenFillerCreateEx<T, I>::cursorAcross() const
{
  KyGeMatrix3d inverse;
  this->preview()->getInverseEcs(inverse);
  return KyGePoint3d(mSamplePoint).transformBy(inverse).y;
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::orientFromCursor(bool pastCentre)
{
  T& preview = *this->preview();
  const double across = cursorAcross();
  {
    OpeningAnchor anchor(preview);
    QorDbAnchorEntToCurve* curve = anchor.curve();
    if (!curve)
      return;
    // A wall anchor can hold either height directly: a sill of 900 goes in as offset 900 with
    // justification 2, a head of 2100 as offset 2100 with justification 0. Offset and
    // justification have to be written as a pair, or the opening would move by its own height.
    curve->zAnchor().setOffset(mInsertionHeight);
    curve->zAnchor().setObjectJustification(sillMode() ? 2 : 0);
    // The swing goes to the cursor's side; the hinge to the jamb it passed.
    if (across < 0.0)
      curve->setFlipY(!curve->flipY());
    else if (across == 0.0)
      curve->setFlipY(false);
    curve->setFlipX(pastCentre);
  }
  preview.setUpdateNeeded(true);
  preview.updateEcs(false);
}

// The placing loop ----------------------------------------------------------

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::doPrompt()
{
  // The result 0 comes from a host pick that was stopped; the whole prompt ends with it and
  // nothing is created. Enter at that pick is no such case and goes on with a free placement.
  if (selectHost() == 0)
    return 0;
  // Placing by the free span needs a container; the user did not choose
  // the switch, so the next run does not inherit it.
  if (kIsPlain && mPlacementMode == kFree && insertMode() == 0) {
    setInsertMode(1);
    // persistSettings writes what differs from mRemembered. With both set to 1 no difference is
    // seen, so the registry keeps the mode the user last chose.
    mRemembered.insertMode = 1;
  }
  for (;;) {
    int result;
    // A reference pick takes the place of one round of the loop. The pending mark is cleared
    // whatever its result, or the next round would ask for the point again.
    if (mDimensionPrompting.refPickPending()) {
      result = pickReferencePoint();
      mDimensionPrompting.setRefPickPending(false);
      // The line starts at the point's foot on the wall, not where the cursor last was.
      if (mDimensionPrompting.refPointOn() && mPlacementMode != kFree)
        mDimensionPrompting.updateDimensions(*this->preview(), insertMode(), mSamplePoint);
      if (mDimensionPrompting.refPointOn())
        mDimensionPrompting.showRefMonitor(mDimensionPrompting.refPoint(),
                                           mDimensionPrompting.basePoint());
    } else {
      result = dragPosition();
      // In a host the accepted position settles the opening, since its direction follows the host.
      // Placed freely, it still needs its rotation, and it is created after that one is accepted
      // too.
      if (result == kAccepted && mPlacementMode != kFree) {
        commitOpening();
        continue;
      }
      if (result == kAccepted)
        result = dragRotation();
    }
    if (result == kEndLoop)
      break;
    // kRestart falls through both tests and begins the next round. That is how a keyword which
    // turns the reference point on or off gets back to the top.
    if (result == kAccepted)
      commitOpening();
  }
  // The reference line is taken down on the way out, so that it does not stay on the screen after
  // the prompt has ended.
  if (mDimensionPrompting.refPointOn())
    mDimensionPrompting.removeRefMonitor();
  mDimensionPrompting.setRefPointOn(false);
  return kRestart;
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::selectHost()
{
  if (!this->seedId().isNull())
    return 1; // the matched opening's anchor came with it
  // A window assembly stands in walls only.
  KyDbObjectId hostId = openFillerSelectedHost(!kIsAssembly);
  // Turns until there is a host or Enter is given. Enter leaves the id null, and attachToHost then
  // places freely. Any other result without a value ends the prompt.
  while (hostId.isNull()) {
    const unsigned text = kIsAssembly ? 6006 : kindText<kIsPlain>(kOpeningHostPromptText, 4323);
    QorUiPrEntity pick(qorEdifexText(text).c_str(), "DBOX");
    pick.addClass(QorDbWall::desc(), 0);
    if (!kIsAssembly)
      pick.addClass(QorDbSpaceBoundary::desc(), 0);
    pick.setAllowNone(1);
    const int result = pick.acquire();
    if (result == kQorPromptKeyword && kIsOpenFiller) {
      // What was selected meanwhile (the keyword a dialog sends) may be the host.
      hostId = openFillerSelectedHost(true);
      continue;
    }
    if (result == kQorPromptNone)
      break;
    if (result != kQorPromptValue)
      return 0;
    hostId = pick.objectId();
    // The picked point becomes the first sample, so that the preview appears where the host was
    // picked.
    mSamplePoint = qorUcsToWorldPoint(pick.pickPoint());
  }
  attachToHost(hostId);
  return 1;
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::attachToHost(KyDbObjectId hostId)
{
  T& preview = *this->preview();
  mDimensionPrompting.hideDimensions();
  // The guard is a temporary: the test opens the wall for this one statement and has it closed
  // before the anchor is attached.
  const bool isWall = !hostId.isNull() && KyDbOpenGuard<QorDbWall>(hostId, KyDbOpenMode::eForRead);
  if (!isWall && !kIsAssembly && attachToBoundary(hostId))
    return;
  // Reached by an id that is neither a wall nor a boundary that could take the opening. The user
  // is told, and the placement goes on freely.
  if (!hostId.isNull() && !isWall)
    qorPrintMessage(qorEdifexAppName(), kindText<kIsPlain>(kOpeningNoHostText, 4537));
  if (!isWall) {
    mPlacementMode = kFree;
    preview.releaseAnchor();
    this->previewChanged();
    return;
  }
  mPlacementMode = kInWall;
  // The anchor is given its height, justification and curve first and then handed to the preview,
  // which owns it from there on. The same pair of offset and justification is written again by
  // orientFromCursor at each sample.
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->zAnchor().setOffset(mInsertionHeight);
  anchor->zAnchor().setObjectJustification(sillMode() ? 2 : 0);
  anchor->zAnchor().setBaseReference(0);
  anchor->setCurve(hostId);
  preview.setAnchor(std::move(anchor));
  mDimensionPrompting.updateDimensions(preview, insertMode(), mSamplePoint);
  // Places and orients the preview once for the sample at hand, so that it has a sound anchor
  // before the first drag.
  bool pastCentre = false;
  placeByOffset(pastCentre);
  orientFromCursor(pastCentre);
  this->previewChanged();
}

template <class T, class I>
bool QorUiPromptOpenFillerCreateEx<T, I>::attachToBoundary(KyDbObjectId hostId)
{
  int edgeId = 0;
  // The first edge is a stand-by that makes the anchor complete; placeOnBoundary moves it to the
  // edge nearest the sample. The guard is closed before the anchor is built.
  if (const KyDbOpenGuard<QorDbSpaceBoundary> opened(hostId, KyDbOpenMode::eForRead); opened)
    if (const QorBoundaryEdge* first = std::as_const(*opened.get()).edgeAt(0))
      edgeId = first->id();
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToSpaceBoundary>();
  // A boundary without an edge has nowhere to stand the opening.
  if (edgeId == 0 || anchor->setBoundary(hostId) != Kymo::eOk ||
      anchor->setEdgeId(edgeId) != Kymo::eOk ||
      anchor->setOffsets(0.0, 0.0, sillHeight()) != Kymo::eOk)
    return false;
  // The state changes after each step that can fail. On false, the mode and the preview's anchor
  // are as they were, and attachToHost falls back to a free placement.
  mPlacementMode = kInSpaceBoundary;
  this->preview()->setAnchor(std::move(anchor));
  placeOnBoundary(insertMode());
  this->previewChanged();
  return true;
}

template <class T, class I>
KyEdJig::DragStatus QorUiPromptOpenFillerCreateEx<T, I>::dragState(int state)
{
  // The state is set first because both refreshPrompt and the sampler choose by it.
  mPromptState = state;
  refreshPrompt();
  const KyEdJig::DragStatus status = this->drag();
  // The host may end a drag on a sample it was told had not changed.
  if (status == KyEdJig::kNormal)
    update();
  return status;
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::pickReferencePoint()
{
  for (;;) {
    mPromptState = kReferenceState;
    this->setKeywordList("");
    this->setDispPrompt(qorEdifexText(kOpeningReferencePromptText).c_str());
    const KyEdJig::DragStatus status = this->drag();
    if (status == KyEdJig::kNormal) {
      update();
      return kRestart;
    }
    // Enter and cancel both end the whole placing loop here, not just the pick. Any status that is
    // neither of them nor a point starts the drag again.
    if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
      return kEndLoop;
  }
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::dragUntilAccepted(int state)
{
  for (;;) {
    const KyEdJig::DragStatus status = dragState(state);
    if (status == KyEdJig::kNormal)
      return kAccepted;
    if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
      return kEndLoop;
    // Positive statuses are keyword numbers. A keyword that was dealt with keeps the loop in the
    // same state, so the user goes on dragging; one that needs doPrompt to act, such as the
    // reference keywords, leaves with its result.
    if (status > 0) {
      if (const int result = dispatchKeyword(status); result != kKeywordDone)
        return result;
      // The preview takes what the keyword changed (its sill or head, its
      // size) now: the next sample may be where the cursor already was.
      update();
    }
  }
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::dragPosition()
{
  return dragUntilAccepted(kPositionState);
}

template <class T, class I> int QorUiPromptOpenFillerCreateEx<T, I>::dragRotation()
{
  const int result = dragUntilAccepted(kRotationState);
  // The accepted angle is kept as the default. A rotation that was not accepted leaves the former
  // one.
  if (result == kAccepted)
    mDefaultAngle = mSampleAngle;
  return result;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::refreshPrompt()
{
  // Undo is offered once this prompt has created something that is still on its list.
  enableKeyword(kUndo, !mCreatedIds.empty());
  enableKeyword(kHead, true);
  enableKeyword(kSill, true);
  // The keyword is taken out of the list shown, but its acceptance is not changed here.
  showKeyword(kOpening, false);
  bool rise = false, leaf = false;
  styleShape(rise, leaf);
  showKeyword(kRise, rise);
  showKeyword(kLeaf, leaf);
  if constexpr (kIsPlain) {
    enableKeyword(kCustom, mProfiles.count() > 0);
    showKeyword(kAuto, mPlacementMode != kFree);
    // The offset matters to placing by the free span alone, so a plain opening needs both a host
    // and mode 0 to have it listed. The other kinds go by the mode.
    showKeyword(kOffset, mPlacementMode != kFree && insertMode() == 0);
  } else {
    showKeyword(kOffset, insertMode() == 0);
  }
  const bool referenced = mDimensionPrompting.refPointOn();
  enableKeyword(kReferenceOn, !referenced);
  enableKeyword(kReferenceOff, referenced);
  std::string list;
  // Both strings are built after the changes above, because they reflect which keywords are shown
  // and enabled at that moment. mKeywordList is kept, since the sampler sets it again at each
  // sample.
  mKeywords.bracketList(list);
  mKeywords.keywordString(mKeywordList);
  this->setKeywordList(mKeywordList.c_str());
  if (mPromptState == kRotationState) {
    // Adds the user system's angle that the stored rotation leaves out. The sampler takes this
    // same number when Enter is given, so what is shown and what is taken agree.
    mDefaultAngle = this->preview()->rotation() + mUcsAngle;
    std::string angle;
    qorFormatAngle(mDefaultAngle, angle, -1, -1);
    this->setDispPrompt(
        openingText(kindText<kIsPlain>(kOpeningRotationPromptText, 6062), list, angle).c_str());
    return;
  }
  this->setDispPrompt(
      openingText(kindText<kIsPlain>(kOpeningPositionPromptText, 6061), list).c_str());
}

template <class T, class I>
int QorUiPromptOpenFillerCreateEx<T, I>::dispatchKeyword(int keywordNumber)
{
  int index = -1;
  // A number that belongs to no enabled keyword is ignored, and the drag goes on.
  if (!mKeywords.findEnabled(keywordNumber, index) || index >= int(mKeywordOrder.size()))
    return kKeywordDone;
  switch (mKeywordOrder[index]) {
  case kStyle:
    onKeywordStyle();
    break;
  case kShape:
    onKeywordShape();
    break;
  case kCustom:
    onKeywordCustom();
    break;
  case kWidth:
    onKeywordWidth();
    break;
  case kHeight:
    onKeywordHeight();
    break;
  case kRise:
    onKeywordRise();
    break;
  case kLeaf:
    onKeywordLeaf();
    break;
  case kOpening:
    onKeywordOpening();
    break;
  case kHead:
    onKeywordHead();
    break;
  case kSill:
    onKeywordSill();
    break;
  case kAuto:
    onKeywordAuto();
    break;
  case kOffset:
    onKeywordOffset();
    break;
  case kMatch:
    onKeywordMatch();
    break;
  case kUndo:
    onKeywordUndo();
    break;
  case kCycleMeasureTo:
    mDimensionPrompting.cycleMeasureTo();
    break;
  case kReferenceOn:
    // The point itself is not asked for here. The pending mark makes doPrompt call
    // pickReferencePoint in its next round, and kRestart leads there.
    mDimensionPrompting.setRefPickPending(true);
    mDimensionPrompting.setRefPointOn(true);
    return kRestart;
  // The reference-off keyword ends up here: the remaining mark, the point and its line on the
  // screen are all cleared together.
  default:
    mDimensionPrompting.setRefPickPending(false);
    mDimensionPrompting.setRefPointOn(false);
    mDimensionPrompting.removeRefMonitor();
    return kRestart;
  }
  return kKeywordDone;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::commitOpening()
{
  T& preview = *this->preview();
  // Worked out before the new opening joins the wall, but printed after it was added, so an
  // opening that could not be made gives no warning.
  const std::string warning = mPlacementMode == kInWall ? freeSpanWarning() : std::string();
  auto made = std::make_unique<T>();
  if (this->copyElement(preview, *made, this->database()) != Kymo::eOk)
    return;
  // Anchored and laid out before it is in the drawing, where it might not
  // open again (on a locked layer) and would stand free of its wall, empty;
  // one that can't be anchored is not added.
  if constexpr (kIsAssembly)
    made->updateLayout();
  if (mPlacementMode != kFree) {
    std::unique_ptr<QorDbAnchor> copy;
    // The new opening gets a copy; the preview keeps its own anchor for the next position in the
    // loop. The preview's anchor is closed again at the end of this statement.
    if (OpeningAnchor anchor(preview); anchor.get())
      copy = qorCopyOfAnchor(*anchor.get());
    if (const Kymo::ErrorStatus es = made->setAnchor(std::move(copy)); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      qorPrintMessage(qorEdifexAppName(), kOpenFillerNotAnchoredText);
      return;
    }
  }
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk)
    return; // said so; the loop goes on
  // The warning goes in as an argument and not as the format, so a percent sign in it is printed
  // as it is.
  kyutPrintf("%s", warning.c_str());
  // Recorded after the append succeeded, which keeps the undo list to openings that are in the
  // drawing. The settings are saved after each opening, so they last even if a later one is
  // cancelled.
  mCreatedIds.push_back(id);
  qorTellElementCopied(this->seedId(), id);
  persistSettings(false);
}

// Keyword operations ----------------------------------------------------------

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::styleShape(bool& rise, bool& leaf) const
{
  // The rise and leaf come from a different source for each kind: the shape of a plain opening
  // itself, the style of an assembly, or the style's flags of a door or window. Only the last can
  // have a leaf. refreshPrompt lists keywords by these flags and styleHas tests them again.
  if constexpr (kIsPlain) {
    rise = shapeRises(this->preview()->shapeCode());
    leaf = false;
  } else if constexpr (kIsAssembly) {
    rise = true; // a drawing of a newer release leaves it offered
    qorWindowAssemblyStyleHasRise(this->preview()->styleId(), rise);
    leaf = false;
  } else {
    QorUiCmdOpenFiller::getStyleShapeFlags(this->preview()->styleId(), rise, leaf);
  }
}

template <class T, class I>
bool QorUiPromptOpenFillerCreateEx<T, I>::askLength(unsigned textId, int kind, double current,
                                                    double& value) const
{
  QorUiPrDistDef ask(qorEdifexText(textId).c_str(), nullptr, kind, current);
  // On false `value` is left as the caller set it, and the callers test the result before they
  // read it.
  if (ask.acquire() != kQorPromptValue)
    return false;
  value = ask.value();
  return true;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordStyle()
{
  // The settings object tells the preview of the name it was given.
  qorPromptStyleNameDefault(this->styleNames(), this->settingsUnknown());
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::askPreviewLength(unsigned textId,
                                                           double (T::*get)() const,
                                                           Kymo::ErrorStatus (T::*set)(double))
{
  T& preview = *this->preview();
  // Getter and setter are member pointers, so width, height, rise and leaf share these steps. The
  // preview is announced as changed when the value was given, differs by more than the tolerance
  // and was accepted by the setter; otherwise it stays as it is.
  const double current = (preview.*get)();
  double value = 0.0;
  if (askLength(textId, kQorPositive, current, value) && openingDiffers(value, current) &&
      (preview.*set)(value) == Kymo::eOk)
    this->previewChanged();
}

template <class T, class I>
bool QorUiPromptOpenFillerCreateEx<T, I>::styleHas(bool rise, unsigned doorText,
                                                   unsigned windowText) const
{
  // The keyword can be typed although it is not listed, so the shape is tested once more, and the
  // user gets a message that suits the kind.
  bool hasRise = false, hasLeaf = false;
  styleShape(hasRise, hasLeaf);
  if (rise ? hasRise : hasLeaf)
    return true;
  // A plain opening's shape, not a style, has the rise or not.
  qorPrintMessage(qorEdifexAppName(), kIsDoor       ? doorText
                                      : kIsPlain    ? 3891u
                                      : kIsAssembly ? 4195u
                                                    : windowText);
  return false;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordWidth()
{
  const unsigned text = kIsAssembly ? 3975 : kindText<kIsPlain>(kOpeningWidthPromptText, 3984);
  askPreviewLength(text, &T::width, &T::setWidth);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordHeight()
{
  askPreviewLength(kindText<kIsPlain>(kOpeningHeightPromptText, 3981), &T::height, &T::setHeight);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordRise()
{
  if (styleHas(true, 3885u, 3886u))
    askPreviewLength(kOpeningRisePromptText, &T::rise, &T::setRise);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordLeaf()
{
  // Compiled for doors and windows alone, since the other kinds have no leaf to take the address
  // of.
  if constexpr (kIsOpenFiller)
    if (styleHas(false, 3853u, 3854u))
      askPreviewLength(kOpeningLeafPromptText, &T::leaf, &T::setLeaf);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordOpening()
{
  if constexpr (kIsOpenFiller) {
    T& preview = *this->preview();
    QorUiPrDoubleDef ask(qorEdifexText(kOpeningOpenPromptText).c_str(), nullptr, kQorInRange,
                         preview.openPercent());
    ask.setRange(0.0, 100.0);
    if (ask.acquire() != kQorPromptValue || std::fabs(ask.value() - preview.openPercent()) <= 1e-8)
      return;
    // Fractions are cut off and not rounded: 45.7 becomes 45. That matches valuesInForce, which
    // keeps the percentage as an integer.
    if (preview.setOpenPercent(std::trunc(ask.value())) == Kymo::eOk)
      this->previewChanged();
  }
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordHead()
{
  // The mode changes before the question, so that mInsertionHeight holds the head's height when
  // the answer is put into it. Cancelling leaves the head mode on, with the same opening now
  // measured by its head: a sill of 0 under a height of 2100 is then held as 2100.
  setSillMode(0);
  double value = 0.0;
  if (askLength(kindText<kIsPlain>(kOpeningHeadSillPromptText, 3980), kQorAnyValue, headHeight(),
                value) &&
      openingDiffers(value, headHeight()))
    mInsertionHeight = value;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordSill()
{
  // As for the head, the mode comes first and outlasts a cancelled question; the opening itself
  // does not move by it.
  setSillMode(1);
  double value = 0.0;
  // A plain opening's or window assembly's sill stands on or above its base.
  if (askLength(kindText<kIsPlain>(kOpeningHeadSillPromptText, 3980),
                kIsOpenFiller ? kQorAnyValue : kQorNotNegative, sillHeight(), value) &&
      openingDiffers(value, sillHeight()))
    mInsertionHeight = value;
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordAuto()
{
  // Turns between the two modes: 1 becomes 0, and anything else becomes 1. refreshPrompt then
  // lists or hides the offset keyword to suit.
  setInsertMode(insertMode() == 1 ? 0 : 1);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordOffset()
{
  double offset = 0.0;
  // Zero is allowed here, unlike for the sizes, because an opening may stand right at the end of
  // its free span.
  if (askLength(kindText<kIsPlain>(kOpeningOffsetPromptText, 3982), kQorNotNegative, insertOffset(),
                offset) &&
      openingDiffers(offset, insertOffset()))
    setInsertOffset(offset);
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordUndo()
{
  if (mCreatedIds.empty())
    return;
  KyDbOpenGuard<T> undone(mCreatedIds.back(), KyDbOpenMode::eForWrite);
  // An opening that can't be opened for writing stays in the drawing and on the list, so the undo
  // can be tried again.
  if (!undone) {
    qorTraceErrorStatus(undone.status());
    return;
  }
  // Its values, not its placement: the preview keeps its own anchor.
  this->quietly([&] { this->settings()->takeFrom(*undone.get(), this->database()); });
  this->settings()->applyTo(*this->preview(), this->database());
  // Erased after its values were taken, since the settings read them from the open object. The
  // list is shortened last; the next undo then takes the opening made before this one.
  undone->erase();
  mCreatedIds.pop_back();
  this->previewChanged();
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordMatch()
{
  const unsigned text = kIsDoor ? 3863u : kIsPlain ? 3867u : kIsAssembly ? 6007u : 3864u;
  QorUiPrEntity pick(qorEdifexText(text).c_str(), nullptr);
  pick.addClass(T::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<T> source(pick.objectId(), KyDbOpenMode::eForRead);
  if (!source)
    return;
  if constexpr (kIsPlain) {
    matchPlainOpening(*source.get());
  } else if constexpr (kIsAssembly) {
    matchAssembly(*source.get());
  } else {
    bool rise = false, leaf = false, sourceRise = false, sourceLeaf = false;
    styleShape(rise, leaf);
    QorUiCmdOpenFiller::getStyleShapeFlags(source->styleId(), sourceRise, sourceLeaf);
    // The rise is listed when both styles have one, and the leaf likewise: a value that one side
    // does not use is no useful choice.
    rise = rise && sourceRise;
    leaf = leaf && sourceLeaf;
    QorKeywordArray what(qorEdifexAppName().c_str());
    what.add(5661u, "Style", 5061u, 1, 1);
    what.add(5662u, "Width", 5062u, 1, 1);
    what.add(5656u, "HEight", 5056u, 1, 1);
    what.add(5660u, "Rise", 5060u, rise ? 1 : 0, 1);
    what.add(5657u, "Leaf", 5057u, leaf ? 1 : 0, 1);
    what.add(5659u, "Opening", 5059u, kIsDoor ? 1 : 0, kIsDoor ? 1 : 0);
    if (kIsDoor)
      what.add(5393u, "THreshold", 4804u, 1, 1);
    else
      what.add(5391u, "SIll", 4802u, 1, 1);
    what.add(5383u, "HEAd", 4794u, 1, 1);
    what.add(5654u, "All", 5054u, 1, 1);
    // The choices are told apart by the order of the add calls: 0 to 5 are style, width, height,
    // rise, leaf and opening, 6 is the sill or threshold, 7 the head and 8 all. A choice added in
    // between shifts the numbers used below.
    what.setDefault(8);
    const int chosen = qorAskKeywordIndex(
        what, [](const std::string& list) { return openingText(kOpeningMatchPromptText, list); });
    if (chosen < 0)
      return;
    const bool all = chosen == 8;
    // "All" covers the values 0 to 5. The height in the wall is dealt with apart: for a window it
    // includes the sill, while a door keeps the height it has.
    const auto wants = [&](int index) { return chosen == index || (all && index <= 5); };
    T& target = *this->preview();
    if (wants(0))
      target.setStyleId(source->styleId());
    if (wants(1))
      target.setWidth(source->width());
    if (wants(2))
      target.setHeight(source->height());
    if (wants(3))
      target.setRise(source->rise());
    if (wants(4))
      target.setLeaf(source->leaf());
    if (wants(5))
      target.setOpenPercent(source->openPercent());
    // Called for each choice, even when neither height is wanted, because it ends by announcing
    // the change that the setters above made to the preview.
    takeHeightFrom(*source.get(), chosen == 6 || (all && !kIsDoor), chosen == 7);
  }
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::takeHeightFrom(T& source, bool sill, bool head)
{
  // The bottom of the picked one: where its anchor puts it up its wall.
  double bottom = source.location().z;
  if (OpeningAnchor anchor(source); anchor.curve()) {
    // The anchor's offset refers to whichever part the justification names, so it is brought to
    // the bottom first. For a height of 1200, offset 900 with justification 2, offset 2100 with 0
    // and offset 1500 with another all give 900.
    const QorAnchorToCurveZ& z = anchor.curve()->zAnchor();
    bottom = z.objectJustification() == 2   ? z.offset()
             : z.objectJustification() == 0 ? z.offset() - qorPlacedHeight(source)
                                            : z.offset() - qorPlacedHeight(source) / 2.0;
  }
  if (sill) {
    // setSillMode may convert mInsertionHeight to the other measure, so the height taken over has
    // to be assigned after it. With the two lines swapped, the conversion would change the new
    // value.
    setSillMode(1);
    mInsertionHeight = bottom;
  } else if (head) {
    setSillMode(0);
    mInsertionHeight = bottom + qorPlacedHeight(source);
  }
  this->previewChanged();
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::matchPlainOpening(T& source)
{
  if constexpr (kIsPlain) {
    T& target = *this->preview();
    const bool rise = shapeRises(target.shapeCode()) && shapeRises(source.shapeCode());
    QorKeywordArray what(qorEdifexAppName().c_str());
    what.add(5666u, "Shape", 5066u, 1, 1);
    what.add(5667u, "Width", 5067u, 1, 1);
    what.add(5664u, "Height", 5064u, 1, 1);
    what.add(5665u, "Rise", 5065u, rise ? 1 : 0, 1);
    what.add(5414u, "SIll", 4825u, 1, 1);
    what.add(5408u, "HEAd", 4819u, 1, 1);
    what.add(5663u, "All", 5063u, 1, 1);
    what.setDefault(6);
    const int chosen =
        qorAskKeywordIndex(what, [](const std::string& list) { return openingText(6063u, list); });
    if (chosen < 0)
      return;
    const bool all = chosen == 6;
    if (all || chosen == 0) {
      // A custom shape is taken over through its profile, since its code alone does not say which
      // outline is meant.
      if (source.shapeCode() == QorOpeningShape::kCustom)
        target.setProfileId(source.profileId());
      else
        target.setShapeCode(source.shapeCode());
    }
    if (all || chosen == 1)
      target.setWidth(source.width());
    if (all || chosen == 2)
      target.setHeight(source.height());
    if (all || chosen == 3)
      target.setRise(source.rise());
    // As for doors and windows, this also announces the changes made above. "All" takes the sill
    // here and not the head, as both can't be held at once.
    takeHeightFrom(source, all || chosen == 4, chosen == 5);
  }
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::matchAssembly(T& source)
{
  if constexpr (kIsAssembly) {
    // The source's rise starts as true, as styleShape does for the preview, so that a style which
    // can't be asked leaves the rise on offer.
    bool rise = false, sourceRise = true, leaf = false;
    styleShape(rise, leaf);
    qorWindowAssemblyStyleHasRise(source.styleId(), sourceRise);
    QorKeywordArray what(qorEdifexAppName().c_str());
    what.add(5661u, "Style", 5061u, 1, 1);
    what.add(5658u, "LEngth", 5058u, 1, 1);
    what.add(5656u, "HEight", 5056u, 1, 1);
    what.add(5660u, "Rise", 5060u, rise && sourceRise ? 1 : 0, 1);
    what.add(5391u, "SIll", 4802u, 1, 1);
    what.add(5383u, "HEAd", 4794u, 1, 1);
    what.add(5654u, "All", 5054u, 1, 1);
    what.setDefault(6);
    const int chosen = qorAskKeywordIndex(
        what, [](const std::string& list) { return openingText(kOpeningMatchPromptText, list); });
    if (chosen < 0)
      return;
    // The style is set ahead of the sizes, which are then written over whatever the new style
    // brought with it.
    const bool all = chosen == 6;
    T& target = *this->preview();
    if (all || chosen == 0)
      target.setStyleId(source.styleId());
    if (all || chosen == 1)
      target.setWidth(source.width());
    if (all || chosen == 2)
      target.setHeight(source.height());
    if (all || chosen == 3)
      target.setRise(source.rise());
    takeHeightFrom(source, all || chosen == 4, chosen == 5);
  }
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordShape()
{
  if constexpr (kIsPlain) {
    T& preview = *this->preview();
    qorPrintMessage(qorEdifexAppName(), 3896u);
    // The custom shape is offered only with a profile to take.
    const int choices = mProfiles.count() > 0 ? 14 : 13;
    // Users see the shapes numbered from 1, while the codes start at 0: code 3 is offered as 4,
    // and the answer 4 becomes code 3 again.
    for (int i = 0; i < choices; ++i)
      kyutPrintf("%3d.  %s\n", i + 1, QorOpeningShape::name(i));
    QorUiPrIntDef ask(openingText(6065u, choices).c_str(), nullptr, kQorInRange,
                      preview.shapeCode() + 1);
    ask.setRange(1, choices);
    if (ask.acquire() != kQorPromptValue)
      return;
    // The last number leads to the choice of a profile, because a custom shape is set by its
    // profile and not by its code.
    if (ask.value() == 14)
      onKeywordCustom();
    else if (preview.setShapeCode(ask.value() - 1) == Kymo::eOk)
      this->previewChanged();
  }
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::onKeywordCustom()
{
  if constexpr (kIsPlain) {
    if (mProfiles.count() == 0)
      return;
    T& preview = *this->preview();
    KyDbObjectId chosen;
    QorRmCString name;
    // A single profile is taken without a question.
    if (mProfiles.count() == 1)
      mProfiles.getAt(0, name, chosen);
    else
      chosen = askProfile(preview.profileId());
    if (!chosen.isNull() && preview.setProfileId(chosen) == Kymo::eOk)
      this->previewChanged();
  }
}

template <class T, class I>
KyDbObjectId QorUiPromptOpenFillerCreateEx<T, I>::askProfile(KyDbObjectId current) const
{
  QorRmCString fallback;
  KyDbObjectId id;
  // The name offered is that of the profile in use or, when there is none in the list, that of the
  // first entry.
  if (!mProfiles.getNameById(current, fallback))
    mProfiles.getAt(0, fallback, id);
  const std::string list = qorEdifexText(6213u);
  for (;;) {
    QorUiPrString ask(openingText(7356u, fallback.str()).c_str(), 1);
    const int result = ask.acquire();
    if (result != kQorPromptValue && result != kQorPromptNone)
      return {};
    // Enter and an empty answer both take the name offered. The word that asks for the list prints
    // the names and asks again, and so does a name that is not found, though without the list.
    // Leaving the question in another way gives a null id, which the caller takes as no change.
    const std::string name = ask.value().empty() ? fallback.str() : ask.value();
    if (name == list) {
      qorPrintMessage(qorEdifexAppName(), 7357u);
      for (int i = 0; i < mProfiles.count(); ++i)
        if (QorRmCString entry; mProfiles.getAt(i, entry, id))
          kyutPrintf("\n  %s", entry.c_str());
      continue;
    }
    if (mProfiles.getIdByName(name, id))
      return id;
  }
}

// Last-used values ------------------------------------------------------------

template <class T, class I>
QorOpenFillerAddValues QorUiPromptOpenFillerCreateEx<T, I>::valuesInForce() const
{
  const T& preview = *this->preview();
  // The values are matched to the struct's members by position, so a member added or moved there
  // has to be followed here. What a kind does not have keeps the neutral value given in this list
  // or in the struct.
  QorOpenFillerAddValues values{{},           preview.width(),  preview.height(), preview.rise(),
                                0.0,          mInsertionHeight, insertOffset(),   0,
                                insertMode(), sillMode() == 1,  measureTo()};
  if constexpr (kIsPlain) {
    values.shape = preview.shapeCode();
  } else {
    values.styleName = styleNameSetting();
  }
  if constexpr (kIsOpenFiller) {
    values.leaf = preview.leaf();
    // Held as an integer, as the registry stores it, so that comparing it with the remembered
    // value is exact.
    values.openPercent = int(preview.openPercent());
  }
  return values;
}

template <class T, class I>
std::string QorUiPromptOpenFillerCreateEx<T, I>::styleNameSetting() const
{
  return this->settings()->textProperty(kIsAssembly ? DISPID(kQorGridElementStyleName)
                                                    : DISPID(kQorOpeningStyleName));
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::rememberSettings()
{
  // Placing values are adopted first, so that they become part of the remembered state. Otherwise
  // persistSettings would see them as changes and write them to the registry.
  adoptPlacingValues();
  mRemembered = valuesInForce();
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::publishPlacingValues()
{
  // What is published is the sill height, whichever mode is in force; adoptPlacingValues turns it
  // back into the height of that mode.
  putSetting(kQorOpeningSillHeight, CComVariant(sillHeight()));
  // A plain opening's settings have no measure-to side: nothing is put.
  putSetting(kQorOpeningMeasureTo, CComVariant(std::int32_t(measureTo())));
}

// A palette tool run before the command may have given the settings its own
// sill height and measure-to side: the placing takes them.
template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::adoptPlacingValues()
{
  // With the head as measure, a sill of 900 under a height of 1200 becomes 2100. A missing number
  // is not finite and changes nothing, and a value equal to the present sill is skipped.
  if (const double sill = this->settings()->realProperty(kQorOpeningSillHeight);
      std::isfinite(sill) && sill != sillHeight())
    mInsertionHeight = sillMode() ? sill : sill + qorPlacedHeight(*this->preview());
  mDimensionPrompting.setMeasureTo(integerSetting(kQorOpeningMeasureTo, measureTo()));
}

template <class T, class I> void QorUiPromptOpenFillerCreateEx<T, I>::persistSettings(bool load)
{
  KyDbDatabase* db = this->database();
  const std::string section = registrySection();
  if (!db || section.empty())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  const bool metric = !registry.isImperial();
  T& preview = *this->preview();
  // Taken before anything is loaded: these are the fallbacks for names the registry lacks.
  const QorOpenFillerAddValues now = valuesInForce();
  const bool own = this->seedId().isNull(); // a picked opening is no choice of the user's
  if constexpr (kIsPlain) {
    persistPlainSettings(registry, load, own);
    return;
  } else if constexpr (kIsAssembly) {
    persistAssemblySettings(registry, load, own);
    return;
  } else if (load) {
    if (own) {
      // The height read next is the one of this mode: nothing to carry over.
      putSetting(kQorOpeningSillMode,
                 CComVariant(std::int32_t(registry.getUnitBool("isSillHt", kIsDoor || metric))));
      KyDbObjectId styleId;
      const std::string style = registry.getString("StyleName", now.styleName.c_str());
      using Styles = std::conditional_t<kIsDoor, QorDictDoorStyle, QorDictWindowStyle>;
      if (qorRecordNamed<Styles>(db, style, styleId) == Kymo::eOk && !styleId.isNull())
        preview.setStyleId(styleId);
      // Fallbacks taken from the preview are converted with toRegistryUnits, whereas the fixed
      // numbers are chosen by `metric` and are in registry units already. A fixed number for a new
      // value needs both variants.
      preview.setWidth(registry.getUnitDouble("Width", registry.toRegistryUnits(now.width)));
      const double height =
          kIsDoor ? (metric ? 2000.0 : 84.0) : registry.toRegistryUnits(now.height);
      preview.setHeight(registry.getUnitDouble("Height", height));
      preview.setRise(registry.getUnitDouble("Rise", registry.toRegistryUnits(now.rise)));
      preview.setLeaf(registry.getUnitDouble("Leaf", registry.toRegistryUnits(now.leaf)));
      const int open = kIsDoor ? 50 : 0;
      // The usual percentage is set first, so that a stored one which the setter does not accept
      // leaves a usable value: 50 for a door, 0 for a window.
      preview.setOpenPercent(open);
      preview.setOpenPercent(registry.getInt("OpenPct", open));
      // For a window this fallback goes with the one for isSillHt above: a metric window is held
      // by its sill at 1000, an imperial one by its head at 80. Changing one of the two alone
      // would give the number the other meaning.
      const double insertion =
          kIsDoor ? registry.toRegistryUnits(mInsertionHeight) : (metric ? 1000.0 : 80.0);
      mInsertionHeight = registry.getUnitDouble("InsertHt", insertion);
    }
    // How the user places is loaded for a picked opening too; its style, sizes and height are not,
    // since they came with it.
    setInsertMode(registry.getInt("InsertMode", now.insertMode));
    setInsertOffset(registry.getUnitDouble("Offset", metric ? 150.0 : 6.0));
    // The stored number is kept within the range of the measure-to sides: a 7 would become 2.
    mDimensionPrompting.setMeasureTo(std::clamp(registry.getInt("measureTo", now.measureTo), 0, 2));
    // Both come after the values are set. In head mode the published sill is worked out from the
    // preview's height, so publishing earlier would give one that belongs to the old size.
    this->showPreviewValues();
    publishPlacingValues();
    return;
  } else {
    // Against what the registry holds now: a value written is not written again.
    QorOpenFillerAddValues& stored = mRemembered;
    // Style, sizes, opening and height are written when they are the user's own choice. Comparing
    // each with the remembered value keeps the registry untouched by those that did not change.
    if (own) {
      if (now.sillMode != stored.sillMode)
        registry.setUnitBool("isSillHt", now.sillMode);
      if (now.styleName != stored.styleName)
        registry.setString("StyleName", now.styleName.c_str());
      if (now.width != stored.width)
        registry.setUnitDouble("Width", now.width);
      if (now.height != stored.height)
        registry.setUnitDouble("Height", now.height);
      if (now.rise != stored.rise)
        registry.setUnitDouble("Rise", now.rise);
      if (now.leaf != stored.leaf)
        registry.setUnitDouble("Leaf", now.leaf);
      if (now.openPercent != stored.openPercent)
        registry.setInt("OpenPct", now.openPercent);
      if (now.insertionHeight != stored.insertionHeight)
        registry.setUnitDouble("InsertHt", now.insertionHeight);
    }
    if (now.insertMode != stored.insertMode)
      registry.setInt("InsertMode", now.insertMode);
    if (now.offset != stored.offset)
      registry.setUnitDouble("Offset", now.offset);
    if (now.measureTo != stored.measureTo)
      registry.setInt("measureTo", now.measureTo);
    // What was just written becomes the state to compare with at the next opening of the loop.
    stored = now;
  }
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::persistPlainSettings(const QorRegDefsUi& registry,
                                                               bool load, bool own)
{
  const bool metric = !registry.isImperial();
  T& preview = *this->preview();
  const QorOpenFillerAddValues now = valuesInForce();
  if (load) {
    if (own) {
      // As for doors, the setting is put directly and not through setSillMode, which would convert
      // mInsertionHeight from one measure to the other.
      putSetting(kQorOpeningSillMode,
                 CComVariant(std::int32_t(registry.getUnitBool("isSillHt", true))));
      preview.setWidth(registry.getUnitDouble("Width", registry.toRegistryUnits(now.width)));
      preview.setHeight(registry.getUnitDouble("Height", metric ? 2000.0 : 84.0));
      preview.setRise(registry.getUnitDouble("Rise", registry.toRegistryUnits(now.rise)));
      mInsertionHeight =
          registry.getUnitDouble("InsertHt", registry.toRegistryUnits(mInsertionHeight));
    }
    setInsertMode(registry.getInt("InsertMode", now.insertMode));
    setInsertOffset(registry.getUnitDouble("Offset", metric ? 150.0 : 6.0));
    // A custom shape needs its profile, which the registry does not keep.
    if constexpr (kIsPlain)
      if (const int shape = registry.getInt("Shape", 0); shape != QorOpeningShape::kCustom)
        preview.setShapeCode(shape);
    // A stored custom code was skipped above, so the preview then keeps the shape it had.
    this->showPreviewValues();
    publishPlacingValues();
    return;
  }
  QorOpenFillerAddValues& stored = mRemembered;
  if (own) {
    if (now.sillMode != stored.sillMode)
      registry.setUnitBool("isSillHt", now.sillMode);
    if (now.width != stored.width)
      registry.setUnitDouble("Width", now.width);
    if (now.height != stored.height)
      registry.setUnitDouble("Height", now.height);
    if (now.rise != stored.rise)
      registry.setUnitDouble("Rise", now.rise);
    if (now.insertionHeight != stored.insertionHeight)
      registry.setUnitDouble("InsertHt", now.insertionHeight);
  }
  if (now.insertMode != stored.insertMode)
    registry.setInt("InsertMode", now.insertMode);
  if (now.offset != stored.offset)
    registry.setUnitDouble("Offset", now.offset);
  // The shape is written outside the test for `own`, next to the placing values, so it is kept
  // after an opening added like a picked one as well. The measure-to side is not stored for this
  // kind.
  if (now.shape != stored.shape)
    registry.setInt("Shape", now.shape);
  stored = now;
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::persistAssemblySettings(const QorRegDefsUi& registry,
                                                                  bool load, bool own)
{
  const bool metric = !registry.isImperial();
  T& preview = *this->preview();
  const QorOpenFillerAddValues now = valuesInForce();
  if (load) {
    if (own) {
      KyDbObjectId styleId;
      const std::string style = registry.getString("StyleName", now.styleName.c_str());
      // A stored style name that no longer leads to a record leaves the preview's present style in
      // place.
      if (qorRecordNamed<QorDictWindowAssemblyStyle>(this->database(), style, styleId) ==
              Kymo::eOk &&
          !styleId.isNull())
        preview.setStyleId(styleId);
      preview.setHeight(registry.getUnitDouble("Height", metric ? 1500.0 : 72.0));
      preview.setWidth(registry.getUnitDouble("Length", registry.toRegistryUnits(now.width)));
      // Held by its head unless the user chose its sill.
      putSetting(kQorOpeningSillMode,
                 CComVariant(std::int32_t(registry.getUnitBool("isSillHt", false))));
      // The fallback is a head height and fits the fallback false for isSillHt above. As the mode
      // was put directly, no conversion touches the number read here.
      mInsertionHeight = registry.getUnitDouble("InsertHt", metric ? 2000.0 : 80.0);
    }
    setInsertMode(registry.getInt("InsertMode", now.insertMode));
    setInsertOffset(registry.getUnitDouble("Offset", metric ? 150.0 : 6.0));
    this->showPreviewValues();
    publishPlacingValues();
    return;
  }
  // Unlike a door's, none of an assembly's values are kept after one added
  // like a picked assembly: they are that assembly's, not the user's.
  if (!own)
    return;
  QorOpenFillerAddValues& stored = mRemembered;
  if (now.styleName != stored.styleName)
    registry.setString("StyleName", now.styleName.c_str());
  if (now.sillMode != stored.sillMode)
    registry.setUnitBool("isSillHt", now.sillMode);
  if (now.insertionHeight != stored.insertionHeight)
    registry.setUnitDouble("InsertHt", now.insertionHeight);
  // The width is kept under the name Length, both here and in the load above; the two names have
  // to stay the same for the value to be found again.
  if (now.height != stored.height)
    registry.setUnitDouble("Height", now.height);
  if (now.width != stored.width)
    registry.setUnitDouble("Length", now.width);
  if (now.insertMode != stored.insertMode)
    registry.setInt("InsertMode", now.insertMode);
  if (now.offset != stored.offset)
    registry.setUnitDouble("Offset", now.offset);
  stored = now;
}

template <class T, class I>
void QorUiPromptOpenFillerCreateEx<T, I>::prepareSeededObject(const T& source, T& preview)
{
  // The copy came without an anchor of its own: it gets a copy of the source's.
  preview.releaseAnchor();
  // The source's anchor decides the placement mode, since selectHost asks for no host when there
  // is a seed.
  KyDbOpenGuard<QorDbAnchor> anchor(source.anchorId(), KyDbOpenMode::eForRead);
  if (const auto* onEdge =
          anchor ? QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get()) : nullptr) {
    // Its height up the edge is its sill's: each sample writes it back.
    mPlacementMode = kInSpaceBoundary;
    putSetting(kQorOpeningSillMode, CComVariant(std::int32_t(1)));
    // The mode is put to the sill along with this height because the anchor's offset up is that of
    // the bottom; placeOnBoundary writes the same offset back through sillHeight().
    mInsertionHeight = onEdge->upOffset();
    preview.setAnchor(qorCopyOfAnchor(*onEdge));
    return;
  }
  auto* wallAnchor = anchor ? QorDbAnchorOpeningBaseToWall::cast(anchor.get()) : nullptr;
  if (!wallAnchor) {
    // A source without a wall or boundary anchor starts a free placement, and the preview stays
    // without an anchor.
    mPlacementMode = kFree;
    return;
  }
  mPlacementMode = kInWall;
  std::unique_ptr<QorDbAnchor> copy = qorCopyOfAnchor(*wallAnchor);
  auto* curve = QorDbAnchorEntToCurve::cast(copy.get());
  if (!curve)
    return;
  curve->zAnchor().setBaseReference(0);
  // Offset and justification are read from the copy as a pair: offset 2100 with justification 0
  // gives a head height of 2100. The mode is put directly, because setSillMode could convert the
  // height just read.
  mInsertionHeight = curve->zAnchor().offset();
  putSetting(kQorOpeningSillMode,
             CComVariant(std::int32_t(curve->zAnchor().objectJustification() == 2 ? 1 : 0)));
  preview.setAnchor(std::move(copy));
}

// The member bodies are in this source file, so these lines produce the code that other files link
// to. A further kind of element needs a line of its own here.
template class QorUiPromptOpenFillerCreateEx<QorDbDoor, QorDoorSettings>;
template class QorUiPromptOpenFillerCreateEx<QorDbWindow, QorWindowSettings>;
template class QorUiPromptOpenFillerCreateEx<QorDbOpening, QorPlainOpeningSettings>;
template class QorUiPromptOpenFillerCreateEx<QorDbWindowAssembly, QorWindowAssemblySettings>;

QorUiPromptDoorCreateEx::QorUiPromptDoorCreateEx()
    : QorUiPromptOpenFillerCreateEx("QOR_DOOR_STYLES", QorDbDoorStyle::desc())
{
}

QorUiPromptWindowCreateEx::QorUiPromptWindowCreateEx()
    : QorUiPromptOpenFillerCreateEx("QOR_WINDOW_STYLES", QorDbWindowStyle::desc())
{
}

// No style class is passed, because a plain opening has its shape itself; the shape and custom
// keywords take the place of the style.
QorUiPromptOpeningCreateEx::QorUiPromptOpeningCreateEx()
    : QorUiPromptOpenFillerCreateEx("", nullptr)
{
}
