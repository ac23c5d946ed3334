// QorUiCmdStairStyle.cpp - the stair style and winder style commands, and
// the hard-wired stair styles.
#include "QorUiCmdStairStyle.h"

#include <array>
#include <memory>
#include <span>
#include <type_traits>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorEdifexStyles.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiDlgStairStyleDict.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPsStairStyle.h"
#include "QorUiScrStairStyle.h"
#include "QorVerbixServices.h"

namespace {

constexpr unsigned kStairStyleMenuItem = 1056;
constexpr unsigned kStairStyleLocalName = 1801;
constexpr unsigned kPickStairForStyleText = 6552;

// Fields go by position: global name, local name id, flags, a switch that addStairCommands does
// not read, handler, then the description and prompts for the command help. commands() hands out
// this same table, so a changed row shows up both at registration and there.
constexpr std::array kStairStyleCommands = {
    QorStairCommandRow{"QorStairStyle", kStairStyleLocalName, 0, false, &qorStairStyleCommand,
                       "Opens the stair style editor: New, Copy, Edit, Purge and renaming of the "
                       "drawing's stair styles, with a preview of the selected one.",
                       ""},
    QorStairCommandRow{
        "QorStairStyleEdit", 1800, KyEd::kUsePickSet, false, &qorStairStyleEditCommand,
        "Opens the stair style editor with the picked stair's style selected.", "Select a stair:"},
    QorStairCommandRow{
        "-QorStairStyle", 1799, 0, false, &qorStairStyleCommandLine,
        "Makes, copies, edits and purges stair styles at the command line: a style's name, "
        "description, nosing and stringers.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Stair style [Name/Description/Edit]:\n"
        "  Edit: Components [Nosing/Stringers]:, Stringers [Add/Remove/Edit]: (Remove and Edit\n"
        "    with one or more)\n"
        "  Edit: Stringer to edit:, Stringer [Name/Offset/Width/Type/Depth]:\n"
        "  Offset: Anchor [Left/Center/Right] <current>:, Offset <current>:\n"
        "  Type: Stringer type [SAddled/Housed/SLab/Ramp] <current>:\n"
        "  Depth: Waist thickness <current>:, a housed stringer's total thickness <current>:"},
};

constexpr std::array kStairWinderStyleCommands = {
    QorStairCommandRow{"QorStairWinderStyle", 1803, 0, false, &qorStairWinderStyleCommand,
                       "Hands the drawing's stair winder styles to the style editor of a module "
                       "that edits them; without one it does nothing.",
                       ""},
};

// Gives each row to the group, which makes the command runnable, and to the command help under the
// same global name. Both groups register through here, so a new command needs only a row in its
// table.
void addStairCommands(QorUiCmd& group, std::span<const QorStairCommandRow> rows)
{
  for (const QorStairCommandRow& row : rows) {
    group.addCommand(row.globalName, row.localNameId, row.handler, row.flags);
    kyedSetCommandHelp(row.globalName, row.description, row.prompts);
  }
}

/// One style of the dictionary's class on its sheet; false otherwise.
template <class Sheet>
bool editOneStyle(const KyRxClass* own, const KyRxClass* cls, const KyDbObjectIdArray& ids,
                  CWnd* parent, bool* handled)
{
  // Classes are compared by address, so a derived class does not match. On this way out `handled`
  // is left as the caller set it.
  if (cls != own || ids.size() != 1)
    return false;
  Sheet sheet(parent, ids);
  // The sheet's answer goes into `handled`: true for OK, false for a cancel. The function itself
  // still returns true after a cancel, because the sheet was shown and nobody else should offer
  // the style again.
  const INT_PTR result = sheet.DoModal();
  if (handled)
    *handled = result == IDOK;
  // Stairs that use an edited stair style are recalculated at once. The winder style sheet shares
  // this template but skips the step, as the type test is false for it.
  if (result == IDOK && std::is_same_v<Sheet, QorUiPsStairStyle>)
    qorRecalculateStairsOfStyle(ids.front());
  return true;
}

/// A stringer as the hard-wired styles give it; negative values are not set.
struct StairHardwiredStringer {
  // The tables below fill these by position. {1, 1, 5, 7, 2, -1} reads as type 1, anchor 1, width
  // 5, waist 7, offset 2 and no total thickness.
  int type, anchor;
  double width, waist, offset, total;
};

// The name becomes the dictionary key in addHardwiredStyles. The span only points at a stringer
// table, so that table has to outlive the style row; the ones below are namespace constants.
struct StairHardwiredStyle {
  const char* name;
  const char* description;
  bool openRisers;
  double nosing; // negative: the library's
  std::span<const StairHardwiredStringer> stringers;
};

constexpr StairHardwiredStringer kStairWood1Stringers[] = {{1, 1, 5, 7, 2, -1},
                                                           {1, 2, 5, 7, 2, -1}};
constexpr StairHardwiredStringer kStairWood2Stringers[] = {{2, 1, 5, 7, -1, 12},
                                                           {2, 2, 5, 7, -1, 12}};
// Shared by "Steel1" and "Steel2", which differ in their descriptions and in open risers, so a
// change here alters both.
constexpr StairHardwiredStringer kStairSteelStringers[] = {{1, 1, 5, 6, -1, -1},
                                                           {1, 2, 5, 6, -1, -1}};
constexpr StairHardwiredStringer kStairConcreteStringers[] = {{3, 4, 1, 7, -1, -1}};
constexpr StairHardwiredStringer kStairCantileverStringers[] = {{1, 3, 10, 8, -1, -1}};

constexpr StairHardwiredStyle kStairHardwiredStyles[] = {
    {"Wood1", "Wood (Saddle)", true, 2.0, kStairWood1Stringers},
    {"Wood2", "Wood (Housed)", true, -1.0, kStairWood2Stringers},
    {"Steel1", "Steel Pan", true, -1.0, kStairSteelStringers},
    {"Steel2", "Steel", false, -1.0, kStairSteelStringers},
    {"Concrete", "Concrete Slab", false, -1.0, kStairConcreteStringers},
    {"Cantilever", "Double Cantilever", false, -1.0, kStairCantileverStringers},
};

// Builds a new stringer that the caller owns. For the first "Wood2" row, {2, 1, 5, 7, -1, 12}, the
// offset setter is skipped, while the total thickness becomes 12 for both A and B.
std::unique_ptr<QorStairStringer> hardwiredStringer(const StairHardwiredStringer& from)
{
  auto stringer = std::make_unique<QorStairStringer>();
  stringer->setType(from.type);
  stringer->setAnchorType(from.anchor);
  stringer->setWidth(from.width);
  // The table has a single waist value, so A and B get the same thickness.
  stringer->setWaistThicknessA(from.waist);
  stringer->setWaistThicknessB(from.waist);
  // A negative value skips the setter, and the stringer keeps what its constructor gave it. Zero
  // counts as a real value and is set.
  if (from.offset >= 0.0)
    stringer->setOffset(from.offset);
  if (from.total >= 0.0) {
    stringer->setTotalThicknessA(from.total);
    stringer->setTotalThicknessB(from.total);
  }
  return stringer;
}

// Builds a style that is not yet in any dictionary; the caller owns it until it is handed to
// setAt.
std::unique_ptr<QorDbStairStyle> hardwiredStyle(const StairHardwiredStyle& from,
                                                KyDbDatabase* database)
{
  auto style = std::make_unique<QorDbStairStyle>();
  // The defaults come first, so that the values set below are not overwritten by them.
  style->setObjectDefaults(database);
  style->setDescription(from.description);
  style->setFlag(QorDbStairStyle::kOpenRisers, from.openRisers);
  // "Wood1" sets 2.0 here; the other five styles carry -1.0 and keep the nosing length they
  // already have.
  if (from.nosing >= 0.0)
    style->setNosingLength(from.nosing);
  for (const StairHardwiredStringer& stringer : from.stringers)
    style->appendStringer(hardwiredStringer(stringer));
  return style;
}

} // namespace

