// QorUiCmdWallStyle.cpp - the wall style commands registered with the host.
#include "QorUiCmdWallStyle.h"

#include <array>

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorStyleDictionaryCommands.h"
#include "QorUiPrEntity.h"
#include "QorUiPsWallPartStyles.h"
#include "QorUiPsWallStyle.h"
#include "QorUiScrWallStyle.h"

namespace {

// Ties the wall style commands to the host through one constant table of command rows.
// Registration and the public listing both read that table, while a context menu item sends the
// first command by its text number. An edit request for a single style skips the commands and
// opens the style's sheet directly. The two free functions are what the first two rows run: one
// opens the dictionary editor, the other first has a wall picked and opens the editor on its
// style.
constexpr unsigned kWallStyleMenuItem = 1063;
constexpr unsigned kWallStyleLocalName = 1909;
constexpr unsigned kPickWallForStyleText = 4155;

// The first row takes its text number from the constant the context menu handler sends, so the
// menu item and the command stay in step when that number changes.
constexpr std::array kWallStyleCommands = {
    QorOpeningCommandRow{"QorWallStyle", kWallStyleLocalName, 0, false, &qorWallStyleCommand,
                         "Opens the wall style editor: New, Copy, Edit, Purge and renaming of the "
                         "drawing's wall styles, with a sample wall of the selected one.",
                         ""},
    QorOpeningCommandRow{"QorWallStyleEdit", 1910, KyEd::kUsePickSet, false,
                         &qorWallStyleEditCommand,
                         "Opens the wall style editor of the picked wall's drawing with the "
                         "wall's style selected.",
                         "Select a wall:"},
    QorOpeningCommandRow{
        "-QorWallStyle", 1728, KyEd::kModal, true, &qorCmdWallStyleCommandLine,
        "Makes, copies, edits and purges wall styles at the command line: a style's name, "
        "description, endcap style, opening endcap styles and components.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Wall style [Name/Description/Endcap/Component/OpeningEndcapStyles]:\n"
        "  Component: Components [Add/Remove/List/Edit]: (Remove with two or more)\n"
        "  Edit: Component to edit (1 to n):, Component [Name/Priority/Edge/Width/Bottom/Top]:\n"
        "  Edge, Width: Width or [BaseWidth] <current>:, then after BaseWidth the fixed part,\n"
        "    Combine the base width by [Plus/Minus/Divide/Times] <current>:, Operand <current>:\n"
        "  Bottom, Top: Elevation offset <current>:, Measured from "
        "[Top/Height/Line/Bottom] <current>:\n"
        "  OpeningEndcapStyles: Opening endcap styles for "
        "[Openings/Windows/Doors/Assemblies] <Openings>:"},
};

} // namespace

bool QorUiCmdWallStyle::onContextMenuCommand(unsigned id)
{
  // For another id the && stops before anything is sent and the answer is false; for 1063 the
  // answer is whatever sending the command returns.
  return id == kWallStyleMenuItem && sendCommandString(kWallStyleLocalName, true);
}

void QorUiCmdWallStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kWallStyleCommands);
}

bool QorUiCmdWallStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                    CWnd* parent, bool* handled)
{
  // The class compared is the dictionary accessor's, not the style's, and exactly one id is
  // accepted. On a refusal `handled` keeps its old value; otherwise it tells whether OK closed the
  // sheet.
  return qorEditOneWallPartStyle<QorUiPsWallStyle>(QorDictWallStyle::desc(), cls, ids, parent,
                                                   handled);
}

void QorUiCmdWallStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Must name the class that editObjects compares with, or a style offered here would be refused
  // there.
  classes.push_back(QorDictWallStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdWallStyle::commands()
{
  return kWallStyleCommands;
}

void qorWallStyleCommand()
{
  qorEditStyleDictionary<QorDictWallStyle, QorUiDlgWallStyleDict>();
}

void qorWallStyleEditCommand()
{
  // Checked before the prompt, so that nobody picks a wall for an editor that will not open.
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickWallForStyleText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  // A cancelled or empty pick ends the command here; the picked id is read only after a value was
  // given.
  if (pick.acquire() != kQorPromptValue)
    return;
  qorEditStyleOfElement<QorDbWall, QorDbWallStyle, QorDictWallStyle, QorUiDlgWallStyleDict>(
      pick.objectId());
}
