// QorXrefBindTest.cpp - binding a loaded external reference that holds mass
// elements: the copies, and what the host drawing held into the reference,
// point at objects of the host drawing, also once saved and opened again.
#include <gtest/gtest.h>

#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorDbAnchorToRef.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbRefId.h"
#include "QorDbRefIdXlateFiler.h"
#include "QorMassesTestEnv.h"
#include "QorObjRelGraph.h"

namespace {

// A null target gives a box without an anchor. Otherwise the anchor holds the target as its only
// reference, with relation 0, and the element takes ownership of it. The box isn't in a drawing
// yet; appendTo sees to that.
std::unique_ptr<QorDbMassElem> anchoredBox(KyDbObjectId target)
{
  auto element = QorDbMassElem::create(kQorMassElemBox);
  // The loop goes over pointers to the three setters, so each dimension is set to 1.
  for (auto set : {&QorDbMassElem::setWidth, &QorDbMassElem::setDepth, &QorDbMassElem::setHeight})
    EXPECT_EQ(((*element).*set)(1.0), Kymo::eOk);
  if (!target.isNull()) {
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(target, 0);
    EXPECT_EQ(element->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  return element;
}

KyDbObjectId appendTo(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(block, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  // The block is closed before the entity is opened again. The guard below has no name, so it
  // opens and closes the entity within that one statement.
  space.close();
  // Closed once more, its anchor joins the drawing and the graph hears of it.
  KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite);
  return id;
}

/// The first entity of the block of the class, null when none.
template <class T> KyDbObjectId firstOf(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  // Opening as T is itself the class test: an entity for which the guard comes out false is passed
  // over. The order is that of the block's iterator.
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<T>(it.objectId(), KyDbOpenMode::eForRead))
      return it.objectId();
  return {};
}

KyDbObjectId styleOf(KyDbObjectId element)
{
  KyDbOpenGuard<QorDbMassElem> opened(element, KyDbOpenMode::eForRead);
  return opened ? opened->styleId() : KyDbObjectId();
}

/// The one target of the element's anchor; null without one.
KyDbObjectId targetOf(KyDbObjectId element)
{
  KyDbOpenGuard<QorDbMassElem> opened(element, KyDbOpenMode::eForRead);
  // An element that doesn't open hands on a null id here, so the anchor's guard stays empty and
  // the result is null.
  KyDbOpenGuard<QorDbAnchorToRef> anchor(opened ? opened->anchorId() : KyDbObjectId(),
                                         KyDbOpenMode::eForRead);
  KyDbObjectId target;
  int relation = 0;
  // The target is read only when there is exactly one reference. A test that compares the result
  // with an id thereby also checks that no second reference was added.
  if (anchor && anchor->referenceCount() == 1)
    anchor->getReference(0, target, relation);
  return target;
}

/// A reference drawing of a line and a box anchored to it, attached to a host
/// drawing that has a box of its own and one anchored to the line shown;
/// bound plainly or (true) insert-style.
class QorXrefBindTest : public QorMassesTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override
  {
    QorMassesTest::SetUp();
    const std::string file = path("site.qdf");
    {
      // The reference drawing lives only in this block. It is the working database while its
      // objects are made, and the host takes that place again before it goes away; from then on
      // only the saved file is used.
      KyDbDatabase site;
      hostApplicationServices()->setWorkingDatabase(&site);
      const KyDbObjectId line = appendTo(
          site.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(4, 0, 0)));
      appendTo(site.modelSpaceId(), anchoredBox(line));
      ASSERT_EQ(site.saveAs(file), Kymo::eOk);
      hostApplicationServices()->setWorkingDatabase(&mDb);
    }
    // This box has no anchor and is added before the reference is attached. It later supplies the
    // host's own style for comparison.
    own = appendTo(mDb.modelSpaceId(), anchoredBox({}));
    ASSERT_EQ(mDb.attachXref(xref, file, "site"), Kymo::eOk);
    KyDbDatabase* shown = qorXrefDatabaseOf(xref);
    ASSERT_NE(shown, nullptr);
    // The line's id belongs to the database the reference is shown from, not to mDb. The box added
    // next is in the host, so its anchor points from one database into another, and that is the
    // link binding has to redirect.
    shownLine = firstOf<KyDbLine>(shown->modelSpaceId());
    intoReference = appendTo(mDb.modelSpaceId(), anchoredBox(shownLine));
    // This confirms the starting state, so that a changed target after binding is known to come
    // from the binding.
    ASSERT_EQ(targetOf(intoReference), shownLine);
  }

