// KyDbQdfFileTest.cpp - the native file: round trip, damaged files, proxies.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbForeignDxf.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbRecover.h"
#include "KyDbSampleDrawing.h"
#include "KyDbSaveVersion.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
std::vector<std::uint8_t> readBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// A drawing holding one line, to show that a refused file leaves it as it was.
struct KeptDrawing {
  KyDbDatabase db;
  KyDbObjectId line = addLine(db, {1, 1, 1}, {2, 2, 2});
  decltype(kydbSnapshot(db)) before = kydbSnapshot(db);

  void expectUnchanged()
  {
    EXPECT_TRUE(line.isValid());
    EXPECT_EQ(kydbSnapshot(db), before);
  }
};

} // namespace

class KyDbQdfFile : public ::testing::Test {
protected:
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(KyDbQdfFile, SaveAndReopenKeepsEveryObject)
{
  KyDbDatabase db;
  const KyDbSample s = kydbBuildSample(db);
  {
    KyDbOpenGuard<KyDbLine> erased(addLine(db, {7, 7, 7}, {8, 8, 8}), KyDbOpenMode::eForWrite);
    erased->erase();
  }
  const auto before = kydbSnapshot(db);
  ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  EXPECT_FALSE(std::filesystem::exists(mTemp.path() + ".tmp"));

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);
  std::string name;
  EXPECT_EQ(reopened.getFilename(name), Kymo::eOk);
  KyDbObjectId line;
  ASSERT_EQ(reopened.getKyDbObjectId(line, s.line.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->layer(), "Walls");
  EXPECT_EQ(opened->endPoint(), KyGePoint3d(10, 5, 0.125));
  KyResBufPtr xdata = opened->xData("QORCORE");
  ASSERT_NE(xdata, nullptr);
  EXPECT_STREQ(xdata->rbnext->resval.rstring, "wall");
  KyDbOpenGuard<KyDbLayerTable> layers(reopened.layerTableId(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(layers->has("WALLS"));
  KyDbOpenGuard<KyDbBlockTableRecord> space(reopened.modelSpaceId(), KyDbOpenMode::eForRead);
  EXPECT_EQ(space->numEntities(), 4u);
}

/// The handles of the model space's entities in order.
std::vector<std::uint64_t> modelSpaceHandles(KyDbDatabase& db)
{
  std::vector<std::uint64_t> handles;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  auto it = space->newIterator();
  for (it.start(); !it.done(); it.step())
    handles.push_back(it.objectId().handle().value());
  return handles;
}

// An owned list keeps its order and leaves out just the erased objects,
// wherever they stand in it, saved for this version or an older one.
TEST_F(KyDbQdfFile, OwnedListsLeaveOutOnlyTheErasedObjects)
{
  struct ErasedCase {
    const char* name;
    std::vector<std::size_t> erased; // places among six lines
  };
  const ErasedCase cases[] = {
      {"None", {}},
      {"First", {0}},
      {"TwoInTheMiddle", {2, 3}},
      {"Last", {5}},
      {"EveryOther", {0, 2, 4}},
      {"All", {0, 1, 2, 3, 4, 5}},
  };
  for (const ErasedCase& c : cases)
    for (int version : {kydbDrawingVersion, kydbOldestDrawingVersion}) {
      SCOPED_TRACE(std::string(c.name) + " for version " + std::to_string(version));
      KyDbDatabase db;
      std::vector<KyDbObjectId> lines;
      for (int i = 0; i < 6; ++i)
        lines.push_back(addLine(db, {double(i), 0, 0}, {double(i), 1, 0}));
      std::vector<std::uint64_t> kept;
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::ranges::find(c.erased, i) != c.erased.end()) {
          KyDbOpenGuard<KyDbLine> line(lines[i], KyDbOpenMode::eForWrite);
          ASSERT_EQ(line->erase(), Kymo::eOk);
        } else {
          kept.push_back(lines[i].handle().value());
        }
      // Any other file filer leaves out the same, and a handle the drawing doesn't hold.
      std::vector<std::uint64_t> listed;
      for (KyDbObjectId line : lines)
        listed.push_back(line.handle().value());
      listed.insert(listed.begin() + 1, 0xFFFFFF);
      KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
      {
        KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
        kydbWriteOwned(&filer, *space.get(), listed);
      }
      filer.rewind();
      std::vector<std::uint64_t> filed;
      ASSERT_EQ(kydbReadOwned(&filer, filed), Kymo::eOk);
      EXPECT_EQ(filed, kept);
      ASSERT_EQ(kydbSaveAs(db, mTemp.path(), false, version), Kymo::eOk) << db.lastFileMessage();
      KyDbDatabase reopened(false);
      ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
      EXPECT_EQ(modelSpaceHandles(reopened), kept);
    }
}

TEST_F(KyDbQdfFile, LineExtrusionSurvivesEditsAndReopen)
{
  KyDbDatabase db;
  const KyDbObjectId thick = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId negativeZero = addLine(db, {0, 1, 0}, {1, 1, 0});
  const KyDbObjectId flattened = addLine(db, {0, 2, 0}, {1, 2, 0});
  {
    KyDbOpenGuard<KyDbLine> line(thick, KyDbOpenMode::eForWrite);
    EXPECT_EQ(line->setNormal({0, 3, 4}), Kymo::eOk);
    EXPECT_EQ(line->setThickness(2.0), Kymo::eOk);
    EXPECT_EQ(line->transformBy(KyGeMatrix3d::scaling(1.5)), Kymo::eOk);
    EXPECT_EQ(line->setNormal({}), Kymo::eInvalidInput);
  }
  {
    KyDbOpenGuard<KyDbLine> line(negativeZero, KyDbOpenMode::eForWrite);
    EXPECT_EQ(line->setThickness(-0.0), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbLine> line(flattened, KyDbOpenMode::eForWrite);
    line->setThickness(5.0);
    line->setThickness(0.0);
  }
  const auto before = kydbSnapshot(db);
  ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);

  KyDbObjectId id;
  ASSERT_EQ(reopened.getKyDbObjectId(id, thick.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(line->normal(), KyGeVector3d(0, 0.6, 0.8));
  EXPECT_DOUBLE_EQ(line->thickness(), 3.0);
  ASSERT_EQ(reopened.getKyDbObjectId(id, negativeZero.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> zero(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(std::signbit(zero->thickness()));
  ASSERT_EQ(reopened.getKyDbObjectId(id, flattened.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> flat(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(flat->normal(), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(flat->thickness(), 0.0);
}

TEST_F(KyDbQdfFile, DamagedFilesAreRefusedAndTheDrawingStays)
{
  KyDbDatabase source;
  kydbBuildSample(source);
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk);
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());

  struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    Kymo::ErrorStatus want;
  };
  const Damage damages[] = {
      {"truncated", [](auto& b) { b.resize(b.size() / 2); }, Kymo::eInvalidInput},
      {"bitFlipped", [](auto& b) { b[b.size() - 20] ^= 0x10; }, Kymo::eInvalidInput},
      {"notADrawing", [](auto& b) { b[0] = 'X'; }, Kymo::eInvalidInput},
      {"empty", [](auto& b) { b.clear(); }, Kymo::eInvalidInput},
  };
  KeptDrawing target;
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> bytes = good;
    d.apply(bytes);
    writeBytes(mTemp.path("bad.qdf"), bytes);
    EXPECT_EQ(target.db.readQdfFile(mTemp.path("bad.qdf")), d.want);
    EXPECT_FALSE(target.db.lastFileMessage().empty());
    target.expectUnchanged();
  }
  EXPECT_EQ(target.db.readQdfFile(mTemp.path("missing.qdf")), Kymo::eFileNotFound);
}

namespace {
// Rewrites a file with a patched header or section, fixing the checksums, so
// that the reader's checks past the CRC are what refuses it.
std::uint32_t crc(const std::uint8_t* data, std::size_t size)
{
  std::uint32_t c = ~0u;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k)
      c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
  std::memcpy(b.data() + at, &v, 4);
}
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
/// Offset of the payload of the section with the tag.
std::size_t sectionAt(const std::vector<std::uint8_t>& b, const char* tag, std::uint64_t& length)
{
  std::size_t at = 24;
  while (at + 16 <= b.size()) {
    std::memcpy(&length, b.data() + at + 4, 8);
    if (std::memcmp(b.data() + at, tag, 4) == 0)
      return at + 16;
    at += 16 + length;
  }
  return 0;
}
void fixSection(std::vector<std::uint8_t>& b, std::size_t payload, std::uint64_t length)
{
  put32(b, payload - 4, crc(b.data() + payload, length));
}
} // namespace

// The preview goes in a section of its own, only when there is one, so a
// drawing without keeps the file it always had; one past the bound of a
// preview is no preview and is left unread.
TEST_F(KyDbQdfFile, APreviewIsKeptInItsOwnSectionAndReadBack)
{
  struct PreviewCase {
    const char* name;
    std::string thumbnail;
    bool sectioned;
    std::string readBack;
  };
  const std::string atBound(std::size_t(16) << 20, 'p');
  const PreviewCase cases[] = {
      {"none", "", false, ""},
      {"small", std::string("\x89PNG\0bytes", 10), true, std::string("\x89PNG\0bytes", 10)},
      {"atTheBound", atBound, true, atBound},
      {"pastTheBound", atBound + "p", true, ""},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    addLine(db, {0, 0, 0}, {1, 0, 0});
    db.setThumbnail(c.thumbnail);
    ASSERT_EQ(db.saveAs(mTemp.path("preview.qdf")), Kymo::eOk);
    const std::vector<std::uint8_t> bytes = readBytes(mTemp.path("preview.qdf"));
    std::uint64_t length = 0;
    EXPECT_EQ(sectionAt(bytes, "PREV", length) != 0, c.sectioned);
    EXPECT_EQ(get32(bytes, 12), c.sectioned ? 4u : 3u) << "the section count";
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readQdfFile(mTemp.path("preview.qdf")), Kymo::eOk);
    EXPECT_TRUE(reopened.thumbnail() == c.readBack);
    EXPECT_FALSE(reopened.retainOriginalThumbnail()) << "a setting of the session";
  }
}

TEST_F(KyDbQdfFile, ADamagedPreviewIsADamagedFile)
{
  KyDbDatabase db;
  db.setThumbnail("preview");
  ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk);
  std::vector<std::uint8_t> bytes = readBytes(mTemp.path());
  std::uint64_t length = 0;
  const std::size_t at = sectionAt(bytes, "PREV", length);
  ASSERT_NE(at, 0u);
  bytes[at] ^= 0x01;
  writeBytes(mTemp.path("bad.qdf"), bytes);
  KeptDrawing target;
  EXPECT_EQ(target.db.readQdfFile(mTemp.path("bad.qdf")), Kymo::eInvalidInput);
  target.expectUnchanged();
}

TEST_F(KyDbQdfFile, NewerVersionAbsurdCountUnknownClassAndNoHandleAreRefused)
{
  KyDbDatabase source;
  kydbBuildSample(source);
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk);
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());
  KyDbDatabase target;
  const auto before = kydbSnapshot(target);

  std::vector<std::uint8_t> newer = good;
  put32(newer, 8, kydbQdfFormatVersion + 1);
  put32(newer, 20, crc(newer.data(), 20));
  writeBytes(mTemp.path("newer.qdf"), newer);
  EXPECT_EQ(target.readQdfFile(mTemp.path("newer.qdf")), Kymo::eNotApplicable);

  std::uint64_t length = 0;
  std::vector<std::uint8_t> absurd = good;
  const std::size_t objects = sectionAt(absurd, "OBJS", length);
  ASSERT_NE(objects, 0u);
  put32(absurd, objects, 0x7FFFFFFF);
  fixSection(absurd, objects, length);
  writeBytes(mTemp.path("absurd.qdf"), absurd);
  EXPECT_EQ(target.readQdfFile(mTemp.path("absurd.qdf")), Kymo::eInvalidInput);

  std::vector<std::uint8_t> unknown = good;
  const std::size_t first = sectionAt(unknown, "OBJS", length) + 4;
  // The first record's head starts with the step to its handle and its class
  // row, a byte each; no drawing of the sample has 127 classes.
  ASSERT_LT(unknown[first], 0x80);
  ASSERT_LT(unknown[first + 1], 0x7F);
  unknown[first + 1] = 0x7F;
  fixSection(unknown, first - 4, length);
  writeBytes(mTemp.path("unknown.qdf"), unknown);
  EXPECT_EQ(target.readQdfFile(mTemp.path("unknown.qdf")), Kymo::eInvalidInput);
  EXPECT_NE(target.lastFileMessage().find("unknown class"), std::string::npos);
  EXPECT_EQ(get32(unknown, 8), std::uint32_t(kydbQdfFormatVersion));

  // No object has handle 0: a first record that steps nowhere names none.
  std::vector<std::uint8_t> nowhere = good;
  nowhere[first] = 0;
  fixSection(nowhere, first - 4, length);
  writeBytes(mTemp.path("nowhere.qdf"), nowhere);
  EXPECT_EQ(target.readQdfFile(mTemp.path("nowhere.qdf")), Kymo::eInvalidInput);
  EXPECT_EQ(target.lastFileMessage(), "object handle 0 is invalid");
  EXPECT_EQ(kydbSnapshot(target), before);
}

namespace {
/// The file with the last bytes of its settings cut off, marked as the version given.
std::vector<std::uint8_t> withShorterSettings(const std::vector<std::uint8_t>& current,
                                              std::uint64_t cut, std::uint32_t version)
{
  std::uint64_t length = 0;
  const std::size_t head = sectionAt(current, "HEAD", length);
  EXPECT_NE(head, 0u);
  std::vector<std::uint8_t> older(current.begin(),
                                  current.begin() + std::ptrdiff_t(head + length - cut));
  older.insert(older.end(), current.begin() + std::ptrdiff_t(head + length), current.end());
  const std::uint64_t shorter = length - cut;
  std::memcpy(older.data() + head - 12, &shorter, 8);
  fixSection(older, head, shorter);
  put32(older, 8, version);
  put32(older, 20, crc(older.data(), 20));
  return older;
}
} // namespace

namespace {
/// The tags of the file's sections, in their order.
std::vector<std::string> sectionTags(const std::vector<std::uint8_t>& b)
{
  std::vector<std::string> tags;
  std::uint64_t length = 0;
  for (std::size_t at = 24; at + 16 <= b.size(); at += 16 + length) {
    std::memcpy(&length, b.data() + at + 4, 8);
    tags.emplace_back(reinterpret_cast<const char*>(b.data() + at), 4);
  }
  return tags;
}
} // namespace

// A section of no bytes, its checksum right, is read as what it is: an
// empty section the drawing can't do without is refused, with the drawing
// kept; none is read past its end.
TEST_F(KyDbQdfFile, AnEmptiedSectionIsRefusedOrReadWithoutReadingPastIt)
{
  KyDbDatabase source;
  kydbBuildSample(source);
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk);
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());
  const std::vector<std::string> tags = sectionTags(good);
  ASSERT_GE(tags.size(), 2u);
  for (const std::string& tag : tags) {
    SCOPED_TRACE(tag);
    std::uint64_t length = 0;
    const std::size_t payload = sectionAt(good, tag.c_str(), length);
    std::vector<std::uint8_t> emptied(good.begin(), good.begin() + std::ptrdiff_t(payload));
    emptied.insert(emptied.end(), good.begin() + std::ptrdiff_t(payload + length), good.end());
    const std::uint64_t none = 0;
    std::memcpy(emptied.data() + payload - 12, &none, 8);
    fixSection(emptied, payload, 0);
    writeBytes(mTemp.path("emptied.qdf"), emptied);
    KeptDrawing target;
    if (target.db.readQdfFile(mTemp.path("emptied.qdf")) != Kymo::eOk) {
      EXPECT_FALSE(target.db.lastFileMessage().empty());
      target.expectUnchanged();
    }
  }
}

