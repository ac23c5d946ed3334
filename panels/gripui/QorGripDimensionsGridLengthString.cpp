// QorGripDimensionsGridLengthString.cpp - the chain of length dimensions
// along a grid line's divisions, and the set that shows nothing.
#include "QorGripDimensionsGridLengthString.h"

#include <algorithm>

#include "KyDbDimension.h"
#include "QorClassInfoRecord.h"
#include "QorGripDimensionSupport.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"

// Draws length dimensions along a line of division points: an offset at each end and the bays
// between. The base set builds one dimension per bay and keeps the hot ones in mKept. The
// equal-bay set draws either three dimensions for start, interior and end, or, through chainHover,
// chainHot and chainUpdate, the whole chain with the interior shared out anew during a drag. A hot
// step must come before an update, which puts the dimensions back on the divisions and then
// applies the drag. The setter holds a raw pointer to the editable dimension, so the release
// methods clear it first.
KYRX_DEFINE_MEMBERS(QorGripDimensionsGridLengthString, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsGridLengthString, QorGripDimensions, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsGridLengthStringDivideBy, QorGripDimensionsGridLengthString, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripDimensionsGridLengthStringDivideBy, QorGripDimensionsGridLengthString,
               gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsEdge, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsEdge, QorGripDimensions, gQorPanelsModule, -1, -1);

using namespace QorGripDimensionSupport;

namespace {
// The interior's texts: the preview's new count and bay, the hover's count
// and bay, the hot count.
constexpr unsigned kPreviewText = 23511;
constexpr unsigned kInteriorHoverText = 23512;
constexpr unsigned kInteriorText = 23513;

/// The panel module's text of the id with a count, and a length when the text
/// shows one: the hot interior's text leaves its length to the host (<>).
std::string formatted(unsigned id, int count, double length)
{
  std::string text;
  if (id == kInteriorText)
    QorResourceManager::formatString(text, "QorPanels40", id, count);
  else
    QorResourceManager::formatString(text, "QorPanels40", id, count, length);
  return text;
}
} // namespace

// mLastEnd is the index of the inner point of the last bay: with six points, numbered 0 to 5, it
// is 4.
QorGripDimensionsGridLengthString::QorGripDimensionsGridLengthString(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
    std::vector<KyGePoint3d> divisionPoints, int editableEnd, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset)
    : QorGripDimensions(grip, 0), mPoints(std::move(divisionPoints)), mStartPoints(mPoints),
      mLastEnd(int(mPoints.size()) - 2), mOffsetDirection(unitOr(offsetDirection, KyGeVector3d())),
      mNormal(towards(unitOr(normal, KyGeVector3d::kZAxis), reference)), mOffset(offset),
      mSetter(std::move(valueSetter)), mEditableEnd(editableEnd)
{
}

QorGripDimensionsGridLengthString::~QorGripDimensionsGridLengthString()
{
  releaseChain();
}

KyGePoint3d QorGripDimensionsGridLengthString::gripPoint() const
{
  return grip() ? grip()->gripPoint() : KyGePoint3d::kOrigin;
}

// Unit vector from the first division to the last. It is zero with fewer than two points or when
// the two coincide.
KyGeVector3d QorGripDimensionsGridLengthString::lineDirection() const
{
  if (mPoints.size() < 2)
    return KyGeVector3d();
  return unitOr(mPoints.back() - mPoints.front(), KyGeVector3d());
}

// A zero direction is ignored and leaves an earlier one in force.
void QorGripDimensionsGridLengthString::setPositiveDirection(const KyGeVector3d& direction)
{
  if (!direction.isZeroLength())
    mPositive = direction.normal();
}

// Needs 0 <= bay <= size - 2, because the point after the bay is read as well; callers keep to
// that range.
bool QorGripDimensionsGridLengthString::bayHasLength(int bay) const
{
  return mPoints[std::size_t(bay)].distanceTo(mPoints[std::size_t(bay) + 1]) > 0.0;
}

std::unique_ptr<QorEditDimensionLength>
QorGripDimensionsGridLengthString::makeDimension(const KyGePoint3d& from, const KyGePoint3d& to,
                                                 double sizeMultiple,
                                                 QorGripDimSetValue* setter) const
{
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  auto dimension = std::make_unique<QorEditDimensionLength>(from, to, offsetDirection(), normal(),
                                                            mOffset, setter, owner, false);
  dimension->setSize(size() * sizeMultiple);
  dimension->setInvisible(mSwitchedOff);
  return dimension;
}

