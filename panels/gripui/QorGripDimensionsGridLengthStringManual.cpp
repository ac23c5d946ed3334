// QorGripDimensionsGridLengthStringManual.cpp - the string of hand-placed
// grid lines: its end-grip, grid-line and add-grid-line forms.
#include "QorGripDimensionsGridLengthStringManual.h"

#include "QorClassInfoRecord.h"
#include "QorGripDimensionSupport.h"
#include "QorPanelsApp.h"

// Shows and edits the length dimensions of a grid line whose divisions stand at free distances,
// for three kinds of grip: one on an end offset, one on a single grid line and one that adds a
// line. The constructor used fixes the form. Hovering builds dimensions that are handed over and
// dropped, while going hot lets the base build the kept chain, to which the two grid-line forms
// add dimensions of their own tied to the value setters. update() needs what going hot left
// behind: it puts the visible chain back on the stored division points and then applies the drag,
// so successive drag steps do not add up. The division points themselves stay unchanged
// throughout.
KYRX_DEFINE_MEMBERS(QorGripDimensionsGridLengthStringManual, QorGripDimensionsGridLengthString, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripDimensionsGridLengthStringManual, QorGripDimensionsGridLengthString,
               gQorPanelsModule, -1, -1);

using namespace QorGripDimensionSupport;

// End-grip form, with one setter that the base holds. The call to followGridLine(-1) has to come
// first, because it clears the editable division and the drag flag that the lines after it set for
// end 1 or 2. With any other editable end the string stays undraggable.
QorGripDimensionsGridLengthStringManual::QorGripDimensionsGridLengthStringManual(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
    std::vector<KyGePoint3d> divisionPoints, int editableEnd, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset)
    : QorGripDimensionsGridLengthString(grip, std::move(valueSetter), std::move(divisionPoints),
                                        editableEnd, offsetDirection, normal, reference, offset)
{
  followGridLine(-1);
  if (editableEnd == kStartEnd || editableEnd == kEndEnd) {
    setEditableDivision(editableEnd == kStartEnd ? firstEnd() + 1 : lastEnd());
    setFollowsDrags(true);
  }
}

// Grid-line form: the base gets no setter and editable end 0, since three separate setters serve
// the distances from the start, the middle and the end. The distance from the start has the focus
// at first.
QorGripDimensionsGridLengthStringManual::QorGripDimensionsGridLengthStringManual(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> fromStart,
    QorRefPtr<QorGripDimSetValue> fromMiddle, QorRefPtr<QorGripDimSetValue> fromEnd,
    std::vector<KyGePoint3d> divisionPoints, int gridLine, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset)
    : QorGripDimensionsGridLengthString(grip, {}, std::move(divisionPoints), 0, offsetDirection,
                                        normal, reference, offset),
      mFromStartSetter(std::move(fromStart)), mFromMiddleSetter(std::move(fromMiddle)),
      mFromEndSetter(std::move(fromEnd)), mFocal(kFromStart), mAddGridLine(false)
{
  followGridLine(gridLine);
}

// Add-grid-line form, told apart from the grid-line form by the flag alone. It has no middle
// setter, and addGridLineHot() makes no middle dimension either.
QorGripDimensionsGridLengthStringManual::QorGripDimensionsGridLengthStringManual(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> fromStart, QorRefPtr<QorGripDimSetValue> fromEnd,
    std::vector<KyGePoint3d> divisionPoints, int gridLine, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset)
    : QorGripDimensionsGridLengthString(grip, {}, std::move(divisionPoints), 0, offsetDirection,
                                        normal, reference, offset),
      mFromStartSetter(std::move(fromStart)), mFromEndSetter(std::move(fromEnd)),
      mFocal(kFromStart), mAddGridLine(true)
{
  followGridLine(gridLine);
}

// The setters are reference counted and may outlive this set, so they are detached before the
// dimensions go.
QorGripDimensionsGridLengthStringManual::~QorGripDimensionsGridLengthStringManual()
{
  releaseOwn();
}

