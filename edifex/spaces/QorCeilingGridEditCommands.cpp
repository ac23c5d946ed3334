// QorCeilingGridEditCommands.cpp - ceiling grids changed line by line, by
// division mode, by size, and by clip boundary and holes.
#include "QorCeilingGridEditCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorTextUtils.h"
#include "QorUiCmdCeilingGrid.h"
#include "QorUiPrEntity.h"
#include "QorUiPrompt.h"

namespace {

// Edits ceiling grids in a fixed order: guard and selection first, then the questions, then the
// grids opened one after another and changed. The questions are answered before a grid is opened
// for write, so a cancelled prompt leaves the drawing as it was. Line, mode and size changes reach
// the grid's QorGeGridUV through changeGrids, which passes over custom grids; boundary and hole
// changes go through changeLayoutGrids, which has no such filter. X commands count the custom
// grids they skip, while Y and size commands refuse them at selection. The menus at the end
// dispatch to the same commands.
enum EditText : unsigned {
  kRepeatSkipped = 6021,
  kCustomSkipped = 7316,
  kXMenuPrompt = 6022,
  kYMenuPrompt = 6024,
  kClipMenuPrompt = 6017,
  kXModePrompt = 6023,
  kYModePrompt = 6025,
  kWidthPrompt = 3825,
  kDepthPrompt = 3827,
  kSweepPrompt = 3826,
  kBoundaryPrompt = 6374,
  kNoBoundary = 6375,
  kNotClosed = 6373,
  kHolePrompt = 3483,
  kNoHole = 3484,
  kRemoveHolePrompt = 6265,
  kLineThere = 9670,
  kLastTwoLines = 9671,
  kOffsetsTooWide = 9672,
  kTooManyLines = 9674,
};

// The two axis numbers have to be 0 and 1, because qorRefuseCeilingGridLineCount finds the other
// axis as 1 - axis.
constexpr int kX = QorGeGridUV::kU;
constexpr int kY = QorGeGridUV::kV;
constexpr int kRectangular = QorImpLayoutGrid2d::kRectangular;
constexpr int kCustom = QorImpLayoutGrid2d::kCustom;
// Used both as the layout type read from an axis and as the index of Repeat among askMode's
// keywords, so the two numberings must agree.
constexpr int kRepeat = 1;

/// One value a command asks: its text, distance or angle, check kind and default.
struct ValueQuestion {
  unsigned text;
  bool angle;
  int kind;
  // Offered as the default answer; for an angle this is in radians.
  double offered;
};

/// The answer, or none when the prompt did not end with a value.
std::optional<double> askValue(const ValueQuestion& question,
                               const std::optional<KyGePoint3d>& base = {})
{
  // Kept in a local because the prompts below are given a bare pointer into it.
  const std::string text = qorEdifexText(question.text);
  if (question.angle) {
    auto ask =
        base ? QorUiPromptAngleDef(text.c_str(), nullptr, question.kind, *base, question.offered)
             : QorUiPromptAngleDef(text.c_str(), nullptr, question.kind, question.offered);
    return ask.acquire() == kQorPromptValue ? std::optional(ask.value()) : std::nullopt;
  }
  auto ask = base
                 ? QorUiPromptDistDef(text.c_str(), nullptr, question.kind, *base, question.offered)
                 : QorUiPromptDistDef(text.c_str(), nullptr, question.kind, question.offered);
  return ask.acquire() == kQorPromptValue ? std::optional(ask.value()) : std::nullopt;
}

/// What the first selected grid tells the prompts: its shape and, in the
/// UCS, its location.
struct FirstGrid {
  int shape = kRectangular;
  KyGePoint3d location;
};
std::optional<FirstGrid> readFirstGrid(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
  if (!grid) {
    qorTraceErrorStatus(grid.status());
    return std::nullopt;
  }
  // Both values are copied out, so the grid is closed again before the user is asked anything.
  return FirstGrid{grid->shapeType(), qorWorldToUcsPoint(grid->location())};
}

/// The rubber band starts at the grid only when there is one grid.
std::optional<KyGePoint3d> basePointOf(const KyDbObjectIdArray& ids, const FirstGrid& first)
{
  return ids.size() == 1 ? std::optional(first.location) : std::nullopt;
}

// The text is a format string that gets the count as its int argument; a count of zero prints
// nothing.
void printSkipped(unsigned text, int count)
{
  if (count > 0)
    kyutPrintf(qorEdifexText(text).c_str(), count);
}

/// Opens each grid for write in turn and hands its regular geometry to the
/// change; custom grids are counted (and skipped), so are grids whose axis
/// repeats when `skipRepeat`. Grids that don't open are traced and skipped.
struct Skipped {
  int custom = 0;
  int repeat = 0;
};
Skipped changeGrids(const KyDbObjectIdArray& ids, int axis, bool skipRepeat,
                    const std::function<void(QorGeGridUV&)>& change)
{
  Skipped skipped;
  for (KyDbObjectId id : ids) {
    // The guard lives for one turn of the loop, so a grid is closed before the next one is opened.
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForWrite);
    if (!grid) {
      qorTraceErrorStatus(grid.status());
      continue;
    }
    QorGeGridUV* uv = grid->gridUV();
    // Tested before the axis is read, so that a missing QorGeGridUV isn't dereferenced and a
    // custom grid is counted as custom, not as repeat.
    if (grid->shapeType() == kCustom || !uv) {
      ++skipped.custom;
      continue;
    }
    // Adding and removing lines ask for this skip. The mode and size commands pass false, which is
    // how a repeating axis can be switched back to manual.
    if (skipRepeat && uv->axis(axis).layoutType == kRepeat) {
      ++skipped.repeat;
      continue;
    }
    change(*uv);
  }
  return skipped;
}

