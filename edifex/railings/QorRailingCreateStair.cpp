// QorRailingCreateStair.cpp - the railing create prompt on stairs: the attach
// modes, picking a stair, its nearest flight and side, the extents between
// two points fitted to the post width and the rails fitted to the side; and
// the keywords that switch rails and posts, attach, match and offset.
#include <algorithm>
#include <span>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorDbStair.h"
#include "QorEdUtils.h"
#include "QorRailingAnchors.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptRailingCreateEx.h"

namespace {

// Fits the railing being created to a stair and answers keywords of the create prompt. pickStair
// takes over the picked stair's coordinate system, attachToStair sets the anchor's stair, flight
// and offsets, and setStairSide ends in fitToPostWidth, which evaluates the anchor again. These
// steps share the stair id, the world and local matrices and the preview railing, so the matrices
// must be set before the side is judged. fitRailPlacements works on the railing passed to it
// instead of the preview. Functions that open the stair also close it, except openAttachedStair,
// which leaves that to its caller.
constexpr unsigned kRailingStairPickMessage = 3822, kRailingAttachFormat = 6070,
                   kRailingOffsetText = 6071, kRailingMatchFormat = 6073,
                   kRailingMatchPickText = 3869;

double railingStairCurveDistance(const QorGeCompCurve2d& curve, const KyGePoint2d& point)
{
  double nearest = 1e300;
  for (int i = 0; i < curve.numSegments(); ++i)
    if (const QorGeSegment2d* segment = curve.segmentAt(i))
      nearest = std::min(nearest, segment->distanceTo(point));
  return nearest;
}

double railingStairDistanceAlong(const QorGeCompCurve2d& curve, const KyGePoint2d& point)
{
  int index = 0;
  double param = 0.0;
  curve.getClosestSegment(point, index, param);
  return curve.getDistanceAtParam(index, param);
}

/// The format filled with one text.
std::string railingFormatted(unsigned formatId, const std::string& text)
{
  std::string format = qorEdifexText(formatId);
  if (const std::size_t at = format.find("%s"); at != std::string::npos)
    format.replace(at, 2, text);
  return format;
}

/// One keyword of a sub-prompt: global name, local name, option text, shown.
struct RailingSubKeyword {
  const char* global;
  unsigned localId, displayId;
  int shown;
};
/// The index chosen among the rows, -1 for none.
int askRailingSubKeyword(std::span<const RailingSubKeyword> rows, int defaultIndex,
                         unsigned formatId)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const RailingSubKeyword& row : rows)
    keywords.add(row.localId, row.global, row.displayId, row.shown, 1);
  keywords.setDefault(defaultIndex);
  return qorAskKeywordIndex(
      keywords, [formatId](const std::string& list) { return railingFormatted(formatId, list); });
}

// The row order is the numbering of the attach modes: askAttach passes the current mode as the
// default row and hands the chosen row back as the new mode.
constexpr RailingSubKeyword kRailingAttachModes[] = {
    {"None", 5432, 4843, 1}, {"Stair", 5434, 4845, 1}, {"Flight", 5427, 4838, 1}};

/// What each Match answer copies: the style, and the component bits.
struct RailingMatchRow {
  RailingSubKeyword keyword;
  bool style;
  int bits;
};
// The chosen index picks the row to copy from, so keywords must be added in this order. Lower has
// no text numbers and is not shown; it copies the same component bit as BOttomrail.
constexpr RailingMatchRow kRailingMatches[] = {
    {{"Style", 5682, 5081, 1}, true, 0},
    {{"Guardrail", 5677, 5076, 1}, false, QorDbRailing::kGuardrailBit},
    {{"Handrail", 5678, 5077, 1}, false, QorDbRailing::kHandrailBit},
    {{"BOttomrail", 5679, 5078, 1}, false, QorDbRailing::kBottomRailBit},
    {{"Lower", 0, 0, 0}, false, QorDbRailing::kBottomRailBit},
    {{"BAlusters", 5676, 5075, 1}, false, QorDbRailing::kBalusterBit},
    {{"Posts", 5681, 5080, 1}, false, QorDbRailing::kMainPostBit},
    {{"All", 5675, 5074, 1},
     true,
     QorDbRailing::kGuardrailBit | QorDbRailing::kHandrailBit | QorDbRailing::kBottomRailBit |
         QorDbRailing::kBalusterBit | QorDbRailing::kMainPostBit},
};
// The zero-based row of All. A row added or removed above it changes this number.
constexpr int kRailingMatchAll = 7;

} // namespace

