// QorTestZelm.cpp - a family module for the host program's tests: ZELMGROUP
// places a dimension group of two chains of three points on the Standard
// dimension style, as the dimension commands will; ZELMCHAINS attaches a
// group to the walls along the X axis and the openings in them; ZELMTEXTS
// prints the measured texts of the last dimension group drawn; ZELMOVERRIDES
// prints that group's chain offsets, moved texts and extension-line lengths;
// ZELMHOSTDIMS draws two rotated host dimensions along the X axis.
#include <algorithm>
#include <cmath>
#include <set>

#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbSymbolTable.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDimChains.h"
#include "QorSpaces.h"
#include "QorTestFamilyModule.h"
#include "QorWallOpenings.h"

namespace {
// Five commands build, change and print dimension groups, and what passes between them lies in the
// drawing, not in variables. ZELMCHAINS alters the default dimension style and its host dimension
// style, which stay altered for whatever uses them afterwards. ZELMTEXTS and ZELMOVERRIDES find
// their group through zelmLastGroup, so they report on whichever group comes last in model space,
// made by either command. Texts are printed by zelmPrintTexts for both ZELMCHAINS and ZELMTEXTS.
KyModuleHandle gModule = nullptr;

// Returns a group that is not yet in any drawing, or null as soon as the style, the chain count or
// a point is refused.
std::unique_ptr<QorDbDimensionGroup> zelmTwoChainGroup(KyDbObjectId style)
{
  auto group = std::make_unique<QorDbDimensionGroup>();
  if (group->setStyle(style) != Kymo::eOk || group->setChainCount(2) != Kymo::eOk)
    return nullptr;
  for (int chain = 0; chain < 2; ++chain)
    for (int i = 0; i < 3; ++i) {
      // Chain 0 gets x = 0, 1000, 2000 at y = -500, and chain 1 gets x = 0, 2000, 4000 at y =
      // -1000, so the two chains measure different lengths.
      const double x = 1000.0 * i * (chain + 1), y = -500.0 * (chain + 1);
      // Each entry is three points on one vertical: on the X axis, 100 above the chain's line, and
      // on the line. The last one of chain 1 is (4000, 0), (4000, -900), (4000, -1000).
      if (group->addPoint(chain, {{x, 0, 0}, {x, y + 100, 0}, {x, y, 0}}) != Kymo::eOk)
        return nullptr;
    }
  return group;
}

void zelmGroup()
{
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = qorDefaultDimensionStyle(db);
  std::unique_ptr<QorDbDimensionGroup> group = zelmTwoChainGroup(style);
  KyDbObjectId id;
  if (!group || qorAppendToModelSpace(std::move(group), id, db) != Kymo::eOk) {
    kyutPrintf("\nNo dimension group could be made.");
    return;
  }
  // The pointer was given away on appending, so the group is opened again by its id; complete() is
  // called only once it is in the drawing.
  KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
  if (!placed || placed->complete() != Kymo::eOk) {
    kyutPrintf("\nThe dimension group could not be completed.");
    return;
  }
  kyutPrintf("\nA dimension group of %d chains on Standard.", placed->chainCount());
}
/// Display properties whose first chain measures walls overall and whose
/// second measures their ends and the edges of what is in them, in the named
/// dictionary; the drawing's dimension style drawn 50 times its size, with ticks.
KyDbObjectId zelmChainProps(KyDbDatabase* db)
{
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  // The count is set before chains 0 and 1 are given keys and offsets. The first refusal ends the
  // whole condition, and the null id returned tells zelmChains that there are no properties to
  // use.
  if (props->setChainCount(2) != Kymo::eOk ||
      props->addContentsKey(0, "QOR_WALL_OUTER_BOUNDARIES_COMPLETE") != Kymo::eOk ||
      props->addContentsKey(1, "QOR_WALL_LENGTH_BOUNDARIES") != Kymo::eOk ||
      props->addContentsKey(1, "QOR_STANDALONEOPENINGBASE_EDGES") != Kymo::eOk ||
      props->addContentsKey(1, "QOR_WINDOWASSEMBLY_EDGES") != Kymo::eOk ||
      props->setChainOffset(0, 800) != Kymo::eOk || props->setChainOffset(1, 600) != Kymo::eOk)
    return {};
  if (KyDbOpenGuard<KyDbDimStyleTableRecord> dims(db->dimstyle(), KyDbOpenMode::eForWrite); dims) {
    // The tick size is multiplied by the scale, so ticks come out at 2.5 * 50 = 125 drawing units.
    dims->setDimscale(50);
    dims->setDimtsz(2.5);
  }
  KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (!named || named->setAt("QOR_TEST_CHAIN_PROPS", std::move(props), id) != Kymo::eOk)
    return {};
  return id;
}

/// The walls whose baselines lie on the X axis, and the doors, windows,
/// openings and window assemblies anchored to them.
std::vector<KyDbObjectId> zelmSouthFront(KyDbDatabase* db, double& left)
{
  std::set<KyDbObjectId> walls;
  std::vector<KyDbObjectId> measured;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
  // Starts at the origin, so it only ever moves left: a wall from 2000 to 5000 leaves it at 0, one
  // that starts at -1500 makes it -1500.
  left = 0.0;
  for (auto it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForRead, false);
        wall && std::abs(wall->startPoint().y) < 1e-6 && std::abs(wall->endPoint().y) < 1e-6) {
      // The set serves the lookup in the second pass, while the vector keeps the order of the
      // drawing, in which the objects are attached later.
      walls.insert(it.objectId());
      measured.push_back(it.objectId());
      left = std::min({left, wall->startPoint().x, wall->endPoint().x});
    }
  // A second pass is needed because an opening can come before its wall in model space, and the
  // set of walls must be complete before any anchor is compared with it.
  for (auto it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbGeo> opening(it.objectId(), KyDbOpenMode::eForRead);
    if (!opening || !qorIsWallInsert(opening.get()))
      continue;
    // An insert whose anchor can't be opened as this type, or which is anchored to a wall off the
    // X axis, is left out.
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForRead);
    if (anchor && walls.contains(anchor->curveId()))
      measured.push_back(it.objectId());
  }
  return measured;
}