/// The grid's own refusal, said once for the grid.
void sayRefusal(Kymo::ErrorStatus es, unsigned text)
{
  if (es != Kymo::eOk)
    kyutPrintf("%s", qorEdifexText(text).c_str());
}

void addLineAt(QorGeGridUV& uv, int axis, double offset)
{
  sayRefusal(uv.addLine(axis, offset), kLineThere);
}

/// The line nearest to the offset; of two as near, the one at the smaller position.
void removeLineNear(QorGeGridUV& uv, int axis, double offset)
{
  const std::vector<double>& lines = uv.lines(axis);
  if (lines.empty())
    return;
  // With lines at 0, 2 and 4 and an offset of 3, the search goes from 0 to 2 and stays there: 4 is
  // just as near, but the comparison is strict. That the smaller position wins a tie rests on the
  // lines being in ascending order.
  double nearest = lines.front();
  for (double line : lines)
    if (std::abs(line - offset) < std::abs(nearest - offset))
      nearest = line;
  sayRefusal(uv.removeLine(axis, nearest), kLastTwoLines);
}

/// The texts and keywords that tell one axis's commands from the other's.
struct AxisTexts {
  int axis;
  ValueQuestion addDistance, addAngle, removeDistance, removeAngle;
  ValueQuestion startDistance, endDistance, bayDistance;
  ValueQuestion startAngle, endAngle, bayAngle;
  unsigned modePrompt;
  unsigned manual[2], repeat[2], space[2];
};

ValueQuestion distanceQuestion(unsigned text, int kind, double offered)
{
  return {text, false, kind, offered};
}
ValueQuestion angleQuestion(unsigned text, int kind, double offered)
{
  return {text, true, kind, offered};
}

