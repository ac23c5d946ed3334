// QorUiPromptWallCreateEx.cpp - the wall chain: the point loop and its three
// stages, the preview, committing and joining, the keywords, and the
// command's last-used values.
#include "QorUiPromptWallCreateEx.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

#include "EdifexApp.h"
#include "KyApLongTransaction.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexKeywords.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallAdd.h"

namespace {

constexpr unsigned kWallArcOffsetTooLargeText = 3883;
constexpr unsigned kWallGroupPromptText = 3847;
constexpr unsigned kWallNoSuchGroupText = 3848;
constexpr unsigned kWallMatchPickText = 3873;
constexpr unsigned kWallStyleSetsWidthText = 3874;
constexpr unsigned kWallHeightPromptText = 4122;
constexpr unsigned kWallOffsetPromptText = 4125;
constexpr unsigned kWallWidthPromptText = 4126;
constexpr unsigned kWallJustifyPromptText = 6176;
constexpr unsigned kWallMatchPromptText = 6189;
constexpr unsigned kWallRefusedValueText = 3895;
constexpr unsigned kWallJoinedAwayText = 3884;
constexpr unsigned kWallArcOnALineText = 3894;

// A row's position is the index that findEnabled hands to runKeyword and that setEnabled and
// setShown take, so the rows must stay in the order of the kStyle to kNoCleanups constants.
constexpr QorEdifexKeywordRow kWallKeywordRows[] = {
    {5533, "STyle", 4943},         {5525, "Group", 4935},   {5536, "WIdth", 4945},
    {5526, "Height", 4936},        {5531, "OFfset", 4941},  {5527, "Justify", 4937},
    {5529, "Match", 4939},         {5528, "Line", 4938, 0}, {5523, "Arc", 4933},
    {5534, "Undo", 4944},          {5524, "Close", 4934},   {5532, "ORtho", 4942},
    {5530, "NOcleanups", 4940, 0},
};
// This checks the number of rows but not their order; a swapped pair still compiles and runs the
// wrong keyword.
static_assert(std::size(kWallKeywordRows) == QorUiPromptWallCreateEx::kKeywordCount);

// A straight wall repeats its start as the middle point. The middle has a meaning only when `arc`
// is set, and placeBaseline reads it only then.
QorChainBaseline baselineOf(const QorDbWall& wall)
{
  const bool arc = wall.curveType() != QorDbWall::kStraight;
  return {arc, wall.startPoint(), arc ? wall.midPoint() : wall.startPoint(), wall.endPoint()};
}

// The wall keeps its own baseline normal, so writing a joined baseline back moves its points
// without turning its plane. The status tells commitSegment when a join left nothing to build.
Kymo::ErrorStatus placeBaseline(QorDbWall& wall, const QorChainBaseline& line)
{
  const KyGeVector3d normal = wall.baselineNormal();
  return line.arc ? wall.setArc(line.start, line.mid, line.end, normal)
                  : wall.setLine(line.start, line.end, normal);
}

/// A uniform roof or floor line has every point at one height from one reference.
bool isUniform(const QorWallCutLine& line)
{
  // A line without vertices counts as not uniform, so a caller that got true may read vertex 0
  // without a test of its own.
  const QorWallCutLineVertex* first = line.vertexAt(0);
  if (!first)
    return false;
  for (int i = 1; i < line.vertexCount(); ++i)
    if (line.vertexAt(i)->verticalOffset != first->verticalOffset ||
        line.vertexAt(i)->verticalReference != first->verticalReference)
      return false;
  return true;
}

/// The roof or floor line at `height` from its reference: a uniform line
/// keeps its points at the new height; without one, a new line when the
/// height is not 0.
std::unique_ptr<QorWallCutLine> cutLineAt(const QorWallCutLine* line, int kind, double height,
                                          int reference)
{
  // Only the offset changes on a uniform line; each point keeps its own reference, and `reference`
  // serves new lines alone. The work is done on a copy because the line handed in still belongs to
  // the wall.
  if (line && isUniform(*line)) {
    auto moved = std::make_unique<QorWallCutLine>(*line);
    for (int i = 0; i < moved->vertexCount(); ++i) {
      QorWallCutLineVertex vertex = *moved->vertexAt(i);
      vertex.verticalOffset = height;
      moved->setVertexAt(i, vertex);
    }
    return moved;
  }
  // Null tells the caller to leave the wall's line as it is. That covers a line with uneven
  // points, which one height would flatten, and a wall without a line at height 0. Without a line
  // and at height 300, two points are made, one at each end, both 300 from the reference.
  if (line || height == 0.0)
    return nullptr;
  auto made = std::make_unique<QorWallCutLine>(kind);
  made->addVertex({0.0, QorWallCutLineVertex::kFromStart, height, reference});
  made->addVertex({0.0, QorWallCutLineVertex::kFromEnd, height, reference});
  return made;
}

/// An existing wall of the chain whose baseline a commit changes.
struct ChainNeighbour {
  KyDbObjectId id;
  QorChainBaseline baseline;
  // Set when a join has moved an end; commitSegment opens a neighbour for writing only if it is
  // set.
  bool changed = false;
};

/// The wall's baseline; none (traced when asked) when it can't be opened.
std::optional<ChainNeighbour> neighbourOf(KyDbObjectId id, bool traceFailure)
{
  // The result is a copy of the baseline, so joins can be tried on it and dropped again without
  // touching the wall in the drawing.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (wall.status() != Kymo::eOk) {
    if (traceFailure)
      qorTraceErrorStatus(wall.status());
    return std::nullopt;
  }
  return ChainNeighbour{id, baselineOf(*wall.get())};
}

} // namespace

