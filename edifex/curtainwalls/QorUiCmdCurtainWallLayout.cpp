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
#include "QorDbGridAssemblyGridEditor.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGaStyleCommands.h"
#include "QorInplaceEditor.h"
#include "QorKeywordArray.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiDlgCurtainWallModify.h"
#include "QorUiDlgGaStyleDicts.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptCurtainWallCreateEx.h"
#include "QorUiPsCwStyles.h"
#include "QorVerbixServices.h"

namespace {

// Numbers of texts in the module's resources, handed to qorEdifexText, the message printer or the
// keyword runner. The plural selection text goes with commands that take a set, the singular one
// with those that start from one picked wall.
constexpr unsigned kSelectCurtainWallsText = 5950;
constexpr unsigned kSelectCurtainWallText = 5951;
constexpr unsigned kMenuPromptText = 6033;
constexpr unsigned kConvertPromptText = 6140;
constexpr unsigned kReversedText = 3537;
constexpr unsigned kNotReversedText = 3538;

void addCommand()
{
  QorUiPromptCurtainWallCreateEx prompt;
  prompt.runStyleBased(true, true);
}

void addSelectedCommand()
{
  qorRunOpenFillerAddSelected<QorUiPromptCurtainWallCreateEx>(QorDbCurtainWallLayout::desc(),
                                                              kSelectCurtainWallText);
}

/// Through the command manager, so that the group serving curtain walls
/// shows them.
void propsCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectCurtainWallsText).c_str());
  select.addClass(QorDbCurtainWallLayout::desc(), 0);
  select.setRejectLockedLayers(1);
  // A cancelled prompt and an empty selection both end here quietly, so the request below carries
  // at least one id.
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  // The call needs somewhere to put its answer, but nothing here reads it: when no group takes the
  // request, the command ends without a message. The same holds when there is no command manager.
  bool handled = false;
  if (QorUiCmdMgr* manager = qorVerbixCommandManager())
    manager->selectionRequest(
        QorDbCurtainWallLayout::desc(),
        KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end()), 0, &handled);
}

void styleCommand()
{
  qorEditStyleDictionary<QorDictCurtainWallLayoutStyle, QorUiDlgCwLayoutStyleDict>();
}

void styleEditCommand()
{
  // The shared command does the picking; only the class, the prompt and the editor are particular
  // to curtain walls. The template arguments are spelled out, the last one included, because
  // taking the function's address gives no call to deduce them from.
  qorGaStyleEditCommand(
      QorDbCurtainWallLayout::desc(), kSelectCurtainWallText,
      &qorEditStyleInDictionary<QorDbCurtainWallLayoutStyle, QorDictCurtainWallLayoutStyle,
                                QorUiDlgCwLayoutStyleDict, const KyDbObjectId*>);
}

void reverseCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectCurtainWallsText).c_str());
  select.addClass(QorDbCurtainWallLayout::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  // Counts the walls that did turn, not those picked. With three picked and one of them following
  // a curve, that one brings its own message from qorReverseCurtainWall and the count printed at
  // the end is 2.
  int reversed = 0;
  for (KyDbObjectId id : select.objectIds()) {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForWrite);
    // The status is tested before the wall is touched, so an id that can't be opened for write is
    // skipped and the others are still turned.
    if (wall.status() == Kymo::eOk && qorReverseCurtainWall(*wall.get()))
      ++reversed;
  }
  qorPrintMessage(qorEdifexAppName(), kReversedText, reversed);
}

// The linework-sketch and layout-grid conversions come with the grid editing.
constexpr QorOpeningKeyword kConvertKeywords[] = {
    {5610, "Wall", 5015, &qorConvertWallsToCurtainWalls},
};

void convertCommand()
{
  qorRunOpeningKeywords(kConvertPromptText, kConvertKeywords);
}

// Convert leads to a keyword prompt of its own. Reference and Modify name the same handlers as the
// rows of kCommands, so a change to a handler reaches both the keyword and the typed command.
constexpr QorOpeningKeyword kMenuKeywords[] = {
    {5185, "Add", 4598, &addCommand},
    {5607, "Convert", 5012, &convertCommand},
    {5683, "Reference", 5082, &qorMakeCurtainWallOnCurve},
    {5652, "Modify", 5052, &qorCurtainWallModifyCommand, false},
    {5674, "Properties", 5073, &propsCommand},
    {5771, "STyles", 5167, &styleCommand},
};

void menuCommand()
{
  qorRunOpeningKeywords(kMenuPromptText, kMenuKeywords);
}

