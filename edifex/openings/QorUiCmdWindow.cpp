// QorUiCmdWindow.cpp - the window commands registered with the host; only
// those whose handlers exist are offered.
#include "QorUiCmdWindow.h"

#include <array>

#include "EdifexApp.h"
#include "QorDbOpenings.h"
#include "QorOpeningDisplayPages.h"
#include "QorOpeningProfileCommands.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiCmdWindowStyle.h"
#include "QorUiDlgOpenFillerModify.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPromptOpenFillerCreateEx.h"

namespace {

// Ties the window commands to the helpers shared by the opening commands: the functions here
// mostly supply the window class, a prompt text and a table, and the helpers do the work. One
// table of command rows feeds both registration and the public list of commands. A second table
// drives the keyword loop of "QorWindow", and a third maps context menu items to command numbers.
// A new command may therefore need a row in up to three tables, with the same handler or number in
// each.
constexpr unsigned kPickWindowText = 4156;
constexpr unsigned kSelectWindowsText = 5959;
constexpr unsigned kWindowPromptText = 6201;
constexpr unsigned kModifyWindowsText = 5855;

void addWindows()
{
  // The flag is the one difference from the command-line form below: true brings the property
  // palette, false leaves the prompts to the command line.
  qorRunOpenFillerAdd<QorUiPromptWindowCreateEx>(true);
}
void addWindowsCommandLine()
{
  qorRunOpenFillerAdd<QorUiPromptWindowCreateEx>(false);
}
void addSelectedWindows()
{
  // The picked window supplies the settings, so the class passed here restricts what the pick is
  // for, and the prompt class is the same one that the plain add commands use.
  qorRunOpenFillerAddSelected<QorUiPromptWindowCreateEx>(QorDbWindow::desc(), kPickWindowText);
}
void modifyWindows()
{
  qorRunOpeningModify<QorUiPromptOpenFillerModify>(QorDbWindow::desc(), kModifyWindowsText, false,
                                                   true);
}
void showWindowProperties()
{
  qorShowOpeningProperties(QorDbWindow::desc(), kSelectWindowsText);
}

constexpr const char* kWindowAddPrompts = QOR_OPEN_FILLER_ADD_PROMPTS("SIll");
// The number after each name is what the context menu table refers to, so a row renumbered here
// has to be renumbered there too. Rows can be reordered freely as far as the menu is concerned,
// because it goes by number and not by position.
constexpr std::array kWindowCommands = {
    QorOpeningCommandRow{"QorWindow", 1936, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &qorWindowCommand, "Runs the window commands by keyword until Enter.",
                         "Window command [Add/Properties/STyles/Hinge/SWing]:"},
    QorOpeningCommandRow{
        "QorWindowAdd", 1937, KyEd::kInterruptible | KyEd::kUsePickSet, false, &addWindows,
        "Places windows along a wall, their settings on the property palette.", kWindowAddPrompts},
    QorOpeningCommandRow{"QorWindowProps", 1939, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showWindowProperties,
                         "Shows the selected windows on the property palette.", "Select windows:"},
    QorOpeningCommandRow{"-QorWindowAdd", 1729, KyEd::kInterruptible, false, &addWindowsCommandLine,
                         "Places windows along a wall at the command line.", kWindowAddPrompts},
    QorOpeningCommandRow{"-QorWindowModify", 1730, 0, true, &modifyWindows,
                         "Changes the selected windows at once, in the dialog or by keyword.",
                         "Select windows:\nWindow values [Style/Width/HEight/Rise/HEAd/SIll/Match] "
                         "(Opening: the open percentage; Enter applies)"},
    QorOpeningCommandRow{"QorWindowAddSelected", 1942, KyEd::kInterruptible | KyEd::kUsePickSet,
                         true, &addSelectedWindows,
                         "Places windows like a window picked first, in its wall.",
                         "Select a window to take its settings from:\n(then the prompts of "
                         "QorWindowAdd, without the wall)"},
};

// Handlers are called directly from here, not through their command names, so a keyword works
// without a command row of its own. Hinge, SWing and the style entries borrow the handlers of
// other command groups. The two rows that end in false, Modify and Hardwire, are the ones absent
// from the keyword list in the help of "QorWindow".
constexpr QorOpeningKeyword kWindowKeywords[] = {
    {5329, "Add", 4742, &addWindows},
    {5332, "Modify", 4745, &modifyWindows, false},
    {5333, "Properties", 4746, &showWindowProperties},
    {5334, "STyles", 4747, &QorUiCmdWindowStyle::showWindowStyles},
    {5331, "Hinge", 4744, &QorUiCmdOpeningBase::flipHinge},
    {5335, "SWing", 4748, &QorUiCmdOpenFiller::flipSwing},
    {5330, "Hardwire", 4743, &QorUiCmdWindowStyle::createSampleWindowStyles, false},
};

constexpr unsigned kWindowMenu = 2443;
// These two item numbers are named because the menu builder receives them separately, besides
// their rows in the table below.
constexpr unsigned kWindowAddSelectedItem = 2684;
constexpr unsigned kWindowStyleEditItem = 2683;
// Each row pairs a menu item with a command number: item 1064 leads to 1937, which is
// "QorWindowAdd", and 1065 to 1730, "-QorWindowModify". The style item leads to 1941, a command
// that the window-style group registers. The 2684 row is the item kWindowAddSelectedItem, so both
// numbers must change together.
constexpr QorOpenFillerMenuItem kWindowMenuItems[] = {
    {1064, 1937},
    {1065, 1730},
    {1066, 1939},
    {kWindowStyleEditItem, 1941},
    {2684, 1942},
    {kQorShapeProfileEditItem, 1652},
    {kQorShapeProfileAddItem, 1650},
    {kQorOpeningEndcapStyleEditItem, kQorOpeningEndcapStyleEditName}};

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdWindow::getContextMenu(const KyRxClass* cls,
                                                          const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbWindow::desc(), cls, kWindowMenu, kWindowAddSelectedItem, kWindowStyleEditItem);
  // The builder may return no menu; the adjustments below dereference it or depend on the selected
  // ids, so they run just when there is one, and a null result goes back to the caller unchanged.
  if (menu) {
    qorPrepareShapeProfileMenu(*menu, ids);
    qorPruneOpeningEndcapStyleMenuItem(menu.get(), ids);
  }
  return menu;
}