QorUiPromptWallCreateEx::QorUiPromptWallCreateEx()
    : QorUiPromptChainCreateEx("QOR_WALL_STYLES", QorDbWallStyle::desc())
{
  qorAddEdifexKeywords(mKeywords, kWallKeywordRows);
  qorPrepareWallTemplate(*preview(), database());
}

namespace {

// Indexed by the `slot` of creationValue and setCreationValue, so the order must agree with the
// slot numbers their callers pass.
constexpr DISPID kWallCreationIds[] = {kQorWallBaselineOffset, kQorWallRooflineOffset,
                                       kQorWallFloorlineOffset, kQorWallSegmentType};

} // namespace

double QorUiPromptWallCreateEx::creationValue(int slot) const
{
  // The value is asked of the settings on each call, so a change made between two samples shows in
  // the next preview. It is 0.0 when the property has no handler or no numeric value.
  return creationPropertyValue(kWallCreationIds[slot]);
}

void QorUiPromptWallCreateEx::setCreationValue(int slot, double value)
{
  setCreationPropertyValue(kWallCreationIds[slot], value);
}

// The point loop ----------------------------------------------------------

void QorUiPromptWallCreateEx::setUpJig()
{
  // This runs before each drag, so the keywords on offer follow the number of walls made so far,
  // also after an undo.
  const std::size_t made = mCreated.size();
  mKeywords.setEnabled(made > 0 ? 1 : 0, kUndo, kUndo);
  // Ortho needs two walls because commitOrthoLeg takes its square from the first segment,
  // mPoints[1] - mPoints[0], and starts its leg at the end of the last one.
  mKeywords.setEnabled(made > 1 ? 1 : 0, kOrtho, kOrtho);
  // After one straight wall in straight mode, closing would lay a second wall back over the first,
  // so Close is off. One wall is enough when it is curved or when arcs are being drawn; from two
  // walls on, Close is on in either mode.
  const bool closes =
      made > 1 || (made == 1 && (curveTypeOfCreatedWall(0) != QorDbWall::kStraight ||
                                 segmentType() == kArcSegment));
  mKeywords.setEnabled(closes ? 1 : 0, kClose, kClose);
  // Only the keyword that would change the mode is listed: Line while arcs are drawn, Arc
  // otherwise. Their enabled state is not touched here.
  mKeywords.setShown(segmentType() == kArcSegment ? 1 : 0, kLine, kLine);
  mKeywords.setShown(segmentType() == kArcSegment ? 0 : 1, kArc, kArc);
  mKeywords.setShown(0, kNoCleanups, kNoCleanups);
  promptForStage();
}

