// QorAppXdataTest.cpp - keyed extended data, its chains, and its round trip
// through the native file and through DXF items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "QorAppXdata.h"
#include "QorResourceManager.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"

namespace {

// Codes and (integer or text) values of a chain, for comparison.
std::vector<std::pair<int, std::string>> shape(const resbuf* chain)
{
  std::vector<std::pair<int, std::string>> items;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    std::string code, value;
    qorFormatResbuf(item, code, value);
    items.emplace_back(item->restype, value);
  }
  return items;
}

using Shape = std::vector<std::pair<int, std::string>>;

TEST(QorAppXdataTest, KeyedWritesKeepTheirKind)
{
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", QOR_CORE_TEXTS, ""));
  KyRxTestOutput output;
  QorAppXdata data("QORCORE", nullptr, false);
  EXPECT_TRUE(data.setInt16(5, 7));
  EXPECT_EQ(shape(data.items().head()), (Shape{{1070, "5"}, {1070, "7"}}));
  EXPECT_TRUE(data.setInt16(5, 9));
  EXPECT_EQ(shape(data.items().head()), (Shape{{1070, "5"}, {1070, "9"}}));
  EXPECT_FALSE(data.setReal(5, 1.5));
  EXPECT_EQ(output.take(), "\nExtended-data key 5 holds another kind of value.");
  EXPECT_EQ(shape(data.items().head()), (Shape{{1070, "5"}, {1070, "9"}}));
  double real = -1;
  EXPECT_FALSE(data.getReal(4, real, false));
  EXPECT_EQ(output.take(), "");
  EXPECT_EQ(real, -1);
  QorResourceManager::release("QorCore40");
}

