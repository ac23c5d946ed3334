// QorGridAssemblyDrawingTest.cpp - grid assembly styles and assemblies: own
// and style definitions, overrides moving between them, the update at close,
// interferences purged, path lookups, and filing in every filer and file form.
#include <algorithm>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGaInterference.h"
#include "QorGaRecordTestKit.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGridAssemblyCells.h"
#include "QorModelTestClasses.h"
#include "QorNestedGridTestTree.h"
#include "QorObjReferenceMap.h"
#include "QorOverrideMaterial.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"

/// An assembly of a fixed size that counts its layouts, as derived assemblies answer sizes.
class QorTestSizedAssemblyImp : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorTestSizedAssemblyImp)
  double length() const override { return mLength; }
  double height() const override { return 3000.0; }
  // Lays nothing out: it counts the call and notes where the definition came from, so cells the
  // tests add by hand stay as they were. A null definition is answered with eInvalidInput, but the
  // count has already risen by then.
  Kymo::ErrorStatus layout(const QorGeGridAssemblyDef* definition, const QorGaComponentSet*,
                           const QorDbGridAssemblyStyle*, bool fromStyle) override
  {
    ++layouts;
    lastFromStyle = fromStyle;
    return definition ? Kymo::eOk : Kymo::eInvalidInput;
  }
  // Static, so a test can read the count after the guard that set the layout off has closed the
  // assembly. All instances share both values. SetUp() zeroes the count but not lastFromStyle,
  // which therefore means something only after a layout in the same test.
  static inline int layouts = 0;
  static inline bool lastFromStyle = false;
  // Open to the tests: a length of 0 makes updateLayout() answer eInvalidInput without a new
  // layout, and 10 lets it run again.
  double mLength = 5000.0;
};

class QorTestSizedAssembly : public QorDbGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorTestSizedAssembly)
  QorTestSizedAssembly() : QorDbGridAssembly(true)
  {
    // With this implementation in place a test may static_cast assemblyImp() to
    // QorTestSizedAssemblyImp. impBaseClass() below answers the same class, so the two lines have
    // to change together.
    setImp(std::make_unique<QorTestSizedAssemblyImp>());
  }
  const KyRxClass* impBaseClass() const override { return QorTestSizedAssemblyImp::desc(); }
};

KYRX_DEFINE_MEMBERS(QorTestSizedAssemblyImp, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorTestSizedAssemblyImp; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestSizedAssembly, QorDbGridAssembly, 23, 3, 893,
    []() -> KyRxObject* { return new QorTestSizedAssembly; }, "QOR_TEST_SIZED_ASSEMBLY",
    kQorCoreAppDescription)