void QorGripDimensionsGridLengthStringManual::followGridLine(int line)
{
  const int n = pointCount();
  mGridLine = line;
  setEditableDivision(-1);
  setFollowsDrags(false);
  if (n >= 2)
    mMiddle = pointAt(firstEnd() + 1) +
              lineDirection() * (0.5 * pointAt(lastEnd()).distanceTo(pointAt(firstEnd() + 1)));
  // The lines next to the offsets are not the grip's to drag.
  if (line > 1 && line < n - 2) {
    setEditableDivision(line);
    setFollowsDrags(true);
  }
}

// The editable division wins; otherwise the line given at construction counts if it is a valid
// point index. Callers must expect -1, which means no distance can be shown.
int QorGripDimensionsGridLengthStringManual::gridLine() const
{
  if (editableDivision() >= 0)
    return editableDivision();
  // Shown, not dragged: a line beside an offset still has its distances.
  return mGridLine >= 0 && mGridLine < pointCount() ? mGridLine : -1;
}

// Without an owner grip the base point stands in, so the drag code always has a point to work
// with.
KyGePoint3d QorGripDimensionsGridLengthStringManual::dragged() const
{
  return grip() ? grip()->currentPoint() : gripPoint();
}

// Draws the whole chain and, when a distance has the focus and there is a line to measure to, that
// distance as well. Nothing built here is kept, so hovering leaves the hot state alone.
void QorGripDimensionsGridLengthStringManual::hoverDimension(KyDbObjectId, double dimScale,
                                                             KyDbDimDataPtrArray& dimensions)
{
  if (!isShown() || pointCount() < 2)
    return;
  // The scale has to be taken before any dimension is built, because sizes and gaps are derived
  // from it.
  takeScale(dimScale);
  const int g = gridLine();
  const bool distance = mFocal != kNoFocal && g >= 0;
  // The overall length moves out from two to three times the size when the focal distance is drawn
  // too.
  appendHoverChain(distance ? 3.0 : 2.0, dimensions);
  if (!distance)
    return;
  const KyGePoint3d from = mFocal == kFromStart    ? pointAt(firstEnd() + 1)
                           : mFocal == kFromMiddle ? mMiddle
                                                   : pointAt(lastEnd());
  // Both points shift by the same vector, so the dimension sits clear of the chain while its
  // measured length stays the same.
  const KyGeVector3d out = textSize() * offsetDirection();
  auto shown = makeDimension(from + out, pointAt(g) + out);
  shown->setDimensionModes(!startBay(), !endBay());
  handPositiveDirection(*shown, mFocal == kFromEnd);
  shown->appendDimData(dimensions);
}

// The base call comes first because the helpers index into the kept chain it builds; it leaves to
// this method what the host gets to see. An editable end other than 0, 1 or 2, or a line index out
// of range, hands over nothing.
void QorGripDimensionsGridLengthStringManual::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                               KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled() || pointCount() < 2)
    return;
  QorGripDimensionsGridLengthString::hotGripDimension(entity, dimScale, dimensions);
  if (editableEnd() == kStartEnd || editableEnd() == kEndEnd) {
    endGripHot(dimensions);
    return;
  }
  if (editableEnd() != 0)
    return;
  const int g = gridLine();
  // A new line needs a neighbour on either side.
  if (mAddGridLine.value_or(false) && g >= 1 && g <= pointCount() - 2)
    addGridLineHot(g, dimensions);
  else if (!mAddGridLine.value_or(false) && g >= 0)
    gridLineHot(g, dimensions);
}

// Hidden dimensions are handed over too, since update() may show them later in the same drag.
void QorGripDimensionsGridLengthStringManual::appendKept(KyDbDimDataPtrArray& dimensions) const
{
  for (int i = 0; i < keptCount(); ++i)
    keptDimension(i)->appendDimData(dimensions);
}

// The typed value goes to the offset at the grip's own end: the first dimension of the chain for
// the start, the last one for the end.
void QorGripDimensionsGridLengthStringManual::endGripHot(KyDbDimDataPtrArray& dimensions)
{
  for (int i = 0; i < keptCount(); ++i)
    keptDimension(i)->setInvisible(isSwitchedOff());
  makeEditable(*keptDimension(editableEnd() == kStartEnd ? 0 : keptCount() - 1));
  appendKept(dimensions);
}