void QorGripDimensionsGridLengthString::makeEditable(QorEditDimensionLength& dimension) const
{
  makeEditable(dimension, mSetter.get(), true);
}

// The setter receives a raw pointer, so the dimension must be detached by releaseChain or
// releaseThree before it is destroyed.
void QorGripDimensionsGridLengthString::makeEditable(QorEditDimensionLength& dimension,
                                                     QorGripDimSetValue* setter, bool focal)
{
  dimension.setValueSetter(setter);
  dimension.setEditable(true);
  dimension.setFocal(focal);
  // Typed values are turned into grip offsets by the dimension they were typed into.
  if (setter)
    setter->setEditDimension(&dimension);
}

// Marks run parallel to mPoints. The three points at each end stay clear: eight points mark 3 and
// 4, seven mark only 3, and six or fewer mark none.
void QorGripDimensionsGridLengthString::markInterior()
{
  const int n = pointCount();
  mMarks.assign(mPoints.size(), 0);
  for (int i = 3; i <= n - 4; ++i)
    mMarks[std::size_t(i)] = 1;
}

// A dimension without length draws neither extension line. Otherwise a true flag leaves that line
// to the neighbour that draws it at the same point.
void QorGripDimensionsGridLengthString::suppressByRule(QorEditDimensionLength& dimension,
                                                       bool sharedFirst, bool sharedSecond)
{
  if (!hasLength(dimension.start(), dimension.end()))
    dimension.setDimensionModes(true, true);
  else
    dimension.setDimensionModes(sharedFirst, sharedSecond);
}

// The last bay's dimension runs back from the end of the line, so its positive direction is the
// opposite one. With no direction set, the dimension is left as it is.
void QorGripDimensionsGridLengthString::handPositiveDirection(QorEditDimensionLength& dimension,
                                                              bool lastEnd) const
{
  if (mPositive)
    dimension.setPositiveDirection(lastEnd ? -*mPositive : *mPositive);
}

// Stores half the scaled arrow and text sizes of the kept dimension at mFirstEnd: an arrow size of
// 3 at scale 2 is stored as 3. Without a kept chain or a record, the scale is still taken but the
// earlier sizes stay.
void QorGripDimensionsGridLengthString::storeHostSizes(double dimScale)
{
  mHostScale = dimScale;
  const KyDbDimData* record = mKept.empty() ? nullptr : mKept[std::size_t(mFirstEnd)]->dimData();
  const auto* dimension = record ? KyDbDimension::cast(record->dimension()) : nullptr;
  if (!dimension)
    return;
  mHostSizes = {dimension->dimasz() * dimScale * 0.5, dimension->dimtxt() * dimScale * 0.5};
}

void QorGripDimensionsGridLengthString::takeScale(double dimScale)
{
  if (dimScale > 0.0)
    setTextSize(dimScale);
}

// Five points give 0-1, 1-2, 2-3 and 4-3; fewer than two give none. Since the last entry starts at
// the final index, its from must not be passed to bayHasLength.
std::vector<QorGripDimensionsGridLengthString::Bay>
QorGripDimensionsGridLengthString::chainBays() const
{
  const int n = pointCount();
  std::vector<Bay> bays;
  if (n < 2)
    return bays;
  bays.push_back({0, 1});
  for (int i = 1; i <= n - 3; ++i)
    bays.push_back({i, i + 1});
  // The last bay runs back from the end: with two points it is bay 0 again.
  bays.push_back({n - 1, n - 2});
  return bays;
}

void QorGripDimensionsGridLengthString::hoverDimension(KyDbObjectId, double dimScale,
                                                       KyDbDimDataPtrArray& dimensions)
{
  if (!isShown() || pointCount() < 2)
    return;
  takeScale(dimScale);
  appendHoverChain(2.0, dimensions);
}