int QorUiPromptWallCreateEx::curveTypeOfCreatedWall(std::size_t index) const
{
  // A bad index or a wall that can't be opened counts as straight. For Close this is the cautious
  // answer: it then waits for a second wall or arc mode.
  if (index >= mCreated.size())
    return QorDbWall::kStraight;
  KyDbOpenGuard<QorDbWall> wall(mCreated[index], KyDbOpenMode::eForRead);
  if (wall.status() != Kymo::eOk) {
    qorTraceErrorStatus(wall.status());
    return QorDbWall::kStraight;
  }
  return wall->curveType();
}

int QorUiPromptWallCreateEx::runKeyword(int index)
{
  // The answer steers the loop the keyword came in: 2 prompts again in the same loop, 3 leaves it
  // so that doPrompt chooses between the line and the arc loop anew, and 0 ends the chain.
  switch (index) {
  case kStyle:
    onStyle();
    return 2;
  case kGroup:
    onGroup();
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
    onLine();
    // At the start point the answer has to be 2, because doPrompt gives up the chain when
    // acquireStartPoint returns anything but 1. Later, 3 brings up the loop of the new mode.
    return mStage == 0 ? 2 : 3;
  case kArc:
    onArc();
    return mStage == 0 ? 2 : 3;
  case kUndo:
    onUndo();
    // Undo sets the mode to that of the wall taken back, so the loop must be chosen again.
    return 3;
  case kClose:
    return onClose() ? 0 : 2;
  case kOrtho:
    return onOrtho() ? 0 : 2;
  default:
    onNoCleanups();
    return 2;
  }
}

// The jig ---------------------------------------------------------------

bool QorUiPromptWallCreateEx::previewSegment()
{
  // Cleared on each sample, so that commitSegment reports three points on a line only if the last
  // sample had them.
  mArcOnALine = false;
  if (mSegmentEnd.isEqualTo(mSegmentStart))
    return false;
  turnPreviewTowards(mSegmentEnd - mSegmentStart);
  if (segmentType() != kArcSegment) {
    previewLine();
    return true;
  }
  // An end on the arc's own point makes no segment, but it is a repeated pick and not a line, so
  // mArcOnALine stays false and commitSegment says nothing.
  if (mArcPoint.isEqualTo(mSegmentEnd))
    return false;
  mArcOnALine = !previewArc();
  return !mArcOnALine;
}

void QorUiPromptWallCreateEx::previewLine()
{
  // mSegmentStart and mSegmentEnd stay the points the user picked; only the wall's baseline is
  // shifted by the offset. The next segment thus starts from the pick, whatever the offset was.
  const QorChainBaseline line =
      qorOffsetLine(mSegmentStart, mSegmentEnd, mNormal, baselineOffset());
  preview()->setLine(line.start, line.end, mNormal);
}

bool QorUiPromptWallCreateEx::previewArc()
{
  // All three picked points go through the offset together. The status of setArc is the answer,
  // and both previewSegment and closeChain depend on it.
  const QorChainBaseline arc =
      qorOffsetArc(mSegmentStart, mArcPoint, mSegmentEnd, mNormal, baselineOffset());
  return preview()->setArc(arc.start, arc.mid, arc.end, mNormal) == Kymo::eOk;
}

// Committing --------------------------------------------------------------