namespace {

// The variable exists for its initializer, which registers the environment before main() runs the
// tests. GoogleTest owns the environment from then on, so nothing here deletes it.
const auto* const gGridAssemblyDrawingEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorGridAssemblyTest", QOR_CORE_TEXTS));

// Builds an override that puts the infill with the given id into the cell at the path. The last
// argument sets the object-only mark, which the switching and transfer tests use to tell a style's
// overrides from the assembly's own. Infill 0 stands for no infill chosen.
std::unique_ptr<QorGeNgCellOverride> cellOverride(QorGeNgPath path, std::uint16_t infill,
                                                  bool fromStyle = false)
{
  auto record = std::make_unique<QorGeNgCellOverride>();
  record->setCellPath(path);
  record->setInfillId(infill);
  record->setObjectOnly(fromStyle);
  return record;
}

// The division counterpart of cellOverride(): it names a cell assignment by id rather than a cell
// by path. The object-only mark has the same use, though switching back to the style's definition
// leaves division overrides where they are.
std::unique_ptr<QorGeNgDivisionOverride>
divisionOverride(std::uint16_t assignment, std::uint16_t division, bool fromStyle = false)
{
  auto record = std::make_unique<QorGeNgDivisionOverride>();
  record->setCellAssignmentId(assignment);
  record->setDivisionId(division);
  record->setObjectOnly(fromStyle);
  return record;
}

/// Infills 10 and 11 and boundary edge 5, under those ids.
std::unique_ptr<QorGaComponentSet> smallSet()
{
  auto set = std::make_unique<QorGaComponentSet>();
  // Each id is set on the infill the set already holds, so 10 and 11 stand whatever id adding gave
  // it. The index is the last one: 0 for id 10, then 1 for id 11. Tests name components by these
  // ids, not by their positions.
  for (std::uint16_t id : {10, 11}) {
    set->addInfill(std::make_unique<QorGeNestedGridInfillDef>());
    set->infillAt(set->infillCount() - 1)->setId(id);
  }
  set->addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  set->boundaryEdgeAt(0)->setId(5);
  return set;
}

// Makes the smallest definition with a known largest id of each sort, to test how the id counters
// are seeded. With (7, 0) the next cell assignment id is 8 and the next edge assignment id is 1.
std::unique_ptr<QorGeGridAssemblyDef> definitionUpTo(std::uint16_t cellId, std::uint16_t edgeId)
{
  auto definition = std::make_unique<QorGeGridAssemblyDef>();
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(cellId);
  definition->addCellAssignment(std::move(cell));
  auto edge = std::make_unique<QorGeNgEdgeAssignment>();
  edge->setId(edgeId);
  edge->setIndexSpecifier(std::make_unique<QorIndexSpecifierExplicit>());
  definition->addInternalEdgeAssignment(std::move(edge));
  return definition;
}

// A laid-out cell with only its path and id set. This free function shares its name with the
// member cellAt(index), which looks a cell up instead of making one.
std::unique_ptr<QorGridAssemblyCell> cellAt(QorGeNgPath path, std::uint32_t id)
{
  auto cell = std::make_unique<QorGridAssemblyCell>();
  cell->setIndexPath(path);
  cell->setId(id);
  return cell;
}

/// An assembly with everything filed: own nested definition, cells, edges,
/// interference flags, overrides of all kinds, angles and a rectangle.
std::unique_ptr<QorImpGridAssembly> fullAssembly()
{
  // Many tests rely on these exact contents: the cell with path {0, 2, 1} is at index 1, the
  // interference flags are 6 and the division override names division 3. No custom grid profile is
  // set, and olderImage() counts on that. Change a value here only together with those tests.
  auto assembly = std::make_unique<QorImpGridAssembly>();
  assembly->setGridDefinition(qorTestGridTree());
  assembly->setComponentSet(smallSet());
  assembly->addCell(cellAt({0}, 1));
  assembly->addCell(cellAt({0, 2, 1}, 2));
  auto edge = std::make_unique<QorGridAssemblyEdge>();
  edge->setIndexPath({0, 1000});
  edge->setEdgeId(3);
  assembly->addEdge(std::move(edge));
  auto interference = std::make_unique<QorGaInterference>();
  interference->setFlags(6);
  assembly->addInterference(std::move(interference));
  assembly->addCellOverride(cellOverride({0, 1}, 11, true));
  assembly->addCellMerge(std::make_unique<QorGeNgCellMergeData>());
  assembly->addEdgeOverride(qorGaEdgeOverride({0, 1000}, 5));
  assembly->addDivisionOverride(divisionOverride(2, 3));
  // Only the start has an angle, so tests can add an end angle of their own, as the boundary
  // profile test and the damaged miter angle case do.
  assembly->setStartMiterAngle(true, 0.25);
  assembly->setBoundaryRectangle(-1, -2, 30, 40);
  assembly->setEditDepth(255);
  return assembly;
}

class QorGridAssemblyTest : public QorWorkingDrawingTest {
protected:
  void SetUp() override
  {
    QorWorkingDrawingTest::SetUp();
    // A static initializer runs its lambda once per process, however many tests use the fixture.
    // Both classes are initialized before the hierarchy is built, so that it includes them.
    static const bool registered = [] {
      QorTestSizedAssemblyImp::rxInit();
      QorTestSizedAssembly::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // The counter is shared by all assemblies and outlives each test. Without this reset the tests
    // that compare it with 0, 1 or 2 would depend on which tests ran before.
    QorTestSizedAssemblyImp::layouts = 0;
  }

  /// A style in the named-objects dictionary with the definition and set given.
  KyDbObjectId addStyle(std::unique_ptr<QorGeGridAssemblyDef> definition,
                        std::unique_ptr<QorGaComponentSet> set, const char* name = "STYLE")
  {
    // Either argument may be null: the tests for refused switches and transfers use a style with
    // no definition and no component set.
    auto style = std::make_unique<QorDbGridAssemblyStyle>();
    style->setGridDefinition(std::move(definition));
    style->setComponentSet(std::move(set));
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // An EXPECT rather than an ASSERT, because GoogleTest's ASSERT macros return without a value
    // and cannot be used in a function that returns an id.
    EXPECT_EQ(named->setAt(name, std::move(style), id), Kymo::eOk);
    return id;
  }

  // Appends a sized assembly to the drawing, with a style unless the id is null. Appending alone
  // runs no layout: NoLayoutWhileADxfReadOrCloneRuns still counts 0 after it. The layout comes
  // when the assembly is next opened for write and closed.
  KyDbObjectId addSized(KyDbObjectId style)
  {
    auto assembly = std::make_unique<QorTestSizedAssembly>();
    if (!style.isNull())
      assembly->setStyleId(style);
    return append(std::move(assembly));
  }
};

// Identifiers and counters ----------------------------------------------------

TEST_F(QorGridAssemblyTest, AssignmentIdsFollowTheLargestOfTheNewDefinition)
{
  QorImpGridAssembly assembly;
  ASSERT_EQ(assembly.setGridDefinition(definitionUpTo(7, 0)), Kymo::eOk);
  EXPECT_FALSE(assembly.usesStyleDefinition());
  EXPECT_TRUE(assembly.needsUpdate());
  // Asking for an id uses it up. The definition's largest cell assignment id is 7, so the first
  // call gives 8 and the second 9, although no assignment with id 8 was added in between.
  EXPECT_EQ(assembly.nextCellAssignmentId(), 8);
  EXPECT_EQ(assembly.nextCellAssignmentId(), 9);
  EXPECT_EQ(assembly.nextEdgeAssignmentId(), 1);
  // Another definition seeds both counters afresh instead of carrying on from 9 and 1. The largest
  // ids are looked for through the whole tree, nested definitions included, since the expected
  // values come from the deep cell and the nested boundary.
  assembly.setGridDefinition(qorTestGridTree());
  EXPECT_EQ(assembly.nextCellAssignmentId(), kTestDeepCellId + 1);
  EXPECT_EQ(assembly.nextEdgeAssignmentId(), kTestNestedBoundaryId + 1);

  QorImpGridAssemblyStyle style;
  EXPECT_EQ(style.nextCellAssignmentId(), 1);
  style.setGridDefinition(definitionUpTo(7, 0));
  // The style offers two calls on one counter: newCellAssignmentId() gives 8 and uses it up, so
  // nextCellAssignmentId() gives 9 after it.
  EXPECT_EQ(style.newCellAssignmentId(), 8);
  EXPECT_EQ(style.nextCellAssignmentId(), 9);
  EXPECT_EQ(style.newEdgeAssignmentId(), 1);
}

TEST_F(QorGridAssemblyTest, ABadIndexAnswers24AndChangesNothing)
{
  QorImpGridAssembly assembly;
  // With a single override, index 1 is the first one past the end, which catches a comparison that
  // is off by one. The other lists are empty, so no index is valid for them.
  assembly.addCellOverride(cellOverride({0}, 10));
  assembly.setNeedsUpdate(false);
  for (int index : {-1, 1, 1000}) {
    EXPECT_EQ(assembly.removeCellOverrideAt(index), Kymo::eInvalidIndex);
    EXPECT_EQ(assembly.removeDivisionOverrideAt(index), Kymo::eInvalidIndex);
    EXPECT_EQ(assembly.removeInterferenceAt(index), Kymo::eInvalidIndex);
    EXPECT_EQ(assembly.cellOverrideAt(index), nullptr);
    EXPECT_EQ(assembly.cellAt(index), nullptr);
    EXPECT_EQ(assembly.edgeAt(index), nullptr);
    EXPECT_EQ(assembly.interferenceAt(index), nullptr);
  }
  EXPECT_EQ(assembly.cellOverrideCount(), 1);
  QorImpGridAssemblyStyle style;
  EXPECT_EQ(style.removeEdgeProfileOverrideAt(0), Kymo::eInvalidIndex);
  EXPECT_EQ(style.cellMergeAt(3), nullptr);
}

TEST_F(QorGridAssemblyTest, OverrideChangesPutTheLayoutOutOfDateButCellsDoNot)
{
  QorImpGridAssembly assembly;
  assembly.setNeedsUpdate(false);
  // The layout itself writes cells, edges and the like. If storing them set the mark, a finished
  // layout would be out of date at once. The rectangle and the component set leave the mark alone
  // here as well.
  assembly.addCell(cellAt({0}, 1));
  assembly.addEdge(std::make_unique<QorGridAssemblyEdge>());
  assembly.addInterference(std::make_unique<QorGaInterference>());
  assembly.setBoundaryRectangle(0, 0, 1, 1);
  assembly.setComponentSet(smallSet());
  EXPECT_FALSE(assembly.needsUpdate());
  // Overrides are input to the layout, so adding one sets the mark and so does removing it. The
  // mark is cleared in between to show that each change does so on its own.
  assembly.addDivisionOverride(divisionOverride(1, 2));
  EXPECT_TRUE(assembly.needsUpdate());
  assembly.setNeedsUpdate(false);
  assembly.removeDivisionOverrideAt(0);
  EXPECT_TRUE(assembly.needsUpdate());
}

TEST_F(QorGridAssemblyTest, MiterAnglesMarkTheLayoutOnlyWhenTheyChange)
{
  QorImpGridAssembly assembly;
  // The value 9 shows that a missing angle leaves the caller's variable untouched. Callers have to
  // go by the returned Boolean and not by the number.
  double angle = 9;
  EXPECT_FALSE(assembly.startMiterAngle(angle));
  EXPECT_EQ(angle, 9);
  assembly.setStartMiterAngle(true, 0.5);
  assembly.setNeedsUpdate(false);
  // The same angle again is no change and leaves the mark clear. Without that comparison, setting
  // a value that is already held would cost a new layout.
  assembly.setStartMiterAngle(true, 0.5);
  EXPECT_FALSE(assembly.needsUpdate());
  ASSERT_TRUE(assembly.startMiterAngle(angle));
  EXPECT_EQ(angle, 0.5);
  assembly.setEndMiterAngle(false, 0.7);
  EXPECT_TRUE(assembly.needsUpdate()); // clearing an absent angle still marks it
  EXPECT_FALSE(assembly.endMiterAngle(angle));
  assembly.setStartMiterAngle(false, 0.5);
  EXPECT_FALSE(assembly.startMiterAngle(angle));
  // Both bits have to be gone. The angle lookups go by these flags, and a bit left behind would
  // announce an angle that was cleared.
  EXPECT_EQ(assembly.flags() & (QorImpGridAssembly::kStartMiter | QorImpGridAssembly::kEndMiter),
            0);
}

TEST_F(QorGridAssemblyTest, EachEndKeepsItsOwnMiterAngleAndAnotherAngleIsAChange)
{
  QorImpGridAssembly assembly;
  ASSERT_EQ(assembly.setStartMiterAngle(true, 0.5), Kymo::eOk);
  ASSERT_EQ(assembly.setEndMiterAngle(true, -0.25), Kymo::eOk);
  assembly.setNeedsUpdate(false);
  // From 0.5 to 0.75 the start is present both before and after, so the setter has to compare the
  // values and not just the flag. The end's -0.25 must come through unchanged.
  ASSERT_EQ(assembly.setStartMiterAngle(true, 0.75), Kymo::eOk);
  EXPECT_TRUE(assembly.needsUpdate());
  double start = 0, end = 0;
  ASSERT_TRUE(assembly.startMiterAngle(start));
  ASSERT_TRUE(assembly.endMiterAngle(end));
  EXPECT_EQ(start, 0.75);
  EXPECT_EQ(end, -0.25);
  assembly.setNeedsUpdate(false);
  ASSERT_EQ(assembly.setEndMiterAngle(true, -0.25), Kymo::eOk);
  EXPECT_FALSE(assembly.needsUpdate());
  ASSERT_EQ(assembly.setEndMiterAngle(false, 0), Kymo::eOk);
  EXPECT_TRUE(assembly.needsUpdate());
  EXPECT_FALSE(assembly.endMiterAngle(end));
  EXPECT_TRUE(assembly.startMiterAngle(start)) << "the start keeps its angle";
}

TEST_F(QorGridAssemblyTest, ARectangleReplacesABoundaryProfile)
{
  QorImpGridAssembly assembly;
  auto profile = std::make_unique<QorGeProfile>();
  qorAddRectangleRing(2, 3, 0, KyGeVector2d(0, 0), *profile);
  ASSERT_EQ(assembly.setBoundaryProfile(std::move(profile)), Kymo::eOk);
  // The two kinds of boundary exclude each other, and the later call wins. Setting the rectangle
  // drops the profile itself as well as its flag bit, so no stale profile is left for a reader
  // that tests only the pointer.
  ASSERT_EQ(assembly.setBoundaryRectangle(-1, -2, 5, 6), Kymo::eOk);
  EXPECT_FALSE(assembly.hasBoundaryProfile());
  EXPECT_TRUE(assembly.hasBoundaryRectangle());
  EXPECT_EQ(assembly.boundaryProfile(), nullptr);
  EXPECT_EQ(assembly.flags() & QorImpGridAssembly::kBoundaryProfile, 0);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eOk);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({-1, -2, 5, 6}));
  ASSERT_EQ(assembly.clearBoundary(), Kymo::eOk);
  EXPECT_EQ(assembly.flags() & QorImpGridAssembly::kBoundaryRect, 0);
  // Once the boundary is cleared there is no rectangle to report, and the getter fails instead of
  // handing out the old -1, -2, 5, 6.
  EXPECT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eInvalidInput);
}

TEST_F(QorGridAssemblyTest, TheBoundaryIsAProfileOrARectangle)
{
  QorImpGridAssembly assembly;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  EXPECT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eInvalidInput);
  assembly.setBoundaryRectangle(1, 2, 3, 4);
  ASSERT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eOk);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({1, 2, 3, 4}));
  auto profile = std::make_unique<QorGeProfile>();
  qorAddRectangleRing(2, 3, 0, KyGeVector2d(0, 0), *profile);
  assembly.setBoundaryProfile(std::move(profile));
  EXPECT_TRUE(assembly.hasBoundaryProfile());
  EXPECT_FALSE(assembly.hasBoundaryRectangle());
  // With a profile set the getter still succeeds, but the four numbers are 0: the maxY of 4 from
  // the rectangle is gone. Use hasBoundaryRectangle() to learn whether the numbers describe a
  // rectangle.
  ASSERT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eOk);
  EXPECT_EQ(maxY, 0);
  assembly.clearBoundary();
  EXPECT_FALSE(assembly.hasCustomBoundary());
  EXPECT_EQ(assembly.boundaryProfile(), nullptr);
}

TEST_F(QorGridAssemblyTest, InterferencesAreOnePerEntity)
{
  const KyDbObjectId line = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  QorImpGridAssembly assembly;
  auto first = std::make_unique<QorGaInterference>();
  first->setEntityId(line);
  ASSERT_EQ(assembly.addInterference(std::move(first)), Kymo::eOk);
  auto second = std::make_unique<QorGaInterference>();
  second->setEntityId(line);
  // The two interferences are separate objects, so the duplicate is recognized by its entity id.
  // The refused one is not stored and the count stays at 1.
  EXPECT_EQ(assembly.addInterference(std::move(second)), Kymo::eAlreadyListed);
  EXPECT_EQ(assembly.interferenceCount(), 1);
  // A null id matches no entry in the list and is reported as an error, not passed over as nothing
  // to do.
  EXPECT_EQ(assembly.removeInterference(KyDbObjectId()), Kymo::eInvalidInput);
  EXPECT_EQ(assembly.removeInterference(line), Kymo::eOk);
  EXPECT_EQ(assembly.interferenceCount(), 0);
}

