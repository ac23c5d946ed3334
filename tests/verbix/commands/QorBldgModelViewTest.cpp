// QorBldgModelViewTest.cpp - the building-model view tree lists a drawing's
// blocks and entities, with the data of the tree's data classes.
#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyRxClass.h"
#include "QorBldgModelView.h"
#include "QorVerbixModuleTest.h"

namespace {

// Builds small drawings in memory and checks the view tree laid over them. A tree gets its data
// classes first, then a root container on model space, and the root's children are worked out from
// the block's entities when they are asked for. The nodes are read back through their object ids,
// their class and the description data attached to them. The module has to be loaded before a test
// body runs, so the fixture does that on top of the base set-up.
class QorBldgModelViewTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    // A fatal assertion in SetUp keeps the test body from running, so a failed load shows up here
    // with the collected output and not as a crash further on.
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  }
  /// A block reference in model space to `block`.
  static KyDbObjectId insert(KyDbDatabase& db, KyDbObjectId block)
  {
    // The guard keeps model space open for write until the return, so the block record is closed
    // again before the caller appends or reads anything else.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
    return id;
  }
  /// A referenced drawing with one line, saved under `name`.
  std::string referenced(const std::string& name)
  {
    // The drawing lives just long enough to be saved; what the caller attaches is the file at the
    // returned path.
    KyDbDatabase site;
    addLine(site, KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    const std::string path = mFolder.path(name + ".qdf");
    EXPECT_EQ(site.saveAs(path), Kymo::eOk);
    return path;
  }
  static std::string text(QorBldgModelViewNode& node)
  {
    // The cast rests on the lookup key: data is stored under its class descriptor, so what comes
    // back for this descriptor is a description or null.
    auto* description = static_cast<QorBldgModelViewNodeDataDescription*>(
        node.data(QorBldgModelViewNodeDataDescription::desc()));
    // "none" stands for a node without description data, which keeps it apart from a description
    // whose text is empty.
    std::string out = "none";
    if (description) {
      EXPECT_EQ(description->text(out), Kymo::eOk);
    }
    return out;
  }
  // One folder per test, as a fixture member, so the saved drawings outlast the helper that writes
  // them.
  KyDbTempFile mFolder{"bldgview"};
};

TEST_F(QorBldgModelViewTest, TwoAttachedDrawingsAreListedAsContainers)
{
  KyDbDatabase db;
  KyDbObjectId site, house, empty;
  // Attaching yields a block id, not an entity; the drawing shows up in model space once insert()
  // places a reference to that block.
  ASSERT_EQ(db.attachXref(site, referenced("site"), "Site"), Kymo::eOk);
  ASSERT_EQ(db.attachXref(house, referenced("house"), "House"), Kymo::eOk);
  const KyDbObjectId siteRef = insert(db, site);
  const KyDbObjectId line = addLine(db, KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0));
  const KyDbObjectId houseRef = insert(db, house);
  {
    // The inner scope closes the block table before insert() goes on to use the new record.
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Empty");
    ASSERT_EQ(blocks->add(std::move(record), empty), Kymo::eOk);
  }
  insert(db, empty); // left out
  // Five entities are appended in all: two references to attached drawings, a line, the reference
  // to the empty block and this line, erased below. The last two drop out, which leaves the three
  // children expected.
  const KyDbObjectId erased = addLine(db, KyGePoint3d(), KyGePoint3d(2, 2, 0));
  {
    KyDbOpenGuard<KyDbObject> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }

  QorBldgModelViewTree tree;
  // Registered before the children are asked for, since they get their description from the tree's
  // list of data classes.
  ASSERT_EQ(tree.addDataClass(QorBldgModelViewNodeDataDescription::desc()), Kymo::eOk);
  tree.setRoot(std::make_unique<QorBldgModelViewNodeContainer>(nullptr, db.modelSpaceId()));
  auto* root = static_cast<QorBldgModelViewNodeContainer*>(tree.root());
  // The root is made by hand with no parent, so it is told its tree explicitly; the children then
  // answer the same tree.
  root->setTree(&tree);
  ASSERT_TRUE(root->hasChildren());
  const auto& children = root->children();
  ASSERT_EQ(children.size(), 3u);
  // The children keep the order in which the entities were appended, so the line stands between
  // the two references.
  EXPECT_EQ(children[0]->objectId(), siteRef);
  EXPECT_EQ(children[1]->objectId(), line);
  EXPECT_EQ(children[2]->objectId(), houseRef);
  auto* siteNode = dynamic_cast<QorBldgModelViewNodeContainer*>(children[0].get());
  ASSERT_NE(siteNode, nullptr);
  EXPECT_NE(dynamic_cast<QorBldgModelViewNodeEntity*>(children[1].get()), nullptr);
  EXPECT_EQ(siteNode->tree(), &tree);
  EXPECT_EQ(siteNode->parent(), root);
  ASSERT_EQ(siteNode->children().size(), 1u);          // the referenced drawing's line
  EXPECT_EQ(text(*children[1]), line.handle().text()); // a host object: its handle
  EXPECT_EQ(text(*root), "none");                      // the caller gives the root its data
  // A leaf's object is no block: a container made for it never gets children.
  QorBldgModelViewNodeContainer lineContainer(nullptr, line);
  EXPECT_FALSE(lineContainer.hasChildren());
  EXPECT_FALSE(lineContainer.isExpanded());
}

