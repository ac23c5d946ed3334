// QorUiPromptBoundaryCreateEx.cpp - the boundary add jig: its steps (start
// point, lines, arcs), the rubber edge at the offset, the commit of each
// point with its corner, Undo, Close and ORtho, the keywords that change the
// rubber edge, the palette values it reads and the last-used values.
#include "QorUiPromptBoundaryCreateEx.h"

#include <cstdio>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "QorBoundaryChainGeometry.h"
#include "QorCoordSystems.h"
#include "QorDocumentLock.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorElementMade.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Start, next, arc, justify and match-what texts go through boundaryCreateText, which fills in
// their keyword list; the others are shown as they are, with no argument.
enum BoundaryCreateText : unsigned {
  kBoundaryStartPoint = 6130,
  kBoundaryNextPoint = 6126,
  kBoundaryArcPoint = 6129,
  kBoundaryWidth = 4065,
  kBoundaryHeight = 4063,
  kBoundaryOffset = 4064,
  kBoundaryJustify = 6127,
  kBoundaryMatchWhat = 6128,
  kBoundaryMatchPick = 3859,
  kBoundaryNothingPicked = 4138,
  kBoundaryNoEdgePicked = 4139,
  kBoundaryOrthoPoint = 3880,
  kBoundaryNoCorner = 3879,
};

// One command keyword: the id of its local word, its global word, its option id, and whether it is
// listed before preparePrompt first adjusts the list.
struct BoundaryCreateKeyword {
  unsigned local;
  const char* global;
  unsigned option;
  bool shown;
};
// Row order matters: dispatchKeyword switches on a keyword's index in this list, and preparePrompt
// enables Close to ORtho as one range, so those two rows must stay next to each other. A new row
// needs its index constant in the same place.
constexpr BoundaryCreateKeyword kBoundaryCreateKeywords[] = {
    {5354, "SOlid", 4766, true},   {5353, "SEparation", 4765, true}, {5349, "MANage", 4761, true},
    {5356, "Width", 4768, true},   {5346, "Height", 4758, true},     {5351, "OFfset", 4763, true},
    {5347, "Justify", 4759, true}, {5350, "MATch", 4762, true},      {5348, "Line", 4760, false},
    {5344, "Arc", 4756, true},     {5355, "Undo", 4767, true},       {5345, "Close", 4757, true},
    {5352, "ORtho", 4764, true},
};

/// The justification keywords, by their fraction: Left 1, Center 0.5, Right 0.
constexpr double kBoundaryJustifications[] = {1.0, 0.5, 0.0};

// The text may hold one %s at most, since a single argument is passed. The buffer then cannot be
// too short: the result is no longer than text plus argument, and the 64 spare bytes cover the
// terminator. A formatting error gives an empty string.
std::string boundaryCreateText(unsigned id, const std::string& argument)
{
  const std::string format = qorEdifexText(id);
  std::string out(format.size() + argument.size() + 64, '\0');
  const int written = std::snprintf(out.data(), out.size(), format.c_str(), argument.c_str());
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

// The order must match kBoundaryJustifications, because onJustify uses the chosen index to look up
// the fraction: Center is index 1 and gives 0.5.
QorKeywordArray boundaryJustifyKeywords()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5705, "Left", 5104, 1, 1);
  keywords.add(5704, "Center", 5103, 1, 1);
  keywords.add(5706, "Right", 5105, 1, 1);
  return keywords;
}

/// The keyword list of the value's fraction; -1 for a fraction of none.
int boundaryJustifyIndex(double fraction)
{
  // The comparison is exact, so 0.5 gives 1 while 0.25, a fraction that an edge can carry without
  // any keyword for it, gives -1.
  for (int i = 0; i < 3; ++i)
    if (fraction == kBoundaryJustifications[i])
      return i;
  return -1;
}

} // namespace

// Builds the plane that points are flattened into and gives the preview its first edge. From here
// on the preview's last edge is the rubber edge, the one that follows the cursor, and the edges
// before it are committed.
QorUiPromptBoundaryCreateEx::QorUiPromptBoundaryCreateEx(KyDbObjectId target)
    : mKeywords(qorEdifexAppName().c_str()), mTarget(target)
{
  KyDbDatabase* db = database();
  mUcsXAxis = qorGetUcsXAxis(db);
  mUcsZAxis = qorGetUcsZAxis(db);
  // The boundary's plane is the UCS raised to the current elevation.
  const KyGePoint3d origin =
      (db ? db->ucsorg() : KyGePoint3d::kOrigin) + mUcsZAxis * qorCurrentElevation();
  KyGeMatrix3d plane;
  plane.setCoordSystem(origin, mUcsXAxis, qorGetUcsYAxis(db), mUcsZAxis);
  // World points go through this inverse to become plane coordinates; onOrtho inverts it again to
  // bring a computed corner back to world.
  mWorldToPlane = plane.inverse();
  if (QorDbSpaceBoundary* boundary = preview()) {
    boundary->setEcs(plane);
    QorBoundaryEdge edge;
    edge.applyObjectDefaults(db);
    // Marks the first edge of the chain. commitPoint copies the rubber edge for each later one and
    // clears this flag, so the mark stays on the first edge alone.
    edge.setInitialFlag(1);
    edge.setEdgeFlag(0);
    boundary->appendEdge(edge);
    showPreviewValues();
  }
  for (const BoundaryCreateKeyword& row : kBoundaryCreateKeywords)
    mKeywords.add(row.local, row.global, row.option, row.shown ? 1 : 0, 1);
}