// Kinds that share a value type differ by code: each keyed value comes back
// only under its own kind, and a second write replaces it in place.
TEST(QorAppXdataTest, KeyedValuesComeBackOnlyAsTheirOwnKind)
{
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", QOR_CORE_TEXTS, ""));
  KyRxTestOutput output;
  QorAppXdata data("QORCORE", nullptr, false);
  EXPECT_TRUE(data.setDistance(1, 2.5));
  EXPECT_TRUE(data.setScaleFactor(2, 0.5));
  EXPECT_TRUE(data.setPoint(3, KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(data.setWorldPosition(4, KyGePoint3d(4, 5, 6)));
  EXPECT_TRUE(data.setWorldDisplacement(5, KyGeVector3d(7, 8, 9)));
  EXPECT_TRUE(data.setPoint(3, KyGePoint3d(-1, 0, 1)));
  EXPECT_EQ(shape(data.items().head()), (Shape{{1070, "1"},
                                               {1041, "2.5"},
                                               {1070, "2"},
                                               {1042, "0.5"},
                                               {1070, "3"},
                                               {1010, "(-1, 0, 1)"},
                                               {1070, "4"},
                                               {1011, "(4, 5, 6)"},
                                               {1070, "5"},
                                               {1012, "(7, 8, 9)"}}));
  double distance = 0, factor = 0;
  KyGePoint3d point, position;
  KyGeVector3d displacement;
  EXPECT_TRUE(data.getDistance(1, distance));
  EXPECT_TRUE(data.getScaleFactor(2, factor));
  EXPECT_TRUE(data.getPoint(3, point));
  EXPECT_TRUE(data.getWorldPosition(4, position));
  EXPECT_TRUE(data.getWorldDisplacement(5, displacement));
  EXPECT_EQ(distance, 2.5);
  EXPECT_EQ(factor, 0.5);
  EXPECT_EQ(point, KyGePoint3d(-1, 0, 1));
  EXPECT_EQ(position, KyGePoint3d(4, 5, 6));
  EXPECT_EQ(displacement, KyGeVector3d(7, 8, 9));
  EXPECT_EQ(output.take(), "");

  const std::string wrongKind = "\nExtended-data key 2 holds another kind of value.";
  EXPECT_FALSE(data.getDistance(2, distance, false));
  EXPECT_EQ(output.take(), wrongKind);
  EXPECT_FALSE(data.setDistance(2, 1.0));
  EXPECT_EQ(output.take(), wrongKind);
  EXPECT_FALSE(data.getWorldPosition(3, position, false));
  EXPECT_FALSE(data.setWorldDisplacement(4, displacement));
  EXPECT_EQ(distance, 2.5);
  EXPECT_EQ(position, KyGePoint3d(4, 5, 6));
  QorResourceManager::release("QorCore40");
}

TEST(QorAppXdataTest, NestedListsAreWalkedNotSearched)
{
  KyRxTestOutput output;
  QorAppXdata data("QORCORE", nullptr, false);
  QorXdataList inner;
  inner.addString("a");
  inner.addInt16(2);
  data.setList(3, inner);
  EXPECT_EQ(shape(data.items().head()),
            (Shape{{1070, "3"}, {1002, "\"{\""}, {1000, "\"a\""}, {1070, "2"}, {1002, "\"}\""}}));
  short value = 0;
  EXPECT_FALSE(data.getInt16(2, value, false)); // the 2 inside the list is no key
  EXPECT_TRUE(data.setString(8, "after"));

  QorXdataList copy;
  ASSERT_TRUE(data.getList(3, copy));
  EXPECT_EQ(shape(copy.items().head()), (Shape{{1000, "\"a\""}, {1070, "2"}}));

  // A list inside a list goes with its key, up to the matching bracket.
  QorXdataList outer;
  outer.set(kyutBuildList(1002, "{", 1000, "x", 1002, "}", 0));
  data.setList(4, outer);
  EXPECT_EQ(data.items().count(), 5 + 2 + 6);
  EXPECT_TRUE(data.remove(3));
  EXPECT_TRUE(data.remove(4));
  std::string text;
  EXPECT_TRUE(data.getString(8, text));
  EXPECT_EQ(text, "after");
  EXPECT_EQ(data.items().count(), 2);
  EXPECT_FALSE(data.remove(3));

  data.setList(6, inner);
  QorXdataList taken;
  ASSERT_TRUE(data.takeList(6, taken));
  EXPECT_EQ(taken.items().count(), 2);
  EXPECT_EQ(data.items().count(), 2);
  EXPECT_FALSE(data.takeList(8, taken)); // a plain value: message, nothing changes
  EXPECT_EQ(data.items().count(), 2);
}

TEST(QorAppXdataTest, IteratorReadsOnlyTheRightKind)
{
  QorXdataList list;
  list.addInt16(4);
  list.addString("s");
  QorXdataListIterator it(list);
  std::string text;
  short number = 0;
  EXPECT_FALSE(it.getString(text));
  EXPECT_TRUE(it.getInt16(number));
  EXPECT_EQ(number, 4);
  EXPECT_TRUE(it.getString(text));
  EXPECT_EQ(text, "s");
  EXPECT_TRUE(it.done());
}

// Each add writes one item of its kind's code; the typed reads and writes of
// the iterator take only their own kind, and a write overwrites in place.
TEST(QorAppXdataTest, EveryKindIsAddedWalkedAndOverwritten)
{
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", QOR_CORE_TEXTS, ""));
  KyRxTestOutput output;
  KyDbDatabase drawing;
  hostApplicationServices()->setWorkingDatabase(&drawing);
  QorXdataList list;
  list.addInt32(70000);
  list.addReal(1.5);
  list.addDistance(2.5);
  list.addScaleFactor(0.5);
  list.addPoint(KyGePoint3d(1, 2, 3));
  list.addWorldPosition(KyGePoint3d(4, 5, 6));
  list.addWorldDisplacement(KyGeVector3d(7, 8, 9));
  list.addWorldDirection(KyGeVector3d(0, 1, 0));
  list.addLayerName("0");
  list.addLayerName("NOSUCH"); // appends nothing
  EXPECT_EQ(output.take(), "\nLayer \"NOSUCH\" does not exist in the drawing.");
  list.addInt16(-3);
  list.addHandle(drawing.layerZero().handle());
  const std::string handle = "\"" + drawing.layerZero().handle().text() + "\"";
  EXPECT_EQ(shape(list.items().head()), (Shape{{1071, "70000"},
                                               {1040, "1.5"},
                                               {1041, "2.5"},
                                               {1042, "0.5"},
                                               {1010, "(1, 2, 3)"},
                                               {1011, "(4, 5, 6)"},
                                               {1012, "(7, 8, 9)"},
                                               {1013, "(0, 1, 0)"},
                                               {1003, "\"0\""},
                                               {1070, "-3"},
                                               {1005, handle}}));

  QorXdataListIterator it(list);
  std::int32_t whole = 0;
  double real = 0;
  KyGeVector3d direction;
  EXPECT_FALSE(it.getReal(real)); // a 1071 is no real: the iterator stays
  EXPECT_TRUE(it.getInt32(whole));
  EXPECT_EQ(whole, 70000);
  EXPECT_TRUE(it.getReal(real));
  EXPECT_EQ(real, 1.5);
  EXPECT_FALSE(it.getWorldDirection(direction)); // a distance
  EXPECT_EQ(it.reset(), list.items().head());
  EXPECT_FALSE(it.setInt16(1));
  EXPECT_TRUE(it.setInt32(-5));
  EXPECT_TRUE(it.getReal(real));
  EXPECT_FALSE(it.setWorldDirection(KyGeVector3d(1, 0, 0))); // a distance
  EXPECT_EQ(output.take(), "");

  QorXdataList tail;
  tail.addWorldDirection(KyGeVector3d(0, 1, 0));
  tail.addLayerName("0");
  tail.addInt16(4);
  tail.addHandle(drawing.layerZero().handle());
  QorXdataListIterator rest(tail);
  EXPECT_TRUE(rest.setWorldDirection(KyGeVector3d(1, 0, 0)));
  EXPECT_FALSE(rest.setLayerName("NOSUCH"));
  EXPECT_EQ(output.take(), "\nLayer \"NOSUCH\" does not exist in the drawing.");
  EXPECT_FALSE(rest.setInt16(12)); // the failed write stayed on the layer name
  EXPECT_TRUE(rest.setLayerName("0"));
  EXPECT_TRUE(rest.setInt16(12));
  const KyDbHandle other = drawing.modelSpaceId().handle();
  EXPECT_TRUE(rest.setHandle(other));
  EXPECT_TRUE(rest.done());
  EXPECT_FALSE(rest.setHandle(other));
  EXPECT_EQ(
      shape(tail.items().head()),
      (Shape{
          {1013, "(1, 0, 0)"}, {1003, "\"0\""}, {1070, "12"}, {1005, "\"" + other.text() + "\""}}));
  QorXdataListIterator again(tail);
  EXPECT_TRUE(again.getWorldDirection(direction));
  EXPECT_EQ(direction, KyGeVector3d(1, 0, 0));
  QorXdataList handles;
  handles.addHandle(other);
  KyDbHandle back;
  EXPECT_TRUE(QorXdataListIterator(handles).getHandle(back));
  EXPECT_EQ(back, other);
  EXPECT_EQ(shape(list.items().head()).at(0), (std::pair<int, std::string>{1071, "-5"}));
  hostApplicationServices()->setWorkingDatabase(nullptr);
  QorResourceManager::release("QorCore40");
}

// The copy of one application's data starts with its 1001 item and leaves
// the data itself untouched.
TEST(QorAppXdataTest, CopyChainLeadsWithTheApplicationName)
{
  QorAppXdata data("QORCORE", nullptr, false);
  EXPECT_TRUE(data.setInt32(2, 70000));
  resbuf* copy = data.copyChain();
  EXPECT_EQ(shape(copy), (Shape{{1001, "\"QORCORE\""}, {1070, "2"}, {1071, "70000"}}));
  kyutRelRb(copy);
  EXPECT_EQ(shape(data.items().head()), (Shape{{1070, "2"}, {1071, "70000"}}));
}

// All applications' data of one object: order kept, names found ignoring
// case, and the iterator walks both ways and stops at either end.
TEST(QorAppXdataTest, ApplicationListEditsAndIteratesInOrder)
{
  QorAppXdataList list(nullptr);
  QorAppXdataListIterator empty(list);
  EXPECT_TRUE(empty.done());
  empty.last();
  EXPECT_TRUE(empty.done());
  list.append(std::make_unique<QorAppXdata>("B", nullptr, false));
  list.append(std::make_unique<QorAppXdata>("C", nullptr, false));
  list.prepend(std::make_unique<QorAppXdata>("A", nullptr, false));
  list.append(std::make_unique<QorAppXdata>("b", nullptr, false));
  list.remove("b"); // the first match, ignoring case
  list.remove("none");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0)->appName(), "A");
  EXPECT_EQ(list.at(1)->appName(), "C");
  EXPECT_EQ(list.at(2)->appName(), "b");

  QorAppXdataListIterator it(list);
  std::string forward, backward;
  for (it.start(); !it.done(); it.next())
    forward += it.current()->appName();
  EXPECT_EQ(it.current(), nullptr);
  for (it.last(); !it.done(); it.previous())
    backward += it.current()->appName();
  EXPECT_EQ(forward, "ACb");
  EXPECT_EQ(backward, "bCA");
  it.start();
  EXPECT_EQ(it.current(), list.at(0));
  list.removeAll();
  it.start();
  EXPECT_TRUE(it.done());
}