// Replaces the interior bays by three distances to the grid line, from the first interior point,
// from the middle and from the last interior point. The bays are hidden and not handed over, so
// the host gets five dimensions: the two offsets and these three.
void QorGripDimensionsGridLengthStringManual::gridLineHot(int g, KyDbDimDataPtrArray& dimensions)
{
  const int last = keptCount() - 1;
  const KyGePoint3d ps = pointAt(firstEnd() + 1), pe = pointAt(lastEnd()), pg = pointAt(g);
  for (int i = 1; i < last; ++i)
    keptDimension(i)->setInvisible(true);
  QorEditDimensionLength& first = *keptDimension(0);
  QorEditDimensionLength& end = *keptDimension(last);
  for (QorEditDimensionLength* dimension : {&first, &end}) {
    dimension->setSize(size() * 2.0);
    dimension->setInvisible(isSwitchedOff());
  }
  first.setDimensionModes(startBay(), false);
  if (endBay())
    end.setDimensionModes(false, true);
  else
    end.setDimensionModes(true, true);
  // The three are made once and stay until releaseOwn(); a drag moves these same objects, which
  // the host and the setters already know.
  if (!mFromStart)
    mFromStart = makeDimension(ps, pg, 2.0);
  if (!mToEnd)
    mToEnd = makeDimension(pe, pg, 2.0);
  if (!mFromMiddle)
    mFromMiddle = makeDimension(mMiddle, pg);
  mFromMiddle->setDimensionModes(false, true);
  // A true flag leaves out the extension line at that point. A dimension without length leaves out
  // both, here when the grid line lies on the first interior point.
  if (ps == pg)
    mFromStart->setDimensionModes(true, true);
  else
    mFromStart->setDimensionModes(startBay(), false);
  if (pe == pg)
    mToEnd->setDimensionModes(true, true);
  else
    mToEnd->setDimensionModes(endBay(), !(ps == pg && !startBay()));
  // All three accept typed values, but only the one matching mFocal gets the focus.
  makeEditable(*mFromStart, mFromStartSetter.get(), mFocal == kFromStart);
  makeEditable(*mFromMiddle, mFromMiddleSetter.get(), mFocal == kFromMiddle);
  makeEditable(*mToEnd, mFromEndSetter.get(), mFocal == kFromEnd);
  handPositiveDirection(*mFromStart, false);
  handPositiveDirection(*mFromMiddle, false);
  handPositiveDirection(*mToEnd, true);
  for (QorEditDimensionLength* dimension :
       {&first, mFromStart.get(), mFromMiddle.get(), mToEnd.get(), &end})
    dimension->appendDimData(dimensions);
}

// Shows the full chain together with two editable distances to the neighbouring lines. The caller
// guarantees 1 <= g <= n - 2, which keeps g - 1 and g + 1 valid indices.
void QorGripDimensionsGridLengthStringManual::addGridLineHot(int g, KyDbDimDataPtrArray& dimensions)
{
  const int last = keptCount() - 1;
  for (int i = 0; i <= last; ++i)
    if (i != g)
      keptDimension(i)->setInvisible(isSwitchedOff());
  placeEnds();
  const KyGePoint3d before = pointAt(g - 1), pg = pointAt(g), after = pointAt(g + 1);
  if (!mFromStart)
    mFromStart = makeDimension(before, before);
  if (!mToEnd)
    mToEnd = makeDimension(after, pg);
  const bool bayBefore = hasLength(before, pg);
  if (!bayBefore)
    mFromStart->setDimensionModes(true, true);
  else
    mFromStart->setDimensionModes(startBay(), false);
  if (!hasLength(pg, after))
    mToEnd->setDimensionModes(true, true);
  else
    mToEnd->setDimensionModes(endBay(), !(!bayBefore && !startBay()));
  mRemembered = g;
  makeEditable(*mFromStart, mFromStartSetter.get(), true);
  makeEditable(*mToEnd, mFromEndSetter.get(), false);
  handPositiveDirection(*mFromStart, false);
  handPositiveDirection(*mToEnd, true);
  // The complete chain goes to the host, because the bay being split changes as the drag crosses
  // lines.
  appendKept(dimensions);
  mFromStart->appendDimData(dimensions);
  mToEnd->appendDimData(dimensions);
}

