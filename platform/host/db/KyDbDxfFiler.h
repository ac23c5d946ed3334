// KyDbDxfFiler.h - the DXF filer protocol: group-coded items in and out, with
// push-back and subclass markers; and its in-memory implementation.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeScale3d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

/// The kind of value a group code carries.
enum class KyDbDxfKind {
  eNone,
  eString,
  eDouble,
  ePoint,
  eInt8,
  eInt16,
  eInt32,
  eInt64,
  eBool,
  eHandle,
  eObjectId,
  eBinary
};

/// The codes up to the last of extended data, whose kinds are looked up in a table.
inline constexpr int kydbDxfTabledCodes = 1072;
/// The kind of each tabled code, made at compile time.
extern const std::array<KyDbDxfKind, kydbDxfTabledCodes> kydbDxfKinds;
/// The kind of a code beyond the table.
KyDbDxfKind kydbDxfKindBeyond(int code);

/// The kind of value of a group code; eNone for codes that carry nothing known.
/// Inline: every group read or written asks.
inline KyDbDxfKind kydbDxfKindOf(int code)
{
  return code >= 0 && code < kydbDxfTabledCodes ? kydbDxfKinds[std::size_t(code)]
                                                : kydbDxfKindBeyond(code);
}

/// Well-known group codes around filing.
namespace KyDbDxfCode {
constexpr int kStart = 0;
constexpr int kSubclass = 100;
constexpr int kControlString = 102;
constexpr int kClassVersion = 170;
constexpr int kXdataAppName = 1001;
constexpr int kXdataString = 1000;
constexpr int kXdataControl = 1002;
constexpr int kXdataLast = 1071;
} // namespace KyDbDxfCode

/// One group: a code and a value of the code's kind (integers of every width
/// and Booleans are held as Int64, points as KyGePoint3d).
struct KyDbDxfItem {
  using Value = std::variant<std::monostate, double, std::int64_t, std::string, KyGePoint3d,
                             KyDbObjectId, KyDbHandle, std::vector<std::uint8_t>>;
  int code = -9999;
  Value value;

  double asDouble() const;
  std::int64_t asInt() const;
  /// Inline: readers ask every text group for its text.
  const std::string& asString() const
  {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : kNoText;
  }
  KyGePoint3d asPoint() const;
  KyDbObjectId asObjectId() const;
  /// True when the value has the kind the code asks for.
  bool isWellFormed() const;
  /// True for text where the code wants a real, an integer or a point, and
  /// for the X alone of a point whose later coordinate is damaged: a damaged
  /// record's group, kept as it came.
  bool isMisfit() const;
  bool operator==(const KyDbDxfItem& other) const;

private:
  static inline const std::string kNoText;
};

/// DXF filer. Concrete filers provide `readItem`, `writeItem` and `pushBackItem`;
/// the typed writers check the code's kind (eInvalidDxfCode when it does not fit).
/// Reading past the last item answers eEndOfFile, the normal end.
class KyDbDxfFiler : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbDxfFiler)

  /// Default number of decimal places of real values in text output.
  static constexpr int kDfltPrec = -1;

  virtual KyDb::FilerType filerType() const = 0;
  virtual KyDbDatabase* database() const = 0;
  /// The drawing version the data is written for (groups above 21 are newer).
  virtual int drawingVersion() const;
  virtual Kymo::ErrorStatus readItem(KyDbDxfItem* item) = 0;
  virtual Kymo::ErrorStatus writeItem(const KyDbDxfItem& item) = 0;
  /// The next `readItem` answers the last item read again.
  virtual Kymo::ErrorStatus pushBackItem() = 0;
  /// True when no item is left to read.
  virtual bool atEOF() = 0;

  Kymo::ErrorStatus filerStatus() const { return mStatus; }
  const std::string& errorMessage() const { return mMessage; }
  void setError(Kymo::ErrorStatus status, const std::string& message);
  void resetFilerStatus();
  int precision() const { return mPrecision; }
  void setPrecision(int decimals) { mPrecision = decimals; }

  /// Consumes a subclass marker of that name, skipping the groups before it that
  /// the reader left (groups it doesn't know); otherwise answers false.
  virtual bool atSubclassData(std::string_view className);
  /// The next group of the current subclass; false at the end of the data or at
  /// the next subclass marker (which is pushed back).
  bool nextInSubclass(KyDbDxfItem* item);
  /// The same group lent, valid until the filer's next read: filers that hold
  /// their items hand them out uncopied, others read into `room`. Null where
  /// `nextInSubclass` answers false.
  const KyDbDxfItem* lendInSubclass(KyDbDxfItem& room);
  /// Consumes the item into `item` when it has the code; otherwise leaves it to
  /// be read next and answers false.
  bool atCode(int code, KyDbDxfItem* item);

  /// Keeps the records found by name from now on: a reader turns this on for
  /// its one read, where names change only by the records it adds.
  void keepRecordNames() { mKeepRecordNames = true; }
  /// The handle kept for the name in the table of that handle; 0 when none is.
  std::uint64_t keptRecord(std::uint64_t table, const std::string& name) const;
  void keepRecord(std::uint64_t table, const std::string& name, std::uint64_t record);

  Kymo::ErrorStatus writeSubclassMarker(std::string_view className);
  Kymo::ErrorStatus writeString(int code, std::string_view value);
  Kymo::ErrorStatus writeBool(int code, bool value);
  Kymo::ErrorStatus writeInt8(int code, std::int8_t value);
  Kymo::ErrorStatus writeUInt8(int code, std::uint8_t value);
  Kymo::ErrorStatus writeInt16(int code, std::int16_t value);
  Kymo::ErrorStatus writeInt32(int code, std::int32_t value);
  Kymo::ErrorStatus writeInt64(int code, std::int64_t value);
  Kymo::ErrorStatus writeDouble(int code, double value, int precision = kDfltPrec);
  Kymo::ErrorStatus writePoint2d(int code, const KyGePoint2d& value, int precision = kDfltPrec);
  Kymo::ErrorStatus writePoint3d(int code, const KyGePoint3d& value, int precision = kDfltPrec);
  Kymo::ErrorStatus writeVector3d(int code, const KyGeVector3d& value, int precision = kDfltPrec);
  Kymo::ErrorStatus writeScale3d(int code, const KyGeScale3d& value, int precision = kDfltPrec);
  Kymo::ErrorStatus writeObjectId(int code, KyDbObjectId value);
  Kymo::ErrorStatus writeHandle(int code, KyDbHandle value);
  Kymo::ErrorStatus writeBytes(int code, const std::vector<std::uint8_t>& value);