int QorUiPromptWallCreateEx::commitSegment(bool closing)
{
  // A closing segment passes in spite of the flag: closeChain has set the end itself, while
  // mDegenerate still speaks of the last sample under the cursor.
  if (mDegenerate && !closing) {
    // A point picked twice is simply asked again; three points on one line
    // look like an arc to the user, so they are told.
    if (mArcOnALine)
      qorPrintMessage(qorEdifexAppName(), kWallArcOnALineText);
    // Both flags are spent here, so they can't hold back the next segment.
    mDegenerate = mArcOnALine = false;
    return 0;
  }
  // A preview that can't be copied gives a wall of the library's defaults.
  auto wall = std::make_unique<QorDbWall>();
  if (copyElement(*preview(), *wall, database()) != Kymo::eOk)
    wall = std::make_unique<QorDbWall>();
  // The heights are applied to the copy and not to the preview. A null result leaves the line that
  // came with the copy, so an uneven roof or floor line survives.
  if (auto roof = cutLineAt(wall->roofLine(), QorWallCutLine::kRoof, rooflineOffset(),
                            QorWallCutLineVertex::kFromTop))
    wall->setRoofLine(std::move(roof));
  if (auto floor = cutLineAt(wall->floorLine(), QorWallCutLine::kFloor, floorlineOffset(),
                             QorWallCutLineVertex::kFromBottom))
    wall->setFloorLine(std::move(floor));

  // The neighbours are worked out first and written only once the new wall
  // is in the drawing: a wall the drawing refuses leaves the chain as it was.
  QorChainBaseline made = baselineOf(*wall);
  std::optional<ChainNeighbour> first, previous;
  // With both offsets at 0 the baselines already meet at the picked points and no join is needed.
  // With offsets 0 and 100 the closing wall's baseline lies beside its picks and must be brought
  // to the first wall's. mOffsets[1] is the first wall's offset, which counts on one entry
  // standing ahead of it.
  if (!mCreated.empty() && closing && (mOffsets[1] != 0.0 || baselineOffset() != 0.0)) {
    first = neighbourOf(mCreated.front(), true);
    if (const auto p = !first ? std::nullopt : closingPoint(first->baseline, made)) {
      first->baseline.start = *p;
      made.end = *p;
      first->changed = true;
    }
  }
  if (!mCreated.empty() && (mOffsets.back() != 0.0 || baselineOffset() != 0.0)) {
    // With one wall in the chain, the first and the previous wall are the same. Starting from
    // `first` keeps the start that the closing join has just moved; reading the wall again would
    // bring back its old start.
    previous = mCreated.size() == 1 && first ? first : neighbourOf(mCreated.back(), false);
    if (previous)
      if (const auto p = qorChainJoinPoint(previous->baseline, made, mNormal)) {
        previous->baseline.end = *p;
        made.start = *p;
        previous->changed = true;
      }
  }
  // This comes before the wall is handed to the drawing, so a refusal needs nothing undone: the
  // local wall is dropped and the neighbours have not been written.
  if (placeBaseline(*wall, made) != Kymo::eOk) {
    // The joins left the wall no extent; the same segment is asked again.
    qorPrintMessage(qorEdifexAppName(), kWallJoinedAwayText);
    return 0;
  }
  KyDbObjectId id;
  // Ownership goes with the move, so `wall` must not be used from here on; later steps open the
  // new wall by its id.
  if (qorAppendToCurrentSpace(std::move(wall), id) != Kymo::eOk)
    return 1; // said so; the same segment is asked again
  // mCreated and mOffsets grow together here, and mPoints follows in advanceChain. An undo takes
  // one entry from each, so a new early return must not come between these steps.
  mCreated.push_back(id);
  mOffsets.push_back(baselineOffset());
  if (previous && mCreated.size() == 2 && first)
    first = previous; // one wall before: both joins changed it
  // With one earlier wall both entries may name it, and they then carry the same baseline, so the
  // second write repeats the first. With more walls they are different ones.
  for (const std::optional<ChainNeighbour>& neighbour : {first, previous})
    if (neighbour && neighbour->changed)
      if (KyDbOpenGuard<QorDbWall> moved(neighbour->id, KyDbOpenMode::eForWrite);
          moved.status() == Kymo::eOk)
        placeBaseline(*moved.get(), neighbour->baseline);
  if (QorEdifexCoreDatabaseData::applyDistanceOnWallCreate(database()))
    if (KyDbOpenGuard<QorDbWall> added(id, KyDbOpenMode::eForWrite); added.status() == Kymo::eOk)
      added->applyWallDistance(QorEdifexCoreDatabaseData::wallDefaultDistance(database()));
  announceMade(id);
  // Saving after each wall keeps the values when the chain is cancelled later; walls made with
  // unchanged values write nothing.
  persistSettings(false);
  // This stays last: it moves mSegmentStart and mSegmentEnd on to the next segment. The point it
  // stores is the picked end, not the joined one.
  advanceChain(closing);
  return 1;
}