// X is asked as a distance whatever the grid's shape, so its angle entries repeat the distance
// ones. Y is asked as a distance in a rectangular grid and as an angle in other shapes, offering
// pi for a line and pi / 4 for a bay. The initializers are positional and must follow the field
// order of AxisTexts.
AxisTexts axisTexts(int axis)
{
  const double d = qorCeilingGridDefaultDistance();
  constexpr double pi = std::numbers::pi;
  if (axis == kX)
    return {kX,
            distanceQuestion(6814, 3, d),
            distanceQuestion(6814, 3, d),
            distanceQuestion(6818, 3, d),
            distanceQuestion(6818, 3, d),
            distanceQuestion(6817, 1, 0),
            distanceQuestion(6815, 1, 0),
            distanceQuestion(6816, 3, d),
            distanceQuestion(6817, 1, 0),
            distanceQuestion(6815, 1, 0),
            distanceQuestion(6816, 3, d),
            kXModePrompt,
            {5213, 4626},
            {5222, 4635},
            {5225, 4638}};
  return {kY,
          distanceQuestion(6820, 3, d),
          angleQuestion(6819, 1, pi),
          distanceQuestion(6825, 3, d),
          angleQuestion(6826, 1, pi),
          distanceQuestion(6824, 1, 0),
          distanceQuestion(6822, 1, 0),
          distanceQuestion(6823, 3, d),
          angleQuestion(6824, 0, 0),
          angleQuestion(6822, 0, 0),
          angleQuestion(6823, 1, pi / 4),
          kYModePrompt,
          {5214, 4627},
          {5223, 4636},
          {5226, 4639}};
}

/// The grids a Y or size command works on: one shape, none custom, the
/// first readable; empty otherwise (the reason said).
KyDbObjectIdArray selectRegularGrids(std::optional<FirstGrid>& first)
{
  KyDbObjectIdArray ids = qorSelectCeilingGrids();
  // The tests stop at the first that fails. One shape is needed because a single question, in
  // either distance or angle, is asked for the whole selection.
  if (ids.empty() || !qorCheckCeilingGridShapes(ids) || qorRefuseCustomCeilingGrids(ids))
    return {};
  first = readFirstGrid(ids.front());
  // A filled list guarantees that `first` holds a value; callers dereference it after checking
  // nothing but the list.
  return first ? ids : KyDbObjectIdArray{};
}

/// The grids a command edits: none in a drawing of a newer release (said so)
/// or when none is picked.
KyDbObjectIdArray gridsToEdit()
{
  // The guard comes first, so a refused drawing doesn't ask for a selection.
  return qorRefuseNewerDrawing() ? KyDbObjectIdArray() : qorSelectCeilingGrids();
}

/// As `selectRegularGrids`, none in a drawing of a newer release.
KyDbObjectIdArray regularGridsToEdit(std::optional<FirstGrid>& first)
{
  return qorRefuseNewerDrawing() ? KyDbObjectIdArray() : selectRegularGrids(first);
}

/// X add and remove: a custom or unreadable single grid still goes on, with
/// offset 0 (and then fails again, unchanged).
void changeXLines(bool add)
{
  const KyDbObjectIdArray ids = gridsToEdit();
  if (ids.empty())
    return;
  const AxisTexts texts = axisTexts(kX);
  // The 0 survives only when the one selected grid can't be read. A cancelled prompt replaces it
  // with no value, which ends the command below.
  std::optional<double> offset = 0.0;
  if (ids.size() == 1) {
    if (const std::optional<FirstGrid> first = readFirstGrid(ids.front()))
      offset = askValue(add ? texts.addDistance : texts.removeDistance, first->location);
  } else {
    // With several grids there is no common base point, and the one answer is applied to each of
    // them.
    offset = askValue(add ? texts.addDistance : texts.removeDistance);
  }
  if (!offset)
    return;
  const Skipped skipped = changeGrids(ids, kX, true, [&](QorGeGridUV& uv) {
    add ? addLineAt(uv, kX, *offset) : removeLineNear(uv, kX, *offset);
  });
  printSkipped(kRepeatSkipped, skipped.repeat);
  printSkipped(kCustomSkipped, skipped.custom);
}