// Setting the entity an interference already holds is no change: it needs no
// write and sends no notice. An interference with no entity yet is sound.
TEST_F(QorGridAssemblyTest, AnInterferenceWritesOnlyForAnotherEntityAndANullOnePassesAudit)
{
  const KyDbObjectId line = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId other =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0)));
  const KyDbObjectId id = addSized({});
  {
    // The guard's scope ends before the assembly is opened for read below, because the open mode
    // is what the setter is tested against.
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    auto interference = std::make_unique<QorGaInterference>();
    interference->setEntityId(line);
    assembly->assemblyImp()->addInterference(std::move(interference));
    // Index 1 gets no entity. The audit at the end of the test looks at this one.
    assembly->assemblyImp()->addInterference(std::make_unique<QorGaInterference>());
  }
  KyDbOpenGuard<QorDbGridAssembly> read(id, KyDbOpenMode::eForRead);
  QorGaInterference* held = read->assemblyImp()->interferenceAt(0);
  // The assembly is open for read only. The held entity is accepted because the setter compares
  // before it asks for write access; another entity gets as far as that request and is refused,
  // and the old one stays.
  EXPECT_EQ(held->setEntityId(line), Kymo::eOk);
  EXPECT_EQ(held->setEntityId(other), Kymo::eWasOpenForRead);
  EXPECT_EQ(held->entityId(), line);

  // The argument true asks the audit to fix what it finds, so zero fixes shows that a null entity
  // is left alone and not merely reported.
  KyDbAuditInfo fix(true);
  EXPECT_EQ(read->assemblyImp()->interferenceAt(1)->audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numErrors(), 0);
  EXPECT_EQ(fix.numFixes(), 0);
}

// With fixing an interference is purged unless its entity passes the
// entity-reference check; without, only a missing entity purges it. Its
// entity is one of its assembly's references.
TEST_F(QorGridAssemblyTest, AnInterferenceIsPurgedByWhatItsEntityIs)
{
  const KyDbObjectId live = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId gone = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0)));
  const KyDbObjectId id = addSized({});
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    for (KyDbObjectId entity : {live, gone}) {
      auto interference = std::make_unique<QorGaInterference>();
      interference->setEntityId(entity);
      assembly->assemblyImp()->addInterference(std::move(interference));
    }
    // A third interference without an entity, at index 2, to set a missing entity apart from an
    // erased one at index 1.
    assembly->assemblyImp()->addInterference(std::make_unique<QorGaInterference>());
  }
  {
    // The entity is erased in a block of its own, so that it is closed before the interference is
    // asked about it.
    KyDbOpenGuard<KyDbEntity> erased(gone, KyDbOpenMode::eForWrite);
    erased->erase();
  }
  struct Case {
    const char* name;
    int index;
    // The expected answers with a fix pointer and with null. An erased entity still has an id, so
    // it asks for removal only when fixing; a null id asks for it either way.
    int checked, unchecked;
  };
  const Case cases[] = {{"a live entity", 0, 0, 0},
                        {"an erased entity", 1, Kymo::eRemoveSubObject, 0},
                        {"no entity", 2, Kymo::eRemoveSubObject, Kymo::eRemoveSubObject}};
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  // Passing the address of this variable is what selects fixing; a null pointer selects the other
  // mode.
  int fix = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGaInterference* held = assembly->assemblyImp()->interferenceAt(c.index);
    int count = 0;
    EXPECT_EQ(held->purgeReferences(count, &fix), c.checked);
    EXPECT_EQ(held->purgeReferences(count, nullptr), c.unchecked);
  }
  // Outside an assembly there is no owner to check the entity against.
  QorGaInterference loose;
  // The entity is alive, yet fixing still asks for removal, because the reference check needs the
  // owning assembly. Without fixing only the id is looked at, and that is not null.
  ASSERT_EQ(loose.setEntityId(live), Kymo::eOk);
  int count = 0;
  EXPECT_EQ(loose.purgeReferences(count, &fix), Kymo::eRemoveSubObject);
  EXPECT_EQ(loose.purgeReferences(count, nullptr), 0);

  QorObjReferenceMap map;
  // Collection starts from the assembly's id, and the interference adds its own entity. The map
  // must then hold exactly that one target.
  map.startCollectingNonAnchor(id);
  assembly->assemblyImp()->interferenceAt(0)->getReferences(map);
  ASSERT_EQ(map.length(), 1);
  EXPECT_EQ(map.at(0)->targetId(), live);
}

// Path lookups -------------------------------------------------------------------

struct PathCase {
  const char* name;
  QorGeNgPath path;
  // The index is the position in the list built by the test below. A value of -1 also means that
  // the lookup must leave the caller's index as it was.
  int cell; // index, -1 for none
};

// The cells searched have the paths {0}, {0,2}, {0,2,1}, {0,3}, {0,3} and {0,-1} at indices 0 to
// 5. For {0,3} the first match, index 3, has to win over index 4. {0,2,1,0} goes one step beyond a
// cell that exists and must not fall back to it.
const PathCase kPathCases[] = {
    {"Root", {0}, 0},
    {"OneLevelDown", {0, 2}, 1},
    {"TwoLevelsDown", {0, 2, 1}, 2},
    {"FirstOfTwoEqualPaths", {0, 3}, 3},
    {"APrefixIsNoMatch", {0, 2, 1, 0}, -1},
    {"EmptyPathIsNoMatch", {}, -1},
    {"NegativeEntry", {0, -1}, 5},
};

class QorGaPathLookup : public QorGridAssemblyTest,
                        public ::testing::WithParamInterface<PathCase> {};

TEST_P(QorGaPathLookup, CellsAreFoundByPath)
{
  QorImpGridAssembly assembly;
  for (const auto& [path, id] : std::vector<std::pair<QorGeNgPath, std::uint32_t>>{
           {{0}, 1}, {{0, 2}, 2}, {{0, 2, 1}, 3}, {{0, 3}, 4}, {{0, 3}, 5}, {{0, -1}, 6}})
    assembly.addCell(cellAt(path, id));
  // The start value is neither a valid index nor -1, so a lookup that wrote anything at all on a
  // miss would be noticed.
  int index = -7;
  const QorGridAssemblyCell* cell = assembly.cellWithPath(GetParam().path, &index);
  if (GetParam().cell < 0) {
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(index, -7);
    return;
  }
  EXPECT_EQ(cell, assembly.cellAt(GetParam().cell));
  EXPECT_EQ(index, GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Paths, QorGaPathLookup, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGridAssemblyTest, LookupsFollowPathsChangedAfterwards)
{
  QorImpGridAssembly assembly;
  assembly.addCell(cellAt({0, 1}, 1));
  auto edge = std::make_unique<QorGridAssemblyEdge>();
  edge->setIndexPath({0, 1000});
  edge->setEdgeId(4);
  assembly.addEdge(std::move(edge));
  // These first lookups matter: they make the assembly build whatever index it keeps before the
  // paths change. Without them the later lookups would start fresh and could not show a stale
  // index.
  ASSERT_NE(assembly.cellWithPath({0, 1}), nullptr);
  ASSERT_NE(assembly.edgeWithPath({0, 1000}), nullptr);
  // The path is changed through the cell and not through the assembly, so the assembly has to
  // learn of it. The old path must stop matching as well as the new one starting to.
  assembly.cellAt(0)->setIndexPath({0, 5});
  assembly.edgeAt(0)->setIndexPath({0, 1001});
  EXPECT_EQ(assembly.cellWithPath({0, 1}), nullptr);
  EXPECT_EQ(assembly.cellWithPath({0, 5}), assembly.cellAt(0));
  EXPECT_EQ(assembly.edgeWithPath({0, 1000}), nullptr);
  int index = -1;
  EXPECT_EQ(assembly.edgeWithPath({0, 1001}, &index), assembly.edgeAt(0));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(assembly.edgeWithId(4), assembly.edgeAt(0));
  EXPECT_EQ(assembly.cellWithId(1), assembly.cellAt(0));
  EXPECT_EQ(assembly.cellWithId(2), nullptr);
  // A copy and a read are indexed afresh.
  QorImpGridAssembly copy;
  // A lookup on the still empty copy, so that an index over no cells exists before copyFrom(). If
  // the copy kept it, the next lookup would find nothing.
  copy.cellWithPath({0, 5});
  ASSERT_EQ(copy.copyFrom(&assembly), Kymo::eOk);
  EXPECT_EQ(copy.cellWithPath({0, 5}), copy.cellAt(0));
  const auto read = qorGaQdfRoundTrip(assembly, KyDb::kCopyFiler);
  EXPECT_EQ(read->edgeWithPath({0, 1001}), read->edgeAt(0));
}

TEST_F(QorGridAssemblyTest, IdsOfCellsThatWentAreNotFoundAfterANewLayout)
{
  QorImpGridAssembly assembly;
  assembly.addCell(cellAt({0, 1}, 1));
  assembly.addCell(cellAt({0, 2}, 2));
  // This builds the id index over ids 1 and 2. copyFrom() then brings in cells with ids 5 and 6 at
  // the same two positions, so an index that was kept would still answer for id 2.
  ASSERT_EQ(assembly.cellWithId(2), assembly.cellAt(1));
  QorImpGridAssembly relaid;
  relaid.addCell(cellAt({0, 1}, 5));
  relaid.addCell(cellAt({0, 2}, 6));
  ASSERT_EQ(assembly.copyFrom(&relaid), Kymo::eOk);
  EXPECT_EQ(assembly.cellWithId(2), nullptr);
  EXPECT_EQ(assembly.cellWithId(6), assembly.cellAt(1));
  // A cell the layout adds to an indexed assembly is found at once.
  assembly.addCell(cellAt({0, 3}, 9));
  EXPECT_EQ(assembly.cellWithId(9), assembly.cellAt(2));
  EXPECT_EQ(assembly.cellWithPath({0, 3}), assembly.cellAt(2));
}

// Which cell holds an element follows each way the cells' elements change:
// set, added with a cell, copied.
TEST_F(QorGridAssemblyTest, TheCellsHoldingAnElementAreFoundAfterEachChange)
{
  // The ids are made from handles with no objects behind them. That is enough here, because
  // holdsInCell() is asked only whether a cell carries the id.
  const auto element = [](std::uint64_t handle) { return KyDbObjectId(1, KyDbHandle(handle)); };
  const auto holding = [&](std::uint32_t id, std::uint64_t handle) {
    auto cell = cellAt({0, static_cast<int>(id)}, id);
    cell->setInfillObjectId(element(handle));
    return cell;
  };
  QorImpGridAssembly assembly;
  assembly.addCell(holding(1, 10));
  assembly.addCell(cellAt({0, 2}, 2));
  // The first question comes before further changes on purpose: each later step then has to keep
  // an existing answer up to date, not just produce a first one.
  EXPECT_TRUE(assembly.holdsInCell(element(10)));
  EXPECT_FALSE(assembly.holdsInCell(element(11)));
  EXPECT_FALSE(assembly.holdsInCell(KyDbObjectId())) << "an empty cell holds no element";
  assembly.addCell(holding(3, 12));
  EXPECT_TRUE(assembly.holdsInCell(element(12))) << "added to an indexed assembly";
  // Both changes go through the cells. Cell 1 goes from empty to element 11, and cell 0 from 10 to
  // 13, so 13 has to be found and 10 has to be forgotten.
  assembly.cellAt(1)->setInfillObjectId(element(11));
  assembly.cellAt(0)->setInfillObjectId(element(13));
  EXPECT_TRUE(assembly.holdsInCell(element(11)));
  EXPECT_TRUE(assembly.holdsInCell(element(13)));
  EXPECT_FALSE(assembly.holdsInCell(element(10))) << "replaced in its cell";
  QorImpGridAssembly copy;
  // The copy holds and looks up element 20 before it is overwritten, so that copyFrom() has an old
  // answer to discard.
  copy.addCell(holding(1, 20));
  ASSERT_TRUE(copy.holdsInCell(element(20)));
  ASSERT_EQ(copy.copyFrom(&assembly), Kymo::eOk);
  EXPECT_FALSE(copy.holdsInCell(element(20)));
  EXPECT_TRUE(copy.holdsInCell(element(12)));
}

// Filing ---------------------------------------------------------------------------

class QorGaAssemblyFiling : public QorGridAssemblyTest,
                            public ::testing::WithParamInterface<QorGaFilerCase> {};

TEST_P(QorGaAssemblyFiling, AnOwnNestedDefinitionReadsBackEqual)
{
  const auto assembly = fullAssembly();
  // The list of DXF groups serves as the measure of equality: two assemblies count as equal when
  // they write the same groups. This covers the nested definition and each list without comparing
  // them field by field.
  const auto expected = qorGaDxfImage(*assembly);
  const auto fromQdf = qorGaQdfRoundTrip(*assembly, GetParam().type);
  EXPECT_EQ(qorGaDxfImage(*fromQdf), expected);
  const auto fromDxf = qorGaDxfRoundTrip(*assembly, GetParam().type);
  EXPECT_EQ(qorGaDxfImage(*fromDxf), expected);
  for (const QorImpGridAssembly* read : {fromQdf.get(), fromDxf.get()}) {
    // These checks look at the objects read and not at their image. They would show a definition,
    // a path lookup or a list that files correctly but cannot be used after reading.
    EXPECT_NE(read->gridDefinition()->findCellAssignment(kTestDeepCellId), nullptr);
    EXPECT_EQ(read->cellWithPath({0, 2, 1}), read->cellAt(1));
    EXPECT_EQ(read->interferenceAt(0)->flags(), 6);
    EXPECT_EQ(read->divisionOverrideAt(0)->divisionId(), 3);
  }
  // A style with no definition, components or overrides has to survive filing too, so the null
  // parts need a form in the record.
  const QorImpGridAssemblyStyle style;
  EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(style, GetParam().type)), qorGaDxfImage(style));
}

