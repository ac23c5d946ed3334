// QorAnchorPlacementCommands.cpp - attaching objects to walls and space
// boundaries, moving their anchors to another wall or boundary, and swapping
// objects between grid-assembly cells.
#include "QorAnchorPlacementCommands.h"

#include <memory>
#include <optional>

#include "EdifexApp.h"
#include "KyGeMatrix3d.h"
#include "QorCoordSystems.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbOpenings.h"
#include "QorDbPolygon.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorEdifexAnchors.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kSameObjectText = 3735;
constexpr unsigned kNoCellText = 4168;
constexpr unsigned kSelectAnchoredText = 4368;
constexpr unsigned kPickWallObjectText = 3736, kPickWallText = 3737;
constexpr unsigned kPickBoundaryObjectText = 3733, kPickBoundaryText = 3734;
// The picks of the set and swap commands have texts of their own: the ids
// the group was first given name railing and curtain-wall texts already.
constexpr unsigned kPickNewBoundaryText = 3742, kPickNewWallText = 3743;
constexpr unsigned kPickFirstSwapText = 3744, kPickSecondSwapText = 3746;

/// One object of a class picked, with the point it was picked at.
struct Pick {
  KyDbObjectId id;
  KyGePoint3d point;
};

// Any prompt result other than kQorPromptValue gives nullopt, and the callers then end the command
// without a message. The point comes back in user coordinates, so callers pass it through
// qorUcsToWorldPoint before they place anything with it.
std::optional<Pick> pickOne(unsigned textId, const KyRxClass* cls)
{
  QorUiPrEntity pick(qorEdifexText(textId).c_str(), nullptr);
  pick.addClass(cls, 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return std::nullopt;
  return Pick{pick.objectId(), pick.pickPoint()};
}

/// The object and the curve it goes on; the anchor a function of the object.
template <class MakeAnchor>
void attachToCurve(unsigned objectText, unsigned targetText, const KyRxClass* target,
                   MakeAnchor makeAnchor)
{
  // Both picks are finished before anything is opened for write, so giving up at either prompt
  // leaves the object as it was.
  if (qorRefuseNewerDrawing())
    return;
  const std::optional<Pick> object = pickOne(objectText, QorDbGeo::desc());
  if (!object)
    return;
  const std::optional<Pick> curve = pickOne(targetText, target);
  if (!curve)
    return;
  // The two prompts filter by class, not by object, so the same object could come from both; it
  // would then be anchored to itself.
  if (object->id == curve->id) {
    qorPrintMessage(qorEdifexAppName(), kSameObjectText);
    return;
  }
  KyDbOpenGuard<QorDbGeo> geo(object->id, KyDbOpenMode::eForWrite);
  if (!geo)
    return;
  // The anchor is set first, so that the location is given to an object that already refers to the
  // picked curve. makeAnchor gets the object because the class of a wall anchor depends on it.
  geo->setAnchor(makeAnchor(*geo.get(), curve->id));
  geo->setLocation(qorUcsToWorldPoint(curve->point));
}

/// The three settings of an axis part, kept while the part's place is worked out anew.
struct AxisSettings {
  double offset;
  std::int32_t baseReference;
  std::int32_t objectJustification;
};

// Works for any part type with these three getters, so the y and z parts of a wall anchor can
// share it; restore needs the matching setters.
template <class Part> AxisSettings settingsOf(const Part& part)
{
  return {part.offset(), part.baseReference(), part.objectJustification()};
}

template <class Part> void restore(Part& part, const AxisSettings& settings)
{
  part.setOffset(settings.offset);
  part.setBaseReference(settings.baseReference);
  part.setObjectJustification(settings.objectJustification);
}

// An object that was already open for write refuses the upgrade with eWasOpenForWrite, yet it can
// be changed just as well, so both results count.
bool writable(Kymo::ErrorStatus status)
{
  return status == Kymo::eOk || status == Kymo::eWasOpenForWrite;
}

/// Moves one object's wall anchor onto the wall at the point; its settings
/// across and up the wall stay. The wall it left, or null.
KyDbObjectId moveToWall(QorDbGeo& geo, KyDbObjectId wallId, const KyGePoint3d& point)
{
  // The cast gives null when the object has no anchor or one of another class. The null id
  // returned then tells qorAnchorSetWall that this object left no wall. closeAnchor is called on
  // this path as well, to pair with openAnchor.
  auto* anchor = QorDbAnchorEntToWall::cast(geo.openAnchor());
  if (!anchor || !writable(anchor->upgradeOpen())) {
    geo.closeAnchor();
    return {};
  }
  // Read before setCurve replaces it; afterwards the old wall could no longer be learned from the
  // anchor.
  const KyDbObjectId previous = anchor->curveId();
  anchor->setCurve(wallId);
  // Copied out by value, because the anchor is closed before setLocation places the object anew.
  // Only the y and z parts are kept, so the position along the wall follows the picked point.
  const AxisSettings y = settingsOf(anchor->yAnchor());
  const AxisSettings z = settingsOf(anchor->zAnchor());
  geo.closeAnchor();
  geo.setLocation(point);
  // The anchor has to be opened afresh: the earlier pointer must not be used once closeAnchor has
  // run.
  if (auto* again = QorDbAnchorEntToWall::cast(geo.openAnchor())) {
    const Kymo::ErrorStatus upgrade = again->upgradeOpen();
    if (writable(upgrade)) {
      restore(again->yAnchor(), y);
      restore(again->zAnchor(), z);
      // Only an upgrade made here is taken back. With eWasOpenForWrite the write access was there
      // before this call, so it is left alone.
      if (upgrade == Kymo::eOk)
        again->downgradeOpen();
    }
  }
  geo.closeAnchor();
  geo.setReferencesChanged();
  return previous;
}

/// Moves one object's boundary anchor onto the boundary at the point.
void moveToBoundary(QorDbGeo& geo, KyDbObjectId boundaryId, const KyGePoint3d& point)
{
  // Unlike moveToWall, nothing is saved and put back, so the place that setLocation works out from
  // the point stands. An object whose anchor is of another class keeps its anchor and location.
  auto* anchor = QorDbAnchorEntToSpaceBoundary::cast(geo.openAnchor());
  if (anchor && writable(anchor->upgradeOpen())) {
    anchor->setBoundary(boundaryId);
    geo.closeAnchor();
    geo.setLocation(point);
    geo.setReferencesChanged();
    return;
  }
  geo.closeAnchor();
}

/// Runs the move on each selected object, which is then placed from its anchor.
template <class Move> void moveAnchors(unsigned targetText, const KyRxClass* target, Move move)
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectIdArray ids;
  if (!qorSelectAnchoredObjects(ids))
    return;
  const std::optional<Pick> picked = pickOne(targetText, target);
  if (!picked)
    return;
  const KyGePoint3d point = qorUcsToWorldPoint(picked->point);
  // Each object is opened on its own, and one that doesn't open is passed over so that the others
  // still move. All of them are given the same world point.
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    if (!geo)
      continue;
    move(*geo.get(), picked->id, point);
    // The move must leave the anchor closed when it returns, since it is opened again here. An
    // object without an anchor has nothing to be placed from and skips the update.
    if (geo->openAnchor()) {
      geo->updateEcs(true);
      geo->closeAnchor();
    }
  }
}

