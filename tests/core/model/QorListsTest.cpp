// QorListsTest.cpp - name lists, name and id lists, bit flags and ids with data.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyResBuf.h"
#include "QorBitFlag.h"
#include "QorIdDataArray.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"

namespace {

// Walks the indices upward until getAt returns false, so it relies on that answer at the first
// index past the end. The names come back in stored order and the ids are dropped.
std::vector<std::string> names(const QorStrObjIdList& list)
{
  std::vector<std::string> result;
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; list.getAt(i, name, id); ++i)
    result.push_back(name.str());
  return result;
}

// Reads through the iterator, so a wrong iterator step shows up as a wrong order in the tests.
// done() is asked before the first getCurrent, which lets an empty list give an empty vector.
std::vector<std::string> texts(QorStrList& list)
{
  std::vector<std::string> result;
  for (QorStrListIterator it(list); !it.done(); it.next()) {
    QorRmCString text;
    it.getCurrent(text);
    result.push_back(text.str());
  }
  return result;
}

struct SortCase {
  bool caseSensitive;
  std::vector<const char*> inserted;
  std::vector<std::string> expected;
};

TEST(QorStrObjIdListTest, SortedInsertionKeepsEqualNamesInOrder)
{
  // Ignoring case, "a" equals the "A" already there and goes in behind it. With case, byte order
  // decides: 'B' (66) comes before 'a' (97), so a, B, b ends as B, a, b, where ignoring case would
  // have left it as inserted.
  for (const SortCase& c : {SortCase{false, {"b", "A", "a"}, {"A", "a", "b"}},
                            SortCase{true, {"b", "A", "a"}, {"A", "a", "b"}},
                            SortCase{true, {"a", "B", "b"}, {"B", "a", "b"}}}) {
    SCOPED_TRACE(c.caseSensitive);
    QorStrObjIdList list(c.caseSensitive);
    for (const char* name : c.inserted)
      list.insertSorted(name, KyDbObjectId());
    EXPECT_EQ(names(list), c.expected);
  }
}

// Against a stable sort of the same names: many names in a scrambled order,
// with names equal but for case, each landing where the slow scan put it.
TEST(QorStrObjIdListTest, SortedInsertionOfManyNamesMatchesAStableSort)
{
  for (const bool caseSensitive : {false, true}) {
    SCOPED_TRACE(caseSensitive);
    std::vector<std::string> inserted;
    for (int i = 0; i < 600; ++i) {
      // The keys repeat after 211 steps, so 600 names hold each key two or three times. As 211 is
      // odd, the first repeat has the other capital: i = 0, 211 and 422 give "style 0", "Style 0",
      // "style 0", which tie when case is ignored.
      const int key = (i * 7919) % 211; // repeats, out of order
      inserted.push_back((i % 2 ? "Style " : "style ") + std::to_string(key));
    }
    QorStrObjIdList list(caseSensitive);
    for (const std::string& name : inserted)
      list.insertSorted(name.c_str(), KyDbObjectId());
    std::vector<std::string> expected = inserted;
    // Ties keep their insertion order in a stable sort, which is the rule insertSorted must follow
    // too. Keys are compared as text, so "style 10" comes before "style 2".
    std::stable_sort(expected.begin(), expected.end(),
                     [caseSensitive](const std::string& a, const std::string& b) {
                       // The comparison must be strictly less than zero: the sort requires that
                       // equal names are not reported as ordered either way.
                       return (caseSensitive ? std::strcmp(a.c_str(), b.c_str())
                                             : strcasecmp(a.c_str(), b.c_str())) < 0;
                     });
    EXPECT_EQ(names(list), expected);
  }
}