// Attach modes ----------------------------------------------------------------

void QorUiPromptRailingCreateEx::applyAttachMode(int mode)
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  mVertices.clear();
  mCommitPending = false;
  const int bits = railing->componentFlags();
  // Going free drops the anchor at once and brings corner posts back. The stair modes only prepare
  // here: the anchor is made in attachToStair, once there is a stair to attach to.
  if (mode == kQorRailingFree) {
    railing->releaseAnchor();
    mStairPickPending = false;
    railing->setComponentFlags(bits | QorDbRailing::kCornerPostBit);
    return;
  }
  mStairPickPending = true;
  railing->setComponentFlags(bits & ~QorDbRailing::kCornerPostBit);
  setAutomaticPlacement(true);
}

int QorUiPromptRailingCreateEx::nearestFlight(const QorDbStair& stair, const KyGePoint3d& pick)
{
  // The pick is turned into the stair's coordinates and its height dropped, because the flight
  // outlines are compared in plan.
  KyGeMatrix3d toStair;
  stair.getEcs(toStair);
  const KyGePoint3d local = KyGePoint3d(pick).transformBy(toStair.inverse());
  const KyGePoint2d p(local.x, local.y);
  int best = -1;
  double nearest = 1e300;
  for (int i = 0; i < stair.flightCount(); ++i) {
    const QorStairFlight* flight = stair.flightAt(i);
    const std::unique_ptr<QorStairFlightOutline> outline =
        flight ? flight->createOutline() : nullptr;
    const QorGePolyline2d* path = outline ? outline->path(0) : nullptr;
    if (!path || path->numSegments() < 1)
      continue;
    // Strictly nearer: the first of equally near flights stays.
    if (const double d = railingStairCurveDistance(*path, p); d < nearest) {
      nearest = d;
      best = i;
    }
  }
  return best;
}

int QorUiPromptRailingCreateEx::sideOfStair(const QorDbStair& stair, const KyGePoint2d& point)
{
  QorStairPaths paths;
  if (stair.getPaths(paths) != Kymo::eOk)
    return QorRailingStairAnchorData::kMiddle;
  // The comparisons are strict, so a side must beat both the other side and the middle line. Left,
  // right and middle distances of 2, 5 and 3 give left; 2, 5 and 2 give the middle.
  const double first = railingStairCurveDistance(paths.left, point);
  const double second = railingStairCurveDistance(paths.right, point);
  const double third = railingStairCurveDistance(paths.path, point);
  if (first < second && first < third)
    return QorRailingStairAnchorData::kLeft;
  if (second < first && second < third)
    return QorRailingStairAnchorData::kRight;
  return QorRailingStairAnchorData::kMiddle;
}