void changeYLines(bool add)
{
  std::optional<FirstGrid> first;
  const KyDbObjectIdArray ids = regularGridsToEdit(first);
  if (ids.empty())
    return;
  const AxisTexts texts = axisTexts(kY);
  // The first grid's shape stands for the whole selection, since mixed shapes were refused when it
  // was made.
  const bool rectangular = first->shape == kRectangular;
  const ValueQuestion& question = add ? (rectangular ? texts.addDistance : texts.addAngle)
                                      : (rectangular ? texts.removeDistance : texts.removeAngle);
  const std::optional<double> offset = askValue(question, basePointOf(ids, *first));
  if (!offset)
    return;
  const Skipped skipped = changeGrids(ids, kY, true, [&](QorGeGridUV& uv) {
    add ? addLineAt(uv, kY, *offset) : removeLineNear(uv, kY, *offset);
  });
  // No count of custom grids here: they were already refused at selection.
  printSkipped(kRepeatSkipped, skipped.repeat);
}

/// The mode and, for repeat and space, the offsets (and the bay) asked.
struct ModeAnswer {
  int mode = 0;
  double start = 0, end = 0, bay = 0;
};
std::optional<ModeAnswer> askMode(const AxisTexts& texts, bool angles)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  // The order of the three keywords is part of the result: index 0 is manual, 1 repeat and 2
  // space, and applyMode hands that index to setLayoutType unchanged.
  keywords.add(texts.manual[0], "Manual", texts.manual[1], 1, 1);
  keywords.add(texts.repeat[0], "Repeat", texts.repeat[1], 1, 1);
  keywords.add(texts.space[0], "Space", texts.space[1], 1, 1);
  keywords.setDefault(0);
  ModeAnswer answer;
  answer.mode = qorAskKeywordIndex(keywords, [&](const std::string& list) {
    return qorEdifexText(texts.modePrompt) + " " + list;
  });
  // A negative index means that no mode was chosen.
  if (answer.mode < 0)
    return std::nullopt;
  if (answer.mode == 0)
    return answer;
  const std::optional<double> start = askValue(angles ? texts.startAngle : texts.startDistance);
  const std::optional<double> end =
      start ? askValue(angles ? texts.endAngle : texts.endDistance) : std::nullopt;
  // Empty when either prompt ended without a value, because the end offset isn't asked once the
  // start has failed.
  if (!end)
    return std::nullopt;
  answer.start = *start;
  answer.end = *end;
  if (answer.mode == kRepeat) {
    const std::optional<double> bay = askValue(angles ? texts.bayAngle : texts.bayDistance);
    if (!bay)
      return std::nullopt;
    answer.bay = *bay;
  }
  return answer;
}

/// Offsets that meet or cross leave no room for the lines between them:
/// refused, the axis as it was.
void applyMode(QorGeGridUV& uv, int axis, const ModeAnswer& answer)
{
  // A length of 10 with offsets 1 and 1 leaves room 8; with offsets 5 and 5 it leaves 0 and is
  // refused. Angles work the same way on a Y axis measured in radians. Manual mode has no offsets
  // to check.
  const double room = uv.axis(axis).length - answer.start - answer.end;
  if (answer.mode != 0 && room <= 0) {
    kyutPrintf("%s", qorEdifexText(kOffsetsTooWide).c_str());
    return;
  }
  // Room 8 with a bay of 2 gives 8 / 2 + 1 = 5 lines, one more than there are bays. The test
  // stands before the first setter, so a refused grid keeps its old mode, offsets and bay.
  if (answer.mode == kRepeat && qorRefuseCeilingGridLineCount(uv, axis, room / answer.bay + 1))
    return;
  uv.setLayoutType(axis, answer.mode);
  // Manual changes the layout type alone; the zero offsets of an answer that wasn't asked for must
  // not reach the axis.
  if (answer.mode == 0)
    return;
  uv.setStartOffset(axis, answer.start);
  uv.setEndOffset(axis, answer.end);
  if (answer.mode == kRepeat)
    uv.setBaySize(axis, answer.bay);
}

} // namespace

