// QorGaEditGridGrips.cpp - the edit-grid grips of a grid assembly's edited
// division: their drags, clicks and hover previews.
#include "QorGaEditGridGrips.h"

#include <cmath>
#include <numbers>
#include <string>

#include "EdifexApp.h"
#include "KyGePlane.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorGaComponentSet.h"
#include "QorGaEditedDivision.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripAdditionalGraphicsGridAssembly.h"
#include "QorGripGlyph.h"
#include "QorOpeningGripSupport.h"

// Lets a user reshape the edited division of a grid assembly through grips, in two ways. A drag
// grip snapshots the division when the drag begins, turns each move into a new value, previews it
// on the snapshot alone, and writes to the object's own division once, when the drag ends. A click
// grip holds no snapshot between calls: it hands the object id and a count, position or index to
// the edited-division operations, and some preview the outcome while hovered. Both draw previews
// through the shared additional graphics. Moves along an arc base are first converted from angles
// to lengths by rules each drag grip picks.
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyAutoGridStartAndEndOffset, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyAutoGridBaySpacing, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyManualGridGridlineDistance, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyAutoGridAddRemoveBay, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyAutoGridEditSlackDistribution, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyManualGridAddGridline, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyManualGridRemoveGridline, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyGridDimensionBaseline, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripGridAssemblyGridDimensionStart, QorGrip)

namespace {

enum EditGridGripText : unsigned {
  kEditGridAddBayTip = 4472,
  kEditGridRemoveBayTip = 4510,
  kEditGridStartOffsetTip = 4521,
  kEditGridEndOffsetTip = 4485,
  kEditGridGridlineTip = 4496,
  // These three are not tips of their own: one of them is inserted into the gridline tip, picked
  // by the offset base.
  kEditGridFromMiddleText = 4497,
  kEditGridFromStartText = 4498,
  kEditGridFromEndText = 4495,
  kEditGridDimensionsTip = 4517,
};

constexpr double kEditGridTwoPi = 2.0 * std::numbers::pi;

// The callers pass colour kind 1 for a highlighted grip, and 0 or 2 otherwise. The glyph is built
// with a pointer to its grip and then handed over to that same grip.
void giveEditGridGlyph(QorGrip& grip, int kind, int colorKind, double scale = 1.0)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, kind);
  glyph->setColorFromSettings(colorKind, 0);
  if (scale != 1.0)
    glyph->setScale(scale);
  grip.setGlyph(std::move(glyph));
}

/// The grips show while the object is drawn by a representation of its grid.
const QorGripData* editGridGripData(QorGripData& data)
{
  return qorOpeningGripData(
      data, {QorDbDispRepCurtainWallModel::desc(), QorDbDispRepCurtainWallPlan::desc()});
}

/// The grip's shared drag graphics, when the framework gave it the grid kind.
QorGripAdditionalGraphicsGridAssembly* editGridGraphicsOf(const QorGrip& grip)
{
  // Null when there are no additional graphics or they are of another kind; callers then go
  // without a preview, and the edit itself still works.
  return QorGripAdditionalGraphicsGridAssembly::cast(grip.additionalGraphics().get());
}

// Only draws: the object is not touched. Hovers pass true for `restoreAfterDraw`, while drags pass
// false because each accepted move sends new gridlines.
void showEditGridPreview(const QorGrip& grip, const QorGridAssemblyEditableGridData& data,
                         bool restoreAfterDraw)
{
  if (QorGripAdditionalGraphicsGridAssembly* graphics = editGridGraphicsOf(grip))
    graphics->setGridlines(data.startOffset, data.positions, data.endOffset, restoreAfterDraw);
}

/// A snapshot for a click, the object opened here.
Kymo::ErrorStatus loadEditGridData(KyDbObjectId id, QorGridAssemblyEditableGridData& data)
{
  // The snapshot is filled while the guard holds the object open; a failed open gives its own
  // status, so the caller can tell it from a division that can't be edited.
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  return assembly ? qorGaLoadEditGridData(*assembly, data) : assembly.status();
}

