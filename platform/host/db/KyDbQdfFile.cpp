// KyDbQdfFile.cpp - the native drawing file. Layout (little-endian):
//   header  "KYQDF\r\n\x1A", UInt32 format version, UInt32 section count,
//           UInt32 drawing version saved for (0: the current one),
//           UInt32 CRC-32 of the 20 bytes before it;
//   section UInt32 tag, UInt64 length, UInt32 CRC-32 of the payload, payload;
//   sections HEAD (handle seed, well-known handles, settings; the elevations
//            since version 3), CLAS (classes),
//            OBJS (UInt32 count, records by ascending handle), before
//            version 9 OMAP (handle and offset of each record in OBJS), and
//            PREV (the preview image, PNG bytes) when the drawing has one.
// Before version 9 a record is its handle, class index and length (UInt64,
// UInt32, UInt32) and the object's fields as a memory filer files them; since,
// a head of varints (the step from the handle before, class index, packed and
// plain length) and the fields packed (KyDbQdfPackedFiler.h).
// A record of another program's DXF file kept as it stood has a class row of
// its own (since version 2) and its DXF text before its fields. Objects read
// their fields knowing the file's version (dimensions file their block since 4).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <unordered_map>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "KyDbAccess.h"
#include "KyDbDictionary.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbMLeader.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbQdfPackedFiler.h"
#include "KyDbSaveVersion.h"
#include "KyDbSymbolTable.h"
#include "KyDbValidity.h"
#include "KyFileIO.h"
#include "KyRxClass.h"

namespace {
constexpr char kMagic[8] = {'K', 'Y', 'Q', 'D', 'F', '\r', '\n', '\x1A'};
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kSectionHeaderSize = 16;
// A record's handle, class index and length.
constexpr std::size_t kRecordHeaderSize = 16;
constexpr std::uint32_t tag(const char (&text)[5])
{
  return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
         std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
}
constexpr std::uint32_t kHead = tag("HEAD"), kClasses = tag("CLAS"), kObjects = tag("OBJS"),
                        kMap = tag("OMAP"), kPreview = tag("PREV");
/// A preview is a small picture: a larger section is no preview and is left unread.
constexpr std::uint64_t kPreviewMaxBytes = std::uint64_t(16) << 20;

// Eight bytes a step through eight tables ("slicing by 8"), for what the
// carry-less multiply below leaves.
std::uint32_t crc32Tables(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
  static const auto tables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::size_t slice = 1; slice < 8; ++slice)
      for (std::size_t i = 0; i < 256; ++i)
        t[slice][i] = t[slice - 1][i] >> 8 ^ t[0][t[slice - 1][i] & 0xFF];
    return t;
  }();
  for (; size >= 8; data += 8, size -= 8) {
    std::uint32_t low, high;
    std::memcpy(&low, data, 4);
    std::memcpy(&high, data + 4, 4);
    low ^= crc;
    crc = tables[7][low & 0xFF] ^ tables[6][low >> 8 & 0xFF] ^ tables[5][low >> 16 & 0xFF] ^
          tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][high >> 8 & 0xFF] ^
          tables[1][high >> 16 & 0xFF] ^ tables[0][high >> 24];
  }
  for (; size > 0; ++data, --size)
    crc = tables[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
  return crc;
}

#if defined(__x86_64__)
/// One 128-bit fold: `x` times the constants, added to the next data.
[[gnu::target("pclmul")]] __m128i crc32Fold(__m128i x, __m128i k, __m128i next)
{
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), next),
                       _mm_clmulepi64_si128(x, k, 0x00));
}

/// Folds 64 bytes a step by carry-less multiplication (Intel's method for
/// CRC-32 with PCLMULQDQ); `size` is a multiple of 16 and at least 64.
[[gnu::target("pclmul,sse4.1")]] std::uint32_t
crc32Folded(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
  auto load = [](const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  __m128i x[4] = {_mm_xor_si128(load(data), _mm_cvtsi32_si128(int(crc))), load(data + 16),
                  load(data + 32), load(data + 48)};
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  for (data += 64, size -= 64; size >= 64; data += 64, size -= 64)
    for (int i = 0; i < 4; ++i)
      x[i] = crc32Fold(x[i], k1k2, load(data + 16 * i));
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  __m128i r = crc32Fold(crc32Fold(crc32Fold(x[0], k3k4, x[1]), k3k4, x[2]), k3k4, x[3]);
  for (; size >= 16; data += 16, size -= 16)
    r = crc32Fold(r, k3k4, load(data));
  // 128 bits to 64, to 32, then Barrett reduction.
  const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
  r = _mm_xor_si128(_mm_srli_si128(r, 8), _mm_clmulepi64_si128(r, k3k4, 0x10));
  const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
  r = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(r, mask), k5, 0x00), _mm_srli_si128(r, 4));
  const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(r, mask), poly, 0x10), mask);
  r = _mm_xor_si128(r, _mm_clmulepi64_si128(t, poly, 0x00));
  return std::uint32_t(_mm_extract_epi32(r, 1));
}
#endif

// Sections run to hundreds of megabytes: a byte a step would cost more than the read.
std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
  crc = ~crc;
#if defined(__x86_64__)
  static const bool folds = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  if (folds && size >= 64) {
    const std::size_t folded = size & ~std::size_t(15);
    crc = crc32Folded(crc, data, folded);
    data += folded;
    size -= folded;
  }
#endif
  return ~crc32Tables(crc, data, size);
}

// ---- writing ----

/// Objects an older drawing version can't hold, by handle, each with the
/// replacement it gave for the save; the save owns them and writes each in
/// its object's place.
using Replacements = std::unordered_map<std::uint64_t, std::unique_ptr<KyDbObject>>;

/// Asks the object for its older form. This host writes a replacement object;
/// a replacement id alone leaves the object as it is.
Kymo::ErrorStatus decompose(KyDbObject& object, int drawingVersion, Replacements& replacements)
{
  KyDbObject* replacement = nullptr;
  KyDbObjectId replaceId;
  bool exchangeXData = false;
  KyDbAccess::beginInternalRead(object);
  const Kymo::ErrorStatus es =
      object.decomposeForSave(drawingVersion, replacement, replaceId, exchangeXData);
  KyDbAccess::endInternalRead(object);
  std::unique_ptr<KyDbObject> owned(replacement);
  if (es != Kymo::eOk || !owned)
    return es;
  KyDbAccess::standIn(*owned, object, exchangeXData);
  replacements.emplace(object.handle().value(), std::move(owned));
  return Kymo::eOk;
}

/// Streams sections to a file, patching each section's length and CRC at its end.
class SectionWriter {
public:
  explicit SectionWriter(std::ostream& out) : mOut(out) {}
  void begin(std::uint32_t sectionTag)
  {
    mStart = mOut.tellp();
    mLength = 0;
    mCrc = 0;
    const std::uint8_t blank[kSectionHeaderSize] = {};
    mOut.write(reinterpret_cast<const char*>(blank), sizeof blank);
    mTag = sectionTag;
  }
  void write(std::span<const std::uint8_t> bytes)
  {
    mOut.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    mCrc = crc32(mCrc, bytes.data(), bytes.size());
    mLength += bytes.size();
  }
  std::uint64_t written() const { return mLength; }
  void end()
  {
    const std::streampos here = mOut.tellp();
    KyDbQdfMemoryFiler header(KyDb::kFileFiler, nullptr);
    header.writeUInt32(mTag);
    header.writeUInt64(mLength);
    header.writeUInt32(mCrc);
    mOut.seekp(mStart);
    mOut.write(reinterpret_cast<const char*>(header.buffer().data()), kSectionHeaderSize);
    mOut.seekp(here);
  }

private:
  std::ostream& mOut;
  std::streampos mStart;
  std::uint64_t mLength = 0;
  std::uint32_t mCrc = 0;
  std::uint32_t mTag = 0;
};