TEST_F(KyDbQdfFile, LaterSettingsAreKeptAndOlderFilesOpenWithoutThem)
{
  constexpr std::uint32_t kAttmodeVersion = 5, kFillmodeVersion = 7;
  KyDbDatabase source;
  ASSERT_EQ(source.setElevation(5.25), Kymo::eOk);
  ASSERT_EQ(source.setPelevation(-2.0), Kymo::eOk);
  ASSERT_EQ(source.setAttmode(2), Kymo::eOk);
  ASSERT_EQ(source.setFillmode(0), Kymo::eOk);
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(reopened.elevation(), 5.25);
  EXPECT_EQ(reopened.pelevation(), -2.0);
  EXPECT_EQ(reopened.attmode(), 2);
  EXPECT_EQ(reopened.fillmode(), 0);

  // Version 2 ends its settings before the elevations, later ones before the
  // attribute mode, and those before 7 before the fill mode. The drawing cut
  // to those forms is one of format 8 with the same settings, whose objects
  // read alike in all of them.
  const std::vector<std::uint8_t> current =
      readBytes(std::string(KYDB_TEST_DATA) + "/settings-v8.qdf");
  writeBytes(mTemp.path("two.qdf"), withShorterSettings(current, 20, 2));
  KyDbDatabase fromTwo(false);
  ASSERT_EQ(fromTwo.readQdfFile(mTemp.path("two.qdf")), Kymo::eOk) << fromTwo.lastFileMessage();
  EXPECT_EQ(fromTwo.elevation(), 0.0);
  EXPECT_EQ(fromTwo.pelevation(), 0.0);
  EXPECT_EQ(fromTwo.attmode(), 1);
  EXPECT_EQ(fromTwo.fillmode(), 1);
  writeBytes(mTemp.path("before.qdf"), withShorterSettings(current, 4, kAttmodeVersion - 1));
  KyDbDatabase fromBefore(false);
  ASSERT_EQ(fromBefore.readQdfFile(mTemp.path("before.qdf")), Kymo::eOk)
      << fromBefore.lastFileMessage();
  EXPECT_EQ(fromBefore.elevation(), 5.25);
  EXPECT_EQ(fromBefore.attmode(), 1);
  writeBytes(mTemp.path("six.qdf"), withShorterSettings(current, 2, kFillmodeVersion - 1));
  KyDbDatabase fromSix(false);
  ASSERT_EQ(fromSix.readQdfFile(mTemp.path("six.qdf")), Kymo::eOk) << fromSix.lastFileMessage();
  EXPECT_EQ(fromSix.attmode(), 2);
  EXPECT_EQ(fromSix.fillmode(), 1);

  // A file of a version that has them but lacks them is damaged.
  for (const auto& [cut, version] :
       {std::pair{20u, 3u}, std::pair{4u, kAttmodeVersion}, std::pair{2u, kFillmodeVersion}}) {
    writeBytes(mTemp.path("short.qdf"), withShorterSettings(current, cut, version));
    EXPECT_EQ(KyDbDatabase(false).readQdfFile(mTemp.path("short.qdf")), Kymo::eInvalidInput)
        << "version " << version;
  }
}

