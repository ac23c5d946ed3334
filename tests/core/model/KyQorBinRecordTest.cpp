// KyQorBinRecordTest.cpp - the raw data record: chunking, both native
// layouts, compressed payloads, damaged records and drawing files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

#include "CLzMemFile.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyQorBinRecord.h"
#include "KyRxClass.h"
#include "QorTestFile.h"

namespace {

std::vector<std::uint8_t> pattern(std::size_t size)
{
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

std::unique_ptr<KyQorBinRecord> recordOf(const std::vector<std::uint8_t>& bytes)
{
  auto record = std::make_unique<KyQorBinRecord>();
  EXPECT_EQ(record->setData(bytes.data(), static_cast<int>(bytes.size())), Kymo::eOk);
  return record;
}

std::vector<std::uint8_t> dataOf(const KyQorBinRecord& record)
{
  std::vector<std::uint8_t> bytes;
  record.getData(bytes);
  return bytes;
}

std::vector<std::uint8_t> compressed(const std::vector<std::uint8_t>& bytes)
{
  CLzMemFile file;
  file.write(bytes);
  file.compress();
  return {file.contents().begin(), file.contents().end()};
}

// The items after the host's own fields: from the subclass marker on.
std::vector<KyDbDxfItem> ownItems(const KyQorBinRecord& record)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(record.dxfOutFields(&filer), Kymo::eOk);
  const auto& items = filer.items();
  const auto marker = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == KyDbDxfCode::kSubclass && item.asString() == "KyQorBinRecord";
  });
  return {marker, items.end()};
}

// The host's fields of an empty record, then `own`.
std::vector<KyDbDxfItem> withHostFields(const std::vector<KyDbDxfItem>& own)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  KyQorBinRecord().KyDbObject::dxfOutFields(&filer);
  std::vector<KyDbDxfItem> items = filer.items();
  items.insert(items.end(), own.begin(), own.end());
  return items;
}

KyDbDxfItem chunk(std::size_t size)
{
  return {310, pattern(size)};
}

TEST(KyQorBinRecord, IsRegisteredUnderItsDxfName)
{
  const KyRxClass* cls = KyQorBinRecord::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), "BINRECORD");
  EXPECT_EQ(cls->proxyFlags(), 129);
  EXPECT_TRUE(cls->isDerivedFrom(KyDbObject::desc()));
  std::unique_ptr<KyRxObject> made(cls->create());
  EXPECT_NE(KyQorBinRecord::cast(made.get()), nullptr);
}

TEST(KyQorBinRecord, SetAndGetData)
{
  KyQorBinRecord record;
  std::vector<std::uint8_t> out;
  EXPECT_EQ(record.getData(out), Kymo::eOutOfMemory);
  EXPECT_EQ(record.drawingVersion(), 25);
  const auto bytes = pattern(10);
  EXPECT_EQ(record.setData(bytes.data(), 10), Kymo::eOk);
  EXPECT_EQ(record.getData(out), Kymo::eOk);
  EXPECT_EQ(out, bytes);
  // Every refusal leaves the record empty, as does length 0.
  for (const auto& [data, length, status] :
       {std::tuple<const void*, int, Kymo::ErrorStatus>{bytes.data(), -1, Kymo::eOutOfMemory},
        {nullptr, 4, Kymo::eOutOfMemory},
        {bytes.data(), 0, Kymo::eOk}}) {
    SCOPED_TRACE(length);
    record.setData(bytes.data(), 10);
    EXPECT_EQ(record.setData(data, length), status);
    EXPECT_EQ(record.length(), 0);
  }
}

TEST(KyQorBinRecord, DxfChunksHold127BytesAndTheRest)
{
  struct Case {
    std::size_t length;
    std::vector<std::size_t> chunks;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{127, {127}}, Case{128, {127, 1}},
                        Case{300, {127, 127, 46}}}) {
    SCOPED_TRACE(c.length);
    const auto items = ownItems(*recordOf(pattern(c.length)));
    ASSERT_EQ(items.size(), 4 + c.chunks.size());
    EXPECT_EQ(items[1], (KyDbDxfItem{90, std::int64_t{0}}));
    EXPECT_EQ(items[2], (KyDbDxfItem{91, static_cast<std::int64_t>(c.length)}));
    EXPECT_EQ(items[3], (KyDbDxfItem{70, std::int64_t{0}}));
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(items[4 + i].code, 310);
      EXPECT_EQ(std::get<std::vector<std::uint8_t>>(items[4 + i].value).size(), c.chunks[i]);
    }
  }
}