INSTANTIATE_TEST_SUITE_P(Filers, QorGaAssemblyFiling, ::testing::ValuesIn(kQorGaFilers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGridAssemblyTest, ABoundaryProfileReadsBackInBothForms)
{
  auto assembly = fullAssembly();
  auto profile = std::make_unique<QorGeProfile>();
  qorAddRectangleRing(7, 8, 0, KyGeVector2d(1, 2), *profile);
  assembly->setBoundaryProfile(std::move(profile));
  assembly->setEndMiterAngle(true, -0.5);
  const auto expected = qorGaDxfImage(*assembly);
  for (const auto& filer : kQorGaFilers) {
    SCOPED_TRACE(filer.name);
    const auto fromQdf = qorGaQdfRoundTrip(*assembly, filer.type);
    EXPECT_EQ(qorGaDxfImage(*fromQdf), expected);
    EXPECT_TRUE(fromQdf->hasBoundaryProfile());
    EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(*assembly, filer.type)), expected);
  }
  // Read over an assembly holding a rectangle, the profile's reals are 0 in both forms.
  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  assembly->qdfOutFields(&native);
  // Writing leaves the filer at the end of its data, so it has to go back to the start before
  // anything can be read from it.
  native.rewind();
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr, expected);
  for (const bool dxf : {false, true}) {
    // Starts with the rectangle -1, -2, 30, 40, so numbers that the read failed to replace would
    // show. The local values start at 1 for the same reason: a getter that wrote nothing could not
    // pass for zeros.
    const auto read = fullAssembly();
    ASSERT_EQ(dxf ? read->dxfInFields(&groups) : read->qdfInFields(&native), Kymo::eOk);
    double minX = 1, minY = 1, maxX = 1, maxY = 1;
    ASSERT_EQ(read->getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eOk);
    EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>(4, 0.0)) << dxf;
  }
}

TEST_F(QorGridAssemblyTest, AStyleListsItsComponentsAndTheirMaterials)
{
  QorImpGridAssemblyStyle style;
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  style.getComponentIds(indices, names, ids);
  EXPECT_TRUE(indices.empty());
  style.setComponentSet(smallSet());
  // A line serves as the material. The component lists only store and return ids here, so the
  // class of the object does not matter to this test.
  const KyDbObjectId material = append(std::make_unique<KyDbLine>());
  style.componentSet()->infillAt(1)->setMaterialDefId(material);
  style.getComponentIds(indices, names, ids);
  // The order is the infills first and then the boundary edges. The ids run parallel to it, so
  // ids[1] belongs to component 11.
  EXPECT_EQ(indices, std::vector<int>({10, 11, 5}));
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[1], material);
  std::vector<std::uint16_t> components;
  KyDbObjectIdArray materials;
  style.getComponentMaterials(QorGaComponentKind::eInfills, components, materials);
  EXPECT_EQ(components, std::vector<std::uint16_t>({10, 11}));
  EXPECT_EQ(materials.at(1), material);
  // The first list holds component ids, not positions: 5 is the boundary edge, which stands third
  // in the listing above.
  ASSERT_EQ(style.setComponentIds({5}, {material}), Kymo::eOk);
  EXPECT_EQ(style.componentSet()->boundaryEdgeAt(0)->materialDefId(), material);
}

TEST_F(QorGridAssemblyTest, AStyleListsTheMaterialsOfEachKindOfComponentApart)
{
  QorImpGridAssemblyStyle style;
  style.setComponentSet(smallSet());
  style.componentSet()->addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  // The id is read back because the set chooses it when the edge is added. smallSet() gives fixed
  // ids only to its own three components.
  const std::uint16_t internal = style.componentSet()->internalEdgeAt(0)->id();
  const KyDbObjectId edgeMaterial = append(std::make_unique<KyDbLine>());
  const KyDbObjectId internalMaterial = append(std::make_unique<KyDbLine>());
  ASSERT_EQ(style.setComponentIds({5, internal}, {edgeMaterial, internalMaterial}), Kymo::eOk);
  EXPECT_EQ(style.componentSet()->internalEdgeAt(0)->materialDefId(), internalMaterial);
  struct {
    QorGaComponentKind kind;
    std::vector<std::uint16_t> ids;
    KyDbObjectIdArray materials;
  } const kinds[] = {
      {QorGaComponentKind::eBoundaryEdges, {5}, {edgeMaterial}},
      {QorGaComponentKind::eInternalEdges, {internal}, {internalMaterial}},
  };
  for (const auto& kind : kinds) {
    std::vector<std::uint16_t> ids;
    KyDbObjectIdArray materials;
    style.getComponentMaterials(kind.kind, ids, materials);
    EXPECT_EQ(ids, kind.ids);
    EXPECT_EQ(materials, kind.materials);
  }
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  style.getComponentIds(indices, names, ids);
  // Internal edges come after the boundary edges, which completes the order: infills, boundary
  // edges, internal edges. The materials follow the same order, so the last id is the internal
  // edge's.
  EXPECT_EQ(indices, std::vector<int>({10, 11, 5, internal}));
  EXPECT_EQ(ids.back(), internalMaterial);
}

TEST_F(QorGridAssemblyTest, AnAssemblyListsItsInfillsMaterialsAndItsEdgesProfiles)
{
  QorImpGridAssembly assembly;
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  assembly.setComponentSet(smallSet());
  assembly.componentSet()->addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  const int internal = assembly.componentSet()->internalEdgeAt(0)->id();
  const KyDbObjectId material = append(std::make_unique<KyDbLine>());
  const KyDbObjectId profile = append(std::make_unique<KyDbLine>());
  assembly.componentSet()->infillAt(1)->setMaterialDefId(material);
  assembly.componentSet()->boundaryEdgeAt(0)->setProfileDefId(profile);
  ASSERT_EQ(assembly.getComponentIds(indices, names, ids), Kymo::eOk);
  EXPECT_EQ(indices, std::vector<int>({10, 11, 5, internal}));
  // Unlike a style, an assembly lists an edge's profile and not its material. Infill 11 gives its
  // material and edge 5 its profile, while the components with nothing set keep their places as
  // null ids, so both lists stay the same length.
  EXPECT_EQ(ids, KyDbObjectIdArray({KyDbObjectId(), material, profile, KyDbObjectId()}));
  // The setter follows the same rule: infill 10 gets a material and the internal edge a profile.
  // Component 99 does not exist and is passed over without an error, and edge 5 is not named and
  // keeps its profile.
  ASSERT_EQ(assembly.setComponentIds({10, internal, 99}, {profile, material, material}), Kymo::eOk);
  EXPECT_EQ(assembly.componentSet()->infillAt(0)->materialDefId(), profile);
  EXPECT_EQ(assembly.componentSet()->internalEdgeAt(0)->profileDefId(), material);
  EXPECT_EQ(assembly.componentSet()->boundaryEdgeAt(0)->profileDefId(), profile);
}