// Puts the two offset dimensions back on the stored points and restores their visibility. The end
// offset is measured back from the last point, so its second extension line falls on the last
// interior line, where it is left out for the neighbour to draw.
void QorGripDimensionsGridLengthStringManual::placeEnds()
{
  const int n = pointCount(), last = keptCount() - 1;
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoints(pointAt(firstEnd()), pointAt(firstEnd() + 1));
  suppressByRule(first, false, false);
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoints(pointAt(n - 1), pointAt(lastEnd()));
  end.setDimensionModes(!endBay(), true);
  for (QorEditDimensionLength* dimension : {&first, &end})
    dimension->setInvisible(isSwitchedOff());
}

// Does nothing unless the string follows drags and has a kept chain. The grid-line forms also need
// the dimensions made when going hot; the middle one exists only in the grid-line form.
void QorGripDimensionsGridLengthStringManual::update(KyDbEntity*, int)
{
  if (!isEnabled() || !followsDrags() || keptCount() < 2)
    return;
  if (editableEnd() == kStartEnd || editableEnd() == kEndEnd) {
    // The chain is reset before each drag step, as the drag methods hide bays and move points
    // measured from the resting position.
    chainUpdate();
    if (editableEnd() == kStartEnd)
      startDrag();
    else
      endDrag();
    return;
  }
  if (!mFromStart || !mToEnd)
    return;
  if (mAddGridLine.value_or(false))
    addGridLineUpdate();
  else if (mFromMiddle)
    gridLineUpdate(editableDivision());
}

// Puts every bay back on the stored points and works out anew which extension lines are drawn, so
// that neighbours do not draw a shared line twice.
void QorGripDimensionsGridLengthStringManual::chainUpdate()
{
  const int n = pointCount(), last = keptCount() - 1;
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoints(pointAt(0), pointAt(1));
  suppressByRule(first, false, false);
  // The first bay with length after an empty start draws both its lines.
  bool preceded = startBay(), anyBefore = startBay();
  // Each bay leaves its first line to a predecessor that has length. If the start offset and bay 1
  // are empty, bay 1 draws nothing, bay 2 draws both its lines and bay 3 only its second.
  for (int i = 1; i < last; ++i) {
    QorEditDimensionLength& bay = *keptDimension(i);
    bay.setPoints(pointAt(i), pointAt(i + 1));
    const bool length = bayHasLength(i);
    if (!length)
      bay.setDimensionModes(true, true);
    else
      bay.setDimensionModes(preceded, false);
    preceded = preceded || length;
    anyBefore = anyBefore || length;
  }
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoints(pointAt(n - 1), pointAt(lastEnd()));
  end.setDimensionModes(!endBay(), anyBefore);
  // Brings back bays that an earlier drag step had hidden.
  for (int i = 0; i <= last; ++i)
    keptDimension(i)->setInvisible(isSwitchedOff());
}