TEST(KyQorBinRecord, RoundTripsInTheMemoryFilers)
{
  for (std::size_t length : {0u, 1u, 127u, 300u, 5000u}) {
    SCOPED_TRACE(length);
    const auto source = recordOf(pattern(length));
    for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
      KyDbQdfMemoryFiler native(type, nullptr);
      ASSERT_EQ(source->qdfOutFields(&native), Kymo::eOk);
      native.rewind();
      KyQorBinRecord copy;
      ASSERT_EQ(copy.qdfInFields(&native), Kymo::eOk);
      EXPECT_EQ(native.bytesRemaining(), 0u);
      EXPECT_EQ(dataOf(copy), pattern(length));

      KyDbDxfMemoryFiler dxf(type, nullptr);
      ASSERT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
      dxf.rewind();
      KyQorBinRecord dxfCopy;
      ASSERT_EQ(dxfCopy.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
      EXPECT_TRUE(dxf.atEOF());
      EXPECT_EQ(dataOf(dxfCopy), pattern(length));
    }
  }
}

// Native bytes after the host's fields of an empty record.
class KyQorBinRecordNative : public ::testing::Test {
protected:
  void SetUp() override { KyQorBinRecord().KyDbObject::qdfOutFields(&mFiler); }
  Kymo::ErrorStatus read(KyQorBinRecord& record)
  {
    mFiler.rewind();
    return record.qdfInFields(&mFiler);
  }
  void writeBytes(const std::vector<std::uint8_t>& bytes)
  {
    mFiler.writeRaw(bytes.data(), bytes.size());
  }
  KyDbQdfMemoryFiler mFiler{KyDb::kFileFiler, nullptr};
};

TEST_F(KyQorBinRecordNative, OldLayoutReadsAsPlainData)
{
  const auto bytes = pattern(40);
  mFiler.writeInt32(40);
  writeBytes(bytes);
  KyQorBinRecord record;
  ASSERT_EQ(read(record), Kymo::eOk);
  EXPECT_EQ(dataOf(record), bytes);
  EXPECT_EQ(mFiler.bytesRemaining(), 0u);
}

TEST_F(KyQorBinRecordNative, CompressedPayloadIsExpanded)
{
  std::vector<std::uint8_t> bytes(4000, 'a');
  std::iota(bytes.begin(), bytes.begin() + 200, std::uint8_t{0});
  const auto packed = compressed(bytes);
  ASSERT_LT(packed.size(), bytes.size());
  mFiler.writeInt32(0);
  mFiler.writeInt32(static_cast<std::int32_t>(packed.size()));
  mFiler.writeInt16(1);
  writeBytes(packed);
  KyQorBinRecord record;
  ASSERT_EQ(read(record), Kymo::eOk);
  EXPECT_EQ(dataOf(record), bytes);
  // Written back it is plain.
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  record.qdfOutFields(&out);
  out.rewind();
  KyQorBinRecord copy;
  ASSERT_EQ(copy.qdfInFields(&out), Kymo::eOk);
  EXPECT_EQ(dataOf(copy), bytes);
}

TEST_F(KyQorBinRecordNative, DamagedRecordsAreRefusedAndLeaveNoData)
{
  struct Case {
    const char* name;
    std::int32_t first;  // the old layout's length, or 0
    std::int32_t length; // the current layout's length
    std::int16_t compression;
    std::vector<std::uint8_t> payload;
    Kymo::ErrorStatus status;
  };
  const Case cases[] = {
      {"negative old length", -5, 0, 0, pattern(8), Kymo::eOutOfRange},
      {"old length past the data", 0x7FFFFFFF, 0, 0, pattern(8), Kymo::eOutOfRange},
      {"negative length", 0, -1, 0, pattern(8), Kymo::eOutOfRange},
      {"length past the data", 0, 9, 0, pattern(8), Kymo::eOutOfRange},
      {"damaged compressed data", 0, 4, 1, {0xFF, 0xFF, 0xFF, 0xFF}, Kymo::eNoClassName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mFiler.clear();
    SetUp();
    mFiler.writeInt32(c.first);
    if (c.first == 0) {
      mFiler.writeInt32(c.length);
      mFiler.writeInt16(c.compression);
    }
    writeBytes(c.payload);
    auto record = recordOf(pattern(3));
    EXPECT_EQ(read(*record), c.status);
    EXPECT_EQ(mFiler.filerStatus(), c.status);
    EXPECT_EQ(record->length(), 0);
  }
}

TEST(KyQorBinRecord, EveryNativeTruncationFails)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  recordOf(pattern(20))->qdfOutFields(&out);
  const std::vector<std::uint8_t> bytes = out.buffer();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), length});
    KyQorBinRecord record;
    EXPECT_NE(record.qdfInFields(&in), Kymo::eOk);
    EXPECT_EQ(record.length(), 0);
  }
}