// The order of arguments matters: qorChainJoinPoint gets first the wall whose end is to meet and
// then the wall whose start is. For a closing arc that is the arc and then the first wall, as
// commitSegment passes the previous wall and then the new one.
std::optional<KyGePoint3d>
QorUiPromptWallCreateEx::closingPoint(const QorChainBaseline& first,
                                      const QorChainBaseline& closing) const
{
  // A closing arc meets the first wall as any wall meets the next: on its
  // circle, nearer its own end; the chord through its ends would not.
  return closing.arc ? qorChainJoinPoint(closing, first, mNormal)
                     : qorChainClosingPoint(first, closing, mNormal);
}

void QorUiPromptWallCreateEx::onUndo()
{
  undoLastSegment();
}

void QorUiPromptWallCreateEx::segmentUndone(QorDbWall& removed)
{
  // This matches the push in commitSegment, so mOffsets.back() is again the offset of the wall
  // that is now last.
  mOffsets.pop_back();
  setSegmentType(removed.curveType() == QorDbWall::kStraight ? kStraightSegment : kArcSegment);
}

bool QorUiPromptWallCreateEx::arcOffsetRefused() const
{
  // The test takes the picked points and the current offset. True means the arc can't be made and
  // the user has been told, so a caller only has to stop.
  if (!qorOffsetCollapsesArc(mSegmentStart, mArcPoint, mSegmentEnd, mNormal, baselineOffset()))
    return false;
  qorShowWarning(qorEdifexText(kWallArcOffsetTooLargeText).c_str());
  return true;
}

int QorUiPromptWallCreateEx::onClose()
{
  return closeChain(true);
}

int QorUiPromptWallCreateEx::closeChain(bool mayArc)
{
  const KyGePoint3d first = mPoints.front();
  // The chain is already back at its first point, by a pick or by an Ortho leg that ended there,
  // so it counts as closed without another wall.
  if (mSegmentStart.isEqualTo(first))
    return 1;
  mSegmentEnd = first;
  // An arc needs a point of its own, which exists only once stage 2 is over: Close chosen while
  // that point is still asked for gives a straight wall. So do three points with no circle through
  // them, and a caller that passes false for `mayArc`.
  const bool straight = !mayArc || segmentType() == kStraightSegment || mStage == 2 ||
                        !qorChainCircle(mSegmentStart, mArcPoint, first, mNormal);
  if (straight)
    previewLine();
  else if (arcOffsetRefused() || !previewArc())
    return 0; // said so; the chain stays open for another offset
  commitSegment(true);
  return 1;
}

// Two walls are made: the leg up to the square, then the one back to the start. With points (0,0),
// (10,0) and (10,5) and a pick at (3,5), the leg runs on to (0,5), on the square through (0,0),
// and closeChain draws from there to (0,0).
int QorUiPromptWallCreateEx::onOrtho()
{
  // The last leg runs along the square: it is straight whatever the mode.
  return commitOrthoLeg() ? closeChain(false) : 0;
}

