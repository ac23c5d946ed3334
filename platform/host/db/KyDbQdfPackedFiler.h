// KyDbQdfPackedFiler.h - the packed form of native fields, in which drawing
// files keep their records from format 9 on: each value is a tag byte (its
// kind and a byte count) and its significant bytes only. Reading gives back
// the plain bytes a memory filer would have written, value for value, so an
// object reads packed and plain fields alike, and a proxy keeps plain bytes.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"

namespace KyDbPacked {
/// What a value is: the high half of its tag byte.
enum Kind : std::uint8_t {
  kUnsigned1,
  kUnsigned2,
  kUnsigned4,
  kUnsigned8,
  kSigned2,
  kSigned4,
  kSigned8,
  kDouble,
  kBytes, // plain: a UInt32 length, then the bytes
  kRaw,   // plain: the bytes alone
  kKinds
};
/// Room a value of a fixed size takes at most: its tag and eight bytes.
constexpr std::size_t kMostFixedBytes = 9;

/// Packs an integer of `kind` at `at`, which has room for `kMostFixedBytes`:
/// its low bytes up to the highest that is not zero. The end of what it wrote.
/// Inline, as are the two below: every value of a saved drawing goes through one.
inline std::uint8_t* packUnsigned(std::uint8_t* at, Kind kind, std::uint64_t value)
{
  const auto count = std::uint8_t((std::bit_width(value) + 7) / 8);
  at[0] = std::uint8_t(kind << 4 | count);
  std::memcpy(at + 1, &value, sizeof value);
  return at + 1 + count;
}
/// Signed integers go zig-zagged, so that small negative numbers stay short.
inline std::uint8_t* packSigned(std::uint8_t* at, Kind kind, std::int64_t value)
{
  return packUnsigned(at, kind, (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63));
}
/// A double keeps its high bytes down to the lowest that is not zero.
inline std::uint8_t* packDouble(std::uint8_t* at, double value)
{
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Whole zero bytes at the low end, all eight for 0: shifted out in two
  // halves, as a shift by 64 is not defined, and with no branch.
  const unsigned dropped = unsigned(std::countr_zero(bits)) / 8;
  const std::uint64_t high = bits >> (4 * dropped) >> (4 * dropped);
  at[0] = std::uint8_t(kDouble << 4 | (8 - dropped));
  std::memcpy(at + 1, &high, sizeof high);
  return at + 9 - dropped;
}

/// Room a varint takes at most.
constexpr std::size_t kMostVarintBytes = 10;
/// Unsigned LEB128, for the heads of records. Inline, as is the one below:
/// every record's head is a few of them.
inline void putVarint(std::uint8_t*& at, std::uint64_t value)
{
  for (; value >= 0x80; value >>= 7)
    *at++ = std::uint8_t(value | 0x80);
  *at++ = std::uint8_t(value);
}
/// The bytes `putVarint` takes for the value.
constexpr std::size_t varintSize(std::uint64_t value)
{
  return value < 0x80 ? 1 : std::size_t(std::bit_width(value) + 6) / 7;
}
/// Reads a varint of at most ten bytes; false when `bytes` ends first or it is longer.
inline bool getVarint(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t& value)
{
  value = 0;
  for (unsigned shift = 0; shift < 7 * kMostVarintBytes; shift += 7) {
    if (at >= bytes.size())
      return false;
    const std::uint8_t byte = bytes[at++];
    value |= std::uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80))
      return true;
  }
  return false;
}
} // namespace KyDbPacked

