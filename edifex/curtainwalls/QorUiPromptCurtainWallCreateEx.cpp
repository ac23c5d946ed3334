// QorUiPromptCurtainWallCreateEx.cpp - the curtain-wall chain: the preview,
// committing a segment, the keywords and the command's last-used values.
#include "QorUiPromptCurtainWallCreateEx.h"

#include <memory>
#include <optional>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "QorCurtainWallConvert.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexKeywords.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorWallRecords.h"

namespace {

// Draws a chain of curtain walls segment by segment, with one preview wall carrying the style,
// height and baseline of the next segment. Committing copies the preview into a new wall, applies
// the roof and floor line offsets, adds it to the drawing and moves the chain on. The settings
// keywords change the preview, so they take effect from the next commit, while undo, close and
// ortho work on the chain itself. The style name and height are kept between runs through
// persistSettings, which the destructor calls to save.
constexpr unsigned kHeightPromptText = 4122;
constexpr unsigned kMatchPickText = 5961;
constexpr unsigned kMatchPromptText = 6189;
constexpr unsigned kRefusedValueText = 3540;
constexpr unsigned kLinesCrossText = 3541;

// A row's position is the index runKeyword receives, so the rows must stay in the order of the
// class's keyword constants. The assertion below checks their number, not their order.
constexpr QorEdifexKeywordRow kKeywordRows[] = {
    {5533, "STyle", 4943}, {5526, "Height", 4936}, {5529, "Match", 4939}, {5528, "Line", 4938, 0},
    {5523, "Arc", 4933},   {5534, "Undo", 4944},   {5524, "Close", 4934}, {5532, "ORtho", 4942},
};
static_assert(std::size(kKeywordRows) == QorUiPromptCurtainWallCreateEx::kKeywordCount);

/// Whether `point` lies on the segment between the two ends.
bool liesOn(const KyGePoint3d& point, const KyGePoint3d& start, const KyGePoint3d& end)
{
  return KyGeLineSeg3d(start, end).isOn(point, KyGeContext::gTol);
}

/// Empties the wall's cells, erasing what they held when asked: a copy's
/// cells still name the units of the wall copied, which its layout would
/// take over.
void releaseCellElements(QorDbCurtainWallLayout& wall, bool erase)
{
  QorImpGridAssembly* assembly = wall.assemblyImp();
  for (int i = 0; assembly && i < assembly->cellCount(); ++i) {
    QorGridAssemblyCell* cell = assembly->cellAt(i);
    if (!cell || cell->infillObjectId().isNull())
      continue;
    // Erasing needs the id to open the element, so it comes before the id is cleared. An element
    // that can't be opened is left in place, but the cell still lets go of it.
    if (erase)
      if (KyDbOpenGuard<KyDbObject> element(cell->infillObjectId(), KyDbOpenMode::eForWrite);
          element)
        element->erase();
    cell->setInfillObjectId(KyDbObjectId());
  }
}

/// The line at `offset` from its reference on every vertex; without a line,
/// a level one from start to end, unless the offset is 0.
std::unique_ptr<QorWallCutLine> cutLineAtOffset(const QorWallCutLine* line, int kind, double offset)
{
  // An existing line is copied and keeps its shape along the wall, but its vertices all get the
  // same offset, 0 included.
  if (line) {
    auto moved = std::make_unique<QorWallCutLine>(*line);
    for (int i = 0; i < moved->vertexCount(); ++i) {
      QorWallCutLineVertex vertex = *moved->vertexAt(i);
      vertex.verticalOffset = offset;
      moved->setVertexAt(i, vertex);
    }
    return moved;
  }
  if (offset == 0.0)
    return nullptr;
  // Roof offsets count from the top of the wall and floor offsets from its bottom. A roof offset
  // of 12 without a line gives two vertices, one at each end, both 12 from the top.
  const int reference = kind == QorWallCutLine::kRoof ? QorWallCutLineVertex::kFromTop
                                                      : QorWallCutLineVertex::kFromBottom;
  auto made = std::make_unique<QorWallCutLine>(kind);
  made->addVertex({0.0, QorWallCutLineVertex::kFromStart, offset, reference});
  made->addVertex({0.0, QorWallCutLineVertex::kFromEnd, offset, reference});
  return made;
}

/// The offset of the line's first vertex; none without one.
std::optional<double> firstOffsetOf(const QorWallCutLine* line)
{
  if (!line || !line->vertexAt(0))
    return std::nullopt;
  return line->vertexAt(0)->verticalOffset;
}

} // namespace

