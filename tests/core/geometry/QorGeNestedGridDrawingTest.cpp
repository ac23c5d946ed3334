// QorGeNestedGridDrawingTest.cpp - a grid definition tree held by a
// drawing object through saving in both file forms, undo and copies.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbObject.h"
#include "QorGeNgAssignments.h"
#include "QorModelTestClasses.h"
#include "QorNestedGridTestTree.h"

/// A drawing object whose implementation is a nested grid definition, as a
/// grid assembly style holds one.
class QorTestDbGrid : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbGrid)
  QorTestDbGrid() : QorDbObject(true) { setImp(qorTestGridTree()); }
  // The cast relies on the constructor, which puts a grid definition in as the implementation.
  QorGeNestedGridDef* grid() { return static_cast<QorGeNestedGridDef*>(imp()); }
  const KyRxClass* impBaseClass() const override { return QorGeNestedGridDef::desc(); }
};

// The factory runs the constructor, so an object made through it already holds the full test tree.
KYRX_DEFINE_MEMBERS_DXF(
    QorTestDbGrid, QorDbObject, 21, 0, 129, []() -> KyRxObject* { return new QorTestDbGrid; },
    "QOR_TEST_GRID", kQorCoreAppDescription)

namespace {

class QorGeNestedGridDrawingTest : public QorWorkingDrawingTest {
protected:
  void SetUp() override
  {
    QorWorkingDrawingTest::SetUp();
    // SetUp runs before each test, but the class may be registered only once per process, hence
    // the static. The hierarchy is built after rxInit so that it includes the new class.
    static const bool registered = [] {
      QorTestDbGrid::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(named);
    // The dictionary takes ownership of the grid and returns its id, which the tests use to open
    // it again.
    ASSERT_EQ(named->setAt("GRID", std::make_unique<QorTestDbGrid>(), mGridId), Kymo::eOk);
  }

  // Looks the grid up by name, because mGridId belongs to mDb and means nothing in a database read
  // from a file.
  static KyDbObjectId gridIn(KyDbDatabase& db)
  {
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    EXPECT_EQ(named->getAt("GRID", id), Kymo::eOk);
    return id;
  }

  KyDbObjectId mGridId;
};

TEST_F(QorGeNestedGridDrawingTest, ATreeReadsBackEqualFromBothFileForms)
{
  // Taken from a freshly built tree, so the object that is saved is not compared with itself.
  const auto expected = qorTestDxfImage(*qorTestGridTree());
  for (const char* name : {"grid.qdf", "grid.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The file ending selects both the writer and the matching reader.
    const bool dxf = std::string(name).ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readDrawingFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbOpenGuard<QorTestDbGrid> grid(gridIn(read), KyDbOpenMode::eForRead);
    ASSERT_TRUE(grid);
    EXPECT_EQ(qorTestDxfImage(*grid->grid()), expected);
    // Finds a cell in a nested grid from the top one, which shows that the search still works down
    // through the tree after reading.
    QorGeNgCellAssignment* deep = grid->grid()->findCellAssignment(kTestDeepCellId);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->infillId(), kTestDeepInfillId);
  }
}

TEST_F(QorGeNestedGridDrawingTest, UndoRestoresTheTree)
{
  const auto before = qorTestDxfImage(*qorTestGridTree());
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    // The inner block closes the object before the group ends and undo runs; undo has to restore
    // an object that is no longer open for writing.
    KyDbOpenGuard<QorTestDbGrid> grid(mGridId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(grid);
    QorGeNgCellAssignment* deep = grid->grid()->findCellAssignment(kTestDeepCellId);
    // One change lies deep in the tree and the other alters the list at the top. Both belong to
    // one group, so a single undo must bring both back. The pointer is not used again after the
    // removal.
    ASSERT_EQ(deep->setInfillId(99), Kymo::eOk);
    ASSERT_EQ(grid->grid()->removeCellAssignmentAt(0), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  KyDbOpenGuard<QorTestDbGrid> grid(mGridId, KyDbOpenMode::eForRead);
  EXPECT_EQ(qorTestDxfImage(*grid->grid()), before);
}

TEST_F(QorGeNestedGridDrawingTest, AChangeOnAReadOpenObjectIsRefused)
{
  KyDbOpenGuard<QorTestDbGrid> grid(mGridId, KyDbOpenMode::eForRead);
  QorGeNgCellAssignment* deep = grid->grid()->findCellAssignment(kTestDeepCellId);
  // The nested assignment has no open mode of its own, yet it refuses the change because the
  // drawing object that holds it is open for reading.
  EXPECT_EQ(deep->setInfillId(99), Kymo::eWasOpenForRead);
  EXPECT_EQ(deep->infillId(), kTestDeepInfillId);
  // Setting what is held needs no write access.
  EXPECT_EQ(grid->grid()->setDivisionId(grid->grid()->divisionId()), Kymo::eOk);
}

TEST_F(QorGeNestedGridDrawingTest, ACopyOfTheObjectCarriesTheTree)
{
  KyDbOpenGuard<QorTestDbGrid> grid(mGridId, KyDbOpenMode::eForRead);
  QorTestDbGrid copy;
  // The constructor gives the copy the same tree as the source. Removing an entry makes them
  // differ first, so the equality below can only come from copyImpFrom.
  copy.grid()->removeCellAssignmentAt(0);
  ASSERT_EQ(copy.copyImpFrom(grid.get()), Kymo::eOk);
  EXPECT_EQ(qorTestDxfImage(*copy.grid()), qorTestDxfImage(*grid->grid()));
}

} // namespace
