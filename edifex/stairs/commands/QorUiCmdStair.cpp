// QorUiCmdStair.cpp - the stair commands registered with the host; only
// those whose handlers exist are offered, by command and by "QorStair"
// keyword.
#include "QorUiCmdStair.h"
#include "QorUiCmdStairStyle.h"

#include <array>
#include <string>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdUi.h"
#include "QorCoordSystems.h"
#include "QorDbStair.h"
#include "QorDbVarsQdfSetup.h"
#include "QorKeywordArray.h"
#include "QorOpeningCommands.h"
#include "QorStairCalculation.h"
#include "QorStairDispProps.h"
#include "QorStairEdgeCommands.h"
#include "QorStairOptionCommands.h"
#include "QorStairShape.h"
#include "QorStairWinderCommands.h"
#include "QorUiPpDispPropsStairPlanOther.h"
#include "QorUiPpDispPropsStairRiserNumbering.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptStairCreateEx.h"
#include "QorUiPromptStairModify.h"
#include "QorUiPs.h"
#include "QorUnitType.h"

namespace {

// Ties the stair commands to the host through three tables: the command rows, the keywords of
// "QorStair" and the context menu's items. registerCommands turns each row into a host command
// with its help, and puts the newer-drawing check in front of the handlers whose row asks for it.
// "QorStair" runs handlers straight from its keyword table in a loop, while menu items go by
// command id. The remaining methods give a new stair its starting shape, add display pages and
// pass selections to the palette. The tables are constant, so nothing here carries over from one
// command to the next.
constexpr unsigned kStairPromptText = 6158;
constexpr unsigned kPickStairToCopyText = 6002;
constexpr unsigned kSelectStairsForPaletteText = 6558;
constexpr unsigned kStairContextMenu = 2441;

constexpr const char* kStairAddPrompts =
    "Flight start point or [SHape/STyle/Tread/Height/Width/Justify/Next/Flightlength/Match/Undo]:\n"
    "Flight end point or [...]: (a U-shaped stair: its second flight's end point; a spiral: its\n"
    "  centre point, then the start point on the walking line)\n"
    "  SHape: Shape [U-shaped/Multi-landing/Spiral/sTraight] <current>:\n"
    "  STyle: Style name or [?] <current>:\n"
    "  Tread, Height, Width, Radius: the tread depth, stair height, width, walking-line radius\n"
    "  Justify: Justification [Left/Center/Right] <current>:\n"
    "  Next: Turn at the next corner [QLanding/QTurn/HLanding/HTurn] <current>: (a U-shaped\n"
    "  stair: [HLanding/HTurn])\n"
    "  Flightlength: Flight length by [Distance/Treadlength] <current>:\n"
    "  Match: Select a stair to match:, Match [Style/Width/Height/Tread] <All>:";

// Takes no arguments, so that the command table and the keyword table can both point to it.
void showStairProperties()
{
  qorShowOpeningProperties(QorDbStair::desc(), kSelectStairsForPaletteText);
}

// Wraps a handler at registration. Handlers started by a "QorStair" keyword don't pass through
// here one by one; the row of "QorStair" has the check turned on, which covers the whole keyword
// loop once at its start.
void refusingNewer(void (*handler)())
{
  if (!qorRefuseNewerDrawing())
    handler();
}

// One row per command, registered from top to bottom. Every entry names QorStairCommandRow because
// the array's type and size are deduced from the entries, so a new row needs no count changed. The
// number after the name is also what the menu table below refers to, so changing it in one place
// means changing it in the other.
constexpr std::array kStairCommands = {
    QorStairCommandRow{
        "QorStair", 1787, KyEd::kInterruptible | KyEd::kRedraw, true, &qorStairCommand,
        "Runs the stair commands by keyword until Enter; Hardwire, not listed, adds the "
        "six ready-made stair styles.",
        "Stair command [Add/Convert/Properties]:"},
    QorStairCommandRow{"QorStairAdd", 1788, KyEd::kInterruptible, true, &qorStairAddCommand,
                       "Draws straight, U-shaped, multi-landing and spiral stairs, their settings "
                       "on the property palette.",
                       kStairAddPrompts},
    QorStairCommandRow{"QorStairConvert", 1789, KyEd::kRedraw, true, &qorStairConvertCommand,
                       "Turns polylines into stairs along them and shows them on the palette.",
                       "Select polylines to turn into stairs:\nErase the polylines? [Yes/No]:"},
    QorStairCommandRow{"QorStairProps", 1797, KyEd::kUsePickSet | KyEd::kRedraw, true,
                       &showStairProperties, "Shows the selected stairs on the palette.",
                       "Select stairs:"},
    QorStairCommandRow{"QorAnchorToStairLanding", 1543, KyEd::kUsePickSet, false,
                       &qorAnchorToStairLandingCommand,
                       "Anchors an object to a stair's landing: it stands on the landing and "
                       "moves with it.",
                       "Select an object to anchor:\nSelect a point on a stair:"},
    QorStairCommandRow{"QorStairFit", 1791, KyEd::kUsePickSet, false, &qorStairFitCommand,
                       "Switches the fit option of the selected stairs.",
                       "Select stairs:\nFit the stairs? [Yes/No] <Yes>:"},
    QorStairCommandRow{"QorStairCalculatorLimits", 7303, 0, false, &qorStairCalculatorLimitsCommand,
                       "Lets the drawing's stair calculator keep results beyond the style's "
                       "limits (Relaxed) or not (Strict).",
                       "Stair calculator limits [Relaxed/Strict] <current>:"},
    QorStairCommandRow{"QorStairOffset", 1794, 0, false, &qorStairOffsetCommand,
                       "Moves a stair's side edge out (or in, by a negative distance) along "
                       "every flight.",
                       "Select a stair edge to offset:\nOffset distance:"},
    QorStairCommandRow{"QorStairProject", 1796, 0, false, &qorStairProjectCommand,
                       "Makes a stair's side edge follow one open polyline or the outline of "
                       "closed ones.",
                       "Select a stair edge to project:\nSelect polylines to project the edge "
                       "to:"},
    QorStairCommandRow{"QorStairGeneratePolyline", 1792, 0, false, &qorStairGeneratePolylineCommand,
                       "Draws a polyline on a stair's side edge; the stair stays as it is.",
                       "Select a stair edge to draw as a polyline:"},
    QorStairCommandRow{"QorStairRemoveCustomization", 1798, 0, false,
                       &qorStairRemoveCustomizationCommand,
                       "Brings a stair's side edge back to half the stair's width from its "
                       "walking path.",
                       "Select a stair edge to restore:"},
    QorStairCommandRow{"QorStairCustomizeEdge", 1790, 0, true, &qorStairCustomizeEdgeCommand,
                       "Runs the edge commands by keyword until Enter.",
                       "Stair edge [Offset/Project/Remove/Generate]:"},
    QorStairCommandRow{"QorWinderTurnAdjust", 1802, KyEd::kUsePickSet, false,
                       &qorWinderTurnAdjustCommand,
                       "Moves the walking path of multi-landing stairs so that a number of "
                       "treads fits their last winder turn.",
                       "Select stairs:\nNumber of treads in the turn <current>:"},
    QorStairCommandRow{"QorStairWinderSelect", 1804, 0, false, &qorStairWinderSelectCommand,
                       "Gives the selected stairs the winder style chosen in a list.",
                       "Select stairs:\n(then the winder style list)"},
    QorStairCommandRow{"QorStairSetProfile", 1795, 0, false, &qorStairSetProfileCommand,
                       "Gives the component edge nearest the pick a drawn polyline as its edge.",
                       "Select a stair near the edge:\nSelect a polyline:"},
    QorStairCommandRow{"-QorStairAdd", 1716, 0, true, &qorStairAddCommandLine,
                       "Draws stairs at the command line, as QorStairAdd.", kStairAddPrompts},
    QorStairCommandRow{"-QorStairModify", 1718, 0, false, &qorStairModifyCommand,
                       "Changes the selected stairs in the modify dialog beside the command line.",
                       "Select stairs:\nModify stairs [Style/Width/Height/Tread/Match/Justify/"
                       "Radius]: (Tread while the tread is an input; Radius for spiral stairs)"},
    QorStairCommandRow{"-QorStairConvert", 1717, 0, true, &qorStairConvertCommandLine,
                       "Turns polylines into stairs along them.",
                       "Select polylines to turn into stairs:\nErase the polylines? [Yes/No]:"},
    QorStairCommandRow{"QorStairAddSelected", 1879, KyEd::kInterruptible | KyEd::kUsePickSet, true,
                       &qorStairAddSelectedCommand,
                       "Draws stairs with the settings of a stair picked first, as QorStairAdd.",
                       "Select a stair to take its settings from:\n(then the prompts of "
                       "QorStairAdd)"},
};

/// The keywords of "QorStair" whose commands exist, with what they run.
struct StairKeyword {
  unsigned localId;
  // The name that findGlobal matches the typed keyword against.
  const char* global;
  unsigned displayId;
  // Called directly, without the check that registerCommands may add for the same handler.
  void (*handler)();
  int shown; // 0: taken when typed, not listed
};
// The position of an entry is its index in the keyword array built by qorStairCommand, which uses
// that index to find the handler here. Modify and Hardwire have 0 in the last column, so they work
// when typed but are left out of the list in the prompt.
constexpr StairKeyword kStairKeywords[] = {
    {5717, "Add", 5116, &qorStairAddCommand, 1},
    {5739, "Convert", 5135, &qorStairConvertCommand, 1},
    {5758, "Modify", 5154, &qorStairModifyCommand, 0},
    {5767, "Properties", 5163, &showStairProperties, 1},
    {5742, "Edge", 5138, &qorStairCustomizeEdgeCommand, 1},
    {5747, "Hardwire", 5143, &QorUiCmdStairStyle::addHardwiredStyles, 0},
};

/// The menu's items whose commands exist.
constexpr unsigned kStairAddSelectedItem = 2644;
// Pairs a menu item's id with the local name id of the command it runs: item 2640 goes with 1794,
// the id in the row of QorStairOffset.
constexpr QorOpenFillerMenuItem kStairMenuItems[] = {
    {1052, 1788},       {1053, 1789, true},
    {1054, 1718, true}, {1055, 1797, true},
    {2638, 1790, true}, {2639, 1792, true},
    {2640, 1794, true}, {2641, 1796, true},
    {2642, 1798, true}, {kStairAddSelectedItem, 1879},
    {7348, 1654}};

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdStair::getContextMenu(const KyRxClass* cls,
                                                         const KyDbObjectIdArray&)
{
  return qorOpenFillerContextMenu(*this, QorDbStair::desc(), cls, kStairContextMenu,
                                  kStairAddSelectedItem);
}

// The id is that of the menu item, not of the command; the table above leads from one to the
// other.
bool QorUiCmdStair::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kStairMenuItems, id);
}

