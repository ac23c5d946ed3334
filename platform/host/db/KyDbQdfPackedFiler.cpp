// KyDbQdfPackedFiler.cpp - packed native values: a tag byte holds the kind in
// its high half and the count of bytes that follow in its low half.
// Integers keep their low bytes up to the highest that is not zero (signed
// ones zig-zagged first, so small negative numbers stay short); doubles keep
// their high bytes down to the lowest that is not zero, so that 0, 1, 0.5 and
// whole coordinates take one to four bytes; byte strings give their length so
// and then the bytes.
#include "KyDbQdfPackedFiler.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "KyRxClass.h"

// Files values in packed form and gives them back as the plain byte sequence they stand for. The
// writer appends each value to one growing block through its put helpers. The reader first tries
// to take the next value whole, straight from the packed bytes; a refused attempt changes nothing,
// and the general path then decodes a value into a pending head and literal, from which reads of
// any size are served. It keeps two measures in step, the place in the packed bytes and the plain
// bytes left in the record. Errors are raised in the general path, and the sticky status then
// stops both paths.
KYRX_DEFINE_MEMBERS(KyDbQdfPackedWriter, KyDbQdfFiler, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbQdfPackedReader, KyDbQdfFiler, 0, nullptr)

namespace {
/// Plain bytes of the kinds of fixed size, by a tag's high half: none for the others.
constexpr std::uint8_t kPlainWidth[16] = {1, 2, 4, 8, 2, 4, 8, 8};

// Undoes the zig-zag order, in which 0, 1, 2, 3 stand for 0, -1, 1, -2. For 3: the shift gives 1,
// the low bit gives -1, and 1 ^ -1 is -2.
std::int64_t unZigZag(std::uint64_t value)
{
  return std::int64_t(value >> 1) ^ -std::int64_t(value & 1);
}

/// The plain bits of a value of a fixed size from the bytes it was packed to.
std::uint64_t plainBits(std::uint8_t kind, std::uint8_t count, std::uint64_t packed)
{
  // The result is sign-extended to 64 bits; a reader of a narrower type copies its low bytes,
  // which hold the same number.
  if (kind >= KyDbPacked::kSigned2 && kind <= KyDbPacked::kSigned8)
    return std::uint64_t(unZigZag(packed));
  // A double's dropped bytes were its low ones, so the kept ones move back to the top. 1.0 is
  // 0x3FF0000000000000 and packs to the two bytes F0 3F; they load as 0x3FF0 and shift up by 64 -
  // 16 = 48. A count of 0 needs its own case, as a shift by 64 is undefined.
  if (kind == KyDbPacked::kDouble)
    return count ? packed << (64 - 8 * count) : 0;
  return packed;
}

/// The `count` bytes at `at`, where fewer than eight can be read: a byte at a
/// time, not through a call to copy them.
std::uint64_t endBytes(const std::uint8_t* at, std::uint8_t count)
{
  // Lowest byte first: 34 12 gives 0x1234. A count of 0 reads nothing and gives 0.
  std::uint64_t value = 0;
  for (unsigned i = 0; i < count; ++i)
    value |= std::uint64_t(at[i]) << (8 * i);
  return value;
}

/// The low `count` bytes at `at`, where eight can be read.
std::uint64_t lowBytes(const std::uint8_t* at, std::uint8_t count)
{
  std::uint64_t value;
  // Loads eight bytes whatever the count, then masks off those of the following values; for a
  // count of 3 the mask is 0xFFFFFF. A count of 8 skips the mask because shifting by 64 is
  // undefined.
  std::memcpy(&value, at, sizeof value);
  return count == 8 ? value : value & ((std::uint64_t(1) << (8 * count)) - 1);
}

} // namespace

// ---- writing ----

KyDbQdfPackedWriter::KyDbQdfPackedWriter(KyDbDatabase* database, std::size_t capacity)
    : mDatabase(database), mBytes(std::make_unique_for_overwrite<std::uint8_t[]>(capacity)),
      mAt(mBytes.get()), mEnd(mAt + capacity)
{
}