// A bay leaves out its first extension line, which the bay before it draws as its second. The last
// bay draws neither, leaving the line at the end of the chain to the overall dimension.
void QorGripDimensionsGridLengthString::appendHoverChain(double overallMultiple,
                                                         KyDbDimDataPtrArray& dimensions) const
{
  const std::vector<Bay> bays = chainBays();
  for (std::size_t i = 0; i < bays.size(); ++i) {
    const bool last = i + 1 == bays.size();
    auto dimension = makeDimension(pointAt(bays[i].from), pointAt(bays[i].to));
    // The order of the test matters: the last bay starts at the final index, where bayHasLength
    // would read past the end of the points.
    dimension->setDimensionModes(true, last || !bayHasLength(bays[i].from));
    handPositiveDirection(*dimension, last);
    // The host keeps the record; the dimension is not needed after.
    dimension->appendDimData(dimensions);
  }
  auto overall = makeDimension(mPoints.front(), mPoints.back(), overallMultiple);
  overall->appendDimData(dimensions);
}

// Rebuilds mKept from scratch but appends nothing to the host's array. chainHot calls this, then
// shows the bays it wants and appends them all.
void QorGripDimensionsGridLengthString::hotGripDimension(KyDbObjectId, double dimScale,
                                                         KyDbDimDataPtrArray&)
{
  takeScale(dimScale);
  releaseChain();
  const std::vector<Bay> bays = chainBays();
  // A bay's first extension line is left to the bay with length before it.
  bool preceded = !bays.empty() && bayHasLength(0);
  for (std::size_t i = 0; i < bays.size(); ++i) {
    const bool first = i == 0, last = i + 1 == bays.size();
    auto dimension = makeDimension(pointAt(bays[i].from), pointAt(bays[i].to));
    const bool length = pointAt(bays[i].from).distanceTo(pointAt(bays[i].to)) > 0.0;
    if (first) {
      dimension->setDimensionModes(!length, !length);
    } else if (last) {
      dimension->setDimensionModes(!length, true);
    } else {
      // Interior bays start hidden; chainHot shows the one at index 1 again.
      dimension->setInvisible(true);
      // With bays of 0, 0, 3 and 3, the third draws both its lines because none before it has
      // length. From then on preceded is true, and later interior bays leave out their first line.
      dimension->setDimensionModes(!length || preceded, !length);
      preceded = preceded || length;
    }
    handPositiveDirection(*dimension, last);
    mKept.push_back(std::move(dimension));
  }
  // One clear mark for each division. This wipes earlier marks, so markInterior has to run after
  // it.
  mMarks.assign(mPoints.size(), 0);
}

// The state is stored as well as applied, because makeDimension reads it for dimensions made
// later.
void QorGripDimensionsGridLengthString::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  for (const auto& dimension : mKept)
    dimension->setInvisible(off);
}

void QorGripDimensionsGridLengthString::dimDataDeleted()
{
  mStartPoints.clear();
  mMarks.clear();
  releaseChain();
}

// The setter is compared with each kept dimension, so one that points elsewhere, such as at mStart
// of the equal-bay set, is left alone.
void QorGripDimensionsGridLengthString::releaseChain()
{
  // The setter would otherwise hand the session a dimension that is gone.
  if (mSetter && std::any_of(mKept.begin(), mKept.end(), [&](const auto& dimension) {
        return mSetter->editDimension() == dimension.get();
      }))
    mSetter->setEditDimension(nullptr);
  mKept.clear();
}

// ---- equal bays ----

QorGripDimensionsGridLengthStringDivideBy::QorGripDimensionsGridLengthStringDivideBy(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
    std::vector<KyGePoint3d> divisionPoints, int editableEnd, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset, bool removeBay)
    : QorGripDimensionsGridLengthString(grip, std::move(valueSetter), std::move(divisionPoints),
                                        editableEnd, offsetDirection, normal, reference, offset),
      mRemoveBay(removeBay), mBayCount(0)
{
  // Two offsets and the interior make n - 1 bays, so n - 3 are interior: six points give 3. The
  // count stays 0 with three points or fewer, or when the interior has no length, and the drag
  // methods test for that before dividing by it.
  const int n = pointCount();
  if (n > 3 && pointAt(kFirstInterior) != pointAt(lastEnd()))
    mBayCount = n - 3;
  // Following drags is what lets update and chainUpdate run, so they act only for the start and
  // end cases. With 0 the hover methods can preview a new bay count instead.
  switch (editableEnd) {
  case 0:
    setEditableDivision(2);
    break;
  case kStartEnd:
    setEditableDivision(firstEnd() + 1);
    setFollowsDrags(true);
    break;
  case kEndEnd:
    setEditableDivision(lastEnd());
    setFollowsDrags(true);
    break;
  default:
    setEditableDivision(-1);
  }
}

