// QorEndcapPolylines.cpp - endcap outlines from picked polylines, and an
// endcap style drawn back as polylines.
#include "QorEndcapPolylines.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGeCurveSampling.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPartStyles.h"

namespace {

// Turns picked polylines into the components of an endcap style, and draws a style back as
// polylines. Going in, qorDefineEndcapComponents prompts for each polyline, works out a frame from
// its chord and middle, and stores the segments expressed in that frame. Going out,
// qorConvertEndcapStyleToPolylines copies each outline, stacks the copies downwards and appends
// them to the current space at one picked point. Segment width carries visibility in both
// directions, so a hidden edge survives the round trip.
constexpr unsigned kEndcapPolylinePrompt = 4364;
constexpr unsigned kEndcapIndexPrompt = 4361;
constexpr unsigned kEndcapRefusedText = 4363;
constexpr unsigned kEndcapAnotherQuestion = 4360;
constexpr unsigned kEndcapOffsetPrompt = 4362;
constexpr unsigned kEndcapConvertedText = 3471;
constexpr unsigned kEndcapSelectCaption = 3473;
constexpr unsigned kEndcapListFailedText = 3474;
constexpr unsigned kEndcapNoStyleText = 3475;
constexpr unsigned kEndcapSelectLabel = 3476;
constexpr unsigned kEndcapInsertPrompt = 3477;

/// Whether the polyline's middle lies on the left of its chord, seen along
/// its normal: the endcap's X axis then points left instead of right.
bool endcapMiddleOnLeft(const KyDbPolyline& polyline)
{
  // The middle is taken halfway in parameter, not in length. If a point or parameter can't be
  // read, the answer is false, which leaves the X axis on the chord's right.
  KyGePoint3d start, end, middle;
  double from = 0.0, to = 0.0;
  if (polyline.getStartPoint(start) != Kymo::eOk || polyline.getEndPoint(end) != Kymo::eOk ||
      polyline.getStartParam(from) != Kymo::eOk || polyline.getEndParam(to) != Kymo::eOk ||
      polyline.getPointAtParam((from + to) / 2.0, middle) != Kymo::eOk)
    return false;
  const KyGeVector3d chord = end - start;
  const double length2 = chord.dotProduct(chord);
  if (length2 <= 0.0)
    return false;
  // Foot of the perpendicular from the middle to the chord's line; the length check above keeps
  // this division from being by zero. A middle lying on the chord has no side and counts as not
  // left.
  const KyGePoint3d closest = start + chord * ((middle - start).dotProduct(chord) / length2);
  if (middle.isEqualTo(closest))
    return false;
  // The angle from the middle's offset to the chord, counter-clockwise,
  // passes a half turn exactly when the offset lies to the chord's left.
  return (middle - closest).crossProduct(chord).dotProduct(polyline.normal()) < 0.0;
}

/// The 2d curve of segment `index` in the polyline's own plane; null for a
/// segment of no length.
std::unique_ptr<KyGeCurve2d> endcapSegmentCurve(const KyDbPolyline& polyline, unsigned index)
{
  // Vertex index + 1 must exist, so callers stop one vertex short of the end. That also leaves out
  // the closing edge of a closed polyline.
  KyGePoint2d from, to;
  double bulge = 0.0;
  if (polyline.getPointAt(index, from) != Kymo::eOk ||
      polyline.getPointAt(index + 1, to) != Kymo::eOk ||
      polyline.getBulgeAt(index, bulge) != Kymo::eOk || from.isEqualTo(to))
    return nullptr;
  if (bulge == 0.0)
    return std::make_unique<KyGeLineSeg2d>(from, to);
  // The arc's middle stands off the chord's middle by the sagitta, on the
  // right of the chord for a counter-clockwise (positive) bulge.
  const KyGeVector2d chord = to - from;
  // Worked example: from (0, 0) to (0, 2) with bulge 1, right is (1, 0) and the sagitta is 1 * 2 /
  // 2 = 1, so the arc passes through (1, 1), a half circle. A negative bulge moves the middle to
  // the left instead.
  const KyGeVector2d right = KyGeVector2d(chord.y, -chord.x).normal();
  const KyGePoint2d middle = from + chord / 2.0 + right * (bulge * chord.length() / 2.0);
  return std::make_unique<KyGeCircArc2d>(from, middle, to);
}

/// The outline of the picked polyline added as component `index`; says
/// when the polyline is closed or the style refuses it.
void addPickedEndcapComponent(QorDbEndcapStyle& style, KyDbObjectId picked, int index)
{
  // A pick that doesn't open as a polyline adds nothing and prints nothing. A closed one is
  // refused before any outline is built.
  KyDbOpenGuard<KyDbPolyline> polyline(picked, KyDbOpenMode::eForRead);
  if (!polyline)
    return;
  if (polyline->isClosed() ||
      style.addComponent(qorEndcapComponentFromPolyline(*polyline), index) != Kymo::eOk)
    qorPrintMessage(qorEdifexAppName(), kEndcapRefusedText);
}

} // namespace