// Moves the start offset and carries the interior lines along, cutting them off at the end offset.
// With points at 0, 2, 5, 8 and 12, dragging 2 to 4 shifts by 2 and gives bays 4 to 7 and 7 to 8.
// Dragging to 6 gives a single bay from 6 to 8, and the next one is hidden.
void QorGripDimensionsGridLengthStringManual::startDrag()
{
  const int n = pointCount(), last = keptCount() - 1;
  const KyGePoint3d p0 = pointAt(0), pe = pointAt(lastEnd()), pn = pointAt(n - 1);
  const KyGeVector3d line = pn - p0;
  KyGePoint3d g = dragged();
  // A negative dot product means the drag lies before the line's start, so the offset is held at
  // zero.
  if ((g - p0).dotProduct(line) < 0.0)
    g = p0;
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoint(g);
  suppressByRule(first, false, false);
  QorEditDimensionLength& end = *keptDimension(last);
  if (end.measuredValue() <= 0.0 && g == pn)
    end.setDimensionModes(true, true);
  // The lines between move with the start; none goes past the end offset.
  const KyGeVector3d shift = g - pointAt(1);
  bool reached = false;
  for (int i = 1; i < last; ++i) {
    QorEditDimensionLength& bay = *keptDimension(i);
    if (reached) {
      bay.setInvisible(true);
      continue;
    }
    // The last interior bay always ends at the end offset, which stays put, so it takes up
    // whatever length the shift leaves over.
    KyGePoint3d to = i == last - 1 ? pe : pointAt(i + 1) + shift;
    if ((to - pe).dotProduct(line) >= 0.0) {
      to = pe;
      reached = true;
    }
    bay.setPoints(pointAt(i) + shift, to);
    bay.setDimensionModes(true, !hasLength(bay.start(), bay.end()));
  }
  if (end.measuredValue() == 0.0 && last > 1)
    keptDimension(last - 1)->setDimensionModes(true, true);
}

// Mirror of startDrag(), run from the end backwards so that the bays nearest the dragged line are
// placed first. With points at 0, 2, 5, 8 and 12, dragging 8 to 6 gives bays 3 to 6 and 2 to 3;
// dragging to 4 leaves one bay from 2 to 4 and hides bay 1.
void QorGripDimensionsGridLengthStringManual::endDrag()
{
  const int n = pointCount(), last = keptCount() - 1;
  const KyGePoint3d p0 = pointAt(0), p1 = pointAt(1), pn = pointAt(n - 1);
  const KyGeVector3d line = pn - p0;
  KyGePoint3d g = dragged();
  if ((g - pn).dotProduct(line) > 0.0)
    g = pn;
  QorEditDimensionLength& end = *keptDimension(last);
  end.setPoint(g);
  suppressByRule(end, false, false);
  QorEditDimensionLength& first = *keptDimension(0);
  if (first.measuredValue() <= 0.0 && g == p0)
    first.setDimensionModes(true, true);
  // The lines between move with the end; none goes back past the start offset.
  const KyGeVector3d shift = g - pointAt(lastEnd());
  bool reached = false;
  for (int i = last - 1; i >= 1; --i) {
    QorEditDimensionLength& bay = *keptDimension(i);
    if (reached) {
      bay.setInvisible(true);
      continue;
    }
    // Bay 1 stays anchored at the start offset and absorbs the shift.
    KyGePoint3d from = i == 1 ? p1 : pointAt(i) + shift;
    if ((from - p1).dotProduct(line) <= 0.0) {
      from = p1;
      reached = true;
    }
    bay.setPoints(from, pointAt(i + 1) + shift);
    bay.setDimensionModes(true, !hasLength(bay.start(), bay.end()));
  }
  if (first.measuredValue() == 0.0 && last > 1)
    keptDimension(1)->setDimensionModes(true, true);
}

// Re-places the offsets and the three distances at rest, then moves the distances to the dragged
// point.
void QorGripDimensionsGridLengthStringManual::gridLineUpdate(int g)
{
  const int last = keptCount() - 1;
  const KyGePoint3d ps = pointAt(firstEnd() + 1), pe = pointAt(lastEnd()), pg = pointAt(g);
  for (int i = 1; i < last; ++i)
    keptDimension(i)->setInvisible(true);
  placeEnds();
  mFromStart->setPoints(ps, pg);
  mToEnd->setPoints(pe, pg);
  mFromMiddle->setPoints(mMiddle, pg);
  const KyGeVector3d line = pe - ps;
  // An interior without length has no direction to hold the drag against, so the distances stay at
  // the resting line.
  if (line.isZeroLength())
    return;
  KyGePoint3d t = dragged();
  // The dragged line is held inside the interior. With an interior from 2 to 8, a drag to 9 is
  // taken as 8: the distances read 6 from the start, 3 from the middle and 0 from the end.
  if ((t - ps).dotProduct(line) < 0.0)
    t = ps;
  if ((t - pe).dotProduct(line) > 0.0)
    t = pe;
  for (QorEditDimensionLength* dimension : {mFromStart.get(), mToEnd.get(), mFromMiddle.get()})
    dimension->setPoint(t);
  if (t == ps)
    mFromStart->setDimensionModes(true, true);
  else
    mFromStart->setDimensionModes(startBay(), false);
  // The distance to the end normally leaves the line at the dragged point to the one from the
  // start. It draws that line itself when the point sits on an empty start offset, because then
  // the other dimension has no length and draws none.
  if (t == pe)
    mToEnd->setDimensionModes(true, true);
  else
    mToEnd->setDimensionModes(false, !(t == ps && !startBay()));
  mFromMiddle->setDimensionModes(false, true);
}

