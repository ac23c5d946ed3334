// QorClassificationQueryTest.cpp - classifications assigned to styles: which
// a style or entity has, matching and filtering objects, the systems that
// apply to an object, describing a list, merging systems, and keeping
// assignments through saving.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorClassificationFilter.h"
#include "QorClassificationTestEnv.h"
#include "QorDbClassificationDef.h"
#include "QorDbDispRepSet.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDesc.h"
#include "QorDispRepDicts.h"
#include "QorStrObjIdList.h"
#include "QorValueFiling.h"

namespace {

// Builds small drawings with classification systems and checks the functions that query, filter,
// describe, file and merge them. Set-up makes two systems of two classifications each and keeps
// their ids; tests then assign classifications to styles and place boxes on those styles. A box
// has no classifications of its own here, so questions about it are answered through its style.
// The matching and comparison rules run from tables of cases, and the comparison needs no drawing
// because its ids are built from plain numbers.
class QorClassificationQueryTest : public QorClassificationTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first because the systems go into its drawing. The classification ids
    // are looked up by name only after both systems exist.
    QorClassificationTest::SetUp();
    systemA = addSystem("A", {"a1", "a2"});
    systemB = addSystem("B", {"b1", "b2"});
    a1 = classificationOf(systemA, "a1");
    a2 = classificationOf(systemA, "a2");
    b1 = classificationOf(systemB, "b1");
    b2 = classificationOf(systemB, "b2");
  }
  /// A box on the style (none for a null id) in model space.
  KyDbObjectId addBox(KyDbObjectId style)
  {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    box->setStyleId(style);
    return append(std::move(box));
  }

  KyDbObjectId systemA, systemB, a1, a2, b1, b2;
};

// Classifications are listed by name because the table is built before any drawing exists. The
// test turns the names into ids once set-up has run.
struct MatchCase {
  const char* name;
  std::vector<const char*> listed;
  bool expected;
};

class QorClassificationMatchTest : public QorClassificationQueryTest,
                                   public ::testing::WithParamInterface<MatchCase> {};

TEST_P(QorClassificationMatchTest, ARecordHoldingA1AndB1)
{
  const std::map<std::string, KyDbObjectId> byName{{"a1", a1}, {"a2", a2}, {"b1", b1}, {"b2", b2}};
  KyDbObjectIdArray listed;
  for (const char* name : GetParam().listed)
    listed.push_back(byName.at(name));
  const KyDbObjectId style = addStyle("S", {a1, b1});
  KyDbOpenGuard<QorDbDictRecord> record(style, KyDbOpenMode::eForRead);
  // Starts as the opposite of the expected answer, so a function that reports success without
  // writing its result fails the test. It is reset before the second call for the same reason.
  bool matches = !GetParam().expected;
  ASSERT_EQ(qorRecordMatchesClassifications(record.get(), listed, matches), Kymo::eOk);
  EXPECT_EQ(matches, GetParam().expected);
  record.close();
  matches = !GetParam().expected;
  // Asks the same question of a box on the style, so the answer for an entity has to agree with
  // that for its style.
  ASSERT_EQ(qorObjectMatchesClassifications(addBox(style), listed, matches), Kymo::eOk);
  EXPECT_EQ(matches, GetParam().expected);
}