void writeHeaderVars(KyDbQdfFiler& f, const KyDbContents& c)
{
  const KyDbHeaderVars& h = c.header;
  f.writeUInt64(c.handseed);
  for (std::uint64_t handle : c.wellKnown)
    f.writeUInt64(handle);
  for (std::uint64_t handle : {h.clayer, h.celtype, h.textstyle, h.dimstyle})
    f.writeUInt64(handle);
  f.writeUInt32(h.cecolor.entityColor().value());
  for (std::int16_t value : {h.celweight, h.measurement, h.insunits, h.lunits, h.luprec, h.aunits,
                             h.auprec, h.pdmode, h.isolines})
    f.writeInt16(value);
  for (double value : {h.celtscale, h.ltscale, h.dimscale, h.pdsize, h.facetres})
    f.writeDouble(value);
  for (bool value : {h.tilemode, h.dispsilh, h.extnames, h.pstylemode})
    f.writeBool(value);
  f.writePoint3d(h.insbase);
  f.writePoint3d(h.ucsorg);
  f.writeVector3d(h.ucsxdir);
  f.writeVector3d(h.ucsydir);
  f.writeDouble(h.elevation);
  f.writeDouble(h.pelevation);
  f.writeInt16(h.attmode);
  f.writeInt16(h.fillmode);
  f.writePoint3d(h.limmin);
  f.writePoint3d(h.limmax);
  f.writeInt16(h.dimdec);
}

struct ClassEntry {
  std::string name, dxfName, appName;
  bool isEntity = false;
  std::int32_t proxyFlags = 0;
  /// Its records are kept as another program's DXF file gave them: their text
  /// comes first, then a proxy's fields (whether the class is loaded or not).
  bool keptText = false;
  /// On reading: the class of the name as loaded (null for none), and whether
  /// it is a class of database objects.
  KyRxClass* loaded = nullptr;
  bool loadedIsObject = false;
  auto key() const { return std::pair(name, keptText); }
};

/// The DXF text the object keeps as another program wrote it (empty for others).
const std::string& keptTextOf(const KyDbObject& object)
{
  static const std::string none;
  const KyDbProxyImage* image = kydbProxyImageOf(object);
  return image ? image->dxfText : none;
}

ClassEntry classEntryOf(const KyDbObject& object)
{
  KyDbProxyClassInfo info;
  if (const KyDbProxyClassInfo* proxy = kydbProxyClassOf(object))
    info = *proxy;
  else
    info = {object.isA()->name(), object.isA()->dxfName(), object.isA()->appName(),
            object.isA()->proxyFlags()};
  return {info.className,  info.dxfName,
          info.appName,    KyDbEntity::cast(&object) != nullptr,
          info.proxyFlags, !keptTextOf(object).empty()};
}

/// What is filed for a live object: the replacement it gave for an older
/// version, or itself. Saves for the current version have none, and skip the
/// lookup without a call.
KyDbObject& filedFor(KyDbObject& object, const Replacements& replacements)
{
  if (replacements.empty())
    return object;
  const auto found = replacements.find(object.handle().value());
  return found != replacements.end() ? *found->second : object;
}

/// The class rows of the objects filed, each added when an object first needs it.
class ClassRows {
public:
  /// Inline for the object of the class before, the most of them; others go
  /// out of line, so the first costs no more than the check.
  std::uint32_t rowOf(const KyDbObject& object)
  {
    const KyRxClass* cls = object.isA();
    return cls == mLastRow.first ? mLastRow.second : otherRowOf(object, cls);
  }
  const std::vector<ClassEntry>& classes() const { return mClasses; }

private:
  [[gnu::noinline]] std::uint32_t otherRowOf(const KyDbObject& object, const KyRxClass* cls)
  {
    // Proxies' classes never take a row here: each proxy names its own class.
    if (auto known = mClassRows.find(cls); known != mClassRows.end()) {
      mLastRow = *known;
      return known->second;
    }
    const bool proxy = KyDbProxyObject::cast(&object) || KyDbProxyEntity::cast(&object);
    ClassEntry entry = classEntryOf(object);
    auto [slot, added] = mClassIndex.emplace(entry.key(), std::uint32_t(mClasses.size()));
    if (added)
      mClasses.push_back(std::move(entry));
    if (!proxy)
      mLastRow = *mClassRows.emplace(cls, slot->second).first;
    return slot->second;
  }

  std::vector<ClassEntry> mClasses;
  std::map<std::pair<std::string, bool>, std::uint32_t> mClassIndex;
  // Objects of a class seen before, proxies aside, take its row without naming it again.
  std::unordered_map<const KyRxClass*, std::uint32_t> mClassRows;
  // Drawings hold long runs of one class: the last one's row is tried first.
  std::pair<const KyRxClass*, std::uint32_t> mLastRow{nullptr, 0};
};

/// The class rows the live objects need, how many there are, and the handles
/// of the erased ones, ascending; for an older drawing version, the older
/// forms objects give in `replacements`, each taking its object's place.
/// Counted, not listed: a list of a million objects would be the save's largest block.
Kymo::ErrorStatus gatherClasses(const KyDbContents& contents, int drawingVersion,
                                Replacements& replacements, ClassRows& rows, std::uint32_t& live,
                                std::vector<std::uint64_t>& erased)
{
  live = 0;
  Kymo::ErrorStatus refusal = Kymo::eOk;
  contents.objects.forEachInline([&](KyDbObject& original) {
    if (original.isErased()) {
      erased.push_back(original.handle().value());
      return;
    }
    if (refusal != Kymo::eOk)
      return;
    if (drawingVersion < kydbDrawingVersion)
      refusal = decompose(original, drawingVersion, replacements);
    rows.rowOf(filedFor(original, replacements));
    ++live;
  });
  return refusal;
}

void writeClasses(KyDbQdfFiler& filer, const std::vector<ClassEntry>& classes)
{
  filer.writeUInt32(static_cast<std::uint32_t>(classes.size()));
  for (const ClassEntry& entry : classes) {
    filer.writeString(entry.name);
    filer.writeString(entry.dxfName);
    filer.writeString(entry.appName);
    filer.writeBool(entry.isEntity);
    filer.writeInt32(entry.proxyFlags);
    filer.writeBool(entry.keptText);
  }
}

/// Room left for a record's two lengths before its fields: a packed length
/// under 128 and a plain one under 16384, as most records have; other
/// lengths move the fields.
constexpr std::size_t kLengthsGuess = 3;

/// Files one record, packed: its head, then its fields.
Kymo::ErrorStatus writeRecord(KyDbQdfPackedWriter& records, KyDbObject& object,
                              std::uint64_t handleStep, std::uint32_t cls, bool keptText)
{
  const std::size_t lengthsAt = records.appendVarints(handleStep, cls, kLengthsGuess);
  const std::uint64_t plainBefore = records.plainSize();
  if (keptText)
    records.writeString(keptTextOf(object));
  KyDbAccess::beginInternalRead(object);
  const Kymo::ErrorStatus es = object.qdfOutFields(&records);
  KyDbAccess::endInternalRead(object);
  if (es != Kymo::eOk)
    return es;
  if (records.filerStatus() != Kymo::eOk)
    return records.filerStatus();
  const std::uint64_t packed = records.size() - lengthsAt - kLengthsGuess,
                      plain = records.plainSize() - plainBefore;
  // Readers take a record's lengths in 32 bits.
  if (packed > UINT32_MAX || plain > UINT32_MAX)
    return Kymo::eOutOfRange;
  records.fillGap(lengthsAt, kLengthsGuess, packed, plain);
  return Kymo::eOk;
}