// Example: with first vertex (2, 1), last (2, 5) and a middle vertex (3, 3), Y is (0, 1) and X is
// (1, 0), so the middle becomes (1, 2) and the end (0, 4). With the middle at (1, 3) X is flipped
// and the result is the same. The axes are unit vectors, so lengths are kept.
std::unique_ptr<QorGePolyline2d> qorEndcapComponentFromPolyline(const KyDbPolyline& polyline)
{
  const unsigned count = polyline.numVerts();
  // Too few vertices, or ends that coincide, give an empty outline rather than null, so the caller
  // can dereference the result.
  if (count < 2)
    return std::make_unique<QorGePolyline2d>();
  KyGePoint2d first, last;
  polyline.getPointAt(0, first);
  polyline.getPointAt(count - 1, last);
  KyGeVector2d yAxis = last - first;
  KyGeVector2d xAxis(yAxis.y, -yAxis.x);
  if (endcapMiddleOnLeft(polyline))
    xAxis = -xAxis;
  // Must come before normal(), since a chord of no length has no direction to build the frame
  // from.
  if (yAxis.length() <= 0.0)
    return std::make_unique<QorGePolyline2d>();
  xAxis = xAxis.normal();
  yAxis = yAxis.normal();
  // Onto the endcap frame; a middle on the left makes it a mirror.
  const KyGeMatrix3d toFrame =
      KyGeMatrix3d()
          .setCoordSystem(KyGePoint3d(first.x, first.y, 0.0), KyGeVector3d(xAxis.x, xAxis.y, 0.0),
                          KyGeVector3d(yAxis.x, yAxis.y, 0.0), KyGeVector3d::kZAxis)
          .inverse();
  return qorEndcapOutlineInFrame(polyline, toFrame);
}

// Works on the polyline's own 2d vertices, so the matrix must map from that plane and not from the
// world.
std::unique_ptr<QorGePolyline2d> qorEndcapOutlineInFrame(const KyDbPolyline& polyline,
                                                         const KyGeMatrix3d& toFrame)
{
  auto outline = std::make_unique<QorGePolyline2d>();
  for (unsigned i = 0; i + 1 < polyline.numVerts(); ++i) {
    // Segments of no length, or whose curve can't be transformed, are skipped. The outline can
    // therefore hold fewer segments than the polyline, and their indexes need not match.
    std::unique_ptr<KyGeCurve2d> curve = endcapSegmentCurve(polyline, i);
    if (!curve || qorTransformCurve2d(curve, toFrame) != Kymo::eOk)
      continue;
    double startWidth = 0.0, endWidth = 0.0;
    polyline.getWidthsAt(i, startWidth, endWidth);
    auto segment = std::make_unique<QorGeSegment2d>(std::move(curve));
    // A width at either end is enough to hide the segment; the amount doesn't matter.
    segment->setVisible(startWidth == 0.0 && endWidth == 0.0);
    outline->addSegment(std::move(segment));
  }
  return outline;
}

bool qorAppendOutlinePolyline(const QorGeCompCurve2d& outline, const KyGePoint3d& atInUcs)
{
  std::unique_ptr<KyDbPolyline> polyline = qorCreatePolylineFromCurve(outline);
  if (!polyline)
    return false;
  // Relies on segment s starting at vertex s of the created polyline; the vertex count check keeps
  // the index in range.
  for (int s = 0; s < outline.numSegments(); ++s)
    if (!outline.segmentAt(s)->isVisible() && unsigned(s) < polyline->numVerts())
      polyline->setWidthsAt(unsigned(s), kQorEndcapHiddenWidth, kQorEndcapHiddenWidth);
  KyDbDatabase* database = qorWorkingDatabase();
  polyline->setDatabaseDefaults(database);
  // Moved to the point in the user's plane, then taken to the world once, so
  // the user's origin counts only once.
  polyline->transformBy(KyGeMatrix3d().setToTranslation(atInUcs - KyGePoint3d::kOrigin));
  qorTransformByUcs(*polyline, database);
  KyDbObjectId id;
  return qorAppendToCurrentSpace(std::move(polyline), id) == Kymo::eOk;
}