QorUiPromptBoundaryCreateEx::~QorUiPromptBoundaryCreateEx() = default;

// The palette values ----------------------------------------------------------

IDynamicProperty2* QorUiPromptBoundaryCreateEx::paletteProperty(DISPID id) const
{
  // There are three cache slots, and any id other than the type and the offset lands in the
  // segment slot. Asking for a fourth property here would return or overwrite the segment kind's
  // handler.
  CComPtr<IDynamicProperty2>& held = id == kQorSpaceBoundaryType     ? mKindProperty
                                     : id == kQorSpaceBoundaryOffset ? mOffsetProperty
                                                                     : mSegmentProperty;
  if (held)
    return held;
  // A handler that is found is kept for later calls; a failed lookup leaves the slot empty, so the
  // next call tries again. The returned pointer is owned by the slot, and callers must not release
  // it.
  CComPtr<IQorCommonResourcesService> service;
  CComPtr<IUnknown> handler;
  if (qorGetCommonResources(service, true) && service &&
      service->getPropertyHandler(CComBSTR::fromUtf8(QorDbSpaceBoundary::desc()->name()), id,
                                  &handler) == S_OK &&
      handler)
    held = kyComQuery<IDynamicProperty2>(handler);
  return held;
}

// Converts whatever type the property holds to a double, so that integer kinds and real distances
// are read the same way. A missing property or a failed conversion gives 0.0, which a caller
// cannot tell from a real zero.
double QorUiPromptBoundaryCreateEx::paletteValue(DISPID id) const
{
  IDynamicProperty2* property = paletteProperty(id);
  CComVariant value, number;
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
    return 0.0;
  return number.dblVal;
}

void QorUiPromptBoundaryCreateEx::setPaletteValue(DISPID id, const CComVariant& value)
{
  if (IDynamicProperty2* property = paletteProperty(id))
    property->SetCurrentValueData(settingsUnknown(), value);
}

bool QorUiPromptBoundaryCreateEx::isSolid() const
{
  // The property is tested first because paletteValue gives 0.0 on a missing handler, and 0.0 is
  // also the value for solid. Without the test, a missing palette would read as solid.
  return paletteProperty(kQorSpaceBoundaryType) && paletteValue(kQorSpaceBoundaryType) == 0.0;
}

bool QorUiPromptBoundaryCreateEx::isArcSegment() const
{
  return paletteValue(kQorSpaceBoundarySegmentKind) == 1.0;
}

double QorUiPromptBoundaryCreateEx::offset() const
{
  return paletteValue(kQorSpaceBoundaryOffset);
}

void QorUiPromptBoundaryCreateEx::setSegmentKind(int kind)
{
  setPaletteValue(kQorSpaceBoundarySegmentKind, CComVariant(std::int32_t(kind)));
}

void QorUiPromptBoundaryCreateEx::onPropertyChanged(DISPID id)
{
  QorUiPromptCreateEx::onPropertyChanged(id);
  // These properties ask for a new prompt while the start point is awaited, where a palette change
  // alone does not rebuild it. The line and arc steps need no flag: they return on kModeless and
  // doPrompt enters a step afresh.
  if (id == kQorSpaceBoundarySegmentKind || id == kQorSpaceBoundaryType ||
      id == kQorSpaceBoundaryToolCeiling || id == kQorSpaceBoundaryToolFloor)
    mReprompt = true;
}

QorBoundaryEdge* QorUiPromptBoundaryCreateEx::rubberEdge() const
{
  QorDbSpaceBoundary* boundary = preview();
  // Recomputed at each call, since commitPoint and onUndo change which edge is last. Do not keep
  // the pointer across either of them.
  return boundary ? boundary->edgeAt(boundary->edgeCount() - 1) : nullptr;
}

void QorUiPromptBoundaryCreateEx::showRubberValues()
{
  if (QorDbSpaceBoundary* boundary = preview())
    boundary->refreshEdge(boundary->edgeCount() - 1);
  showPreviewValues();
}

// Last-used values ------------------------------------------------------------

QorUiPromptBoundaryCreateEx::StartValues QorUiPromptBoundaryCreateEx::valuesInForce() const
{
  const QorBoundaryEdge* edge = rubberEdge();
  if (!edge)
    return {};
  return {edge->width(), edge->height(), offset(), edge->justification()};
}