bool qorRefuseCeilingGridLineCount(const QorGeGridUV& uv, int axis, double count)
{
  // The nodes are the lines along one axis times those along the other: 5 lines against 4 across
  // make 20. An axis without lines counts as 1, so that `count` itself is still held to the limit.
  // The product is taken in double, where a huge count can't wrap around as an integer would.
  const auto across = static_cast<double>(std::max<std::size_t>(1, uv.lines(1 - axis).size()));
  if (count * across <= static_cast<double>(QorGeGridUV::kMaxNodes))
    return false;
  kyutPrintf("%s", qorEdifexText(kTooManyLines).c_str());
  return true;
}

void qorCeilingGridXAdd()
{
  changeXLines(true);
}

void qorCeilingGridXRemove()
{
  changeXLines(false);
}

void qorCeilingGridYAdd()
{
  changeYLines(true);
}

void qorCeilingGridYRemove()
{
  changeYLines(false);
}

void qorCeilingGridXMode()
{
  const KyDbObjectIdArray ids = gridsToEdit();
  if (ids.empty())
    return;
  const std::optional<ModeAnswer> answer = askMode(axisTexts(kX), false);
  if (!answer)
    return;
  // Repeating axes are not skipped, since changing their mode is the purpose here.
  const Skipped skipped =
      changeGrids(ids, kX, false, [&](QorGeGridUV& uv) { applyMode(uv, kX, *answer); });
  printSkipped(kCustomSkipped, skipped.custom);
}

void qorCeilingGridYMode()
{
  std::optional<FirstGrid> first;
  const KyDbObjectIdArray ids = regularGridsToEdit(first);
  if (ids.empty())
    return;
  // Anything but a rectangular grid is asked for angles along Y.
  const std::optional<ModeAnswer> answer = askMode(axisTexts(kY), first->shape != kRectangular);
  if (answer)
    changeGrids(ids, kY, false, [&](QorGeGridUV& uv) { applyMode(uv, kY, *answer); });
}

void qorCeilingGridDim()
{
  std::optional<FirstGrid> first;
  const KyDbObjectIdArray ids = regularGridsToEdit(first);
  if (ids.empty())
    return;
  const double d = qorCeilingGridDefaultDistance();
  const std::optional<double> width = askValue(distanceQuestion(kWidthPrompt, 3, d));
  if (!width)
    return;
  // Asked before a grid is touched, so cancelling the second question also discards the width. The
  // second answer is a distance or a sweep angle, depending on the common shape.
  const std::optional<double> depth =
      askValue(first->shape == kRectangular ? distanceQuestion(kDepthPrompt, 3, d)
                                            : angleQuestion(kSweepPrompt, 1, std::numbers::pi));
  if (!depth)
    return;
  // The axis argument has no effect here, because it is read only when repeating axes are to be
  // skipped.
  changeGrids(ids, kX, false, [&](QorGeGridUV& uv) {
    uv.setLength(kX, *width);
    // Takes the depth of a rectangular grid or the sweep angle of another shape.
    uv.setLength(kY, *depth);
  });
}

namespace {

/// The picked object when it may bound or cut a grid; null after saying why not.
KyDbObjectId pickClosedOutline(unsigned prompt, const KyRxClass* other, bool refuseGrids,
                               unsigned refusal)
{
  QorUiPrEntity pick(qorEdifexText(prompt).c_str(), nullptr);
  pick.addClass(KyDbPolyline::desc(), 0);
  pick.addClass(other, 0);
  if (pick.acquire() != kQorPromptValue)
    return {};
  KyDbOpenGuard<KyDbEntity> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return {};
  // Null for other entities, which are then let through without the test for being closed.
  const KyDbPolyline* polyline = KyDbPolyline::cast(picked.get());
  // Refuses a layout grid even when it belongs to the accepted class, so that one grid can't be
  // used to cut another.
  const bool grid = refuseGrids && picked->isKindOf(QorDbLayoutGrid2d::desc());
  if ((!polyline && !picked->isKindOf(other)) || grid) {
    kyutPrintf("%s", qorEdifexText(refusal).c_str());
    return {};
  }
  if (polyline && !polyline->isClosed()) {
    kyutPrintf("%s", qorEdifexText(kNotClosed).c_str());
    return {};
  }
  return pick.objectId();
}

/// Each grid opened for write as a layout grid and changed; failures traced.
void changeLayoutGrids(const KyDbObjectIdArray& ids,
                       const std::function<Kymo::ErrorStatus(QorDbLayoutGrid2d&)>& change)
{
  for (KyDbObjectId id : ids) {
    // Opened as QorDbLayoutGrid2d and without the shape test of changeGrids, so custom grids get
    // the change too.
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    if (!grid) {
      qorTraceErrorStatus(grid.status());
      continue;
    }
    change(*grid);
  }
}

} // namespace