/// Files values packed into a block of bytes it owns and grows; `plainSize`
/// counts what a memory filer would have written for the same values.
/// Points, vectors, ids and flags go packed in one call each, not value by value.
class KyDbQdfPackedWriter final : public KyDbQdfFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbQdfPackedWriter)

  KyDbQdfPackedWriter(KyDbDatabase* database, std::size_t capacity);

  KyDb::FilerType filerType() const override { return KyDb::kFileFiler; }
  KyDbDatabase* database() const override { return mDatabase; }
  int drawingVersion() const override { return mDrawingVersion; }
  void setDrawingVersion(int version) { mDrawingVersion = version; }
  std::size_t bytesRemaining() const override { return 0; }
  Kymo::ErrorStatus readRaw(void*, std::size_t) override { return Kymo::eNotApplicable; }
  /// Bytes of no known kind go as one value that reads back as they are.
  Kymo::ErrorStatus writeRaw(const void* buffer, std::size_t size) override;

  Kymo::ErrorStatus writeInt8(std::int8_t value) override;
  Kymo::ErrorStatus writeInt16(std::int16_t value) override;
  Kymo::ErrorStatus writeInt32(std::int32_t value) override;
  Kymo::ErrorStatus writeInt64(std::int64_t value) override;
  Kymo::ErrorStatus writeUInt8(std::uint8_t value) override;
  Kymo::ErrorStatus writeUInt16(std::uint16_t value) override;
  Kymo::ErrorStatus writeUInt32(std::uint32_t value) override;
  Kymo::ErrorStatus writeUInt64(std::uint64_t value) override;
  Kymo::ErrorStatus writeDouble(double value) override;
  Kymo::ErrorStatus writeBytes(const void* data, std::size_t size) override;
  Kymo::ErrorStatus writeString(std::string_view value) override;
  Kymo::ErrorStatus writeBool(bool value) override;
  Kymo::ErrorStatus writePoint2d(const KyGePoint2d& value) override;
  Kymo::ErrorStatus writePoint3d(const KyGePoint3d& value) override;
  Kymo::ErrorStatus writeVector2d(const KyGeVector2d& value) override;
  Kymo::ErrorStatus writeVector3d(const KyGeVector3d& value) override;
  Kymo::ErrorStatus writeScale3d(const KyGeScale3d& value) override;
  Kymo::ErrorStatus writeKyDbHandle(KyDbHandle value) override;
  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override;
  /// The handles as ids of the drawing written, value for value as
  /// `writeHardOwnershipId` writes each (a null handle as a null id), in one call.
  Kymo::ErrorStatus writeHandles(std::span<const std::uint64_t> handles);

  std::span<const std::uint8_t> bytes() const { return {mBytes.get(), size()}; }
  std::size_t size() const { return std::size_t(mAt - mBytes.get()); }
  std::uint64_t plainSize() const { return mPlainSize; }
  /// The handles, ascending, of the objects of the drawing saved that are in
  /// its table but erased, when the save names them (null when not): owned
  /// lists leave them out without looking at each object.
  const std::vector<std::uint64_t>* erasedHandles() const { return mErased ? &*mErased : nullptr; }
  void setErasedHandles(std::vector<std::uint64_t> handles) { mErased = std::move(handles); }
  /// Forgets the bytes written, keeping the memory.
  void clear() { mAt = mBytes.get(); }
  /// Appends two varints outside any value and `gap` bytes after them, to be
  /// filled by `fillGap` (a record's head); where the gap starts.
  std::size_t appendVarints(std::uint64_t first, std::uint64_t second, std::size_t gap)
  {
    std::uint8_t* at = reserve(2 * KyDbPacked::kMostVarintBytes + gap);
    KyDbPacked::putVarint(at, first);
    KyDbPacked::putVarint(at, second);
    mAt = at + gap;
    return std::size_t(at - mBytes.get());
  }
  /// Puts two varints in place of the `gap` bytes at `at`, moving what
  /// follows when they take other room.
  void fillGap(std::size_t at, std::size_t gap, std::uint64_t first, std::uint64_t second)
  {
    const std::size_t size = KyDbPacked::varintSize(first) + KyDbPacked::varintSize(second);
    if (size != gap)
      resizeGap(at, gap, size);
    std::uint8_t* into = mBytes.get() + at;
    KyDbPacked::putVarint(into, first);
    KyDbPacked::putVarint(into, second);
  }

