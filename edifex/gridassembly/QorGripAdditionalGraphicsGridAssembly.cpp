// QorGripAdditionalGraphicsGridAssembly.cpp - the edit-grid drag graphics.
#include "QorGripAdditionalGraphicsGridAssembly.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorStreamKymo.h"

// Draws one grid division's lines as a grip drag would leave them. setUp copies the division's
// data out of the grid editor and must succeed before drawFor shows anything. setGridlines and
// showAddedGridline then write a preview into the members and mark it changed. drawFor chooses how
// a line is placed and shaped, and drawGridlines does the pass for both shapes and clears the
// one-time flags as it ends.
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsGridAssembly, QorGripAdditionalGraphics, 40,
                    []() -> KyRxObject* { return new QorGripAdditionalGraphicsGridAssembly; })
QOR_CLASS_INFO(QorGripAdditionalGraphicsGridAssembly, QorGripAdditionalGraphics, gEdifexModule, -1,
               -1);

// A null or foreign entity returns before anything is touched; past that point mActive stays false
// until the snapshot is in, so a failed fill draws nothing.
Kymo::ErrorStatus QorGripAdditionalGraphicsGridAssembly::setUp(const KyDbEntity* entity)
{
  const auto* assembly = entity ? QorDbGridAssembly::cast(entity) : nullptr;
  if (!assembly)
    return Kymo::eInvalidInput;
  mActive = mShowAdded = mChanged = mRestoreAfterDraw = false;
  mAttachedPositions.clear();
  mPositions.clear();
  mAddedPosition = 0.0;
  mNormal = assembly->zAxis();
  // The snapshot is read only: the open assembly serves it as it stands.
  auto* open = const_cast<QorDbGridAssembly*>(assembly);
  if (auto es = fillEditableGridData(entity->objectId(), open, mGridData); es != Kymo::eOk)
    return es;
  // This object stays in use after the call, so it keeps the copied values and no pointer to the
  // assembly.
  mGridData.setAssembly(nullptr);
  // mPositions is overwritten by previews; mAttachedPositions keeps the stored lines for
  // restoreGridlines.
  mAttachedPositions = mPositions = mGridData.positions;
  mStartOffset = mGridData.startOffset;
  mEndOffset = mGridData.endOffset;
  mRangeLength = mGridData.rangeLength;
  mRadius = mGridData.radius;
  mReversed = mGridData.clockwise;
  mCurved = mGridData.baseIsArc == 1;
  mArcCenter = mGridData.arcCenter;
  mActive = true;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsGridAssembly::drawFor(KyDbObjectId, QorStreamKymo* stream)
{
  // Written as a negated comparison so that a length that is not a number is turned away too.
  if (!mActive || !stream || !(mGridData.rangeLength > 0.0))
    return;
  if (mGridData.alongY == 0)
    drawStraightGridlines(*stream);
  else
    drawCurvedGridlines(*stream);
}

// Replaces the top colour, so the stack keeps its depth and must already hold one. An unchanged
// grid keeps the colour of the traits.
void QorGripAdditionalGraphicsGridAssembly::swapColor(QorStreamKymo& stream,
                                                      std::uint16_t color) const
{
  if (!mChanged)
    return;
  stream.popColor();
  stream.pushColorIndex(color);
}

template <class At, class Across>
void QorGripAdditionalGraphicsGridAssembly::drawGridlines(QorStreamKymo& stream, At at,
                                                          Across across)
{
  mTraits.apply(&stream, 0);
  const double tolerance = KyGeContext::gTol.equalPoint();
  swapColor(stream, kOffsetColor);
  // An offset of about zero would only draw over the range's own start.
  if (std::abs(mStartOffset) > tolerance)
    across(at(mStartOffset));
  swapColor(stream, kGridlineColor);
  for (const double position : mPositions)
    across(at(position));
  if (mShowAdded) {
    across(at(mAddedPosition));
    mShowAdded = false;
  }
  swapColor(stream, kOffsetColor);
  // The end offset counts back from the range's end: a length of 10 and an offset of 2 put the
  // line at 8.
  if (std::abs(mEndOffset) > tolerance)
    across(at(mRangeLength - mEndOffset));
  swapColor(stream, kEndColor);
  // Comes after the lines are drawn, so this pass shows the preview and the next one the stored
  // positions.
  if (mRestoreAfterDraw) {
    restoreGridlines();
    mRestoreAfterDraw = false;
  }
  // Cleared last, because each swapColor above reads it.
  mChanged = false;
  qorGripGraphicsRestoreTraits(&stream);
}

void QorGripAdditionalGraphicsGridAssembly::drawStraightGridlines(QorStreamKymo& stream)
{
  const KyGePoint3d start = mGridData.basePoint;
  const KyGeVector3d along = mGridData.divisionDirection;
  const KyGeVector3d cross = mGridData.fullDirection() * mGridData.fullLength();
  // Along an arc a position turns the start about the arc's centre; the end
  // line is measured from the edited range's own start like every other line.
  const auto at = [&](double position) {
    if (!mCurved || !(mRadius > 0.0))
      return start + along * position;
    // Arc length over radius gives the angle: 5 along a radius of 10 turns 0.5 radians.
    const double angle = position / mRadius;
    return KyGePoint3d(start).rotateBy(mReversed ? -angle : angle, mNormal, mArcCenter);
  };
  drawGridlines(stream, at,
                [&](const KyGePoint3d& from) { stream.linePrimitive(from, from + cross); });
}

void QorGripAdditionalGraphicsGridAssembly::drawCurvedGridlines(QorStreamKymo& stream)
{
  const KyGePoint3d start = mGridData.basePoint;
  const KyGeVector3d along = mGridData.divisionDirection;
  // Chords to the line's middle and end; with the start they give the three points of the arc.
  const KyGeVector3d half = mGridData.halfDirection() * mGridData.halfLength();
  const KyGeVector3d full = mGridData.fullDirection() * mGridData.fullLength();
  const auto at = [&](double position) { return start + along * position; };
  drawGridlines(stream, at, [&](const KyGePoint3d& from) {
    if (mCurved)
      stream.circArcPrimitive(KyGeCircArc3d(from, from + half, from + full));
    else
      stream.linePrimitive(from, from + full);
  });
}

void QorGripAdditionalGraphicsGridAssembly::setGridlines(double startOffset,
                                                         const std::vector<double>& positions,
                                                         double endOffset, bool restoreAfterDraw)
{
  mStartOffset = startOffset;
  mEndOffset = endOffset;
  mPositions = positions;
  mChanged = true;
  mRestoreAfterDraw = restoreAfterDraw;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsGridAssembly::showAddedGridline(double position)
{
  mShowAdded = true;
  // Kept from the range's start: an offset of 2 and a position of 3 give 5. A new offset must
  // therefore be set first.
  mAddedPosition = position + mStartOffset;
  mChanged = true;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsGridAssembly::restoreGridlines()
{
  mPositions = mAttachedPositions;
}