void QorUiPromptRailingCreateEx::attachToStair(const QorDbStair* stair, const KyGePoint3d& pick)
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  // An existing stair anchor is reused. The anchor is asked for again after setAnchor, so the code
  // below works on the one the railing really holds, or leaves when there is none.
  if (!stairAnchor()) {
    auto made = std::make_unique<QorDbAnchorRailingToStair>();
    made->setObjectDefaults(database());
    railing->setAnchor(std::move(made));
  }
  QorDbAnchorRailingToStair* anchor = stairAnchor();
  if (!anchor)
    return;
  // The anchor's own offset is the fallback, used when stairOffsetProperty leaves the variable
  // alone. Start and end offsets go back to 0, so trimming done for an earlier stair is not
  // carried over.
  double offset = anchor->sideOffset();
  stairOffsetProperty(offset);
  anchor->setOffsets(offset, 0.0, 0.0);
  if (!stair) {
    railing->updateEcs(true);
    return;
  }
  // A stair none of whose flights has an outline takes the railing whole.
  const int flight = attachMode() == kQorRailingOnFlight ? nearestFlight(*stair, pick)
                                                         : QorRailingStairAnchorData::kWholeStair;
  // On the whole stair too, so that an anchor between picked points does not
  // claim to span the stair.
  anchor->setAutomaticPlacement(automaticPlacement());
  // The flight first cleared, so that the new stair is taken whatever its flights.
  anchor->setFlightIndex(QorRailingStairAnchorData::kWholeStair);
  mStairId = stair->objectId();
  anchor->setStairId(mStairId);
  anchor->setFlightIndex(flight);
  anchor->evaluate(railing, stair);
}

QorDbStair* QorUiPromptRailingCreateEx::openAttachedStair()
{
  // The caller must close the stair it gets. Null covers no stair picked yet, no stair anchor, and
  // a stair that does not open.
  if (mStairId.isNull() || !stairAnchor())
    return nullptr;
  QorDbStair* stair = nullptr;
  return qorOpenStair(stair, stairAnchor()->stairId(), KyDbOpenMode::eForRead) == Kymo::eOk
             ? stair
             : nullptr;
}

int QorUiPromptRailingCreateEx::pickStair()
{
  mStairPickPending = true;
  updatePromptText();
  for (;;) {
    // Both values are noted before each prompt, so that after a modeless result the code can tell
    // which of them changed while the prompt was waiting.
    const int mode = attachMode();
    const bool automatic = automaticPlacement();
    std::string list;
    mKeywords.bracketList(list);
    const std::string message = qorEdifexText(kRailingStairPickMessage) + " or " + list;
    QorUiPrEntity ask(message.c_str(), mJigKeywords.c_str());
    ask.addClass(QorDbStair::desc(), 0);
    ask.mStopsOnModeless = 1;
    const int result = ask.acquire();
    if (result == kQorPromptKeyword) {
      int index = -1;
      if (!ask.keyword() || !mKeywords.findGlobal(ask.keyword(), index))
        continue;
      // An answer of 2 keeps the stair prompt going with fresh text; other answers end the pick
      // and go back to the caller.
      if (const int answer = dispatchKeyword(index); answer != 2)
        return answer;
      updatePromptText();
      continue;
    }
    if (result == kQorPromptValue) {
      mStairId = ask.objectId();
      const KyGePoint3d pick = qorUcsToWorldPoint(ask.pickPoint());
      QorDbStair* stair = nullptr;
      if (qorOpenStair(stair, mStairId, KyDbOpenMode::eForRead) == Kymo::eOk) {
        // The matrices take the stair's coordinates before toLocal is used, so that the pick and
        // the stair's paths are compared in the same plane. The stair is closed before
        // setStairSide because fitToPostWidth opens it again itself.
        stair->getEcs(mToWorld);
        mToLocal = mToWorld.inverse();
        preview()->setEcs(mToWorld);
        attachToStair(stair, pick);
        const KyGePoint3d at = toLocal(pick);
        const int side = sideOfStair(*stair, KyGePoint2d(at.x, at.y));
        stair->close();
        setStairSide(side);
      }
      return 1;
    }
    if (result == kQorPromptModeless) {
      // The mode is tested first, since applyAttachMode already clears the points that a change of
      // automatic placement would clear. When neither value changed, the same prompt is simply
      // repeated.
      if (attachMode() != mode) {
        applyAttachMode(attachMode());
        mCommitPending = false;
        return 3;
      }
      if (automaticPlacement() != automatic) {
        mVertices.clear();
        return 3;
      }
      continue;
    }
    if (result != kQorPromptNone)
      return 0;
  }
}