// Radial dimensions file their points and leader from version 6 on: the
// fields of an earlier file read whole, and the dimension, having nothing
// else to draw from, keeps its block when moved, also once saved again.
TEST(KyDbQdfDimension, RadialOfAnEarlierFileKeepsItsBlock)
{
  KyDbDatabase db;
  KyDbObjectId block;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("*D1");
    ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
  }
  KyDbRadialDimension current;
  current.setDatabaseDefaults(&db);
  ASSERT_EQ(current.setChordPoint({2, 0, 0}), Kymo::eOk);
  ASSERT_EQ(current.setLeaderLength(0.5), Kymo::eOk);
  KyDbQdfMemoryFiler now(KyDb::kFileFiler, &db);
  ASSERT_EQ(current.qdfOutFields(&now), Kymo::eOk);
  // Version 5 filed the common fields and the block alone.
  KyDbAlignedDimension common;
  common.setDatabaseDefaults(&db);
  const KyGePoint3d marked(7, 8, 9); // the aligned kind's points, cut out below
  common.setXLine1Point(marked), common.setXLine2Point(marked), common.setDimLinePoint(marked);
  KyDbQdfMemoryFiler five(KyDb::kFileFiler, &db), points(KyDb::kFileFiler, &db);
  ASSERT_EQ(common.qdfOutFields(&five), Kymo::eOk);
  for (int i = 0; i < 3; ++i)
    points.writePoint3d(marked);
  std::vector<std::uint8_t> earlier = kydbWithoutReactorCount(five.buffer());
  const auto pointsAt =
      std::search(earlier.begin(), earlier.end(), points.buffer().begin(), points.buffer().end());
  ASSERT_NE(pointsAt, earlier.end());
  earlier.erase(pointsAt, pointsAt + std::ptrdiff_t(points.buffer().size()));

  KyDbObjectId id;
  KyDbOpenGuard<KyDbBlockTableRecord>(db.modelSpaceId(), KyDbOpenMode::eForWrite)
      ->appendKyDbEntity(id, std::make_unique<KyDbRadialDimension>());
  KyDbOpenGuard<KyDbRadialDimension> read(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(read);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, earlier);
  in.setFormatVersion(5);
  ASSERT_EQ(read->qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(in.bytesRemaining(), 0u);
  ASSERT_EQ(read->setDimBlockId(block), Kymo::eOk);
  ASSERT_EQ(read->transformBy(KyGeMatrix3d::translation({1, 0, 0})), Kymo::eOk);
  EXPECT_EQ(read->dimBlockId(), block);
  // Saved again, it still has only its block to draw from.
  KyDbQdfMemoryFiler resaved(KyDb::kFileFiler, &db);
  ASSERT_EQ(read->qdfOutFields(&resaved), Kymo::eOk);
  KyDbObjectId copyId;
  KyDbOpenGuard<KyDbBlockTableRecord>(db.modelSpaceId(), KyDbOpenMode::eForWrite)
      ->appendKyDbEntity(copyId, std::make_unique<KyDbRadialDimension>());
  KyDbOpenGuard<KyDbRadialDimension> copy(copyId, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler reread(KyDb::kFileFiler, &db, resaved.buffer());
  ASSERT_EQ(copy->qdfInFields(&reread), Kymo::eOk);
  EXPECT_EQ(copy->dimBlockId(), block);
  ASSERT_EQ(copy->transformBy(KyGeMatrix3d::translation({1, 0, 0})), Kymo::eOk);
  EXPECT_EQ(copy->dimBlockId(), block);

  KyDbRadialDimension again;
  again.setDatabaseDefaults(&db);
  KyDbQdfMemoryFiler back(KyDb::kFileFiler, &db, now.buffer());
  ASSERT_EQ(again.qdfInFields(&back), Kymo::eOk);
  EXPECT_EQ(again.chordPoint(), KyGePoint3d(2, 0, 0));
  EXPECT_EQ(again.leaderLength(), 0.5);
}

// A dimension's fields end with its block from version 4 on: those of an
// earlier file, which have none, read whole and draw from the points.
TEST(KyDbQdfDimension, FieldsOfEarlierFilesHaveNoBlock)
{
  KyDbDatabase db;
  KyDbAlignedDimension dimension;
  dimension.setDatabaseDefaults(&db);
  ASSERT_EQ(dimension.setXLine2Point({3, 0, 0}), Kymo::eOk);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db), pointer(KyDb::kFileFiler, &db);
  ASSERT_EQ(dimension.qdfOutFields(&out), Kymo::eOk);
  pointer.writeHardPointerId(KyDbObjectId());
  const std::vector<std::uint8_t> earlier = kydbWithoutReactorCount(
      {out.buffer().begin(), out.buffer().end() - std::ptrdiff_t(pointer.buffer().size())});
  for (int version : {3, 9}) {
    SCOPED_TRACE(version);
    KyDbAlignedDimension read;
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, earlier);
    in.setFormatVersion(version);
    read.qdfInFields(&in);
    EXPECT_EQ(in.filerStatus() == Kymo::eOk && in.bytesRemaining() == 0, version < 4);
    EXPECT_EQ(read.xLine2Point(), KyGePoint3d(3, 0, 0));
  }
}

