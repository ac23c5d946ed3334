// KyDbSalvageTest.cpp - what a recover salvages from a damaged drawing file:
// every whole record before the damage, counted, and entities that break the
// rules, which plain reading leaves out without losing the rest.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbObject.h"
#include "KyDbQdfPackedFiler.h"
#include "KyDbRecover.h"
#include "KyDbTestUtil.h"
#include "KyDbValidity.h"
#include "KyRxTestOutput.h"

namespace {

std::string readBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, std::string_view bytes)
{
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

/// The start x of the test drawings' line `i`: no other value of the file has it.
double startX(int i)
{
  return 100000.25 + i;
}

/// A drawing of `count` lines, line i from (startX(i), 0) to (startX(i), 1).
void addLines(KyDbDatabase& db, int count)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  for (int i = 0; i < count; ++i)
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(startX(i), 0, 0), KyGePoint3d(startX(i), 1, 0)));
}

/// The indexes of the model space's lines, by their start x, in order.
std::vector<int> lineIndexes(const KyDbDatabase& db)
{
  std::vector<int> indexes;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbLine> line(it.objectId(), KyDbOpenMode::eForRead); line)
      indexes.push_back(int(line->startPoint().x - startX(0)));
  std::ranges::sort(indexes);
  return indexes;
}

std::vector<int> firstIndexes(int count)
{
  std::vector<int> indexes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    indexes[static_cast<std::size_t>(i)] = i;
  return indexes;
}

/// Where the file gives line `i`'s start x, as a packed native double or as DXF text.
std::size_t startXAt(const std::string& bytes, int i, bool text)
{
  if (text) {
    char value[32];
    const auto end = std::to_chars(value, value + sizeof value, startX(i)).ptr;
    return bytes.find("\n 10\n" + std::string(value, end) + "\n");
  }
  KyDbQdfPackedWriter packed(nullptr, 16);
  packed.writeDouble(startX(i));
  return bytes.find(std::string_view(reinterpret_cast<const char*>(packed.bytes().data()),
                                     packed.bytes().size()));
}

struct CutCase {
  const char* name;
  const char* file;
};

class KyDbSalvageCutTest : public ::testing::TestWithParam<CutCase> {};