QorUiPromptCurtainWallCreateEx::QorUiPromptCurtainWallCreateEx()
    : QorUiPromptChainCreateEx("QOR_CURTAIN_WALL_LAYOUT_STYLES",
                               QorDbCurtainWallLayoutStyle::desc())
{
  qorAddEdifexKeywords(mKeywords, kKeywordRows);
  preview()->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0), KyGeVector3d::kZAxis);
}

QorUiPromptCurtainWallCreateEx::~QorUiPromptCurtainWallCreateEx()
{
  persistSettings(false);
}

// The preview -------------------------------------------------------------

bool QorUiPromptCurtainWallCreateEx::previewSegment()
{
  const bool arc = drawsArc();
  // A segment without length, or an arc whose middle point is its end, has no baseline to show;
  // the preview is left as it was.
  if (mSegmentEnd.isEqualTo(mSegmentStart) || (arc && mArcPoint.isEqualTo(mSegmentEnd)))
    return false;
  turnPreviewTowards(mSegmentEnd - mSegmentStart);
  // Three points on one line keep the last baseline shown, which is the one made.
  if (arc)
    previewArc(mArcPoint, mSegmentEnd);
  else
    previewLine();
  return true;
}

void QorUiPromptCurtainWallCreateEx::previewLine()
{
  preview()->setBaseline(mSegmentStart, mSegmentEnd, mNormal);
}

bool QorUiPromptCurtainWallCreateEx::previewArc(const KyGePoint3d& through, const KyGePoint3d& end)
{
  // The preview is touched only after the circle test and arc.set have both succeeded, so points
  // that give no arc leave its baseline alone.
  if (!qorChainCircle(mSegmentStart, through, end, mNormal))
    return false;
  KyGeCircArc3d arc;
  return arc.set(mSegmentStart, through, end) == Kymo::eOk &&
         preview()->setArcBaseline(arc, mNormal) == Kymo::eOk;
}

void QorUiPromptCurtainWallCreateEx::setUpJig()
{
  const std::size_t made = mCreated.size();
  mKeywords.setEnabled(made > 0 ? 1 : 0, kUndo, kUndo);
  // Closing needs two segments before it, since after one the way back would run over the same
  // line. Undo needs just one.
  mKeywords.setEnabled(made > 1 ? 1 : 0, kClose, kOrtho);
  const bool arc = drawsArc();
  mKeywords.setShown(arc ? 1 : 0, kLine, kLine);
  mKeywords.setShown(arc ? 0 : 1, kArc, kArc);
  promptForStage();
}

int QorUiPromptCurtainWallCreateEx::runKeyword(int index)
{
  using Self = QorUiPromptCurtainWallCreateEx;
  // The settings keywords go on prompting where they were answered.
  static constexpr void (Self::*kSettings[])() = {&Self::onStyle, &Self::onHeight, &Self::onMatch};
  // Ties the table to the keyword order: the indices below kLine must be the settings, 0 for
  // style, 1 for height and 2 for match.
  static_assert(std::size(kSettings) == kLine);
  if (index < kLine) {
    (this->*kSettings[index])();
    return 2;
  }
  if (index == kLine || index == kArc)
    return onSegmentKind(index == kArc);
  if (index == kUndo) {
    undoLastSegment();
    return 3;
  }
  // onClose returns 1 on both its paths, so Close gives 0. Ortho gives 2 and goes on prompting,
  // like the settings, when its first leg could not be committed.
  return (index == kClose ? onClose() : onOrtho()) ? 0 : 2;
}

// Committing --------------------------------------------------------------