// A record kept as another program's DXF file gave it, damaged in the native
// file, is left out with a message; the rest of the drawing opens as it was
// and saves to DXF whole.
TEST_F(KyDbQdfFile, DamagedKeptRecordIsLeftOutAndTheRestOpens)
{
  std::ofstream(mTemp.path("other.dxf"), std::ios::binary) << KyDbForeignDxf("AC1032", 1).text();
  KyDbDatabase source(false);
  ASSERT_EQ(source.readDxfFile(mTemp.path("other.dxf")), Kymo::eOk) << source.lastFileMessage();
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk) << source.lastFileMessage();
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());
  // The leader style, whose groups are kept as the other program wrote them,
  // and the dictionary that lists it.
  const KyDbHandle style(0xFFF41), styles(0xFFF40);
  auto expected = kydbSnapshot(source);
  ASSERT_EQ(expected.erase(style.value()) + expected.erase(styles.value()), 2u);

  const std::string groups = "179\n2\n170\n2\n"; // the style's first groups
  const std::size_t first = std::size_t(
      std::search(good.begin(), good.end(), groups.begin(), groups.end()) - good.begin());
  ASSERT_LT(first, good.size());
  // The groups' text follows its length, packed: a tag giving the count of
  // the length's bytes, then those bytes, the highest last.
  std::size_t lengthBytes = 1;
  while (lengthBytes < 4 && good[first - 1 - lengthBytes] != (0x80 | lengthBytes))
    ++lengthBytes;
  ASSERT_EQ(good[first - 1 - lengthBytes], 0x80 | lengthBytes);
  ASSERT_GE(lengthBytes, 2u);
  const struct {
    const char* name;
    std::size_t at;
    std::string bytes;
  } damages[] = {{"a code that is no number", first, "x79"},
                 {"a group that starts a record", first + 6, "  0\nX"},
                 {"a length past the record", first - 1, "\xFF"}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::vector<std::uint8_t> bytes = good;
    std::copy(damage.bytes.begin(), damage.bytes.end(), bytes.begin() + std::ptrdiff_t(damage.at));
    std::uint64_t length = 0;
    const std::size_t objects = sectionAt(bytes, "OBJS", length);
    fixSection(bytes, objects, length);
    writeBytes(mTemp.path("damaged.qdf"), bytes);

    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(mTemp.path("damaged.qdf")), Kymo::eOk) << db.lastFileMessage();
    EXPECT_NE(db.lastFileMessage().find("FFF41"), std::string::npos) << db.lastFileMessage();
    EXPECT_NE(db.lastFileMessage().find("left out"), std::string::npos) << db.lastFileMessage();
    auto opened = kydbSnapshot(db);
    EXPECT_EQ(opened.erase(styles.value()), 1u);
    EXPECT_EQ(opened, expected);
    ASSERT_EQ(db.dxfOut(mTemp.path("again.dxf")), Kymo::eOk) << db.lastFileMessage();
    KyDbDatabase reread(false);
    EXPECT_EQ(reread.readDxfFile(mTemp.path("again.dxf")), Kymo::eOk) << reread.lastFileMessage();
  }
}