/// The angle of the point about the centre, counted from the arc's start,
/// in 0..2π; false for a point on the centre.
bool editGridAngleOf(const QorGaArcDrag& arc, const KyGePoint3d& point, double& angle)
{
  // Both vectors start at the centre, and a zero one has no direction to measure. `angle` is left
  // as it was on failure, so callers set it beforehand.
  const KyGeVector3d from = point - arc.center;
  const KyGeVector3d x = arc.start - arc.center;
  if (from.isZeroLength() || x.isZeroLength())
    return false;
  const KyGeVector3d u = x.normal();
  // The quarter turn about `up` fixes the sense of counting. With the start on +X and `up` along
  // +Z, a point on +Y is at π/2 and one on -Y at 3π/2, not -π/2.
  const KyGeVector3d w = KyGeVector3d(u).rotateBy(std::numbers::pi / 2, arc.up);
  angle = from.angleOnPlane(KyGePlane(arc.center, u, w));
  // Folds only what lies above a full turn; exactly 2π stays 2π and doesn't become 0.
  if (angle > kEditGridTwoPi && angle <= 2.0 * kEditGridTwoPi)
    angle -= kEditGridTwoPi;
  return true;
}

} // namespace

// The snapshot is read only, so the assembly serves it however it is open.
Kymo::ErrorStatus qorGaLoadEditGridData(const KyDbEntity& entity,
                                        QorGridAssemblyEditableGridData& data)
{
  // The cast gives null for an entity that is no grid assembly, which ends as eInvalidInput.
  auto* assembly = const_cast<QorDbGridAssembly*>(QorDbGridAssembly::cast(&entity));
  if (!assembly)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = fillEditableGridData(entity.objectId(), assembly, data);
  // The snapshot outlives this call, and a drag keeps it from start to end, so it must not go on
  // holding a pointer to an object that may be closed by then. Cleared before the status is looked
  // at, so a failed fill leaves no pointer either.
  data.setAssembly(nullptr);
  if (es != Kymo::eOk)
    return es;
  // A fill can succeed and still find no division of an editable kind; that counts as a failure,
  // so callers needn't test the kind themselves.
  return data.divisionKind == QorGridAssemblyEditableGridData::kNone ? Kymo::eInvalidInput
                                                                     : Kymo::eOk;
}

// Finds the division by the snapshot's id at the time of writing. An object without its own grid
// definition gives null even though its style has divisions: a grip must not change the style,
// which other objects may share.
QorGeNestedGridDivision* qorGaEditGridOwnDivision(QorDbGridAssembly& assembly,
                                                  const QorGridAssemblyEditableGridData& data)
{
  QorGaComponentSet* set = assembly.gridDefinition() ? assembly.componentSet() : nullptr;
  return set ? set->divisionById(data.divisionId) : nullptr;
}

