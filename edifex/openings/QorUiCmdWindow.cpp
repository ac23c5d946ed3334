// QorUiCmdWindow.cpp - the window commands registered with the host; only
// those whose handlers exist are offered.
#include "QorUiCmdWindow.h"

#include <array>

#include "EdifexApp.h"
#include "QorDbOpenings.h"
#include "QorUiPromptOpenFillerCreateEx.h"

namespace {

constexpr unsigned kPickWindowText = 4156;
constexpr unsigned kSelectWindowsText = 5959;

void addWindows()
{
  qorRunOpenFillerAdd<QorUiPromptWindowCreateEx>(true);
}
void addWindowsCommandLine()
{
  qorRunOpenFillerAdd<QorUiPromptWindowCreateEx>(false);
}
void addSelectedWindows()
{
  qorRunOpenFillerAddSelected<QorUiPromptWindowCreateEx>(QorDbWindow::desc(), kPickWindowText);
}
void showWindowProperties()
{
  qorShowOpeningProperties(QorDbWindow::desc(), kSelectWindowsText);
}

constexpr const char* kWindowAddPrompts = QOR_OPEN_FILLER_ADD_PROMPTS("SIll");
constexpr std::array kWindowCommands = {
    QorOpeningCommandRow{
        "QorWindowAdd", 1937, KyEd::kInterruptible | KyEd::kUsePickSet, false, &addWindows,
        "Places windows along a wall, their settings on the property palette.", kWindowAddPrompts},
    QorOpeningCommandRow{"QorWindowProps", 1939, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showWindowProperties,
                         "Shows the selected windows on the property palette.", "Select windows:"},
    QorOpeningCommandRow{"-QorWindowAdd", 1729, KyEd::kInterruptible, false, &addWindowsCommandLine,
                         "Places windows along a wall at the command line.", kWindowAddPrompts},
    QorOpeningCommandRow{"QorWindowAddSelected", 1942, KyEd::kInterruptible | KyEd::kUsePickSet,
                         true, &addSelectedWindows,
                         "Places windows like a window picked first, in its wall.",
                         "Select a window to take its settings from:\n(then the prompts of "
                         "QorWindowAdd, without the wall)"},
};

} // namespace

void QorUiCmdWindow::registerCommands(KyEdCommandStack*, const char*)
{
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
  classes.push_back(QorDbWindow::desc());
}
