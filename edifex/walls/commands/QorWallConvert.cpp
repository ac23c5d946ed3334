// QorWallConvert.cpp - "QorWallConvert", "-QorWallConvert" and
// "QorWallToolToLinework": selected linework becomes walls of the drawing's
// defaults; one command, one UNDO step, erasing included.
#include "QorWallConvert.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <strings.h>

#include "EdifexApp.h"
#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGeCurveSampling.h"
#include "QorKeywordArray.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallAdd.h"

namespace {

// Turns picked lines, arcs, circles and polylines into walls that take over their geometry.
// convertLinework runs the whole sequence: selection and erase question, one prototype wall,
// copies of it for each source object, their appending to the current space, then the follow-up
// and the erasing. The walls exist only in memory until appendToCurrentSpace. QorConvertedLinework
// keeps each source together with its walls, so that erasing can pass over a source when one of
// its walls was refused. The commands differ only in the palette flag, which chooses between the
// property palette and prompts for style and width.
constexpr unsigned kSelectLineworkText = 3795;
constexpr unsigned kEraseQuestionText = 3794;
constexpr unsigned kSettingsPromptText = 6096;
constexpr unsigned kNoSuchStyleText = 6179;
constexpr unsigned kWallsAddedText = 6180;
constexpr unsigned kOneWallAddedText = 6183;
constexpr unsigned kWallsRefusedText = 6184;
constexpr unsigned kOneWallRefusedText = 6185;
constexpr unsigned kLineworkKeptText = 6186;
constexpr unsigned kOneLineworkKeptText = 6187;
constexpr unsigned kListStylesAnswerText = 6318;
constexpr unsigned kStyleListHeadText = 6319;
constexpr unsigned kStylePromptText = 6320;
constexpr unsigned kWidthPromptText = 6321;

// Measured against the library's point tolerance instead of 0, so a radius too small to tell its
// points apart also counts as zero.
bool isZeroRadius(double radius)
{
  return std::fabs(radius) <= KyGeContext::gTol.equalPoint();
}

std::unique_ptr<QorDbWall> copyOf(const QorDbWall& prototype)
{
  // The caller owns the clone. Callers test the pointer before they set a baseline on it.
  return std::unique_ptr<QorDbWall>(static_cast<QorDbWall*>(prototype.clone()));
}

void addStraight(std::vector<std::unique_ptr<QorDbWall>>& walls, const QorDbWall& prototype,
                 const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& normal)
{
  std::unique_ptr<QorDbWall> wall = copyOf(prototype);
  // A copy whose baseline is refused is freed at the end of the function, and the list holds only
  // walls with a baseline.
  if (wall && wall->setLine(start, end, normal) == Kymo::eOk)
    walls.push_back(std::move(wall));
}

void addCurved(std::vector<std::unique_ptr<QorDbWall>>& walls, const QorDbWall& prototype,
               const KyGeCircArc3d& arc, const KyGeVector3d& normal)
{
  if (isZeroRadius(arc.radius()))
    return;
  std::unique_ptr<QorDbWall> wall = copyOf(prototype);
  // The two ends alone would fit two arcs of the same circle, so a point halfway through the sweep
  // says which is meant. With angles 0 and 90 degrees the middle lies at 45 degrees, not at 225.
  const KyGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
  if (wall && wall->setArc(arc.startPoint(), middle, arc.endPoint(), normal) == Kymo::eOk)
    walls.push_back(std::move(wall));
}

void addPieces(std::vector<std::unique_ptr<QorDbWall>>& walls, const QorDbWall& prototype,
               const std::vector<std::unique_ptr<KyGeCurve3d>>& pieces, const KyGeVector3d& normal)
{
  // Walls come out in the order of the pieces. A piece that is neither a line segment nor a
  // circular arc gives no wall.
  for (const std::unique_ptr<KyGeCurve3d>& piece : pieces) {
    if (piece->isKindOf(KyGe::kLineSeg3d)) {
      const auto& line = static_cast<const KyGeLineSeg3d&>(*piece);
      addStraight(walls, prototype, line.startPoint(), line.endPoint(), normal);
    } else if (piece->isKindOf(KyGe::kCircArc3d)) {
      addCurved(walls, prototype, static_cast<const KyGeCircArc3d&>(*piece), normal);
    }
  }
}

// Two half circles: a wall can't close on itself.
void addCircle(std::vector<std::unique_ptr<QorDbWall>>& walls, const QorDbWall& prototype,
               const KyDbCircle& circle)
{
  if (isZeroRadius(circle.radius()))
    return;
  const KyGeVector3d normal = circle.normal().normal();
  // along and across are two radii at right angles in the circle's plane. For centre (0,0), radius
  // 5 and normal Z, if along is (5,0) then across is (0,5). Side 1 runs from (5,0) through (0,5)
  // to (-5,0), and side -1 from (-5,0) through (0,-5) back to (5,0), so both halves turn the same
  // way.
  const KyGeVector3d along = normal.perpVector().normal() * circle.radius();
  const KyGeVector3d across = normal.crossProduct(along);
  const KyGePoint3d centre = circle.center();
  for (const double side : {1.0, -1.0}) {
    std::unique_ptr<QorDbWall> wall = copyOf(prototype);
    if (wall && wall->setArc(centre + along * side, centre + across * side, centre - along * side,
                             normal) == Kymo::eOk)
      walls.push_back(std::move(wall));
  }
}

/// The wall every new one copies, never in the drawing.
std::unique_ptr<QorDbWall> makePrototype()
{
  auto prototype = std::make_unique<QorDbWall>();
  // The template is prepared before the tool is applied, so that whatever the tool sets comes last
  // and stands.
  qorPrepareWallTemplate(*prototype, qorWorkingDatabase());
  // The tool the user ran last in the drawing shapes every converted wall.
  qorApplyToolToObjectDocument(prototype.get(), 1, kQorApplyExecuteHooks | kQorApplyGiveOwner);
  return prototype;
}

std::vector<QorConvertedLinework> convertSelection(const std::vector<KyDbObjectId>& ids,
                                                   const QorDbWall& prototype)
{
  std::vector<QorConvertedLinework> converted;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> linework(id, KyDbOpenMode::eForRead);
    if (linework.status() != Kymo::eOk)
      continue; // skipped: it stays as it is
    // An object that gives no walls is still recorded, with an empty list. One that couldn't be
    // opened has no record at all, so it is neither counted nor erased later.
    converted.push_back({id, qorWallsFromLinework(*linework.get(), prototype)});
  }
  return converted;
}