// Gives the signed arc length from the grip's point to the dragged point, positive where the
// dragged value grows. The forward rules grow with the angle from the arc's start, the reverse
// rules against it. It fails with `delta` untouched when the grip or the dragged point lies on the
// centre.
Kymo::ErrorStatus qorGaArcDragDelta(const QorGaArcDrag& arc, const KyGeVector3d& offset,
                                    QorGaArcDragRule rule, double& delta)
{
  // `g` is the angle of the grip, `d` of the dragged point and `e` of the arc's end, all counted
  // from the arc's start.
  double g = 0.0, d = 0.0, e = 0.0;
  if (!editGridAngleOf(arc, arc.base, g) || !editGridAngleOf(arc, arc.base + offset, d))
    return Kymo::eInvalidInput;
  editGridAngleOf(arc, arc.end, e);
  const double tol = KyGeContext::gTol.equalPoint();
  // These matter only when `d` falls outside the ranges of a rule: a current point resting on an
  // end of the arc then gives the distance to that end.
  const bool atStart = arc.current.distanceTo(arc.start) <= tol;
  const bool atEnd = arc.current.distanceTo(arc.end) <= tol;
  const double r = arc.radius;
  const bool reverse = rule == QorGaArcDragRule::kReverseA || rule == QorGaArcDragRule::kReverseB;
  // Under the reverse rules the start of the arc is a full turn, not zero. With radius 10, a grip
  // at the start and `d` = 6.0, the delta is (6.283 - 6.0) * 10 = 2.83; with `g` left at 0 it
  // would be -60.
  if (reverse && std::abs(g) <= 1e-8)
    g = kEditGridTwoPi;
  // Zero stands when no case fits, which takes the dragged value back to what it was as the drag
  // began.
  delta = 0.0;
  switch (rule) {
  case QorGaArcDragRule::kForwardA:
    // With radius 10, `g` = 0.5 and `e` = 2: `d` = 0.8 gives 3 and `d` = 0.2 gives -3. `d` = 3 is
    // off the arc and gives 0, or 15 when the current point is on the arc's end.
    if (g <= d && d <= e)
      delta = (d - g) * r;
    else if (0.0 < d && d < g)
      delta = -(g - d) * r;
    else if (atEnd)
      delta = (e - g) * r;
    break;
  case QorGaArcDragRule::kReverseA:
    // Mirrors the forward case: angles from `e` up to `g` grow the value, those from `g` up to the
    // full turn shrink it. There is no case for the arc's end, so past it the delta stays 0.
    if ((e <= d && d < g) || (g <= d && d < kEditGridTwoPi))
      delta = (g - d) * r;
    else if (atStart)
      delta = (g - kEditGridTwoPi) * r;
    break;
  case QorGaArcDragRule::kForwardB:
    // Unlike kForwardA this also stops at the arc's start: with radius 10 and `g` = 0.5 a current
    // point there gives -5, the whole run back to the start.
    if (g <= d && d <= e)
      delta = (d - g) * r;
    else if (0.0 <= d && d < g)
      delta = -(g - d) * r;
    else if (atStart)
      delta = -g * r;
    else if (atEnd)
      delta = (e - g) * r;
    break;
  case QorGaArcDragRule::kReverseB:
    // Stops at both ends. With radius 10, `g` = 5 and `e` = 4: `d` = 4.5 gives 5, `d` = 5.5 gives
    // -5, the end gives 10 and the start (5 - 6.283) * 10 = -12.83.
    if ((e <= d && d <= g) || (g < d && d < kEditGridTwoPi))
      delta = (g - d) * r;
    else if (atStart)
      delta = (g - kEditGridTwoPi) * r;
    else if (atEnd)
      delta = (g - e) * r;
    break;
  }
  return Kymo::eOk;
}

// ---- drags ----

QorGaEditGridDragGrip::QorGaEditGridDragGrip(QorGripFactory* factory, const KyDbEntity* entity,
                                             const KyGePoint3d& arcCenter,
                                             const KyGePoint3d& arcStart, const KyGePoint3d& arcEnd)
    : QorGrip(factory, entity), mArcCenter(arcCenter), mArcStart(arcStart), mArcEnd(arcEnd)
{
}

KyRxClass* QorGaEditGridDragGrip::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsGridAssembly::desc();
}

// Status 0 begins a drag, 1 ends it with a write, and any other status drops it unwritten. Every
// status but 0 also clears the drag's state, so each drag has to begin with its own 0.
void QorGaEditGridDragGrip::dragStatus(const KyDbEntity* entity, int status)
{
  QorGrip::dragStatus(entity, status);
  if (status == 0) {
    mMoved = nullptr;
    mGridData = std::make_unique<QorGridAssemblyEditableGridData>();
    // When the load fails the grip stays inert: applyGripMove returns at once and the end writes
    // nothing.
    mValid = entity && qorGaLoadEditGridData(*entity, *mGridData) == Kymo::eOk;
    if (mValid) {
      mReversed = mGridData->clockwise;
      // Kept for the whole drag, because offsets are counted from the grip's own point. Adding
      // each delta to the latest preview instead would count the earlier moves again.
      mValueAtStart = draggedValue(*mGridData);
    }
    return;
  }
  // The last preview goes into the object the drag moved, once, as the drag ends.
  if (status == 1 && mValid && mMoved && mMoved == entity)
    if (auto* assembly = QorDbGridAssembly::cast(mMoved))
      write(*assembly, *mGridData);
  // `mValid` must fall together with the snapshot: it is what keeps applyGripMove from using the
  // freed data.
  mMoved = nullptr;
  mValid = false;
  mGridData.reset();
}