QorGripDimensionsGridLengthStringDivideBy::~QorGripDimensionsGridLengthStringDivideBy()
{
  releaseThree();
}

// mInterior is not compared because only mStart and mEnd are ever made editable.
void QorGripDimensionsGridLengthStringDivideBy::releaseThree()
{
  // The setter must not keep pointing at a dimension that is gone.
  if (valueSetter() && (valueSetter()->editDimension() == mStart.get() ||
                        valueSetter()->editDimension() == mEnd.get()))
    valueSetter()->setEditDimension(nullptr);
  mStart.reset();
  mInterior.reset();
  mEnd.reset();
}

// The bays are equal, so the distance between points 1 and 2 stands for each of them. With two
// points or fewer the length given is 0.
std::string QorGripDimensionsGridLengthStringDivideBy::interiorText(unsigned id) const
{
  const double bay = pointCount() > 2 ? pointAt(1).distanceTo(pointAt(2)) : 0.0;
  return formatted(id, mBayCount, bay);
}

void QorGripDimensionsGridLengthStringDivideBy::hoverDimension(KyDbObjectId, double dimScale,
                                                               KyDbDimDataPtrArray& dimensions)
{
  // Three points at least: a start offset, an interior and an end offset.
  if (!isShown() || pointCount() < 3)
    return;
  takeScale(dimScale);
  const int n = pointCount();
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(kFirstInterior), pe = pointAt(lastEnd()),
                    pn = pointAt(n - 1);
  auto start = makeDimension(pointAt(firstEnd()), p1);
  start->setDimensionModes(true, !hasLength(p0, p1));
  auto interior = makeDimension(p1, pe);
  interior->setDimensionModes(true, false);
  auto end = makeDimension(pn, pe);
  end->setDimensionModes(true, true);
  handPositiveDirection(*start, false);
  handPositiveDirection(*end, true);
  const int m = previewBays();
  // The test for m above zero also protects the division by m at the end of this method.
  const bool previewed = editableEnd() == 0 && m > 0;
  // The preview is moved out by one text size so that it does not lie on the interior's own
  // dimension.
  const KyGeVector3d out = textSize() * offsetDirection();
  // With a preview, the interior gives up both lines when it or the end offset has no length.
  // Otherwise it draws the line at pe, and the one at p1 too when the start offset has length.
  if (previewed) {
    if (!hasLength(p1 + out, pe + out) || !hasLength(pe, pn))
      interior->setDimensionModes(true, true);
    else
      interior->setDimensionModes(!hasLength(p0, p1) || !hasLength(p1, pe), false);
  }
  // Beyond the preview when there is one.
  auto overall = makeDimension(p0, pn, previewed ? 3.0 : 2.0);
  // The host keeps the records; the dimensions are not needed after.
  start->appendDimData(dimensions);
  interior->appendDimData(dimensions);
  interior->setDimensionText(interiorText(kInteriorHoverText));
  end->appendDimData(dimensions);
  overall->appendDimData(dimensions);
  if (!previewed)
    return;
  auto preview = makeDimension(p1 + out, pe + out);
  preview->appendDimData(dimensions);
  // The interior's whole length is kept: 3 bays of 4 previewed as 4 bays show 3 * 4 / 4 = 3 each.
  const double bay = pointAt(1).distanceTo(pointAt(2));
  preview->setDimensionText(formatted(kPreviewText, m, mBayCount * bay / m));
}