TEST_F(QorGridAssemblyTest, ScalingAnAssemblyScalesItsBoundaryRectangleByEachAxis)
{
  QorImpGridAssembly assembly;
  ASSERT_EQ(assembly.setBoundaryRectangle(1, 2, 3, 4), Kymo::eOk);
  // The single argument scales all axes by 2, and the next line changes y to 3. So x goes from 1
  // and 3 to 2 and 6, and y from 2 and 4 to 6 and 12; a mix-up of the axes would show.
  QorScaleInfo scale(2.0);
  scale.scale.sy = 3.0;
  ASSERT_EQ(assembly.scaleBy(scale), Kymo::eOk);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  ASSERT_EQ(assembly.getBoundaryRectangle(minX, minY, maxX, maxY), Kymo::eOk);
  EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({2, 6, 6, 12}));
}

TEST_F(QorGridAssemblyTest, AnAssemblysOwnMaterialReplacesTheStylesForItsComponent)
{
  const KyDbObjectId styleMaterial = append(std::make_unique<KyDbLine>());
  const KyDbObjectId ownMaterial = append(std::make_unique<KyDbLine>());
  auto set = smallSet();
  set->infillAt(0)->setMaterialDefId(styleMaterial);
  set->infillAt(1)->setMaterialDefId(styleMaterial);
  const KyDbObjectId style = addStyle(qorTestGridTree(), std::move(set));
  KyDbOpenGuard<QorDbGridAssembly> assembly(addSized(KyDbObjectId()), KyDbOpenMode::eForWrite);
  std::vector<std::uint16_t> components;
  KyDbObjectIdArray materials;
  // Without a style there are no components to list: the call fails and leaves the lists empty.
  EXPECT_NE(assembly->getComponentMaterials(QorGaComponentKind::eInfills, components, materials),
            Kymo::eOk);
  EXPECT_TRUE(components.empty());
  assembly->setStyleId(style);
  auto own = std::make_unique<QorOverrideMaterialAssignment>();
  own->setMaterialDefId(ownMaterial);
  // The component is named by its id, 11, and the kind says which group of components it belongs
  // to. Both have to match, as the boundary edges checked at the end show.
  own->setComponentIndex(11);
  own->setAssignmentKind(static_cast<std::uint32_t>(QorGaComponentKind::eInfills));
  assembly->addOverride(std::move(own));
  ASSERT_EQ(assembly->getComponentMaterials(QorGaComponentKind::eInfills, components, materials),
            Kymo::eOk);
  EXPECT_EQ(components, std::vector<std::uint16_t>({10, 11}));
  EXPECT_EQ(materials, KyDbObjectIdArray({styleMaterial, ownMaterial}));
  // An assignment of another kind leaves the boundary members the style's.
  components.clear();
  materials.clear();
  assembly->getComponentMaterials(QorGaComponentKind::eBoundaryEdges, components, materials);
  EXPECT_EQ(components, std::vector<std::uint16_t>({5}));
  EXPECT_EQ(materials, KyDbObjectIdArray({KyDbObjectId()}));
}

/// An infill reaching the given distances in front of and behind the grid plane.
class QorThickInfill : public QorGeNestedGridInfillDef {
public:
  // Both distances are given as positive numbers measured away from the plane, so a back offset of
  // 2 reaches to -2 in the range that thicknessRange() returns.
  QorThickInfill(double front, double back) : mFront(front), mBack(back) {}
  double frontOffset() const override { return mFront; }
  double backOffset() const override { return mBack; }

private:
  double mFront, mBack;
};

// The edge's extent across the grid plane is centred on the offset: an offset of 2 with a width of
// 2 reaches from 1 to 3.
std::unique_ptr<QorGeNestedGridEdgeDef> edgeDef(double normalOffset, double width)
{
  auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
  edge->setOffsetY(normalOffset);
  edge->setWidth(width);
  return edge;
}

TEST_F(QorGridAssemblyTest, TheThicknessRangeSpansEveryInfillAndEdgeAroundTheGridPlane)
{
  const QorImpGridAssembly assembly;
  QorGaComponentSet set;
  // The start values lie on the wrong sides of 0, so an empty set has to overwrite both instead of
  // widening what the caller passed in.
  double front = -1, back = 1;
  assembly.thicknessRange(front, back, set);
  EXPECT_EQ(front, 0.0);
  EXPECT_EQ(back, 0.0);
  // This edge spans 1 to 3. The front becomes 3, but the back stays 0 and does not move up to 1.
  set.addBoundaryEdge(edgeDef(2, 2));
  assembly.thicknessRange(front, back, set);
  EXPECT_DOUBLE_EQ(front, 3);
  EXPECT_DOUBLE_EQ(back, 0) << "without an infill the range starts at the plane";
  set.addInfill(std::make_unique<QorThickInfill>(5, 2));
  set.addInfill(std::make_unique<QorThickInfill>(4, 1.5));
  // This edge spans -4 to -2. With infills reaching 5 and 4 in front and 2 and 1.5 behind, the
  // range is the larger front, 5, and the lowest back, -4, which comes from the edge and not from
  // an infill.
  set.addInternalEdge(edgeDef(-3, 2));
  assembly.thicknessRange(front, back, set);
  EXPECT_DOUBLE_EQ(front, 5);
  EXPECT_DOUBLE_EQ(back, -4);
}

TEST_F(QorGridAssemblyTest, ACellOrEdgeWithoutOwnerAsksToBeRemovedWhenPurged)
{
  QorGridAssemblyCell cell;
  QorGridAssemblyEdge edge;
  int count = 0, fix = 1;
  // With a null fix pointer nothing is asked for; only fixing leads to removal. The count stays at
  // 0 because the caller is told to remove the object through the return value.
  EXPECT_EQ(cell.purgeReferences(count, nullptr), 0);
  EXPECT_EQ(cell.purgeReferences(count, &fix), Kymo::eRemoveSubObject);
  EXPECT_EQ(edge.purgeReferences(count, &fix), Kymo::eRemoveSubObject);
  EXPECT_EQ(count, 0);
}

TEST_F(QorGridAssemblyTest, TheBagFilerGetsNoVersionGroups)
{
  for (const auto& item : qorGaDxfImage(*fullAssembly(), KyDb::kBagFiler))
    EXPECT_NE(item.code, 170);
}

/// The DXF groups of the assembly as a record of an older version: the
/// division overrides left out, and for 30 the custom grid profile too; the
/// profile written in place of the null marker for 31.
std::vector<KyDbDxfItem> olderImage(const QorImpGridAssembly& assembly, std::int16_t version)
{
  // The current image is cut back to the older form. The group right after the assembly's own
  // marker holds the version. The division overrides are the last list, so cutting from its
  // opening to the end removes nothing else.
  auto items = qorGaDxfImage(assembly);
  auto level = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) {
    return i.code == 100 && i.asString() == "QorImpGridAssembly";
  });
  (level + 1)->value = std::int64_t{version};
  auto divisions = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) {
    return i.code == 102 && i.asString() == "{QOR_GRID_LAYOUT_DIVISION_OVERRIDES";
  });
  items.erase(divisions, items.end());
  // This works only for an assembly without a custom grid profile, where a single group stands for
  // it. A real profile would take several groups and would be left half removed.
  items.pop_back(); // the null marker of the custom grid profile
  if (version > 30) {
    // Version 31 files the profile, so a real one is written in place of the null. The test can
    // then tell by the pointer that the field was read at 31 and not at 30.
    QorGeProfile profile;
    qorAddRectangleRing(5, 6, 0, KyGeVector2d(0, 0), profile);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    qorDxfOutSubObject(&filer, &profile);
    items.insert(items.end(), filer.items().begin(), filer.items().end());
  }
  return items;
}

TEST_F(QorGridAssemblyTest, AVersion31RecordHasTheCustomGridProfileButNoDivisionOverrides)
{
  const auto assembly = fullAssembly();
  for (const std::int16_t version : {31, 30}) {
    SCOPED_TRACE(version);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, olderImage(*assembly, version));
    QorImpGridAssembly read;
    // An override that is there before the read. The older record has no such list, and an
    // assembly must then end up with none instead of keeping this one.
    read.addDivisionOverride(divisionOverride(9, 9));
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // Having no groups left over shows that the reader took the fields of this version and no
    // fewer.
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(read.divisionOverrideCount(), 0);
    EXPECT_EQ(read.customGridProfile() != nullptr, version == 31);
    EXPECT_EQ(read.cellCount(), 2);
  }
}

struct DamageCase {
  const char* name;
  // Takes the image by value and returns the changed copy, so each case starts from a whole
  // record. The lambdas in the table capture nothing, which is what lets them convert to this
  // plain function pointer.
  std::vector<KyDbDxfItem> (*damage)(std::vector<KyDbDxfItem>);
  Kymo::ErrorStatus expected;
};

/// The index of the first group of the code after the assembly's marker.
std::vector<KyDbDxfItem>::iterator groupAfterMarker(std::vector<KyDbDxfItem>& items, int code)
{
  // The search begins at the marker itself, so asking for code 100 returns the marker; the
  // WrongMarker case uses that. The group has to exist, as callers erase or change the result
  // without comparing it to the end.
  auto at = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) {
    return i.code == 100 && i.asString() == "QorImpGridAssembly";
  });
  return std::find_if(at, items.end(), [&](const KyDbDxfItem& i) { return i.code == code; });
}