// Makes room for `size` more bytes by moving to a new block of at least twice the capacity, so
// that many small writes cost few copies. With 90 of 100 bytes used, asking for 20 gives 200, and
// asking for 150 gives 240. Pointers into the old block are dead afterwards.
void KyDbQdfPackedWriter::grow(std::size_t size)
{
  // The parameter hides the method of the same name, hence this->size().
  const std::size_t used = this->size(),
                    capacity = std::max(2 * std::size_t(mEnd - mBytes.get()), used + size);
  auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  std::memcpy(bigger.get(), mBytes.get(), used);
  mBytes = std::move(bigger);
  // mAt and mEnd point into the block, so both must be set anew from the offsets taken before the
  // move.
  mAt = mBytes.get() + used;
  mEnd = mBytes.get() + capacity;
}

// Makes the `gap` bytes at offset `at` into `size` bytes by shifting what follows; filling them is
// left to the caller. With 10 bytes used, at 2, gap 1 and size 3, the 7 bytes from offset 3 move
// to offset 5 and the end goes to 12.
void KyDbQdfPackedWriter::resizeGap(std::size_t at, std::size_t gap, std::size_t size)
{
  if (size > gap)
    reserve(size - gap);
  // Taken after the reserve, since growing replaces the block. The ranges may overlap, so the move
  // can't be a memcpy.
  std::uint8_t* base = mBytes.get();
  std::memmove(base + at + size, base + at + gap, this->size() - at - gap);
  mAt = mAt - gap + size;
}