int QorUiPromptCurtainWallCreateEx::commitSegment(bool closing)
{
  if (mDegenerate && !closing) {
    mDegenerate = false;
    return 0; // a point picked twice is simply asked again
  }
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  if (copyElement(*preview(), *wall, database()) != Kymo::eOk)
    return 0;
  // Has to happen while the wall is still held here; the append below takes it over.
  applyLineOffsets(*wall);
  KyDbObjectId id;
  if (qorAppendCurtainWall(std::move(wall), id) != Kymo::eOk)
    return 1; // said so; the same segment is asked again
  // Recorded only after the append succeeded, because setUpJig counts these to decide whether
  // undo, close and ortho are open.
  mCreated.push_back(id);
  announceMade(id);
  advanceChain(closing);
  return 1;
}

void QorUiPromptCurtainWallCreateEx::applyLineOffsets(QorDbCurtainWallLayout& wall) const
{
  std::unique_ptr<QorWallCutLine> roof =
      cutLineAtOffset(wall.roofLine(), QorWallCutLine::kRoof, roofLineOffset());
  std::unique_ptr<QorWallCutLine> floor =
      cutLineAtOffset(wall.floorLine(), QorWallCutLine::kFloor, floorLineOffset());
  if (!roof && !floor)
    return;
  // Copied before anything is set, since setRoofLine replaces the line this would be read from.
  const std::optional<QorWallCutLine> oldRoof =
      wall.roofLine() ? std::optional(*wall.roofLine()) : std::nullopt;
  // Both or neither: each is judged against the other.
  if ((roof && wall.setRoofLine(std::move(roof)) != Kymo::eOk) ||
      (floor && wall.setFloorLine(std::move(floor)) != Kymo::eOk)) {
    // Also reached when the roof was accepted and the floor refused, so the roof goes back to its
    // old line, or to none if there was none. After a refused roof the floor is not tried at all.
    wall.setRoofLine(oldRoof ? std::make_unique<QorWallCutLine>(*oldRoof) : nullptr);
    qorPrintMessage(qorEdifexAppName(), kLinesCrossText);
  }
}

void QorUiPromptCurtainWallCreateEx::segmentUndone(QorDbCurtainWallLayout& removed)
{
  // Goes back to the kind of the segment removed, so that it is drawn again as a line or an arc as
  // before.
  setArc(removed.baselineKind() == QorCurtainWallData::kArc);
  releaseCellElements(removed, true);
  // The preview's cells only drop their ids. What the removed wall held was erased one step
  // before, and nothing further may be erased through a copied id.
  releaseCellElements(*preview(), false);
}

int QorUiPromptCurtainWallCreateEx::onClose()
{
  // Needs a chain with at least one point. Close is enabled only after two segments, which covers
  // this.
  const KyGePoint3d first = mPoints.front();
  if (mSegmentStart.isEqualTo(first))
    return 1;
  // With the chain at (0,0), the first point at (10,0) and the arc point at (4,0), the arc point
  // lies on the way back, so the segment is made straight.
  mSegmentEnd = first;
  // Before the point on the arc, or with it on the way back, straight.
  if (!drawsArc() || mStage == 2 || liesOn(mArcPoint, mSegmentStart, first))
    previewLine();
  else
    previewArc(mArcPoint, first);
  // Passing true gets past the mDegenerate test, which would otherwise drop the closing segment as
  // a point picked twice.
  commitSegment(true);
  return 1;
}

int QorUiPromptCurtainWallCreateEx::onOrtho()
{
  // Makes the first of two legs; onClose then makes the second, from the new chain end back to the
  // first point.
  if (!commitOrthoLeg())
    return 0;
  setArc(false); // the leg back runs along the square
  return onClose();
}

// Settings keywords ----------------------------------------------------------

void QorUiPromptCurtainWallCreateEx::onStyle()
{
  // The settings object tells the preview of the name it was given.
  qorPromptStyleNameDefault(styleNames(), settingsUnknown());
}

void QorUiPromptCurtainWallCreateEx::onHeight()
{
  QorUiPrDistDef ask(qorEdifexText(kHeightPromptText).c_str(), nullptr, kQorPositive,
                     preview()->baseHeight());
  if (ask.acquire() != kQorPromptValue)
    return;
  if (preview()->setBaseHeight(ask.value()) != Kymo::eOk)
    qorPrintMessage(qorEdifexAppName(), kRefusedValueText);
  // Runs after a refusal too, so the values shown are the ones the preview really has.
  showPreviewValues();
}