// Settings keywords ----------------------------------------------------------

bool QorUiPromptWallCreateEx::askLength(unsigned textId, int kind, double current,
                                        double& value) const
{
  QorUiPrDistDef ask(qorEdifexText(textId).c_str(), nullptr, kind, current);
  // On Enter or a cancel `value` is not written, so callers must test the result before they use
  // it.
  if (ask.acquire() != kQorPromptValue)
    return false;
  value = ask.value();
  return true;
}

void QorUiPromptWallCreateEx::onStyle()
{
  // The settings object tells the preview of the name it was given.
  qorPromptStyleNameDefault(styleNames(), settingsUnknown());
}

void QorUiPromptWallCreateEx::onGroup()
{
  QorStrObjIdList groups;
  QorDictCleanupGroupDef dictionary(database());
  // Without a valid dictionary the list stays empty, and any name typed is then answered as
  // unknown.
  if (dictionary.isValid(false))
    dictionary.getNameIdList(groups);
  QorUiPrString ask(qorEdifexText(kWallGroupPromptText).c_str(), 1);
  // Enter keeps the group the walls have.
  if (ask.acquire() != kQorPromptValue || ask.value().empty())
    return;
  int index = -1;
  QorRmCString name;
  KyDbObjectId id;
  // findName has to come first, as it sets the index that getAt reads. An unknown name only prints
  // a message; the prompt goes on with the group unchanged.
  if (!groups.findName(QorRmCString(ask.value().c_str()), index) ||
      !groups.getAt(index, name, id)) {
    qorPrintMessage(qorEdifexAppName(), kWallNoSuchGroupText, ask.value().c_str());
    return;
  }
  preview()->setCleanupGroupDefId(id);
  previewChanged();
}

void QorUiPromptWallCreateEx::onWidth()
{
  double width = 0.0;
  // A width equal to the present one within tolerance counts as no change, so previewChanged is
  // not called for it.
  if (!askLength(kWallWidthPromptText, kQorNotNegative, preview()->width(), width) ||
      std::fabs(width - preview()->width()) <= KyGeContext::gTol.equalPoint())
    return;
  if (preview()->setWidth(width) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kWallRefusedValueText);
    return;
  }
  previewChanged();
}

void QorUiPromptWallCreateEx::onHeight()
{
  double height = 0.0;
  if (!askLength(kWallHeightPromptText, kQorPositive, preview()->baseHeight(), height) ||
      std::fabs(height - preview()->baseHeight()) <= KyGeContext::gTol.equalPoint())
    return;
  if (preview()->setBaseHeight(height) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kWallRefusedValueText);
    return;
  }
  previewChanged();
}

void QorUiPromptWallCreateEx::onOffset()
{
  double offset = 0.0;
  // The offset is a setting and not part of the preview wall. The next preview reads it afresh,
  // while walls already made keep theirs, which is why mOffsets holds one for each.
  if (askLength(kWallOffsetPromptText, kQorAnyValue, baselineOffset(), offset))
    setBaselineOffset(offset);
}

void QorUiPromptWallCreateEx::onJustify()
{
  // The row index is used as the justification itself, both as the default and as the value set,
  // so the rows must follow the order of the wall's justification values.
  static constexpr QorEdifexKeywordRow kSides[] = {{5780, "Left", 5175},
                                                   {5779, "Center", 5174},
                                                   {5781, "Right", 5176},
                                                   {5778, "Baseline", 5173}};
  const int index = qorAskEdifexKeyword(kSides, preview()->justification(), kWallJustifyPromptText);
  if (index >= 0 && preview()->setJustification(index) == Kymo::eOk)
    previewChanged();
}

void QorUiPromptWallCreateEx::onLine()
{
  // Setting the mode it already has would send a needless change through the settings.
  if (segmentType() != kStraightSegment)
    setSegmentType(kStraightSegment);
}