// Files a length and the bytes it counts as one value. `prefix` is what the length takes in plain
// form: 4 for byte strings, 0 for raw bytes, whose length the plain form doesn't hold. The string
// "abc" thus packs to a tag, one length byte and 3 bytes, 5 in all, but counts as 4 + 3 = 7 plain
// bytes, which is what the reader deducts.
Kymo::ErrorStatus KyDbQdfPackedWriter::putLength(KyDbPacked::Kind kind, const void* data,
                                                 std::size_t size, std::size_t prefix)
{
  return put(KyDbPacked::kMostFixedBytes + size, prefix + size,
             [kind, data, size](std::uint8_t* at) {
               at = KyDbPacked::packUnsigned(at, kind, size);
               if (size)
                 std::memcpy(at, data, size);
               return at + size;
             });
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeRaw(const void* buffer, std::size_t size)
{
  // Nothing is filed for an empty write, not even a tag. This matches readRaw, which takes nothing
  // for a size of 0.
  return size ? putLength(KyDbPacked::kRaw, buffer, size, 0) : filerStatus();
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeBytes(const void* data, std::size_t size)
{
  // The reader refuses a length of more than four bytes for this kind, so the limit must hold
  // here. An empty value is still filed, because its plain form has a length of 0.
  if (size > UINT32_MAX) {
    setError(Kymo::eOutOfRange, "a value of more than 4 GB can't be filed");
    return filerStatus();
  }
  return putLength(KyDbPacked::kBytes, data, size, sizeof(std::uint32_t));
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeString(std::string_view value)
{
  return writeBytes(value.data(), value.size());
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeInt8(std::int8_t value)
{
  // Not zig-zagged, since one byte is the most it can take. The cast to uint8 matters: -1 becomes
  // 255, where widening it directly would set all eight bytes.
  return putUnsigned(KyDbPacked::kUnsigned1, std::uint8_t(value), 1);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeUInt8(std::uint8_t value)
{
  return putUnsigned(KyDbPacked::kUnsigned1, value, 1);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeInt16(std::int16_t value)
{
  // Signed kinds go through zig-zag, so -1 becomes 1 and takes one byte, while 300 becomes 600 and
  // takes two.
  return putSigned(KyDbPacked::kSigned2, value, 2);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeUInt16(std::uint16_t value)
{
  return putUnsigned(KyDbPacked::kUnsigned2, value, 2);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeInt32(std::int32_t value)
{
  return putSigned(KyDbPacked::kSigned4, value, 4);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeUInt32(std::uint32_t value)
{
  return putUnsigned(KyDbPacked::kUnsigned4, value, 4);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeInt64(std::int64_t value)
{
  return putSigned(KyDbPacked::kSigned8, value, 8);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeUInt64(std::uint64_t value)
{
  return putUnsigned(KyDbPacked::kUnsigned8, value, 8);
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeDouble(double value)
{
  return putDoubles(value);
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeBool(bool value)
{
  return putUnsigned(KyDbPacked::kUnsigned1, value ? 1 : 0, 1);
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writePoint2d(const KyGePoint2d& value)
{
  return putDoubles(value.x, value.y);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writePoint3d(const KyGePoint3d& value)
{
  return putDoubles(value.x, value.y, value.z);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeVector2d(const KyGeVector2d& value)
{
  return putDoubles(value.x, value.y);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeVector3d(const KyGeVector3d& value)
{
  return putDoubles(value.x, value.y, value.z);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeScale3d(const KyGeScale3d& value)
{
  return putDoubles(value.sx, value.sy, value.sz);
}

Kymo::ErrorStatus KyDbQdfPackedWriter::writeKyDbHandle(KyDbHandle value)
{
  return putHandle(value);
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeHardOwnershipId(KyDbObjectId value)
{
  return putHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeSoftOwnershipId(KyDbObjectId value)
{
  return putHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeHardPointerId(KyDbObjectId value)
{
  return putHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfPackedWriter::writeSoftPointerId(KyDbObjectId value)
{
  return putHandle(value.handle());
}

// Files each handle just as writeUInt64 would, so the handle and id reads can take them one by
// one. No count is written; the reader must learn it some other way.
Kymo::ErrorStatus KyDbQdfPackedWriter::writeHandles(std::span<const std::uint64_t> handles)
{
  // In pieces: room for a long list at once would be a large block touched anew.
  constexpr std::size_t kPiece = 4096;
  // 10000 handles go out as pieces of 4096, 4096 and 1808. The loop ends at the first error, and
  // an empty list files nothing.
  for (std::size_t from = 0; from < handles.size() && filerStatus() == Kymo::eOk; from += kPiece) {
    const auto piece = handles.subspan(from, std::min(kPiece, handles.size() - from));
    put(piece.size() * KyDbPacked::kMostFixedBytes, piece.size() * sizeof(std::uint64_t),
        [piece](std::uint8_t* at) {
          for (std::uint64_t handle : piece)
            at = KyDbPacked::packUnsigned(at, KyDbPacked::kUnsigned8, handle);
          return at;
        });
  }
  return filerStatus();
}

// ---- reading ----

KyDbQdfPackedReader::KyDbQdfPackedReader(KyDbDatabase* database,
                                         std::span<const std::uint8_t> packed,
                                         std::size_t plainSize, int formatVersion)
    : mDatabase(database), mSerial(database ? database->serial() : 0), mPacked(packed),
      mPlainLeft(plainSize), mFormatVersion(formatVersion)
{
}

std::size_t KyDbQdfPackedReader::mostElements(std::size_t minElementSize) const
{
  // Each element the writer filed is one value or more, and a value one byte or more.
  const std::size_t values = mPacked.size() - mAt + std::size_t(mHeadEnd - mHeadAt);
  // Both bounds are needed because packing shrinks values: 80 plain bytes could hold 10 elements
  // of 8 bytes, but with just 6 packed bytes left there can be no more than 6.
  return std::min(mPlainLeft / minElementSize, values);
}

// Takes the next tag and sets up its plain bytes as pending. Call it once the former head and
// literal are used up, for it overwrites both. mPlainLeft is checked here but lowered in
// takePending, as the bytes are handed out.
bool KyDbQdfPackedReader::decode()
{
  if (mAt >= mPacked.size()) {
    setError(Kymo::eEndOfFile, "the data ends early");
    return false;
  }
  const std::uint8_t kind = mPacked[mAt] >> 4, count = mPacked[mAt] & 15;
  if (kind >= KyDbPacked::kKinds || count > 8) {
    setError(Kymo::eInvalidInput, "a value of an unknown kind");
    return false;
  }
  // The check above ensured that the tag itself is there, so the subtraction can't wrap.
  if (count > mPacked.size() - mAt - 1) {
    setError(Kymo::eEndOfFile, "the data ends early");
    return false;
  }
  std::uint64_t value = 0;
  // The value starts at zero, so the bytes not filed read as zero.
  std::memcpy(&value, mPacked.data() + mAt + 1, count);
  mAt += 1 + count;
  std::size_t head = kPlainWidth[kind], literal = 0;
  // A double may use all of the eight bytes allowed above, so just the integer kinds need this
  // test.
  if (kind < KyDbPacked::kDouble && count > head) {
    setError(Kymo::eInvalidInput, "an integer too wide for its kind");
    return false;
  }
  if (kind < KyDbPacked::kBytes)
    value = plainBits(kind, count, value);
  else if (kind == KyDbPacked::kBytes) {
    if (count > sizeof(std::uint32_t)) {
      setError(Kymo::eInvalidInput, "a length too wide for its kind");
      return false;
    }
    // A byte string's plain form is its four-byte length followed by its bytes: the length becomes
    // the head and the bytes the literal. A raw value has no head, its length serving the packed
    // form alone.
    head = sizeof(std::uint32_t);
    literal = value;
  } else if (kind == KyDbPacked::kRaw)
    literal = value;
  // The head is tested first, so that the second test doesn't subtract below zero.
  if (head > mPlainLeft || literal > mPlainLeft - head) {
    setError(Kymo::eInvalidInput, "a value runs past the end of its record");
    return false;
  }
  if (literal > mPacked.size() - mAt) {
    setError(Kymo::eEndOfFile, "the data ends early");
    return false;
  }
  // Little-endian order puts the value's low bytes first, so the first `head` bytes are its plain
  // form. The literal isn't copied; mAt now stands at its start.
  std::memcpy(mHead, &value, sizeof mHead);
  mHeadAt = 0;
  mHeadEnd = std::uint8_t(head);
  mLiteralLeft = literal;
  return true;
}

// Hands out up to `size` pending bytes, head before literal, and may return fewer. After "abc" is
// decoded, a request for 6 bytes gets the four length bytes and "ab", leaving "c" for the next
// read.
std::size_t KyDbQdfPackedReader::takePending(std::uint8_t* into, std::size_t size)
{
  std::size_t taken = std::min<std::size_t>(size, mHeadEnd - mHeadAt);
  std::memcpy(into, mHead + mHeadAt, taken);
  mHeadAt = std::uint8_t(mHeadAt + taken);
  if (taken < size && mLiteralLeft) {
    const std::size_t literal = std::min(size - taken, mLiteralLeft);
    std::memcpy(into + taken, mPacked.data() + mAt, literal);
    mAt += literal;
    mLiteralLeft -= literal;
    taken += literal;
  }
  mPlainLeft -= taken;
  return taken;
}

// The short way for a raw value read back in the size it was written. Any mismatch returns false
// with no state changed and no error set, so readRaw can start over the general way.
bool KyDbQdfPackedReader::takeRaw(void* buffer, std::size_t size)
{
  const std::size_t at = mAt;
  if (mHeadAt != mHeadEnd || mLiteralLeft != 0 || at >= mPacked.size() || size > mPlainLeft ||
      filerStatus() != Kymo::eOk)
    return false;
  const std::uint8_t* tag = mPacked.data() + at;
  const std::uint8_t count = tag[0] & 15;
  const std::size_t left = mPacked.size() - at - 1;
  // The order counts: the length may be loaded only once its bytes are known to exist, and `left -
  // count` can't wrap after that test.
  if (tag[0] >> 4 != KyDbPacked::kRaw || count > 8 || count > left ||
      endBytes(tag + 1, count) != size || size > left - count)
    return false;
  std::memcpy(buffer, tag + 1 + count, size);
  mAt = at + 1 + count + size;
  mPlainLeft -= size;
  return true;
}

Kymo::ErrorStatus KyDbQdfPackedReader::readRaw(void* buffer, std::size_t size)
{
  if (size != 0 && takeRaw(buffer, size)) [[likely]]
    return Kymo::eOk;
  // Comes after the short way, which checks the status itself, so the common case tests it once.
  if (filerStatus() != Kymo::eOk || size == 0)
    return filerStatus();
  if (size > mPlainLeft) {
    setError(Kymo::eEndOfFile, "the data ends early");
    return filerStatus();
  }
  auto* into = static_cast<std::uint8_t*>(buffer);
  // One read may span several filed values, and one value may serve several reads. Each decode
  // consumes at least a tag, so even a run of empty raw values comes to an end. A failure here can
  // leave the buffer partly filled.
  for (std::size_t done = takePending(into, size); done < size;
       done += takePending(into + done, size - done))
    if (!decode())
      return filerStatus();
  return Kymo::eOk;
}

// Inline in the reads: a call a value would cost as much as the value.
[[gnu::always_inline]] inline bool KyDbQdfPackedReader::takeWhole(std::size_t width,
                                                                  std::uint64_t& bits)
{
  // Most reads take one whole value of their size: it goes straight to the caller.
  const std::size_t at = mAt;
  // A value can be taken whole only when nothing of the former one is pending.
  if (mHeadAt != mHeadEnd || mLiteralLeft != 0 || at >= mPacked.size() || mPlainLeft < width ||
      filerStatus() != Kymo::eOk)
    return false;
  const std::uint8_t* bytes = mPacked.data() + at;
  const std::uint8_t kind = bytes[0] >> 4, count = bytes[0] & 15;
  const std::size_t left = mPacked.size() - at - 1;
  // Just the width has to match, not the kind, as in the plain form. The table has an entry for
  // each possible high half, and kinds without a fixed width give 0, which no typed read asks for.
  if (kPlainWidth[kind] != width || count > width || count > left)
    return false;
  mAt = at + 1 + count;
  mPlainLeft -= width;
  // Eight bytes are loaded at once only if that many follow the tag; near the end of the data that
  // would read past it.
  const std::uint64_t packed =
      left >= sizeof packed ? lowBytes(bytes + 1, count) : endBytes(bytes + 1, count);
  bits = plainBits(kind, count, packed);
  return true;
}

// Gives a view of the string's bytes within the packed data, not a copy, so it is valid no longer
// than that data. A refusal leaves the state as it was.
bool KyDbQdfPackedReader::takeBytes(std::span<const std::uint8_t>& bytes)
{
  constexpr std::size_t kLength = sizeof(std::uint32_t);
  const std::size_t at = mAt;
  if (mHeadAt != mHeadEnd || mLiteralLeft != 0 || at >= mPacked.size() || mPlainLeft < kLength ||
      filerStatus() != Kymo::eOk)
    return false;
  const std::uint8_t* tag = mPacked.data() + at;
  const std::uint8_t count = tag[0] & 15;
  const std::size_t left = mPacked.size() - at - 1;
  if (tag[0] >> 4 != KyDbPacked::kBytes || count > kLength || count > left)
    return false;
  const std::uint64_t size = endBytes(tag + 1, count);
  // The plain budget must cover the four-byte length and the bytes; the packed data just the bytes
  // after the length as filed.
  if (size > mPlainLeft - kLength || size > left - count)
    return false;
  bytes = {tag + 1 + count, std::size_t(size)};
  mAt = at + 1 + count + std::size_t(size);
  mPlainLeft -= kLength + std::size_t(size);
  return true;
}

Kymo::ErrorStatus KyDbQdfPackedReader::readString(std::string* value)
{
  if (std::span<const std::uint8_t> bytes; takeBytes(bytes)) [[likely]] {
    value->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Kymo::eOk;
  }
  // The base version handles a string whose length and bytes were filed as separate values, and
  // reports the errors. Its readCount uses this class's mostElements, so the length is bounded by
  // the packed bytes too.
  return KyDbQdfFiler::readString(value);
}

Kymo::ErrorStatus KyDbQdfPackedReader::readBytes(std::vector<std::uint8_t>* value)
{
  if (std::span<const std::uint8_t> bytes; takeBytes(bytes)) [[likely]] {
    value->assign(bytes.begin(), bytes.end());
    return Kymo::eOk;
  }
  return KyDbQdfFiler::readBytes(value);
}

// The slow way for a value that isn't filed whole in its own width. A uint32 read over two uint16
// values 2 and 1 gets the bytes 02 00 01 00, which is 0x00010002. It also sets the error and the
// default value on failure.
template <class T> [[gnu::noinline]] Kymo::ErrorStatus KyDbQdfPackedReader::readSplit(T* value)
{
  T read{};
  const Kymo::ErrorStatus es = readRaw(&read, sizeof read);
  *value = es == Kymo::eOk ? read : T{};
  return es;
}

template <class T> Kymo::ErrorStatus KyDbQdfPackedReader::readFixed(T* value)
{
  if (std::uint64_t bits = 0; takeWhole(sizeof(T), bits)) [[likely]] {
    // The low bytes come first in memory, so copying sizeof(T) of them narrows the 64 bits to the
    // type.
    std::memcpy(value, &bits, sizeof(T));
    return Kymo::eOk;
  }
  return readSplit(value);
}

template <std::size_t N> Kymo::ErrorStatus KyDbQdfPackedReader::readDoubles(double* values)
{
  std::size_t i = 0;
  // Doubles standing whole are a tag and a load each, the state checked once
  // for them all; those at a record's end are loaded a byte at a time.
  if (mHeadAt == mHeadEnd && mLiteralLeft == 0 && mPlainLeft >= N * sizeof(double) &&
      filerStatus() == Kymo::eOk) {
    const std::uint8_t *at = mPacked.data() + mAt, *end = mPacked.data() + mPacked.size();
    // Stops at the first value that isn't a complete double. The last test is strict because the
    // tag takes one byte as well.
    for (; i < N && at < end && at[0] >> 4 == KyDbPacked::kDouble && (at[0] & 15) <= 8 &&
           (at[0] & 15) < end - at;
         ++i) {
      const std::uint8_t count = at[0] & 15;
      // The shift up drops the bytes loaded past the value's own: no mask is needed.
      const std::uint64_t packed = end - at >= std::ptrdiff_t(KyDbPacked::kMostFixedBytes)
                                       ? lowBytes(at + 1, 8)
                                       : endBytes(at + 1, count);
      const std::uint64_t bits = plainBits(KyDbPacked::kDouble, count, packed);
      std::memcpy(values + i, &bits, sizeof bits);
      at += 1 + count;
    }
    // The loop moves a local pointer, so the place and the plain budget are written back for the
    // values taken before the general reads go on from there.
    mAt = std::size_t(at - mPacked.data());
    mPlainLeft -= i * sizeof(double);
  }
  // Takes what the loop left, one at a time. After an error each of these gives 0.0, so all N
  // values are set either way.
  for (; i < N; ++i)
    readFixed(values + i);
  return filerStatus();
}

// Uses the serial fetched once in the constructor, so an id costs no call to the database. A
// failed read gives an id with handle 0.
Kymo::ErrorStatus KyDbQdfPackedReader::readId(KyDbObjectId* value)
{
  std::uint64_t handle = 0;
  readFixed(&handle);
  *value = KyDbObjectId(mSerial, KyDbHandle(handle));
  return filerStatus();
}

Kymo::ErrorStatus KyDbQdfPackedReader::readBool(bool* value)
{
  std::uint8_t byte = 0;
  readFixed(&byte);
  *value = byte != 0;
  return filerStatus();
}
Kymo::ErrorStatus KyDbQdfPackedReader::readInt8(std::int8_t* value)
{
  // Filed as an unsigned byte; copying that byte back restores the sign, 255 giving -1.
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readInt16(std::int16_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readInt32(std::int32_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readInt64(std::int64_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readUInt8(std::uint8_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readUInt16(std::uint16_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readUInt32(std::uint32_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readUInt64(std::uint64_t* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readDouble(double* value)
{
  return readFixed(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readPoint2d(KyGePoint2d* value)
{
  // Like the other point, vector and scale reads, it treats the fields from x on as an array of
  // doubles.
  return readDoubles<2>(&value->x);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readPoint3d(KyGePoint3d* value)
{
  return readDoubles<3>(&value->x);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readVector2d(KyGeVector2d* value)
{
  return readDoubles<2>(&value->x);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readVector3d(KyGeVector3d* value)
{
  return readDoubles<3>(&value->x);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readScale3d(KyGeScale3d* value)
{
  return readDoubles<3>(&value->sx);
}
// Handles are filed as 64-bit unsigned values, so this also reads the entries of a writeHandles
// list.
Kymo::ErrorStatus KyDbQdfPackedReader::readKyDbHandle(KyDbHandle* value)
{
  std::uint64_t handle = 0;
  readFixed(&handle);
  *value = KyDbHandle(handle);
  return filerStatus();
}
// The four id reads are alike because the kind of reference isn't filed; the record's layout has
// to tell it.
Kymo::ErrorStatus KyDbQdfPackedReader::readHardOwnershipId(KyDbObjectId* value)
{
  return readId(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readSoftOwnershipId(KyDbObjectId* value)
{
  return readId(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readHardPointerId(KyDbObjectId* value)
{
  return readId(value);
}
Kymo::ErrorStatus KyDbQdfPackedReader::readSoftPointerId(KyDbObjectId* value)
{
  return readId(value);
}