TEST(KyQorBinRecord, CompressedDxfPayloadIsExpanded)
{
  const std::vector<std::uint8_t> bytes(1000, 'z');
  const auto packed = compressed(bytes);
  std::vector<KyDbDxfItem> own = {{100, std::string("KyQorBinRecord")},
                                  {90, std::int64_t{0}},
                                  {91, static_cast<std::int64_t>(packed.size())},
                                  {70, std::int64_t{1}}};
  for (std::size_t start = 0; start < packed.size(); start += 127)
    own.push_back(
        {310, std::vector<std::uint8_t>(packed.begin() + start,
                                        packed.begin() + std::min(packed.size(), start + 127))});
  KyDbDxfMemoryFiler filer(KyDb::kFileFiler, nullptr, withHostFields(own));
  KyQorBinRecord record;
  ASSERT_EQ(record.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(dataOf(record), bytes);
}

TEST(KyQorBinRecord, DamagedDxfRecordsAreRefused)
{
  const KyDbDxfItem marker{100, std::string("KyQorBinRecord")};
  const KyDbDxfItem zero{90, std::int64_t{0}};
  const KyDbDxfItem plain{70, std::int64_t{0}};
  auto length = [](std::int64_t n) { return KyDbDxfItem{91, n}; };
  struct Case {
    const char* name;
    std::vector<KyDbDxfItem> own;
    Kymo::ErrorStatus status;
    bool keepsData; // refused before the old data goes
  };
  const Case cases[] = {
      {"second chunk one byte short",
       {marker, zero, length(300), plain, chunk(127), chunk(126), chunk(47)},
       Kymo::eBadDxfSequence,
       true},
      {"last chunk too long",
       {marker, zero, length(3), plain, chunk(4)},
       Kymo::eBadDxfSequence,
       true},
      {"a chunk missing",
       {marker, zero, length(200), plain, chunk(127)},
       Kymo::eBadDxfSequence,
       true},
      {"another group among the chunks",
       {marker, zero, length(200), plain, chunk(127), {1, std::string("x")}},
       Kymo::eBadDxfSequence,
       true},
      {"huge length",
       {marker, zero, length(0x7FFFFFFF), plain, chunk(127)},
       Kymo::eBadDxfSequence,
       true},
      {"negative length", {marker, zero, length(-1), plain}, Kymo::eOutOfRange, true},
      {"no group 90", {marker, length(3), plain, chunk(3)}, Kymo::eMissingDxfField, true},
      {"no group 91", {marker, zero, plain, chunk(3)}, Kymo::eMissingDxfField, true},
      {"no group 70", {marker, zero, length(3), chunk(3)}, Kymo::eMissingDxfField, true},
      {"no subclass marker", {zero, length(3), plain, chunk(3)}, Kymo::eDxfNotSupported, true},
      {"damaged compressed data",
       {marker, zero, length(4), {70, std::int64_t{1}}, {310, std::vector<std::uint8_t>(4, 0xFF)}},
       Kymo::eNoClassName,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, withHostFields(c.own));
    auto record = recordOf(pattern(5));
    EXPECT_EQ(record->dxfInFields(&filer), c.status);
    EXPECT_EQ(filer.filerStatus(), c.status);
    EXPECT_EQ(record->length(), c.keepsData ? 5 : 0);
  }
}

TEST(KyQorBinRecord, MissingGroupIsLeftForTheCallerWithItsCode)
{
  const std::vector<KyDbDxfItem> own = {
      {100, std::string("KyQorBinRecord")}, {90, std::int64_t{0}}, {70, std::int64_t{0}}};
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, withHostFields(own));
  KyQorBinRecord record;
  EXPECT_EQ(record.dxfInFields(&filer), Kymo::eMissingDxfField);
  EXPECT_NE(filer.errorMessage().find("91"), std::string::npos) << filer.errorMessage();
  filer.resetFilerStatus(); // the item is still there
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 70);
}

template <class Filer> class OldDrawingFiler : public Filer {
public:
  using Filer::Filer;
  int drawingVersion() const override { return 21; }
};