// The three dimensions are made once and then reused, so a later call renews their modes, editing
// state and text but not their points; replace does that on update.
void QorGripDimensionsGridLengthStringDivideBy::hotGripDimension(KyDbObjectId, double dimScale,
                                                                 KyDbDimDataPtrArray& dimensions)
{
  if (!isShown() || pointCount() < 3)
    return;
  takeScale(dimScale);
  const int n = pointCount();
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(kFirstInterior), pe = pointAt(lastEnd()),
                    pn = pointAt(n - 1);
  // The setter goes only to the offset at the editable end; the other one is made without it.
  QorGripDimSetValue* setter = valueSetter().get();
  if (!mStart)
    mStart =
        makeDimension(pointAt(firstEnd()), p1, 1.0, editableEnd() == kStartEnd ? setter : nullptr);
  if (!mInterior)
    mInterior = makeDimension(p1, pe);
  if (!mEnd)
    mEnd = makeDimension(pn, pe, 1.0, editableEnd() == kEndEnd ? setter : nullptr);
  const bool startBay = hasLength(p0, p1), endBay = hasLength(pe, pn);
  mStart->setDimensionModes(!startBay, !startBay);
  mInterior->setDimensionModes(true, false);
  mEnd->setDimensionModes(!endBay, true);
  handPositiveDirection(*mStart, false);
  handPositiveDirection(*mEnd, true);
  if (editableEnd() == kStartEnd)
    makeEditable(*mStart);
  else if (editableEnd() == kEndEnd)
    makeEditable(*mEnd);
  for (QorEditDimensionLength* dimension : {mStart.get(), mInterior.get(), mEnd.get()})
    dimension->appendDimData(dimensions);
  mInterior->setDimensionText(interiorText(kInteriorText));
}

void QorGripDimensionsGridLengthStringDivideBy::update(KyDbEntity*, int)
{
  if (!isEnabled() || !followsDrags() || !hasThree())
    return;
  // This has to come before the drag. A drag held at its limit hides the interior, and neither
  // drag method shows it again.
  replace();
  if (editableEnd() == kStartEnd)
    startDrag();
  else if (editableEnd() == kEndEnd)
    endDrag();
}

// Puts the three dimensions back on the undragged divisions, shown unless switched off, so an
// update does not depend on what the previous one left behind.
void QorGripDimensionsGridLengthStringDivideBy::replace()
{
  const int n = pointCount();
  const KyGePoint3d p0 = pointAt(firstEnd()), p1 = pointAt(kFirstInterior), pe = pointAt(lastEnd()),
                    pn = pointAt(n - 1);
  for (QorEditDimensionLength* dimension : {mStart.get(), mInterior.get(), mEnd.get()})
    dimension->setInvisible(isSwitchedOff());
  const bool startBay = hasLength(p0, p1), endBay = hasLength(pe, pn);
  mStart->setPoints(p0, p1);
  mStart->setDimensionModes(!startBay, !startBay);
  mInterior->setPoints(p1, pe);
  mInterior->setDimensionText(interiorText(kInteriorText));
  if (hasLength(p1, pe))
    mInterior->setDimensionModes(!startBay, false);
  else
    mInterior->setDimensionModes(true, true);
  mEnd->setPoints(pn, pe);
  mEnd->setDimensionModes(!endBay, true);
}

// Keeps the start grip between the start of the line and the far end of the interior. With p0 at
// 0, pe at 8 and the line's end at 10, a grip at -1 gives 0, one at 5 gives 5, and one at 8 or
// beyond gives 8 with clamped set. Being held at p0 does not count as clamped, as the interior
// still has length there. Only the signs of the dot products matter, so line need not be a unit
// vector.
KyGePoint3d QorGripDimensionsGridLengthStringDivideBy::heldStart(bool& clamped) const
{
  const KyGePoint3d p0 = pointAt(0), pe = pointAt(lastEnd());
  const KyGeVector3d line = pointAt(pointCount() - 1) - p0;
  KyGePoint3d g = grip() ? grip()->currentPoint() : gripPoint();
  clamped = false;
  if ((g - p0).dotProduct(line) < 0.0)
    g = p0;
  if ((g - pe).dotProduct(line) >= 0.0) {
    g = pe;
    clamped = true;
  }
  return g;
}

