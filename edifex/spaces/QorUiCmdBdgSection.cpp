// QorUiCmdBdgSection.cpp - the building section commands registered with the
// host, by command and by "QorBldgSection" keyword.
#include "QorUiCmdBdgSection.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbEntity.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "QorBdgLineCommands.h"
#include "QorDb2dSection.h"
#include "QorDbAccessUtils.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorEdUtils.h"
#include "QorEdifexSectionCommands.h"
#include "QorObjRelGraph.h"
#include "QorSpaces.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"

namespace {

// The first two are fetched as prompt texts by the functions below; the last is passed on as a
// number to the keyword loop.
enum BdgSectionText : unsigned {
  kSelectResults = 5949,
  kPickResult = 6710,
  kBdgSectionKeywordPrompt = 6011,
};
// Loaded by getContextMenu for building sections.
constexpr unsigned kSectionMenu = 2436;

/// Building sections and 2d sections alike.
void addResultClasses(QorUiPrEntitySet& prompt)
{
  // Shared by the properties and update commands, so a result that one accepts can also be picked
  // for the other.
  prompt.addClass(QorDbBdgSection::desc(), 0);
  prompt.addClass(QorDb2dSection::desc(), 0);
}

/// Both kinds go to the palette, which shows each by its own class.
void showBdgSectionProperties()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectResults).c_str());
  addResultClasses(select);
  // An answered prompt can still carry no objects, so the set is checked too; without that the
  // palette would open for nothing.
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  // The palette is brought up before the ids are handed to it.
  qorShowPropertyPalette();
  qorHandIdsToPalette(KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end()));
}

/// The picked result cut again from its own line and objects.
void updateBdgSection()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickResult).c_str());
  addResultClasses(pick);
  // A cancelled pick and a null id both end the command quietly; whatever there is to report about
  // the update is left to the called function.
  if (pick.acquire() == kQorPromptValue && !pick.objectId().isNull())
    qorUpdateBdgSectionSaying(pick.objectId());
}

// Needed before its body because the command table stores its address.
void bdgSectionKeywordCommand();

constexpr std::array kSectionCommands = {
    QorOpeningCommandRow{"QorBldgSection", 1812, KyEd::kRedraw, true, &bdgSectionKeywordCommand,
                         "Runs the building section commands by keyword until Enter.",
                         "Building section command [Properties/Update]:"},
    QorOpeningCommandRow{"QorBldgSectionProps", 1819, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showBdgSectionProperties,
                         "Shows the selected building sections and 2d sections on the property "
                         "palette.",
                         "Select building sections:"},
    QorOpeningCommandRow{"QorBldgSectionUpdate", 1820, KyEd::kUsePickSet, true, &updateBdgSection,
                         "Cuts a building section or 2d section again from its line and the "
                         "objects it was made from, where it stands.",
                         "Select a building section to update:"},
};

// Both keywords call the functions of the command rows directly, so a change to either function
// shows in the command and in the keyword prompt.
constexpr QorOpeningKeyword kSectionKeywords[] = {
    {5205, "Properties", 4618, &showBdgSectionProperties},
    {5206, "Update", 4619, &updateBdgSection},
};

void bdgSectionKeywordCommand()
{
  qorRunOpeningKeywords(kBdgSectionKeywordPrompt, kSectionKeywords);
}

// Entry first, command number second: 2603 and 1034 both run 1820, the update row, and 1033 runs
// 1819, the properties row. Renumbering a row means changing it here as well.
constexpr QorOpenFillerMenuItem kSectionMenuItems[] = {
    {2603, 1820}, {1034, 1820}, {1033, 1819}, {2502, 1836}, {2563, 1843}, {2508, 1640},
};

/// The first section line (or elevation line) of the drawing that opens.
KyDbObjectId firstOpeningLine(KyDbDatabase* db)
{
  // A drawing without a relation graph gives a null id, which the caller treats like a drawing
  // without lines.
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(db);
  if (!graph)
    return {};
  KyDbObjectIdArray lines;
  graph->getObjectsOfClass(QorDbBdgSectionLine::desc(), lines, false);
  // Ids that do not open for reading are passed over. The guard lives only for one turn of the
  // loop, so the caller gets an id and no open object.
  for (KyDbObjectId id : lines)
    if (KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead); line)
      return id;
  return {};
}

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdBdgSection::getContextMenu(const KyRxClass* cls,
                                                              const KyDbObjectIdArray&)
{
  // Goes by the class alone and ignores the ids; a null class or one not derived from the building
  // section gets no menu, though the commands above also take 2d sections.
  if (!cls || !cls->isDerivedFrom(QorDbBdgSection::desc()))
    return nullptr;
  return loadMenu(kSectionMenu);
}

bool QorUiCmdBdgSection::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kSectionMenuItems, id);
}

void QorUiCmdBdgSection::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kSectionCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdBdgSection::commands()
{
  return kSectionCommands;
}

bool QorUiCmdBdgSection::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                                int, bool* result)
{
  // Only the building section class is named here, narrower than the selection of the properties
  // command.
  return qorEditBdgObjects(QorDbBdgSection::desc(), cls, ids, result);
}

int QorUiCmdBdgSection::approveObject(KyRxObject* object)
{
  auto* result = QorDbBdgSection::cast(object);
  // The drawing is searched only when the cast succeeds. Otherwise the id stays null, so the
  // single test below covers both a wrong object and a missing line, and result is not null after
  // it.
  const KyDbObjectId line = result ? firstOpeningLine(qorWorkingDatabase()) : KyDbObjectId();
  if (line.isNull())
    return 3;
  // Set before the extents are asked for, so they are measured with the line already in place.
  result->setClipVolumeId(line);
  KyDbExtents extents;
  KyGeMatrix3d centred;
  if (result->getGeomExtents(extents) == Kymo::eOk) {
    // Half the diagonal added to the lower corner: extents from (2,0,0) to (6,4,2) give the centre
    // (4,2,1) and a move by (-4,-2,-1).
    const KyGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    centred = KyGeMatrix3d::translation(KyGePoint3d::kOrigin - centre);
  }
  // Runs even when the extents could not be had; the matrix is then still the default one, and the
  // sample is accepted all the same.
  result->setEcs(centred);
  return 0;
}

void QorUiCmdBdgSection::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbBdgSection::desc());
}
