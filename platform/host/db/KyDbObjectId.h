// KyDbObjectId.h - how the host names database objects: handles, ids, open
// modes and filer types. An id stays safe to test after its database is gone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KyDbDatabase;

/// How an object is opened.
enum class KyDbOpenMode { eForRead = 0, eForWrite = 1, eForNotify = 2 };

namespace KyDb {
using OpenMode = KyDbOpenMode;

/// What a filer is used for; objects test it to change what they file.
enum FilerType : int {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};
} // namespace KyDb

/// A handle: the object's number within its drawing, unique and never reused.
class KyDbHandle {
public:
  constexpr KyDbHandle() = default;
  constexpr explicit KyDbHandle(std::uint64_t value) : mValue(value) {}
  constexpr std::uint64_t value() const { return mValue; }
  constexpr bool isNull() const { return mValue == 0; }
  /// Upper-case hexadecimal text without leading zeros ("0" for the null handle).
  std::string text() const;
  /// Writes the text into the buffer (always terminated); false when it does not fit.
  bool getIntoAsciiBuffer(char* buffer, std::size_t size) const;
  /// The handle of a hexadecimal text; nothing for an empty or malformed text.
  static std::optional<KyDbHandle> fromText(std::string_view text);
  constexpr auto operator<=>(const KyDbHandle&) const = default;

private:
  std::uint64_t mValue = 0;
};

/// Names one object of one database. Carries the database's serial, so an id
/// of a database that is gone answers "not valid" instead of reaching freed memory.
class KyDbObjectId {
public:
  static const KyDbObjectId kNull;

  constexpr KyDbObjectId() = default;
  constexpr KyDbObjectId(std::uint32_t databaseSerial, KyDbHandle handle)
      : mSerial(handle.isNull() ? 0 : databaseSerial), mHandle(handle.value())
  {
  }
  bool isNull() const { return mHandle == 0; }
  /// True when the database lives and holds an object under the handle.
  bool isValid() const;
  /// True when the object exists and is erased.
  bool isErased() const;
  /// The database, or null when it is gone (or the id is null).
  KyDbDatabase* database() const;
  KyDbHandle handle() const { return KyDbHandle(mHandle); }
  std::uint32_t databaseSerial() const { return mSerial; }
  /// "<KyDbObjectId::kNull>" for the null id, else the handle in hex.
  std::string text() const;
  constexpr auto operator<=>(const KyDbObjectId&) const = default;

private:
  std::uint32_t mSerial = 0;
  std::uint64_t mHandle = 0;
};

using KyDbObjectIdArray = std::vector<KyDbObjectId>;

/// True while a clone translates ids: objects may hold ids of the source then.
bool isKyDbObjectIdsInFlux();

template <> struct std::hash<KyDbObjectId> {
  std::size_t operator()(const KyDbObjectId& id) const noexcept
  {
    return std::hash<std::uint64_t>()(id.handle().value() * 31 + id.databaseSerial());
  }
};