// Loading fills the rubber edge and the palette offset from the registry; saving writes back only
// what differs from the values rememberSettings took. If just the width went from 4 to 6, only
// "Width" is written and the other entries stay as they are.
void QorUiPromptBoundaryCreateEx::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  QorBoundaryEdge* edge = rubberEdge();
  if (!db || !edge)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection());
  if (load) {
    // The edge's current width serves as the default, converted first because the stored entry is
    // in registry units. Height follows the same pattern, while a missing offset falls back to 0.
    edge->setWidth(registry.getUnitDouble("Width", registry.toRegistryUnits(edge->width())));
    edge->setHeight(registry.getUnitDouble("Height", registry.toRegistryUnits(edge->height())));
    setPaletteValue(kQorSpaceBoundaryOffset, CComVariant(registry.getUnitDouble("Offset", 0.0)));
    edge->setJustification(registry.getDouble("JustifyType", edge->justification()));
    showRubberValues();
    return;
  }
  // A run seeded from a picked boundary says nothing of the next one.
  if (!mMatched.isNull())
    return;
  const StartValues now = valuesInForce();
  if (now.width != mStart.width)
    registry.setUnitDouble("Width", now.width);
  if (now.height != mStart.height)
    registry.setUnitDouble("Height", now.height);
  if (now.offset != mStart.offset)
    registry.setUnitDouble("Offset", now.offset);
  if (now.justification != mStart.justification)
    registry.setDouble("JustifyType", now.justification);
}

// Sets the baseline that persistSettings compares against, so it has to run after the starting
// values are in place and before the user changes any.
void QorUiPromptBoundaryCreateEx::rememberSettings()
{
  mStart = valuesInForce();
}

// Seeds the run from the first edge of an existing boundary, plus that boundary's setting for
// managing contained spaces. The palette offset is not taken over.
void QorUiPromptBoundaryCreateEx::matchObject(KyDbObjectId id)
{
  initialize(true);
  KyDbOpenGuard<QorDbSpaceBoundary> opened(id, KyDbOpenMode::eForRead);
  QorBoundaryEdge* edge = rubberEdge();
  if (!edge || !opened)
    return;
  const QorDbSpaceBoundary* source = opened.get();
  if (const QorBoundaryEdge* first = source->edgeAt(0)) {
    edge->setWidth(first->width());
    edge->setHeight(first->height());
    edge->setJustification(first->justification());
    edge->setBoundaryType(first->boundaryType());
    edge->setFirstRuleFlag(first->firstRuleFlag());
    edge->setSecondRuleFlag(first->secondRuleFlag());
    edge->setFirstRuleMode(first->firstRuleMode());
    edge->setSecondRuleMode(first->secondRuleMode());
    edge->setFirstRuleDistance(first->firstRuleDistance());
    edge->setSecondRuleDistance(first->secondRuleDistance());
  }
  preview()->setManageContainedSpaces(source->manageContainedSpaces());
  showRubberValues();
  // Set last, so a boundary that could not be opened does not count as matched. Once set, it stops
  // persistSettings from saving and is passed on when the new element is announced.
  mMatched = id;
}

// The steps -------------------------------------------------------------------

int QorUiPromptBoundaryCreateEx::doPrompt()
{
  const int start = acquireStartPoint();
  if (start == 0)
    return 3;
  if (start != 1)
    return 0;
  // From here mPoints and mOffsets each hold one entry more than mEdgeIds: entry 0 belongs to the
  // start point, and entry i + 1 is added when edge i is committed. commitPoint and onUndo must
  // change all three together.
  mPoints.push_back(mLastPoint);
  // A provisional end two units along the UCS X axis gives the rubber edge a length before the
  // cursor has moved.
  mEndPoint = mLastPoint + 2.0 * mUcsXAxis;
  setRubberLine(mLastPoint, mEndPoint);
  mOffsets.push_back(offset());
  while ((isArcSegment() ? arcStep() : lineStep()) != 0) {
  }
  return 3;
}

int QorUiPromptBoundaryCreateEx::acquireStartPoint()
{
  mMode = kStartPoint;
  KyEdJig::DragStatus last = KyEdJig::kNoChange;
  for (;;) {
    // A palette change alone arrives as kModeless and would not need a new prompt; mReprompt marks
    // those that alter the keywords offered.
    if (last != KyEdJig::kModeless || mReprompt) {
      preparePrompt();
      mReprompt = false;
    }
    last = drag();
    if (last == KyEdJig::kNormal) {
      // A point given where the last sample was updates nothing.
      mLastPoint = mLastSample;
      return 1;
    }
    if (last == KyEdJig::kNull || last == KyEdJig::kCancel)
      return 0;
    if (last > 0)
      if (const int step = dispatchKeyword(last); step != 2)
        return step;
  }
}