void QorUiPromptRailingCreateEx::setStairSide(int side)
{
  if (QorDbAnchorRailingToStair* anchor = stairAnchor())
    anchor->setSide(side);
  fitToPostWidth();
}

void QorUiPromptRailingCreateEx::fitToPostWidth()
{
  QorDbRailing* railing = preview();
  QorDbStair* stair = openAttachedStair();
  QorDbAnchorRailingToStair* anchor = stairAnchor();
  if (!railing || !stair || !anchor) {
    if (stair)
      stair->close();
    return;
  }
  // The stair's own start and end offsets are 0: its railing runs its whole length.
  const double length = railing->pathLength();
  const double s = anchor->startOffset(), e = anchor->endOffset();
  const double w = qorRailingMainPostWidth(*railing), h = w / 2.0, q = 3.0 * w / 4.0;
  // Offsets near zero move to fixed fractions of the post width. With w = 4, a start above -2 and
  // below 0 becomes -2, and one from 0 to below 2 becomes 2. An end above -3 and up to 0 becomes
  // -3, and one above 0 and below 2 becomes 2. Offsets outside these ranges stay. Without main
  // posts, or on a railing no longer than one post width, nothing moves.
  if (railing->hasComponent(QorDbRailing::kMainPostBit) && length > w) {
    if (-h < s && s < 0.0)
      anchor->setStartOffset(-h);
    else if (0.0 <= s && s < h)
      anchor->setStartOffset(h);
    if (-q < e && e <= 0.0)
      anchor->setEndOffset(-q);
    else if (0.0 < e && e < h)
      anchor->setEndOffset(h);
  }
  anchor->evaluate(railing, stair);
  qorRailingAnchorUpdated(railing, anchor);
  stair->close();
}

void QorUiPromptRailingCreateEx::setStairExtentsFromPoints(const KyGePoint2d& start,
                                                           const KyGePoint2d& end)
{
  QorDbRailing* railing = preview();
  QorDbStair* stair = openAttachedStair();
  QorDbAnchorRailingToStair* anchor = stairAnchor();
  if (!railing || !stair || !anchor) {
    if (stair)
      stair->close();
    return;
  }
  // The start and end offsets are cleared and the anchor evaluated first, so that the points are
  // measured along the whole side and not along a railing already shortened.
  anchor->setOffsets(anchor->sideOffset(), 0.0, 0.0);
  anchor->evaluate(railing, stair);
  stair->close();
  const QorGePolyline2d* path = railing->path();
  if (!path)
    return;
  const double length = path->length();
  // A railing keeps at least a post's width, or a little length without posts.
  const double minimum =
      std::max(qorRailingMainPostWidth(*railing), 1000.0 * KyGeContext::gTol.equalPoint());
  // The start is limited first, then the end. With length 100 and minimum 4, a start at 98 is
  // pulled back to 96. With the start at 50 and the end point at 10, d2 is first 90 and then
  // becomes 46, which leaves 4.
  double d1 = railingStairDistanceAlong(*path, start);
  if (length - d1 < minimum)
    d1 = length - minimum;
  double d2 = length - railingStairDistanceAlong(*path, end);
  if (length - (d1 + d2) < minimum)
    d2 = length - minimum - d1;
  // On a path shorter than the minimum the limits above can go below zero; holding them at 0 lets
  // the railing keep the full path.
  anchor->setOffsets(anchor->sideOffset(), std::max(0.0, d1), std::max(0.0, d2));
  fitToPostWidth();
}