// ---- swap ----

std::unique_ptr<QorDbAnchorEntToGridAssembly> cellAnchorCopy(const QorDbGeo& geo)
{
  // The guard opens only a grid-assembly anchor, so null means that the object fills no cell. A
  // copy is made because the swap gives each object an anchor of its own for the other's cell.
  KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo.anchorId(), KyDbOpenMode::eForRead);
  if (!anchor)
    return nullptr;
  return std::unique_ptr<QorDbAnchorEntToGridAssembly>(
      QorDbAnchorEntToGridAssembly::cast(anchor->clone()));
}

bool holdsCell(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  return geo &&
         KyDbOpenGuard<QorDbAnchorEntToGridAssembly>(geo->anchorId(), KyDbOpenMode::eForRead);
}

/// The anchor of a cell for the object: its override flag stays set when it
/// was, and otherwise says whether the object differs from the cell's infill.
void fitOverride(QorDbAnchorEntToGridAssembly& anchor, const QorDbGeo& object)
{
  // The infill is compared only while the flag is clear. Flag set: it stays set. Flag clear and
  // styles equal: it stays clear. Flag clear and styles different: it becomes set. The cell
  // compared is the one the anchor names, so the object passed must be the one about to move in.
  const bool checked = !anchor.usesExtraDistance();
  anchor.setUsesExtraDistance(
      !(checked && qorMatchesCellInfill(object, anchor.referenceId(), anchor.cellId())));
}

/// A cell of a grid assembly.
struct CellRef {
  KyDbObjectId assembly;
  std::uint32_t cell = 0;
};