// Handles any drag result that is not a point, for both segment steps. Enter ends the run and
// keeps what is drawn if there is at least one segment, Cancel ends it without adding, and a
// palette change returns 3 so doPrompt can switch between lines and arcs.
int QorUiPromptBoundaryCreateEx::answerOf(KyEdJig::DragStatus status)
{
  if (status == KyEdJig::kNull) {
    if (segmentCount() > 0)
      addBoundary();
    return 0;
  }
  if (status == KyEdJig::kCancel)
    return 0;
  if (status == KyEdJig::kModeless)
    return 3;
  if (status > 0)
    return dispatchKeyword(status);
  return 2;
}

int QorUiPromptBoundaryCreateEx::lineStep()
{
  mMode = kNextPoint;
  for (;;) {
    preparePrompt();
    const KyEdJig::DragStatus status = drag();
    if (status == KyEdJig::kNormal) {
      // Brings mEndPoint and the rubber edge to the accepted point first, because commitPoint
      // stores both just as they stand.
      followSample();
      commitPoint(false);
      continue;
    }
    if (const int step = answerOf(status); step != 2)
      return step;
  }
}

// An arc takes two drags, its second point and then its end, and is committed only after the
// second. A keyword that returns 2 during the end pick goes round the loop, so asking for Width
// there starts the arc again from its second point.
int QorUiPromptBoundaryCreateEx::arcStep()
{
  for (;;) {
    mMode = kArcSecondPoint;
    preparePrompt();
    KyEdJig::DragStatus status = drag();
    if (status == KyEdJig::kNormal) {
      followSample();
      // The same mode serves a line's end and an arc's end; sampler and followSample tell them
      // apart by the palette's segment kind.
      mMode = kNextPoint;
      preparePrompt();
      status = drag();
      if (status == KyEdJig::kNormal) {
        followSample();
        commitPoint(false);
      }
    }
    if (status == KyEdJig::kNormal)
      continue;
    if (const int step = answerOf(status); step != 2)
      return step;
  }
}

// Rebuilds the keyword list and prompt text from the present state, so it has to run before a drag
// whenever the segment count, type, kind or mode may have changed.
void QorUiPromptBoundaryCreateEx::preparePrompt()
{
  const int segments = segmentCount();
  mKeywords.setEnabled(segments >= 1 ? 1 : 0, kUndo, kUndo);
  mKeywords.setShown(segments >= 1 ? 1 : 0, kUndo, kUndo);
  // ORtho needs the direction of the first edge, and Close needs two segments to have something to
  // enclose. With one segment only Undo is offered; with two, all three are.
  mKeywords.setEnabled(segments >= 2 ? 1 : 0, kClose, kOrtho);
  mKeywords.setShown(segments >= 2 ? 1 : 0, kClose, kOrtho);
  const bool solid = isSolid();
  // Only the listing changes here, not whether the word is accepted. The choice already in force
  // is left out of the list, and onSolid, onSeparation, onLine and onArc do nothing when it is
  // asked for again.
  mKeywords.setShown(solid ? 0 : 1, kSolid, kSolid);
  mKeywords.setShown(solid ? 1 : 0, kSeparation, kSeparation);
  const bool arc = isArcSegment();
  mKeywords.setShown(arc ? 0 : 1, kArc, kArc);
  mKeywords.setShown(arc ? 1 : 0, kLine, kLine);
  std::string options;
  mKeywords.bracketList(options);
  mKeywords.keywordString(mJigKeywords);
  setKeywordList(mJigKeywords.c_str());
  const unsigned text = mMode == kStartPoint  ? kBoundaryStartPoint
                        : mMode == kNextPoint ? kBoundaryNextPoint
                                              : kBoundaryArcPoint;
  setDispPrompt(boundaryCreateText(text, options).c_str());
}

KyEdJig::DragStatus QorUiPromptBoundaryCreateEx::sampler()
{
  setKeywordList(mJigKeywords.c_str());
  KyGePoint3d point;
  KyEdJig::DragStatus status;
  const int controls = KyEdJig::kNullResponseAccepted | KyEdJig::kAnyBlankTerminatesInput;
  if (mMode == kStartPoint) {
    setUserInputControls(controls);
    status = acquirePoint(point);
  } else {
    setUserInputControls(controls | KyEdJig::kGovernedByOrthoMode);
    // An arc's end is picked from its second point, so the base point is mThroughPoint there and
    // mLastPoint otherwise.
    const bool arcEnd = mMode == kNextPoint && isArcSegment();
    // With an offset the rubber edge lies away from the picked points, so a band shows the line
    // actually being picked. At offset 0 the edge itself shows it, and an arc's end gets no band.
    const bool band = offset() != 0.0 && (mMode == kArcSecondPoint || !isArcSegment());
    setSpecialCursorType(band ? KyEdJig::kRubberBand : KyEdJig::kCrosshair);
    status = acquirePoint(point, arcEnd ? mThroughPoint : mLastPoint);
  }
  if (status != KyEdJig::kNormal)
    return status;
  // An unmoved cursor reports no change, which spares the jig an update and a redraw.
  if (point.isEqualTo(mLastSample))
    return KyEdJig::kNoChange;
  mLastSample = point;
  return KyEdJig::kNormal;
}