// Needs the snapshot of a running drag. `delta` is the change since the drag began, not since the
// last move.
Kymo::ErrorStatus QorGaEditGridDragGrip::dragDelta(const KyDbEntity& entity,
                                                   const KyGeVector3d& offset, double& delta) const
{
  // Only a division along an arc base is measured by angle. Otherwise the delta is the full length
  // of the move, negative when it points against the growth axis: a move of 5 along the axis gives
  // 5, the opposite one -5.
  if (mGridData->baseIsArc != 1 || mGridData->alongY != 0) {
    delta = offset.length();
    if (offset.dotProduct(growthAxis(*mGridData)) < 0.0)
      delta = -delta;
    return Kymo::eOk;
  }
  const auto* assembly = QorDbGridAssembly::cast(&entity);
  // The z axis of the assembly sets the sense in which angles are counted, so the same drag reads
  // alike however the object is turned in space.
  QorGaArcDrag arc{mArcCenter,       mArcStart,
                   mArcEnd,          gripPoint(),
                   currentPoint(),   assembly ? assembly->zAxis() : KyGeVector3d::kZAxis,
                   mGridData->radius};
  return qorGaArcDragDelta(arc, offset, arcRule(mReversed), delta);
}

Kymo::ErrorStatus QorGaEditGridDragGrip::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  // An inert grip and a zero move both count as success and don't mark the entity as moved, so a
  // click without a drag writes nothing.
  if (!mValid || offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  double delta = 0.0;
  if (auto es = dragDelta(*entity, offset, delta); es != Kymo::eOk)
    return es;
  // A value the snapshot refuses keeps the last preview, which the end writes.
  if (preview(*mGridData, mValueAtStart + delta))
    showEditGridPreview(*this, *mGridData, false);
  // Marked even when the value was refused. dragStatus compares this pointer with the entity it is
  // given, so the write goes only to the object that was moved last.
  mMoved = entity;
  return Kymo::eOk;
}

QorGripGridAssemblyAutoGridStartAndEndOffset::QorGripGridAssemblyAutoGridStartAndEndOffset(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted, int mode,
    const KyGePoint3d& arcCenter, const KyGePoint3d& arcStart, const KyGePoint3d& arcEnd)
    : QorGaEditGridDragGrip(factory, entity, arcCenter, arcStart, arcEnd), mMode(mode)
{
  giveEditGridGlyph(*this, 12, highlighted ? 1 : 0);
}

const QorGripData* QorGripGridAssemblyAutoGridStartAndEndOffset::gripData() const
{
  // One record for all grips of the class, static because a pointer to it is returned.
  static QorGripData data(4, 2, 2, 0x42);
  return editGridGripData(data);
}

const char* QorGripGridAssemblyAutoGridStartAndEndOffset::toolTip(KyDbGripData*)
{
  // The caller gets a pointer into this string, so it has to outlive the call. The grips of the
  // class share it, and the next call overwrites the text.
  static std::string text;
  text = qorEdifexText(mMode == 0 ? kEditGridStartOffsetTip : kEditGridEndOffsetTip);
  return text.c_str();
}

double QorGripGridAssemblyAutoGridStartAndEndOffset::draggedValue(
    const QorGridAssemblyEditableGridData& data) const
{
  return mMode == 0 ? data.startOffset : data.endOffset;
}

// The two offsets together must leave some range between them. With a range of 100 and an end
// offset of 20, a start offset of 79 is taken and 80 is refused. A refusal comes before anything
// is set.
bool QorGripGridAssemblyAutoGridStartAndEndOffset::preview(QorGridAssemblyEditableGridData& data,
                                                           double value)
{
  // A negative offset, or one past the other end, is refused: the last preview stays.
  if (value < 0.0 || value + (mMode == 0 ? data.endOffset : data.startOffset) >= data.rangeLength)
    return false;
  if (mMode == 0)
    data.setStartOffset(value);
  else
    data.setEndOffset(value);
  return true;
}

Kymo::ErrorStatus
QorGripGridAssemblyAutoGridStartAndEndOffset::write(QorDbGridAssembly& assembly,
                                                    const QorGridAssemblyEditableGridData& data)
{
  // Null when the object has no grid of its own or the division is gone; nothing is written then,
  // and that is no error.
  QorGeNestedGridDivision* division = qorGaEditGridOwnDivision(assembly, data);
  if (!division)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = mMode == 0 ? division->setStartOffset(data.startOffset)
                                          : division->setEndOffset(data.endOffset);
  // The new layout is asked for only after an accepted value, so a refused one leaves the object
  // as it was.
  if (es == Kymo::eOk)
    assembly.setNeedsUpdate(true);
  return es;
}