CellRef cellOf(const QorDbAnchorEntToGridAssembly& anchor)
{
  return {anchor.referenceId(), anchor.cellId()};
}

/// The cell records the object as its occupant; false when the assembly
/// does not open.
bool recordOccupant(const CellRef& place, KyDbObjectId object)
{
  // A cell id the assembly doesn't know is passed over and still gives true; only an assembly that
  // fails to open gives false.
  KyDbOpenGuard<QorDbGridAssembly> assembly(place.assembly, KyDbOpenMode::eForWrite);
  if (!assembly)
    return false;
  if (QorGridAssemblyCell* cell = assembly->assemblyImp()->cellWithId(place.cell))
    cell->setInfillObjectId(object);
  return true;
}

// A null id stands for a pick that gave no value; the swap tests for it after each prompt.
KyDbObjectId pickSwapObject(unsigned textId)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(textId).c_str());
  // The classes are asked for when the library has registered them.
  for (const KyRxClass* cls :
       {QorDbDoor::desc(), QorDbWindow::desc(), QorDbCurtainWallUnit::desc(),
        QorDbWindowAssembly::desc(), QorDbCurtainWallLayout::desc(), QorDbPolygon::desc()})
    pick.addClass(cls, 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return {};
  return pick.objectId();
}

} // namespace

void qorAnchorAttachToWall()
{
  attachToCurve(kPickWallObjectText, kPickWallText, QorDbWall::desc(),
                [](const QorDbGeo& geo, KyDbObjectId wall) -> std::unique_ptr<QorDbAnchor> {
                  std::unique_ptr<QorDbAnchorEntToCurve> anchor;
                  // The first matching class decides, and the plain wall anchor is left for
                  // objects that are neither openings nor window assemblies. The three share
                  // setCurve through their common base.
                  if (QorDbOpeningBase::cast(&geo))
                    anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
                  else if (QorDbWindowAssembly::cast(&geo))
                    anchor = std::make_unique<QorDbAnchorWindowAssemblyToWall>();
                  else
                    anchor = std::make_unique<QorDbAnchorEntToWall>();
                  anchor->setCurve(wall);
                  return anchor;
                });
}

void qorAnchorAttachToSpaceBoundary()
{
  attachToCurve(kPickBoundaryObjectText, kPickBoundaryText, QorDbSpaceBoundary::desc(),
                [](const QorDbGeo&, KyDbObjectId boundary) -> std::unique_ptr<QorDbAnchor> {
                  auto anchor = std::make_unique<QorDbAnchorEntToSpaceBoundary>();
                  anchor->setBoundary(boundary);
                  return anchor;
                });
}

bool qorSelectAnchoredObjects(KyDbObjectIdArray& ids)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectAnchoredText).c_str());
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return false;
  ids = select.objectIds();
  // Runs from the back so that erasing shifts only entries already checked. With three ids where
  // the middle one fails, index 2 is tested first, then index 1 is erased, and index 0 is still in
  // its place.
  for (std::size_t i = ids.size(); i-- > 0;)
    if (!KyDbOpenGuard<QorDbGeo>(ids[i], KyDbOpenMode::eForRead))
      ids.erase(ids.begin() + std::ptrdiff_t(i));
  return !ids.empty();
}