// Shared by the rows of QorCurtainWallProps and QorCurtainWallReverse, so a change here alters the
// prompt text of both.
constexpr const char* kSelectPrompt = "Select curtain walls:";
constexpr const char* kConvertWallPrompts =
    "Select walls:\nCurtain wall along [Left/Right/Center/Baseline] <Baseline>:\n"
    "(the curtain-wall style dialog)\nErase the linework? [Yes/No] <No>:";
// The one table behind registerCommands and commands(), so what is registered and what is reported
// stay the same and in the same order. The number after a command's name is the one kMenuItems
// refers to: 1835, 1560 and 1561 there are the AddSelected, Reverse and StyleEdit rows here.
// Renumbering a row therefore means changing the menu items too. Each element names its type
// because the array's type and size are deduced from them.
constexpr std::array kCommands = {
    QorOpeningCommandRow{"QorCurtainWall", 1551, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &menuCommand, "Runs the curtain-wall commands by keyword until Enter.",
                         "Curtain wall command [Add/Convert/Reference/Properties/STyles]:"},
    QorOpeningCommandRow{
        "QorCurtainWallAdd", 1552, KyEd::kInterruptible, true, &addCommand,
        "Draws curtain walls segment by segment, straight or along arcs, one a segment.",
        "Start point or [STyle/Height/Match/Arc]:\n"
        "End point or [STyle/Height/Match/Arc/Undo/Close/ORtho]:\n"
        "Point on the arc or [STyle/Height/Match/Line/Undo/Close/ORtho]:\n"
        "  STyle: Style name or [?] <current>:\n  Height: Wall height <current>:\n"
        "  Match: Select a curtain wall to match:, Match [Style/Height/All] <All>:\n"
        "  ORtho: Direction of the last leg:"},
    QorOpeningCommandRow{"QorCurtainWallConvert", 1553, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &convertCommand,
                         "Makes curtain walls from other objects, by keyword until Enter.",
                         "Convert to curtain walls [Wall]:"},
    QorOpeningCommandRow{"QorCurtainWallReference", 1555, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &qorMakeCurtainWallOnCurve,
                         "Makes a curtain wall that stands on a picked curve and follows it.",
                         "Select a curve:\n(the curtain-wall style dialog)"},
    QorOpeningCommandRow{
        "-QorCurtainWallModify", 1554, KyEd::kUsePickSet, true, &qorCurtainWallModifyCommand,
        "Changes the style and height of the selected curtain walls at once, in "
        "a dialog beside the command line; what they differ in stays each one's "
        "until it is given.",
        "Select curtain walls:\nCurtain wall values [Style/Height/Match]:\n"
        "  Style: Style name or [?] <current>:\n  Height: Wall height <current>:\n"
        "  Match: Select a curtain wall to match:, Match [Style/Height/All] <All>:"},
    QorOpeningCommandRow{"QorCurtainWallStyle", 1556, 0, true, &styleCommand,
                         "Opens the curtain-wall style editor over the drawing's styles; its "
                         "Edit opens a style's sheet: its grid and components, overrides, "
                         "materials and display. OK changes the style and its curtain walls as "
                         "one step.",
                         "(the curtain-wall style editor)"},
    QorOpeningCommandRow{"QorCurtainWallStyleEdit", 1561, KyEd::kUsePickSet, true,
                         &styleEditCommand,
                         "Opens the curtain-wall style editor on a picked curtain wall's style "
                         "with its sheet, the wall in its viewer; one with a grid of its own "
                         "is asked about first.",
                         "Select a curtain wall:"},
    QorOpeningCommandRow{"QorCurtainWallProps", 1559, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &propsCommand, "Shows the selected curtain walls on the property palette.",
                         kSelectPrompt},
    QorOpeningCommandRow{
        "QorCurtainWallConvertWall", 1558, KyEd::kUsePickSet | KyEd::kRedraw, true,
        &qorConvertWallsToCurtainWalls,
        "Makes curtain walls along selected walls, with their heights, roof and floor lines.",
        kConvertWallPrompts},
    QorOpeningCommandRow{"QorCurtainWallToolToWalls", 1521, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &qorConvertWallsWithCurtainWallTool,
                         "Makes curtain walls along selected walls with the settings of the "
                         "curtain-wall tool the drawing was given.",
                         "Select walls:\nCurtain wall along [Left/Right/Center/Baseline] "
                         "<Baseline>:\nErase the linework? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorCurtainWallToolToLinework", 1520, KyEd::kUsePickSet | KyEd::kRedraw,
                         true, &qorMakeCurtainWallWithCurtainWallTool,
                         "Makes a curtain wall that stands on a picked curve with the settings "
                         "of the curtain-wall tool the drawing was given.",
                         "Select a curve:"},
    QorOpeningCommandRow{"QorCurtainWallReverse", 1560, KyEd::kUsePickSet, true, &reverseCommand,
                         "Turns each selected curtain wall end for end with its roof and floor "
                         "lines.",
                         kSelectPrompt},
    QorOpeningCommandRow{
        "QorCurtainWallAddSelected", 1835, KyEd::kInterruptible | KyEd::kUsePickSet, true,
        &addSelectedCommand,
        "Draws curtain walls with the settings of one picked first, as QorCurtainWallAdd.",
        "Select a curtain wall:\n(then the prompts of QorCurtainWallAdd)"},
};