struct CodeType {
  int code;
  int type;
};

TEST(QorResbufListTest, TypesOfGroupCodes)
{
  for (const CodeType& c :
       {CodeType{290, 5000}, CodeType{1071, 5010}, CodeType{-3, -3}, CodeType{1005, 5005},
        CodeType{10, 5009}, CodeType{40, 5001}, CodeType{70, 5003}, CodeType{340, 5006},
        CodeType{1004, 1004}, CodeType{5000, 5000}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(qorResbufTypeOfCode(c.code), c.type);
  }
  resbuf* pointer = kyutNewRb(340);
  pointer->resval.rlname[0] = 0x2a;
  std::string code, value;
  qorFormatResbuf(pointer, code, value);
  EXPECT_EQ(code, "340");
  EXPECT_EQ(value, "<Hard Pointer:       2a>");
  kyutRelRb(pointer);
}

// One item of every kind of value, as the diagnostic print shows it; copies
// show the same, and carry their own bytes and texts.
TEST(QorResbufListTest, DiagnosticTextsAndCopiesOfEveryKind)
{
  struct Case {
    int code;
    std::function<void(resbuf*)> fill;
    const char* text;
  };
  const Case cases[] = {
      {1000, [](resbuf* r) { kyutNewString("wall", &r->resval.rstring); }, "\"wall\""},
      {1000, [](resbuf*) {}, "(NULL)"},
      {1040, [](resbuf* r) { r->resval.rreal = 1.5; }, "1.5"},
      {1010,
       [](resbuf* r) {
         r->resval.rpoint[0] = 1;
         r->resval.rpoint[1] = -2;
         r->resval.rpoint[2] = 0.25;
       },
       "(1, -2, 0.25)"},
      {1070, [](resbuf* r) { r->resval.rint = -7; }, "-7"},
      {1071, [](resbuf* r) { r->resval.rlong = 70000; }, "70000"},
      {1004,
       [](resbuf* r) {
         r->resval.rbinary.clen = 3;
         r->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
         std::memcpy(r->resval.rbinary.buf, "\xAB\x01\x0f", 3);
       },
       "Binary Chunk: \"AB010F\""},
      {330, [](resbuf* r) { r->resval.rlname[0] = 0x1f; }, "<Soft Pointer:       1f>"},
      {350, [](resbuf* r) { r->resval.rlname[0] = 0x1f; }, "<Soft Ownership:       1f>"},
      {360, [](resbuf* r) { r->resval.rlname[0] = 0x1f; }, "<Hard Ownership:       1f>"},
      {310, [](resbuf* r) { r->resval.rlname[0] = 0x1f; }, "<Entity Name:       1f>"},
      {-3, [](resbuf*) {}, "Start of Xdata"},
      {RTPOINT,
       [](resbuf* r) {
         r->resval.rpoint[0] = 3;
         r->resval.rpoint[1] = 0.5;
       },
       "(3, 0.5)"},
      {RTPICKS, [](resbuf* r) { r->resval.rlname[0] = 0x1f; }, "<Selection Set:       1f>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resbuf* item = kyutNewRb(c.code);
    c.fill(item);
    std::string code, value;
    qorFormatResbuf(item, code, value);
    EXPECT_EQ(code, std::to_string(c.code));
    EXPECT_EQ(value, c.text);
    resbuf* copy = qorDuplicateResbuf(item);
    ASSERT_NE(copy, nullptr);
    kyutRelRb(item); // the copy must not share what the item owned
    qorFormatResbuf(copy, code, value);
    EXPECT_EQ(value, c.text);
    kyutRelRb(copy);
  }
  resbuf* unknown = kyutNewRb(290);
  std::string code, value;
  qorFormatResbuf(unknown, code, value);
  EXPECT_EQ(value, "Unknown Type");
  EXPECT_EQ(qorDuplicateResbuf(unknown), nullptr);
  kyutRelRb(unknown);
  resbuf* points = qorPointsToResbufChain({KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6)});
  EXPECT_EQ(shape(points), (Shape{{5009, "(1, 2, 3)"}, {5009, "(4, 5, 6)"}}));
  KyRxTestOutput output;
  qorDumpResbufChain(points);
  EXPECT_EQ(output.take(), "\n(5009 . (1, 2, 3))\n(5009 . (4, 5, 6))");
  kyutRelRb(points);
}

TEST(QorResbufListTest, DetachAndAppendKeepHeadAndTail)
{
  QorResbufList list(kyutBuildList(1070, 1, 1070, 2, 1070, 3, 0));
  resbuf* middle = list.head()->rbnext;
  resbuf* detached = list.detach(middle);
  EXPECT_EQ(detached, middle);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.detach(middle), nullptr);
  list.remove(list.tail());
  EXPECT_EQ(list.tail(), list.head());
  QorResbufList other(detached);
  list.appendList(other);
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(shape(list.head()), (Shape{{1070, "1"}, {1070, "2"}}));
  QorResbufList copy(list);
  EXPECT_EQ(shape(copy.head()), shape(list.head()));
  QorResbufList front;
  front.prepend(kyutBuildList(1070, 9, 0));
  EXPECT_EQ(front.tail(), front.head());
  front.prepend(kyutBuildList(1070, 8, 0));
  front.append(kyutBuildList(1070, 10, 0));
  EXPECT_EQ(shape(front.head()), (Shape{{1070, "8"}, {1070, "9"}, {1070, "10"}}));
  EXPECT_NE(copy.head(), list.head());

  // An assigned list holds its own copy and lets its old items go; assigning
  // a list to itself keeps it.
  front = list;
  EXPECT_EQ(shape(front.head()), shape(list.head()));
  EXPECT_NE(front.head(), list.head());
  EXPECT_EQ(front.tail()->resval.rint, 2);
  QorResbufList& same = front;
  front = same;
  EXPECT_EQ(shape(front.head()), (Shape{{1070, "1"}, {1070, "2"}}));
}

