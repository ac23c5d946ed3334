// QorDocumentDataQorPanelsTest.cpp - the grip drawing resources of a
// document: private linetype copies that leave the drawing's own linetypes
// as they were, dimension resources counted by their users and erased at
// zero, and both through the drawing's native and DXF round trips.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDocumentDataQorPanels.h"
#include "QorGripManager.h"
#include "QorPanelsModuleTest.h"
#include "QorTestFile.h"

namespace {

// The tests drive the module through gui(), the services other code calls, and check the outcome
// through data(), the resource ids kept for the document, and db(), the records themselves. A
// round trip reads back into the same database, so db() stays valid across it while the records
// are replaced.
class QorDocumentDataQorPanelsTest : public QorPanelsDocumentTest {
protected:
  QorDocumentDataQorPanels& data() const { return *services().documentData(mDocument); }
  KyDbDatabase& db() const { return *mDocument->database(); }
  QorAppEditorServicesGui& gui() const { return *QorCoreServices::guiServices(); }
  /// Whether the drawing holds an unerased linetype of that name.
  bool hasLinetype(const char* name) const
  {
    KyDbOpenGuard<KyDbLinetypeTable> table(db().linetypeTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    return table && table->getAt(name, id) == Kymo::eOk;
  }
  // False has two meanings: the record is there, or it was never made. Tests that expect false
  // therefore check first that the id isn't null.
  bool isErased(QorDocumentDataQorPanels::Resource key) const
  {
    const KyDbObjectId id = data().resourceId(key);
    return !id.isNull() && id.isErased();
  }
  /// Saves the drawing and reads it back into the document's database.
  void roundTrip(const char* fileName)
  {
    const std::string path = qorTestFilePath(fileName);
    const bool dxf = std::string(fileName).ends_with(".dxf");
    // The extension picks the writer. A fatal failure here leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(dxf ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk) << db().lastFileMessage();
    ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  }
};

struct KindCase {
  const char* name;
  int kind;
  const char* copy; // null: no linetype of that kind
};
// The kinds run from 0 to 3. The values just outside, 4 and -1, must give a null id and not the
// copy of a neighbouring kind.
const KindCase kKindCases[] = {
    {"hiddenTwice", 0, "_QOR_GRIPS_LT_HIDDENX2"},
    {"dashDot", 1, "_QOR_GRIPS_LT_DASHDOT"},
    {"dot", 2, "_QOR_GRIPS_LT_DOT"},
    {"dashedTwice", 3, "_QOR_GRIPS_LT_DASHEDX2"},
    {"pastTheKinds", 4, nullptr},
    {"negative", -1, nullptr},
};

class QorGripLinetypeKinds : public QorDocumentDataQorPanelsTest,
                             public ::testing::WithParamInterface<KindCase> {};

TEST_P(QorGripLinetypeKinds, EachKindHasItsPrivateCopy)
{
  const KindCase& c = GetParam();
  const KyDbObjectId id = gui().gripLinetypeId(c.kind);
  // The id must be null exactly when the table names no copy. For kind 4 both sides are true, and
  // the test then returns before it would open a null id.
  EXPECT_EQ(id.isNull(), c.copy == nullptr);
  if (!c.copy)
    return;
  KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(linetype);
  EXPECT_EQ(linetype->getName(), c.copy);
  // Shows that the dash pattern was copied along with the record, not just a name given to an
  // empty one.
  EXPECT_FALSE(linetype->dashes().empty());
  EXPECT_EQ(gui().gripLinetypeId(c.kind), id) << "made once";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripLinetypeKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDocumentDataQorPanelsTest, ADrawingKeepsItsOwnLinetypesAndGainsNoOthers)
{
  // HIDDENX2 is loaded as the drawing's own and DASHDOT is not, which covers both ways a copy can
  // be made: from a linetype that must stay, and from one that is brought in for the copy and must
  // be gone afterwards.
  ASSERT_EQ(db().loadLineTypeFile("HIDDENX2", "kymoiso.lin"), Kymo::eOk);
  EXPECT_FALSE(gui().gripLinetypeId(0).isNull());
  EXPECT_FALSE(gui().gripLinetypeId(1).isNull());
  EXPECT_TRUE(hasLinetype("HIDDENX2")) << "held before, kept";
  EXPECT_FALSE(hasLinetype("DASHDOT")) << "loaded for the copy only";
  EXPECT_TRUE(hasLinetype("_QOR_GRIPS_LT_DASHDOT"));
  // The second pass starts from what the first one read back, so the DXF file is written from a
  // drawing that has already been through the native format.
  for (const char* file : {"grips.qdf", "grips.dxf"}) {
    SCOPED_TRACE(file);
    roundTrip(file);
    EXPECT_TRUE(hasLinetype("HIDDENX2"));
    EXPECT_FALSE(hasLinetype("DASHDOT"));
  }
}

TEST_F(QorDocumentDataQorPanelsTest, ErasedLinetypeCopiesComeBackWhenAskedFor)
{
  const KyDbObjectId dot = gui().gripLinetypeId(2);
  ASSERT_FALSE(dot.isNull());
  // Zero means success. Erasing leaves the id valid but marked, which is why the next request can
  // bring the same record back under the same id and doesn't make a second one.
  EXPECT_EQ(gui().eraseGripLinetypes(), 0);
  EXPECT_TRUE(dot.isErased());
  EXPECT_FALSE(hasLinetype("_QOR_GRIPS_LT_DOT"));
  EXPECT_EQ(gui().gripLinetypeId(2), dot);
  EXPECT_FALSE(dot.isErased());
}

TEST_F(QorDocumentDataQorPanelsTest, DimensionResourcesGoWithTheirLastUser)
{
  using R = QorDocumentDataQorPanels;
  // Two calls stand for two users, so the count is 2 and it takes two releases to reach zero.
  EXPECT_EQ(gui().acquireDimensionResources(), 0);
  EXPECT_EQ(gui().acquireDimensionResources(), 0);
  gui().updateGripDimensionStyle(false);
  // Fatal, because the records are opened by these ids just below.
  for (R::Resource key : {R::kDimStyle, R::kTextStyle, R::kArrowBlock})
    ASSERT_FALSE(data().resourceId(key).isNull()) << key;
  {
    // The inner block closes both records before the releases further down, which have to erase
    // them.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(data().resourceId(R::kDimStyle),
                                                 KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->dimtxsty(), data().resourceId(R::kTextStyle));
    EXPECT_EQ(style->dimasz(), 0.0) << "no arrowheads";
    KyDbOpenGuard<KyDbTextStyleTableRecord> text(data().resourceId(R::kTextStyle),
                                                 KyDbOpenMode::eForRead);
    EXPECT_EQ(text->getName(), "DynamicDimensions");
    EXPECT_EQ(text->fileName(), "Arial");
  }
  // While the count is above zero a purge is refused with 14 and erases nothing; the first release
  // still finds all three records.
  EXPECT_EQ(gui().purgeDimensionResources(), 14) << "users hold them";
  EXPECT_EQ(gui().releaseDimensionResources(), 0);
  for (R::Resource key : {R::kDimStyle, R::kTextStyle, R::kArrowBlock})
    EXPECT_FALSE(isErased(key)) << "from two users to one erases nothing";
  EXPECT_EQ(gui().releaseDimensionResources(), 0);
  // The count went from 2 to 1 to 0, and only the last step erases. The ids are kept after that,
  // or isErased would answer false.
  for (R::Resource key : {R::kDimStyle, R::kTextStyle, R::kArrowBlock})
    EXPECT_TRUE(isErased(key)) << key;
  EXPECT_EQ(data().useCount(), 0);
}

// The grip settings' text size class gives the height; a new size restyles
// the dimensions already shown.
TEST_F(QorDocumentDataQorPanelsTest, GripDimensionTextFollowsTheGripSettings)
{
  using R = QorDocumentDataQorPanels;
  QorGripManager* manager = qorGripManager();
  ASSERT_NE(manager, nullptr);
  // Loaded before the size is read, so that the value put back at the end is the one from the
  // settings.
  if (!manager->isLoaded())
    manager->loadSettings();
  // The size belongs to the grip manager, not to this document, so it would carry over into other
  // tests if it weren't restored.
  const int saved = manager->dimensionTextSize();
  gui().acquireDimensionResources();
  const struct {
    int size;
    double height;
  } cases[] = {{2, 0.1825}, {1, 0.15625}, {0, 0.125}};
  // The style is updated by setting the size alone, with no update call in between. The guard
  // closes the style at the end of each pass, leaving it free to be restyled for the next size.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    manager->setDimensionTextSize(c.size);
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(data().resourceId(R::kDimStyle),
                                                 KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_DOUBLE_EQ(style->dimtxt(), c.height);
  }
  manager->setDimensionTextSize(saved);
  gui().releaseDimensionResources();
}

TEST_F(QorDocumentDataQorPanelsTest, ErasedResourcesStayOutOfSavedDrawings)
{
  gui().acquireDimensionResources();
  gui().updateGripDimensionStyle(true);
  // The only user lets go, so the records are erased but still sit in the database in memory. The
  // files are what matters here: after reading one back, the text style can't be found by name.
  gui().releaseDimensionResources();
  for (const char* file : {"purged.qdf", "purged.dxf"}) {
    SCOPED_TRACE(file);
    roundTrip(file);
    KyDbOpenGuard<KyDbTextStyleTable> table(db().textStyleTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    EXPECT_NE(table->getAt("DynamicDimensions", id), Kymo::eOk);
  }
}

TEST_F(QorDocumentDataQorPanelsTest, UndoneResourcesAreFetchedAnew)
{
  const KyDbObjectId dashDot = gui().gripLinetypeId(1);
  KyDbOpenGuard<KyDbObject> record(dashDot, KyDbOpenMode::eForRead);
  ASSERT_TRUE(record);
  // Both calls answer true for a record the data keeps for this document. The linetype table
  // itself, asked below, is an object the module didn't make, so it is turned down.
  EXPECT_TRUE(gui().markRecordUnappended(&db(), record.get()));
  EXPECT_TRUE(gui().markRecordReappended(&db(), record.get()));
  KyDbOpenGuard<KyDbObject> table(db().linetypeTableId(), KyDbOpenMode::eForRead);
  EXPECT_FALSE(gui().markRecordUnappended(&db(), table.get())) << "not one of ours";
}

TEST_F(QorDocumentDataQorPanelsTest, ResourcesStillHeldGoWithTheModule)
{
  using R = QorDocumentDataQorPanels;
  gui().acquireDimensionResources();
  gui().updateGripDimensionStyle(false);
  // The id is taken now because the document data goes with the module, and data() can't be asked
  // once it is unloaded. The user is left unreleased on purpose: unloading must erase the records
  // whatever the count.
  const KyDbObjectId text = data().resourceId(R::kTextStyle);
  ASSERT_FALSE(text.isNull());
  ASSERT_TRUE(linker()->unloadApp("QorPanels40", false)) << mOutput.take();
  EXPECT_TRUE(text.isErased()) << "the drawing keeps nothing the module made for it";
}

TEST_F(QorDocumentDataQorPanelsTest, ErasedResourcesAreBroughtBackOnTheNextUpdate)
{
  using R = QorDocumentDataQorPanels;
  gui().acquireDimensionResources();
  gui().updateGripDimensionStyle(false);
  for (R::Resource key : {R::kDimStyle, R::kTextStyle, R::kArrowBlock}) {
    // Erased behind the module's back, as another command might do, while one user still holds
    // them. The guard closes each record before the update has to open it again.
    KyDbOpenGuard<KyDbObject> record(data().resourceId(key), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  gui().updateAllGripDimensionStyles();
  // The use count was not touched by the erasing, so the update finds a user and restores the
  // records.
  for (R::Resource key : {R::kDimStyle, R::kTextStyle, R::kArrowBlock})
    EXPECT_FALSE(isErased(key)) << key;
  gui().releaseDimensionResources();
}

TEST_F(QorDocumentDataQorPanelsTest, AnErasedSourceLinetypeIsErasedAgainAfterTheCopy)
{
  // The source of the kind 2 copy is loaded and then erased, so making the copy has to bring it
  // back for a moment and erase it again.
  ASSERT_EQ(db().loadLineTypeFile("DOT", "kymoiso.lin"), Kymo::eOk);
  KyDbObjectId dot;
  {
    // The table is closed before the record is opened for writing in the next block.
    KyDbOpenGuard<KyDbLinetypeTable> table(db().linetypeTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(table->getAt("DOT", dot), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbObject> record(dot, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  EXPECT_FALSE(gui().gripLinetypeId(2).isNull());
  EXPECT_TRUE(dot.isErased()) << "the drawing had it erased: it stays so";
  // A private copy already there is taken as it is.
  data().markRecord(gui().gripLinetypeId(2), true);
  EXPECT_FALSE(gui().gripLinetypeId(2).isNull());
}

// A plain TEST without the fixture, so no document is opened for it. The calls that return a
// number then give 3, and the one that returns an id gives a null id.
TEST(QorPanelsEditorServicesAlone, WithoutDocumentDataTheAnswerIsThree)
{
  QorAppEditorServicesGuiKymo services;
  EXPECT_EQ(services.acquireDimensionResources(), 3);
  EXPECT_EQ(services.releaseDimensionResources(), 3);
  EXPECT_EQ(services.purgeDimensionResources(), 3);
  EXPECT_EQ(services.eraseGripLinetypes(), 3);
  EXPECT_TRUE(services.gripLinetypeId(0).isNull());
}

} // namespace