Kymo::ErrorStatus writeFile(const KyDbDatabase& db, int drawingVersion, std::ostream& out)
{
  KyDbContents& contents = KyDbAccess::contents(db);
  KyDbDatabase* mutableDb = const_cast<KyDbDatabase*>(&db);
  ClassRows rows;
  std::uint32_t live = 0;
  std::vector<std::uint64_t> erased;
  Replacements replacements;
  if (auto es = gatherClasses(contents, drawingVersion, replacements, rows, live, erased);
      es != Kymo::eOk)
    return es;

  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, mutableDb);
  filer.writeRaw(kMagic, sizeof kMagic);
  filer.writeUInt32(kydbQdfFormatVersion);
  filer.writeUInt32(contents.thumbnail.empty() ? 3 : 4);
  // The current version leaves the word 0, as files before older versions were saved have it.
  filer.writeUInt32(drawingVersion == kydbDrawingVersion ? 0 : std::uint32_t(drawingVersion));
  filer.writeUInt32(crc32(0, filer.buffer().data(), filer.buffer().size()));
  out.write(reinterpret_cast<const char*>(filer.buffer().data()), kHeaderSize);

  SectionWriter section(out);
  section.begin(kHead);
  filer.clear();
  writeHeaderVars(filer, contents);
  section.write(filer.buffer());
  section.end();

  section.begin(kClasses);
  filer.clear();
  writeClasses(filer, rows.classes());
  section.write(filer.buffer());
  section.end();

  section.begin(kObjects);
  filer.clear();
  filer.writeUInt32(live);
  section.write(filer.buffer());
  // Records gather in a block that goes to the file when it is large: a write
  // and a checksum step per record cost more than the records.
  constexpr std::size_t kBlock = std::size_t(1) << 20;
  KyDbQdfPackedWriter records(mutableDb, kBlock + kBlock / 4);
  records.setDrawingVersion(drawingVersion);
  records.setErasedHandles(std::move(erased));
  std::uint64_t previous = 0;
  Kymo::ErrorStatus es = Kymo::eOk;
  // The second walk over the table finds each class row where the first left it.
  contents.objects.forEachInline([&](KyDbObject& original) {
    if (original.isErased() || es != Kymo::eOk)
      return;
    KyDbObject& object = filedFor(original, replacements);
    const std::uint32_t cls = rows.rowOf(object);
    const std::uint64_t handle = original.handle().value();
    es = writeRecord(records, object, handle - previous, cls, rows.classes()[cls].keptText);
    previous = handle;
    if (records.size() >= kBlock) {
      section.write(records.bytes());
      records.clear();
    }
  });
  if (es != Kymo::eOk)
    return es;
  section.write(records.bytes());
  section.end();
  if (!contents.thumbnail.empty()) {
    section.begin(kPreview);
    section.write(std::span(reinterpret_cast<const std::uint8_t*>(contents.thumbnail.data()),
                            contents.thumbnail.size()));
    section.end();
  }
  return out.good() ? Kymo::eOk : Kymo::eCantOpenFile;
}

// ---- reading ----

/// The file's bytes, read where they are needed; after a failed read every
/// read fails.
class FileSource {
public:
  FileSource(std::uint64_t size, const KyDbReadAt& readAt) : mSize(size), mReadAt(readAt) {}
  std::uint64_t size() const { return mSize; }
  bool failed() const { return mFailed; }
  /// Reads `size` bytes at `offset`, all within the file; zeros when they can't be read.
  bool read(std::uint64_t offset, std::uint8_t* into, std::size_t size)
  {
    // A section of no bytes has no storage to read into (a null pointer).
    if (size == 0)
      return !mFailed;
    mFailed = mFailed || !mReadAt(offset, into, size);
    if (mFailed)
      std::memset(into, 0, size);
    return !mFailed;
  }
  std::vector<std::uint8_t> load(std::uint64_t offset, std::uint64_t size)
  {
    std::vector<std::uint8_t> bytes(size);
    read(offset, bytes.data(), bytes.size());
    return bytes;
  }

private:
  std::uint64_t mSize;
  const KyDbReadAt& mReadAt;
  bool mFailed = false;
};

/// A stretch of the file in memory, moved on as reading goes on: the bytes of
/// a section read in order never need to be in memory all at once.
class Window {
public:
  Window(FileSource& source, std::uint64_t end, std::size_t size)
      : mSource(source), mEnd(end), mSize(size)
  {
  }
  /// The `size` bytes at `offset`, fewer where the end comes first; they stay
  /// until the next call.
  /// Inline, as every record asks twice: most asks are of bytes in memory.
  std::span<const std::uint8_t> at(std::uint64_t offset, std::size_t size)
  {
    size = std::size_t(std::min<std::uint64_t>(size, mEnd - offset));
    if (offset < mStart || offset + size > mStart + mBytes.size()) [[unlikely]]
      moveTo(offset, size);
    return {mBytes.data() + (offset - mStart), size};
  }

private:
  /// Reads the window anew from `offset`, with `size` bytes at least.
  [[gnu::noinline]] void moveTo(std::uint64_t offset, std::size_t size)
  {
    mBytes.resize(std::size_t(std::min<std::uint64_t>(std::max(size, mSize), mEnd - offset)));
    mStart = offset;
    mSource.read(offset, mBytes.data(), mBytes.size());
  }

  FileSource& mSource;
  std::uint64_t mEnd, mStart = 0;
  std::size_t mSize;
  std::vector<std::uint8_t> mBytes;
};

/// Sections are read, and their checksums made, a quarter of a megabyte at a time.
constexpr std::size_t kWindowSize = std::size_t(256) << 10;

struct Section {
  std::uint32_t tag;
  std::uint64_t offset, length;
  /// False for a section whose checksum fails or that the file's end cuts
  /// short; only a salvage keeps such a section.
  bool whole = true;
};

Kymo::ErrorStatus fail(std::string& message, const std::string& why)
{
  message = why;
  return Kymo::eInvalidInput;
}

std::uint32_t sectionCrc(FileSource& source, std::uint64_t offset, std::uint64_t length)
{
  Window window(source, offset + length, kWindowSize);
  std::uint32_t crc = 0;
  for (std::uint64_t at = offset; at < offset + length; at += kWindowSize) {
    const auto bytes = window.at(at, kWindowSize);
    crc = crc32(crc, bytes.data(), bytes.size());
  }
  return crc;
}

