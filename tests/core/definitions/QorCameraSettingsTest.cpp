// QorCameraSettingsTest.cpp - the camera module's settings in extended
// records of the working drawing, its bit helpers, and its layer, viewport
// and refresh functions.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "QorCameraSettings.h"
#include "QorClassificationTestEnv.h"
#include "QorDbCamera.h"

namespace {

using QorCameraSettingsTest = QorClassificationTest;

// Builds a two-link chain: code 1 carries the text and code 70 the number 5, and the closing 0
// ends the argument list.
KyResBufPtr textChain(const char* text)
{
  return KyResBufPtr(kyutBuildList(1, text, 70, 5, 0));
}

// A null chain, or one whose first link has a code other than 1, gives an empty string, so a
// failed read shows up as a mismatch instead of a null access.
std::string firstText(const KyResBufPtr& chain)
{
  return chain && chain->restype == 1 ? chain->resval.rstring : "";
}

bool hasEntry(KyDbObjectId dictionaryId, const char* name, KyDbObjectId* found = nullptr)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  KyDbObjectId id;
  const bool has = dictionary && dictionary->getAt(name, id) == Kymo::eOk;
  // The id is handed out even when the name is missing, so a caller has to test the returned bool
  // before using it, as ASSERT_TRUE does below.
  if (found)
    *found = id;
  return has;
}

TEST_F(QorCameraSettingsTest, ReadingANewDrawingFindsNothingButLeavesTheDictionaries)
{
  QorCameraSettingsDictionaryInterface settings("", "View", nullptr);
  EXPECT_EQ(settings.readSettings(), nullptr);
  KyDbObjectId root;
  ASSERT_TRUE(hasEntry(mDb.namedObjectsDictionaryId(), "KyQor", &root));
  EXPECT_TRUE(hasEntry(root, "KyQorCamera"));
}

TEST_F(QorCameraSettingsTest, ARecordOfAKeyIsReplacedAsAWhole)
{
  QorCameraSettingsDictionaryInterface settings("", "View", nullptr);
  ASSERT_TRUE(settings.writeSettings(textChain("first")));
  KyDbObjectId first;
  {
    KyDbDictionary* category = qorOpenCategoryDictionary("KyQorCamera", KyDbOpenMode::eForRead);
    ASSERT_NE(category, nullptr);
    category->getAt("View", first);
    // The id stays usable after the close. The dictionary must not be held open here, because the
    // next write has to change the entry in it.
    category->close();
  }
  ASSERT_TRUE(settings.writeSettings(textChain("second")));
  // This tells replacement from rewriting in place: had the second write reused the record, the
  // old id would still be alive.
  EXPECT_TRUE(first.isErased()) << "the replaced record leaves the drawing";
  EXPECT_EQ(firstText(settings.readSettings()), "second");
  std::vector<std::string> names;
  EXPECT_FALSE(settings.settingNames(names)) << "the key holds a record, not a dictionary";
  // The entry is removed without going through the settings object, so the null read that follows
  // shows that it looks in the drawing again and doesn't return a chain it kept.
  qorRemoveCategoryEntry(QorCameraSettingsDictionaryInterface::kCategory, "View");
  EXPECT_EQ(settings.readSettings(), nullptr);
}

TEST_F(QorCameraSettingsTest, NamedRecordsOfAKeyAreListedAndANullChainRemovesOne)
{
  QorCameraSettingsDictionaryInterface settings("", "Walk", nullptr);
  // A named write puts a dictionary under the key, where writeSettings puts a single record. That
  // is why readSettings finds nothing for this key further down.
  ASSERT_TRUE(settings.writeSetting("a", textChain("alpha")));
  ASSERT_TRUE(settings.writeSetting("b", textChain("beta")));
  EXPECT_EQ(firstText(settings.readSetting("b")), "beta");
  ASSERT_TRUE(settings.writeSetting("a", nullptr));
  std::vector<std::string> names;
  ASSERT_TRUE(settings.settingNames(names));
  EXPECT_EQ(names, std::vector<std::string>{"b"});
  EXPECT_EQ(settings.readSetting("a"), nullptr);
  EXPECT_EQ(settings.readSettings(), nullptr) << "a dictionary is no record";
  settings.setFlag(7);
  EXPECT_EQ(settings.flag(), 7);
}

TEST_F(QorCameraSettingsTest, BitsAreSetAndClearedWithBit15AlwaysCleared)
{
  EXPECT_EQ(qorSetBits(4, 1), 5);
  // Clearing bit 0 of 0x8001 leaves 0x8000, which is bit 15 alone, and that is dropped too, giving
  // 0.
  EXPECT_EQ(qorClearBits(0x8001, 1), 0);
  // 7 is binary 111, and without the 2 it is 101, which is 5.
  EXPECT_EQ(qorClearBits(7, 2), 5);
}

