// QorValueFiling.cpp - plain values and arrays in the native and DXF formats.
#include "QorValueFiling.h"

#include <algorithm>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"

namespace {

// Files single values and arrays through a filer, with each writer paired to a reader that takes
// the same layout back. The typed array functions hand a small element callback to shared
// templates, which deal with the count and the status; ids have templates of their own, because
// erased and null ids need a decision per element. Long DXF texts take another path: they are cut
// into groups on the way out and joined again on the way in. No state is kept here between calls.
constexpr std::size_t kLongStringPiece = 253;
// A rest shorter than this goes out whole: 254 bytes fill one group 1, while 255 are split into
// 253 and 2.
constexpr std::size_t kLongStringLast = 255;
constexpr int kLongStringMore = 3;
constexpr int kLongStringEnd = 1;

template <class T, class Write>
Kymo::ErrorStatus writeArray(KyDbQdfFiler* filer, const std::vector<T>& values, Write write)
{
  // The count must go first, since the readers size their loop by it. An empty array files just
  // the 0 and answers that call's status.
  Kymo::ErrorStatus es = filer->writeUInt32(static_cast<std::uint32_t>(values.size()));
  for (const T& value : values)
    es = write(value);
  return es;
}

// The count is checked against the bytes left before the array grows.
template <class T, class Read>
Kymo::ErrorStatus readArray(KyDbQdfFiler* filer, std::vector<T>& values, std::size_t elementSize,
                            Read read)
{
  values.clear();
  std::uint32_t count = 0;
  if (filer->readCount(&count, elementSize) != Kymo::eOk)
    return filer->filerStatus();
  values.resize(count);
  // The results of the single reads are dropped; the filer's status after the loop stands for
  // them. A failure midway doesn't shorten the array, so check the status before using the
  // elements.
  for (T& value : values)
    read(value);
  return filer->filerStatus();
}

bool dropsErasedIds(const KyDbQdfFiler* filer)
{
  const auto type = filer->filerType();
  return type == KyDb::kIdFiler || type == KyDb::kWblockCloneFiler;
}

template <class Write>
Kymo::ErrorStatus writeIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids, Write write)
{
  const bool dropErased = dropsErasedIds(filer);
  return writeArray(filer, ids, [&](KyDbObjectId id) {
    // An erased id is replaced by null rather than left out, because the count is already filed:
    // with one erased among three, three elements must still follow.
    return write(dropErased && id.isErased() ? KyDbObjectId() : id);
  });
}

template <class Read>
Kymo::ErrorStatus readIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids, bool skipNull, Read read)
{
  ids.clear();
  std::uint32_t count = 0;
  if (filer->readCount(&count, sizeof(std::uint64_t)) != Kymo::eOk)
    return filer->filerStatus();
  // Grows one id at a time, as skipNull can make the result shorter than the count, and stops once
  // the filer's status turns bad.
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    KyDbObjectId id;
    read(&id);
    if (!(skipNull && id.isNull()))
      ids.push_back(id);
  }
  return filer->filerStatus();
}