void QorUiPromptRailingCreateEx::fitRailPlacements(QorDbRailing& made)
{
  auto* anchor = QorDbAnchorRailingToStair::cast(made.openAnchor());
  if (!anchor)
    return;
  const int side = anchor->side();
  // A side that is neither left nor right has no matching rail side, so there the rails go by
  // offset.
  const int v = side == QorRailingStairAnchorData::kRight  ? QorRailingData::kRightSide
                : side == QorRailingStairAnchorData::kLeft ? QorRailingData::kLeftSide
                                                           : QorRailingData::kByOffset;
  if (made.guardrailPlacement() != QorRailingData::kByOffset)
    made.setGuardrailPlacement(v);
  const int handrail = made.handrailPlacement();
  // With a guardrail, a handrail placed by offset or centred keeps its placement and others follow
  // the side. Without one, only a handrail already on the left or right follows.
  if (made.hasComponent(QorDbRailing::kGuardrailBit)) {
    if (handrail != QorRailingData::kByOffset && handrail != QorRailingData::kCentredHandrail)
      made.setHandrailPlacement(v);
  } else if (handrail == QorRailingData::kRightSide || handrail == QorRailingData::kLeftSide) {
    made.setHandrailPlacement(v);
  }
  anchor->setAutomaticPlacement(true);
  made.closeAnchor();
}

// Keywords ----------------------------------------------------------------------

int QorUiPromptRailingCreateEx::askAttach()
{
  const int current = attachMode();
  const int chosen = askRailingSubKeyword(kRailingAttachModes, current, kRailingAttachFormat);
  if (chosen >= 0 && chosen != current) {
    setAttachMode(chosen);
    applyAttachMode(chosen);
  }
  return 3;
}

void QorUiPromptRailingCreateEx::askOffset()
{
  double offset = 0.0;
  if (stairOffsetProperty(offset) != 0)
    return;
  QorUiPrDistDef ask(qorEdifexText(kRailingOffsetText).c_str(), nullptr, kQorAnyValue, offset);
  if (ask.acquire() != kQorPromptValue || ask.value() == offset)
    return;
  setStairOffsetProperty(ask.value());
  fitToPostWidth();
}

void QorUiPromptRailingCreateEx::switchComponent(int bit, unsigned question)
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  const int bits = railing->componentFlags();
  int answer = (bits & bit) ? 1 : 0;
  // The current state is the default, and an answer equal to it leaves the preview untouched,
  // without an update.
  if (qorAskYesNo(qorEdifexText(question).c_str(), answer, answer) != kQorPromptValue ||
      answer == ((bits & bit) ? 1 : 0))
    return;
  int now = answer ? bits | bit : bits & ~bit;
  // A railing never loses both its guardrail and its handrail.
  if (!answer && bit == QorDbRailing::kGuardrailBit)
    now |= QorDbRailing::kHandrailBit;
  if (!answer && bit == QorDbRailing::kHandrailBit)
    now |= QorDbRailing::kGuardrailBit;
  railing->setComponentFlags(now);
  railing->update();
}

void QorUiPromptRailingCreateEx::match()
{
  QorUiPrEntity pick(qorEdifexText(kRailingMatchPickText).c_str(), nullptr);
  pick.addClass(QorDbRailing::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const RailingMatchRow& row : kRailingMatches) {
    if (row.keyword.localId == 0)
      keywords.add(row.keyword.global, row.keyword.global, row.keyword.global, 0, 1);
    else
      keywords.add(row.keyword.localId, row.keyword.global, row.keyword.displayId, 1, 1);
  }
  keywords.setDefault(kRailingMatchAll);
  const int chosen = qorAskKeywordIndex(keywords, [](const std::string& list) {
    return railingFormatted(kRailingMatchFormat, list);
  });
  if (chosen < 0)
    return;
  KyDbOpenGuard<QorDbRailing> source(pick.objectId(), KyDbOpenMode::eForRead);
  QorDbRailing* railing = preview();
  if (source.status() != Kymo::eOk || !railing)
    return;
  const RailingMatchRow& row = kRailingMatches[std::size_t(chosen)];
  if (row.style)
    railing->setStyleId(source->styleId());
  const int bits = railing->componentFlags();
  // Only the bits in the row's mask come from the source, switched off as well as on. For Posts, a
  // source without main posts takes them away here, while the rails stay as they were. Style has
  // no bits, so the flags come out unchanged.
  railing->setComponentFlags((bits & ~row.bits) | (source->componentFlags() & row.bits));
  showPreviewValues();
  railing->update();
}