TEST(QorCameraKeyList, ASelectedKeyKeepsItsOneRecordAndItsCell)
{
  QorCameraKeyList list;
  EXPECT_EQ(list.currentCell(), nullptr) << "nothing current yet";
  // The reference is used again after another key is selected, so the list must not move its
  // records when it grows.
  QorCameraKeyList::Record& first = list.select(4);
  EXPECT_EQ(first.key, 4);
  EXPECT_TRUE(first.id.isNull());
  ASSERT_EQ(list.currentCell(), &first.cell);
  EXPECT_EQ(*list.currentCell(), 4) << "a new cell holds its key";
  *list.currentCell() = 40;
  QorCameraKeyList::Record& second = list.select(9);
  EXPECT_NE(&second, &first);
  EXPECT_EQ(*list.currentCell(), 9);
  // Comparing addresses proves that no second record is made for key 4. The call also makes 4
  // current again, so the next line reads 40 and not 9.
  EXPECT_EQ(&list.select(4), &first) << "selecting again finds the record";
  EXPECT_EQ(*list.currentCell(), 40) << "and its cell as it was left";
  EXPECT_EQ(list.select(9).cell, 9);
}

} // namespace

namespace {

/// Counts the cameras written back to the drawing.
class CameraWrites : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    // The cast gives null for other objects, so the comparison adds 0 or 1. Notifications are
    // counted, not distinct cameras: one camera modified twice would add 2.
    cameras += QorDbCamera::cast(object) != nullptr;
  }
  int cameras = 0;
};

KyDbObjectId addLayer(KyDbDatabase& db, const char* name, bool locked)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  layer->setName(name);
  layer->setIsLocked(locked);
  KyDbObjectId id;
  // The table takes over the record here, so name and lock state are set beforehand. The guard
  // closes the table on return, before the tests ask about the layer.
  layers->add(std::move(layer), id);
  return id;
}

} // namespace

TEST_F(QorCameraSettingsTest, AWalkGivesEachEntryNameOnceThenEnds)
{
  const std::string category = QorCameraSettingsDictionaryInterface::kCategory;
  std::unique_ptr<QorCategoryIteration> walk;
  qorBeginCategoryIteration(walk, category);
  ASSERT_NE(walk, nullptr) << "an empty category is still walked";
  EXPECT_EQ(qorNextCategoryEntry(walk), nullptr);
  EXPECT_EQ(walk, nullptr) << "the end drops the walk";
  // B is written before A, yet the walk is expected to give A first, so the order is that of the
  // names and not of writing.
  qorWriteCategoryXrecord(category, "B", textChain("b"));
  qorWriteCategoryXrecord(category, "A", textChain("a"));
  qorBeginCategoryIteration(walk, category);
  std::vector<std::string> names;
  // Each name is copied into the vector before the next call. The null that ends the loop also
  // resets the walk, and asking again with a null walk must simply give null.
  while (const char* name = qorNextCategoryEntry(walk))
    names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(qorNextCategoryEntry(walk), nullptr);
  qorBeginCategoryIteration(walk, category);
  // A walk can also be given up before its first entry is fetched, and the pointer must be null
  // afterwards just as at a normal end.
  qorEndCategoryIteration(walk);
  EXPECT_EQ(walk, nullptr);
}

TEST_F(QorCameraSettingsTest, LayersAreLockedOnlyWhenTheyExistAndAre)
{
  addLayer(mDb, "Shut", true);
  addLayer(mDb, "Open", false);
  EXPECT_TRUE(qorIsLayerLocked("Shut"));
  EXPECT_FALSE(qorIsLayerLocked("Open"));
  EXPECT_FALSE(qorIsLayerLocked("Missing"));
  // Without a working drawing there is nothing to ask.
  hostApplicationServices()->setWorkingDatabase(nullptr);
  // The answer is stored and checked only after the working drawing is back, so a failure can't
  // leave the host services without one. The refresh call has no result to check; it only has to
  // return.
  const bool lockedWithoutDrawing = qorIsLayerLocked("Shut");
  qorRegenViewSizeDependents();
  hostApplicationServices()->setWorkingDatabase(&mDb);
  EXPECT_FALSE(lockedWithoutDrawing);
}

TEST_F(QorCameraSettingsTest, OnlyViewportsHaveANumber)
{
  const KyDbObjectId line =
      append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  EXPECT_FALSE(qorIsViewport(line));
  EXPECT_EQ(qorViewportNumber(line), -1);
  EXPECT_FALSE(qorIsViewport(KyDbObjectId()));
  EXPECT_EQ(qorViewportNumber(KyDbObjectId()), -1);
  auto made = std::make_unique<KyDbViewport>();
  made->setOn();
  const KyDbObjectId viewport = append(std::move(made));
  EXPECT_TRUE(qorIsViewport(viewport));
  KyDbOpenGuard<KyDbViewport> opened(viewport, KyDbOpenMode::eForRead);
  // The viewport is still open for read through the guard, so the number must be obtainable while
  // another reader holds the object.
  EXPECT_EQ(qorViewportNumber(viewport), opened->number());
}

TEST_F(QorCameraSettingsTest, RefreshingRedrawsEveryCamera)
{
  for (double x : {10.0, 20.0}) {
    auto camera = std::make_unique<QorDbCamera>();
    camera->setLocation({0, 0, 0});
    camera->setTarget({x, 0, 0});
    append(std::move(camera));
  }
  // The line is there as a contrast: if the refresh modified it, the reactor would be told but its
  // count wouldn't change.
  append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  CameraWrites writes;
  // The reactor is attached after the objects are appended, so only changes made by the refresh
  // are counted. It lives on the stack and must be detached before the test ends, or the drawing
  // would keep a dangling pointer.
  mDb.addReactor(&writes);
  qorRegenViewSizeDependents();
  mDb.removeReactor(&writes);
  EXPECT_EQ(writes.cameras, 2);
}
