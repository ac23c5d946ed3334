// KyDbQdfFiler.cpp - typed native filing over raw bytes.
#include "KyDbQdfFiler.h"

#include <bit>
#include <cstring>

#include "KyDbDatabase.h"
#include "KyRxClass.h"

// The native layout is little-endian; copying values as they are in memory
// relies on that.
static_assert(std::endian::native == std::endian::little, "native filing assumes little-endian");

// Turns typed values into plain bytes and back. The base-class reads and writes come down to two
// virtual calls, readRaw and writeRaw, which a concrete filer supplies; the memory filer does so
// with one growing buffer and a span to read from. Nothing in the stream tells a value's type, so
// a reader must ask for the same values in the same order as they were written. All calls share
// one status: after the first error the memory filer moves no more bytes until the status is
// reset, so a caller may read a whole record and check once at the end.
KYRX_DEFINE_MEMBERS(KyDbQdfFiler, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbQdfMemoryFiler, KyDbQdfFiler, 0, nullptr)

namespace {
// Each value type goes through these two, so a failed read yields a default.
template <class T> Kymo::ErrorStatus readValue(KyDbQdfFiler& filer, T* value)
{
  // The bytes land in a local first, so a filer that fails midway through a value can't leave half
  // of it with the caller.
  T read{};
  const Kymo::ErrorStatus es = filer.readRaw(&read, sizeof read);
  *value = es == Kymo::eOk ? read : T{};
  return es;
}
template <class T> Kymo::ErrorStatus writeValue(KyDbQdfFiler& filer, const T& value)
{
  // The type passed in decides the width in the stream: an int16 takes two bytes, an int64 eight.
  return filer.writeRaw(&value, sizeof value);
}
// Callers pass the address of the first coordinate, so this relies on the fields of a point,
// vector or scale being doubles that lie next to each other in filing order.
Kymo::ErrorStatus readDoubles(KyDbQdfFiler& filer, double* values, int count)
{
  // The loop doesn't stop at an error: the sticky status makes the remaining reads give 0.0, so no
  // coordinate keeps an old value.
  for (int i = 0; i < count; ++i)
    filer.readDouble(values + i);
  return filer.filerStatus();
}
// Goes through the virtual writeDouble, so a filer that overrides it also changes how points,
// vectors and scales are filed by these defaults.
Kymo::ErrorStatus writeDoubles(KyDbQdfFiler& filer, std::initializer_list<double> values)
{
  for (double v : values)
    filer.writeDouble(v);
  return filer.filerStatus();
}
} // namespace

int KyDbQdfFiler::formatVersion() const
{
  return kydbQdfFormatVersion;
}

int KyDbQdfFiler::drawingVersion() const
{
  return kydbDrawingVersion;
}

void KyDbQdfFiler::setError(Kymo::ErrorStatus status, const std::string& message)
{
  // Reads after a failure tend to fail too; keeping the first status and its message preserves the
  // cause.
  if (mStatus != Kymo::eOk)
    return;
  mStatus = status;
  mMessage = message;
}

void KyDbQdfFiler::resetFilerStatus()
{
  mStatus = Kymo::eOk;
  mMessage.clear();
}

// Without a database the id gets serial 0 but still carries the handle, so a handle survives being
// read and written again.
KyDbObjectId KyDbQdfFiler::idOf(KyDbHandle handle) const
{
  const KyDbDatabase* db = database();
  return KyDbObjectId(db ? db->serial() : 0, handle);
}

// Guards callers that allocate or loop by a count from the data. With 100 bytes left and elements
// of at least 8 bytes, 100 / 8 gives 12, so a count of 12 passes and 13 is refused. A
// minElementSize of 0 turns the bound off, which also keeps mostElements from dividing by zero.
Kymo::ErrorStatus KyDbQdfFiler::readCount(std::uint32_t* count, std::size_t minElementSize)
{
  readUInt32(count);
  // A failed read has already set the count to 0 through readValue.
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  // Most counts are of none: they need no bound.
  if (*count != 0 && minElementSize && *count > mostElements(minElementSize)) {
    // The count is cleared along with the error, so a caller that loops or allocates before
    // checking the status does nothing.
    setError(Kymo::eOutOfRange, "count of " + std::to_string(*count) + " exceeds the data");
    *count = 0;
  }
  return filerStatus();
}