bool QorUiCmdStair::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                           bool* result)
{
  return qorShowOpeningSelection(QorDbStair::desc(), cls, ids, result);
}

int QorUiCmdStair::approveObject(KyRxObject* object)
{
  // The null test comes first, so a null object gives 3 just as an object of another class does.
  auto* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return 3;
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  // Defaults go in before the rules are read, so the height below replaces a default and is not
  // itself replaced by one.
  stair->setDatabaseDefaults(db);
  stair->setObjectDefaults(db);
  // Sizes are given in metres and scaled to the drawing: in millimetres the factor is 1000, which
  // gives a height of 600 and a flight 1000 long and wide.
  const double metre = qorStairMetreFactor();
  // A copy of the rules, so the new height has no effect until setCalculationRules puts it back on
  // the stair.
  QorStairCalculationRules rules = stair->calculationRules();
  // The stair is recalculated just when both the rules and the stair accept the height; otherwise
  // it keeps the rules it had.
  if (rules.setHeight(0.6 * metre) == Kymo::eOk && stair->setCalculationRules(rules) == Kymo::eOk)
    stair->recalculate(QorStairCalculationRules::kBase);
  stair->setLocation(KyGePoint3d::kOrigin);
  // The flight runs along x from the stair's own origin. The shape is handed over by move and must
  // not be used after that.
  auto flight = std::make_unique<QorStairShapeMultiLanding>();
  if (flight->setPathPoints({{0.0, 0.0}, {metre, 0.0}}) == Kymo::eOk)
    stair->setShape(std::move(flight));
  // Follows setShape, so the width is applied to the stair with its new flight in place.
  stair->setWidthChecked(metre);
  stair->update();
  // The stair was built at the world origin along the world axes, and this last step carries the
  // finished stair over to the UCS.
  qorTransformByUcs(*stair, db);
  return 0;
}