void qorAnchorSetWall()
{
  // Both stay null when no object is moved. previous takes only non-null results, so an object
  // without a wall anchor doesn't wipe out a wall noted earlier.
  KyDbObjectId previous;
  KyDbObjectId wallId;
  moveAnchors(kPickNewWallText, QorDbWall::desc(),
              [&](QorDbGeo& geo, KyDbObjectId wall, const KyGePoint3d& point) {
                wallId = wall;
                if (const KyDbObjectId left = moveToWall(geo, wall, point); !left.isNull())
                  previous = left;
              });
  // The wall the last object left draws again without it.
  if (previous.isNull() || previous == wallId)
    return;
  QorDbWall* wall = nullptr;
  if (qorOpenWall(wall, previous, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    wall->assertWriteEnabled();
    wall->close();
  }
}

void qorAnchorSetSpaceBoundary()
{
  moveAnchors(kPickNewBoundaryText, QorDbSpaceBoundary::desc(), &moveToBoundary);
}

void qorAnchorSwapInGridAssembly()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId a = pickSwapObject(kPickFirstSwapText);
  if (a.isNull())
    return;
  KyDbObjectId b = pickSwapObject(kPickSecondSwapText);
  if (b.isNull())
    return;
  const bool aInCell = holdsCell(a), bInCell = holdsCell(b);
  if (!aInCell && !bInCell) {
    qorPrintMessage(qorEdifexAppName(), kNoCellText);
    return;
  }
  // From here on a is the object that surely fills a cell, and only b may be free. If a free
  // object was picked first and a cell's object second, the two change names.
  if (!aInCell)
    std::swap(a, b);
  std::unique_ptr<QorDbAnchorEntToGridAssembly> bCopy, aCopy;
  KyGeMatrix3d bEcs;
  {
    KyDbOpenGuard<QorDbGeo> geoB(b, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGeo> geoA(a, KyDbOpenMode::eForRead);
    if (!geoA || !geoB)
      return;
    bCopy = cellAnchorCopy(*geoB.get());
    // The frame of a free b is read now, because b is about to take a's anchor and its old place
    // is where a will go.
    if (!bCopy)
      geoB->getEcs(bEcs);
    aCopy = cellAnchorCopy(*geoA.get());
    if (!aCopy)
      return;
  }
  // Taken before the copies are moved into the objects, since aCopy and bCopy are null after that
  // and the cells still have to be told of their new occupants.
  const CellRef aCell = cellOf(*aCopy);
  const std::optional<CellRef> bCell = bCopy ? std::optional(cellOf(*bCopy)) : std::nullopt;
  {
    // Both change or neither: a swap half made would leave two objects
    // anchored in one cell.
    KyDbOpenGuard<QorDbGeo> geoA(a, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbGeo> geoB(b, KyDbOpenMode::eForWrite);
    if (!geoA || !geoB)
      return;
    if (bCopy) {
      // Must come before the move, which empties bCopy. The copy names b's old cell, so it is a
      // that is compared with that cell's infill.
      fitOverride(*bCopy, *geoA.get());
      geoA->setAnchor(std::move(bCopy));
    } else {
      // b had no cell to hand over, so a gives up its anchor and is put directly at the frame b
      // had.
      geoA->releaseAnchor();
      geoA->setEcs(bEcs);
      if (auto* filler = QorDbOpenFiller::cast(geoA.get()))
        filler->setMeasureToOutside(true);
    }
    fitOverride(*aCopy, *geoB.get());
    geoB->setAnchor(std::move(aCopy));
  }
  // A free b left no cell behind, so only a's old cell gets a new occupant. This runs after the
  // block above has closed both objects.
  if (bCell && !recordOccupant(*bCell, a))
    return;
  recordOccupant(aCell, b);
}

bool qorMatchesCellInfill(const QorDbGeo& object, KyDbObjectId assemblyId, std::uint32_t cellId)
{
  // Objects of other classes never match, so fitOverride sets the flag for them.
  const bool styled = QorDbGridAssembly::cast(&object) || QorDbPolygon::cast(&object) ||
                      QorDbDoor::cast(&object) || QorDbWindow::cast(&object);
  KyDbObjectId styleId;
  if (!styled || object.styleId(styleId) != Kymo::eOk)
    return false;
  KyDbOpenGuard<QorDbGridAssembly> assembly(assemblyId, KyDbOpenMode::eForRead);
  if (!assembly)
    return false;
  const QorGridAssemblyCell* cell = assembly->assemblyImp()->cellWithId(cellId);
  if (!cell)
    return false;
  const QorGeGridAssemblyDef* definition = assembly->gridDefinition();
  const QorGaComponentSet* set = assembly->componentSet();
  // Declared outside the if so that the style stays open to the end of the function; definition
  // and set may point into it.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  // Without a component set of its own the assembly follows its style, and then both pointers are
  // taken from there, so that infill ids are looked up in the set that belongs to the definition.
  if (!set) {
    style.emplace(assembly->styleId(), KyDbOpenMode::eForRead);
    if (!*style)
      return false;
    definition = (*style)->gridDefinition();
    set = (*style)->componentSet();
  }
  if (!definition || !set)
    return false;
  // The cell's own override wins over the assignment in the definition. With neither, the id stays
  // 0 and the set is asked for that; a result that isn't a style infill gives false below.
  std::uint16_t infillId = 0;
  if (cell->hasInfillOverride())
    infillId = std::uint16_t(cell->overrideInfillId());
  else if (const QorGeNgCellAssignment* assignment =
               definition->findCellAssignment(std::uint16_t(cell->assignmentId())))
    infillId = assignment->infillId();
  const auto* infill = QorGaStyleInfillDef::cast(set->infillById(infillId));
  return infill && infill->styleId() == styleId;
}