// A drawing with keyed data and the lists stored in it, saved and read back.
class QorXdataRoundTripTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDrawing);
    mNames.insertSorted("Wall", mDrawing.layerZero());
    mNames.insertSorted("Door", mDrawing.modelSpaceId());
    mTexts.add("beta");
    mTexts.add("Alpha");
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }

  void write(KyDbObject* object)
  {
    QorAppXdata data("QORCORE", &mDrawing, true);
    data.setInt16(1, 40);
    data.setInt32(2, 70000);
    data.setReal(3, 2.5);
    data.setWorldDirection(4, KyGeVector3d(0, 0, 1));
    data.setLayerName(5, "0");
    QorXdataList names;
    QorStrObjIdListIterator it(mNames);
    for (QorRmCString name; !it.done(); it.next()) {
      KyDbObjectId id;
      it.getCurrent(name, id);
      names.addString(name.str());
      names.addHandle(id.handle());
    }
    data.setList(6, names);
    QorXdataList texts;
    for (QorStrListIterator text(mTexts); !text.done(); text.next()) {
      QorRmCString value;
      text.getCurrent(value);
      texts.addString(value.str());
    }
    data.setList(7, texts);
    ASSERT_EQ(data.applyTo(object), Kymo::eOk);
  }

  void check(const KyDbObject* object, KyDbDatabase& database)
  {
    QorAppXdataList all(object);
    ASSERT_TRUE(all.contains("qorcore"));
    QorAppXdata& data = *all.at(all.indexOf("QORCORE"));
    short s = 0;
    std::int32_t l = 0;
    double r = 0;
    KyGeVector3d v;
    std::string layer;
    EXPECT_TRUE(data.getInt16(1, s));
    EXPECT_EQ(s, 40);
    EXPECT_TRUE(data.getInt32(2, l));
    EXPECT_EQ(l, 70000);
    EXPECT_TRUE(data.getReal(3, r));
    EXPECT_EQ(r, 2.5);
    EXPECT_TRUE(data.getWorldDirection(4, v));
    EXPECT_EQ(v, KyGeVector3d(0, 0, 1));
    EXPECT_TRUE(data.getLayerName(5, layer));
    EXPECT_EQ(layer, "0");

    QorXdataList names;
    ASSERT_TRUE(data.getList(6, names));
    QorStrObjIdList back;
    QorXdataListIterator it(names);
    std::string name;
    KyDbHandle handle;
    while (it.getString(name) && it.getHandle(handle)) {
      KyDbObjectId id;
      ASSERT_EQ(database.getKyDbObjectId(id, handle), Kymo::eOk);
      back.append(name, id);
    }
    ASSERT_EQ(back.count(), 2);
    KyDbObjectId id;
    EXPECT_TRUE(back.getIdByName("WALL", id));
    EXPECT_EQ(id, database.layerZero());
    QorRmCString first;
    back.getAt(0, first, id);
    EXPECT_EQ(first, QorRmCString("Door"));

    QorXdataList texts;
    ASSERT_TRUE(data.getList(7, texts));
    QorStrListUnsorted strings;
    for (QorXdataListIterator t(texts); t.getString(name);)
      strings.add(name);
    QorRmCString text;
    ASSERT_TRUE(strings.getAt(1, text));
    EXPECT_EQ(text, QorRmCString("Alpha"));
  }

  KyDbDatabase mDrawing;
  QorStrObjIdList mNames;
  QorStrListUnsorted mTexts;
};