bool QorUiCmdWindow::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kWindowMenuItems, id);
}

void QorUiCmdWindow::registerCommands(KyEdCommandStack*, const char*)
{
  // Registration reads the same array that commands() returns, so the two cannot drift apart.
  qorAddOpeningCommands(*this, kWindowCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdWindow::commands()
{
  return kWindowCommands;
}

bool QorUiCmdWindow::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                            bool* result)
{
  return qorShowOpeningSelection(QorDbWindow::desc(), cls, ids, result);
}

int QorUiCmdWindow::approveObject(KyRxObject* object)
{
  return qorInitNewOpening(QorDbWindow::desc(), object);
}

void QorUiCmdWindow::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  qorAppendShapeProfileClasses(QorDbWindow::desc(), classes);
}

bool QorUiCmdWindow::handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                       std::intptr_t, std::intptr_t, std::intptr_t c)
{
  // Of the three trailing values only the last is passed on; the shared handler needs no more than
  // that one.
  return qorShapeProfileClassAction(QorDbWindow::desc(), cls, other, action, c);
}

bool QorUiCmdWindow::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                      bool* allowed)
{
  return qorShapeProfileQueryClassAction(QorDbWindow::desc(), cls, other, action, allowed);
}

void QorUiCmdWindow::addPropertyPages(void* sheetExtension)
{
  qorAddOpeningDisplayPages(sheetExtension, QorOpeningDrawKind::kWindow);
}

void qorWindowCommand()
{
  // Each keyword answered at this prompt is looked up in kWindowKeywords and its handler run,
  // until the user ends the loop with Enter.
  qorRunOpeningKeywords(kWindowPromptText, kWindowKeywords);
}