private:
  /// Room for `size` bytes more; inline, as every value asks.
  std::uint8_t* reserve(std::size_t size)
  {
    if (std::size_t(mEnd - mAt) < size)
      grow(size);
    return mAt;
  }
  void grow(std::size_t size);
  /// Makes the `gap` bytes at `at` `size` bytes, moving what follows.
  void resizeGap(std::size_t at, std::size_t gap, std::size_t size);
  /// Lets `pack` write values of `plain` plain bytes into `room` bytes, unless
  /// an error stands; `pack` gives the end of what it wrote.
  template <class Pack> Kymo::ErrorStatus put(std::size_t room, std::size_t plain, Pack pack)
  {
    if (filerStatus() != Kymo::eOk)
      return filerStatus();
    mAt = pack(reserve(room));
    mPlainSize += plain;
    return Kymo::eOk;
  }
  /// Handles go as UInt64 values, whatever the kind of id.
  Kymo::ErrorStatus putHandle(KyDbHandle handle)
  {
    return putUnsigned(KyDbPacked::kUnsigned8, handle.value(), sizeof(std::uint64_t));
  }
  /// Doubles in a row: a point's or a vector's coordinates.
  /// Packed one after the other with no loop: each call packs two or three.
  template <class... Doubles> Kymo::ErrorStatus putDoubles(Doubles... values)
  {
    constexpr std::size_t n = sizeof...(values);
    return put(n * KyDbPacked::kMostFixedBytes, n * sizeof(double), [values...](std::uint8_t* at) {
      ((at = KyDbPacked::packDouble(at, values)), ...);
      return at;
    });
  }
  /// An integer of `kind`, `plain` bytes wide as a memory filer files it.
  Kymo::ErrorStatus putUnsigned(KyDbPacked::Kind kind, std::uint64_t value, std::size_t plain)
  {
    return put(KyDbPacked::kMostFixedBytes, plain, [kind, value](std::uint8_t* at) {
      return KyDbPacked::packUnsigned(at, kind, value);
    });
  }
  Kymo::ErrorStatus putSigned(KyDbPacked::Kind kind, std::int64_t value, std::size_t plain)
  {
    return put(KyDbPacked::kMostFixedBytes, plain,
               [kind, value](std::uint8_t* at) { return KyDbPacked::packSigned(at, kind, value); });
  }
  Kymo::ErrorStatus putLength(KyDbPacked::Kind kind, const void* data, std::size_t size,
                              std::size_t prefix);

  KyDbDatabase* mDatabase;
  int mDrawingVersion = kydbDrawingVersion;
  std::unique_ptr<std::uint8_t[]> mBytes;
  /// Where the next byte goes, and the end of the room: values are packed
  /// at a pointer, with no base to add and take off again for each.
  std::uint8_t *mAt, *mEnd;
  std::uint64_t mPlainSize = 0;
  std::optional<std::vector<std::uint64_t>> mErased;
};