  KyDbObjectId xref, own, shownLine, intoReference;
};

TEST_P(QorXrefBindTest, BoundObjectsAndTheirReferrersPointIntoTheHostDrawingAlsoWhenOpenedAgain)
{
  ASSERT_EQ(mDb.bindXrefs({xref}, GetParam()), Kymo::eOk);
  // The block keeps its id when it is bound, so the copies are looked up through the same xref id
  // as before.
  const KyDbObjectId line = firstOf<KyDbLine>(xref), box = firstOf<QorDbMassElem>(xref);
  ASSERT_EQ(line.database(), &mDb);
  ASSERT_EQ(box.database(), &mDb);
  EXPECT_EQ(targetOf(box), line) << "the copy's anchor holds the copied line";
  EXPECT_EQ(targetOf(intoReference), line) << "what pointed into the reference holds the copy";
  const KyDbObjectId style = styleOf(box);
  QorDictMassElemStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId hostsOwn;
  // The same dependent name is expected for both values of the parameter, plain and insert-style.
  ASSERT_EQ(styles.getAt("site$0$Standard", hostsOwn), Kymo::eOk);
  EXPECT_EQ(style, hostsOwn) << "the reference's style is the host's, by its dependent name";
  // The reference's style must not be merged with the one the host's own box uses.
  EXPECT_NE(style, styleOf(own));

  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&mDb);
  EXPECT_NE(graph->node(box), nullptr);
  KyDbObjectIdArray referenced;
  std::vector<int> kinds;
  // The graph is asked about an open object, so the referrer is opened for this call and closed
  // again before the drawing is saved.
  KyDbOpenGuard<KyDbObject> referrer(intoReference, KyDbOpenMode::eForRead);
  graph->getReferencedObjects(referrer.get(), referenced, kinds);
  referrer.close();
  EXPECT_NE(std::find(referenced.begin(), referenced.end(), line), referenced.end())
      << "the graph relates the referrer to the copy";

  const std::string saved = path("host.qdf");
  ASSERT_EQ(mDb.saveAs(saved), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDrawingFile(saved), Kymo::eOk);
  // Object ids hold only for the database in memory, so the two boxes are found again by their
  // handles, which the saved file keeps. The line is looked up through the block, by its name.
  KyDbObjectId block, readBox, readReferrer;
  KyDbOpenGuard<KyDbBlockTable>(reopened.blockTableId(), KyDbOpenMode::eForRead)
      ->getAt("site", block);
  ASSERT_EQ(reopened.getKyDbObjectId(readBox, box.handle()), Kymo::eOk);
  ASSERT_EQ(reopened.getKyDbObjectId(readReferrer, intoReference.handle()), Kymo::eOk);
  const KyDbObjectId readLine = firstOf<KyDbLine>(block);
  ASSERT_FALSE(readLine.isNull());
  EXPECT_EQ(targetOf(readBox), readLine);
  EXPECT_EQ(targetOf(readReferrer), readLine);
  // An id alone could lead nowhere after reading, so the style must also open as its class.
  EXPECT_TRUE(KyDbOpenGuard<QorDbMassElemStyle>(styleOf(readBox), KyDbOpenMode::eForRead));
}