bool QorUiPromptBoundaryCreateEx::update()
{
  followSample();
  return true;
}

void QorUiPromptBoundaryCreateEx::followSample()
{
  switch (mMode) {
  case kStartPoint:
    mLastPoint = mLastSample;
    return;
  case kNextPoint:
    mEndPoint = mLastSample;
    // An edge needs two distinct points; on the last point the rubber edge keeps its previous
    // shape.
    if (mEndPoint.isEqualTo(mLastPoint))
      return;
    if (!isArcSegment())
      setRubberLine(mLastPoint, mEndPoint);
    else if (!mEndPoint.isEqualTo(mThroughPoint))
      setRubberArc(mLastPoint, mThroughPoint, mEndPoint);
    return;
  case kArcSecondPoint:
    // Straight while the arc's second point is picked.
    mThroughPoint = mEndPoint = mLastSample;
    if (!mEndPoint.isEqualTo(mLastPoint))
      setRubberLine(mLastPoint, mEndPoint);
    return;
  }
}

// The rubber edge -------------------------------------------------------------

KyDbEntity* QorUiPromptBoundaryCreateEx::entity() const
{
  QorDbSpaceBoundary* boundary = preview();
  if (!boundary || boundary->edgeCount() <= kShownEdges)
    return boundary;
  // The copy is made once and carries the boundary's other settings; later calls only exchange its
  // edges.
  if (!mShown) {
    mShown = std::make_unique<QorDbSpaceBoundary>();
    if (copyElement(*boundary, *mShown, database()) != Kymo::eOk)
      return boundary;
  }
  while (mShown->edgeCount() > 0)
    mShown->removeEdge(mShown->edgeCount() - 1);
  std::vector<QorBoundaryEdge> shown{*boundary->edgeAt(0)};
  for (int i = boundary->edgeCount() - (kShownEdges - 1); i < boundary->edgeCount(); ++i)
    shown.push_back(*boundary->edgeAt(i));
  mShown->appendEdges(shown);
  return mShown.get();
}

// Drops the height above the plane, so points snapped at other elevations still give a flat chain.
KyGePoint2d QorUiPromptBoundaryCreateEx::toPlane(const KyGePoint3d& world) const
{
  const KyGePoint3d onPlane = KyGePoint3d(world).transformBy(mWorldToPlane);
  return {onPlane.x, onPlane.y};
}

void QorUiPromptBoundaryCreateEx::setRubberLine(const KyGePoint3d& from, const KyGePoint3d& to)
{
  QorDbSpaceBoundary* boundary = preview();
  QorBoundaryEdge* edge = rubberEdge();
  if (!boundary || !edge)
    return;
  // The offset is read from the palette at each call, so a new value shows up the next time the
  // rubber edge is set, without touching committed edges.
  KyGePoint2d a, b;
  qorOffsetChainLine(toPlane(from), toPlane(to), offset(), a, b);
  if (edge->setLine(a, b) == Kymo::eOk)
    boundary->refreshEdge(boundary->edgeCount() - 1);
}

void QorUiPromptBoundaryCreateEx::setRubberArc(const KyGePoint3d& start, const KyGePoint3d& through,
                                               const KyGePoint3d& end)
{
  QorDbSpaceBoundary* boundary = preview();
  QorBoundaryEdge* edge = rubberEdge();
  if (!boundary || !edge)
    return;
  const KyGePoint2d p = toPlane(start), q = toPlane(through), r = toPlane(end);
  // Three distinct points are needed for an arc; until then the edge keeps its last shape.
  if (p.isEqualTo(q) || q.isEqualTo(r) || p.isEqualTo(r))
    return;
  KyGePoint2d a, b, c;
  // Three points on one line give a straight edge.
  const Kymo::ErrorStatus es =
      qorOffsetChainArc(p, q, r, offset(), a, b, c)
          ? edge->setArc(a, b, c)
          : (qorOffsetChainLine(p, r, offset(), a, c), edge->setLine(a, c));
  if (es == Kymo::eOk)
    boundary->refreshEdge(boundary->edgeCount() - 1);
}