/// Reads packed values of one record as the plain bytes they stand for.
/// `plainSize` is the plain size the record's head declares: a value that
/// would pass it, or packed bytes left once it is read, mean damage.
/// Points, vectors, ids and flags come in one call each, not value by value.
class KyDbQdfPackedReader final : public KyDbQdfFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbQdfPackedReader)

  KyDbQdfPackedReader(KyDbDatabase* database, std::span<const std::uint8_t> packed,
                      std::size_t plainSize, int formatVersion);

  KyDb::FilerType filerType() const override { return KyDb::kFileFiler; }
  KyDbDatabase* database() const override { return mDatabase; }
  int formatVersion() const override { return mFormatVersion; }
  int drawingVersion() const override { return mDrawingVersion; }
  void setDrawingVersion(int version) { mDrawingVersion = version; }
  /// Plain bytes left.
  std::size_t bytesRemaining() const override { return mPlainLeft; }
  Kymo::ErrorStatus readRaw(void* buffer, std::size_t size) override;
  Kymo::ErrorStatus writeRaw(const void*, std::size_t) override { return Kymo::eNotApplicable; }

  // Values of a fixed size, read whole where they stand whole.
  Kymo::ErrorStatus readBool(bool* value) override;
  Kymo::ErrorStatus readInt8(std::int8_t* value) override;
  Kymo::ErrorStatus readInt16(std::int16_t* value) override;
  Kymo::ErrorStatus readInt32(std::int32_t* value) override;
  Kymo::ErrorStatus readInt64(std::int64_t* value) override;
  Kymo::ErrorStatus readUInt8(std::uint8_t* value) override;
  Kymo::ErrorStatus readUInt16(std::uint16_t* value) override;
  Kymo::ErrorStatus readUInt32(std::uint32_t* value) override;
  Kymo::ErrorStatus readUInt64(std::uint64_t* value) override;
  Kymo::ErrorStatus readDouble(double* value) override;
  Kymo::ErrorStatus readPoint2d(KyGePoint2d* value) override;
  Kymo::ErrorStatus readPoint3d(KyGePoint3d* value) override;
  Kymo::ErrorStatus readVector2d(KyGeVector2d* value) override;
  Kymo::ErrorStatus readVector3d(KyGeVector3d* value) override;
  Kymo::ErrorStatus readScale3d(KyGeScale3d* value) override;
  Kymo::ErrorStatus readKyDbHandle(KyDbHandle* value) override;
  Kymo::ErrorStatus readHardOwnershipId(KyDbObjectId* value) override;
  Kymo::ErrorStatus readSoftOwnershipId(KyDbObjectId* value) override;
  Kymo::ErrorStatus readHardPointerId(KyDbObjectId* value) override;
  Kymo::ErrorStatus readSoftPointerId(KyDbObjectId* value) override;
  // A length and its bytes, taken in one piece where they stand whole.
  Kymo::ErrorStatus readString(std::string* value) override;
  Kymo::ErrorStatus readBytes(std::vector<std::uint8_t>* value) override;

  /// True once every value is read and the plain size is used up exactly.
  bool atEnd() const { return mPlainLeft == 0 && mAt == mPacked.size(); }
  /// Where the next value starts in the packed bytes (between values only).
  std::size_t position() const { return mAt; }

protected:
  std::size_t mostElements(std::size_t minElementSize) const override;

private:
  /// Takes the next value when it stands whole, `width` plain bytes wide,
  /// with nothing pending and no error: its plain bits. False, nothing taken, otherwise.
  bool takeWhole(std::size_t width, std::uint64_t& bits);
  /// Takes the next value when it is a whole length and its bytes, with nothing
  /// pending and no error: the bytes. False, nothing taken, otherwise.
  bool takeBytes(std::span<const std::uint8_t>& bytes);
  /// Takes the next value when it is raw bytes standing whole, exactly `size` of
  /// them, with nothing pending and no error. False, nothing taken, otherwise.
  bool takeRaw(void* buffer, std::size_t size);
  /// Reads a value of a fixed size: whole when it stands whole, else through `readSplit`.
  template <class T> Kymo::ErrorStatus readFixed(T* value);
  /// Reads a value of a fixed size through `readRaw`: in parts, damaged or near the end.
  template <class T> Kymo::ErrorStatus readSplit(T* value);
  /// Doubles in a row: a point's or a vector's coordinates.
  template <std::size_t N> Kymo::ErrorStatus readDoubles(double* values);
  /// An id of the reader's database, filed as its handle.
  Kymo::ErrorStatus readId(KyDbObjectId* value);
  /// Takes the next value into the pending bytes; false (status set) on damage.
  bool decode();
  /// Hands out up to `size` pending bytes; the count handed.
  std::size_t takePending(std::uint8_t* into, std::size_t size);

  KyDbDatabase* mDatabase;
  /// The database's id serial, taken once: it stays while a record is read.
  std::uint32_t mSerial;
  std::span<const std::uint8_t> mPacked;
  std::size_t mAt = 0;
  std::size_t mPlainLeft;
  int mFormatVersion;
  int mDrawingVersion = kydbDrawingVersion;
  /// A decoded value's plain bytes not handed out yet: a scalar or a length
  /// prefix in `mHead`, then the literal bytes that follow it in the input.
  std::uint8_t mHead[8] = {};
  std::uint8_t mHeadAt = 0, mHeadEnd = 0;
  std::size_t mLiteralLeft = 0;
};