/// The file's sections; a salvage keeps a damaged one and a cut one (which ends the file).
Kymo::ErrorStatus readSections(FileSource& source, bool salvage, std::vector<Section>& sections,
                               std::uint32_t& version, int& drawingVersion, std::string& message)
{
  std::uint8_t header[kHeaderSize];
  if (source.size() < kHeaderSize || !source.read(0, header, kHeaderSize) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return fail(message, "not a drawing file");
  KyDbQdfMemoryFiler fields(KyDb::kFileFiler, nullptr, std::span(header + sizeof kMagic, 16));
  std::uint32_t count = 0, savedFor = 0, crc = 0;
  fields.readUInt32(&version);
  fields.readUInt32(&count);
  fields.readUInt32(&savedFor);
  fields.readUInt32(&crc);
  if (crc != crc32(0, header, kHeaderSize - 4))
    return fail(message, "the file header is damaged");
  if (version > std::uint32_t(kydbQdfFormatVersion)) {
    message = "the drawing is of a newer format (" + std::to_string(version) + ")";
    return Kymo::eNotApplicable;
  }
  drawingVersion = savedFor == 0 ? kydbDrawingVersion : int(savedFor);
  if (drawingVersion < kydbOldestDrawingVersion || drawingVersion > kydbDrawingVersion)
    return fail(message, "the drawing version " + std::to_string(savedFor) + " is unknown");
  std::uint64_t at = kHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t bytes[kSectionHeaderSize];
    if (source.size() - at < kSectionHeaderSize) {
      if (salvage)
        break;
      return fail(message, "the file is truncated");
    }
    source.read(at, bytes, kSectionHeaderSize);
    KyDbQdfMemoryFiler head(KyDb::kFileFiler, nullptr, bytes);
    std::uint32_t sectionTag = 0, expected = 0;
    std::uint64_t length = 0;
    head.readUInt32(&sectionTag);
    head.readUInt64(&length);
    head.readUInt32(&expected);
    at += kSectionHeaderSize;
    const bool cut = length > source.size() - at;
    if (cut && !salvage)
      return fail(message, "the file is truncated");
    const std::uint64_t kept = cut ? source.size() - at : length;
    const bool whole = !cut && sectionCrc(source, at, kept) == expected;
    if (!whole && !salvage)
      return fail(message, "a section of the file is damaged");
    sections.push_back({sectionTag, at, kept, whole});
    if (cut)
      break;
    at += length;
  }
  return Kymo::eOk;
}

const Section* sectionOf(const std::vector<Section>& sections, std::uint32_t which)
{
  for (const Section& section : sections)
    if (section.tag == which)
      return &section;
  return nullptr;
}

Kymo::ErrorStatus readHeaderVars(KyDbDatabase& db, KyDbQdfFiler& f, std::uint32_t version,
                                 std::string& message)
{
  KyDbContents& c = KyDbAccess::contents(db);
  KyDbHeaderVars& h = c.header;
  f.readUInt64(&c.handseed);
  for (std::uint64_t& handle : c.wellKnown)
    f.readUInt64(&handle);
  for (std::uint64_t* handle : {&h.clayer, &h.celtype, &h.textstyle, &h.dimstyle})
    f.readUInt64(handle);
  std::uint32_t color = 0;
  f.readUInt32(&color);
  std::int16_t values[9] = {};
  for (std::int16_t& value : values)
    f.readInt16(&value);
  double reals[5] = {};
  for (double& value : reals)
    f.readDouble(&value);
  for (bool* value : {&h.tilemode, &h.dispsilh, &h.extnames, &h.pstylemode})
    f.readBool(value);
  f.readPoint3d(&h.insbase);
  KyGePoint3d ucsorg;
  KyGeVector3d ucsx, ucsy;
  f.readPoint3d(&ucsorg);
  f.readVector3d(&ucsx);
  f.readVector3d(&ucsy);
  double elevations[2] = {};
  if (version >= 3)
    for (double& value : elevations)
      f.readDouble(&value);
  std::int16_t attmode = 1;
  if (version >= 5)
    f.readInt16(&attmode);
  std::int16_t fillmode = 1;
  if (version >= 7)
    f.readInt16(&fillmode);
  KyGePoint3d limmin = h.limmin, limmax = h.limmax;
  std::int16_t dimdec = h.dimdec;
  if (version >= 12) {
    f.readPoint3d(&limmin);
    f.readPoint3d(&limmax);
    f.readInt16(&dimdec);
  }
  if (f.filerStatus() != Kymo::eOk || f.bytesRemaining() != 0)
    return fail(message, "the drawing settings are damaged");
  // The setters hold the ranges; a value out of range means a damaged file.
  const Kymo::ErrorStatus checks[] = {h.cecolor.setEntityColor(KyCmEntityColor(color)),
                                      db.setCelweight(values[0]),
                                      db.setMeasurement(values[1]),
                                      db.setInsunits(values[2]),
                                      db.setLunits(values[3]),
                                      db.setLuprec(values[4]),
                                      db.setAunits(values[5]),
                                      db.setAuprec(values[6]),
                                      db.setPdmode(values[7]),
                                      db.setIsolines(values[8]),
                                      db.setCeltscale(reals[0]),
                                      db.setLtscale(reals[1]),
                                      db.setDimscale(reals[2]),
                                      db.setPdsize(reals[3]),
                                      db.setFacetres(reals[4]),
                                      db.setUcs(ucsorg, ucsx, ucsy),
                                      db.setElevation(elevations[0]),
                                      db.setPelevation(elevations[1]),
                                      db.setAttmode(attmode),
                                      db.setFillmode(fillmode),
                                      db.setLimmin(limmin),
                                      db.setLimmax(limmax),
                                      db.setDimdec(dimdec)};
  for (Kymo::ErrorStatus es : checks)
    if (es != Kymo::eOk)
      return fail(message, "a drawing setting is out of range");
  if (c.handseed == 0 || c.handseed > KyDbObjectTable::kHandleLimit)
    return fail(message, "the handle seed is out of range");
  return Kymo::eOk;
}

Kymo::ErrorStatus readClasses(std::span<const std::uint8_t> payload, std::uint32_t version,
                              std::vector<ClassEntry>& classes, std::string& message)
{
  KyDbQdfMemoryFiler f(KyDb::kFileFiler, nullptr, payload);
  std::uint32_t count = 0;
  f.readCount(&count, 14);
  classes.resize(count);
  for (ClassEntry& entry : classes) {
    f.readString(&entry.name);
    f.readString(&entry.dxfName);
    f.readString(&entry.appName);
    f.readBool(&entry.isEntity);
    f.readInt32(&entry.proxyFlags);
    if (version >= 2)
      f.readBool(&entry.keptText);
    // Once a row, not once an object: a drawing has many objects of few classes.
    entry.loaded = kyrxFindClass(entry.name);
    entry.loadedIsObject = entry.loaded && entry.loaded->isDerivedFrom(KyDbObject::desc());
  }
  if (f.filerStatus() != Kymo::eOk || f.bytesRemaining() != 0)
    return fail(message, "the class table is damaged");
  return Kymo::eOk;
}

std::unique_ptr<KyDbObject> makeProxy(const ClassEntry& entry, std::string keptText = {})
{
  KyDbProxyImage image;
  image.dxfText = std::move(keptText);
  return kydbMakeProxy(entry.isEntity, {entry.name, entry.dxfName, entry.appName, entry.proxyFlags},
                       std::move(image));
}

/// The first version whose records are packed.
constexpr std::uint32_t kPackedSince = 9;

/// A record's fields as the file keeps them; packed ones with their plain size.
struct RecordFields {
  std::span<const std::uint8_t> bytes;
  std::uint32_t plainSize = 0;
};

/// The versions a file is of: its format's and the drawing version it was saved for.
struct FileVersions {
  std::uint32_t format = 0;
  int drawing = kydbDrawingVersion;
};

/// The filer of a record's fields: the file's versions, its bytes.
class RecordFiler : public KyDbQdfMemoryFiler {
public:
  RecordFiler(KyDbDatabase* db, std::span<const std::uint8_t> record, const FileVersions& versions)
      : KyDbQdfMemoryFiler(KyDb::kFileFiler, db, record), mDrawingVersion(versions.drawing)
  {
    setFormatVersion(int(versions.format));
  }
  int drawingVersion() const override { return mDrawingVersion; }

private:
  int mDrawingVersion;
};

