// KyQorBinRecord.cpp - raw bytes in both drawing formats; compressed blocks
// are expanded on reading.
#include "KyQorBinRecord.h"

#include <algorithm>
#include <limits>
#include <new>
#include <variant>

#include "CLzMemFile.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"

namespace {

constexpr const char* kSubclass = "KyQorBinRecord";
constexpr int kMarkerGroup = 90;
constexpr int kLengthGroup = 91;
constexpr int kCompressionGroup = 70;
constexpr int kChunkGroup = 310;
constexpr std::int16_t kPlain = 0;

KyRxObject* createBinRecord()
{
  return new KyQorBinRecord;
}

// Replaces compressed bytes by the bytes they stand for; false when damaged.
bool expandInPlace(std::vector<std::uint8_t>& bytes)
{
  CLzMemFile file;
  file.write(bytes);
  file.setCompressed(true);
  if (!file.expand())
    return false;
  bytes.assign(file.contents().begin(), file.contents().end());
  return true;
}

// The next item must carry `code`; otherwise it is left for the caller and
// the filer fails with eMissingDxfField.
bool readGroup(KyDbDxfFiler* filer, int code, KyDbDxfItem& item)
{
  if (filer->readItem(&item) == Kymo::eOk) {
    if (item.code == code && item.isWellFormed())
      return true;
    filer->pushBackItem();
  }
  filer->setError(Kymo::eMissingDxfField, qorCoreMessage(13738, code));
  return false;
}

// Exactly the chunks `length` needs: full ones, then the rest. Memory grows
// only with the chunks actually there, whatever length the data claims.
Kymo::ErrorStatus readChunks(KyDbDxfFiler* filer, std::size_t length,
                             std::vector<std::uint8_t>& bytes)
{
  KyDbDxfItem item;
  while (bytes.size() < length) {
    const std::size_t due =
        std::min<std::size_t>(KyQorBinRecord::kDxfChunkSize, length - bytes.size());
    const bool read = filer->readItem(&item) == Kymo::eOk;
    const auto* chunk = read && item.code == kChunkGroup
                            ? std::get_if<std::vector<std::uint8_t>>(&item.value)
                            : nullptr;
    if (!chunk || chunk->size() != due) {
      if (read)
        filer->pushBackItem();
      return qorDxfFail(filer, Kymo::eBadDxfSequence);
    }
    bytes.insert(bytes.end(), chunk->begin(), chunk->end());
  }
  return Kymo::eOk;
}

} // namespace

KYRX_DEFINE_MEMBERS_DXF(KyQorBinRecord, KyDbObject, 21, 0, 129, createBinRecord, "BINRECORD",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(KyQorBinRecord, KyDbObject, gQorCoreModule, -1, -1);

Kymo::ErrorStatus KyQorBinRecord::getData(std::vector<std::uint8_t>& bytes) const
{
  if (mData.empty())
    return Kymo::eOutOfMemory;
  bytes = mData;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyQorBinRecord::setData(const void* bytes, int length)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.clear();
  if (length == 0)
    return Kymo::eOk;
  if (length < 0 || !bytes)
    return Kymo::eOutOfMemory;
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  try {
    mData.assign(first, first + length);
  } catch (const std::bad_alloc&) {
    mData.clear();
    return Kymo::eOutOfMemory;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyQorBinRecord::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt32(0);
  filer->writeInt32(length());
  Kymo::ErrorStatus es = filer->writeInt16(kPlain);
  if (!mData.empty())
    es = filer->writeRaw(mData.data(), mData.size());
  return es;
}

Kymo::ErrorStatus KyQorBinRecord::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  mDrawingVersion = filer->drawingVersion();
  mData.clear();
  std::int32_t length = 0;
  std::int16_t compression = kPlain;
  filer->readInt32(&length);
  if (length == 0) { // the current layout; an older one starts with the length
    filer->readInt32(&length);
    filer->readInt16(&compression);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (length < 0 || static_cast<std::size_t>(length) > filer->bytesRemaining())
    return qorQdfFail(filer, Kymo::eOutOfRange,
                      "a raw data record of " + std::to_string(length) + " bytes exceeds the data");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (!bytes.empty() && filer->readRaw(bytes.data(), bytes.size()) != Kymo::eOk)
    return filer->filerStatus();
  if (compression != kPlain && !expandInPlace(bytes))
    return qorQdfFail(filer, Kymo::eNoClassName);
  mData = std::move(bytes);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyQorBinRecord::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kSubclass);
  filer->writeInt32(kMarkerGroup, 0);
  filer->writeInt32(kLengthGroup, length());
  filer->writeInt16(kCompressionGroup, kPlain);
  for (std::size_t start = 0; start < mData.size(); start += kDxfChunkSize) {
    const std::size_t end = std::min(mData.size(), start + kDxfChunkSize);
    filer->writeBytes(kChunkGroup, {mData.begin() + start, mData.begin() + end});
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyQorBinRecord::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData(kSubclass))
    return qorDxfFail(filer, Kymo::eDxfNotSupported);
  mDrawingVersion = filer->drawingVersion();
  KyDbDxfItem marker, length, compression;
  if (!readGroup(filer, kMarkerGroup, marker) || !readGroup(filer, kLengthGroup, length) ||
      !readGroup(filer, kCompressionGroup, compression))
    return filer->filerStatus();
  if (length.asInt() < 0 || length.asInt() > std::numeric_limits<std::int32_t>::max())
    return qorDxfFail(filer, Kymo::eOutOfRange);
  std::vector<std::uint8_t> bytes;
  if (auto es = readChunks(filer, static_cast<std::size_t>(length.asInt()), bytes); es != Kymo::eOk)
    return es;
  mData.clear();
  if (compression.asInt() != kPlain && !expandInPlace(bytes))
    return qorDxfFail(filer, Kymo::eNoClassName);
  mData = std::move(bytes);
  return filer->filerStatus();
}