constexpr unsigned kCurtainWallMenu = 2425;
// Used twice, and both uses have to agree: getContextMenu hands it over when the menu is built,
// and kMenuItems ties it to command 1835.
constexpr unsigned kAddSelectedItem = 2492;
/// The items whose commands exist, by the local name of each command.
constexpr QorOpenFillerMenuItem kMenuItems[] = {
    {kAddSelectedItem, 1835}, {2500, 1560, true}, {2499, 1561}};

/// Whether the curtain wall is being edited in place as a grid.
bool editedAsGrid(KyDbObjectId id)
{
  KyDbObjectId editorId;
  // Having an in-place editor isn't enough, as it may be of another kind, so its class is tested
  // below. An editor that can't be opened counts as no grid editing, and the menu is then offered
  // as usual.
  if (!qorGetInplaceEditorForObject(id, editorId))
    return false;
  KyDbOpenGuard<KyDbObject> editor(editorId, KyDbOpenMode::eForRead);
  return editor && editor->isKindOf(QorDbGridAssemblyGridEditor::desc());
}

/// The arc from the end through the middle back to the start.
Kymo::ErrorStatus reverseArc(QorDbCurtainWallLayout& wall)
{
  const std::unique_ptr<KyDbCurve> curve = wall.baseline();
  KyGePoint3d start, end, middle;
  double from = 0.0, to = 0.0;
  // The null test comes first because the rest call through the curve. The parameters of both ends
  // are needed only for the middle point: with 0 and 2 as the ends, the point at parameter 1 is
  // taken. Whichever step fails, the answer is the same and the wall hasn't been touched yet.
  if (!curve || curve->getStartPoint(start) != Kymo::eOk || curve->getEndPoint(end) != Kymo::eOk ||
      curve->getStartParam(from) != Kymo::eOk || curve->getEndParam(to) != Kymo::eOk ||
      curve->getPointAtParam((from + to) * 0.5, middle) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Three points fix the circle, and their order fixes the direction. Giving the end first and the
  // start last keeps the same arc but runs it backwards; the middle point keeps it on the same
  // side of the chord.
  KyGeCircArc3d arc;
  if (const Kymo::ErrorStatus es = arc.set(end, middle, start); es != Kymo::eOk)
    return es;
  // The wall's own normal is passed on, not one taken from the new arc, so that turning the
  // direction doesn't also turn the wall's up direction.
  return wall.setArcBaseline(arc, wall.normal());
}

std::unique_ptr<QorWallCutLine> reversedLine(const QorWallCutLine* line)
{
  // Null stands for a wall without a line of its own and stays null, which tells
  // qorReverseCurtainWall to leave the default line in place. Otherwise the result is a new line
  // that the caller owns, and the wall's line isn't altered.
  return line ? std::make_unique<QorWallCutLine>(qorReversedCutLine(*line)) : nullptr;
}

} // namespace

void QorUiCmdCurtainWallLayout::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kCommands);
}

std::unique_ptr<QorUiMenu> QorUiCmdCurtainWallLayout::getContextMenu(const KyRxClass* cls,
                                                                     const KyDbObjectIdArray& ids)
{
  // The emptiness test has to come first, since front() on an empty array isn't allowed. Only the
  // first id decides: when a later wall of the selection is the one being edited, the menu is
  // still offered.
  if (!ids.empty() && editedAsGrid(ids.front()))
    return nullptr;
  return qorOpenFillerContextMenu(*this, QorDbCurtainWallLayout::desc(), cls, kCurtainWallMenu,
                                  kAddSelectedItem);
}

bool QorUiCmdCurtainWallLayout::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kMenuItems, id);
}