TEST_P(QorXrefBindTest, AReferenceNotLoadedIsNotBoundAndNothingChanges)
{
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  // The stored reference is compared here, not the object id that targetOf gives, because the
  // drawing it points into is unloaded. The guards are local to the lambda, so both objects are
  // closed again before binding is tried.
  const QorDbRefId before = [&] {
    KyDbOpenGuard<QorDbMassElem> opened(intoReference, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorToRef> anchor(opened->anchorId(), KyDbOpenMode::eForRead);
    return anchor->refImp()->references()[0].target.ref;
  }();
  EXPECT_EQ(mDb.bindXrefs({xref}, GetParam()), Kymo::eXrefNotLoaded);
  KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
  // After the refusal the block is still an external reference and as empty as unloading left it.
  EXPECT_TRUE(block->isFromExternalReference());
  EXPECT_TRUE(block->newIterator().done());
  block.close();
  KyDbOpenGuard<QorDbMassElem> opened(intoReference, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorToRef> anchor(opened->anchorId(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(anchor->refImp()->references()[0].target.ref == before);
  // Reloading fills the block again, which shows that the refused binding didn't spoil the
  // reference.
  EXPECT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(firstOf<QorDbMassElem>(xref).database() == &mDb) << "still there to load";
}

// Each test of the suite runs twice, with false for a plain binding and true for insert-style.
INSTANTIATE_TEST_SUITE_P(PlainAndInsertStyle, QorXrefBindTest, ::testing::Bool());

using QorNestedXrefBindTest = QorMassesTest;

// A box of the host anchored to a line shown from a drawing that the bound
// reference carries holds the line's bound copy.
TEST_F(QorNestedXrefBindTest, WhatPointedIntoACarriedDrawingHoldsTheBoundCopy)
{
  // Three drawings are chained: inner holds the line, middle attaches inner, and the host attaches
  // middle.
  const std::string inner = path("inner.qdf"), middle = path("middle.qdf");
  {
    KyDbDatabase drawing;
    hostApplicationServices()->setWorkingDatabase(&drawing);
    appendTo(drawing.modelSpaceId(),
             std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(4, 0, 0)));
    ASSERT_EQ(drawing.saveAs(inner), Kymo::eOk);
  }
  {
    KyDbDatabase drawing;
    hostApplicationServices()->setWorkingDatabase(&drawing);
    KyDbObjectId carried;
    ASSERT_EQ(drawing.attachXref(carried, inner, "inner"), Kymo::eOk);
    ASSERT_EQ(drawing.saveAs(middle), Kymo::eOk);
  }
  hostApplicationServices()->setWorkingDatabase(&mDb);
  KyDbObjectId xref, carried;
  ASSERT_EQ(mDb.attachXref(xref, middle, "site"), Kymo::eOk);
  // The host lists the carried drawing under the two attachment names joined by a bar: middle was
  // attached as site, and inner within it as inner.
  KyDbOpenGuard<KyDbBlockTable>(mDb.blockTableId(), KyDbOpenMode::eForRead)
      ->getAt("site|inner", carried);
  KyDbDatabase* shown = qorXrefDatabaseOf(carried);
  ASSERT_NE(shown, nullptr);
  const KyDbObjectId box =
      appendTo(mDb.modelSpaceId(), anchoredBox(firstOf<KyDbLine>(shown->modelSpaceId())));
  // Only the outer reference is named; the drawing it carries must be bound along with it.
  ASSERT_EQ(mDb.bindXrefs({xref}, false), Kymo::eOk);
  const KyDbObjectId line = targetOf(box);
  EXPECT_EQ(line.database(), &mDb);
  // The carried block keeps its id too and now holds the copy of the line.
  EXPECT_EQ(line, firstOf<KyDbLine>(carried));
}

using QorRefIdXlateFilerTest = QorMassesTest;

TEST_F(QorRefIdXlateFilerTest, OnlyIdsTheMappingTranslatesChangeAndOthersStayAsTheyAre)
{
  const KyDbObjectId box = appendTo(mDb.modelSpaceId(), anchoredBox({}));
  // The layer's id merely serves as a second valid id that differs from the style's. The filer
  // works on ids, so a layer in the style's place does no harm to this test.
  const KyDbObjectId style = styleOf(box), layer = mDb.layerZero();
  struct Case {
    const char* name;
    KyDbObjectId key, value, object;
    bool filedBack;
  };
  // The order of the rows matters. The first one changes the box's style id to the layer's, and
  // the others start from that state and must leave it so. The second row's pair therefore does
  // match an id the box holds, but maps it to itself.
  const Case cases[] = {
      {"a held id the mapping translates", style, layer, box, true},
      {"a pair that keeps the id", layer, layer, box, false},
      {"a pair for an id it doesn't hold", mDb.namedObjectsDictionaryId(), style, box, false},
      {"an object that doesn't open", layer, style, KyDbObjectId(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own mapping and filer, so filedBack speaks for that row alone.
    KyDbIdMapping mapping(&mDb, KyDb::kDcXrefBind);
    mapping.assign(KyDbIdPair(c.key, c.value, false));
    QorDbRefIdXlateFiler filer(&mapping);
    // The result is 0 in every row, even for the null object, so only filedBack tells whether
    // something was changed.
    EXPECT_EQ(filer.translateObject(c.object), 0);
    EXPECT_EQ(filer.filedBack(), c.filedBack);
    EXPECT_EQ(styleOf(box), layer) << "translated once, then left alone";
    KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForRead);
    EXPECT_EQ(entity->ownerId(), mDb.modelSpaceId()) << "what the mapping lacks stays";
  }
}

} // namespace