// Turns the rubber edge into a committed one, trims its corner with the edge before it, and
// appends a fresh rubber edge. With closing set, the corner between the last and the first edge is
// joined too.
bool QorUiPromptBoundaryCreateEx::commitPoint(bool closing)
{
  QorDbSpaceBoundary* boundary = preview();
  if (!boundary)
    return false;
  // Counts the rubber edge, so 2 means that one committed edge precedes it. At this moment
  // mOffsets.back() is still that edge's offset, as this commit's own is pushed further down.
  const int count = boundary->edgeCount();
  const bool offsetInForce = offset() != 0.0;
  // Edges drawn at offset 0 already meet at the picked point. The corner needs joining when either
  // side is offset: a first edge at 0 followed by one at 3 leaves a gap between their ends.
  if (count >= 2 && (offsetInForce || mOffsets.back() != 0.0) &&
      qorJoinChainCorner(*boundary->edgeAt(count - 2), *boundary->edgeAt(count - 1)))
    boundary->refreshEdge(count - 2);
  // mOffsets[1] is the first edge's offset, recorded when it was committed; mOffsets[0] is only
  // the value in force at the start point.
  if (closing && count >= 2 && (offsetInForce || mOffsets.size() < 2 || mOffsets[1] != 0.0) &&
      qorJoinChainCorner(*boundary->edgeAt(count - 1), *boundary->edgeAt(0)))
    boundary->refreshEdge(0);
  QorBoundaryEdge* rubber = boundary->edgeAt(count - 1);
  // The copy carries width, height, justification and the other settings on to the next edge. The
  // id and flags are cleared because they belong to the edge just committed.
  QorBoundaryEdge next;
  next.copyFrom(*rubber);
  next.setId(0);
  next.setEdgeFlag(0);
  next.setInitialFlag(0);
  mEdgeIds.push_back(rubber->id());
  mOffsets.push_back(offset());
  mPoints.push_back(mEndPoint);
  boundary->appendEdge(next);
  mLastPoint = mEndPoint;
  mEndPoint = mLastPoint + mUcsXAxis;
  // After a closing commit the new rubber edge is not placed, as onClose goes straight on to
  // addBoundary, which removes it.
  if (!closing)
    setRubberLine(mLastPoint, mEndPoint);
  return true;
}

// Ending the run --------------------------------------------------------------

bool QorUiPromptBoundaryCreateEx::addBoundary()
{
  QorDbSpaceBoundary* boundary = preview();
  KyDbDatabase* db = database();
  if (!boundary || !db)
    return false;
  QorDocLockWrite lock(document());
  // The rubber edge was never accepted by a point, so it must go before anything is copied.
  boundary->removeEdge(boundary->edgeCount() - 1);
  if (!mTarget.isNull()) {
    addToTarget(*boundary);
    return false;
  }
  auto added = std::make_unique<QorDbSpaceBoundary>();
  KyDbObjectId id;
  if (copyElement(*boundary, *added, db) == Kymo::eOk &&
      qorAppendToCurrentSpace(std::move(added), id) == Kymo::eOk) {
    mNewBoundary = id;
    qorAnnounceElementMade(document(), mMatched, id);
  }
  // With the rubber edge gone, rubberEdge now finds the last committed edge, and its values are
  // the ones compared and saved.
  persistSettings(false);
  return true;
}

// Carries each drawn edge from the preview's plane to the target's and appends them in one call.
// Ids and flags are reset, since those of the preview mean nothing in the target.
bool QorUiPromptBoundaryCreateEx::addToTarget(QorDbSpaceBoundary& drawn)
{
  QorDbSpaceBoundary* target = nullptr;
  if (const Kymo::ErrorStatus es = qorOpenSpaceBoundary(target, mTarget, KyDbOpenMode::eForWrite);
      es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  // Into the target's own plane, whatever UCS the edges were drawn in.
  KyGeMatrix3d drawnEcs, targetEcs;
  drawn.getEcs(drawnEcs);
  target->getEcs(targetEcs);
  // Read from right to left: drawn plane to world, then world to target plane. If both planes are
  // the same, this is the identity and the coordinates do not change.
  const KyGeMatrix3d toTarget = targetEcs.inverse() * drawnEcs;
  const auto carried = [&](const KyGePoint2d& p) {
    // Any height left over the target's plane is dropped, so the edges end up flat in it.
    const KyGePoint3d moved = KyGePoint3d(p.x, p.y, 0.0).transformBy(toTarget);
    return KyGePoint2d(moved.x, moved.y);
  };
  std::vector<QorBoundaryEdge> edges;
  for (int i = 0; i < drawn.edgeCount(); ++i) {
    QorBoundaryEdge edge = *drawn.edgeAt(i);
    edge.setId(0);
    edge.setEdgeFlags(0, 0);
    edge.setEdgeFlag(0);
    edge.setInitialFlag(0);
    if (edge.isArc())
      edge.setArc(carried(edge.startPoint()), carried(edge.throughPoint()),
                  carried(edge.endPoint()));
    else
      edge.setLine(carried(edge.startPoint()), carried(edge.endPoint()));
    edges.push_back(edge);
  }
  target->appendEdges(edges);
  target->close();
  // Puts a last edge back in place of the rubber edge that addBoundary removed, so persistSettings
  // still finds one to read even when nothing was drawn.
  drawn.appendEdge(edges.empty() ? QorBoundaryEdge() : edges.back());
  persistSettings(false);
  return true;
}

// Keywords --------------------------------------------------------------------

int QorUiPromptBoundaryCreateEx::dispatchKeyword(KyEdJig::DragStatus status)
{
  int index = -1;
  // A status that matches no enabled keyword changes nothing and simply prompts again, so Undo
  // before the first segment has no effect.
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kSolid:
    onSolid();
    return 2;
  case kSeparation:
    onSeparation();
    return 2;
  case kManage:
    onManage();
    return 2;
  case kWidth:
    onWidth();
    return 2;
  case kHeight:
    onHeight();
    return 2;
  case kOffset:
    onOffset();
    return 2;
  case kJustify:
    onJustify();
    return 2;
  case kMatch:
    onMatch();
    return 2;
  case kLine:
  case kArc:
    index == kLine ? onLine() : onArc();
    // Before the start point there is no segment step to leave, so the pick goes on; later, 3
    // makes doPrompt choose between lineStep and arcStep again.
    return mMode == kStartPoint ? 2 : 3;
  case kUndo:
    onUndo();
    // The edge brought back may be of the other kind, so doPrompt has to choose the step anew.
    return 3;
  case kClose:
    return onClose() ? 0 : 2;
  case kOrtho:
    return onOrtho() ? 0 : 2;
  default:
    return 2;
  }
}