QorGaArcDragRule QorGripGridAssemblyAutoGridStartAndEndOffset::arcRule(bool reversed) const
{
  // The start offset grows along the base and the end offset against it, and a clockwise arc swaps
  // the two. Mode 0 on a clockwise arc thus takes the reverse rule, as does the end offset on one
  // that isn't.
  return (mMode == 0) != reversed ? QorGaArcDragRule::kForwardB : QorGaArcDragRule::kReverseB;
}

QorGripGridAssemblyAutoGridBaySpacing::QorGripGridAssemblyAutoGridBaySpacing(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted,
    const KyGePoint3d& arcCenter, const KyGePoint3d& arcStart, const KyGePoint3d& arcEnd)
    : QorGaEditGridDragGrip(factory, entity, arcCenter, arcStart, arcEnd)
{
  giveEditGridGlyph(*this, 12, highlighted ? 1 : 0);
}

const QorGripData* QorGripGridAssemblyAutoGridBaySpacing::gripData() const
{
  static QorGripData data(0, 2, 1, 0x42);
  return editGridGripData(data);
}

double QorGripGridAssemblyAutoGridBaySpacing::draggedValue(
    const QorGridAssemblyEditableGridData& data) const
{
  return data.fixedCellSize;
}

bool QorGripGridAssemblyAutoGridBaySpacing::preview(QorGridAssemblyEditableGridData& data,
                                                    double value)
{
  // The setter may succeed and yet hold another size than the one asked for, so the value is
  // compared afterwards; only an exact match is drawn as a preview.
  return value > 0.0 && data.setFixedCellSize(value) == Kymo::eOk && data.fixedCellSize == value;
}

Kymo::ErrorStatus
QorGripGridAssemblyAutoGridBaySpacing::write(QorDbGridAssembly& assembly,
                                             const QorGridAssemblyEditableGridData& data)
{
  // Only a repeat division has a fixed cell size. A null division and one of another kind both end
  // here as eInvalidInput.
  auto* repeat = QorGeNestedGridDivisionRepeat::cast(qorGaEditGridOwnDivision(assembly, data));
  if (!repeat)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = repeat->setFixedCellSize(data.fixedCellSize);
  if (es == Kymo::eOk)
    assembly.setNeedsUpdate(true);
  return es;
}

QorGaArcDragRule QorGripGridAssemblyAutoGridBaySpacing::arcRule(bool reversed) const
{
  // Uses the A rules, which have no case for being dragged back onto the start: a bay size of zero
  // would be refused by the preview anyway.
  return reversed ? QorGaArcDragRule::kReverseA : QorGaArcDragRule::kForwardA;
}

QorGripGridAssemblyManualGridGridlineDistance::QorGripGridAssemblyManualGridGridlineDistance(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted,
    const KyGePoint3d& arcCenter, const KyGePoint3d& arcStart, const KyGePoint3d& arcEnd,
    int edgeIndex, int offsetBase, std::shared_ptr<const QorGaGridlineSpan> span, int positionIndex)
    : QorGaEditGridDragGrip(factory, entity, arcCenter, arcStart, arcEnd), mEdgeIndex(edgeIndex),
      mOffsetBase(offsetBase), mSpan(std::move(span)), mPositionIndex(positionIndex)
{
  giveEditGridGlyph(*this, 12, highlighted ? 1 : 0);
}

const QorGripData* QorGripGridAssemblyManualGridGridlineDistance::gripData() const
{
  static QorGripData data(0, 2, 1, 0x42);
  return editGridGripData(data);
}

const char* QorGripGridAssemblyManualGridGridlineDistance::toolTip(KyDbGripData*)
{
  static std::string text;
  // Base 1 is the middle and 2 the end; every other value reads as the start.
  const unsigned base = mOffsetBase == 1   ? kEditGridFromMiddleText
                        : mOffsetBase == 2 ? kEditGridFromEndText
                                           : kEditGridFromStartText;
  text = qorEdifexText(kEditGridGridlineTip, qorEdifexText(base));
  return text.c_str();
}

double QorGripGridAssemblyManualGridGridlineDistance::draggedValue(
    const QorGridAssemblyEditableGridData& data) const
{
  double offset = 0.0;
  data.manualEdgeOffset(mEdgeIndex, offset);
  return offset;
}