/// Reads a record's fields with the filer of the file's form.
class FieldsFiler {
public:
  FieldsFiler(KyDbDatabase* db, const RecordFields& fields, const FileVersions& versions)
      : mBytes(fields.bytes)
  {
    if (versions.format >= kPackedSince) {
      mPacked.emplace(db, fields.bytes, fields.plainSize, int(versions.format));
      mPacked->setDrawingVersion(versions.drawing);
      return;
    }
    mPlain.emplace(db, fields.bytes, versions);
  }
  KyDbQdfFiler& operator*()
  {
    return mPacked ? static_cast<KyDbQdfFiler&>(*mPacked) : static_cast<KyDbQdfFiler&>(*mPlain);
  }
  KyDbQdfFiler* operator->() { return &**this; }
  /// True when the fields are read to their end.
  bool atEnd() const { return mPacked ? mPacked->atEnd() : mPlain->bytesRemaining() == 0; }
  /// The fields not read yet (read up to the end of a value).
  RecordFields rest() const
  {
    if (mPacked)
      return {mBytes.subspan(mPacked->position()), std::uint32_t(mPacked->bytesRemaining())};
    return {mBytes.subspan(mPlain->position())};
  }

private:
  std::span<const std::uint8_t> mBytes;
  std::optional<RecordFiler> mPlain;
  std::optional<KyDbQdfPackedReader> mPacked;
};

/// Takes the DXF text off the front of a kept record; false when it is no
/// whole groups of one record (it goes out into DXF files as it stands).
bool takeKeptText(RecordFields& record, const FileVersions& versions, std::string& text)
{
  FieldsFiler filer(nullptr, record, versions);
  if (filer->readString(&text) != Kymo::eOk || text.empty() || !kydbIsDxfGroupText(text))
    return false;
  record = filer.rest();
  return true;
}

/// A new object of the class, a proxy when the class isn't loaded, or null when
/// the name belongs to a class that is no database object.
std::unique_ptr<KyDbObject> makeObject(const ClassEntry& entry)
{
  if (entry.loaded && !entry.loadedIsObject)
    return nullptr;
  if (entry.loaded && entry.loaded->hasCreate()) {
    std::unique_ptr<KyRxObject> made(entry.loaded->create());
    // The row found its class to be one of database objects: an object of that
    // very class needs no walk up the class tree.
    if (made && (made->isA() == entry.loaded || KyDbObject::cast(made.get())))
      return std::unique_ptr<KyDbObject>(static_cast<KyDbObject*>(made.release()));
  }
  return makeProxy(entry);
}

/// How a record was read: into the drawing, left out for breaking the entity
/// rules, refused as damaged, or left out as a damaged copy of another
/// program's groups (which costs only itself, as a kept record does).
enum class RecordRead { kRead, kBreaksRules, kDamaged, kDamagedGroups };

/// Objects whose fields are another program's groups as it wrote them.
bool keepsOthersGroups(const KyDbObject& object)
{
  return KyDbMLeader::cast(&object) || KyDbMLeaderStyle::cast(&object);
}

/// Reads one object's fields; a class that asks to be a proxy (eMakeMeProxy)
/// becomes one. An object that breaks the entity rules goes into the drawing
/// only when `keepRuleBreakers` (a salvage, whose audit repairs it).
RecordRead readObject(KyDbDatabase& db, std::uint64_t handle, const ClassEntry& entry,
                      RecordFields record, const FileVersions& versions, bool keepRuleBreakers,
                      KyDbEntityRules& rules, std::string& message)
{
  std::string keptText;
  if (entry.keptText && !takeKeptText(record, versions, keptText)) {
    message = "the DXF text of object " + KyDbHandle(handle).text() + " (" + entry.dxfName +
              ") is damaged";
    return RecordRead::kDamaged;
  }
  std::unique_ptr<KyDbObject> object =
      entry.keptText ? makeProxy(entry, std::move(keptText)) : makeObject(entry);
  if (!object) {
    message = "class " + entry.name + " is no database object";
    return RecordRead::kDamaged;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    FieldsFiler filer(&db, record, versions);
    KyDbAccess::attach(*object, &db, handle);
    KyDbAccess::beginInternalWrite(*object);
    object->qdfInFields(&*filer);
    KyDbAccess::endInternalWrite(*object);
    if (filer->filerStatus() == Kymo::eMakeMeProxy && attempt == 0) {
      KyDbAccess::sayGoodbye(*object);
      object = makeProxy(entry);
      continue;
    }
    const bool damaged = filer->filerStatus() != Kymo::eOk || !filer.atEnd();
    const char* invalid = damaged ? nullptr : rules.whyInvalid(*object);
    if (damaged || (invalid && !keepRuleBreakers)) {
      const std::string why = invalid ? invalid : filer->errorMessage();
      message = "object " + KyDbHandle(handle).text() + " (" + entry.name + ") is damaged" +
                (why.empty() ? "" : ": " + why);
      KyDbAccess::sayGoodbye(*object);
      if (!damaged)
        return RecordRead::kBreaksRules;
      return keepsOthersGroups(*object) ? RecordRead::kDamagedGroups : RecordRead::kDamaged;
    }
    break;
  }
  KyDbAccess::contents(db).objects.put(handle, std::move(object));
  return RecordRead::kRead;
}

/// One record of the object section, found by its handle while the file is read.
struct ObjectRecord {
  std::uint64_t handle = 0;
  std::uint32_t cls = 0;
  RecordFields fields;
  enum class State : std::uint8_t { kWaiting, kReading, kRead } state = State::kWaiting;
};

/// What is wrong with a record's head (empty for nothing).
std::string recordHeadFault(const KyDbContents& contents, bool truncated, std::uint64_t handle,
                            std::uint64_t cls, std::size_t classCount)
{
  if (truncated)
    return "the object data is truncated";
  if (cls >= classCount)
    return "object " + KyDbHandle(handle).text() + " is of an unknown class";
  if (handle == 0 || handle >= contents.handseed)
    return "object handle " + KyDbHandle(handle).text() + " is invalid";
  return {};
}

/// The records of the object section, in file order and by handle.
class RecordIndex {
public:
  virtual ~RecordIndex() = default;
  /// The records listed: all of them, or those a salvage found whole.
  virtual std::size_t size() const = 0;
  /// The next record in file order, or null after the last.
  virtual ObjectRecord* next() = 0;
  /// The record of a handle; null when there is none, or when it comes before
  /// the last one `next` gave in a file of ascending handles.
  virtual ObjectRecord* find(std::uint64_t handle) = 0;
  /// Once `next` gave null: why the records ended short of a whole section,
  /// refusing the file (empty when they did not, or for a salvage).
  virtual std::string fault() const { return {}; }
};