TEST(QorStrObjIdListTest, OutOfRangeAndLookups)
{
  QorStrObjIdList list;
  // Removing from an empty list must change nothing; the append below still gets index 0.
  list.removeFirst();
  list.removeLast();
  const KyDbObjectId wall(1, KyDbHandle(0x10));
  EXPECT_EQ(list.append("Wall", wall), 0);
  EXPECT_EQ(list.insertFirst("Slab", KyDbObjectId()), 0);
  // A marker value: the failed getAt calls on both sides of the valid range 0 to 1 must leave it
  // as it is.
  QorRmCString name = "untouched";
  KyDbObjectId id;
  EXPECT_FALSE(list.getAt(-1, name, id));
  EXPECT_FALSE(list.getAt(2, name, id));
  EXPECT_EQ(name, QorRmCString("untouched"));
  list.removeAt(5);
  int index = -1;
  // The lookup ignores case while rename wants the exact spelling, so "WALL" is found at index 1
  // and yet cannot be renamed.
  EXPECT_TRUE(list.findName("WALL", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.rename("WALL", "Roof"));
  EXPECT_TRUE(list.rename("Wall", "Roof"));
  // Looking up by id after the rename proves that the entry kept its id and changed just its name.
  EXPECT_TRUE(list.getNameById(wall, name));
  EXPECT_EQ(name, QorRmCString("Roof"));

  QorStrObjIdList empty;
  EXPECT_TRUE(QorStrObjIdListIterator(empty).done());
  QorStrObjIdListIterator back(list);
  std::vector<std::string> seen;
  // Stepping back from the first entry ends the walk, so done() serves both directions.
  for (back.last(); !back.done(); back.previous()) {
    back.getCurrent(name, id);
    seen.push_back(name.str());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Roof", "Slab"}));
  // The iterator has run off the front here; start() must make it usable again.
  back.start();
  ASSERT_FALSE(back.done());
  back.getCurrent(name, id);
  EXPECT_EQ(name, QorRmCString("Slab"));
  QorStrObjIdListIterator none(empty);
  none.start();
  EXPECT_TRUE(none.done());
}

TEST(QorStrObjIdListTest, RemovalsCloseTheGapAndLookupsTakeTheFirst)
{
  QorStrObjIdList list;
  std::vector<KyDbObjectId> ids;
  // The handles run from 0x11 to 0x15, all different, so an id found identifies a single entry.
  for (int i = 1; i <= 5; ++i)
    ids.emplace_back(1, KyDbHandle(0x10 + i));
  for (const auto& [name, id] : {std::pair{"a", ids[0]}, std::pair{"b", ids[1]},
                                 std::pair{"Twin", ids[2]}, std::pair{"twin", ids[3]}})
    list.append(name, id);
  EXPECT_EQ(list.append("e", ids[4]), 4);
  int index = -1;
  EXPECT_TRUE(list.findId(ids[3], index));
  EXPECT_EQ(index, 3);
  KyDbObjectId found;
  // Both "Twin" and "twin" match; the lower index wins, which is ids[2].
  EXPECT_TRUE(list.getIdByName("TWIN", found));
  EXPECT_EQ(found, ids[2]);
  // A failed lookup must leave the id from the previous one in place.
  EXPECT_FALSE(list.getIdByName("none", found));
  EXPECT_EQ(found, ids[2]);
  // The list shrinks from a, b, Twin, twin, e to b, Twin, twin, and then removeAt(1) takes out
  // "Twin". The indices close up, so "twin" moves from 3 to 1.
  list.removeFirst();
  list.removeLast();
  list.removeAt(1);
  EXPECT_EQ(names(list), (std::vector<std::string>{"b", "twin"}));
  EXPECT_TRUE(list.findId(ids[3], index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.findId(ids[0], index));
  EXPECT_EQ(list.insertSorted("c", ids[0]), 1);
  list.removeAll();
  EXPECT_TRUE(names(list).empty());
}

TEST(QorStrListTest, CaseSensitiveOrderAndSearchFromAPosition)
{
  QorStrListSorted sorted(true);
  for (const char* text : {"beta", "alpha", "Beta", "Alpha"})
    sorted.add(text);
  EXPECT_EQ(texts(sorted), (std::vector<std::string>{"Alpha", "Beta", "alpha", "beta"}));
  // The search ignores case even though this list sorts by it. The result is an optional position,
  // hence the two dereferences to reach the text.
  const auto first = sorted.findPosition("BETA");
  ASSERT_TRUE(first);
  EXPECT_EQ(**first, QorRmCString("Beta"));
  // The search includes the position it starts from, so it has to begin one past the first hit or
  // it would find "Beta" again.
  const auto second = sorted.findPosition("BETA", std::next(*first));
  ASSERT_TRUE(second);
  EXPECT_EQ(**second, QorRmCString("beta"));
  // The second hit is the last entry, so this search starts at the end and must find nothing.
  EXPECT_FALSE(sorted.findPosition("BETA", std::next(*second)));
}

TEST(QorStrListTest, SortedAndUnsortedOrders)
{
  QorStrListSorted sorted(false);
  for (const char* text : {"beta", "Alpha", "alpha"})
    sorted.add(text);
  EXPECT_EQ(texts(sorted), (std::vector<std::string>{"Alpha", "alpha", "beta"}));
  QorStrListUnsorted unsorted;
  EXPECT_FALSE(unsorted.findPosition("x"));
  unsorted.add("one");
  unsorted.add("Two");
  EXPECT_EQ(texts(unsorted), (std::vector<std::string>{"one", "Two"}));
  ASSERT_TRUE(unsorted.findPosition("two"));
  EXPECT_EQ(**unsorted.findPosition("TWO"), QorRmCString("Two"));
  QorRmCString text;
  EXPECT_FALSE(unsorted.getAt(2, text));
  QorStrListIterator it(unsorted);
  // From "Two" the first step back reaches "one" and the second leaves the list, which must count
  // as done.
  it.last();
  it.previous();
  it.previous();
  EXPECT_TRUE(it.done());
}

TEST(QorBitFlagTest, FilesOneByte)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(QorBitFlag(0xA5).qdfOutFields(&filer), Kymo::eOk);
  EXPECT_EQ(QorBitFlag().qdfOutFields(&filer), Kymo::eOk);
  // Each flag takes exactly one byte, with no version or length around it.
  EXPECT_EQ(filer.buffer(), (std::vector<std::uint8_t>{0xA5, 0x00}));
  // Reading has to start again at the first byte, the 0xA5 written above.
  filer.rewind();
  QorBitFlag back;
  back.qdfInFields(&filer);
  EXPECT_EQ(back.value, 0xA5);
}

TEST(QorBitFlagTest, DxfWritesTheByteUnsigned)
{
  KyDbDxfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(QorBitFlag(0xA5).dxfOutFields(280, &filer), Kymo::eOk);
  EXPECT_EQ(QorBitFlag(0xFF).dxfOutFields(70, &filer), Kymo::eOk);
  // An assertion that stops the test, because the lines below index into the items.
  ASSERT_EQ(filer.items().size(), 2u);
  EXPECT_EQ(filer.items()[0].code, 280);
  // 0xA5 is 10 * 16 + 5 = 165; taken as a signed byte it would come out as -91, and 0xFF as -1.
  EXPECT_EQ(filer.items()[0].asInt(), 165);
  EXPECT_EQ(filer.items()[1].code, 70);
  EXPECT_EQ(filer.items()[1].asInt(), 255);
}

TEST(QorBitFlagTest, ResbufGivesItsLowByte)
{
  // The high byte must be dropped without an error: 0x0103 gives 0x03 and 0x7F80 gives 0x80. The
  // values all fit a positive 16-bit integer.
  for (const int value : {0x0103, 0x01A5, 0x00FF, 0x7F80}) {
    SCOPED_TRACE(value);
    resbuf* buffer = kyutNewRb(RTSHORT);
    buffer->resval.rint = value;
    QorBitFlag flag;
    EXPECT_EQ(flag.setFromResbuf(buffer), Kymo::eOk);
    EXPECT_EQ(flag.value, value & 0xFF);
    kyutRelRb(buffer);
  }
}

// One move and the order it should leave. The numbers in id, other and expected are indices into
// the test's ids, not handles.
struct MoveCase {
  const char* name;
  std::function<bool(QorIdDataArray&, KyDbObjectId, KyDbObjectId)> move;
  int id;
  int other;
  std::vector<int> expected;
};

TEST(QorIdDataArrayTest, MovesCarryTheirData)
{
  const KyDbObjectId ids[] = {KyDbObjectId(1, KyDbHandle(1)), KyDbObjectId(1, KyDbHandle(2)),
                              KyDbObjectId(1, KyDbHandle(3))};
  // Wraps moveToEnd in the three-argument shape of MoveCase::move; the second id is ignored.
  const auto toEnd = [](QorIdDataArray& array, KyDbObjectId id, KyDbObjectId) {
    return array.moveToEnd(id);
  };
  for (const MoveCase& c :
       {MoveCase{"before", &QorIdDataArray::moveBefore, 2, 0, {2, 0, 1}},
        MoveCase{"after", &QorIdDataArray::moveAfter, 0, 2, {1, 2, 0}},
        MoveCase{"self", &QorIdDataArray::moveAfter, 1, 1, {0, 1, 2}},
        MoveCase{"toEnd", toEnd, 0, 0, {1, 2, 0}}, MoveCase{"lastToEnd", toEnd, 2, 2, {0, 1, 2}}}) {
    SCOPED_TRACE(c.name);
    QorIdDataArray array;
    // The datum is tied to the index, so a move that left the data behind is noticed: after
    // "before", position 0 must hold ids[2] together with 102.
    for (int i = 0; i < 3; ++i)
      array.append(ids[i], 100 + i);
    c.move(array, ids[c.id], ids[c.other]);
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      std::int32_t datum = 0;
      array.at(i, id, datum);
      EXPECT_EQ(id, ids[c.expected[i]]);
      EXPECT_EQ(datum, 100 + c.expected[i]);
    }
  }
  QorIdDataArray array;
  array.append(ids[0], 1);
  // A second append of the same id is refused and the first datum, 1, stays.
  EXPECT_FALSE(array.append(ids[0], 2));
  std::int32_t datum = 0;
  EXPECT_TRUE(array.getData(ids[0], datum));
  EXPECT_EQ(datum, 1);
  EXPECT_FALSE(array.moveBefore(ids[1], ids[0]));
  EXPECT_FALSE(array.moveToEnd(ids[1]));
  EXPECT_TRUE(array.moveToEnd(ids[0]));
  KyDbObjectId untouched = ids[2];
  // Index 1 is one past the single entry: the answer is a null id and the output id is not
  // written.
  EXPECT_TRUE(array.at(1, untouched, datum).isNull());
  EXPECT_EQ(untouched, ids[2]);
}

} // namespace