// Finds the interior bay the dragged point falls in and shows its two parts in its place.
void QorGripDimensionsGridLengthStringManual::addGridLineUpdate()
{
  const int n = pointCount(), last = keptCount() - 1;
  for (int i = 0; i <= last; ++i)
    keptDimension(i)->setInvisible(isSwitchedOff());
  placeEnds();
  const KyGePoint3d p1 = pointAt(1), t = dragged();
  const double at = t.distanceTo(p1);
  int bay = -1;
  // Bays are matched by distance from the first interior point, lower bound included and upper
  // excluded, so a bay without length never matches. With points at 0, 2, 5, 8 and 12, a drag to 6
  // is 4 away: bay 1 covers 0 up to 3, bay 2 covers 3 up to 6 and is taken.
  for (int i = 1; i <= n - 3 && bay < 0; ++i)
    if (pointAt(i).distanceTo(p1) <= at && at < pointAt(i + 1).distanceTo(p1))
      bay = i;
  // At or beyond the last interior point no bay matches; the whole chain stays visible and the two
  // distances keep their previous points.
  if (bay < 0)
    return;
  mRemembered = bay;
  // The two parts, 1 and 2 long in the example, take the place of the hidden bay. The loop at the
  // top shows it again on the next step.
  keptDimension(bay)->setInvisible(true);
  const KyGePoint3d from = pointAt(bay), to = pointAt(bay + 1);
  mFromStart->setPoints(from, t);
  mToEnd->setPoints(to, t);
  bool before = startBay();
  for (int i = 1; i <= bay; ++i)
    before = before || bayHasLength(i);
  if (t == from)
    mFromStart->setDimensionModes(true, true);
  else
    mFromStart->setDimensionModes(before, false);
  if (t == to)
    mToEnd->setDimensionModes(true, true);
  else
    mToEnd->setDimensionModes(false, !(t == from && !before));
}

// The base switches only the kept chain, so the set's own dimensions are switched here; those not
// made yet are null.
void QorGripDimensionsGridLengthStringManual::setSwitchedOff(bool off)
{
  QorGripDimensionsGridLengthString::setSwitchedOff(off);
  for (QorEditDimensionLength* dimension : {mFromStart.get(), mToEnd.get(), mFromMiddle.get()})
    if (dimension)
      dimension->setInvisible(off);
}

// Own dimensions go before the base lets go of the chain. The destructor may call releaseOwn()
// again, which then finds only null pointers.
void QorGripDimensionsGridLengthStringManual::dimDataDeleted()
{
  releaseOwn();
  QorGripDimensionsGridLengthString::dimDataDeleted();
}

// A setter is cleared only if it points at one of these three dimensions, so a link to any other
// dimension survives. The comparison needs the pointers, hence the resets come last.
void QorGripDimensionsGridLengthStringManual::releaseOwn()
{
  // No setter may keep pointing at a dimension that is gone.
  for (const auto* setter : {&mFromStartSetter, &mFromMiddleSetter, &mFromEndSetter})
    if (*setter)
      for (QorEditDimensionLength* dimension : {mFromStart.get(), mToEnd.get(), mFromMiddle.get()})
        if (dimension && (*setter)->editDimension() == dimension)
          (*setter)->setEditDimension(nullptr);
  mFromStart.reset();
  mToEnd.reset();
  mFromMiddle.reset();
}
