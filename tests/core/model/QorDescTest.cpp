// QorDescTest.cpp - family objects describing themselves into a QorDescInfo:
// value texts, user coordinates, records and entities, and the aligned block.
#include <gtest/gtest.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxClass.h"
#include "QorDbDictRecord.h"
#include "QorDesc.h"
#include "QorModelTestClasses.h"
#include "QorTextUtils.h"

/// Describes a base point and a count, as family classes describe their properties.
class QorTestImpDescribed : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpDescribed)
  void describe(QorDesc& list) const override
  {
    // The base class is called first so that its entries would come before these. It adds none at
    // present, as the test below finds just two.
    QorImpObj::describe(list);
    list.addPoint3d("Base point", KyGePoint3d(1, 2, 3));
    list.addInteger("Count", 4);
  }
};
KYRX_DEFINE_MEMBERS(QorTestImpDescribed, QorImpObj, 40,
                    []() -> KyRxObject* { return new QorTestImpDescribed; })

namespace {

// Makes mDb the working database for each test, so that the texts and the user coordinates are
// taken from it.
class QorDescTest : public ::testing::Test {
protected:
  // The described class has to be registered before the hierarchy is built.
  static void SetUpTestSuite()
  {
    qorModelTestSetUp();
    QorTestImpDescribed::rxInit();
    kyrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    // The working database is shared by the whole process. It is remembered here and put back in
    // TearDown, because mDb is destroyed with the fixture.
    mSavedWorking = hostApplicationServices()->workingDatabase();
    hostApplicationServices()->setWorkingDatabase(&mDb);
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(mSavedWorking); }
  // Expected texts come from the formatter itself, so the tests don't depend on the number of
  // decimals it shows.
  static std::string point(double x, double y, double z)
  {
    std::string text;
    return qorFormatPoint3d(KyGePoint3d(x, y, z), text);
  }

  KyDbDatabase mDb;
  KyDbDatabase* mSavedWorking = nullptr;
  QorDescInfo mInfo;
};

TEST_F(QorDescTest, ObjectsDescribeThroughTheirImplementation)
{
  QorDbObject object;
  ASSERT_EQ(object.setImp(std::make_unique<QorTestImpDescribed>()), Kymo::eOk);
  object.describe(mInfo);
  ASSERT_EQ(mInfo.length(), 2);
  EXPECT_EQ(mInfo.label(0), "Base point");
  EXPECT_EQ(mInfo.value(0), point(1, 2, 3));
  EXPECT_EQ(mInfo.label(1), "Count");
  EXPECT_EQ(mInfo.value(1), "4");
}

TEST_F(QorDescTest, PointsAreShownInUserCoordinates)
{
  // A UCS moved to (10, 0, 0) and turned a quarter about Z.
  ASSERT_EQ(mDb.setUcs(KyGePoint3d(10, 0, 0), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0)),
            Kymo::eOk);
  // Less the origin (10, 0, 0) the point is (0, 5, 0). Along the X axis (0, 1, 0) that is 5, along
  // the Y axis (-1, 0, 0) it is 0, which gives (5, 0, 0).
  mInfo.addPoint3d("p", KyGePoint3d(10, 5, 0));
  EXPECT_EQ(mInfo.value(0), point(5, 0, 0));
}

TEST_F(QorDescTest, ValueTextsOfEachKind)
{
  mInfo.addPoint2d("p2", KyGePoint2d(1, 2));
  mInfo.addVector3d("v3", KyGeVector3d(0, 0, 1));
  mInfo.addText("t", "plain");
  mInfo.addCoordinates("c", KyGeVector3d(1, 2, 3));
  mInfo.addVector2d("v2", KyGeVector2d(3, 0));
  std::string one, two, three, zero;
  qorFormatLength(1, one);
  qorFormatLength(2, two);
  qorFormatLength(3, three);
  qorFormatLength(0, zero);
  // Five calls give eight entries, because the coordinates take four: the label at index 3 and the
  // axes at 4 to 6. The last vector therefore lands at index 7.
  ASSERT_EQ(mInfo.length(), 8);
  EXPECT_EQ(mInfo.value(0), "(" + one + ", " + two + ")");
  EXPECT_EQ(mInfo.value(1), "(" + zero + ", " + zero + ", " + one + ")");
  EXPECT_EQ(mInfo.value(2), "plain");
  // The coordinates: the label alone, then one length per axis.
  EXPECT_EQ(mInfo.label(3), "c");
  EXPECT_EQ(mInfo.value(3), "");
  EXPECT_EQ(mInfo.value(4), one);
  EXPECT_EQ(mInfo.value(6), three);
  EXPECT_EQ(mInfo.label(7), "v2");
  EXPECT_EQ(mInfo.value(7), "(" + three + ", " + zero + ")");
}