namespace {
/// A class of an application, to be unloaded between save and open.
class KyDbTestPlugObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestPlugObject)
  double value = 0;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    filer->writeInt16(40);
    return filer->writeDouble(value);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    std::int16_t version = 0;
    filer->readInt16(&version);
    if (version > 40)
      return Kymo::eMakeMeProxy;
    return filer->readDouble(&value);
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestPlugObject, KyDbObject, 25, 0, 129,
                        KYDB_CREATOR(KyDbTestPlugObject), "TEST_PLUG", "KyDbTestApp")
} // namespace

TEST_F(KyDbQdfFile, UnloadedClassesComeBackAsProxiesAndAreWrittenBackUnchanged)
{
  KyDbTestPlugObject::rxInit();
  KyDbObjectId plugId;
  {
    KyDbDatabase db;
    auto plug = std::make_unique<KyDbTestPlugObject>();
    plug->value = 42.5;
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    named->setAt("PLUG", std::move(plug), plugId);
    named.close();
    ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk);
  }
  deleteKyRxClass(KyDbTestPlugObject::desc());
  {
    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, plugId.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbProxyObject> proxy(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(proxy.status(), Kymo::eOk);
    EXPECT_EQ(proxy->originalClass().className, "KyDbTestPlugObject");
    EXPECT_EQ(proxy->originalClass().proxyFlags, 129);
    // The proxy keeps the class's fields as a memory filer files them, whatever the file's form.
    KyDbQdfMemoryFiler plain(KyDb::kFileFiler, &db);
    plain.writeInt16(40);
    plain.writeDouble(42.5);
    EXPECT_EQ(proxy->image().data, plain.buffer());
    proxy.close();
    ASSERT_EQ(db.saveAs(mTemp.path("again.qdf")), Kymo::eOk);
  }
  KyDbTestPlugObject::rxInit();
  kyrxBuildClassHierarchy();
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(mTemp.path("again.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, plugId.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbTestPlugObject> plug(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(plug.status(), Kymo::eOk);
  EXPECT_EQ(plug->value, 42.5);
}

namespace {
/// An object that, as it is read, opens the object it points at, as an anchor
/// opens what it is anchored to: the reader reads that one ahead of its place.
class KyDbTestChainObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestChainObject)
  KyDbObjectId next;
  /// Whether `next` opened while this object was read (not filed).
  bool nextOpened = false;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    return filer->writeSoftPointerId(next);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    filer->readSoftPointerId(&next);
    nextOpened = !next.isNull() && KyDbOpenGuard<KyDbObject>(next, KyDbOpenMode::eForRead);
    return filer->filerStatus();
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestChainObject, KyDbObject, 25, 0, 0,
                        KYDB_CREATOR(KyDbTestChainObject), "TEST_CHAIN", "KyDbTestApp")
} // namespace

// Each of a hundred objects opens the next one on as it is read: those it
// opens are read ahead, and those in turn read theirs ahead, to a depth of
// 64 objects; the 64th of a chain finds its next not read yet, and that one
// starts a chain of its own when its turn comes.
TEST_F(KyDbQdfFile, ObjectsOpenedWhileReadingAreReadAheadToADepth)
{
  KyDbTestChainObject::rxInit();
  constexpr int kChain = 100;
  std::vector<KyDbObjectId> chain(kChain);
  {
    KyDbDatabase db;
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    for (int i = 0; i < kChain; ++i)
      named->setAt("CHAIN" + std::to_string(i), std::make_unique<KyDbTestChainObject>(),
                   chain[std::size_t(i)]);
    named.close();
    for (int i = 0; i + 1 < kChain; ++i)
      KyDbOpenGuard<KyDbTestChainObject>(chain[std::size_t(i)], KyDbOpenMode::eForWrite)->next =
          chain[std::size_t(i) + 1];
    ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  }
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  std::vector<int> notOpened;
  for (int i = 0; i < kChain; ++i) {
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, chain[std::size_t(i)].handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbTestChainObject> object(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(object) << i;
    if (!object->nextOpened)
      notOpened.push_back(i);
  }
  EXPECT_EQ(notOpened, (std::vector<int>{63, kChain - 1}));
  deleteKyRxClass(KyDbTestChainObject::desc());
}

namespace {
/// An object that, as it is read, opens the objects it lists in their order,
/// as a wall opens the elements in its cells: each is read ahead of its place.
class KyDbTestHubObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestHubObject)
  std::vector<KyDbObjectId> spokes;
  /// How many spokes opened while this object was read (not filed).
  std::size_t opened = 0;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    filer->writeUInt32(std::uint32_t(spokes.size()));
    for (const KyDbObjectId spoke : spokes)
      filer->writeSoftPointerId(spoke);
    return filer->filerStatus();
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    spokes.assign(count, KyDbObjectId());
    for (KyDbObjectId& spoke : spokes)
      filer->readSoftPointerId(&spoke);
    opened = std::size_t(std::ranges::count_if(spokes, [](KyDbObjectId spoke) {
      return bool(KyDbOpenGuard<KyDbObject>(spoke, KyDbOpenMode::eForRead));
    }));
    return filer->filerStatus();
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestHubObject, KyDbObject, 25, 0, 0, KYDB_CREATOR(KyDbTestHubObject),
                        "TEST_HUB", "KyDbTestApp")
} // namespace