TEST_F(QorBldgModelViewTest, DataClassesAreListedOnce)
{
  QorBldgModelViewTree tree;
  KyRxClass* description = QorBldgModelViewNodeDataDescription::desc();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(tree.addDataClass(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(tree.addDataClass(description), Kymo::eOk);
  EXPECT_EQ(tree.addDataClass(description), Kymo::eDuplicateKey);
  EXPECT_EQ(tree.dataClassCount(), 1);
  EXPECT_EQ(tree.dataClassAt(0), description);
  // With one class listed, index 0 is the valid one; an index on either side answers null.
  EXPECT_EQ(tree.dataClassAt(-1), nullptr);
  EXPECT_EQ(tree.dataClassAt(1), nullptr);
  // The base class is looked up as itself: a listed class derived from it does not count as a
  // match.
  EXPECT_EQ(tree.removeDataClass(QorBldgModelViewNodeData::desc()), Kymo::eKeyNotFound);
  EXPECT_EQ(tree.removeDataClass(description), Kymo::eOk);
  EXPECT_EQ(tree.dataClassCount(), 0);
}

// A node pointed at another object takes its class; an object that will not
// open answers its status and keeps the class the node had.
TEST_F(QorBldgModelViewTest, ANodeGivenAnotherObjectTakesItsClass)
{
  KyDbDatabase db;
  const KyDbObjectId line = addLine(db, KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  QorBldgModelViewNode node(nullptr, db.modelSpaceId());
  EXPECT_EQ(node.objectClass(), KyDbBlockTableRecord::desc());
  ASSERT_EQ(node.setObjectId(line), Kymo::eOk);
  EXPECT_EQ(node.objectId(), line);
  EXPECT_EQ(node.objectClass(), KyDbLine::desc());
  {
    // The erasing guard must close before the node is pointed at the line again, so the failure
    // below comes from the erasure and not from an object still open.
    KyDbOpenGuard<KyDbObject> gone(line, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  // The node already holds this id, yet setting it opens the object anew and reports that it can't
  // be opened.
  EXPECT_NE(node.setObjectId(line), Kymo::eOk);
  EXPECT_EQ(node.objectClass(), KyDbLine::desc());
}

TEST_F(QorBldgModelViewTest, NewDataForAClassReplacesTheOld)
{
  QorBldgModelViewNode node;
  KyRxClass* description = QorBldgModelViewNodeDataDescription::desc();
  node.setData(description, std::make_unique<QorBldgModelViewNodeDataDescription>());
  auto second = std::make_unique<QorBldgModelViewNodeDataDescription>();
  // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
  auto* kept = second.get();
  node.setData(description, std::move(second));
  // Comparing addresses shows that the node holds the second object itself, neither the first one
  // nor a copy.
  EXPECT_EQ(node.data(description), kept);
  EXPECT_EQ(node.data(nullptr), nullptr);
  std::string out = "unchanged";
  // A failing text() leaves the caller's string alone, which is why it starts with a recognisable
  // value.
  EXPECT_EQ(kept->text(out), Kymo::eNullObjectPointer); // no node
  EXPECT_EQ(out, "unchanged");
}

} // namespace