int qorDefineEndcapComponents(QorDbEndcapStyle& style)
{
  // Removed from the last to the first so that the remaining indexes stay valid. This happens
  // before the first prompt, so a return of 0 after a cancel doesn't mean that the style is
  // unchanged.
  for (int i = style.componentCount() - 1; i >= 0; --i)
    style.removeComponent(i);
  // k is only the index offered as default, and it goes up each round even when the polyline was
  // refused. The user counts from 1 and the style from 0, hence the value() - 1 below.
  for (int k = 1;; ++k) {
    QorUiPrEntitySetSingle pick(qorEdifexText(kEndcapPolylinePrompt).c_str());
    pick.addClass(KyDbPolyline::desc(), 1);
    pick.setIgnorePickfirst(1);
    if (pick.acquire() != kQorPromptValue)
      return 0;
    QorUiPrIntDef index(qorEdifexText(kEndcapIndexPrompt).c_str(), "", kQorPositive, k);
    if (index.acquire() != kQorPromptValue)
      return 0;
    addPickedEndcapComponent(style, pick.objectId(), index.value() - 1);
    int another = 0;
    // Only an answered no leaves the loop; any other outcome asks for the next polyline.
    if (qorAskYesNoDefaultNo(qorEdifexText(kEndcapAnotherQuestion).c_str(), another) ==
            kQorPromptValue &&
        another == 0)
      break;
  }
  if (style.componentCount() > 0) {
    // Cancelling here keeps the style's present offset and still returns the component count.
    QorUiPrDistDef offset(qorEdifexText(kEndcapOffsetPrompt).c_str(), "", kQorAnyValue, 0.0);
    if (offset.acquire() == kQorPromptValue)
      style.setOffset(offset.value());
  }
  return style.componentCount();
}

// Example: outlines spanning y 0 to 4 and y 0 to 6 give shifts -4 and -6. Added up, the first lies
// from -4 to 0 and the second, moved by -10, from -10 to -4.
std::vector<double> qorEndcapPreviewShifts(const QorDbEndcapStyle& style)
{
  std::vector<double> shifts;
  double previousLow = 0.0;
  for (int i = 0; i < style.componentCount(); ++i) {
    KyGePoint2d upperLeft, lowerRight;
    style.componentAt(i)->getExtents(upperLeft, lowerRight);
    // Taking min and max makes the result independent of which corner getExtents puts on top.
    const double low = std::min(upperLeft.y, lowerRight.y);
    const double high = std::max(upperLeft.y, lowerRight.y);
    shifts.push_back(previousLow - high);
    // Kept in the outline's own coordinates, not the shifted ones, because the earlier shifts are
    // already part of the running sum.
    previousLow = low;
  }
  return shifts;
}

void qorForEachStackedEndcapOutline(const QorDbEndcapStyle& style,
                                    const std::function<void(const QorGePolyline2d&)>& use)
{
  double shift = 0.0;
  const std::vector<double> shifts = qorEndcapPreviewShifts(style);
  for (int j = 0; j < static_cast<int>(shifts.size()); ++j) {
    // Added before the cast is checked, so a component that gets skipped still takes up its place
    // in the stack.
    shift += shifts[j];
    // The style is const, so a clone is moved instead of its own outline. The clone dies at the
    // end of the round, and the callback must not keep a reference to it.
    const std::unique_ptr<KyRxObject> copy(style.componentAt(j)->clone());
    auto* outline = QorGePolyline2d::cast(copy.get());
    if (!outline)
      continue;
    outline->translateBy(KyGeVector2d(0.0, shift));
    use(*outline);
  }
}

void qorConvertEndcapStyleToPolylines()
{
  QorDictEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  QorStrObjIdList list;
  if (styles.getNameIdList(list) != Kymo::eOk) {
    qorShowWarning(qorEdifexText(kEndcapListFailedText).c_str());
    return;
  }
  if (list.count() == 0) {
    qorPrintMessage(qorEdifexAppName(), kEndcapNoStyleText);
    return;
  }
  QorUiDlgGenericDefId choose(nullptr, list, KyDbObjectId(), false);
  choose.setCaption(qorEdifexText(kEndcapSelectCaption));
  choose.setLabel(qorEdifexText(kEndcapSelectLabel));
  if (choose.DoModal() != IDOK)
    return;
  // Only the id is kept across the point prompt; the style is opened once the user has finished
  // answering.
  const KyDbObjectId chosen = choose.getSelectedId();
  QorUiPrPoint point(qorEdifexText(kEndcapInsertPrompt).c_str(), "");
  if (point.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbEndcapStyle> style(chosen, KyDbOpenMode::eForRead);
  if (!style) {
    qorTraceErrorStatus(style.status());
    return;
  }
  int count = 0;
  // Each outline is already stacked in its own coordinates, so the same point serves them all. The
  // count takes in only those that were really appended.
  qorForEachStackedEndcapOutline(*style, [&](const QorGePolyline2d& outline) {
    if (qorAppendOutlinePolyline(outline, point.point()))
      ++count;
  });
  qorPrintMessage(qorEdifexAppName(), kEndcapConvertedText, count);
}