const DamageCase kDamageCases[] = {
    {"MissingStyleMark",
     [](std::vector<KyDbDxfItem> items) {
       items.erase(groupAfterMarker(items, 280));
       return items;
     },
     Kymo::eMissingDxfField},
    {"EditDepthBeforeTheIds",
     [](std::vector<KyDbDxfItem> items) {
       // Whole groups change places, code and value together. The record is still complete, so
       // this shows that the reader insists on the order of the fields.
       std::iter_swap(groupAfterMarker(items, 71), groupAfterMarker(items, 90));
       return items;
     },
     Kymo::eMissingDxfField},
    {"ListsSwapped",
     [](std::vector<KyDbDxfItem> items) {
       auto cells = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) {
         return i.code == 102 && i.asString() == "{QOR_GRID_LAYOUT_CELLS";
       });
       // Only the opening text of the list changes; its contents stay those of the cells. The
       // reader has to go by the name of the list and not take the next list for the one it
       // expects.
       cells->value = std::string("{QOR_GRID_LAYOUT_EDGES");
       return items;
     },
     Kymo::eMissingDxfField},
    {"MissingMiterAngle",
     [](std::vector<KyDbDxfItem> items) {
       items.erase(groupAfterMarker(items, 40));
       return items;
     },
     Kymo::eMissingDxfField},
    {"WrongMarker",
     [](std::vector<KyDbDxfItem> items) {
       auto marker = groupAfterMarker(items, 100);
       marker->value = std::string("QorImpGridAssemblyX");
       return items;
     },
     Kymo::eDxfNotSupported},
    {"EndsBeforeTheLists",
     [](std::vector<KyDbDxfItem> items) {
       // Keeps the first group 71 after the marker and cuts all that follows. The reader must
       // report the missing groups and not take the end of the data for empty lists.
       items.erase(groupAfterMarker(items, 71) + 1, items.end());
       return items;
     },
     Kymo::eMissingDxfField},
};

class QorGaDamagedDxf : public QorGridAssemblyTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(QorGaDamagedDxf, IsRefusedWithItsStatus)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr,
                           GetParam().damage(qorGaDxfImage(*fullAssembly())));
  QorImpGridAssembly read;
  EXPECT_EQ(read.dxfInFields(&filer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Damage, QorGaDamagedDxf, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The assembly's native record as one of an older version: the division
/// overrides (an empty list) left out, for 30 and below the custom grid
/// profile (none) too, and before 30 the dropped Boolean after the version.
std::vector<std::uint8_t> olderNativeImage(const QorImpGridAssembly& assembly, std::int16_t version)
{
  // The native record has no group codes to search for, so its parts are found by length. Each
  // filer receives one part: the base class's fields, the whole record, the fields the old version
  // lacks, and the old version's opening fields.
  KyDbQdfMemoryFiler base(KyDb::kCopyFiler, nullptr), whole(KyDb::kCopyFiler, nullptr),
      dropped(KyDb::kCopyFiler, nullptr), head(KyDb::kCopyFiler, nullptr);
  assembly.QorImpCellLayoutTool::qdfOutFields(&base);
  assembly.qdfOutFields(&whole);
  // An empty array takes as many bytes as the assembly's empty division list, and for version 30
  // and below a null profile is added. The measure holds only while the assembly has neither; with
  // a division override the cut would fall in the wrong place.
  QorImpArray().qdfOutFields(&dropped);
  if (version <= 30)
    qorQdfOutSubObject(&dropped, nullptr, QorImpGridAssembly::kCurrentVersion);
  head.writeInt16(version);
  if (version < 30)
    head.writeBool(true);
  const auto& bytes = whole.buffer();
  std::vector<std::uint8_t> image(bytes.begin(), bytes.begin() + base.buffer().size());
  image.insert(image.end(), head.buffer().begin(), head.buffer().end());
  // Skips the two bytes of the current version number, which the new head replaces, and stops
  // before the dropped fields at the end. The image is then the base part, the old head, and the
  // fields both versions share.
  image.insert(image.end(), bytes.begin() + base.buffer().size() + 2,
               bytes.end() - dropped.buffer().size());
  return image;
}

TEST_F(QorGridAssemblyTest, OlderNativeRecordsReadWithoutTheLaterFields)
{
  QorImpGridAssembly assembly;
  assembly.addCell(cellAt({0}, 1));
  assembly.addCell(cellAt({0, 2, 1}, 2));
  assembly.addCellOverride(cellOverride({0, 1}, 11));
  assembly.setStartMiterAngle(true, 0.25);
  assembly.setBoundaryRectangle(-1, -2, 30, 40);
  // One version for each form: 25 has the extra Boolean and neither later field, 30 lacks both
  // later fields without the Boolean, and 39 has the profile field but no division overrides.
  for (const std::int16_t version : {25, 30, 39}) {
    SCOPED_TRACE(version);
    const std::vector<std::uint8_t> image = olderNativeImage(assembly, version);
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr, image);
    // Read over an assembly holding a custom grid profile and a division override.
    QorImpGridAssembly read;
    // An image of version 31 is the way to give the target a custom grid profile first. Each
    // native read has to end with none: 25 and 30 do not file one, and 39 files a null.
    KyDbDxfMemoryFiler withProfile(KyDb::kCopyFiler, nullptr, olderImage(*fullAssembly(), 31));
    ASSERT_EQ(read.dxfInFields(&withProfile), Kymo::eOk);
    ASSERT_NE(read.customGridProfile(), nullptr);
    read.addDivisionOverride(divisionOverride(9, 9));
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(read.customGridProfile(), nullptr);
    // A leftover byte would mean that the reader took too few fields for this version, even if the
    // values checked below happened to come out right.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // Reading keeps the version number of the record and does not raise it to the current one.
    EXPECT_EQ(read.version(), version);
    EXPECT_EQ(read.divisionOverrideCount(), 0);
    EXPECT_EQ(read.cellWithPath({0, 2, 1}), read.cellAt(1));
    EXPECT_EQ(read.cellOverrideCount(), 1);
    double angle = 0.0, maxY = 0.0, unused = 0.0;
    EXPECT_TRUE(read.startMiterAngle(angle));
    EXPECT_EQ(angle, 0.25);
    ASSERT_EQ(read.getBoundaryRectangle(unused, unused, unused, maxY), Kymo::eOk);
    EXPECT_EQ(maxY, 40);
  }
}

struct DamagedRealCase {
  const char* name;
  // Changes the assembly in place, before it is filed, so the bad value passes through the normal
  // writer and sits where a real one would.
  void (*damage)(QorImpGridAssembly&);
};

const DamagedRealCase kDamagedReals[] = {
    {"CellExtent",
     [](QorImpGridAssembly& a) { a.cellAt(1)->setMaxY(std::numeric_limits<double>::quiet_NaN()); }},
    {"MiterAngle",
     [](QorImpGridAssembly& a) {
       a.setEndMiterAngle(true, std::numeric_limits<double>::infinity());
     }},
    {"BoundaryRectangle",
     [](QorImpGridAssembly& a) {
       a.setBoundaryRectangle(0, 0, -std::numeric_limits<double>::infinity(), 1);
     }},
};

class QorGaDamagedReal : public QorGridAssemblyTest,
                         public ::testing::WithParamInterface<DamagedRealCase> {};

// A real that is not finite would reach the layout, the anchors and the drawing.
TEST_P(QorGaDamagedReal, IsRefusedInBothForms)
{
  const auto assembly = fullAssembly();
  GetParam().damage(*assembly);
  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  // Writing a value that is not finite succeeds; the refusal belongs to the reader. The test needs
  // this, as it gets its damaged record from the normal writer.
  ASSERT_EQ(assembly->qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  QorImpGridAssembly read;
  EXPECT_EQ(read.qdfInFields(&native), Kymo::eInvalidInput);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr, qorGaDxfImage(*assembly));
  EXPECT_EQ(read.dxfInFields(&groups), Kymo::eInvalidInput);
}

INSTANTIATE_TEST_SUITE_P(Values, QorGaDamagedReal, ::testing::ValuesIn(kDamagedReals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGridAssemblyTest, AStyleReadsBackWithAllItsLists)
{
  QorImpGridAssemblyStyle style;
  style.setGridDefinition(qorTestGridTree());
  style.setComponentSet(smallSet());
  style.addCellOverride(cellOverride({0, 1}, 10));
  style.addEdgeOverride(qorGaEdgeOverride({0, 2}, 5));
  style.addDivisionOverride(divisionOverride(2, 3));
  for (const auto& filer : kQorGaFilers) {
    EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(style, filer.type)), qorGaDxfImage(style));
    EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(style, filer.type)), qorGaDxfImage(style));
  }
  auto items = qorGaDxfImage(style);
  // Takes the first group 71 out of the style's image. The style's reader has to miss it at its
  // place and must not go on with the group that follows.
  auto counter =
      std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) { return i.code == 71; });
  items.erase(counter);
  KyDbDxfMemoryFiler damaged(KyDb::kCopyFiler, nullptr, items);
  QorImpGridAssemblyStyle read;
  EXPECT_EQ(read.dxfInFields(&damaged), Kymo::eMissingDxfField);
}

TEST_F(QorGridAssemblyTest, ACopiedStyleCarriesItsDefinitionComponentsAndLists)
{
  QorImpGridAssemblyStyle style;
  style.setGridDefinition(qorTestGridTree());
  style.setComponentSet(smallSet());
  style.addCellOverride(cellOverride({0, 1}, 10));
  style.addEdgeOverride(qorGaEdgeOverride({0, 2}, 5));
  style.addDivisionOverride(divisionOverride(2, 3));
  QorImpGridAssemblyStyle copy;
  // The target starts with an override of its own. It has to be gone after the copy, because
  // copyFrom() replaces the lists and does not add to them.
  copy.addCellOverride(cellOverride({0, 3}, 12));
  ASSERT_EQ(copy.copyFrom(&style), Kymo::eOk);
  EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(style));
  // The images are equal but the definitions are separate objects, so changing or destroying one
  // style leaves the other intact.
  EXPECT_NE(copy.gridDefinition(), style.gridDefinition());
  const QorImpGridAssembly other;
  // An assembly is not a style, so the copy is refused. The check after it shows that the refusal
  // comes before anything in the target has changed.
  EXPECT_NE(copy.copyFrom(&other), Kymo::eOk);
  EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(style));
}