Kymo::ErrorStatus KyDbQdfFiler::readBool(bool* value)
{
  // Any byte other than zero reads as true, though writeBool files just 0 or 1.
  std::uint8_t byte = 0;
  readUInt8(&byte);
  *value = byte != 0;
  return filerStatus();
}
Kymo::ErrorStatus KyDbQdfFiler::readInt8(std::int8_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readInt16(std::int16_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readInt32(std::int32_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readInt64(std::int64_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readUInt8(std::uint8_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readUInt16(std::uint16_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readUInt32(std::uint32_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readUInt64(std::uint64_t* value)
{
  return readValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::readDouble(double* value)
{
  return readValue(*this, value);
}
// A 32-bit length and then the bytes, with no terminator. The length is checked against the data
// left before the resize, so a damaged one can't ask for gigabytes; on that failure the string
// stays empty.
Kymo::ErrorStatus KyDbQdfFiler::readString(std::string* value)
{
  std::uint32_t size = 0;
  value->clear();
  if (readCount(&size, 1) != Kymo::eOk)
    return filerStatus();
  value->resize(size);
  return readRaw(value->data(), size);
}
Kymo::ErrorStatus KyDbQdfFiler::readBytes(std::vector<std::uint8_t>* value)
{
  std::uint32_t size = 0;
  value->clear();
  if (readCount(&size, 1) != Kymo::eOk)
    return filerStatus();
  value->resize(size);
  return readRaw(value->data(), size);
}
Kymo::ErrorStatus KyDbQdfFiler::readPoint2d(KyGePoint2d* value)
{
  return readDoubles(*this, &value->x, 2);
}
Kymo::ErrorStatus KyDbQdfFiler::readPoint3d(KyGePoint3d* value)
{
  return readDoubles(*this, &value->x, 3);
}
Kymo::ErrorStatus KyDbQdfFiler::readVector2d(KyGeVector2d* value)
{
  return readDoubles(*this, &value->x, 2);
}
Kymo::ErrorStatus KyDbQdfFiler::readVector3d(KyGeVector3d* value)
{
  return readDoubles(*this, &value->x, 3);
}
Kymo::ErrorStatus KyDbQdfFiler::readScale3d(KyGeScale3d* value)
{
  return readDoubles(*this, &value->sx, 3);
}
Kymo::ErrorStatus KyDbQdfFiler::readKyDbHandle(KyDbHandle* value)
{
  std::uint64_t raw = 0;
  readUInt64(&raw);
  *value = KyDbHandle(raw);
  return filerStatus();
}
// The base for all four id reads. The stream holds a bare 64-bit handle and not the kind of
// reference, so the caller must know from the record's layout whether an id is owned or pointed
// to.
Kymo::ErrorStatus KyDbQdfFiler::readHardOwnershipId(KyDbObjectId* value)
{
  KyDbHandle handle;
  readKyDbHandle(&handle);
  *value = idOf(handle);
  return filerStatus();
}
Kymo::ErrorStatus KyDbQdfFiler::readSoftOwnershipId(KyDbObjectId* value)
{
  return readHardOwnershipId(value);
}
Kymo::ErrorStatus KyDbQdfFiler::readHardPointerId(KyDbObjectId* value)
{
  return readHardOwnershipId(value);
}
Kymo::ErrorStatus KyDbQdfFiler::readSoftPointerId(KyDbObjectId* value)
{
  return readHardOwnershipId(value);
}

Kymo::ErrorStatus KyDbQdfFiler::writeBool(bool value)
{
  return writeUInt8(value ? 1 : 0);
}
Kymo::ErrorStatus KyDbQdfFiler::writeInt8(std::int8_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeInt16(std::int16_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeInt32(std::int32_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeInt64(std::int64_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeUInt8(std::uint8_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeUInt16(std::uint16_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeUInt32(std::uint32_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeUInt64(std::uint64_t value)
{
  return writeValue(*this, value);
}
Kymo::ErrorStatus KyDbQdfFiler::writeDouble(double value)
{
  return writeValue(*this, value);
}
// Same layout as writeBytes, so readString and readBytes can each read what either one wrote.
Kymo::ErrorStatus KyDbQdfFiler::writeString(std::string_view value)
{
  return writeBytes(value.data(), value.size());
}
Kymo::ErrorStatus KyDbQdfFiler::writeBytes(const void* data, std::size_t size)
{
  // The length field is 32 bits. Testing before the cast keeps a larger size from being cut to its
  // low bits, and leaves none of the value in the stream.
  if (size > UINT32_MAX) {
    setError(Kymo::eOutOfRange, "a value of more than 4 GB can't be filed");
    return filerStatus();
  }
  writeUInt32(static_cast<std::uint32_t>(size));
  return writeRaw(data, size);
}
Kymo::ErrorStatus KyDbQdfFiler::writePoint2d(const KyGePoint2d& value)
{
  return writeDoubles(*this, {value.x, value.y});
}
Kymo::ErrorStatus KyDbQdfFiler::writePoint3d(const KyGePoint3d& value)
{
  return writeDoubles(*this, {value.x, value.y, value.z});
}
Kymo::ErrorStatus KyDbQdfFiler::writeVector2d(const KyGeVector2d& value)
{
  return writeDoubles(*this, {value.x, value.y});
}
Kymo::ErrorStatus KyDbQdfFiler::writeVector3d(const KyGeVector3d& value)
{
  return writeDoubles(*this, {value.x, value.y, value.z});
}
Kymo::ErrorStatus KyDbQdfFiler::writeScale3d(const KyGeScale3d& value)
{
  return writeDoubles(*this, {value.sx, value.sy, value.sz});
}
Kymo::ErrorStatus KyDbQdfFiler::writeKyDbHandle(KyDbHandle value)
{
  return writeUInt64(value.value());
}
Kymo::ErrorStatus KyDbQdfFiler::writeHardOwnershipId(KyDbObjectId value)
{
  return writeKyDbHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfFiler::writeSoftOwnershipId(KyDbObjectId value)
{
  return writeKyDbHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfFiler::writeHardPointerId(KyDbObjectId value)
{
  return writeKyDbHandle(value.handle());
}
Kymo::ErrorStatus KyDbQdfFiler::writeSoftPointerId(KyDbObjectId value)
{
  return writeKyDbHandle(value.handle());
}

int KyDbQdfMemoryFiler::formatVersion() const
{
  // Zero stands for "not set", so a version of 0 can't be reported through setFormatVersion.
  return mFormatVersion ? mFormatVersion : KyDbQdfFiler::formatVersion();
}

KyDbQdfMemoryFiler::KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database)
    : mType(type), mDatabase(database)
{
}

KyDbQdfMemoryFiler::KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                                       std::span<const std::uint8_t> input)
    : mType(type), mDatabase(database), mInput(input)
{
}

// The span is made from mBuffer after the bytes have moved there. That depends on mBuffer being
// declared before mInput in the class, since members are initialized in declaration order.
KyDbQdfMemoryFiler::KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                                       std::vector<std::uint8_t>&& input)
    : mType(type), mDatabase(database), mBuffer(std::move(input)), mInput(mBuffer)
{
}

Kymo::ErrorStatus KyDbQdfMemoryFiler::readRaw(void* buffer, std::size_t size)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  // A read is all or nothing: if 3 bytes are left and 4 are asked for, none are copied and the
  // position stays put.
  if (size > bytesRemaining()) {
    setError(Kymo::eEndOfFile, "the data ends early");
    return filerStatus();
  }
  // An empty read may come with null pointers, which memcpy doesn't allow even for a size of 0.
  if (size)
    std::memcpy(buffer, mInput.data() + mPosition, size);
  mPosition += size;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbQdfMemoryFiler::writeRaw(const void* buffer, std::size_t size)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // Reads of the buffer itself follow it where the append moves it.
  const bool readsBuffer = !mInput.empty() && mInput.data() == mBuffer.data();
  mBuffer.insert(mBuffer.end(), bytes, bytes + size);
  // The append may have reallocated the buffer, leaving the span on freed memory. The span is
  // rebuilt at its old length, so mPosition still fits it and the bytes just written become
  // readable only after rewind.
  if (readsBuffer)
    mInput = std::span(mBuffer).first(mInput.size());
  return Kymo::eOk;
}

void KyDbQdfMemoryFiler::rewind()
{
  // The span now covers all that was written, replacing any input lent earlier. Call it again
  // after further writes to read those too.
  mInput = mBuffer;
  mPosition = 0;
  resetFilerStatus();
}

void KyDbQdfMemoryFiler::seek(std::size_t position)
{
  // The clamp keeps mPosition within the input; otherwise the subtraction in bytesRemaining would
  // wrap to a huge number. The status is cleared so that reading can go on after a failed attempt.
  mPosition = std::min(position, mInput.size());
  resetFilerStatus();
}

std::vector<std::uint8_t> KyDbQdfMemoryFiler::takeBuffer()
{
  // The span must let go before the buffer leaves, or it would point at bytes now owned by the
  // caller. Span and position are reset together so that bytesRemaining gives 0. The error status
  // is left as it was.
  mInput = {};
  mPosition = 0;
  return std::move(mBuffer);
}

void KyDbQdfMemoryFiler::clear()
{
  // Clearing a vector keeps its capacity, so a filer reused for many records soon stops
  // allocating.
  mBuffer.clear();
  mInput = {};
  mPosition = 0;
  resetFilerStatus();
}