// Only a count of exactly 1 takes the text without a number; 0 goes through the other text and is
// printed as 0.
void printCount(std::size_t count, unsigned oneText, unsigned manyText)
{
  if (count == 1)
    qorPrintMessage(qorEdifexAppName(), oneText);
  else
    qorPrintMessage(qorEdifexAppName(), manyText, static_cast<int>(count));
}

/// The drawing's wall styles by name, the dictionary made when missing.
std::vector<std::pair<std::string, KyDbObjectId>> wallStyles()
{
  std::vector<std::pair<std::string, KyDbObjectId>> styles;
  QorDictWallStyle dictionary(qorWorkingDatabase());
  std::vector<std::string> names;
  // An empty list is the answer on failure too. chooseStyle then still prompts, but finds no name
  // to match.
  if (!dictionary.isValid(false) || dictionary.getNames(names) != Kymo::eOk)
    return styles;
  for (const std::string& name : names)
    if (KyDbObjectId id; dictionary.getAt(name.c_str(), id) == Kymo::eOk)
      styles.emplace_back(name, id);
  return styles;
}

// Opens one wall at a time for write and applies the change to it. The first wall that can't be
// opened or changed is traced and ends the loop: if the third of five fails, the first two keep
// the change and the last two aren't touched.
template <class Change> void changeEach(const KyDbObjectIdArray& ids, Change change)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    const Kymo::ErrorStatus es = wall.status() == Kymo::eOk ? change(*wall.get()) : wall.status();
    if (es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return;
    }
  }
}