// The file is cut inside the record of the line at 71 % of its lines: the
// lines before it are whole and all come back, the rest are lost and said to
// be; the model space no longer lists what was lost, so the result saves and
// opens again with the same lines.
TEST_P(KyDbSalvageCutTest, ARecoverReadsEveryWholeRecordBeforeTheCut)
{
  constexpr int kLines = 110000;
  constexpr int kWhole = kLines * 71 / 100;
  const bool text = std::string_view(GetParam().file).ends_with(".dxf");
  KyDbTempFile temp("salvage");
  {
    KyDbDatabase db;
    addLines(db, kLines);
    ASSERT_EQ(db.saveAs(temp.path(GetParam().file)), Kymo::eOk) << db.lastFileMessage();
  }
  const std::string bytes = readBytes(temp.path(GetParam().file));
  const std::size_t cut = startXAt(bytes, kWhole, text);
  ASSERT_NE(cut, std::string::npos);
  ASSERT_LT(startXAt(bytes, kWhole - 1, text), cut);
  writeBytes(temp.path(GetParam().file), std::string_view(bytes).substr(0, cut));

  KyDbDatabase plain(false);
  EXPECT_EQ(plain.readDrawingFile(temp.path(GetParam().file)), Kymo::eInvalidInput);

  KyDbDatabase db(false);
  KyDbAuditInfo info(true);
  KyRxTestOutput output;
  ASSERT_EQ(kydbRecover(db, temp.path(GetParam().file), info), Kymo::eOk) << db.lastFileMessage();
  EXPECT_EQ(lineIndexes(db), firstIndexes(kWhole));
  EXPECT_FALSE(db.lastFileMessage().empty());
  if (!text) {
    EXPECT_NE(db.lastFileMessage().find(std::to_string(kLines - kWhole) + " of the drawing's"),
              std::string::npos)
        << db.lastFileMessage();
  }
  const std::string audit = output.take();
  if (!text) {
    EXPECT_NE(audit.find(std::to_string(kLines - kWhole) + " entities of *Model_Space missing "
                                                           "Removed"),
              std::string::npos)
        << audit.substr(0, 2000);
  }

  ASSERT_EQ(db.saveAs(temp.path("again.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(temp.path("again.qdf")), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(lineIndexes(reopened).size(), std::size_t(kWhole));
  KyDbAuditInfo clean(false);
  ASSERT_EQ(reopened.audit(&clean), Kymo::eOk);
  EXPECT_EQ(clean.numErrors(), 0) << output.take().substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Formats, KyDbSalvageCutTest,
                         ::testing::Values(CutCase{"Native", "cut.qdf"}, CutCase{"Dxf", "cut.dxf"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// An xrecord holding one text.
std::unique_ptr<KyDbXrecord> xrecordOf(const std::string& text)
{
  auto record = std::make_unique<KyDbXrecord>();
  KyResBufPtr chain(kyutBuildList(1, text.c_str(), 0));
  record->setFromRbChain(chain.get());
  return record;
}

class KyDbSalvageDictionaryTest : public ::testing::TestWithParam<CutCase> {};

// A dictionary filed whole before the cut names entries whose objects were
// filed after it: a recover drops those entries, saying so, and keeps the
// ones that came back; no key leads to an object that is not there.
TEST_P(KyDbSalvageDictionaryTest, EntriesOfLostObjectsAreDropped)
{
  KyDbTempFile temp("salvage-dictionary");
  const std::string path = temp.path(GetParam().file);
  {
    KyDbDatabase db;
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId dictionaryId, id;
    ASSERT_EQ(named->setAt("QOR_KEPT", std::make_unique<KyDbDictionary>(), dictionaryId),
              Kymo::eOk);
    named.close();
    KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dictionary->setAt("Kept", xrecordOf("kept entry"), id), Kymo::eOk);
    ASSERT_EQ(dictionary->setAt("LostA", xrecordOf("lost entry A"), id), Kymo::eOk);
    ASSERT_EQ(dictionary->setAt("LostB", xrecordOf("lost entry B"), id), Kymo::eOk);
    dictionary.close();
    ASSERT_EQ(db.saveAs(path), Kymo::eOk) << db.lastFileMessage();
  }
  const std::string bytes = readBytes(path);
  const std::size_t cut = bytes.find("lost entry A");
  ASSERT_NE(cut, std::string::npos);
  ASSERT_LT(bytes.find("kept entry"), cut);
  writeBytes(path, std::string_view(bytes).substr(0, cut));

  KyDbDatabase db(false);
  KyDbAuditInfo info(true);
  KyRxTestOutput output;
  ASSERT_EQ(kydbRecover(db, path, info), Kymo::eOk) << db.lastFileMessage();
  const std::string audit = output.take();
  EXPECT_NE(audit.find("2 entries of QOR_KEPT missing Removed"), std::string::npos) << audit;
  KyDbObjectId dictionaryId, id;
  {
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(named->getAt("QOR_KEPT", dictionaryId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->numEntries(), 1u);
    EXPECT_EQ(dictionary->getAt("LostA", id), Kymo::eKeyNotFound);
    EXPECT_FALSE(dictionary->has("LostB"));
    ASSERT_EQ(dictionary->getAt("Kept", id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbXrecord> kept(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->items().size(), 1u);
  kept.close();

  // A new object takes a fresh handle, never one the dictionary named.
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(dictionary->setAt("New", xrecordOf("new"), id), Kymo::eOk);
  EXPECT_EQ(dictionary->numEntries(), 2u);
  dictionary.close();
  KyDbAuditInfo clean(false);
  ASSERT_EQ(db.audit(&clean), Kymo::eOk);
  EXPECT_EQ(clean.numErrors(), 0) << output.take();
  ASSERT_EQ(db.saveAs(temp.path("again.qdf")), Kymo::eOk) << db.lastFileMessage();
}

INSTANTIATE_TEST_SUITE_P(Formats, KyDbSalvageDictionaryTest,
                         ::testing::Values(CutCase{"Native", "cut.qdf"}, CutCase{"Dxf", "cut.dxf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of an earlier form that ends on a record boundary, or lacks only its
// object map, gives back every object.
TEST(KyDbSalvageTest, AnEarlierNativeFileCutAtItsMapGivesBackEveryObject)
{
  KyDbTempFile temp("salvage-map");
  const std::string whole = std::string(KYDB_TEST_DATA) + "/lines-v7.qdf";
  const std::string bytes = readBytes(whole);
  KyDbDatabase plain(false);
  ASSERT_EQ(plain.readQdfFile(whole), Kymo::eOk) << plain.lastFileMessage();
  const auto objects = kydbSnapshot(plain);
  // The map ends the file: 4 bytes of count and 16 a live object.
  const std::size_t map = 16 + 4 + 16 * objects.size();
  for (std::size_t keep : {bytes.size() - map, bytes.size() - map + 9}) {
    writeBytes(temp.path("cut.qdf"), std::string_view(bytes).substr(0, keep));
    KyDbDatabase db(false);
    KyDbAuditInfo info(true);
    ASSERT_EQ(kydbRecover(db, temp.path("cut.qdf"), info), Kymo::eOk)
        << keep << ": " << db.lastFileMessage();
    EXPECT_EQ(kydbSnapshot(db), objects) << keep;
    EXPECT_EQ(db.lastFileMessage(), "") << keep;
  }
}

// A file whose settings are cut short is not recovered.
TEST(KyDbSalvageTest, ANativeFileCutInItsSettingsIsRefused)
{
  KyDbTempFile temp("salvage-settings");
  {
    KyDbDatabase db;
    addLines(db, 20);
    ASSERT_EQ(db.saveAs(temp.path("whole.qdf")), Kymo::eOk);
  }
  writeBytes(temp.path("cut.qdf"),
             std::string_view(readBytes(temp.path("whole.qdf"))).substr(0, 40));
  KyDbDatabase db(false);
  KyDbAuditInfo info(true);
  EXPECT_EQ(kydbRecover(db, temp.path("cut.qdf"), info), Kymo::eInvalidInput);
}

/// Files the entity's state with its layer handle zeroed, as a damaged file gives it.
void dropLayer(KyDbEntity& entity)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, entity.database());
  entity.qdfOutFields(&out);
  std::vector<std::uint8_t> bytes = out.buffer();
  const std::uint64_t layer = entity.layerId().handle().value();
  std::uint8_t pattern[sizeof layer];
  std::memcpy(pattern, &layer, sizeof layer);
  const auto at = std::ranges::search(bytes, pattern);
  ASSERT_FALSE(at.empty());
  std::fill(at.begin(), at.end(), std::uint8_t(0));
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, entity.database(), bytes);
  entity.qdfInFields(&in);
}

/// Files a negative radius in the circle, past its setter.
void negativeRadius(KyDbEntity& entity)
{
  auto& circle = static_cast<KyDbCircle&>(entity);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, circle.database());
  circle.qdfOutFields(&out);
  std::vector<std::uint8_t> bytes = out.buffer();
  const double radius = -1.0;
  // The radius is filed second to last, before the thickness.
  std::memcpy(bytes.data() + bytes.size() - 2 * sizeof(double), &radius, sizeof radius);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, circle.database(), bytes);
  circle.qdfInFields(&in);
}

struct RuleCase {
  const char* name;
  void (*damage)(KyDbEntity&);
  /// Whether a recover keeps the entity (repaired) or erases it.
  bool kept;
};

class KyDbRuleBreakerTest : public ::testing::TestWithParam<RuleCase> {};

// One entity of a native file breaks the rules: plain reading leaves it out
// and says so, keeping the rest; a recover keeps it for the audit, which puts
// a layerless entity on layer 0 and erases one whose geometry is lost.
TEST_P(KyDbRuleBreakerTest, PlainReadingLeavesItOutAndRecoverRepairs)
{
  const RuleCase& c = GetParam();
  KyDbTempFile temp("rules-salvage");
  {
    KyDbDatabase db;
    addLines(db, 3);
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      space->appendKyDbEntity(
          id, std::make_unique<KyDbCircle>(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, 2.0));
    }
    KyDbOpenGuard<KyDbEntity> circle(id, KyDbOpenMode::eForWrite);
    c.damage(*circle.get());
    ASSERT_NE(kydbWhyInvalid(*circle.get()), nullptr);
    circle.close();
    std::string message;
    ASSERT_EQ(kydbWriteQdf(db, temp.path(), message), Kymo::eOk) << message;
  }
  KyDbDatabase plain(false);
  ASSERT_EQ(plain.readQdfFile(temp.path()), Kymo::eOk) << plain.lastFileMessage();
  EXPECT_EQ(lineIndexes(plain), firstIndexes(3));
  EXPECT_NE(plain.lastFileMessage().find("it is left out (RECOVER repairs what it can)"),
            std::string::npos)
      << plain.lastFileMessage();
  EXPECT_EQ(plain.saveAs(temp.path("plain.qdf")), Kymo::eOk) << plain.lastFileMessage();

  KyDbDatabase db(false);
  KyDbAuditInfo info(true);
  KyRxTestOutput output;
  ASSERT_EQ(kydbRecover(db, temp.path(), info), Kymo::eOk) << db.lastFileMessage();
  EXPECT_EQ(lineIndexes(db), firstIndexes(3));
  EXPECT_EQ(info.numFixes(), 1) << output.take();
  std::vector<std::string> circles;
  KyDbAccess::contents(db).objects.forEach([&](const KyDbObject& object) {
    if (const auto* circle = KyDbCircle::cast(&object); circle && !circle->isErased())
      circles.push_back(circle->layer());
  });
  EXPECT_EQ(circles, c.kept ? std::vector<std::string>{"0"} : std::vector<std::string>{});
  EXPECT_EQ(db.saveAs(temp.path("recovered.qdf")), Kymo::eOk) << db.lastFileMessage();
}

// Several records left out are counted in one sentence.
TEST(KyDbRuleBreakerCountTest, PlainReadingCountsWhatItLeavesOut)
{
  KyDbTempFile temp("rules-count");
  {
    KyDbDatabase db;
    addLines(db, 1);
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      {
        KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
        space->appendKyDbEntity(
            id, std::make_unique<KyDbCircle>(KyGePoint3d(i, 1, 0), KyGeVector3d::kZAxis, 2.0));
      }
      KyDbOpenGuard<KyDbEntity> circle(id, KyDbOpenMode::eForWrite);
      negativeRadius(*circle.get());
    }
    std::string message;
    ASSERT_EQ(kydbWriteQdf(db, temp.path(), message), Kymo::eOk) << message;
  }
  KyDbDatabase plain(false);
  ASSERT_EQ(plain.readQdfFile(temp.path()), Kymo::eOk) << plain.lastFileMessage();
  EXPECT_EQ(lineIndexes(plain), firstIndexes(1));
  EXPECT_NE(plain.lastFileMessage().find("; it and 2 more such records are left out"),
            std::string::npos)
      << plain.lastFileMessage();
}

INSTANTIATE_TEST_SUITE_P(Cases, KyDbRuleBreakerTest,
                         ::testing::Values(RuleCase{"NoLayer", dropLayer, true},
                                           RuleCase{"NegativeRadius", negativeRadius, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