// Listed classifications are grouped by system: one match within a system is enough, but every
// system listed needs one. The record holds a1 and b1, so {a2, b1} fails on system A although B is
// met. {a1} passes because B isn't listed and asks nothing.
const MatchCase kMatchCases[] = {
    {"OneOfEachSystem", {"a1", "a2", "b1"}, true},
    {"SystemAWithoutItsClassification", {"a2", "b1"}, false},
    {"OnlySystemA", {"a1"}, true},
    {"EitherOfSystemB", {"b2", "b1"}, true},
    {"NeitherOfSystemB", {"a1", "b2"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QorClassificationMatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorClassificationQueryTest, AnEntityWithoutStyleNeverMatchesAndHasNoClassification)
{
  const KyDbObjectId box = addBox(KyDbObjectId());
  bool matches = true;
  ASSERT_EQ(qorObjectMatchesClassifications(box, {a1}, matches), Kymo::eOk);
  EXPECT_FALSE(matches);
  KyDbOpenGuard<QorDbEntity> entity(box, KyDbOpenMode::eForRead);
  // Starts as a real id so that the null afterwards shows the function cleared it. Having no
  // classification is a success with a null id, not an error.
  KyDbObjectId id = a1;
  EXPECT_EQ(qorEntityClassification(entity.get(), systemA, id), Kymo::eOk);
  EXPECT_TRUE(id.isNull());
  // An empty list is refused here, while filtering by an empty list succeeds and keeps every
  // object.
  EXPECT_EQ(qorEntityMatchesClassifications(entity.get(), {}, matches), Kymo::eInvalidInput);
  EXPECT_EQ(qorRecordMatchesClassifications(nullptr, {a1}, matches), Kymo::eInvalidInput);
}

TEST_F(QorClassificationQueryTest, AStyledEntityHasItsStylesClassificationOfEachSystem)
{
  const KyDbObjectId systemC = addSystem("C", {"c1"});
  KyDbOpenGuard<QorDbEntity> entity(addBox(addStyle("S", {a2, b1})), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  EXPECT_EQ(qorEntityClassification(entity.get(), systemA, id), Kymo::eOk);
  EXPECT_EQ(id, a2);
  EXPECT_EQ(qorEntityClassification(entity.get(), systemB, id), Kymo::eOk);
  EXPECT_EQ(id, b1);
  // The id still holds b1 from the call before, so the null shows that a system without an
  // assignment overwrites the old result.
  EXPECT_EQ(qorEntityClassification(entity.get(), systemC, id), Kymo::eOk);
  EXPECT_TRUE(id.isNull());
}

TEST_F(QorClassificationQueryTest, FilteringStopsAfterTheLastNonMatchingObjectWhenAsked)
{
  const KyDbObjectId yes = addStyle("Yes", {a1});
  const KyDbObjectId no = addStyle("No", {a2});
  const KyDbObjectIdArray all{addBox(yes), addBox(no), addBox(yes), addBox(no), addBox(yes)};
  KyDbObjectIdArray ids = all;
  // The list is worked through from its end. Box 4 matches and stays, box 3 is removed and ends
  // the search, so box 1 stays although it doesn't match. With false the search goes on and box 1
  // is removed too.
  ASSERT_EQ(qorFilterByClassifications(ids, {a1}, true), Kymo::eOk);
  EXPECT_EQ(ids, (KyDbObjectIdArray{all[0], all[1], all[2], all[4]}));
  ids = all;
  ASSERT_EQ(qorFilterByClassifications(ids, {a1}, false), Kymo::eOk);
  EXPECT_EQ(ids, (KyDbObjectIdArray{all[0], all[2], all[4]}));
  ids = all;
  ASSERT_EQ(qorFilterByClassifications(ids, {}, false), Kymo::eOk);
  EXPECT_EQ(ids, all);
  // Styles themselves are filtered by what they hold.
  ids = {yes, no};
  ASSERT_EQ(qorFilterByClassifications(ids, {a1}, false), Kymo::eOk);
  EXPECT_EQ(ids, KyDbObjectIdArray{yes});
}

TEST_F(QorClassificationQueryTest, AnObjectOfAnotherKindIsFilteredOutAndANullIdStops)
{
  const KyDbObjectId kept = addBox(addStyle("Yes", {a1}));
  // The dictionary is neither an entity nor a style with classifications, so it is dropped as not
  // matching and the call still succeeds.
  KyDbObjectIdArray ids{kept, mDb.namedObjectsDictionaryId()};
  EXPECT_EQ(qorFilterByClassifications(ids, {a1}, false), Kymo::eOk);
  EXPECT_EQ(ids, KyDbObjectIdArray{kept});
  ids = {kept, KyDbObjectId()};
  EXPECT_NE(qorFilterByClassifications(ids, {a1}, false), Kymo::eOk);
  EXPECT_EQ(ids.size(), 2u);
  // What was found out before the stop stays out; what comes before it stays.
  const KyDbObjectId dropped = addBox(addStyle("No", {a2}));
  // Going from the end, kept stays, dropped is removed and the null id then stops the call with an
  // error. A caller must therefore expect a list that is already partly filtered after a failure.
  ids = {KyDbObjectId(), dropped, kept};
  EXPECT_NE(qorFilterByClassifications(ids, {a1}, false), Kymo::eOk);
  EXPECT_EQ(ids, (KyDbObjectIdArray{KyDbObjectId(), kept}));
}

// With bothWays false only the ids of a must be found in b; with true the ids of b must be found
// in a as well.
struct SameCase {
  const char* name;
  std::vector<int> a, b;
  bool bothWays;
  bool expected;
};

class QorSameClassificationsTest : public ::testing::TestWithParam<SameCase> {};

TEST_P(QorSameClassificationsTest, Compare)
{
  const auto ids = [](const std::vector<int>& handles) {
    KyDbObjectIdArray out;
    for (int handle : handles)
      out.push_back(KyDbObjectId(1, KyDbHandle(std::uint64_t(handle))));
    return out;
  };
  const SameCase& c = GetParam();
  EXPECT_EQ(qorSameClassificationIds(ids(c.a), ids(c.b), c.bothWays), c.expected);
}

// An empty list on either side counts as the same, even against {1}. {1} and {1, 2} agree one way
// but not both ways, since 2 has no partner, and {1, 3} fails at 3. Order plays no part.
const SameCase kSameCases[] = {
    {"EmptyFirst", {}, {1}, true, true},
    {"EmptySecond", {1}, {}, true, true},
    {"SubsetOneWay", {1}, {1, 2}, false, true},
    {"SubsetBothWays", {1}, {1, 2}, true, false},
    {"SameInOtherOrder", {2, 1}, {1, 2}, true, true},
    {"Missing", {1, 3}, {1, 2}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QorSameClassificationsTest, ::testing::ValuesIn(kSameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorClassificationQueryTest, OnlySystemsApplyingToTheObjectsClassAreListed)
{
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> a(systemA, KyDbOpenMode::eForWrite);
    a->setAppliesToClassNames({"QorDbMassElemStyle"});
    KyDbOpenGuard<QorDbClassificationSystemDef> b(systemB, KyDbOpenMode::eForWrite);
    b->setAppliesToClassNames({"QorDbPolygonStyle"});
  }
  const KyDbObjectId all = addSystem("All");
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> open(all, KyDbOpenMode::eForWrite);
    open->setAppliesToAllClasses(true);
  }
  KyDbOpenGuard<KyDbObject> style(addStyle("S"), KyDbOpenMode::eForRead);
  QorStrObjIdList list;
  // The style's class is named by system A, and "All" applies to every class, so these two are
  // listed and B, meant for polygon styles, is left out.
  ASSERT_EQ(qorSystemsApplyingToObject(&mDb, style.get(), list), Kymo::eOk);
  ASSERT_EQ(list.count(), 2);
  int at = -1;
  EXPECT_TRUE(list.findId(systemA, at));
  EXPECT_TRUE(list.findId(all, at));
  QorStrObjIdList forAll;
  // With true only systems marked for all classes are listed, which leaves one. With false those
  // naming the given class join them, so the polygon style gives B and "All".
  ASSERT_EQ(qorSystemsApplyingToAll(&mDb, {}, true, forAll), Kymo::eOk);
  ASSERT_EQ(forAll.count(), 1);
  EXPECT_TRUE(forAll.findId(all, at));
  QorStrObjIdList forPolygons;
  ASSERT_EQ(qorSystemsApplyingToAll(&mDb, {"QorDbPolygonStyle"}, false, forPolygons), Kymo::eOk);
  EXPECT_EQ(forPolygons.count(), 2);
}

TEST_F(QorClassificationQueryTest, ADescriptionListsSystemAndClassificationPerItem)
{
  QorDescInfo list;
  ASSERT_EQ(qorDescribeClassifications(list, {b2, a1}), Kymo::eOk);
  // Row 0 is the heading and each classification adds a row, in the order given and not sorted, so
  // two ids make three rows. An empty list leaves the heading alone, with "*NONE*" as its value.
  ASSERT_EQ(list.length(), 3);
  EXPECT_EQ(list.label(0), "Classifications");
  EXPECT_EQ(list.value(0), "");
  EXPECT_EQ(list.label(1), "B");
  EXPECT_EQ(list.value(1), "b2");
  EXPECT_EQ(list.label(2), "A");
  EXPECT_EQ(list.value(2), "a1");
  QorDescInfo none;
  ASSERT_EQ(qorDescribeClassifications(none, {}), Kymo::eOk);
  ASSERT_EQ(none.length(), 1);
  EXPECT_EQ(none.value(0), "*NONE*");
}

TEST_F(QorClassificationQueryTest, ARecordFiledNativelyKeepsItsNonNullClassifications)
{
  const KyDbObjectId style = addStyle("S", {a1, b2});
  KyDbOpenGuard<QorDbDictRecord> record(style, KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(record->recordImp()->qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorImpDictRecord read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.classificationCount(), 2);
  EXPECT_EQ(read.classificationIdAt(0), a1);
  EXPECT_EQ(read.classificationIdAt(1), b2);

  KyDbQdfMemoryFiler withNull(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(qorQdfOutClassificationIds(&withNull, {a1, KyDbObjectId(), b2}), Kymo::eOk);
  withNull.rewind();
  KyDbObjectIdArray ids;
  // The null id is in the file but is left out on reading, so the positions of later ids can
  // shift: b2 moves from index 2 to 1.
  ASSERT_EQ(qorQdfInClassificationIds(&withNull, ids), Kymo::eOk);
  EXPECT_EQ(ids, (KyDbObjectIdArray{a1, b2}));

  // Read as two plain lists: the second names each classification's system.
  withNull.rewind();
  KyDbObjectIdArray classifications, systems;
  // The two lists have equal length and go by position, a null classification having a null
  // system. They must be read in this order, since the filer only moves forward.
  ASSERT_EQ(qorQdfInHardPointerIds(&withNull, classifications), Kymo::eOk);
  ASSERT_EQ(qorQdfInHardPointerIds(&withNull, systems), Kymo::eOk);
  EXPECT_EQ(classifications, (KyDbObjectIdArray{a1, KyDbObjectId(), b2}));
  EXPECT_EQ(systems, (KyDbObjectIdArray{systemA, KyDbObjectId(), systemB}));
}

TEST_F(QorClassificationQueryTest, MergingRepointsSameNamesAndMovesTheRest)
{
  const KyDbObjectId source = addSystem("A (2)", {"A1", "a3"});
  const KyDbObjectId sourceA1 = classificationOf(source, "A1");
  const KyDbObjectId a3 = classificationOf(source, "a3");
  const KyDbObjectId onSame = addStyle("Same", {sourceA1, b1});
  const KyDbObjectId onMoved = addStyle("Moved", {a3});
  // "A1" equals a1 apart from letter case, so its users are pointed to a1. "a3" has no namesake in
  // A, so the object itself moves and keeps its id, and styles using it need no change.
  ASSERT_EQ(qorMergeClassificationSystems(systemA, source, true), Kymo::eOk);
  // The replaced id is removed and the new one added at the end, so the order changes from {A1,
  // b1} to {b1, a1}.
  EXPECT_EQ(classificationsOfStyle(onSame), (KyDbObjectIdArray{b1, a1}));
  EXPECT_EQ(classificationsOfStyle(onMoved), KyDbObjectIdArray{a3});
  EXPECT_EQ(classificationOf(systemA, "a3"), a3);
  KyDbOpenGuard<QorDbClassificationDef> moved(a3, KyDbOpenMode::eForRead);
  EXPECT_EQ(moved->systemDefId(), systemA);
  moved.close();
  EXPECT_TRUE(source.isErased());
  QorDictClassificationSystemDef systems(&mDb);
  ASSERT_TRUE(systems.isValid(true));
  EXPECT_FALSE(systems.has("A (2)"));
}

// A display set that hides a merged system's classification goes on hiding
// it under the name it keeps in the system it joined; its other filters stay.
TEST_F(QorClassificationQueryTest, MergingRepointsTheFiltersOfDisplaySets)
{
  const KyDbObjectId source = addSystem("A (2)", {"A1"});
  const KyDbObjectId sourceA1 = classificationOf(source, "A1");
  QorDictDispRepSet sets(&mDb);
  ASSERT_TRUE(sets.isValid());
  KyDbObjectId setId;
  ASSERT_EQ(sets.setAt("Filtered", std::make_unique<QorDbDispRepSet>(), &setId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(set->addFilter(b2), Kymo::eOk);
    ASSERT_EQ(set->addFilter(sourceA1), Kymo::eOk);
  }
  ASSERT_EQ(qorMergeClassificationSystems(systemA, source, true), Kymo::eOk);
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  // The count stays at 2: the filter on the merged classification is replaced, not kept beside the
  // new one.
  ASSERT_EQ(set->filterCount(), 2);
  EXPECT_EQ(set->filterAt(0), b2);
  EXPECT_EQ(set->filterAt(1), a1);
}

TEST_F(QorClassificationQueryTest, MergingWithoutPurgeKeepsTheEmptiedSource)
{
  const KyDbObjectId source = addSystem("Copy", {"a1"});
  ASSERT_EQ(qorMergeClassificationSystems(systemA, source, false), Kymo::eOk);
  EXPECT_FALSE(source.isErased());
  KyDbOpenGuard<QorDbClassificationSystemDef> kept(source, KyDbOpenMode::eForRead);
  // The source is empty although its only classification had a namesake in A, so those replaced
  // leave it just as those moved do.
  EXPECT_EQ(kept->classificationCount(), 0);
  // Passing a classification where a system is expected is an error.
  EXPECT_NE(qorMergeClassificationSystems(systemA, a1, false), Kymo::eOk);
}

TEST_F(QorClassificationQueryTest, AssignmentsAndNamesSurviveSavingInBothFormats)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60", "90"});
  const KyDbObjectId style = addStyle("Rated", {classificationOf(fire, "60")});
  // The rated box is added first, and the test relies on model space keeping that order when it
  // takes boxes[0] as the rated one after reading.
  addBox(style);
  addBox(addStyle("Plain"));
  for (const char* name : {"fire.qdf", "fire.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = std::string(name).ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readDrawingFile(file), Kymo::eOk)
        << read.lastFileMessage();
    QorDictClassificationSystemDef systems(&read);
    ASSERT_TRUE(systems.isValid(true));
    KyDbObjectId readFire;
    // Ids of the first drawing mean nothing in the one read back, so the system and its
    // classifications are looked up again by name.
    ASSERT_EQ(systems.getAt("Fire", readFire), Kymo::eOk);
    EXPECT_EQ(namesOf(readFire), (std::vector<std::string>{"30", "60", "90"}));
    const KyDbObjectId sixty = classificationOf(readFire, "60");
    KyDbObjectIdArray boxes;
    KyDbOpenGuard<KyDbBlockTableRecord> model(read.modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = model->newIterator(); !it.done(); it.step())
      boxes.push_back(it.objectId());
    model.close();
    ASSERT_EQ(boxes.size(), 2u);
    // Taken before the filter changes the list, so that there is an id to compare the remaining
    // box with.
    const KyDbObjectId rated = boxes[0];
    ASSERT_EQ(qorFilterByClassifications(boxes, {sixty}, false), Kymo::eOk);
    EXPECT_EQ(boxes, KyDbObjectIdArray{rated});
  }
}

} // namespace
