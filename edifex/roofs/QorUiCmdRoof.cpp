// QorUiCmdRoof.cpp - the roof commands registered with the host, by command
// and by "QorRoof" keyword, and the group's answers for roofs.
#include "QorUiCmdRoof.h"

#include <array>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "QorDbRoof.h"
#include "QorPanelsDocReactor.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolRoof.h"
#include "QorUiDlgRoofEditEdge.h"
#include "QorUiDlgRoofModify.h"
#include "QorUiPromptRoofConvert.h"
#include "QorUiPromptRoofCreateEx.h"

namespace {

// Ties each roof command to the function that runs it and answers the host's questions about
// roofs. kRoofCommands is the central table: registerCommands and commands() both hand it on, so a
// new row reaches both. The "QorRoof" command runs a second table of keywords that leads to the
// same functions. Right-clicking a roof goes through getContextMenu, and the id picked there
// returns through onContextMenuCommand, which looks to kRoofMenuItems.
constexpr unsigned kRoofContextMenu = 2434;
constexpr unsigned kRoofSelectText = 5957;
constexpr unsigned kRoofKeywordPrompt = 6077;

void addRoofByCorners()
{
  // The prompt lives for one run of the command, so nothing it holds carries over to the next.
  QorUiPromptRoofCreateEx prompt;
  prompt.run(true, true);
}

void convertToRoof()
{
  QorUiPromptRoofConvert prompt;
  prompt.run();
}

/// The conversion with the roof tool last used in the drawing; nothing
/// when that is no roof tool.
void convertWithRoofTool()
{
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  // The order matters: the map and document are tested before the call that uses them, and
  // `recorded` after it, since a successful call may still leave no tool.
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return;
  // The cast gives null for a tool of another kind, which ends the command quietly. `recorded`
  // keeps its reference until the function returns, so the tool outlives the prompt that points to
  // it.
  if (auto* tool = dynamic_cast<QorToolRoof*>(qorToolOf(recorded))) {
    QorUiPromptRoofConvert prompt(tool);
    prompt.run();
  }
}

void showRoofProperties()
{
  qorShowOpeningProperties(QorDbRoof::desc(), kRoofSelectText);
}

// Declared ahead because kRoofCommands takes its address, while its body needs the keyword table
// that follows.
void roofKeywordFrontEnd();

// The number after each name is what kRoofMenuItems refers to, so the two must change together.
// The "QorRoof" row spells out its keywords in its prompt text, which has to match
// kRoofFrontEndKeywords.
constexpr std::array kRoofCommands = {
    QorOpeningCommandRow{"QorRoof", 1681, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &roofKeywordFrontEnd, "Runs the roof commands by keyword until Enter.",
                         "Roof command [Add/Properties]:"},
    QorOpeningCommandRow{
        "QorRoofAdd", 1676, KyEd::kInterruptible, true, &addRoofByCorners,
        "Draws a roof corner by corner, its edge values on the palette; Enter builds it.",
        "Roof corner or [Shape/Gable/Overhang/overhangValue/PHeight/PRise/PSlope/UHeight/URise/"
        "USlope/Match/Undo]:"},
    QorOpeningCommandRow{
        "QorRoofConvert", 1677, KyEd::kUsePickSet | KyEd::kRedraw, true, &convertToRoof,
        "Puts one roof over the picked walls and polylines, on their outer outline.",
        "Select walls and polylines:\nErase the walls and polylines? [Yes/No] <No>:"},
    QorOpeningCommandRow{
        "-QorRoofModify", 1679, KyEd::kUsePickSet, true, &qorRoofModifyCommand,
        "Changes the selected roofs' shape, overhang, heights, slopes and rises in "
        "a dialog beside the command line; Enter applies it.",
        "Select roofs:\nModify roofs [Shape/overhangValue/Overhang/PHeight/PRise/"
        "PSlope/UHeight/URise/USlope/Match]:"},
    QorOpeningCommandRow{"QorRoofProps", 1680, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showRoofProperties, "Shows the selected roofs on the palette.",
                         "Select roofs:"},
    QorOpeningCommandRow{"QorRoofEditEdges", 1712, 0, true, &qorRoofEditEdgesCommand,
                         "Edits the picked edges of one roof and their faces in two lists.",
                         "Select a roof edge:"},
    QorOpeningCommandRow{
        "QorRoofToolToLinework", 1525, KyEd::kUsePickSet | KyEd::kRedraw, true,
        &convertWithRoofTool,
        "Puts one roof over the picked walls and polylines as QorRoofConvert, with the values "
        "of the roof tool last used in the drawing; nothing without one.",
        "Select walls and polylines:\nErase the walls and polylines? [Yes/No] <No>:"},
};

// Both rows point to the functions behind QorRoofAdd and QorRoofProps, so a keyword and its
// command cannot drift apart.
constexpr QorOpeningKeyword kRoofFrontEndKeywords[] = {
    {5687, "Add", 5086, &addRoofByCorners},
    {5692, "Properties", 5091, &showRoofProperties},
};

void roofKeywordFrontEnd()
{
  qorRunOpeningKeywords(kRoofKeywordPrompt, kRoofFrontEndKeywords);
}

// Each pair leads from a menu id to a command number: 1030 goes to 1679, the number of
// "-QorRoofModify". Two ids may share a command, as 1029 and 2580 do with 1712.
constexpr QorOpenFillerMenuItem kRoofMenuItems[] = {
    {1028, 1676}, {1030, 1679}, {1031, 1680}, {1029, 1712}, {2580, 1712},
    {2465, 1805}, {2502, 1836}, {2563, 1843}, {2508, 1640},
};

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdRoof::getContextMenu(const KyRxClass* cls,
                                                        const KyDbObjectIdArray&)
{
  // A null class is turned away before it is asked anything. Classes derived from the roof get the
  // menu too; the selected ids play no part.
  if (!cls || !cls->isDerivedFrom(QorDbRoof::desc()))
    return nullptr;
  return loadMenu(kRoofContextMenu);
}

bool QorUiCmdRoof::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kRoofMenuItems, id);
}

void QorUiCmdRoof::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kRoofCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdRoof::commands()
{
  // The span points into a table with static storage, so it stays valid after the call.
  return kRoofCommands;
}

bool QorUiCmdRoof::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                          bool* result)
{
  return qorShowOpeningSelection(QorDbRoof::desc(), cls, ids, result);
}

int QorUiCmdRoof::approveObject(KyRxObject* object)
{
  // Null is kept from the cast, and anything but a roof is answered with 3 and left unchanged.
  auto* roof = object ? QorDbRoof::cast(object) : nullptr;
  if (!roof)
    return 3;
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  roof->setDatabaseDefaults(db);
  roof->setObjectDefaults(db);
  // The roof gets a default set of edges after its defaults from the working database. The
  // recomputation comes last because it has to see both.
  QorRoofEdges edges;
  edges.setDefault();
  roof->setEdges(edges);
  roof->recompute();
  return 0;
}

void QorUiCmdRoof::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Appends only, so classes already in the caller's list stay.
  classes.push_back(QorDbRoof::desc());
}