bool QorUiCmdStairStyle::onContextMenuCommand(unsigned id)
{
  // The id is tested first, so a foreign menu item sends nothing. For the group's own item the
  // result is that of sending the command.
  return id == kStairStyleMenuItem && sendCommandString(kStairStyleLocalName, true);
}

void QorUiCmdStairStyle::registerCommands(KyEdCommandStack*, const char*)
{
  addStairCommands(*this, kStairStyleCommands);
}

bool QorUiCmdStairStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                     CWnd* parent, bool* handled)
{
  return editOneStyle<QorUiPsStairStyle>(QorDictStairStyle::desc(), cls, ids, parent, handled);
}

void QorUiCmdStairStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictStairStyle::desc());
}

std::span<const QorStairCommandRow> QorUiCmdStairStyle::commands()
{
  return kStairStyleCommands;
}

void QorUiCmdStairStyle::addHardwiredStyles()
{
  // Both checks come before the first style is built, so a refused drawing or an unusable
  // dictionary is left untouched.
  if (qorRefuseNewerDrawing())
    return;
  KyDbDatabase* database = qorWorkingDatabase();
  QorDictStairStyle styles(database);
  if (!styles.isValid(false))
    return;
  for (const StairHardwiredStyle& from : kStairHardwiredStyles) {
    // Looking the name up first keeps a user's own style of that name. A second run over the same
    // drawing therefore only reports the names it finds.
    if (styles.has(from.name)) {
      kyutPrintf("\nstair style \"%s\" already there.", from.name);
      continue;
    }
    // setAt takes over the new style. A result other than eOk prints nothing, and the loop goes on
    // with the next style.
    if (styles.setAt(from.name, hardwiredStyle(from, database)) == Kymo::eOk)
      kyutPrintf("\nHardwired stair style \"%s\".", from.name);
  }
}

void QorUiCmdStairWinderStyle::registerCommands(KyEdCommandStack*, const char*)
{
  addStairCommands(*this, kStairWinderStyleCommands);
}

bool QorUiCmdStairWinderStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                           CWnd* parent, bool* handled)
{
  return editOneStyle<QorUiPsStairWinderStyle>(QorDictStairWinderStyle::desc(), cls, ids, parent,
                                               handled);
}

void QorUiCmdStairWinderStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictStairWinderStyle::desc());
}

std::span<const QorStairCommandRow> QorUiCmdStairWinderStyle::commands()
{
  return kStairWinderStyleCommands;
}

void qorStairStyleCommand()
{
  qorEditStyleDictionary<QorDictStairStyle, QorUiDlgStairStyleDict>();
}

void qorStairStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  // The prompt accepts stairs only. Any result other than a picked value, such as a cancel, ends
  // the command before the editor opens.
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickStairForStyleText).c_str());
  pick.addClass(QorDbStair::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  qorEditStyleOfElement<QorDbStair, QorDbStairStyle, QorDictStairStyle, QorUiDlgStairStyleDict>(
      pick.objectId());
}

void qorStairStyleCommandLine()
{
  QorUiScrStairStyle screen;
  screen.run();
}

void qorStairWinderStyleCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictStairWinderStyle winders(qorWorkingDatabase());
  bool handled = false;
  // The dictionary has to be valid and a command manager present, or the command ends quietly.
  // `handled` is needed for the call, but its answer is not used here.
  if (QorUiCmdMgr* manager = qorVerbixCommandManager(); winders.isValid(false) && manager)
    manager->editDictionary(winders, nullptr, &handled);
}