void QorUiPromptCurtainWallCreateEx::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kMatchPickText).c_str(), nullptr);
  pick.addClass(QorDbCurtainWallLayout::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  static constexpr QorEdifexKeywordRow kWhat[] = {
      {5786, "Style", 5181}, {5784, "Height", 5179}, {5782, "All", 5177}};
  const int chosen = qorAskEdifexKeyword(kWhat, 2, kMatchPromptText);
  if (chosen < 0)
    return;
  KyDbOpenGuard<QorDbCurtainWallLayout> source(pick.objectId(), KyDbOpenMode::eForRead);
  if (source.status() != Kymo::eOk)
    return;
  // The index follows kWhat: 0 takes the style, 1 the height and 2 both, hence the two tests by
  // exclusion.
  if (chosen != 1)
    preview()->setStyleId(source->styleId());
  if (chosen != 0)
    preview()->setBaseHeight(source->baseHeight());
  showPreviewValues();
}

int QorUiPromptCurtainWallCreateEx::onSegmentKind(bool arc)
{
  setArc(arc);
  return mStage == 0 ? 2 : 3;
}

// Last-used values ------------------------------------------------------------

QorCurtainWallAddValues QorUiPromptCurtainWallCreateEx::valuesInForce() const
{
  // Compared with mInitial to find what the user changed, so a further value to be remembered has
  // to be added here and in both halves of persistSettings.
  return {settings()->textProperty(kQorGridElementStyleName), preview()->baseHeight()};
}

void QorUiPromptCurtainWallCreateEx::persistSettings(bool load)
{
  const QorCurtainWallAddValues now = valuesInForce();
  KyDbDatabase* db = lastUsedDatabase(load, now != mInitial);
  if (!db)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection());
  if (!load) {
    // Only a value that differs from mInitial is written: if just the height went from 120 to 144,
    // the stored style name is not touched.
    if (now.styleName != mInitial.styleName)
      registry.setString("StyleName", now.styleName.c_str());
    if (now.height != mInitial.height)
      registry.setUnitDouble("Height", now.height);
    mInitial = now;
    return;
  }
  QorDbCurtainWallLayout& wall = *preview();
  const std::string style = registry.getString("StyleName", now.styleName.c_str());
  KyDbObjectId styleId;
  // A stored name that this drawing has no style for is passed over, and the preview keeps the
  // style it has.
  if (qorRecordNamed<QorDictCurtainWallLayoutStyle>(db, style, styleId) == Kymo::eOk &&
      !styleId.isNull())
    wall.setStyleId(styleId);
  // The default is converted to registry units first because getUnitDouble converts what it
  // returns; a plain drawing value would be converted once too often.
  wall.setBaseHeight(registry.getUnitDouble("Height", registry.toRegistryUnits(now.height)));
  showPreviewValues();
}

void QorUiPromptCurtainWallCreateEx::prepareSeededObject(const QorDbCurtainWallLayout& source,
                                                         QorDbCurtainWallLayout& preview)
{
  // The preview is a copy, so its cells name units belonging to the picked wall: the ids are
  // dropped and the units stay.
  releaseCellElements(preview, false);
  // The palette's offsets are those the picked wall's lines start at.
  if (const std::optional<double> roof = firstOffsetOf(source.roofLine()))
    setCreationPropertyValue(kQorCurtainWallRoofLineOffset, *roof);
  // A picked wall without such a line leaves the palette's offset as it is.
  if (const std::optional<double> floor = firstOffsetOf(source.floorLine()))
    setCreationPropertyValue(kQorCurtainWallFloorLineOffset, *floor);
  // The picked wall's joins to its neighbours are not the new one's.
  preview.assemblyImp()->setStartMiterAngle(false, 0.0);
  preview.assemblyImp()->setEndMiterAngle(false, 0.0);
  preview.setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0), KyGeVector3d::kZAxis);
}