// Mirror of heldStart. With p1 at 2 and the line's end at 10, a grip at 11 gives 10 without
// clamping, while one at 2 or before gives 2 with clamped set, because nothing is left of the
// interior.
KyGePoint3d QorGripDimensionsGridLengthStringDivideBy::heldEnd(bool& clamped) const
{
  const KyGePoint3d p1 = pointAt(kFirstInterior), pn = pointAt(pointCount() - 1);
  const KyGeVector3d line = pn - pointAt(0);
  KyGePoint3d g = grip() ? grip()->currentPoint() : gripPoint();
  clamped = false;
  if ((g - pn).dotProduct(line) > 0.0)
    g = pn;
  if ((g - p1).dotProduct(line) <= 0.0) {
    g = p1;
    clamped = true;
  }
  return g;
}

// The start offset and the interior meet at g, where the offset draws the shared line. With g on
// p0 the offset has no length, so it draws none and the interior draws both of its own.
void QorGripDimensionsGridLengthStringDivideBy::startDrag()
{
  const KyGePoint3d p0 = pointAt(0), pe = pointAt(lastEnd()), pn = pointAt(pointCount() - 1);
  bool clamped = false;
  const KyGePoint3d g = heldStart(clamped);
  const bool atStart = g == p0;
  mStart->setPoint(g);
  mStart->setDimensionModes(atStart, atStart);
  bool startBay = hasLength(p0, pointAt(kFirstInterior));
  if (clamped) {
    mInterior->setInvisible(true);
  } else {
    mInterior->setPoints(g, pe);
    if (mInterior->measuredValue() <= 0.0) {
      mInterior->setDimensionModes(true, true);
    } else if (atStart) {
      mInterior->setDimensionModes(false, false);
      startBay = true;
    } else {
      mInterior->setDimensionModes(true, false);
    }
  }
  mEnd->setPoints(pn, pe);
  // As a rule the interior draws the line at pe. When the grip is held there the interior is
  // hidden, and the end offset draws that line unless the start offset had length before the drag.
  if (!hasLength(pe, pn))
    mEnd->setDimensionModes(true, true);
  else
    mEnd->setDimensionModes(false, !clamped || startBay);
}

// Mirror of startDrag: the start offset stays between p0 and p1, while the interior and the end
// offset meet at g. Held at p1, the interior is hidden, and the end offset draws the line there
// only if the start offset has no length.
void QorGripDimensionsGridLengthStringDivideBy::endDrag()
{
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(kFirstInterior), pn = pointAt(pointCount() - 1);
  bool clamped = false;
  const KyGePoint3d g = heldEnd(clamped);
  const bool atEnd = g == pn;
  const bool startBay = hasLength(p0, p1);
  mStart->setPoints(p0, p1);
  if (clamped) {
    mInterior->setInvisible(true);
  } else {
    mInterior->setPoints(p1, g);
    // The line at p1 is the start offset's; the one at g the end offset's
    // unless that has no length.
    if (mInterior->measuredValue() <= 0.0)
      mInterior->setDimensionModes(true, true);
    else
      mInterior->setDimensionModes(startBay, !atEnd);
  }
  mEnd->setPoint(g);
  if (atEnd)
    mEnd->setDimensionModes(true, true);
  else
    mEnd->setDimensionModes(false, clamped && startBay);
}

// ---- equal bays as a chain ----

void QorGripDimensionsGridLengthStringDivideBy::chainHover(KyDbObjectId entity, double dimScale,
                                                           KyDbDimDataPtrArray& dimensions)
{
  if (!isShown() || pointCount() < 3)
    return;
  QorGripDimensionsGridLengthString::hoverDimension(entity, dimScale, dimensions);
  const int m = previewBays();
  // The base call has drawn the present chain by now. A second chain follows only for an interior
  // edit with a count above zero, which also keeps the division by m valid.
  if (editableEnd() != 0 || m <= 0)
    return;
  const int n = pointCount();
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(kFirstInterior), pe = pointAt(lastEnd()),
                    pn = pointAt(n - 1);
  const KyGeVector3d out = textSize() * offsetDirection();
  // An interior of 12 with m of 4 gives steps of 3, and the last previewed bay ends at pe + out.
  const KyGeVector3d step = (pe - p1) / double(m);
  std::vector<std::unique_ptr<QorEditDimensionLength>> preview;
  preview.push_back(makeDimension(p0, p1, 2.0));
  preview.back()->setDimensionModes(true, !hasLength(p0, p1));
  handPositiveDirection(*preview.back(), false);
  for (int k = 0; k < m; ++k) {
    preview.push_back(makeDimension(p1 + out + step * double(k), p1 + out + step * double(k + 1)));
    preview.back()->setDimensionModes(true, false);
    handPositiveDirection(*preview.back(), false);
  }
  preview.push_back(makeDimension(pn, pe, 2.0));
  preview.back()->setDimensionModes(true, true);
  handPositiveDirection(*preview.back(), true);
  // The chain already drawn has its overall dimension at a multiple of 2, so the preview's goes to
  // 3.
  preview.push_back(makeDimension(p0, pn, 3.0));
  // The host keeps the records; the dimensions are not needed after.
  for (const auto& dimension : preview)
    dimension->appendDimData(dimensions);
}