void chooseStyle(const KyDbObjectIdArray& ids)
{
  const auto styles = wallStyles();
  KyDbObjectId current;
  // The first wall stands for the whole set, since all were copied from one prototype. Its guard
  // lives only as long as this if statement, so the wall is closed again before changeEach opens
  // it for write.
  if (KyDbOpenGuard<QorDbWall> first(ids.front(), KyDbOpenMode::eForRead);
      first.status() == Kymo::eOk)
    current = first->styleId();
  std::string currentName;
  for (const auto& style : styles)
    if (style.second == current)
      currentName = style.first;
  const std::string listAnswer = qorEdifexText(kListStylesAnswerText);
  for (;;) {
    // A wall without a style offers no default.
    std::unique_ptr<QorUiPrString> ask =
        currentName.empty()
            ? std::make_unique<QorUiPrString>(qorEdifexText(kStylePromptText).c_str(), 1)
            : std::make_unique<QorUiPrStringDef>(qorEdifexText(kStylePromptText).c_str(),
                                                 currentName.c_str(), 1);
    if (ask->acquire() != kQorPromptValue)
      return;
    const std::string answer = ask->value();
    // The answer that lists the styles must match its text exactly and is tested before the names.
    // Only this answer asks again; a style name, known or not, ends the prompt.
    if (answer == listAnswer) {
      qorPrintMessage(qorEdifexAppName(), kStyleListHeadText);
      for (const auto& style : styles)
        kyutPrintf("\n  %s ", style.first.c_str());
      continue;
    }
    for (const auto& style : styles) {
      // Style names are compared without regard to case, so "brick" finds a style called "Brick".
      if (strcasecmp(style.first.c_str(), answer.c_str()) != 0)
        continue;
      if (style.second != current)
        changeEach(ids, [&](QorDbWall& wall) { return wall.setStyleId(style.second); });
      return;
    }
    qorPrintMessage(qorEdifexAppName(), kNoSuchStyleText, answer.c_str());
    return;
  }
}

void chooseWidth(const KyDbObjectIdArray& ids)
{
  KyDbOpenGuard<QorDbWall> first(ids.front(), KyDbOpenMode::eForRead);
  if (first.status() != Kymo::eOk)
    return;
  const double width = first->width();
  // The read guard ends here because changeEach opens this same wall for write. The width is kept
  // in a variable beforehand to serve as the prompt's default.
  first.close();
  QorUiPrDistDef ask(qorEdifexText(kWidthPromptText).c_str(), nullptr, kQorPositive, width);
  if (ask.acquire() != kQorPromptValue)
    return;
  changeEach(ids, [&](QorDbWall& wall) { return wall.setWidth(ask.value()); });
}

/// "Style" and "Width" until another answer.
void setUpNewWalls(const KyDbObjectIdArray& ids)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  // The order of these two calls matters: the loop below takes index 0 for Style and any other
  // index for Width.
  keywords.add(5325u, "Style", 4738u, 1, 1);
  keywords.add(5328u, "Width", 4741u, 1, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = qorEdifexText(kSettingsPromptText) + " " + list;
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    // An empty answer has to be allowed because Enter is how the user finishes; it gives no
    // keyword, and the loop ends.
    ask.setAllowNone(1);
    if (ask.acquire() != kQorPromptValue || !ask.keyword())
      return;
    int index = -1;
    if (!keywords.findGlobal(ask.keyword(), index))
      return;
    if (index == 0)
      chooseStyle(ids);
    else
      chooseWidth(ids);
  }
}

/// The current space is opened once, and only when there is a wall to add.
QorWallAppendResult appendToCurrentSpace(std::vector<QorConvertedLinework>& converted)
{
  // Without this test the space would be opened for write even when no object gave a wall. The
  // default result then reports nothing added and nothing refused.
  const bool any =
      std::any_of(converted.begin(), converted.end(),
                  [](const QorConvertedLinework& piece) { return !piece.walls.empty(); });
  if (!any)
    return {};
  KyDbDatabase* db = qorWorkingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db ? db->currentSpaceId() : KyDbObjectId(),
                                            KyDbOpenMode::eForWrite);
  // If the space didn't open, each wall is answered with that same status. All of them then count
  // as refused, and their source objects are kept. The space is closed when this function returns,
  // before the user is asked about style and width.
  return qorAppendConvertedWalls(converted, [&](std::unique_ptr<QorDbWall> wall, KyDbObjectId& id) {
    return space.status() == Kymo::eOk ? qorAppendToBlock(std::move(wall), id, space.get())
                                       : space.status();
  });
}