TEST(KyQorBinRecord, KeepsTheDrawingVersionOfTheFilerThatReadIt)
{
  const auto source = recordOf(pattern(3));
  KyDbQdfMemoryFiler qdfOut(KyDb::kFileFiler, nullptr);
  KyDbDxfMemoryFiler dxfOut(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&qdfOut), Kymo::eOk);
  ASSERT_EQ(source->dxfOutFields(&dxfOut), Kymo::eOk);
  struct Case {
    const char* name;
    std::function<Kymo::ErrorStatus(KyQorBinRecord&)> read;
    int version;
  };
  const Case cases[] = {
      {"native",
       [&](KyQorBinRecord& r) {
         KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, qdfOut.buffer());
         return r.qdfInFields(&in);
       },
       kydbDrawingVersion},
      {"native, old drawing",
       [&](KyQorBinRecord& r) {
         OldDrawingFiler<KyDbQdfMemoryFiler> in(KyDb::kFileFiler, nullptr, qdfOut.buffer());
         return r.qdfInFields(&in);
       },
       21},
      {"DXF, old drawing",
       [&](KyQorBinRecord& r) {
         OldDrawingFiler<KyDbDxfMemoryFiler> in(KyDb::kFileFiler, nullptr, dxfOut.items());
         return r.dxfInFields(&in);
       },
       21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyQorBinRecord record;
    ASSERT_EQ(c.read(record), Kymo::eOk);
    EXPECT_EQ(record.drawingVersion(), c.version);
    EXPECT_EQ(dataOf(record), pattern(3));
  }
}

class KyQorBinRecordDrawing : public ::testing::Test {
protected:
  KyDbObjectId add(KyDbDatabase& db, std::size_t length)
  {
    KyDbObjectId id;
    EXPECT_EQ(db.addObject(recordOf(pattern(length)), id), Kymo::eOk);
    return id;
  }
  std::vector<std::uint8_t> dataIn(KyDbDatabase& db, KyDbObjectId id)
  {
    KyDbObjectId found;
    EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    KyDbOpenGuard<KyQorBinRecord> record(found, KyDbOpenMode::eForRead);
    EXPECT_EQ(record.status(), Kymo::eOk);
    return record ? dataOf(*record.get()) : std::vector<std::uint8_t>{};
  }
  int versionIn(KyDbDatabase& db, KyDbObjectId id)
  {
    KyDbObjectId found;
    EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    KyDbOpenGuard<KyQorBinRecord> record(found, KyDbOpenMode::eForRead);
    return record ? record->drawingVersion() : -1;
  }
};

TEST_F(KyQorBinRecordDrawing, SurvivesNativeAndDxfFiles)
{
  KyDbDatabase db;
  const KyDbObjectId big = add(db, 1000);
  const KyDbObjectId small = add(db, 1);
  const std::string qdf = qorTestFilePath("KyQorBinRecord.qdf");
  const std::string dxf = qorTestFilePath("KyQorBinRecord.dxf");
  ASSERT_EQ(db.saveAs(qdf), Kymo::eOk);
  ASSERT_EQ(db.dxfOut(dxf), Kymo::eOk);
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    KyDbDatabase read(false);
    const Kymo::ErrorStatus es = file == qdf ? read.readQdfFile(file) : read.readDxfFile(file);
    ASSERT_EQ(es, Kymo::eOk) << read.lastFileMessage();
    EXPECT_EQ(dataIn(read, big), pattern(1000));
    EXPECT_EQ(dataIn(read, small), pattern(1));
    // The drawing's version, not the number of the file format: readers of the
    // record take anything older than 22 for an old drawing.
    EXPECT_EQ(versionIn(read, big), kydbDrawingVersion);
  }
}

// A damaged record costs the drawing nothing else: it stays as it stands and
// goes back out unchanged.
TEST_F(KyQorBinRecordDrawing, DamagedDxfRecordStaysAsItStands)
{
  KyDbDatabase db;
  const KyDbObjectId damaged = add(db, 300);
  const KyDbObjectId sound = add(db, 7);
  const std::string dxf = qorTestFilePath("KyQorBinRecordDamaged.dxf");
  ASSERT_EQ(db.dxfOut(dxf), Kymo::eOk);
  std::stringstream text;
  text << std::ifstream(dxf).rdbuf();
  std::string content = text.str();
  // The record claims more bytes than its chunks hold.
  const std::size_t at = content.find("\n 91\n300\n");
  ASSERT_NE(at, std::string::npos) << content.substr(0, 2000);
  content.replace(at, 9, "\n 91\n301\n");
  std::ofstream(dxf, std::ios::trunc) << content;

  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(dxf), Kymo::eOk) << read.lastFileMessage();
  EXPECT_EQ(dataIn(read, sound), pattern(7));
  KyDbObjectId kept;
  ASSERT_EQ(read.getKyDbObjectId(kept, damaged.handle()), Kymo::eOk);
  EXPECT_TRUE(KyDbProxyObject::cast(KyDbOpenGuard<KyDbObject>(kept, KyDbOpenMode::eForRead).get()));
  ASSERT_EQ(read.dxfOut(dxf), Kymo::eOk);
  std::stringstream again;
  again << std::ifstream(dxf).rdbuf();
  EXPECT_NE(again.str().find("\n 91\n301\n"), std::string::npos);
}

} // namespace