// Neither the command stack nor the group name passed in is used; each row goes through addCommand
// and the help call.
void QorUiCmdStair::registerCommands(KyEdCommandStack*, const char*)
{
  for (const QorStairCommandRow& row : kStairCommands) {
    // Copied to a local so that the lambda below holds the function pointer itself and not a
    // reference into the loop, which is over by the time the command runs.
    void (*handler)() = row.handler;
    KyEdCommandFunction function = handler;
    // Replaces the plain handler with one that tests the drawing each time the command is run, not
    // once at registration.
    if (row.refusesNewerDrawing)
      function = [handler] { refusingNewer(handler); };
    addCommand(row.globalName, row.localNameId, function, row.flags);
    // Uses the same global name as addCommand, which is what links the help text to the command.
    kyedSetCommandHelp(row.globalName, row.description, row.prompts);
  }
}

void QorUiCmdStair::addPropertyPages(void* sheetExtension)
{
  // The cast from void* is unchecked, so the caller has to pass a QorUiPsObject or null.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // Both tests must hold: the sheet is the display-property one, and the class its objects have in
  // common is exactly that of the stair plan properties, as the descriptors are compared for
  // identity.
  if (sheet && sheet->sheetName() == "DISPPROPS" &&
      sheet->commonClass() == QorDbDispPropsStairPlan::desc()) {
    sheet->addObjectPage(new QorUiPpDispPropsStairPlanOther);
    sheet->addObjectPage(new QorUiPpDispPropsStairRiserNumbering);
  }
}