protected:
  /// A value of a typed write, borrowed: strings aren't copied on the way out.
  /// A 2d point is written without its Z group where the filer writes text.
  using ValueRef = std::variant<std::string_view, double, std::int64_t, KyGePoint3d, KyDbObjectId,
                                KyDbHandle, KyGePoint2d>;
  /// Where typed writes land once the value fits the code's kind. By default an
  /// item for `writeItem`; text filers format the value directly.
  virtual Kymo::ErrorStatus writeValue(int code, const ValueRef& value);
  /// The next item, lent until the next read; null where `readItem` fails. By
  /// default read into `room`.
  virtual const KyDbDxfItem* lendItem(KyDbDxfItem& room);

private:
  Kymo::ErrorStatus writeChecked(int code, const ValueRef& value);
  Kymo::ErrorStatus mStatus = Kymo::eOk;
  bool mKeepRecordNames = false;
  /// Record handles by name as the file spells it, by table handle (a few tables).
  std::vector<std::pair<std::uint64_t, std::unordered_map<std::string, std::uint64_t>>>
      mRecordNames;
  std::string mMessage;
  int mPrecision = kDfltPrec;
};

/// DXF filer over a list of items in memory (copies, undo, result buffers).
class KyDbDxfMemoryFiler : public KyDbDxfFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbDxfMemoryFiler)

  KyDbDxfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                     std::vector<KyDbDxfItem> items = {});

  KyDb::FilerType filerType() const override { return mType; }
  KyDbDatabase* database() const override { return mDatabase; }
  Kymo::ErrorStatus readItem(KyDbDxfItem* item) override;
  Kymo::ErrorStatus writeItem(const KyDbDxfItem& item) override;
  Kymo::ErrorStatus pushBackItem() override;
  bool atEOF() override { return mNext >= mItems.size(); }
  /// Markers are boundaries, not a schema: a subclass marked out of order is
  /// found where it stands; a record without markers (files of the oldest
  /// version) is read whole by every subclass; and the groups of a derived
  /// class's marker serve a base class whose own marker is missing.
  bool atSubclassData(std::string_view className) override;

  const std::vector<KyDbDxfItem>& items() const { return mItems; }
  /// Hands the items over (with their room), leaving the filer empty.
  std::vector<KyDbDxfItem> takeItems();
  /// Reads these items from the first, with a clear status: one filer serves many records.
  void reset(std::vector<KyDbDxfItem> items);
  /// Reads again from the first item.
  void rewind();

protected:
  const KyDbDxfItem* lendItem(KyDbDxfItem& room) override;

private:
  KyDb::FilerType mType;
  KyDbDatabase* mDatabase;
  std::vector<KyDbDxfItem> mItems;
  std::size_t mNext = 0;
  /// Positions of the markers consumed: each marks one subclass once.
  std::vector<std::size_t> mConsumed;
};