void QorUiPromptBoundaryCreateEx::onSolid()
{
  if (!isSolid())
    setPaletteValue(kQorSpaceBoundaryType, CComVariant(std::int32_t(0)));
}

void QorUiPromptBoundaryCreateEx::onSeparation()
{
  if (isSolid())
    setPaletteValue(kQorSpaceBoundaryType, CComVariant(std::int32_t(1)));
}

void QorUiPromptBoundaryCreateEx::onManage()
{
  if (QorDbSpaceBoundary* boundary = preview()) {
    boundary->setManageContainedSpaces(!boundary->manageContainedSpaces());
    showPreviewValues();
  }
}

void QorUiPromptBoundaryCreateEx::onWidth()
{
  QorBoundaryEdge* edge = rubberEdge();
  if (!edge)
    return;
  // The width in force is the default, and only positive distances are accepted. A cancelled
  // prompt leaves the edge alone, and committed edges keep their own width either way.
  QorUiPrDistDef ask(qorEdifexText(kBoundaryWidth).c_str(), nullptr, kQorPositive, edge->width());
  if (ask.acquire() == kQorPromptValue && edge->setWidth(ask.value()) == Kymo::eOk)
    showRubberValues();
}

void QorUiPromptBoundaryCreateEx::onHeight()
{
  QorBoundaryEdge* edge = rubberEdge();
  if (!edge)
    return;
  QorUiPrDistDef ask(qorEdifexText(kBoundaryHeight).c_str(), nullptr, kQorPositive, edge->height());
  if (ask.acquire() == kQorPromptValue && edge->setHeight(ask.value()) == Kymo::eOk)
    showRubberValues();
}

void QorUiPromptBoundaryCreateEx::onOffset()
{
  // Takes any value, as zero means no offset and the sign chooses the side.
  QorUiPrDistDef ask(qorEdifexText(kBoundaryOffset).c_str(), nullptr, kQorAnyValue, offset());
  if (ask.acquire() == kQorPromptValue)
    setPaletteValue(kQorSpaceBoundaryOffset, CComVariant(ask.value()));
}

void QorUiPromptBoundaryCreateEx::onJustify()
{
  QorBoundaryEdge* edge = rubberEdge();
  if (!edge)
    return;
  QorKeywordArray keywords = boundaryJustifyKeywords();
  // A fraction of no keyword offers no default.
  if (const int current = boundaryJustifyIndex(edge->justification()); current >= 0)
    keywords.setDefault(current);
  const int index = qorAskKeywordIndex(
      keywords, [](const std::string& list) { return boundaryCreateText(kBoundaryJustify, list); });
  // A cancelled question gives a negative index and leaves the justification as it was.
  if (index >= 0)
    edge->setJustification(kBoundaryJustifications[index]);
  showRubberValues();
}

void QorUiPromptBoundaryCreateEx::onLine()
{
  if (isArcSegment())
    setSegmentKind(0);
}

void QorUiPromptBoundaryCreateEx::onArc()
{
  if (!isArcSegment())
    setSegmentKind(1);
}