// Only a draggable end has a hot chain. The order counts: the base call builds mKept and clears
// the marks, so showing and marking come after it, and the host sizes are read from a record once
// the dimensions have been appended.
void QorGripDimensionsGridLengthStringDivideBy::chainHot(KyDbObjectId entity, double dimScale,
                                                         KyDbDimDataPtrArray& dimensions)
{
  if (editableEnd() != kStartEnd && editableEnd() != kEndEnd)
    return;
  if (!isShown() || pointCount() < 3)
    return;
  QorGripDimensionsGridLengthString::hotGripDimension(entity, dimScale, dimensions);
  startPointsToFill().assign(points().begin(), points().end());
  const int last = keptCount() - 1;
  // Three points are the least allowed and keep two dimensions, so index 1 exists and is then the
  // same as last. The other bays stay hidden.
  for (int shown : {0, 1, last})
    keptDimension(shown)->setInvisible(isSwitchedOff());
  makeEditable(*keptDimension(editableEnd() == kStartEnd ? 0 : last));
  for (int i = 0; i <= last; ++i)
    keptDimension(i)->appendDimData(dimensions);
  storeHostSizes(dimScale);
  markInterior();
  mHot = true;
}

// The first and last kept dimensions are placed separately, so two are needed. Points, end
// dimensions and marks are first reset from the divisions and then overwritten by the drag, so
// nothing adds up from one update to the next.
void QorGripDimensionsGridLengthStringDivideBy::chainUpdate()
{
  if (!isEnabled() || !followsDrags() || keptCount() < 2)
    return;
  startPointsToFill().assign(points().begin(), points().end());
  placeChainEnds();
  markInterior();
  if (editableEnd() == kStartEnd)
    chainStartDrag();
  else if (editableEnd() == kEndEnd)
    chainEndDrag();
  storeHostSizes();
}

// A line shared by two dimensions is drawn by one of them: the interior leaves its first to the
// start offset when that has length, and the end offset leaves its inner one to the bay before it.
void QorGripDimensionsGridLengthStringDivideBy::placeChainEnds()
{
  const int n = pointCount(), last = keptCount() - 1;
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoints(pointAt(0), pointAt(1));
  suppressByRule(first, false, false);
  // With three points the first interior bay is the last end's.
  if (last > 1) {
    QorEditDimensionLength& interior = *keptDimension(1);
    interior.setPoints(pointAt(1), pointAt(2));
    suppressByRule(interior, hasLength(pointAt(0), pointAt(1)), false);
  }
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoints(pointAt(n - 1), pointAt(n - 2));
  suppressByRule(end, false, true);
}