bool QorUiCmdCurtainWallLayout::handleSelectionRequest(const KyRxClass* cls,
                                                       const KyDbObjectIdArray& ids, int,
                                                       bool* result)
{
  // Two kinds of request are answered in turn: the curtain walls themselves, then the style
  // dictionary's class, whose styles get their property sheet. The second is tried only when the
  // first declines, and false means that neither took it.
  return qorShowOpeningSelection(QorDbCurtainWallLayout::desc(), cls, ids, result) ||
         qorShowGaStyleProperties<QorUiPsCwLayoutStyle>(QorDictCurtainWallLayoutStyle::desc(), cls,
                                                        ids, result);
}

std::span<const QorOpeningCommandRow> QorUiCmdCurtainWallLayout::commands()
{
  return kCommands;
}

int QorUiCmdCurtainWallLayout::approveObject(KyRxObject* object)
{
  // The null test guards the cast, and a null object gets the same refusal as one of another
  // class.
  auto* wall = object ? QorDbCurtainWallLayout::cast(object) : nullptr;
  if (!wall)
    return 3;
  KyDbDatabase* database = qorWorkingDatabase();
  wall->setDatabaseDefaults(database);
  wall->setObjectDefaults(database);
  // The height is read only after both sets of defaults are in, so that a height they bring counts
  // here. With a base height of 2500 the baseline runs from the origin to (7500, 0, 0).
  wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(3.0 * wall->baseHeight(), 0, 0),
                    KyGeVector3d::kZAxis);
  // Comes last, so that the layout is made from the defaults and the baseline just set.
  wall->update();
  return 0;
}

void QorUiCmdCurtainWallLayout::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // The style and dictionary classes are named beside the wall because the group deals with them
  // too: handleSelectionRequest answers for the dictionary as well as for the walls.
  classes.push_back(QorDbCurtainWallLayout::desc());
  classes.push_back(QorDbCurtainWallLayoutStyle::desc());
  classes.push_back(QorDictCurtainWallLayoutStyle::desc());
}

// The order matters throughout: reversed copies of the lines are made first, the wall's lines are
// then reset, the baseline is turned, and only after that are the copies put back and the miters
// exchanged.
bool qorReverseCurtainWall(QorDbCurtainWallLayout& wall)
{
  const int kind = wall.baselineKind();
  // Its curve gives its direction: turning its lines and mitres alone would
  // put them at the wrong ends, so such a wall is left as it is.
  if (kind == QorCurtainWallData::kCurve) {
    qorPrintMessage(qorEdifexAppName(), kNotReversedText);
    return false;
  }
  // Taken before anything on the wall changes, because the reset below replaces the lines that
  // these copies are made from.
  std::unique_ptr<QorWallCutLine> roof = reversedLine(wall.roofLine());
  std::unique_ptr<QorWallCutLine> floor = reversedLine(wall.floorLine());
  // The default lines fit any baseline; the reversed ones fit the reversed one.
  wall.setRoofLine(nullptr);
  wall.setFloorLine(nullptr);
  Kymo::ErrorStatus es = Kymo::eOk;
  // The far end becomes the new start. A wall at (2, 1) with its X axis along (1, 0) and a length
  // of 5 ends at (7, 1), so its new baseline runs from (7, 1) to (2, 1). The arguments are worked
  // out before the call, so they still describe the old baseline. Any kind that is neither a curve
  // nor straight is turned as an arc.
  if (kind == QorCurtainWallData::kStraight)
    es = wall.setBaseline(wall.location() + wall.xAxis() * wall.data().length, wall.location(),
                          wall.normal());
  else
    es = reverseArc(wall);
  // Put back only now, when the baseline they were reversed for is in place. A wall that had no
  // line of its own keeps the default set above, and the same goes for the floor line.
  if (roof)
    wall.setRoofLine(std::move(roof));
  if (floor)
    wall.setFloorLine(std::move(floor));
  QorImpGridAssembly& assembly = *wall.assemblyImp();
  double startAngle = 0.0, endAngle = 0.0;
  // Both ends are read before either is written; writing the first at once would lose the value
  // that the other end needs. The flags travel with the angles: a miter of 45 degrees at the start
  // and none at the end becomes none at the start and 45 degrees at the end.
  const bool hasStart = assembly.startMiterAngle(startAngle);
  const bool hasEnd = assembly.endMiterAngle(endAngle);
  assembly.setStartMiterAngle(hasEnd, endAngle);
  assembly.setEndMiterAngle(hasStart, startAngle);
  return es == Kymo::eOk;
}