TEST_F(QorGridAssemblyTest, ScalingAStyleScalesItsDefinitionAndComponents)
{
  QorImpGridAssemblyStyle style;
  style.setGridDefinition(qorTestGridTree());
  style.setComponentSet(smallSet());
  style.componentSet()->boundaryEdgeAt(0)->setWidth(5);
  style.componentSet()->infillAt(0)->setOffset(1.5);
  QorImpGridAssemblyStyle want;
  // The expected result is a copy whose definition and component set are scaled separately.
  // Scaling the style must come to the same, which shows that it passes the factor on to both and
  // changes nothing else.
  ASSERT_EQ(want.copyFrom(&style), Kymo::eOk);
  ASSERT_NE(want.gridDefinition(), nullptr);
  ASSERT_NE(want.componentSet(), nullptr);
  const QorScaleInfo twice(2.0);
  ASSERT_EQ(want.gridDefinition()->scaleBy(twice), Kymo::eOk);
  ASSERT_EQ(want.componentSet()->scaleBy(twice), Kymo::eOk);
  // Kept to prove that scaling changes the image at all. Without it the comparison with the
  // expected style could hold for two images that both stayed as they were.
  const auto before = qorGaDxfImage(style);
  ASSERT_EQ(style.scaleBy(twice), Kymo::eOk);
  EXPECT_NE(qorGaDxfImage(style), before);
  EXPECT_EQ(qorGaDxfImage(style), qorGaDxfImage(want));
  EXPECT_DOUBLE_EQ(style.componentSet()->boundaryEdgeAt(0)->width(), 10);
  EXPECT_DOUBLE_EQ(style.componentSet()->infillAt(0)->offset(), 3);
}

TEST_F(QorGridAssemblyTest, AVersion39StyleDropsDuplicateOverrides)
{
  QorImpGridAssemblyStyle style;
  style.addCellOverride(cellOverride({0, 1}, 10));
  style.addCellOverride(cellOverride({0, 1}, 10));
  // The same path with another infill is not a duplicate. Of the three cell overrides only the
  // second repeats an earlier one, so two remain, the later one with infill 11.
  style.addCellOverride(cellOverride({0, 1}, 11));
  style.addEdgeOverride(qorGaEdgeOverride({0, 2}, 5));
  style.addEdgeOverride(qorGaEdgeOverride({0, 2}, 5));
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(style.qdfOutFields(&filer), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filer.buffer();
  // The version follows the record part; the division list ends the record.
  QorImpDictRecord record;
  // An empty record part is written only for its length, which is the offset of the version number
  // in the style's bytes.
  KyDbQdfMemoryFiler head(KyDb::kCopyFiler, nullptr);
  record.qdfOutFields(&head);
  const std::int16_t old = 39;
  // Overwrites the two bytes of the version in place, in the byte order of the machine. The length
  // is unchanged, so all that follows stays where it was.
  std::memcpy(bytes.data() + head.buffer().size(), &old, sizeof old);
  KyDbQdfMemoryFiler divisions(KyDb::kCopyFiler, nullptr);
  // The division list closes the record, and version 39 has none. Its size is measured by writing
  // it alone, and that many bytes are then cut off the end.
  style.overrideLists().array(QorGaOverrideKind::eDivisionOverride).qdfOutFields(&divisions);
  bytes.resize(bytes.size() - divisions.buffer().size());
  KyDbQdfMemoryFiler reader(KyDb::kCopyFiler, nullptr, bytes);
  QorImpGridAssemblyStyle read;
  read.addDivisionOverride(divisionOverride(1, 1));
  ASSERT_EQ(read.qdfInFields(&reader), Kymo::eOk) << reader.errorMessage();
  EXPECT_EQ(read.cellOverrideCount(), 2);
  EXPECT_EQ(read.cellOverrideAt(1)->infillId(), 11);
  EXPECT_EQ(read.edgeOverrideCount(), 1);
  EXPECT_EQ(read.divisionOverrideCount(), 1); // not in the file: the list is left alone
}

// Style and own definitions in a drawing --------------------------------------------

TEST_F(QorGridAssemblyTest, AnAssemblyWithoutStyleOrDefinitionKeepsItsLayout)
{
  QorDbGridAssembly assembly;
  assembly.assemblyImp()->addCell(cellAt({0}, 1));
  EXPECT_EQ(assembly.updateLayout(), Kymo::eInvalidInput);
  EXPECT_EQ(assembly.assemblyImp()->cellCount(), 1);
  EXPECT_TRUE(assembly.assemblyImp()->needsUpdate());
}

TEST_F(QorGridAssemblyTest, AZeroSizeKeepsTheLastLayoutAndTheMark)
{
  const KyDbObjectId style = addStyle(qorTestGridTree(), smallSet());
  const KyDbObjectId id = addSized(style);
  KyDbOpenGuard<QorTestSizedAssembly> assembly(id, KyDbOpenMode::eForWrite);
  auto* imp = static_cast<QorTestSizedAssemblyImp*>(assembly->assemblyImp());
  imp->addCell(cellAt({0}, 1));
  // The style has a definition, so the size is the only reason for the refusal. The cell added by
  // hand must survive it, and the mark has to stay set so that the layout is tried again later.
  imp->mLength = 0;
  EXPECT_EQ(assembly->updateLayout(), Kymo::eInvalidInput);
  EXPECT_EQ(imp->cellCount(), 1);
  EXPECT_TRUE(imp->needsUpdate());
  imp->mLength = 10;
  EXPECT_EQ(assembly->updateLayout(), Kymo::eOk);
  EXPECT_FALSE(imp->needsUpdate());
  EXPECT_TRUE(QorTestSizedAssemblyImp::lastFromStyle);
}

TEST_F(QorGridAssemblyTest, SwitchingToAnOwnDefinitionAndBackMovesTheStylesOverrides)
{
  const KyDbObjectId style = addStyle(qorTestGridTree(), smallSet());
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> open(style, KyDbOpenMode::eForWrite);
    open->addCellOverride(cellOverride({0, 1}, 10));
    open->addDivisionOverride(divisionOverride(2, 3));
  }
  const KyDbObjectId id = addSized(style);
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  QorImpGridAssembly& imp = *assembly->assemblyImp();
  imp.addCellOverride(cellOverride({0, 2}, 11));         // names a component the style has
  imp.addCellOverride(cellOverride({0, 3}, 99));         // names one it lacks
  imp.addCellOverride(cellOverride({0, 4}, 0));          // chooses no infill
  imp.addEdgeOverride(qorGaEdgeOverride({0, 1000}, 42)); // an edge the style lacks
  // The style is a reference of the assembly only while its definition is in use.
  const auto styleReferences = [&] {
    // The two lists run in parallel, and each flag has to be 1. With the style's definition in use
    // the ids hold just the style, and with an own definition they are empty.
    std::vector<int> flags;
    KyDbObjectIdArray ids;
    EXPECT_EQ(assembly->getStyleReferences(flags, ids), Kymo::eOk);
    EXPECT_EQ(flags.size(), ids.size());
    EXPECT_TRUE(std::ranges::all_of(flags, [](int flag) { return flag == 1; }));
    return ids;
  };
  EXPECT_EQ(styleReferences(), KyDbObjectIdArray{style});
  // The assembly gets its own copy of the style's definition, and the style's overrides join its
  // lists behind its own. So the three cell overrides become four, with the style's at index 3
  // marked object-only and the assembly's own left unmarked.
  ASSERT_EQ(assembly->setUsesStyleDefinition(false), Kymo::eOk);
  EXPECT_TRUE(styleReferences().empty());
  EXPECT_FALSE(assembly->usesStyleDefinition());
  ASSERT_NE(assembly->gridDefinition(), nullptr);
  EXPECT_NE(assembly->gridDefinition()->findCellAssignment(kTestDeepCellId), nullptr);
  ASSERT_EQ(imp.cellOverrideCount(), 4);
  EXPECT_TRUE(imp.cellOverrideAt(3)->isObjectOnly());
  EXPECT_EQ(imp.cellOverrideAt(3)->cellPath(), QorGeNgPath({0, 1}));
  EXPECT_FALSE(imp.cellOverrideAt(0)->isObjectOnly());
  ASSERT_EQ(imp.divisionOverrideCount(), 1);
  EXPECT_TRUE(imp.divisionOverrideAt(0)->isObjectOnly());
  EXPECT_EQ(imp.nextCellAssignmentId(), kTestDeepCellId + 1);

  // On the way back the assembly gives up its own definition and component set. Of the four cell
  // overrides the marked one goes and so does the one naming infill 99, which the style lacks.
  // Infill 11 and the one with 0 stay. Edge 42 is unknown to the style, so that override goes too.
  ASSERT_EQ(assembly->setUsesStyleDefinition(true), Kymo::eOk);
  EXPECT_TRUE(assembly->usesStyleDefinition());
  EXPECT_EQ(styleReferences(), KyDbObjectIdArray{style});
  EXPECT_EQ(assembly->gridDefinition(), nullptr);
  EXPECT_EQ(assembly->componentSet(), nullptr);
  ASSERT_EQ(imp.cellOverrideCount(), 2);
  EXPECT_EQ(imp.cellOverrideAt(0)->infillId(), 11);
  EXPECT_EQ(imp.cellOverrideAt(1)->infillId(), 0);
  EXPECT_EQ(imp.edgeOverrideCount(), 0);
  EXPECT_EQ(imp.divisionOverrideCount(), 1); // division overrides stay
}

TEST_F(QorGridAssemblyTest, SwitchingBackWithoutAStyleKeepsTheOwnDefinition)
{
  const KyDbObjectId id = addSized({});
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(assembly->setGridDefinition(qorTestGridTree()), Kymo::eOk);
  assembly->setComponentSet(smallSet());
  // The style is looked for before the own definition is given up. Without that order a refused
  // switch would leave the assembly with no definition at all.
  EXPECT_EQ(assembly->setUsesStyleDefinition(true), Kymo::eInvalidInput);
  EXPECT_NE(assembly->gridDefinition(), nullptr);
  EXPECT_NE(assembly->componentSet(), nullptr);
  EXPECT_FALSE(assembly->usesStyleDefinition());
  // Nor is an own definition made from a style without one.
  const KyDbObjectId empty = addStyle(nullptr, nullptr);
  KyDbOpenGuard<QorDbGridAssembly> other(addSized(empty), KyDbOpenMode::eForWrite);
  EXPECT_EQ(other->setUsesStyleDefinition(false), Kymo::eInvalidInput);
  EXPECT_TRUE(other->usesStyleDefinition());
}