TEST_F(QorDescTest, RecordsShowNameAndDescription)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbDictionary> dictionary(mDb.namedObjectsDictionaryId(),
                                             KyDbOpenMode::eForWrite);
    ASSERT_TRUE(dictionary);
    auto record = std::make_unique<QorDbDictRecord>();
    // The record's own name differs from its key, so the entries show which of the two was used.
    record->setRecordName("Own name");
    ASSERT_EQ(dictionary->setAt("Key", std::move(record), id), Kymo::eOk);
  }
  // With true the record's own name is shown, with false its key in the dictionary.
  mInfo.addDictRecord("r", id, true);
  mInfo.addDictRecord("r", id, false);
  {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    record->setDescription("described");
  }
  // The description is added in parentheses only once there is one.
  mInfo.addDictRecord("r", id, false);
  // A layer is not a dictionary record and adds no entry, so the length stays at 3.
  mInfo.addDictRecord("r", mDb.layerZero(), false);
  ASSERT_EQ(mInfo.length(), 3);
  EXPECT_EQ(mInfo.value(0), "Own name");
  EXPECT_EQ(mInfo.value(1), "Key");
  EXPECT_EQ(mInfo.value(2), "Key (described)");
}

TEST_F(QorDescTest, SymbolNamesAndEntities)
{
  KyDbObjectId line;
  ASSERT_EQ(mDb.addObject(std::make_unique<KyDbLine>(), line), Kymo::eOk);
  mInfo.addSymbolName("layer", mDb.layerZero());
  // A null id still gives an entry, with the error text as its value.
  mInfo.addSymbolName("none", KyDbObjectId());
  EXPECT_EQ(mInfo.addEntity("entity", line), Kymo::eOk);
  // Unlike the symbol name, an entity that can't be opened adds nothing and only returns its
  // status. Four calls thus leave three entries.
  EXPECT_EQ(mInfo.addEntity("missing", KyDbObjectId()), Kymo::eNullObjectId);
  ASSERT_EQ(mInfo.length(), 3);
  EXPECT_EQ(mInfo.value(0), "0");
  EXPECT_NE(mInfo.value(1).find(qorErrorStatusText(Kymo::eNullObjectId)), std::string::npos);
  std::string handle;
  qorGetHandleTextOfId(line, handle);
  EXPECT_EQ(mInfo.value(2), "KyDbLine : " + handle);
}

TEST_F(QorDescTest, BlockAlignsLabelsToTheWidestAtLeastSixteenColumns)
{
  mInfo.addText("Short", "1");
  mInfo.addText("Other", "2");
  // Labels are set to the right: 11 blanks and the 5 letters of "Short" fill the 16 columns.
  EXPECT_EQ(mInfo.toText(), "\n           Short : 1\n           Other : 2");
  mInfo.addText("A label of twenty ch", "3");
  // The label of 20 characters and its leading blank widen the column to 21, so "Short" now gets
  // 16 blanks.
  EXPECT_EQ(mInfo.toText(), "\n                Short : 1\n                Other : 2"
                            "\n A label of twenty ch : 3");
  // An index outside the list gives an empty text on either side, without an error.
  EXPECT_EQ(mInfo.label(-1), "");
  EXPECT_EQ(mInfo.label(mInfo.length()), "");
  EXPECT_EQ(mInfo.value(mInfo.length()), "");
  mInfo.clear();
  EXPECT_EQ(mInfo.toText(), "");
}

} // namespace