bool QorGripGridAssemblyManualGridGridlineDistance::preview(QorGridAssemblyEditableGridData& data,
                                                            double value)
{
  return data.setManualEdgeOffset(mEdgeIndex, value) == Kymo::eOk;
}

Kymo::ErrorStatus
QorGripGridAssemblyManualGridGridlineDistance::write(QorDbGridAssembly& assembly,
                                                     const QorGridAssemblyEditableGridData& data)
{
  auto* manual = QorGeNestedGridDivisionManual::cast(qorGaEditGridOwnDivision(assembly, data));
  if (!manual)
    return Kymo::eInvalidInput;
  // An index without a gridline is passed over as success, so nothing is changed and no new layout
  // is asked for.
  QorGeNestedGridDivisionManualEdgeDef* edge = manual->edgeDefAt(mEdgeIndex);
  if (!edge)
    return Kymo::eOk;
  // Reads the offset back from the snapshot, so what is stored is what the last accepted preview
  // showed.
  const Kymo::ErrorStatus es = edge->setOffset(draggedValue(data));
  if (es == Kymo::eOk)
    assembly.setNeedsUpdate(true);
  return es;
}

KyGeVector3d QorGripGridAssemblyManualGridGridlineDistance::growthAxis(
    const QorGridAssemblyEditableGridData& data) const
{
  const auto* manual = QorGeNestedGridDivisionManual::cast(data.division.get());
  const QorGeNestedGridDivisionManualEdgeDef* edge =
      manual ? manual->edgeDefAt(mEdgeIndex) : nullptr;
  // An offset counted from the end grows backwards: moving such a gridline forward by 5 lessens
  // its offset by 5. The direction comes from the snapshot's edge, and a missing edge counts as
  // forward.
  const bool fromEnd = edge && edge->reference() == QorGeNestedGridDivisionManualEdgeDef::kEnd;
  return fromEnd ? -forward() : forward();
}

// Puts off building the modes until makeParts is called. Maker and data are stored before
// deferParts, since makeParts reads both.
void QorGripGridAssemblyManualGridGridlineDistance::deferModes(ModesMaker make,
                                                               const QorGaGridlineModes& modes)
{
  mMakeModes = make;
  mModes = modes;
  deferParts();
}

void QorGripGridAssemblyManualGridGridlineDistance::makeParts()
{
  if (mMakeModes)
    mMakeModes(*this, mModes);
}

QorGaArcDragRule QorGripGridAssemblyManualGridGridlineDistance::arcRule(bool reversed) const
{
  // The arc counterpart of growthAxis: offsets from the start or the middle grow along the base,
  // those from the end against it.
  if (mOffsetBase == 0 || mOffsetBase == 1)
    return reversed ? QorGaArcDragRule::kReverseA : QorGaArcDragRule::kForwardA;
  return reversed ? QorGaArcDragRule::kForwardB : QorGaArcDragRule::kReverseB;
}

// ---- clicks ----

QorGripGridAssemblyAutoGridAddRemoveBay::QorGripGridAssemblyAutoGridAddRemoveBay(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted, int mode)
    : QorGrip(factory, entity), mMode(mode)
{
  giveEditGridGlyph(*this, mode == kAdd ? 6 : 5, highlighted ? 1 : 0);
}