TEST_F(QorGridAssemblyTest, ATransferMovesFlaggedOverridesWithoutPilingUpDivisions)
{
  const KyDbObjectId style = addStyle(nullptr, nullptr);
  const KyDbObjectId id = addSized(style);
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  QorImpGridAssembly& imp = *assembly->assemblyImp();
  // The assembly and the style stay open for write together, because a transfer takes overrides
  // out of one and puts them into the other.
  KyDbOpenGuard<QorDbGridAssemblyStyle> open(style, KyDbOpenMode::eForWrite);
  // Without an own definition nothing moves.
  EXPECT_EQ(open->transferFromAssembly(*assembly, true, true, true, true, true),
            Kymo::eInvalidInput);
  imp.setGridDefinition(definitionUpTo(7, 3));
  // Without an own component set neither: the style keeps what it had.
  EXPECT_EQ(open->transferFromAssembly(*assembly, true, true, true, true, true),
            Kymo::eInvalidInput);
  EXPECT_EQ(open->gridDefinition(), nullptr);
  imp.setComponentSet(smallSet());
  imp.addCellOverride(cellOverride({0, 1}, 10, true));
  imp.addCellOverride(cellOverride({0, 2}, 11));
  imp.addDivisionOverride(divisionOverride(2, 3, true));
  open->addCellOverride(cellOverride({0, 9}, 10));
  // The first round moves the one marked cell override, which replaces the style's own {0, 9}. In
  // the second round there is none left to move, so the style's list becomes empty. The division
  // override is offered again but still counts once, as an equal one is already there.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(open->transferFromAssembly(*assembly, false, false, false, false, false), Kymo::eOk);
    ASSERT_NE(open->gridDefinition(), nullptr);
    // The call uses up id 8, yet the second round gives 8 again, because each transfer seeds the
    // counter from the definition's largest id, 7.
    EXPECT_EQ(open->newCellAssignmentId(), 8 + 0); // re-seeded by the transfer
    ASSERT_EQ(open->cellOverrideCount(), round == 0 ? 1 : 0);
    EXPECT_EQ(open->divisionOverrideCount(), 1);
    EXPECT_TRUE(open->divisionOverrideAt(0)->isObjectOnly());
    EXPECT_EQ(imp.divisionOverrideCount(), 0);
    imp.addDivisionOverride(divisionOverride(2, 3, true)); // the same again
  }
  ASSERT_EQ(imp.cellOverrideCount(), 1);
  EXPECT_EQ(imp.cellOverrideAt(0)->infillId(), 11);
  // The second argument also takes the cell overrides that are not marked. The one with infill 11,
  // left behind in both rounds, now moves to the style and is marked object-only there.
  ASSERT_EQ(open->transferFromAssembly(*assembly, false, true, false, false, false), Kymo::eOk);
  ASSERT_EQ(open->cellOverrideCount(), 1);
  EXPECT_TRUE(open->cellOverrideAt(0)->isObjectOnly());
  EXPECT_EQ(imp.cellOverrideCount(), 0);
}

// The style's change is the assembly's own change, laid out at once, so
// that the step that changed the style holds the new layout too.
TEST_F(QorGridAssemblyTest, AStyleChangeIsLaidOutAtOnceAndOnlyOnce)
{
  const KyDbObjectId style = addStyle(qorTestGridTree(), smallSet());
  const KyDbObjectId id = addSized(style);
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    // A small change made under a write open. The layout runs when the guard closes, so the
    // counter is read only after the block.
    assembly->assemblyImp()->setEditDepth(1);
  }
  ASSERT_EQ(QorTestSizedAssemblyImp::layouts, 1);
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(assembly->assemblyImp()->needsUpdate());
  }
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> open(style, KyDbOpenMode::eForWrite);
    // Only the style is opened here. When it closes, its assembly must be laid out as well, which
    // takes the count from 1 to 2 before the assembly is next opened.
    open->addCellOverride(cellOverride({0, 1}, 10));
  }
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(assembly->assemblyImp()->needsUpdate());
  }
  EXPECT_EQ(QorTestSizedAssemblyImp::layouts, 2);
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    assembly->assemblyImp()->setEditDepth(2);
  }
  EXPECT_EQ(QorTestSizedAssemblyImp::layouts, 2) << "nothing was out of date at the next close";
}

TEST_F(QorGridAssemblyTest, NoLayoutWhileADxfReadOrCloneRuns)
{
  const KyDbObjectId style = addStyle(qorTestGridTree(), smallSet());
  const KyDbObjectId id = addSized(style);
  QorDatabaseDataQorCore* packet = QorCoreServices::existingInstance()->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  // Goes through the three flags by pointer to member, so each is tested on its own with the other
  // two lowered.
  for (bool QorDatabaseDataQorCore::*flag :
       {&QorDatabaseDataQorCore::m_dxfInActive, &QorDatabaseDataQorCore::m_deepCloneActive,
        &QorDatabaseDataQorCore::m_wblockActive}) {
    packet->*flag = true;
    {
      KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
      // The inner block matters: the guard has to close the assembly while the flag is still
      // raised, because the close is what would run the layout.
      assembly->assemblyImp()->setEditDepth(3);
    }
    packet->*flag = false;
  }
  EXPECT_EQ(QorTestSizedAssemblyImp::layouts, 0);
  {
    // With the flags down, one ordinary close lays the assembly out once. The skipped layouts were
    // not forgotten, and the three of them do not add up to more than one.
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    assembly->assemblyImp()->setEditDepth(3);
  }
  EXPECT_EQ(QorTestSizedAssemblyImp::layouts, 1);
}

TEST_F(QorGridAssemblyTest, AnInterferenceWithAnErasedEntityIsPurged)
{
  const KyDbObjectId line = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId kept = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0)));
  const KyDbObjectId id = addSized({});
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    for (KyDbObjectId entity : {line, kept}) {
      auto interference = std::make_unique<QorGaInterference>();
      interference->setEntityId(entity);
      assembly->assemblyImp()->addInterference(std::move(interference));
    }
    auto cell = cellAt({0}, 1);
    // The cell holds the line that is erased below, so one erased entity gives the audit two
    // references to deal with.
    cell->setInfillObjectId(line);
    assembly->assemblyImp()->addCell(std::move(cell));
    // An edge's profile must be a profile definition; none is sound.
    for (KyDbObjectId profile : {kept, KyDbObjectId()}) {
      auto edge = std::make_unique<QorGridAssemblyEdge>();
      edge->setProfileDefId(profile);
      assembly->assemblyImp()->addEdge(std::move(edge));
    }
  }
  {
    KyDbOpenGuard<KyDbEntity> erased(line, KyDbOpenMode::eForWrite);
    erased->erase();
  }
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  // The argument false asks for a report only. It finds at least three errors: the erased entity
  // in the interference, the same one in the cell, and the edge profile that is a plain line. All
  // three stay as they are.
  KyDbAuditInfo check(false);
  assembly->audit(&check);
  EXPECT_EQ(assembly->assemblyImp()->interferenceCount(), 2); // reported, not fixed
  EXPECT_EQ(assembly->assemblyImp()->edgeAt(0)->profileDefId(), kept);
  EXPECT_GE(check.numErrors(), 3);
  KyDbAuditInfo fix(true);
  assembly->audit(&fix);
  // What is repaired differs by object. An interference means nothing without its entity and is
  // removed, while a cell or an edge is part of the layout and stays with just the bad reference
  // set to null.
  ASSERT_EQ(assembly->assemblyImp()->interferenceCount(), 1);
  EXPECT_EQ(assembly->assemblyImp()->interferenceAt(0)->entityId(), kept);
  EXPECT_TRUE(assembly->assemblyImp()->cellAt(0)->infillObjectId().isNull());
  ASSERT_EQ(assembly->assemblyImp()->edgeCount(), 2);
  EXPECT_TRUE(assembly->assemblyImp()->edgeAt(0)->profileDefId().isNull());
  EXPECT_GE(fix.numFixes(), 3);
  // A second report after the fixes has to come out empty, so one fixing audit is enough and the
  // null references it leaves are not errors themselves.
  KyDbAuditInfo again(false);
  assembly->audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
}

TEST_F(QorGridAssemblyTest, AStyleAndItsAssemblyReadBackFromBothFileForms)
{
  const KyDbObjectId style = addStyle(qorTestGridTree(), smallSet(), "CURTAIN");
  KyDbObjectId id;
  {
    auto assembly = std::make_unique<QorDbGridAssembly>();
    assembly->setStyleId(style);
    id = append(std::move(assembly));
    KyDbOpenGuard<QorDbGridAssembly> open(id, KyDbOpenMode::eForWrite);
    open->assemblyImp()->copyFrom(fullAssembly().get());
    // The style is set again after the copy, because the assembly copied from names none. The
    // read-back below opens the style through this reference.
    open->setStyleId(style);
  }
  std::vector<KyDbDxfItem> expected;
  {
    KyDbOpenGuard<QorDbGridAssembly> open(id, KyDbOpenMode::eForRead);
    expected = qorGaDxfImage(*open->assemblyImp());
  }
  for (const char* name : {"assembly.qdf", "assembly.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = std::string(name).ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readDrawingFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // Object ids belong to one database, so the assembly is found again by its handle, which both
    // file forms keep.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbGridAssembly> open(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->assemblyImp()->cellCount(), 2);
    EXPECT_EQ(open->assemblyImp()->cellWithPath({0, 2, 1}), open->assemblyImp()->cellAt(1));
    // Opening the style through the assembly that was read shows that the reference was tied to
    // the style in the new database, and not just that both objects are there.
    KyDbOpenGuard<QorDbGridAssemblyStyle> readStyle(open->styleId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(readStyle);
    EXPECT_NE(readStyle->gridDefinition()->findCellAssignment(kTestDeepCellId), nullptr);
    EXPECT_EQ(readStyle->componentSet()->infillCount(), 2);
  }
}

} // namespace