struct DrawingFormat {
  const char* extension;
  Kymo::ErrorStatus (KyDbDatabase::*save)(const std::string&);
  Kymo::ErrorStatus (KyDbDatabase::*read)(const std::string&);
};

TEST_F(QorXdataRoundTripTest, SurvivesSaveAndReopenInBothFormats)
{
  {
    KyDbOpenGuard<KyDbObject> layer(mDrawing.layerZero(), KyDbOpenMode::eForWrite);
    write(layer.get());
  }
  for (const DrawingFormat& format :
       {DrawingFormat{".qdf", &KyDbDatabase::saveAs, &KyDbDatabase::readQdfFile},
        DrawingFormat{".dxf", &KyDbDatabase::dxfOut, &KyDbDatabase::readDxfFile}}) {
    SCOPED_TRACE(format.extension);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("xdata-" + std::to_string(getpid()) + format.extension))
                                 .string();
    ASSERT_EQ((mDrawing.*format.save)(file), Kymo::eOk) << mDrawing.lastFileMessage();
    KyDbDatabase reopened(false);
    ASSERT_EQ((reopened.*format.read)(file), Kymo::eOk) << reopened.lastFileMessage();
    std::filesystem::remove(file);
    hostApplicationServices()->setWorkingDatabase(&reopened);
    KyDbOpenGuard<KyDbObject> layer(reopened.layerZero(), KyDbOpenMode::eForRead);
    check(layer.get(), reopened);
    hostApplicationServices()->setWorkingDatabase(&mDrawing);
  }
}

} // namespace
