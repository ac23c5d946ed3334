// KyDbQdfFiler.h - the native filer protocol: typed values in and out of a
// byte stream, used for files, copies and undo; and its memory implementation.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeScale3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

/// Native filer. Values go out little-endian; ids go out as their handles and
/// come back as ids of `database()`. The first error sticks: later reads give
/// default values and the caller checks `filerStatus()` once.
class KyDbQdfFiler : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbQdfFiler)

  virtual KyDb::FilerType filerType() const = 0;
  /// The database whose ids the filer reads and writes (may be null).
  virtual KyDbDatabase* database() const = 0;
  /// The native format version of the data (the current one for memory filers).
  virtual int formatVersion() const;
  /// The drawing version the data is filed for: its own numbering, not the format's.
  virtual int drawingVersion() const;
  /// Bytes left to read; readers bound their counts with it.
  virtual std::size_t bytesRemaining() const = 0;

  Kymo::ErrorStatus filerStatus() const { return mStatus; }
  const std::string& errorMessage() const { return mMessage; }
  /// Records an error; the first one sticks until `resetFilerStatus`.
  void setError(Kymo::ErrorStatus status, const std::string& message);
  void resetFilerStatus();

  /// Raw bytes: the one pair a concrete filer must provide.
  virtual Kymo::ErrorStatus readRaw(void* buffer, std::size_t size) = 0;
  virtual Kymo::ErrorStatus writeRaw(const void* buffer, std::size_t size) = 0;

  virtual Kymo::ErrorStatus readBool(bool* value);
  virtual Kymo::ErrorStatus readInt8(std::int8_t* value);
  virtual Kymo::ErrorStatus readInt16(std::int16_t* value);
  virtual Kymo::ErrorStatus readInt32(std::int32_t* value);
  virtual Kymo::ErrorStatus readInt64(std::int64_t* value);
  virtual Kymo::ErrorStatus readUInt8(std::uint8_t* value);
  virtual Kymo::ErrorStatus readUInt16(std::uint16_t* value);
  virtual Kymo::ErrorStatus readUInt32(std::uint32_t* value);
  virtual Kymo::ErrorStatus readUInt64(std::uint64_t* value);
  virtual Kymo::ErrorStatus readDouble(double* value);
  virtual Kymo::ErrorStatus readString(std::string* value);
  virtual Kymo::ErrorStatus readBytes(std::vector<std::uint8_t>* value);
  virtual Kymo::ErrorStatus readPoint2d(KyGePoint2d* value);
  virtual Kymo::ErrorStatus readPoint3d(KyGePoint3d* value);
  virtual Kymo::ErrorStatus readVector2d(KyGeVector2d* value);
  virtual Kymo::ErrorStatus readVector3d(KyGeVector3d* value);
  virtual Kymo::ErrorStatus readScale3d(KyGeScale3d* value);
  virtual Kymo::ErrorStatus readKyDbHandle(KyDbHandle* value);
  virtual Kymo::ErrorStatus readHardOwnershipId(KyDbObjectId* value);
  virtual Kymo::ErrorStatus readSoftOwnershipId(KyDbObjectId* value);
  virtual Kymo::ErrorStatus readHardPointerId(KyDbObjectId* value);
  virtual Kymo::ErrorStatus readSoftPointerId(KyDbObjectId* value);

  virtual Kymo::ErrorStatus writeBool(bool value);
  virtual Kymo::ErrorStatus writeInt8(std::int8_t value);
  virtual Kymo::ErrorStatus writeInt16(std::int16_t value);
  virtual Kymo::ErrorStatus writeInt32(std::int32_t value);
  virtual Kymo::ErrorStatus writeInt64(std::int64_t value);
  virtual Kymo::ErrorStatus writeUInt8(std::uint8_t value);
  virtual Kymo::ErrorStatus writeUInt16(std::uint16_t value);
  virtual Kymo::ErrorStatus writeUInt32(std::uint32_t value);
  virtual Kymo::ErrorStatus writeUInt64(std::uint64_t value);
  virtual Kymo::ErrorStatus writeDouble(double value);
  virtual Kymo::ErrorStatus writeString(std::string_view value);
  virtual Kymo::ErrorStatus writeBytes(const void* data, std::size_t size);
  virtual Kymo::ErrorStatus writePoint2d(const KyGePoint2d& value);
  virtual Kymo::ErrorStatus writePoint3d(const KyGePoint3d& value);
  virtual Kymo::ErrorStatus writeVector2d(const KyGeVector2d& value);
  virtual Kymo::ErrorStatus writeVector3d(const KyGeVector3d& value);
  virtual Kymo::ErrorStatus writeScale3d(const KyGeScale3d& value);
  virtual Kymo::ErrorStatus writeKyDbHandle(KyDbHandle value);
  virtual Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value);
  virtual Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value);
  virtual Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value);
  virtual Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value);

  /// Reads a UInt32 element count and refuses (eOutOfRange) one whose elements,
  /// at `minElementSize` bytes each, can't fit in the data left.
  Kymo::ErrorStatus readCount(std::uint32_t* count, std::size_t minElementSize);

protected:
  /// An id read as a handle, in the filer's database.
  KyDbObjectId idOf(KyDbHandle handle) const;
  /// The most elements of at least `minElementSize` bytes each that the data left can hold.
  virtual std::size_t mostElements(std::size_t minElementSize) const
  {
    return bytesRemaining() / minElementSize;
  }

private:
  Kymo::ErrorStatus mStatus = Kymo::eOk;
  std::string mMessage;
};

/// Native filer over memory: writes append to its buffer; reads come from the
/// buffer (after `rewind`), from bytes lent to it, which must outlive it, or
/// from bytes handed over to it, which it keeps.
class KyDbQdfMemoryFiler : public KyDbQdfFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbQdfMemoryFiler)

  KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database);
  /// A reader of outside bytes.
  KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                     std::span<const std::uint8_t> input);
  /// A reader of bytes it keeps: a record filed into a temporary reads safely,
  /// where a span of it would be left pointing at freed memory.
  KyDbQdfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                     std::vector<std::uint8_t>&& input);

  KyDb::FilerType filerType() const override { return mType; }
  KyDbDatabase* database() const override { return mDatabase; }
  /// The version of the file the bytes come from; the current one unless set.
  int formatVersion() const override;
  void setFormatVersion(int version) { mFormatVersion = version; }
  std::size_t bytesRemaining() const override { return mInput.size() - mPosition; }
  Kymo::ErrorStatus readRaw(void* buffer, std::size_t size) override;
  Kymo::ErrorStatus writeRaw(const void* buffer, std::size_t size) override;

  /// Reads from the start of what was written.
  void rewind();
  /// Goes back to a read position (one given by `position`).
  void seek(std::size_t position);
  std::size_t position() const { return mPosition; }
  const std::vector<std::uint8_t>& buffer() const { return mBuffer; }
  std::vector<std::uint8_t> takeBuffer();
  /// Empties the buffer for the next write, keeping its memory, and clears the status.
  void clear();

private:
  KyDb::FilerType mType;
  KyDbDatabase* mDatabase;
  std::vector<std::uint8_t> mBuffer;
  std::span<const std::uint8_t> mInput;
  std::size_t mPosition = 0;
  int mFormatVersion = 0;
};
