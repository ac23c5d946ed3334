// QorUiCmdBdgElevLine.cpp - the elevation line commands registered with the
// host, by command and by "QorBldgElevationLine" keyword.
#include "QorUiCmdBdgElevLine.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdSysVar.h"
#include "KyGePlane.h"
#include "QorBdgLineCommands.h"
#include "QorDbAccessUtils.h"
#include "QorDbBdgSectionLine.h"
#include "QorEdifexSectionCommands.h"
#include "QorSpaces.h"
#include "QorUiPrompt.h"

namespace {

// The two point prompts are looked up with qorEdifexText when the command runs; the keyword
// prompt's number goes to qorRunOpeningKeywords as it is.
enum ElevationLineText : unsigned {
  kElevationFirstPoint = 3490,
  kElevationSecondPoint = 3489,
  kElevationKeywordPrompt = 6010,
};

// A function rather than a stored pointer, so that the constant kind below can hold its address
// and desc() is called when the class is asked for.
const KyRxClass* elevationLineClass()
{
  return QorDbBdgElevLine::desc();
}
// Passed to each shared line routine this group calls, which is how generate, properties, reverse,
// menu and sample know they deal with elevation lines.
constexpr QorBdgLineKind kElevationLineKind = {&elevationLineClass, 6268, 5947, 4320, 2428};

/// Both sides reach as far as the points lie apart; two equal points make
/// nothing and say nothing.
void addElevationLine()
{
  QorUiPromptPoint askFirst(qorEdifexText(kElevationFirstPoint).c_str(), nullptr);
  if (askFirst.acquire() != kQorPromptValue)
    return;
  // The first point goes in as it was answered, in UCS coordinates; both answers are turned to
  // world coordinates only after the second prompt has succeeded.
  QorUiPromptPoint askSecond(qorEdifexText(kElevationSecondPoint).c_str(), nullptr,
                             askFirst.point());
  if (askSecond.acquire() != kQorPromptValue)
    return;
  const KyGePoint3d first = kyedUcsToWorld(askFirst.point());
  KyGePoint3d second = kyedUcsToWorld(askSecond.point());
  KyDbDatabase* db = qorWorkingDatabase();
  // The UCS axes are crossed for the Z of the user's plane, so a line drawn in a tilted UCS stands
  // on that plane and not on the world's.
  const KyGeVector3d normal = db->ucsxdir().crossProduct(db->ucsydir()).normal();
  // Drops the second point onto the plane through the first. With normal (0,0,1), first (0,0,0)
  // and second (3,4,2), the dot product is 2, the point becomes (3,4,0) and the depth passed on
  // below is 5, not the slanted distance.
  second -= normal * normal.dotProduct(second - first);
  // Tested after the flattening, so a second point straight above the first also counts as equal
  // and ends the command.
  if (first.isEqualTo(second))
    return;
  qorAddBdgElevationLine(first, second, KyGePlane(first, normal), first.distanceTo(second));
}

void generateElevation()
{
  qorGenerateFromBdgLine(kElevationLineKind);
}
void showElevationLineProperties()
{
  qorShowBdgLineProperties(kElevationLineKind);
}
void reverseElevationLines()
{
  qorReverseBdgLines(kElevationLineKind);
}
// Declared ahead because the command table takes its address, while its body stands below the
// keyword table it runs.
void elevationLineKeywordCommand();

// The second field of a row is the number by which the menu table below names the command; change
// the two together.
constexpr std::array kElevationLineCommands = {
    QorOpeningCommandRow{"QorBldgElevationLine", 1807, KyEd::kRedraw, true,
                         &elevationLineKeywordCommand,
                         "Runs the elevation line commands by keyword until Enter.",
                         "Elevation line command [Add/Properties/Reverse/Generate]:"},
    QorOpeningCommandRow{"QorBldgElevationLineAdd", 1808, KyEd::kModal, true, &addElevationLine,
                         "Adds a building elevation line between two points, labelled at its "
                         "middle, both sides as deep as the points lie apart.",
                         "First point:\nSecond point:"},
    QorOpeningCommandRow{"QorBldgElevationLineGenerate", 1809, KyEd::kUsePickSet, true,
                         &generateElevation,
                         "Generates a 2d or 3d building elevation of the selected objects from an "
                         "elevation line, placed at a point.",
                         "Select an elevation line:\nSelect objects:\nPlacement point:\nResult "
                         "[2d/3d] <2d>:"},
    QorOpeningCommandRow{"QorBldgElevationLineProps", 1810, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showElevationLineProperties,
                         "Shows the selected elevation lines on the property palette.",
                         "Select elevation lines:"},
    QorOpeningCommandRow{"QorBldgElevationLineReverse", 1811, KyEd::kUsePickSet, true,
                         &reverseElevationLines,
                         "Runs each selected elevation line the other way; its sides and label "
                         "follow.",
                         "Select elevation lines:"},
};

// Listed in the order the keyword prompt offers them, not by number, and calling the same
// functions as the command rows, so both ways in behave alike.
constexpr QorOpeningKeyword kElevationLineKeywords[] = {
    {5196, "Add", 4609, &addElevationLine},
    {5198, "Properties", 4611, &showElevationLineProperties},
    {5199, "Reverse", 4612, &reverseElevationLines},
    {5197, "Generate", 4610, &generateElevation},
};

void elevationLineKeywordCommand()
{
  qorRunOpeningKeywords(kElevationKeywordPrompt, kElevationLineKeywords);
}

// Pairs a menu entry with a command number: 2519 and 1017 both lead to 1809, the generate row.
// 1577 and 1569 are no rows of this group but the live section commands in the section line
// group's table.
constexpr QorOpenFillerMenuItem kElevationLineMenuItems[] = {
    {2519, 1809}, {1017, 1809}, {1015, 1810}, {1001, 1808}, {2506, 1811}, {2507, 1577},
    {2503, 1569}, {2502, 1836}, {2563, 1843}, {2508, 1640}, {7273, 7274},
};

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdBdgElevLine::getContextMenu(const KyRxClass* cls,
                                                               const KyDbObjectIdArray& ids)
{
  return qorBdgLineContextMenu(*this, kElevationLineKind, cls, ids);
}

bool QorUiCmdBdgElevLine::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kElevationLineMenuItems, id);
}

void QorUiCmdBdgElevLine::registerCommands(KyEdCommandStack*, const char*)
{
  // The stack and group name handed in are not used; the table alone decides what is registered.
  qorAddOpeningCommands(*this, kElevationLineCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdBdgElevLine::commands()
{
  // The span stays valid after the return because the table has static storage.
  return kElevationLineCommands;
}

bool QorUiCmdBdgElevLine::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                                 int, bool* result)
{
  return qorEditBdgObjects(QorDbBdgElevLine::desc(), cls, ids, result);
}

int QorUiCmdBdgElevLine::approveObject(KyRxObject* object)
{
  return qorSetUpSampleBdgLine(kElevationLineKind, object);
}

void QorUiCmdBdgElevLine::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbBdgElevLine::desc());
}