void QorUiCmdStair::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbStair::desc());
}

// The span refers to the constant table above, which lasts as long as the program, so callers may
// keep it.
std::span<const QorStairCommandRow> QorUiCmdStair::commands()
{
  return kStairCommands;
}

// Multiply a length in metres by the result to get drawing units: about 39.37 for inches, 1000 for
// millimetres.
double qorStairMetreFactor()
{
  int unit = QorUnitCode::kInch;
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(
          KyDbOpenMode::eForRead, hostApplicationServices()->workingDatabase())) {
    unit = setUp->linearUnit();
    // The set-up is opened as a plain pointer and not through a guard, so it has to be closed by
    // hand before the function goes on.
    setUp->close();
  }
  return qorGetUnitConversionFactor(QorUnitCode::kMeter, unit);
}

void qorStairCommand()
{
  // Keywords and message are built once, before the loop, since they stay the same from one
  // question to the next.
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const StairKeyword& keyword : kStairKeywords)
    keywords.add(keyword.localId, keyword.global, keyword.displayId, keyword.shown, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  std::string message = qorEdifexText(kStairPromptText);
  // Puts the bracketed list of shown keywords in place of the first %s; a text without one is used
  // as it stands.
  if (const std::size_t at = message.find("%s"); at != std::string::npos)
    message.replace(at, 2, list);
  // Handlers return nothing, so one that was cancelled partway leads back to this prompt just like
  // one that finished.
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    ask.setAllowNone(1); // Enter ends the command
    int index = -1;
    // Enter, a cancelled prompt and a word that findGlobal doesn't know all end the command here,
    // so the index used below is one that was found.
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index))
      return;
    kStairKeywords[index].handler();
  }
}

void qorStairAddCommand()
{
  QorUiPromptStairCreateEx prompt;
  prompt.run(true, true);
}

// Differs from qorStairAddCommand in the second argument of run alone, which is false here and
// true in the other two commands that draw stairs.
void qorStairAddCommandLine()
{
  QorUiPromptStairCreateEx prompt;
  prompt.run(true, false);
}

void qorStairAddSelectedCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickStairToCopyText).c_str());
  pick.addClass(QorDbStair::desc(), 0);
  // The empty test guards the front() call below.
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return;
  QorUiPromptStairCreateEx prompt;
  // The picked stair is matched before run, so its settings are in place when the first question
  // comes. This is also the one caller that passes false as run's first argument.
  prompt.matchObject(pick.objectIds().front());
  prompt.run(false, true);
}
