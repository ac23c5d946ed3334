// QorUiCmdCurtainWallLayout.cpp - the curtain-wall commands registered with
// the host; only those whose handlers exist are offered, by command and by
// keyword.
#include "QorUiCmdCurtainWallLayout.h"

#include <array>
#include <span>
#include <string>

#include "EdifexApp.h"
#include "KyDbEntity.h"
#include "KyEdUi.h"
#include "KyGeCircArc3d.h"
#include "QorCurtainWallConvert.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorTextUtils.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptCurtainWallCreateEx.h"

namespace {

constexpr unsigned kSelectCurtainWallsText = 5950;
constexpr unsigned kSelectCurtainWallText = 5951;
constexpr unsigned kMenuPromptText = 6033;
constexpr unsigned kConvertPromptText = 6140;
constexpr unsigned kReversedText = 3537;
constexpr unsigned kNotReversedText = 3538;

/// The curtain walls the user picks; empty when the selection was not given.
KyDbObjectIdArray selectCurtainWalls()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectCurtainWallsText).c_str());
  select.addClass(QorDbCurtainWallLayout::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

void addCommand()
{
  QorUiPromptCurtainWallCreateEx prompt;
  prompt.runStyleBased(true, true);
}

void addSelectedCommand()
{
  QorUiPrEntity pick(qorEdifexText(kSelectCurtainWallText).c_str(), nullptr);
  pick.addClass(QorDbCurtainWallLayout::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorUiPromptCurtainWallCreateEx prompt;
  prompt.startFromObject(pick.objectId());
  prompt.runStyleBased(false, true);
}

void propsCommand()
{
  const KyDbObjectIdArray walls = selectCurtainWalls();
  if (walls.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(walls);
}

void reverseCommand()
{
  int reversed = 0;
  for (KyDbObjectId id : selectCurtainWalls()) {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    if (wall.status() == Kymo::eOk && qorReverseCurtainWall(*wall.get()))
      ++reversed;
  }
  qorPrintMessage(qorEdifexAppName(), kReversedText, reversed);
}

/// One keyword of a menu command; a row without a handler holds its place
/// and is neither shown nor taken.
struct MenuKeyword {
  unsigned localId;
  const char* global;
  unsigned optionId;
  void (*handler)();
};

/// The keywords of the menu until Enter or an answer of none of them.
void runMenu(std::span<const MenuKeyword> rows, unsigned promptText)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const MenuKeyword& row : rows)
    keywords.add(row.localId, row.global, row.optionId, row.handler ? 1 : 0,
                 row.handler ? 1 : 0);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = qorEdifexText(promptText, list);
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    ask.setAllowNone(1);
    int index = -1;
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index) || !rows[index].handler)
      return;
    rows[index].handler();
  }
}

constexpr MenuKeyword kConvertKeywords[] = {
    {5609, "LInework", 5014, nullptr},
    {5608, "LAyoutGrid", 5013, nullptr},
    {5610, "Wall", 5015, &qorConvertWallsToCurtainWalls},
};

void convertCommand()
{
  runMenu(kConvertKeywords, kConvertPromptText);
}

constexpr MenuKeyword kMenuKeywords[] = {
    {5185, "Add", 4598, &addCommand},
    {5607, "Convert", 5012, &convertCommand},
    {5683, "Reference", 5082, &qorMakeCurtainWallOnCurve},
    {5674, "Properties", 5073, &propsCommand},
};

void menuCommand()
{
  runMenu(kMenuKeywords, kMenuPromptText);
}

struct CommandRow {
  const char* globalName;
  unsigned localNameId;
  int flags;
  void (*handler)();
};
constexpr std::array kCommands = {
    CommandRow{"QorCurtainWall", 1551, KyEd::kInterruptible | KyEd::kRedraw, &menuCommand},
    CommandRow{"QorCurtainWallAdd", 1552, KyEd::kInterruptible, &addCommand},
    CommandRow{"QorCurtainWallConvert", 1553, KyEd::kUsePickSet | KyEd::kRedraw,
               &convertCommand},
    CommandRow{"QorCurtainWallReference", 1555, KyEd::kUsePickSet | KyEd::kRedraw,
               &qorMakeCurtainWallOnCurve},
    CommandRow{"QorCurtainWallProps", 1559, KyEd::kUsePickSet | KyEd::kRedraw, &propsCommand},
    CommandRow{"QorCurtainWallConvertWall", 1558, KyEd::kUsePickSet | KyEd::kRedraw,
               &qorConvertWallsToCurtainWalls},
    CommandRow{"QorCurtainWallReverse", 1560, KyEd::kUsePickSet, &reverseCommand},
    CommandRow{"QorCurtainWallAddSelected", 1835, KyEd::kInterruptible | KyEd::kUsePickSet,
               &addSelectedCommand},
};

/// Every command here leaves a drawing of a newer release alone.
template <std::size_t Index> void guardedHandler()
{
  if (!qorRefuseNewerDrawing())
    kCommands[Index].handler();
}

template <std::size_t... Index>
constexpr std::array<void (*)(), sizeof...(Index)> makeGuarded(std::index_sequence<Index...>)
{
  return {&guardedHandler<Index>...};
}
constexpr auto kGuardedHandlers = makeGuarded(std::make_index_sequence<kCommands.size()>());