/// The records of a file before format 9, listed whole.
class PlainRecords : public RecordIndex {
public:
  /// Lists the records, checked against the map. A salvage goes without the
  /// map, up to the first record cut short or damaged (the records after it
  /// can't be found); `declared` is the section's count.
  Kymo::ErrorStatus list(const KyDbContents& contents, std::span<const std::uint8_t> payload,
                         std::span<const std::uint8_t> map, std::size_t classCount,
                         std::uint32_t& declared, std::string& message)
  {
    if (auto es = listRecords(contents, payload, map, classCount, declared, message);
        es != Kymo::eOk)
      return es;
    // Files list their records by handle: only others need an index.
    if (!std::ranges::is_sorted(mRecords, {}, &ObjectRecord::handle)) {
      for (std::size_t i = 0; i < mRecords.size(); ++i)
        mByHandle.push_back(i);
      std::ranges::sort(mByHandle, {}, [&](std::size_t i) { return mRecords[i].handle; });
    }
    for (std::size_t i = 1; i < mRecords.size(); ++i)
      if (byHandle(i).handle == byHandle(i - 1).handle)
        return fail(message,
                    "object handle " + KyDbHandle(byHandle(i).handle).text() + " is invalid");
    return Kymo::eOk;
  }

  std::size_t size() const override { return mRecords.size(); }
  ObjectRecord* next() override { return mNext < mRecords.size() ? &mRecords[mNext++] : nullptr; }
  ObjectRecord* find(std::uint64_t handle) override
  {
    // A plain binary search over positions: clang 14 takes no iota view as a range here.
    std::size_t low = 0, high = mRecords.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (byHandle(middle).handle < handle)
        low = middle + 1;
      else
        high = middle;
    }
    if (low == mRecords.size() || byHandle(low).handle != handle)
      return nullptr;
    return &byHandle(low);
  }

private:
  Kymo::ErrorStatus listRecords(const KyDbContents& contents, std::span<const std::uint8_t> payload,
                                std::span<const std::uint8_t> map, std::size_t classCount,
                                std::uint32_t& declared, std::string& message)
  {
    KyDbQdfMemoryFiler f(KyDb::kFileFiler, nullptr, payload);
    KyDbQdfMemoryFiler m(KyDb::kFileFiler, nullptr, map);
    std::uint32_t count = 0, mapCount = 0;
    if (contents.salvage)
      f.readUInt32(&count);
    else
      f.readCount(&count, 16);
    m.readCount(&mapCount, 16);
    if (f.filerStatus() != Kymo::eOk ||
        (!contents.salvage && (m.filerStatus() != Kymo::eOk || count != mapCount)))
      return fail(message, "the object count is damaged");
    declared = count;
    mRecords.reserve(std::min<std::size_t>(count, payload.size() / kRecordHeaderSize));
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t offset = f.position();
      std::uint64_t handle = 0, mapHandle = 0, mapOffset = 0;
      std::uint32_t cls = 0, length = 0;
      f.readUInt64(&handle);
      f.readUInt32(&cls);
      f.readUInt32(&length);
      if (const std::string fault =
              recordHeadFault(contents, f.filerStatus() != Kymo::eOk || length > f.bytesRemaining(),
                              handle, cls, classCount);
          !fault.empty())
        return contents.salvage ? Kymo::eOk : fail(message, fault);
      m.readUInt64(&mapHandle);
      m.readUInt64(&mapOffset);
      if (!contents.salvage &&
          (m.filerStatus() != Kymo::eOk || mapHandle != handle || mapOffset != offset))
        return fail(message, "the object map doesn't match the objects");
      mRecords.push_back({handle, cls, {payload.subspan(f.position(), length)}});
      f.seek(f.position() + length);
    }
    if (!contents.salvage && (f.bytesRemaining() != 0 || m.bytesRemaining() != 0))
      return fail(message, "the object data has trailing bytes");
    return Kymo::eOk;
  }

  /// The record `i`th by handle.
  ObjectRecord& byHandle(std::size_t i) { return mRecords[mByHandle.empty() ? i : mByHandle[i]]; }

  std::vector<ObjectRecord> mRecords;
  std::vector<std::size_t> mByHandle;
  std::size_t mNext = 0;
};

/// The records of a packed file, by ascending handle: each a head of varints
/// (the step from the handle before, the class row, the packed and the plain
/// length of its fields) and its fields. They are read from the file as they
/// come, through a window, each head checked as it is first met (once, as a
/// rule); only every 64th head is noted, for finding records further on,
/// which are read on their own.
class PackedRecords : public RecordIndex {
public:
  PackedRecords(const KyDbContents& contents, FileSource& source, const Section& section,
                std::size_t classCount)
      : mContents(contents), mSource(source), mBegin(section.offset),
        mEnd(section.offset + section.length), mClassCount(classCount),
        mWindow(source, mEnd, kWindowSize), mAheadWindow(source, mEnd, kAheadWindowSize)
  {
  }

  /// Checks the count; `declared` is the section's. The heads are checked as
  /// they are met (a salvage: up to the first cut short or damaged, the
  /// records after it being lost).
  Kymo::ErrorStatus list(std::uint32_t& declared, std::string& message)
  {
    const auto head = mWindow.at(mBegin, sizeof(std::uint32_t));
    KyDbQdfMemoryFiler f(KyDb::kFileFiler, nullptr, head);
    std::uint32_t count = 0;
    f.readUInt32(&count);
    // A record's head takes four bytes at least.
    if (f.filerStatus() != Kymo::eOk ||
        (!mContents.salvage && count > (mEnd - mBegin - sizeof count) / 4))
      return fail(message, "the object count is damaged");
    declared = mDeclared = count;
    mNext = mListedEnd = mBegin + sizeof count;
    return Kymo::eOk;
  }

  /// Once `next` gave null: the records found whole.
  std::size_t size() const override { return mListed; }

  ObjectRecord* next() override
  {
    // Records a find listed ahead are known whole; the first one beyond is checked here.
    if (mPassed < mListed)
      parse(mWindow, mNext, mCurrent.handle, mCurrent, true);
    else if (listOne(mWindow, mCurrent, true))
      mNext = mListedEnd;
    else
      return nullptr;
    ++mPassed;
    // One read ahead before comes with its state.
    if (const auto ahead = mAhead.find(mCurrent.handle); ahead != mAhead.end()) {
      mCurrent.state = ahead->second.record.state;
      mAhead.erase(ahead);
    }
    return &mCurrent;
  }

  ObjectRecord* find(std::uint64_t handle) override
  {
    if (handle <= mCurrent.handle)
      return nullptr;
    if (const auto ahead = mAhead.find(handle); ahead != mAhead.end())
      return &ahead->second.record;
    // Heads not met yet are checked up to the handle's, then the last noted
    // head of a record that may be the handle's, then at most a stride of heads.
    ObjectRecord listed;
    while (mListedHandle < handle && listOne(mAheadWindow, listed, false)) {
    }
    const auto stride =
        std::ranges::lower_bound(mStrides, handle, {}, [](const Stride& s) { return s.before; });
    if (stride == mStrides.begin())
      return nullptr;
    std::uint64_t at = std::prev(stride)->at;
    ObjectRecord record;
    record.handle = std::prev(stride)->before;
    const std::size_t first = std::size_t(std::prev(stride) - mStrides.begin()) * kStride;
    std::size_t i = first;
    // An object's references are often the records that follow the one found last.
    if (mFound.handle != 0 && mFound.index >= first && mFound.handle < handle) {
      at = mFound.end;
      record.handle = mFound.handle;
      i = mFound.index + 1;
    }
    for (; i < mListed && i < first + kStride && record.handle < handle; ++i)
      parse(mAheadWindow, at, record.handle, record, true);
    if (record.handle != handle)
      return nullptr;
    mFound = {handle, at, i - 1};
    // Its fields stay while it is read, whatever is read ahead meanwhile.
    Ahead& ahead = mAhead[handle];
    ahead.bytes.assign(record.fields.bytes.begin(), record.fields.bytes.end());
    ahead.record = record;
    ahead.record.fields.bytes = ahead.bytes;
    return &ahead.record;
  }