// An object that opens two hundred records further on as it is read, in
// turn, backwards, or in turn and then back to the first ones: each is read
// ahead, as itself, its pointer to an object read before it the one it filed.
TEST_F(KyDbQdfFile, RecordsOpenedAheadInAnyOrderAreReadAsThemselves)
{
  KyDbTestChainObject::rxInit();
  KyDbTestHubObject::rxInit();
  constexpr std::size_t kSpokes = 200;
  const auto inTurn = [](std::vector<KyDbObjectId> ids) { return ids; };
  const auto backwards = [](std::vector<KyDbObjectId> ids) {
    std::ranges::reverse(ids);
    return ids;
  };
  const auto inTurnAndBack = [](std::vector<KyDbObjectId> ids) {
    std::rotate(ids.begin(), ids.begin() + 130, ids.end());
    return ids;
  };
  const std::pair<const char*, std::function<std::vector<KyDbObjectId>(std::vector<KyDbObjectId>)>>
      orders[] = {
          {"in turn", inTurn}, {"backwards", backwards}, {"in turn and back", inTurnAndBack}};
  for (const auto& [name, order] : orders) {
    SCOPED_TRACE(name);
    std::vector<KyDbObjectId> targets(kSpokes), spokes(kSpokes);
    KyDbObjectId hub;
    {
      KyDbDatabase db;
      KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
      for (std::size_t i = 0; i < kSpokes; ++i)
        named->setAt("TARGET" + std::to_string(i), std::make_unique<KyDbTestChainObject>(),
                     targets[i]);
      named->setAt("HUB", std::make_unique<KyDbTestHubObject>(), hub);
      for (std::size_t i = 0; i < kSpokes; ++i) {
        auto spoke = std::make_unique<KyDbTestChainObject>();
        spoke->next = targets[i];
        named->setAt("SPOKE" + std::to_string(i), std::move(spoke), spokes[i]);
      }
      named.close();
      KyDbOpenGuard<KyDbTestHubObject>(hub, KyDbOpenMode::eForWrite)->spokes = order(spokes);
      ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
    }
    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
    KyDbObjectId readHub;
    ASSERT_EQ(db.getKyDbObjectId(readHub, hub.handle()), Kymo::eOk);
    EXPECT_EQ(KyDbOpenGuard<KyDbTestHubObject>(readHub, KyDbOpenMode::eForRead)->opened, kSpokes);
    for (std::size_t i = 0; i < kSpokes; ++i) {
      KyDbObjectId spoke, target;
      ASSERT_EQ(db.getKyDbObjectId(spoke, spokes[i].handle()), Kymo::eOk);
      ASSERT_EQ(db.getKyDbObjectId(target, targets[i].handle()), Kymo::eOk);
      KyDbOpenGuard<KyDbTestChainObject> object(spoke, KyDbOpenMode::eForRead);
      ASSERT_TRUE(object) << i;
      EXPECT_EQ(object->next, target) << i;
    }
  }
  deleteKyRxClass(KyDbTestHubObject::desc());
  deleteKyRxClass(KyDbTestChainObject::desc());
}

// The records section ends short of its count, or runs on past its last
// record: a plain open refuses the file and the drawing stays, whether the
// end is met reading the records in turn or reading ahead for an object that
// opens one the file never holds (erased before the save, its handle past
// every record's); a recover keeps every record and says what was lost.
TEST_F(KyDbQdfFile, RecordsEndingOtherThanTheSectionAreRefusedAndRecovered)
{
  KyDbTestChainObject::rxInit();
  KyDbDatabase source;
  kydbBuildSample(source);
  {
    KyDbOpenGuard<KyDbDictionary> named(source.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId first, gone;
    named->setAt("CHAIN", std::make_unique<KyDbTestChainObject>(), first);
    named->setAt("GONE", std::make_unique<KyDbTestChainObject>(), gone);
    named.close();
    KyDbOpenGuard<KyDbTestChainObject>(first, KyDbOpenMode::eForWrite)->next = gone;
    ASSERT_EQ(KyDbOpenGuard<KyDbObject>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  }
  ASSERT_EQ(source.saveAs(mTemp.path()), Kymo::eOk) << source.lastFileMessage();
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());
  std::uint64_t length = 0;
  const std::size_t objects = sectionAt(good, "OBJS", length);
  ASSERT_NE(objects, 0u);
  // The records are the file's last section.
  ASSERT_EQ(objects + length, good.size());

  struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    const char* refusal;
    const char* recovered;
  };
  const Damage damages[] = {
      {"oneRecordMoreCounted", [&](auto& b) { put32(b, objects, get32(b, objects) + 1); },
       "the object data is truncated", "1 of the drawing's"},
      {"bytesAfterTheLastRecord",
       [&](auto& b) {
         b.insert(b.end(), {0x01, 0x00, 0x00});
         const std::uint64_t longer = length + 3;
         std::memcpy(b.data() + objects - 12, &longer, sizeof longer);
       },
       "the object data has trailing bytes", ""},
  };
  KeptDrawing target;
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> bytes = good;
    d.apply(bytes);
    fixSection(bytes, objects, bytes.size() - objects);
    writeBytes(mTemp.path("bad.qdf"), bytes);
    EXPECT_EQ(target.db.readQdfFile(mTemp.path("bad.qdf")), Kymo::eInvalidInput);
    EXPECT_EQ(target.db.lastFileMessage(), d.refusal);
    target.expectUnchanged();

    KyDbDatabase recovered(false);
    KyDbAuditInfo info(true);
    ASSERT_EQ(kydbRecover(recovered, mTemp.path("bad.qdf"), info), Kymo::eOk)
        << recovered.lastFileMessage();
    // Nothing is lost when the records are whole, whatever follows them.
    const std::string& said = recovered.lastFileMessage();
    EXPECT_EQ(said.substr(0, std::strlen(d.recovered)), d.recovered) << said;
    EXPECT_EQ(said.empty(), *d.recovered == '\0') << said;
    EXPECT_EQ(kydbSnapshot(recovered), kydbSnapshot(source));
  }
  deleteKyRxClass(KyDbTestChainObject::desc());
}

TEST_F(KyDbQdfFile, EarlierFilesGetTheHostsPlotStyleNames)
{
  // Saved before plot style names had a default and under the host's old key.
  for (const char* name : {"empty.qdf", "entities.qdf", "lines.qdf", "meshes.qdf"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string(KYDB_TEST_CORPUS) + "/KyDbQdfFuzz/" + name;
    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(file), Kymo::eOk) << db.lastFileMessage();
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
    KyDbObjectId styles;
    ASSERT_EQ(named->getAt("KYMO_PLOTSTYLENAME", styles), Kymo::eOk);
    EXPECT_FALSE(named->has("KY_PLOTSTYLENAME"));
    EXPECT_EQ(styles, db.plotStyleNameDictionaryId());
    KyDbOpenGuard<KyDbDictionaryWithDefault> names(styles, KyDbOpenMode::eForRead);
    ASSERT_TRUE(names);
    KyDbObjectId normal;
    ASSERT_EQ(names->getAt("Normal", normal), Kymo::eOk);
    EXPECT_EQ(names->defaultId(), normal);
    names.close();
    named.close();
    // Saved again, the drawing reads as it was saved.
    const auto upgraded = kydbSnapshot(db);
    ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
    EXPECT_EQ(kydbSnapshot(reopened), upgraded);
  }
}