/// What HELP says of each command, and every prompt it asks.
struct CommandHelp {
  const char* name;
  const char* description;
  const char* prompts;
};
constexpr const char* kAddPrompts =
    "Start point or [STyle/Height/Match/Arc]:\n"
    "End point or [STyle/Height/Match/Arc/Undo/Close/ORtho]:\n"
    "Point on the arc or [STyle/Height/Match/Line/Undo/Close/ORtho]:\n"
    "  STyle: Style name or [?] <current>:\n  Height: Wall height <current>:\n"
    "  Match: Select a curtain wall to match:, Match [Style/Height/All] <All>:\n"
    "  ORtho: Direction of the last leg:";
constexpr const char* kConvertWallPrompts =
    "Select walls:\nCurtain wall along [Left/Right/Center/Baseline] <Baseline>:\n"
    "(the curtain-wall style dialog)\nErase the linework? [Yes/No] <No>:";
constexpr CommandHelp kHelp[] = {
    {"QorCurtainWall", "Runs the curtain-wall commands by keyword until Enter.",
     "Curtain wall command [Add/Convert/Reference/Properties]:"},
    {"QorCurtainWallAdd",
     "Draws curtain walls segment by segment, straight or along arcs, one a segment.",
     kAddPrompts},
    {"QorCurtainWallConvert", "Makes curtain walls from other objects, by keyword until Enter.",
     "Convert to curtain walls [Wall]:"},
    {"QorCurtainWallReference", "Makes a curtain wall that stands on a picked curve and follows it.",
     "Select a curve:\n(the curtain-wall style dialog)"},
    {"QorCurtainWallProps", "Shows the selected curtain walls on the property palette.",
     "Select curtain walls:"},
    {"QorCurtainWallConvertWall",
     "Makes curtain walls along selected walls, with their heights, roof and floor lines.",
     kConvertWallPrompts},
    {"QorCurtainWallReverse",
     "Turns each selected curtain wall end for end with its roof and floor lines.",
     "Select curtain walls:"},
    {"QorCurtainWallAddSelected",
     "Draws curtain walls with the settings of one picked first, as QorCurtainWallAdd.",
     "Select a curtain wall:\n(then the prompts of QorCurtainWallAdd)"},
};

/// The arc from the end through the middle back to the start.
Kymo::ErrorStatus reverseArc(QorDbCurtainWallLayout& wall)
{
  const std::unique_ptr<KyDbCurve> curve = wall.baseline();
  KyGePoint3d start, end, middle;
  double from = 0.0, to = 0.0;
  if (!curve || curve->getStartPoint(start) != Kymo::eOk ||
      curve->getEndPoint(end) != Kymo::eOk || curve->getStartParam(from) != Kymo::eOk ||
      curve->getEndParam(to) != Kymo::eOk ||
      curve->getPointAtParam((from + to) * 0.5, middle) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyGeCircArc3d arc;
  if (const Kymo::ErrorStatus es = arc.set(end, middle, start); es != Kymo::eOk)
    return es;
  return wall.setArcBaseline(arc, wall.normal());
}

std::unique_ptr<QorWallCutLine> reversedLine(const QorWallCutLine* line)
{
  return line ? std::make_unique<QorWallCutLine>(qorReversedCutLine(*line)) : nullptr;
}

} // namespace

void QorUiCmdCurtainWallLayout::registerCommands(KyEdCommandStack*, const char*)
{
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    addCommand(kCommands[i].globalName, kCommands[i].localNameId, kGuardedHandlers[i],
               kCommands[i].flags);
  for (const CommandHelp& help : kHelp)
    kyedSetCommandHelp(help.name, help.description, help.prompts);
}

bool qorReverseCurtainWall(QorDbCurtainWallLayout& wall)
{
  const int kind = wall.baselineKind();
  std::unique_ptr<QorWallCutLine> roof = reversedLine(wall.roofLine());
  std::unique_ptr<QorWallCutLine> floor = reversedLine(wall.floorLine());
  // The default lines fit any baseline; the reversed ones fit the reversed one.
  wall.setRoofLine(nullptr);
  wall.setFloorLine(nullptr);
  Kymo::ErrorStatus es = Kymo::eOk;
  if (kind == QorCurtainWallData::kCurve)
    qorPrintMessage(qorEdifexAppName(), kNotReversedText);
  else if (kind == QorCurtainWallData::kStraight)
    es = wall.setBaseline(wall.location() + wall.xAxis() * wall.data().length, wall.location(),
                          wall.normal());
  else
    es = reverseArc(wall);
  if (roof)
    wall.setRoofLine(std::move(roof));
  if (floor)
    wall.setFloorLine(std::move(floor));
  QorImpGridAssembly& assembly = *wall.assemblyImp();
  double startAngle = 0.0, endAngle = 0.0;
  const bool hasStart = assembly.startMiterAngle(startAngle);
  const bool hasEnd = assembly.endMiterAngle(endAngle);
  assembly.setStartMiterAngle(hasEnd, endAngle);
  assembly.setEndMiterAngle(hasStart, startAngle);
  return kind != QorCurtainWallData::kCurve && es == Kymo::eOk;
}