void qorCeilingGridSetBoundary()
{
  const KyDbObjectIdArray ids = gridsToEdit();
  if (ids.empty())
    return;
  // The picked object is closed again when the id comes back. A null id covers a cancelled pick as
  // well as a refused outline, and in both cases the grids stay unopened.
  const KyDbObjectId boundary =
      pickClosedOutline(kBoundaryPrompt, QorDbSpace::desc(), false, kNoBoundary);
  if (!boundary.isNull())
    changeLayoutGrids(ids, [&](QorDbLayoutGrid2d& grid) { return grid.setBoundary(boundary); });
}

void qorCeilingGridAddHole()
{
  const KyDbObjectIdArray ids = gridsToEdit();
  if (ids.empty())
    return;
  // The accepted class is broad, hence the flag that rules out layout grids.
  const KyDbObjectId hole = pickClosedOutline(kHolePrompt, QorDbEntity::desc(), true, kNoHole);
  if (!hole.isNull())
    changeLayoutGrids(ids, [&](QorDbLayoutGrid2d& grid) { return grid.addHole(hole); });
}

void qorCeilingGridRemoveHole()
{
  const KyDbObjectIdArray ids = gridsToEdit();
  if (ids.empty())
    return;
  QorUiPrEntity pick(qorEdifexText(kRemoveHolePrompt).c_str(), nullptr);
  // The pick only names the hole to take away, so there is no outline test as there is for adding:
  // a polyline that is no longer closed still gets through to removeHole.
  pick.addClass(KyDbEntity::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId hole = pick.objectId();
  changeLayoutGrids(ids, [&](QorDbLayoutGrid2d& grid) { return grid.removeHole(hole); });
}

namespace {

// The rows call the public commands, so each choice goes through the newer-drawing guard and makes
// its own selection.
constexpr QorOpeningKeyword kXMenu[] = {
    {5208, "Add", 4621, &qorCeilingGridXAdd},
    {5219, "Remove", 4632, &qorCeilingGridXRemove},
    {5215, "Mode", 4628, &qorCeilingGridXMode},
};
constexpr QorOpeningKeyword kYMenu[] = {
    {5210, "Add", 4623, &qorCeilingGridYAdd},
    {5221, "Remove", 4634, &qorCeilingGridYRemove},
    {5216, "Mode", 4629, &qorCeilingGridYMode},
};
// In this menu Set is for the boundary, while Add and Remove are for holes.
constexpr QorOpeningKeyword kClipMenu[] = {
    {5224, "Set", 4637, &qorCeilingGridSetBoundary},
    {5209, "Add", 4622, &qorCeilingGridAddHole},
    {5220, "Remove", 4633, &qorCeilingGridRemoveHole},
};

} // namespace

void qorCeilingGridXMenu()
{
  qorRunOpeningKeywords(kXMenuPrompt, kXMenu);
}

void qorCeilingGridYMenu()
{
  qorRunOpeningKeywords(kYMenuPrompt, kYMenu);
}

void qorCeilingGridClipMenu()
{
  qorRunOpeningKeywords(kClipMenuPrompt, kClipMenu);
}