namespace {
/// A drawing's objects as lines of handle, filed class and the fields' bytes in hex.
std::string snapshotText(KyDbDatabase& db)
{
  std::ostringstream text;
  for (const auto& [handle, object] : kydbSnapshot(db)) {
    text << handle << '\t' << object.first << '\t';
    for (std::uint8_t byte : object.second)
      text << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
    text << '\n';
  }
  return text.str();
}

std::string fileText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Drawings saved by earlier forms of the file open to the objects they opened
// to when they were written.
TEST(KyDbQdfEarlierForms, EachOpensToTheObjectsItWasWrittenWith)
{
  for (const char* name :
       {"lines-v7", "sample-v7", "lines-v8", "sample-v8", "settings-v8", "sample-v9"}) {
    SCOPED_TRACE(name);
    const std::string base = std::string(KYDB_TEST_DATA) + "/" + name;
    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(base + ".qdf"), Kymo::eOk) << db.lastFileMessage();
    EXPECT_EQ(snapshotText(db), fileText(base + ".txt"));
  }
}

namespace {
/// The form a test object takes in drawings of versions up to 21; it keeps the
/// drawing version its fields were read for.
class KyDbTestOlderForm : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestOlderForm)
  double value = 0;
  int readFor = 0;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    return filer->writeDouble(value);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    readFor = filer->drawingVersion();
    return filer->readDouble(&value);
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestOlderForm, KyDbObject, 21, 0, 129, KYDB_CREATOR(KyDbTestOlderForm),
                        "TEST_OLDER_FORM", "KyDbTestApp")

/// An object drawings of versions up to 21 can't hold: it gives its older
/// form, with its xdata when asked, or refuses when told to.
class KyDbTestNewerForm : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestNewerForm)
  double value = 0;
  bool exchangeXData = false;
  Kymo::ErrorStatus refusal = Kymo::eOk;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    return filer->writeDouble(value);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    return filer->readDouble(&value);
  }
  Kymo::ErrorStatus decomposeForSave(int version, KyDbObject*& replaceObject,
                                     KyDbObjectId& replaceId, bool& exchange) override
  {
    KyDbObject::decomposeForSave(version, replaceObject, replaceId, exchange);
    if (version > 21)
      return Kymo::eOk;
    auto older = std::make_unique<KyDbTestOlderForm>();
    older->value = value;
    replaceObject = older.release();
    exchange = exchangeXData;
    return refusal;
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestNewerForm, KyDbObject, 25, 0, 129, KYDB_CREATOR(KyDbTestNewerForm),
                        "TEST_NEWER_FORM", "KyDbTestApp")

class KyDbQdfOlderVersion : public KyDbQdfFile {
protected:
  void SetUp() override
  {
    KyDbTestOlderForm::rxInit();
    KyDbTestNewerForm::rxInit();
    kyrxBuildClassHierarchy();
    kydbBuildSample(mDb);
  }
  /// Adds a newer-form object with xdata, an extension dictionary and the named
  /// objects' dictionary as persistent reactor under `key`.
  KyDbObjectId addNewer(const char* key, bool exchangeXData, Kymo::ErrorStatus refusal = Kymo::eOk)
  {
    auto newer = std::make_unique<KyDbTestNewerForm>();
    newer->value = 2.5;
    newer->exchangeXData = exchangeXData;
    newer->refusal = refusal;
    KyDbObjectId id;
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(named->setAt(key, std::move(newer), id), Kymo::eOk);
    named.close();
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    KyResBufPtr data(kyutBuildList(1001, "QORCORE", 1000, "kept", 0));
    EXPECT_EQ(object->setXData(data.get()), Kymo::eOk);
    EXPECT_EQ(object->createExtensionDictionary(), Kymo::eOk);
    EXPECT_EQ(object->addPersistentReactor(mDb.namedObjectsDictionaryId()), Kymo::eOk);
    return id;
  }
  /// Reads the saved file into `reopened`; the id of the named object under `key`.
  KyDbObjectId readBack(KyDbDatabase& reopened, const char* key)
  {
    EXPECT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
    KyDbOpenGuard<KyDbDictionary> named(reopened.namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    KyDbObjectId id;
    EXPECT_EQ(named->getAt(key, id), Kymo::eOk);
    return id;
  }
  KyDbDatabase mDb;
};

struct OlderVersionCase {
  const char* name;
  int version;
  bool olderForm;
};
class KyDbQdfOlderVersionSaved : public KyDbQdfOlderVersion,
                                 public ::testing::WithParamInterface<OlderVersionCase> {};

TEST_P(KyDbQdfOlderVersionSaved, ObjectsTheVersionCantHoldGoOutInTheirOlderForm)
{
  const OlderVersionCase& c = GetParam();
  const KyDbObjectId id = addNewer("NEWER", false);
  KyDbObjectId dictionary;
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    dictionary = object->extensionDictionary();
  }
  ASSERT_EQ(kydbSaveAs(mDb, mTemp.path(), false, c.version), Kymo::eOk) << mDb.lastFileMessage();
  EXPECT_EQ(get32(readBytes(mTemp.path()), 16),
            c.version == kydbDrawingVersion ? 0u : std::uint32_t(c.version))
      << "the header says what an older file was saved for";
  EXPECT_TRUE(KyDbOpenGuard<KyDbTestNewerForm>(id, KyDbOpenMode::eForRead))
      << "the drawing keeps its own object";

  KyDbDatabase reopened(false);
  const KyDbObjectId readId = readBack(reopened, "NEWER");
  EXPECT_EQ(readId.handle(), id.handle());
  KyDbOpenGuard<KyDbObject> read(readId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ownerId(), reopened.namedObjectsDictionaryId());
  EXPECT_EQ(read->extensionDictionary().handle(), dictionary.handle());
  EXPECT_EQ(read->getPersistentReactors(), KyDbObjectIdArray{reopened.namedObjectsDictionaryId()});
  if (!c.olderForm) {
    ASSERT_NE(KyDbTestNewerForm::cast(read.get()), nullptr);
    EXPECT_EQ(KyDbTestNewerForm::cast(read.get())->value, 2.5);
    EXPECT_NE(read->xData("QORCORE"), nullptr);
    return;
  }
  const auto* older = KyDbTestOlderForm::cast(read.get());
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->value, 2.5);
  EXPECT_EQ(older->readFor, c.version) << "objects read for the version they were saved for";
  EXPECT_EQ(read->xData("QORCORE"), nullptr) << "xdata goes along only when asked";
}