void zelmPrintTexts(const QorDbDimensionGroup& group)
{
  // The updater works the texts out from the group as it stands, so this has to run after the
  // objects are attached. Chains are counted from 0 here and printed from 1.
  const QorDimGroupUpdater updater(group);
  for (int chain = 0; chain < updater.info().chainCount(); ++chain) {
    kyutPrintf("\nChain %d:", chain + 1);
    for (const QorDimTextRecord& text : updater.textRecords(chain, 0))
      kyutPrintf(" %s", text.text.c_str());
  }
}

void zelmChains()
{
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = qorDefaultDimensionStyle(db);
  const KyDbObjectId props = zelmChainProps(db);
  // The guard lives only as long as this if statement, so the style is closed again before the new
  // group refers to it. The chains go on the style first because this group, unlike the one of
  // zelmTwoChainGroup, is given no chain count or points of its own.
  if (KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForWrite);
      !opened || props.isNull() || opened->setDispPropsId(props) != Kymo::eOk) {
    kyutPrintf("\nThe dimension style could not take the chains.");
    return;
  }
  double left = 0.0;
  const std::vector<KyDbObjectId> measured = zelmSouthFront(db, left);
  auto group = std::make_unique<QorDbDimensionGroup>();
  KyDbObjectId id;
  // The group is placed 600 below the X axis, at the left end that zelmSouthFront found.
  if (group->setStyle(style) != Kymo::eOk || group->setLocation({left, -600, 0}) != Kymo::eOk ||
      qorAppendToModelSpace(std::move(group), id, db) != Kymo::eOk) {
    kyutPrintf("\nNo dimension group could be made.");
    return;
  }
  KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
  // Counts only the objects the group accepted; it stays 0 when the group can't be completed.
  int attached = 0;
  if (placed->complete() == Kymo::eOk)
    for (KyDbObjectId object : measured)
      attached += placed->attach(object) == Kymo::eOk ? 1 : 0;
  kyutPrintf("\nA dimension group on %d objects:", attached);
  zelmPrintTexts(*placed);
}

// Keeps overwriting the id while it walks model space, so the last group in drawing order wins.
// Without any group the id stays null, the caller's guard opens nothing, and the caller says so.
KyDbObjectId zelmLastGroup()
{
  KyDbDatabase* db = qorTestWorking();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbObjectId last;
  for (auto it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbDimensionGroup> group(it.objectId(), KyDbOpenMode::eForRead); group)
      last = it.objectId();
  return last;
}

void zelmTexts()
{
  KyDbOpenGuard<QorDbDimensionGroup> group(zelmLastGroup(), KyDbOpenMode::eForRead);
  if (!group)
    return kyutPrintf("\nNo dimension group is drawn.");
  kyutPrintf("\nThe last dimension group, on %d objects:", int(group->attachedObjects().size()));
  zelmPrintTexts(*group);
}

void zelmOverrides()
{
  KyDbOpenGuard<QorDbDimensionGroup> group(zelmLastGroup(), KyDbOpenMode::eForRead);
  if (!group)
    return kyutPrintf("\nNo dimension group is drawn.");
  kyutPrintf("\nChain offsets:");
  // The offsets come from the display data worked out for the group, while the moved texts and
  // extension lines below are read from the group's own data.
  for (const QorDimChainProps& chain : qorDimGroupDispData(*group).chains)
    kyutPrintf(" %g", chain.offset);
  kyutPrintf("\nMoved texts:");
  // Chain and index are printed from 1: the second text of the first chain, moved by (100, 0),
  // appears as "1.2 by (100, 0)".
  for (const QorDimMovedText& text : group->data().movedTexts)
    kyutPrintf(" %d.%d by (%g, %g)", text.chain + 1, text.index + 1, text.offset.x, text.offset.y);
  kyutPrintf("\nExtension lines:");
  for (const QorDimMovedExtensionLine& line : group->data().movedExtensionLines)
    kyutPrintf(" %d.%d of %g", line.chain + 1, line.index + 1, line.length);
}

void zelmHostDims()
{
  KyDbDatabase* db = qorTestWorking();
  // The dimensions measure 0 to 3000 and 3000 to 6000, so they meet at x = 3000 and share a line
  // at y = -1000. If the second is refused, the first stays in the drawing.
  for (double x : {0.0, 3000.0}) {
    auto dimension = std::make_unique<KyDbRotatedDimension>();
    dimension->setDatabaseDefaults(db);
    dimension->setXLine1Point({x, 0, 0});
    dimension->setXLine2Point({x + 3000, 0, 0});
    dimension->setDimLinePoint({x, -1000, 0});
    KyDbObjectId id;
    if (qorAppendToModelSpace(std::move(dimension), id, db) != Kymo::eOk)
      return kyutPrintf("\nThe host dimensions could not be drawn.");
  }
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestZelm", "QORTESTZELM",
                       (std::vector<QorTestCommand>{{"ZELMGROUP", zelmGroup},
                                                    {"ZELMCHAINS", zelmChains},
                                                    {"ZELMTEXTS", zelmTexts},
                                                    {"ZELMOVERRIDES", zelmOverrides},
                                                    {"ZELMHOSTDIMS", zelmHostDims}}),
                       (std::vector<QorTestRep>{}), nullptr)