// Refills the point list and the marks together, one mark for each point. With divisions at 0, 2,
// 6, 10, 14 and 16 and the start dragged to 5, the three interior bays go from 4 to (14 - 5) / 3 =
// 3, and the list becomes 0, 5, 8, 11, 14, 16. Held at 14 it is 0, 14, 14, 16.
void QorGripDimensionsGridLengthStringDivideBy::chainStartDrag()
{
  const int n = pointCount(), c = mBayCount, last = keptCount() - 1;
  const KyGePoint3d p0 = pointAt(firstEnd()), pe = pointAt(lastEnd()), pn = pointAt(n - 1);
  const KyGeVector3d u = lineDirection();
  bool clamped = false;
  const KyGePoint3d g = heldStart(clamped);
  std::vector<KyGePoint3d>& points = startPointsToFill();
  std::vector<std::uint8_t>& marks = pointMarksToFill();
  points = {p0, g};
  marks = {0, 0};
  // The interior shared out anew from the dragged start.
  const double step = c > 0 ? g.distanceTo(pe) / double(c) : 0.0;
  const bool sharedOut = !clamped && c > 1;
  for (int k = 1; sharedOut && k < c; ++k) {
    points.push_back(g + u * (step * double(k)));
    // The first new point stays clear because it ends the bay beside the grip, which has its own
    // dimension. Of 8 and 11 in the example, only 11 is marked.
    marks.push_back(k >= 2 ? 1 : 0);
  }
  points.push_back(clamped ? g : pe);
  points.push_back(pn);
  marks.insert(marks.end(), {0, 0});
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoint(g);
  first.setDimensionModes(g == p0, g == p0);
  if (last > 1) {
    QorEditDimensionLength& interior = *keptDimension(1);
    // The kept dimension at index 1 stands for the bay next to the dragged start, and is hidden
    // when there are no shared points to place it on.
    interior.setInvisible(!sharedOut || isSwitchedOff());
    if (sharedOut) {
      interior.setPoints(g, points[2]);
      suppressByRule(interior, g != p0, false);
    }
  }
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoints(points.back(), points[points.size() - 2]);
  // Held at the interior's far end, the line there is the start offset's.
  suppressByRule(end, false, !clamped || g != p0);
}

// Mirror of chainStartDrag, sharing the interior out from the fixed p1. With the same divisions
// and the end dragged from 14 to 11, the step is (11 - 2) / 3 = 3 and the list becomes 0, 2, 5, 8,
// 11, 16.
void QorGripDimensionsGridLengthStringDivideBy::chainEndDrag()
{
  const int n = pointCount(), c = mBayCount, last = keptCount() - 1;
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(kFirstInterior), pn = pointAt(n - 1);
  const KyGeVector3d u = lineDirection();
  bool clamped = false;
  const KyGePoint3d g = heldEnd(clamped);
  std::vector<KyGePoint3d>& points = startPointsToFill();
  std::vector<std::uint8_t>& marks = pointMarksToFill();
  points = {p0, clamped ? g : p1};
  marks = {0, 0};
  const double step = c > 0 ? p1.distanceTo(g) / double(c) : 0.0;
  const bool sharedOut = !clamped && c > 1;
  for (int k = 1; sharedOut && k < c; ++k) {
    points.push_back(p1 + u * (step * double(k)));
    // Here it is the last new point that stays clear, as it starts the bay beside the grip: of 5
    // and 8 only 5 is marked.
    marks.push_back(k <= c - 2 ? 1 : 0);
  }
  points.push_back(g);
  points.push_back(pn);
  marks.insert(marks.end(), {0, 0});
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoints(p0, points[1]);
  suppressByRule(first, false, false);
  if (last > 1) {
    QorEditDimensionLength& interior = *keptDimension(1);
    interior.setInvisible(!sharedOut || isSwitchedOff());
    if (sharedOut) {
      // The list ends with the last shared point, g and pn, so size - 3 is the point before g. The
      // dimension at index 1 thus moves to the bay beside the dragged end, 8 to 11 in the example.
      interior.setPoints(points[points.size() - 3], g);
      suppressByRule(interior, false, g != pn);
    }
  }
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoint(g);
  // With the grip on the last division the end offset has no length and draws no lines; the
  // interior bay, if shown, draws the one at g instead.
  if (g == pn)
    end.setDimensionModes(true, true);
  else
    end.setDimensionModes(false, clamped && hasLength(p0, p1));
}

// The base call covers the chain in mKept. The other three exist only after hotGripDimension,
// hence the null test.
void QorGripDimensionsGridLengthStringDivideBy::setSwitchedOff(bool off)
{
  QorGripDimensionsGridLengthString::setSwitchedOff(off);
  for (QorEditDimensionLength* dimension : {mStart.get(), mInterior.get(), mEnd.get()})
    if (dimension)
      dimension->setInvisible(off);
}

// Both layouts are let go, whichever was in use, and the base call also empties the start points
// and marks. A new hot step is needed before updates act again.
void QorGripDimensionsGridLengthStringDivideBy::dimDataDeleted()
{
  mHot = false;
  releaseThree();
  QorGripDimensionsGridLengthString::dimDataDeleted();
}