  std::string fault() const override { return mFault; }

private:
  static constexpr std::size_t kStride = 64;
  static constexpr std::size_t kAheadWindowSize = std::size_t(64) << 10;
  /// Where a noted head starts, and the handle of the record before it.
  struct Stride {
    std::uint64_t before;
    std::uint64_t at;
  };
  struct Ahead {
    ObjectRecord record;
    std::vector<std::uint8_t> bytes;
  };

  /// Checks the first head not listed yet and lists it, noting every 64th;
  /// false after the last or on a fault, which ends the listing.
  bool listOne(Window& window, ObjectRecord& record, bool withFields)
  {
    if (mListingEnded)
      return false;
    if (mListed == mDeclared) {
      mListingEnded = true;
      if (!mContents.salvage && mListedEnd != mEnd)
        mFault = "the object data has trailing bytes";
      return false;
    }
    if (mListed % kStride == 0)
      mStrides.push_back({mListedHandle, mListedEnd});
    std::string fault;
    if (!parse(window, mListedEnd, mListedHandle, record, withFields, &fault)) {
      mListingEnded = true;
      if (!mContents.salvage)
        mFault = std::move(fault);
      return false;
    }
    mListedHandle = record.handle;
    ++mListed;
    return true;
  }

  /// Reads the head at `at`, of the record after the one of `previous`, and
  /// steps past its fields, which `withFields` brings into the window; false
  /// on a fault, which `fault` then tells.
  bool parse(Window& window, std::uint64_t& at, std::uint64_t previous, ObjectRecord& record,
             bool withFields, std::string* fault = nullptr) const
  {
    const auto head = window.at(at, 4 * KyDbPacked::kMostVarintBytes);
    std::size_t used = 0;
    std::uint64_t step = 0, cls = 0, packed = 0, plain = 0;
    const bool whole = KyDbPacked::getVarint(head, used, step) &&
                       KyDbPacked::getVarint(head, used, cls) &&
                       KyDbPacked::getVarint(head, used, packed) &&
                       KyDbPacked::getVarint(head, used, plain) && packed <= mEnd - at - used;
    // Handles ascend: a step of 0, or one past the largest handle, is damage.
    const std::uint64_t handle = step == 0 || step > UINT64_MAX - previous ? 0 : previous + step;
    // A packed value stands for eight plain bytes at most.
    const bool fits = plain <= UINT32_MAX && plain <= 8 * packed;
    if (!whole || cls >= mClassCount || handle == 0 || handle >= mContents.handseed || !fits) {
      if (fault) {
        *fault = recordHeadFault(mContents, !whole, handle, cls, mClassCount);
        if (fault->empty())
          *fault = "the object data is damaged";
      }
      return false;
    }
    at += used;
    record = {handle,
              std::uint32_t(cls),
              {withFields ? window.at(at, std::size_t(packed)) : std::span<const std::uint8_t>(),
               std::uint32_t(plain)}};
    at += packed;
    return true;
  }

  const KyDbContents& mContents;
  FileSource& mSource;
  std::uint64_t mBegin, mEnd;
  std::size_t mClassCount;
  Window mWindow, mAheadWindow;
  std::uint64_t mNext = 0;
  std::uint32_t mDeclared = 0;
  /// Records listed so far: their count, where the last ends and its handle.
  std::size_t mListed = 0, mPassed = 0;
  std::uint64_t mListedEnd = 0, mListedHandle = 0;
  bool mListingEnded = false;
  /// Why the listing ended short, refusing the file.
  std::string mFault;
  std::vector<Stride> mStrides;
  ObjectRecord mCurrent;
  /// Records read ahead of `mCurrent`, until it passes them.
  std::map<std::uint64_t, Ahead> mAhead;
  /// The record `find` found last: its handle, where it ends and its place in the listing.
  struct Found {
    std::uint64_t handle = 0, end = 0;
    std::size_t index = 0;
  } mFound;
};

/// Reads the records in file order. An object that opens one further on while
/// it is read (its anchor, a target it registers) gets it read at once, as a
/// host that pages objects in on demand would give it.
class ObjectReader {
public:
  ObjectReader(KyDbDatabase& db, RecordIndex& records, const std::vector<ClassEntry>& classes,
               const FileVersions& versions, std::string& message)
      : mDb(db), mRecords(records), mClasses(classes), mVersions(versions), mMessage(message),
        mSalvage(KyDbAccess::contents(db).salvage)
  {
  }

  Kymo::ErrorStatus readAll()
  {
    struct ReadAhead {
      KyDbContents& contents;
      ~ReadAhead() { contents.readAhead = nullptr; }
    } scope{KyDbAccess::contents(mDb)};
    scope.contents.readAhead = [this](std::uint64_t handle) { return readAhead(handle); };
    for (ObjectRecord* record = mRecords.next(); record && mStatus == Kymo::eOk;
         record = mRecords.next())
      if (record->state == ObjectRecord::State::kWaiting)
        read(*record);
    if (mStatus != Kymo::eOk)
      return mStatus;
    if (const std::string fault = mRecords.fault(); !fault.empty())
      return fail(mMessage, fault);
    mMessage = leftOutMessage();
    return mStatus;
  }

  /// Records of the file that are not in the drawing.
  std::uint32_t leftOut() const { return mRefusedCount; }

private:
  // Nested reads stop here: a long chain of forward references must not exhaust the stack.
  static constexpr int kMaxDepth = 64;

  std::string leftOutMessage() const
  {
    if (mRefusedCount == 0)
      return {};
    std::string text = mRefusedCount == 1
                           ? mRefused + "; it is left out"
                           : mRefused + "; it and " + std::to_string(mRefusedCount - 1) +
                                 " more such records are left out";
    return mRuleBreakers ? text + " (RECOVER repairs what it can)" : text;
  }

  void read(ObjectRecord& record)
  {
    record.state = ObjectRecord::State::kReading;
    ++mDepth;
    const RecordRead result = readObject(mDb, record.handle, mClasses[record.cls], record.fields,
                                         mVersions, mSalvage, mRules, mMessage);
    --mDepth;
    record.state = ObjectRecord::State::kRead;
    if (result == RecordRead::kRead)
      return;
    // A record kept as another program wrote it, or one an audit could mend,
    // costs only itself; so does any record a salvage can't read.
    if (result == RecordRead::kBreaksRules || result == RecordRead::kDamagedGroups ||
        mClasses[record.cls].keptText || mSalvage) {
      mRuleBreakers = mRuleBreakers || result == RecordRead::kBreaksRules;
      if (mRefusedCount++ == 0)
        mRefused = mMessage;
    } else if (mStatus == Kymo::eOk) {
      mStatus = Kymo::eInvalidInput;
    }
  }

  KyDbObject* readAhead(std::uint64_t handle)
  {
    ObjectRecord* record = mRecords.find(handle);
    if (!record || record->state != ObjectRecord::State::kWaiting || mDepth >= kMaxDepth ||
        mStatus != Kymo::eOk)
      return nullptr;
    read(*record);
    return KyDbAccess::contents(mDb).objects.get(handle);
  }

  KyDbDatabase& mDb;
  RecordIndex& mRecords;
  const std::vector<ClassEntry>& mClasses;
  FileVersions mVersions;
  std::string& mMessage;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
  int mDepth = 0;
  const bool mSalvage;
  // One set of rules for the whole file: each class's rule is found once a run.
  KyDbEntityRules mRules;
  std::string mRefused;
  std::uint32_t mRefusedCount = 0;
  bool mRuleBreakers = false;
};