// UTF-8 continuation bytes belong to the character before them.
bool isContinuationByte(char byte)
{
  // The top two bits of such a byte are 10: of the pair C3 A9, A9 gives 0x80 and matches, C3 gives
  // 0xC0 and doesn't.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

Kymo::ErrorStatus qorQdfOutBoolean(KyDbQdfFiler* filer, bool value)
{
  return filer->writeBool(value);
}

Kymo::ErrorStatus qorQdfInBoolean(KyDbQdfFiler* filer, bool& flag)
{
  // Cleared before the read, so the caller's old value can't pass for one that was read.
  flag = false;
  filer->readBool(&flag);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorQdfOutString(KyDbQdfFiler* filer, const std::string& text)
{
  return filer->writeString(text);
}

Kymo::ErrorStatus qorQdfInString(KyDbQdfFiler* filer, std::string& text)
{
  filer->readString(&text);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfOutLongString(KyDbDxfFiler* filer, const std::string& text)
{
  // An empty text never enters the loop, and this status is then the answer.
  Kymo::ErrorStatus es = filer->filerStatus();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t left = text.size() - start;
    if (left < kLongStringLast)
      return filer->writeString(kLongStringEnd, std::string_view(text).substr(start));
    std::size_t piece = kLongStringPiece;
    // The cut moves forward to the next character start: if a three-byte character begins at byte
    // 252, the piece grows from 253 to 255.
    while (piece < left && isContinuationByte(text[start + piece]))
      ++piece;
    es = filer->writeString(kLongStringMore, std::string_view(text).substr(start, piece));
    start += piece;
  }
  return es;
}

Kymo::ErrorStatus qorDxfInLongString(KyDbDxfFiler* filer, std::string& text)
{
  // Gathered apart from text, so that readAny can tell an empty piece, which empties text, from no
  // piece at all.
  std::string joined;
  bool readAny = false;
  KyDbDxfItem item;
  while (filer->readItem(&item) == Kymo::eOk) {
    if (item.code != kLongStringMore && item.code != kLongStringEnd) {
      // The item is already taken from the filer, so it is put back for the caller's own reading.
      filer->pushBackItem();
      break;
    }
    joined += item.asString();
    readAny = true;
    if (item.code == kLongStringEnd)
      break;
  }
  if (readAny)
    text = std::move(joined);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorQdfOutDoubles(KyDbQdfFiler* filer, const std::vector<double>& values)
{
  return writeArray(filer, values, [filer](double v) { return filer->writeDouble(v); });
}
Kymo::ErrorStatus qorQdfInDoubles(KyDbQdfFiler* filer, std::vector<double>& values)
{
  return readArray(filer, values, sizeof(double), [filer](double& v) { filer->readDouble(&v); });
}

Kymo::ErrorStatus qorQdfOutInt16s(KyDbQdfFiler* filer, const std::vector<std::int32_t>& values)
{
  return writeArray(filer, values, [filer](std::int32_t v) {
    constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
    // 40000 is filed as 32767 and -40000 as -32768; a bare cast would wrap 40000 to -25536.
    return filer->writeInt16(static_cast<std::int16_t>(std::clamp(v, lo, hi)));
  });
}
Kymo::ErrorStatus qorQdfInInt16s(KyDbQdfFiler* filer, std::vector<std::int32_t>& values)
{
  // The count is checked with the 2 bytes an element takes on file, not the 4 it has in memory.
  return readArray(filer, values, sizeof(std::int16_t), [filer](std::int32_t& v) {
    std::int16_t read = 0;
    filer->readInt16(&read);
    v = read;
  });
}

Kymo::ErrorStatus qorQdfOutUInt16s(KyDbQdfFiler* filer, const std::vector<std::uint16_t>& values)
{
  return writeArray(filer, values, [filer](std::uint16_t v) { return filer->writeUInt16(v); });
}
Kymo::ErrorStatus qorQdfInUInt16s(KyDbQdfFiler* filer, std::vector<std::uint16_t>& values)
{
  return readArray(filer, values, sizeof(std::uint16_t),
                   [filer](std::uint16_t& v) { filer->readUInt16(&v); });
}

Kymo::ErrorStatus qorQdfOutPoint2ds(KyDbQdfFiler* filer, const std::vector<KyGePoint2d>& values)
{
  return writeArray(filer, values,
                    [filer](const KyGePoint2d& v) { return filer->writePoint2d(v); });
}
Kymo::ErrorStatus qorQdfInPoint2ds(KyDbQdfFiler* filer, std::vector<KyGePoint2d>& values)
{
  return readArray(filer, values, 2 * sizeof(double),
                   [filer](KyGePoint2d& v) { filer->readPoint2d(&v); });
}

Kymo::ErrorStatus qorQdfOutVector2ds(KyDbQdfFiler* filer, const std::vector<KyGeVector2d>& values)
{
  return writeArray(filer, values,
                    [filer](const KyGeVector2d& v) { return filer->writeVector2d(v); });
}
Kymo::ErrorStatus qorQdfInVector2ds(KyDbQdfFiler* filer, std::vector<KyGeVector2d>& values)
{
  return readArray(filer, values, 2 * sizeof(double),
                   [filer](KyGeVector2d& v) { filer->readVector2d(&v); });
}

Kymo::ErrorStatus qorQdfOutPoint3ds(KyDbQdfFiler* filer, const std::vector<KyGePoint3d>& values)
{
  return writeArray(filer, values,
                    [filer](const KyGePoint3d& v) { return filer->writePoint3d(v); });
}
Kymo::ErrorStatus qorQdfInPoint3ds(KyDbQdfFiler* filer, std::vector<KyGePoint3d>& values)
{
  return readArray(filer, values, 3 * sizeof(double),
                   [filer](KyGePoint3d& v) { filer->readPoint3d(&v); });
}

Kymo::ErrorStatus qorQdfOutHardPointerIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids)
{
  return writeIds(filer, ids, [filer](KyDbObjectId id) { return filer->writeHardPointerId(id); });
}
Kymo::ErrorStatus qorQdfOutSoftPointerIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids)
{
  return writeIds(filer, ids, [filer](KyDbObjectId id) { return filer->writeSoftPointerId(id); });
}
Kymo::ErrorStatus qorQdfInHardPointerIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids, bool skipNull)
{
  return readIds(filer, ids, skipNull, [filer](KyDbObjectId* id) { filer->readHardPointerId(id); });
}
Kymo::ErrorStatus qorQdfInSoftPointerIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids, bool skipNull)
{
  return readIds(filer, ids, skipNull, [filer](KyDbObjectId* id) { filer->readSoftPointerId(id); });
}