void QorUiPromptWallCreateEx::onArc()
{
  if (segmentType() != kArcSegment)
    setSegmentType(kArcSegment);
}

void QorUiPromptWallCreateEx::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kWallMatchPickText).c_str(), nullptr);
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  static constexpr QorEdifexKeywordRow kWhat[] = {{5786, "Style", 5181},   {5783, "Group", 5178},
                                                  {5787, "Width", 5182},   {5784, "Height", 5179},
                                                  {5785, "Justify", 5180}, {5782, "All", 5177}};
  // 5 is the row "All", here the default; the numbers passed to `wants` below are the rows of this
  // table.
  const int chosen = qorAskEdifexKeyword(kWhat, 5, kWallMatchPromptText);
  if (chosen < 0)
    return;
  const auto wants = [chosen](int index) { return chosen == index || chosen == 5; };
  KyDbOpenGuard<QorDbWall> source(pick.objectId(), KyDbOpenMode::eForRead);
  if (source.status() != Kymo::eOk)
    return;
  QorDbWall& target = *preview();
  // The style goes first because the width step looks at the target's style: it must find the
  // matched one, not the one the preview had before.
  if (wants(0))
    target.setStyleId(source->styleId());
  if (wants(1))
    target.setCleanupGroupDefId(source->cleanupGroupDefId());
  if (wants(2)) {
    // The width test asks the style already matched.
    KyDbOpenGuard<QorDbWallStyle> style(target.styleId(), KyDbOpenMode::eForRead);
    if (style.status() == Kymo::eOk && !style->allowsWallWidth())
      qorPrintMessage(qorEdifexAppName(), kWallStyleSetsWidthText);
    else if (style.status() == Kymo::eOk)
      target.setWidth(source->width());
  }
  if (wants(3))
    target.setBaseHeight(source->baseHeight());
  if (wants(4))
    target.setJustification(source->justification());
  previewChanged();
}

void QorUiPromptWallCreateEx::onNoCleanups()
{
  if (!preview()->cleanupsDisabled()) {
    preview()->setCleanupsDisabled(true);
    previewChanged();
  }
}

// Last-used values ------------------------------------------------------------

QorWallAddValues QorUiPromptWallCreateEx::valuesInForce() const
{
  const QorDbWall& wall = *preview();
  // The values stand in the field order of QorWallAddValues. The radius of the start end speaks
  // for both ends, as loading sets the two alike.
  return {settings()->textProperty(kQorWallStyleName),
          wall.width(),
          wall.baseHeight(),
          baselineOffset(),
          wall.justification(),
          wall.cleanupRadius(kQorWallStart),
          wall.graphLinePosition()};
}

void QorUiPromptWallCreateEx::rememberSettings()
{
  // mStored is what the registry is taken to hold; persistSettings compares against it.
  mRemembered = mStored = valuesInForce();
}