void convertLinework(bool palette)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectLineworkText).c_str());
  for (const KyRxClass* cls : {KyDbPolyline::desc(), KyDb2dPolyline::desc(), KyDbLine::desc(),
                               KyDbArc::desc(), KyDbCircle::desc()})
    select.addClass(cls, 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  // The question comes before any wall is made, so leaving here adds nothing to the drawing.
  if (qorAskYesNo(qorEdifexText(kEraseQuestionText).c_str(), erase, 0) != 3)
    return;
  const std::unique_ptr<QorDbWall> prototype = makePrototype();
  std::vector<QorConvertedLinework> converted = convertSelection(select.objectIds(), *prototype);
  const QorWallAppendResult result = appendToCurrentSpace(converted);
  // setUpNewWalls reads the first id of the array, so it must not be called with an empty one.
  if (!palette && !result.added.empty())
    setUpNewWalls(result.added);
  if (palette && !result.added.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(result.added);
  }
  if (erase) {
    KyDbObjectIdArray gone;
    // Erasing waits until every wall has had its try at being appended. If a polyline gave four
    // walls and one was refused, the polyline stays although three new walls are in the drawing.
    for (const QorConvertedLinework& piece : converted)
      if (std::find(result.incomplete.begin(), result.incomplete.end(), piece.source) ==
          result.incomplete.end())
        gone.push_back(piece.source);
    qorEraseObjects(gone);
  }
  printCount(result.added.size(), kOneWallAddedText, kWallsAddedText);
  if (result.refused > 0)
    printCount(result.refused, kOneWallRefusedText, kWallsRefusedText);
  // Kept objects are mentioned only when erasing was asked for; otherwise all of them stay anyway.
  if (erase && !result.incomplete.empty())
    printCount(result.incomplete.size(), kOneLineworkKeptText, kLineworkKeptText);
}

} // namespace

std::vector<std::unique_ptr<QorDbWall>> qorWallsFromLinework(const KyDbEntity& linework,
                                                             const QorDbWall& prototype)
{
  std::vector<std::unique_ptr<QorDbWall>> walls;
  std::vector<std::unique_ptr<KyGeCurve3d>> pieces;
  // The casts are tried in turn and the first that fits decides. An object of another class passes
  // through all of them and gives an empty list.
  if (const auto* polyline = KyDbPolyline::cast(&linework)) {
    qorExplodePolyline(*polyline, pieces, false);
    addPieces(walls, prototype, pieces, polyline->normal());
  } else if (const auto* old = KyDb2dPolyline::cast(&linework)) {
    qorExplodeOldPolyline(*old, pieces, false);
    addPieces(walls, prototype, pieces, old->normal());
  } else if (const auto* line = KyDbLine::cast(&linework)) {
    addStraight(walls, prototype, line->startPoint(), line->endPoint(), line->normal());
  } else if (const auto* arc = KyDbArc::cast(&linework)) {
    // Angles, ends and normal are all read from this one curve, so they agree on the direction in
    // which the arc runs.
    const std::unique_ptr<KyGeCurve3d> curve = qorCreateCurveFromEntity(*arc);
    if (curve && curve->isKindOf(KyGe::kCircArc3d))
      addCurved(walls, prototype, static_cast<const KyGeCircArc3d&>(*curve),
                static_cast<const KyGeCircArc3d&>(*curve).normal());
  } else if (const auto* circle = KyDbCircle::cast(&linework)) {
    addCircle(walls, prototype, *circle);
  }
  return walls;
}

QorWallAppendResult qorAppendConvertedWalls(std::vector<QorConvertedLinework>& converted,
                                            const QorWallAppender& append)
{
  QorWallAppendResult result;
  for (QorConvertedLinework& piece : converted) {
    bool complete = true;
    for (std::unique_ptr<QorDbWall>& wall : piece.walls) {
      KyDbObjectId id;
      // The wall is moved into the call, so its place in the list is empty afterwards even when it
      // is refused. A refusal doesn't stop the loop: the object's other walls are still tried.
      if (const Kymo::ErrorStatus es = append(std::move(wall), id); es != Kymo::eOk) {
        qorTraceErrorStatus(es);
        ++result.refused;
        complete = false;
        continue;
      }
      result.added.push_back(id);
    }
    // Only emptied pointers are left by now, and the source id is what later steps still need.
    piece.walls.clear();
    if (!complete)
      result.incomplete.push_back(piece.source);
  }
  return result;
}

void qorWallConvertCommand()
{
  convertLinework(true);
}

void qorWallConvertCommandLine()
{
  convertLinework(false);
}

void qorWallToolToLineworkCommand()
{
  convertLinework(true);
}