Kymo::ErrorStatus QorGripGridAssemblyAutoGridAddRemoveBay::hover(int)
{
  QorGridAssemblyEditableGridData data;
  if (loadEditGridData(objectId(), data) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Changes the snapshot alone. For a single cell the remove grip asks for a count of 0, and
  // nothing is drawn if the snapshot refuses it; the hover still succeeds.
  if (data.cellCount >= 1 &&
      data.setCellCount(std::int16_t(data.cellCount + (mMode == kAdd ? 1 : -1))) == Kymo::eOk)
    showEditGridPreview(*this, data, true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripGridAssemblyAutoGridAddRemoveBay::hotGrip(int)
{
  QorGridAssemblyEditableGridData data;
  if (loadEditGridData(objectId(), data) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // The count is read afresh at the click, so a change made since the hover is respected. Removing
  // goes from 5 to 4 but stops at 1, so a division keeps at least one cell.
  int count = data.cellCount;
  if (mMode == kAdd)
    ++count;
  else if (count > 1)
    --count;
  qorGaSetDivideByCellCount(objectId(), static_cast<std::uint16_t>(count));
  return Kymo::eHandledGripClick;
}

const QorGripData* QorGripGridAssemblyAutoGridAddRemoveBay::gripData() const
{
  static QorGripData data(1, 2, 1, 0x6a);
  return editGridGripData(data);
}

const char* QorGripGridAssemblyAutoGridAddRemoveBay::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(mMode == kAdd ? kEditGridAddBayTip : kEditGridRemoveBayTip);
  return text.c_str();
}

KyRxClass* QorGripGridAssemblyAutoGridAddRemoveBay::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsGridAssembly::desc();
}

QorGripGridAssemblyAutoGridEditSlackDistribution::QorGripGridAssemblyAutoGridEditSlackDistribution(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted)
    : QorGrip(factory, entity)
{
  giveEditGridGlyph(*this, 2, highlighted ? 1 : 2);
}

Kymo::ErrorStatus QorGripGridAssemblyAutoGridEditSlackDistribution::hotGrip(int)
{
  // Takes no object id, unlike the other click grips, so this grip has nothing to load or check
  // first.
  qorGaEditSlackDistribution();
  return Kymo::eHandledGripClick;
}

const QorGripData* QorGripGridAssemblyAutoGridEditSlackDistribution::gripData() const
{
  static QorGripData data(0, 2, 2, 0x6a);
  return editGridGripData(data);
}

KyRxClass* QorGripGridAssemblyAutoGridEditSlackDistribution::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsGridAssembly::desc();
}

QorGripGridAssemblyManualGridAddGridline::QorGripGridAssemblyManualGridAddGridline(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted, double position)
    : QorGrip(factory, entity), mPosition(position)
{
  giveEditGridGlyph(*this, 6, highlighted ? 1 : 0, 0.75);
}

Kymo::ErrorStatus QorGripGridAssemblyManualGridAddGridline::hover(int)
{
  // The position was fixed when the grip was made, so no snapshot is loaded here; the click adds
  // the gridline at this same position.
  if (QorGripAdditionalGraphicsGridAssembly* graphics = editGridGraphicsOf(*this))
    graphics->showAddedGridline(mPosition);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripGridAssemblyManualGridAddGridline::hotGrip(int)
{
  qorGaAddManualGridline(objectId(), mPosition);
  return Kymo::eHandledGripClick;
}

const QorGripData* QorGripGridAssemblyManualGridAddGridline::gripData() const
{
  static QorGripData data(0, 2, 1, 0x6a);
  return editGridGripData(data);
}

KyRxClass* QorGripGridAssemblyManualGridAddGridline::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsGridAssembly::desc();
}

QorGripGridAssemblyManualGridRemoveGridline::QorGripGridAssemblyManualGridRemoveGridline(
    QorGripFactory* factory, const KyDbEntity* entity, bool highlighted, int edgeIndex)
    : QorGrip(factory, entity), mEdgeIndex(edgeIndex)
{
  giveEditGridGlyph(*this, 5, highlighted ? 1 : 0, 0.75);
}

Kymo::ErrorStatus QorGripGridAssemblyManualGridRemoveGridline::hotGrip(int)
{
  // The index is the one given when the grip was made, so it holds only as long as the gridlines
  // of the division keep their order.
  qorGaRemoveManualGridline(objectId(), mEdgeIndex);
  return Kymo::eHandledGripClick;
}

const QorGripData* QorGripGridAssemblyManualGridRemoveGridline::gripData() const
{
  static QorGripData data(0, 2, 2, 0x6a);
  return editGridGripData(data);
}

KyRxClass* QorGripGridAssemblyManualGridRemoveGridline::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsGridAssembly::desc();
}

// ---- the grid-dimension grips ----

Kymo::ErrorStatus QorGaGridDimensionGrip::hotGrip(int)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(objectId(), KyDbOpenMode::eForWrite);
  return assembly ? Kymo::eHandledGripClick : Kymo::eInvalidInput;
}

const QorGripData* QorGaGridDimensionGrip::gripData() const
{
  static QorGripData data(0, 2, 3, 0x6a);
  // Names the model representation alone, where the other grips here also name the plan one.
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallModel::desc()});
}

const char* QorGripGridAssemblyGridDimensionBaseline::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kEditGridDimensionsTip);
  return text.c_str();
}