void QorUiPromptWallCreateEx::persistSettings(bool load)
{
  const QorWallAddValues now = valuesInForce();
  // What the registry holds already needs no opening of it, wall after wall.
  KyDbDatabase* db = lastUsedDatabase(load, now != mStored);
  if (!db)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection());
  QorDbWall& wall = *preview();
  if (load) {
    const std::string style = registry.getString("StyleName", now.styleName.c_str());
    KyDbObjectId styleId;
    // A name this drawing has no style for leaves the preview's style in place.
    if (qorRecordNamed<QorDictWallStyle>(db, style, styleId) == Kymo::eOk && !styleId.isNull())
      wall.setStyleId(styleId);
    // The fallback is passed in registry units, so a missing entry gives back the width in force.
    // The offset's fallback of 0.0 needs no conversion.
    wall.setWidth(registry.getUnitDouble("Width", registry.toRegistryUnits(now.width)));
    wall.setBaseHeight(registry.getUnitDouble("Height", registry.toRegistryUnits(now.baseHeight)));
    setBaselineOffset(registry.getUnitDouble("Offset", 0.0));
    wall.setJustification(registry.getInt("JustifyType", now.justification));
    // This has to follow the width, since the length is computed from it.
    deriveLengthFromWidth(wall);
    const double radius =
        registry.getUnitDouble("CleanupRadius", registry.toRegistryUnits(now.cleanupRadius));
    for (int end : {kQorWallStart, kQorWallEnd})
      wall.setCleanupRadius(end, radius);
    wall.setGraphLinePosition(registry.getInt("GraphlinePos", now.graphLinePosition));
    showPreviewValues();
    // Loading leaves mStored alone; rememberSettings is what takes the loaded values as the new
    // basis.
    return;
  }
  // Against what the registry holds now: a value set back to the one loaded
  // is written back too, and one written already is not written again.
  QorWallAddValues& stored = mStored;
  if (now.styleName != stored.styleName)
    registry.setString("StyleName", now.styleName.c_str());
  if (now.width != stored.width)
    registry.setUnitDouble("Width", now.width);
  if (now.baseHeight != stored.baseHeight)
    registry.setUnitDouble("Height", now.baseHeight);
  if (now.baselineOffset != stored.baselineOffset)
    registry.setUnitDouble("Offset", now.baselineOffset);
  if (now.justification != stored.justification)
    registry.setInt("JustifyType", now.justification);
  if (now.cleanupRadius != stored.cleanupRadius)
    registry.setUnitDouble("CleanupRadius", now.cleanupRadius);
  if (now.graphLinePosition != stored.graphLinePosition)
    registry.setInt("GraphlinePos", now.graphLinePosition);
  // From now on the next wall compares with these values. A width loaded as 200 and changed to 300
  // is written with the first wall, not with the second, and written again if it goes back to 200.
  stored = now;
}

void QorUiPromptWallCreateEx::deriveLengthFromWidth(const QorDbWall& wall)
{
  quietly([&] {
    // The length is a sixth of the width: a wall 300 wide gives 50.
    settings()->putProperty(kQorWallWidthDerivedLength, CComVariant(wall.width() / 6.0));
  });
}

void QorUiPromptWallCreateEx::prepareSeededObject(const QorDbWall&, QorDbWall& preview)
{
  // The picked wall's place is dropped for a unit line at the origin; update moves the preview to
  // the cursor while the start point is asked for.
  preview.setLine(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0), KyGeVector3d::kZAxis);
  // What tied the picked wall to its neighbours is not the new wall's;
  // its sweeps stay.
  for (int i = preview.interferences().count() - 1; i >= 0; --i)
    preview.removeInterference(i);
  // Removal runs from the last entry down, because taking one out shifts those behind it. With
  // three entries it takes 2, 1 and 0; counting up would skip some.
  for (int i = preview.wallModifiers().count() - 1; i >= 0; --i)
    preview.removeWallModifier(i);
  for (int i = preview.mergeRecords().count() - 1; i >= 0; --i)
    preview.removeMergeRecord(i);
  for (int i = preview.overrides().count() - 1; i >= 0; --i)
    preview.removeOverride(i);
  setSegmentType(preview.curveType() == QorDbWall::kStraight ? kStraightSegment : kArcSegment);
  deriveLengthFromWidth(preview);
  // The setting takes over the picked wall's roof height because cutLineAt later moves a uniform
  // line to the setting. With a roof line at 500 and the setting left at 0, each new wall would
  // lose the 500. An uneven line is passed over here and left alone there too.
  if (const QorWallCutLine* roof = preview.roofLine(); roof && isUniform(*roof))
    setRooflineOffset(roof->vertexAt(0)->verticalOffset);
  if (const QorWallCutLine* floor = preview.floorLine(); floor && isUniform(*floor))
    setFloorlineOffset(floor->vertexAt(0)->verticalOffset);
}
