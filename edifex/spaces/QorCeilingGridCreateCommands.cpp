// QorCeilingGridCreateCommands.cpp - "QorCeilingGridAdd", "-QorCeilingGridAdd"
// and "QorCeilingGridAddSelected": the ceiling grid jig run from the
// last-used values or from a picked grid.
#include "QorCeilingGridCreateCommands.h"

#include <array>

#include "EdifexApp.h"
#include "QorDbCeilingGrid.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptCeilingGridCreateEx.h"

namespace {

constexpr unsigned kCeilingGridPickToMatch = 7296;
constexpr unsigned kCeilingGridCustomRefused = 7315;

void ceilingGridAddCommand()
{
  qorCeilingGridAdd(true);
}
void ceilingGridAddCommandLine()
{
  qorCeilingGridAdd(false);
}

#define QOR_CEILING_GRID_ADD_PROMPTS                                                               \
  "Insertion point or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/SEt/SNap/Match/Undo]:\n"      \
  "  (a radial grid: [Radius/Angle/Inside/XSpacing/Bay/...]; XCount and YCount for a direction "   \
  "divided by count; SIze and Grid accepted)\n"                                                    \
  "Opposite corner, or outer radius then inside radius (when set on screen):\n"                    \
  "Rotation <0>:"

constexpr std::array kCeilingGridCreateCommands = {
    QorOpeningCommandRow{"QorCeilingGridAdd", 1822, KyEd::kInterruptible, false,
                         &ceilingGridAddCommand,
                         "Places ceiling grids one after another with their settings on the "
                         "property palette.",
                         QOR_CEILING_GRID_ADD_PROMPTS},
    QorOpeningCommandRow{
        "QorCeilingGridAddSelected", 7295, KyEd::kInterruptible | KyEd::kUsePickSet, false,
        &qorCeilingGridAddSelected, "Places ceiling grids made like a ceiling grid picked first.",
        "Select a ceiling grid to take its settings from:\n(then the prompts "
        "of QorCeilingGridAdd)"},
    QorOpeningCommandRow{"-QorCeilingGridAdd", 1823, 0, false, &ceilingGridAddCommandLine,
                         "Places ceiling grids one after another at the command line.",
                         QOR_CEILING_GRID_ADD_PROMPTS},
};

} // namespace

void qorCeilingGridAdd(bool withPalette)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPromptCeilingGridCreateEx prompt;
  prompt.run(true, withPalette);
}

void qorCeilingGridAddSelected()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kCeilingGridPickToMatch).c_str());
  pick.addClass(QorDbCeilingGrid::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  if (qorIsCustomLayoutGrid2d(pick.objectId())) {
    qorPrintMessage(qorEdifexAppName(), kCeilingGridCustomRefused);
    return;
  }
  QorUiPromptCeilingGridCreateEx prompt;
  prompt.matchObject(pick.objectId());
  prompt.run(false, true);
}

void QorUiCmdCeilingGridCreate::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kCeilingGridCreateCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdCeilingGridCreate::commands()
{
  return kCeilingGridCreateCommands;
}