// Copies width, height, justification or all three from a picked edge to the rubber edge. Unlike
// matchObject it leaves mMatched alone, so the values taken here can still be saved as last used.
void QorUiPromptBoundaryCreateEx::onMatch()
{
  QorUiPrSubentity pick(qorEdifexText(kBoundaryMatchPick).c_str());
  pick.addClass(QorDbSpaceBoundary::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull()) {
    kyutPrintf("%s", qorEdifexText(kBoundaryNothingPicked).c_str());
    return;
  }
  if (pick.markerCount() == 0) {
    kyutPrintf("%s", qorEdifexText(kBoundaryNoEdgePicked).c_str());
    return;
  }
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5710, "Width", 5109, 1, 1);
  parts.add(5708, "Height", 5107, 1, 1);
  parts.add(5709, "Justify", 5108, 1, 1);
  parts.add(5707, "All", 5106, 1, 1);
  // The indexes tested below follow the order of the add calls: 0 width, 1 height, 2
  // justification, 3 all, which is also the default.
  parts.setDefault(3);
  const int part = qorAskKeywordIndex(
      parts, [](const std::string& list) { return boundaryCreateText(kBoundaryMatchWhat, list); });
  const QorDbSpaceBoundary* source = nullptr;
  QorBoundaryEdge* edge = rubberEdge();
  if (part < 0 || !edge || qorOpenConstSpaceBoundary(source, pick.objectId()) != Kymo::eOk)
    return;
  // The edge picked, or the first when the pick named none.
  const QorBoundaryEdge* from = source->edgeById(pick.markerAt(0));
  if (!from)
    from = source->edgeAt(0);
  if (from) {
    if (part == 0 || part == 3)
      edge->setWidth(from->width());
    if (part == 1 || part == 3)
      edge->setHeight(from->height());
    if (part == 2 || part == 3)
      edge->setJustification(from->justification());
  }
  showRubberValues();
}

// Drops the rubber edge, so that the last committed edge becomes the rubber edge again. With edges
// A and B committed, B follows the cursor once more and only A stays committed.
void QorUiPromptBoundaryCreateEx::onUndo()
{
  QorDbSpaceBoundary* boundary = preview();
  // With nothing committed, the rubber edge is the only one and mPoints holds at most the start
  // point; both have to stay.
  if (!boundary || mEdgeIds.empty())
    return;
  boundary->removeEdge(boundary->edgeCount() - 1);
  mPoints.pop_back();
  mEdgeIds.pop_back();
  mOffsets.pop_back();
  // After the pop, the last point left is where the reopened edge starts.
  mLastPoint = mThroughPoint = mEndPoint = mPoints.back();
  const QorBoundaryEdge* edge = rubberEdge();
  if (!edge)
    return;
  // The palette has to follow the reopened edge, because the step, the prompt and the next rubber
  // edge are all read from it.
  setSegmentKind(edge->isArc() ? 1 : 0);
  setPaletteValue(kQorSpaceBoundaryOffset, CComVariant(mOffsets.back()));
  setPaletteValue(kQorSpaceBoundaryType, CComVariant(std::int32_t(edge->boundaryType() ? 1 : 0)));
  boundary->refreshEdge(boundary->edgeCount() - 1);
  showPreviewValues();
}

// Draws the edge back to the start point, joins both its corners and stores the boundary. It
// returns true on each path, so Close ends the run.
bool QorUiPromptBoundaryCreateEx::onClose()
{
  const KyGePoint3d start = mPoints.front();
  // The chain already ends where it began, so another edge would have no length; only the rubber
  // edge is dropped and the rest stored.
  if (mLastPoint.isEqualTo(start)) {
    addBoundary();
    return true;
  }
  mEndPoint = start;
  // An arc closes as an arc only if its second point has been picked and lies off the line back to
  // the start. Otherwise three points give no curve, and a straight edge closes the chain.
  const bool straight = !isArcSegment() || mMode == kArcSecondPoint ||
                        KyGeLineSeg3d(mLastPoint, start).isOn(mThroughPoint, KyGeContext::gTol);
  if (straight)
    setRubberLine(mLastPoint, start);
  else
    setRubberArc(mLastPoint, mThroughPoint, start);
  commitPoint(true);
  addBoundary();
  return true;
}

// Asks for a point and finds from it the corner that lets the chain close square to its first
// edge, then adds the edge to that corner and closes. A cancelled pick or an impossible corner
// returns false, and drawing goes on.
bool QorUiPromptBoundaryCreateEx::onOrtho()
{
  QorUiPrPoint ask(qorEdifexText(kBoundaryOrthoPoint).c_str(), nullptr,
                   qorWorldToUcsPoint(mLastPoint));
  ask.setUseBasePoint(1);
  if (ask.acquire() != kQorPromptValue || mPoints.size() < 2)
    return false;
  const KyGePoint3d picked = qorUcsToWorldPoint(ask.point());
  KyGePoint2d corner;
  if (!qorSquareClosingCorner(toPlane(mPoints[0]), toPlane(mPoints[1]), toPlane(mLastPoint),
                              toPlane(picked), corner)) {
    qorShowWarning(qorEdifexText(kBoundaryNoCorner).c_str());
    return false;
  }
  // The corner is found in plane coordinates at height 0, so it goes back to world before it joins
  // the other points.
  mEndPoint = KyGePoint3d(corner.x, corner.y, 0.0).transformBy(mWorldToPlane.inverse());
  // A corner on the last point needs no edge of its own: the close alone squares it.
  if (!mEndPoint.isEqualTo(mLastPoint)) {
    setRubberLine(mLastPoint, mEndPoint);
    commitPoint(false);
  }
  return onClose();
}