INSTANTIATE_TEST_SUITE_P(Versions, KyDbQdfOlderVersionSaved,
                         ::testing::Values(OlderVersionCase{"Current", kydbDrawingVersion, false},
                                           OlderVersionCase{"TwentyTwo", 22, false},
                                           OlderVersionCase{"TwentyOne", 21, true},
                                           OlderVersionCase{"Oldest", kydbOldestDrawingVersion,
                                                            true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyDbQdfOlderVersion, AnOlderFormTakesTheXDataWhenAsked)
{
  addNewer("NEWER", true);
  ASSERT_EQ(kydbSaveAs(mDb, mTemp.path(), false, 21), Kymo::eOk) << mDb.lastFileMessage();
  KyDbDatabase reopened(false);
  KyDbOpenGuard<KyDbTestOlderForm> older(readBack(reopened, "NEWER"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(older);
  KyResBufPtr xdata = older->xData("QORCORE");
  ASSERT_NE(xdata, nullptr);
  EXPECT_STREQ(xdata->rbnext->resval.rstring, "kept");
}

TEST_F(KyDbQdfOlderVersion, VersionsOutOfRangeDxfAndARefusingObjectWriteNothing)
{
  struct Refusal {
    const char* name;
    const char* file;
    int version;
  };
  for (const Refusal& r : {Refusal{"tooOld", "old.qdf", kydbOldestDrawingVersion - 1},
                           Refusal{"newer", "newer.qdf", kydbDrawingVersion + 1},
                           Refusal{"olderDxf", "old.dxf", 21}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(kydbSaveAs(mDb, mTemp.path(r.file), false, r.version), Kymo::eNotApplicable);
    EXPECT_FALSE(mDb.lastFileMessage().empty());
    EXPECT_FALSE(std::filesystem::exists(mTemp.path(r.file)));
  }
  EXPECT_EQ(kydbSaveAs(mDb, mTemp.path("current.dxf"), false, kydbDrawingVersion), Kymo::eOk)
      << mDb.lastFileMessage();
  addNewer("REFUSING", false, Kymo::eInvalidInput);
  EXPECT_EQ(kydbSaveAs(mDb, mTemp.path("refused.qdf"), false, 21), Kymo::eInvalidInput);
  EXPECT_FALSE(std::filesystem::exists(mTemp.path("refused.qdf")));
  EXPECT_EQ(mDb.saveAs(mTemp.path("kept.qdf")), Kymo::eOk) << "the current version needs nothing";
}

TEST_F(KyDbQdfOlderVersion, AFileOfAnUnknownDrawingVersionIsRefusedAndTheDrawingStays)
{
  ASSERT_EQ(kydbSaveAs(mDb, mTemp.path(), false, 21), Kymo::eOk) << mDb.lastFileMessage();
  const std::vector<std::uint8_t> good = readBytes(mTemp.path());
  KyDbDatabase target;
  const auto before = kydbSnapshot(target);
  for (const std::uint32_t version :
       {std::uint32_t(kydbOldestDrawingVersion - 1), std::uint32_t(kydbDrawingVersion + 1)}) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> bad = good;
    put32(bad, 16, version);
    put32(bad, 20, crc(bad.data(), 20));
    writeBytes(mTemp.path("bad.qdf"), bad);
    EXPECT_EQ(target.readQdfFile(mTemp.path("bad.qdf")), Kymo::eInvalidInput);
    EXPECT_NE(target.lastFileMessage().find("drawing version"), std::string::npos)
        << target.lastFileMessage();
    EXPECT_EQ(kydbSnapshot(target), before);
  }
}
/// What a drawing remembers of the file it came from: the drawing version it
/// was read from and whether it was saved since.
struct ReadVersionCase {
  const char* name;
  std::function<void(KyDbDatabase& target, const KyDbTempFile& temp)> arrange;
  int version;
  int saves;
};

class KyDbQdfReadVersion : public KyDbQdfOlderVersion,
                           public ::testing::WithParamInterface<ReadVersionCase> {};

TEST_P(KyDbQdfReadVersion, TheDrawingVersionReadAndTheSavesSinceAreKept)
{
  ASSERT_EQ(kydbSaveAs(mDb, mTemp.path("older.qdf"), false, 21), Kymo::eOk);
  ASSERT_EQ(mDb.saveAs(mTemp.path("current.qdf")), Kymo::eOk);
  ASSERT_EQ(mDb.saveAs(mTemp.path("current.dxf")), Kymo::eOk);
  KyDbDatabase target;
  GetParam().arrange(target, mTemp);
  EXPECT_EQ(kydbReadDrawingVersion(target), GetParam().version);
  EXPECT_EQ(kydbSaveCount(target), GetParam().saves);
}

void readVersionedDrawing(KyDbDatabase& target, const std::string& path)
{
  ASSERT_EQ(target.readDrawingFile(path), Kymo::eOk) << target.lastFileMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbQdfReadVersion,
    ::testing::Values(ReadVersionCase{"aNewDrawing", [](KyDbDatabase&, const KyDbTempFile&) {},
                                      kydbDrawingVersion, 0},
                      ReadVersionCase{"anOlderNativeFile",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                      },
                                      21, 0},
                      ReadVersionCase{"anOlderFileSavedSince",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                        ASSERT_EQ(db.saveAs(t.path("again.qdf")), Kymo::eOk);
                                        ASSERT_EQ(db.save(), Kymo::eOk);
                                      },
                                      21, 2},
                      ReadVersionCase{"aCurrentNativeFileAfterAnOlderOne",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                        readVersionedDrawing(db, t.path("current.qdf"));
                                      },
                                      kydbDrawingVersion, 0},
                      ReadVersionCase{"aDxfFileAfterAnOlderOne",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                        readVersionedDrawing(db, t.path("current.dxf"));
                                      },
                                      kydbDrawingVersion, 0},
                      ReadVersionCase{"aSavedDrawingReadAnew",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        ASSERT_EQ(db.saveAs(t.path("new.qdf")), Kymo::eOk);
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                      },
                                      21, 0},
                      ReadVersionCase{"aFileThatCantBeReadAfterAnOlderOne",
                                      [](KyDbDatabase& db, const KyDbTempFile& t) {
                                        readVersionedDrawing(db, t.path("older.qdf"));
                                        ASSERT_NE(db.readDrawingFile(t.path("missing.qdf")),
                                                  Kymo::eOk);
                                      },
                                      21, 0}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

// A drawing saved before dimension styles kept their text movement, colours
// and separate arrowheads opens with texts that move with the dimension line,
// colours by block and one arrowhead for both ends.
TEST(KyDbQdfFileOlder, AnEarlierDrawingsDimensionStyleMovesTextsWithTheLine)
{
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(std::string(KYDB_TEST_DATA) + "/sample-v9.qdf"), Kymo::eOk)
      << db.lastFileMessage();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->dimtmove(), 0);
  // Nor did they keep colours or separate arrowheads.
  for (const KyCmColor* color : {&style->dimclrd(), &style->dimclre(), &style->dimclrt()})
    EXPECT_TRUE(color->isByBlock());
  EXPECT_FALSE(style->dimsah());
  EXPECT_TRUE(style->dimblk1().isNull());
  EXPECT_TRUE(style->dimblk2().isNull());
}