/// What a salvage lost: the records it could not read or find.
std::string lostMessage(std::uint32_t declared, std::size_t read, const std::string& leftOut)
{
  if (read == declared)
    return leftOut;
  const std::string lost = std::to_string(declared - read) + " of the drawing's " +
                           std::to_string(declared) + " objects are lost";
  return leftOut.empty() ? lost : lost + "; " + leftOut;
}

Kymo::ErrorStatus readRecords(KyDbDatabase& db, RecordIndex& records, std::uint32_t declared,
                              const std::vector<ClassEntry>& classes, const FileVersions& versions,
                              std::string& message)
{
  ObjectReader reader(db, records, classes, versions, message);
  if (auto es = reader.readAll(); es != Kymo::eOk)
    return es;
  if (KyDbAccess::contents(db).salvage)
    message = lostMessage(declared, records.size() - reader.leftOut(), message);
  return Kymo::eOk;
}

Kymo::ErrorStatus readObjects(KyDbDatabase& db, FileSource& source, const Section& objects,
                              const Section* map, const std::vector<ClassEntry>& classes,
                              const FileVersions& versions, std::string& message)
{
  const KyDbContents& contents = KyDbAccess::contents(db);
  std::uint32_t declared = 0;
  if (versions.format >= kPackedSince) {
    PackedRecords records(contents, source, objects, classes.size());
    if (auto es = records.list(declared, message); es != Kymo::eOk)
      return es;
    return readRecords(db, records, declared, classes, versions, message);
  }
  // Earlier files are read whole.
  const std::vector<std::uint8_t> payload = source.load(objects.offset, objects.length);
  const std::vector<std::uint8_t> mapBytes =
      map ? source.load(map->offset, map->length) : std::vector<std::uint8_t>();
  PlainRecords records;
  if (auto es = records.list(contents, payload, mapBytes, classes.size(), declared, message);
      es != Kymo::eOk)
    return es;
  return readRecords(db, records, declared, classes, versions, message);
}

/// The handles the drawing relies on must name objects of the right classes.
Kymo::ErrorStatus checkWellKnown(KyDbDatabase& db, std::string& message)
{
  const KyDbContents& c = KyDbAccess::contents(db);
  using W = KyDbWellKnown;
  const std::pair<W, KyRxClass*> expected[] = {
      {W::eBlockTable, KyDbBlockTable::desc()},
      {W::eLayerTable, KyDbLayerTable::desc()},
      {W::eLinetypeTable, KyDbLinetypeTable::desc()},
      {W::eTextStyleTable, KyDbTextStyleTable::desc()},
      {W::eDimStyleTable, KyDbDimStyleTable::desc()},
      {W::eRegAppTable, KyDbRegAppTable::desc()},
      {W::eUcsTable, KyDbUCSTable::desc()},
      {W::eViewTable, KyDbViewTable::desc()},
      {W::eViewportTable, KyDbViewportTable::desc()},
      {W::eNamedObjects, KyDbDictionary::desc()},
      {W::ePlotStyleNames, KyDbDictionary::desc()},
      {W::eModelSpace, KyDbBlockTableRecord::desc()},
      {W::ePaperSpace, KyDbBlockTableRecord::desc()},
      {W::eLayerZero, KyDbLayerTableRecord::desc()},
      {W::eByLayer, KyDbLinetypeTableRecord::desc()},
      {W::eByBlock, KyDbLinetypeTableRecord::desc()},
      {W::eContinuous, KyDbLinetypeTableRecord::desc()},
  };
  for (const auto& [which, cls] : expected) {
    const KyDbObject* object = c.objects.get(c.wellKnown[int(which)]);
    if (!object || !object->isKindOf(cls))
      return fail(message, "a standard table or record of the drawing is missing");
  }
  const std::pair<std::uint64_t, KyRxClass*> current[] = {
      {c.header.clayer, KyDbLayerTableRecord::desc()},
      {c.header.celtype, KyDbLinetypeTableRecord::desc()},
      {c.header.textstyle, KyDbTextStyleTableRecord::desc()},
      {c.header.dimstyle, KyDbDimStyleTableRecord::desc()},
  };
  for (const auto& [handle, cls] : current) {
    const KyDbObject* object = c.objects.get(handle);
    if (!object || !object->isKindOf(cls))
      return fail(message, "a current layer, linetype or style of the drawing is missing");
  }
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus kydbWriteQdf(const KyDbDatabase& db, const std::string& fileName,
                               std::string& message, int drawingVersion)
{
  return kyWriteFileWhole(
      fileName, [&](std::ostream& out) { return writeFile(db, drawingVersion, out); }, message);
}

Kymo::ErrorStatus kydbReadQdf(KyDbDatabase& db, std::span<const std::uint8_t> bytes,
                              std::string& message)
{
  return kydbReadQdf(
      db, bytes.size(),
      [bytes](std::uint64_t offset, std::uint8_t* into, std::size_t size) {
        std::memcpy(into, bytes.data() + offset, size);
        return true;
      },
      message);
}

namespace {
Kymo::ErrorStatus readFile(KyDbDatabase& db, FileSource& source, std::string& message)
{
  const bool salvage = KyDbAccess::contents(db).salvage;
  std::vector<Section> sections;
  FileVersions versions;
  if (auto es = readSections(source, salvage, sections, versions.format, versions.drawing, message);
      es != Kymo::eOk)
    return es;
  KyDbAccess::contents(db).readDrawingVersion = versions.drawing;
  const std::uint32_t version = versions.format;
  const Section* head = sectionOf(sections, kHead);
  const Section* classPayload = sectionOf(sections, kClasses);
  const Section* objects = sectionOf(sections, kObjects);
  const Section* map = sectionOf(sections, kMap);
  // A salvage needs the settings and classes whole, and finds the objects without the
  // map; packed files have none.
  if (!head || !classPayload || !objects || (!map && !salvage && version < kPackedSince))
    return fail(message, "a section of the file is missing");
  if (!head->whole || !classPayload->whole)
    return fail(message, "a section of the file is damaged");
  const std::vector<std::uint8_t> headBytes = source.load(head->offset, head->length);
  KyDbQdfMemoryFiler headFiler(KyDb::kFileFiler, &db, headBytes);
  if (auto es = readHeaderVars(db, headFiler, version, message); es != Kymo::eOk)
    return es;
  std::vector<ClassEntry> classes;
  if (auto es = readClasses(source.load(classPayload->offset, classPayload->length), version,
                            classes, message);
      es != Kymo::eOk)
    return es;
  if (auto es = readObjects(db, source, *objects, map, classes, versions, message); es != Kymo::eOk)
    return es;
  if (auto es = checkWellKnown(db, message); es != Kymo::eOk)
    return es;
  // Earlier files name the host's dictionaries otherwise and keep plain plot style names.
  kydbCompleteNamedObjects(db);
  if (const Section* preview = sectionOf(sections, kPreview);
      preview && preview->whole && preview->length <= kPreviewMaxBytes) {
    const std::vector<std::uint8_t> png = source.load(preview->offset, preview->length);
    KyDbAccess::contents(db).thumbnail.assign(png.begin(), png.end());
  }
  return Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus kydbReadQdf(KyDbDatabase& db, std::uint64_t size, const KyDbReadAt& readAt,
                              std::string& message)
{
  FileSource source(size, readAt);
  const Kymo::ErrorStatus es = readFile(db, source, message);
  // A file that can't be read is no damaged drawing.
  return source.failed() ? Kymo::eCantOpenFile : es;
}
