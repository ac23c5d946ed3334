// QorDbStairStyle.h - stair styles with their stringers and design rules,
// winder styles, and the winder types they refer to. A style owns its
// stringers: it takes what it is given and deletes what it removes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorEdifexClass.h"
#include "QorStairCalculation.h"

class QorDbStair;
class KyGePoint2d;

/// One stringer of a stair style: its kind, where it is anchored, its size.
class QOR_EDIFEX_API QorStairStringer {
public:
  enum Type : std::int32_t { kSaddled = 1, kHoused = 2, kSlab = 3, kRamp = 4 };
  enum Anchor : std::int32_t {
    kAnchorLeft = 1,
    kAnchorRight = 2,
    kAnchorCenter = 3,
    kAnchorBelow = 4
  };

  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  // The names the style pages copy a name with.
  const std::string& nameString() const { return mName; }
  void setNameString(const std::string& name) { setName(name); }
  int type() const { return mType; }
  Kymo::ErrorStatus setType(int type);
  int anchorType() const { return mAnchorType; }
  Kymo::ErrorStatus setAnchorType(int anchor);
  double width() const { return mWidth; }
  /// Refuses a width that is not finite or not above 0.
  Kymo::ErrorStatus setWidth(double width);
  double offset() const { return mOffset; }
  /// From the anchor; negative only for a centred stringer.
  Kymo::ErrorStatus setOffset(double offset);
  double waistThicknessA() const { return mWaist[0]; }
  double waistThicknessB() const { return mWaist[1]; }
  Kymo::ErrorStatus setWaistThicknessA(double value) { return setThickness(mWaist[0], value); }
  Kymo::ErrorStatus setWaistThicknessB(double value) { return setThickness(mWaist[1], value); }
  double totalThicknessA() const { return mTotal[0]; }
  double totalThicknessB() const { return mTotal[1]; }
  Kymo::ErrorStatus setTotalThicknessA(double value) { return setThickness(mTotal[0], value); }
  Kymo::ErrorStatus setTotalThicknessB(double value) { return setThickness(mTotal[1], value); }
  bool optionFlag() const { return mOption != 0; }
  void setOptionFlag(bool on) { mOption = on ? 1 : 0; }
  std::unique_ptr<QorStairStringer> clone() const
  {
    return std::make_unique<QorStairStringer>(*this);
  }

  bool isValid() const;
  bool operator==(const QorStairStringer&) const = default;
  template <class F> void fields(F& f)
  {
    f.text(1, mName);
    f.integer(70, mType);
    f.integer(71, mAnchorType);
    f.real(40, mWidth);
    f.real(41, mOffset);
    f.real(42, mWaist[0]);
    f.real(43, mWaist[1]);
    f.real(44, mTotal[0]);
    f.real(45, mTotal[1]);
    f.integer(72, mOption);
  }

private:
  static Kymo::ErrorStatus setThickness(double& slot, double value);

  std::string mName;
  std::int32_t mType = kSaddled;
  std::int32_t mAnchorType = kAnchorLeft;
  double mWidth = 50.0;
  double mOffset = 0.0;
  std::array<double, 2> mWaist{250.0, 250.0};
  std::array<double, 2> mTotal{0.0, 0.0};
  std::int32_t mOption = 0;
};

/// What a stair style files. Design rules 1-3 are the tread range (maximum,
/// optimum, minimum), 4-6 the riser range (minimum, optimum, maximum), 7-8
/// the stair rule's bounds, 9-10 its riser and tread factors.
struct QOR_EDIFEX_API QorStairStyleData {
  static constexpr int kDesignRules = 10;
  static constexpr int kDimensions = 5;
  static constexpr int kLandingExtensions = 6;
  std::int32_t flags = 0;
  std::int32_t ruleOff = 0;
  double nosingLength = 25.0;
  std::array<double, kDesignRules> designRules{350.0, 280.0, 250.0, 100.0, 175.0,
                                               180.0, 550.0, 720.0, 2.0,   1.0};
  std::array<double, kDimensions> dimensions{40.0, 40.0, 0.0, 250.0, 25.0};
  std::int32_t dimensionMode = 0;
  std::array<double, kLandingExtensions> landingExtensions{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  double landingExtensionValue = 0.0;
  std::int32_t landingExtensionFlag = 0;
  std::vector<std::unique_ptr<QorStairStringer>> stringers;

  /// The limits the rules give a stair.
  QorStairLimits limits() const;
  bool isValid() const;
  template <class F> void fields(F& f);
};

class QOR_EDIFEX_API QorDbStairStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbStairStyle, 41)

public:
  /// The flag bits with a meaning of their own.
  enum Flag : std::int32_t {
    kGovernsComponents = 1,
    kGovernsLandingExtensions = 2,
    kOpenRisers = 4,
    kComponentOption2Off = 8,
    kLandingOptionA = 0x400,
    kLandingOptionBOff = 0x800,
  };
  std::int32_t flags() const { return mData.flags; }
  Kymo::ErrorStatus setFlag(std::int32_t bit, bool on);
  double nosingLength() const { return mData.nosingLength; }
  /// Refuses a length that is negative or not finite.
  Kymo::ErrorStatus setNosingLength(double length);

  int stringerCount() const { return static_cast<int>(mData.stringers.size()); }
  /// Owned by the style; null outside 0 to count - 1.
  const QorStairStringer* stringer(int index) const;
  QorStairStringer* stringer(int index);
  /// The style takes the stringer; refused (and deleted) when null or invalid.
  Kymo::ErrorStatus appendStringer(std::unique_ptr<QorStairStringer> stringer);
  Kymo::ErrorStatus removeStringer(int index);

  /// Rules 1 to 10 (see QorStairStyleData); 0 outside them.
  double designRuleValue(int rule) const;
  /// Refuses an unknown rule, a value that is not finite, a range value not
  /// above 0 and a negative factor; the order of a range is the page's to
  /// keep, and a calculation refuses a style whose ranges are out of order.
  Kymo::ErrorStatus setDesignRuleValue(int rule, double value);
  /// The rule's two bounds together, lower first.
  Kymo::ErrorStatus setDesignRuleBounds(double lower, double upper);
  /// Set when the stair rule does not apply.
  bool isStairRuleOff() const { return mData.ruleOff != 0; }
  Kymo::ErrorStatus setStairRuleOff(bool off);
  QorStairLimits limits() const { return mData.limits(); }

  double dimensionValue(int index) const;
  Kymo::ErrorStatus setDimensionValue(int index, double value);
  int dimensionMode() const { return mData.dimensionMode; }
  Kymo::ErrorStatus setDimensionMode(int mode);
  double landingExtension(int index) const;
  Kymo::ErrorStatus setLandingExtension(int index, double value);
  double landingExtensionValue() const { return mData.landingExtensionValue; }
  Kymo::ErrorStatus setLandingExtensionValue(double value);
  int landingExtensionFlag() const { return mData.landingExtensionFlag; }
  /// 0, 1 or 2.
  Kymo::ErrorStatus setLandingExtensionFlag(int flag);

  const QorStairStyleData& data() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorStairStyleData mData;
};

/// What a winder style files: its winder type, whether it lays out riser or
/// tread lines, and a count that applies when enabled.
struct QOR_EDIFEX_API QorStairWinderStyleData {
  KyDbObjectId winderTypeId;
  std::int32_t riserLines = 1;
  std::int32_t countEnabled = 0;
  std::int32_t count = 3;

  bool isValid() const;
  bool operator==(const QorStairWinderStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    f.id(340, winderTypeId);
    f.integer(70, riserLines);
    f.integer(71, countEnabled);
    f.integer(90, count);
  }
};

class QOR_EDIFEX_API QorDbStairWinderStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbStairWinderStyle, 41)

public:
  KyDbObjectId winderTypeId() const { return mData.winderTypeId; }
  /// The winder definition the style lays its turns out with: its winder type.
  KyDbObjectId winderId() const { return mData.winderTypeId; }
  /// A winder type, or null for none (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setWinderTypeId(KyDbObjectId id);
  bool riserLines() const { return mData.riserLines != 0; }
  bool isTreadBased() const { return mData.riserLines == 0; }
  Kymo::ErrorStatus setRiserLines(bool on);
  bool countEnabled() const { return mData.countEnabled != 0; }
  Kymo::ErrorStatus setCountEnabled(bool on);
  int count() const { return mData.count; }
  /// 1 to 100 winders.
  Kymo::ErrorStatus setCount(int count);
  const QorStairWinderStyleData& data() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorStairWinderStyleData mData;
};

/// A winder type: how a turn's winders are found, and whether a count
/// applies to it. Kept as data.
struct QOR_EDIFEX_API QorStairWinderTypeData {
  enum Kind : std::int32_t { kSinglePoint = 1, kManual = 2, kFixedTurns = 3 };
  std::int32_t kind = kSinglePoint;
  std::int32_t supportsCount = 1;

  static bool isKind(int kind) { return kind >= kSinglePoint && kind <= kFixedTurns; }
  bool isValid() const { return isKind(kind) && (supportsCount == 0 || supportsCount == 1); }
  bool operator==(const QorStairWinderTypeData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(70, kind);
    f.integer(71, supportsCount);
  }
};

class QOR_EDIFEX_API QorDbStairWinderType : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbStairWinderType, 41)

public:
  int winderKind() const { return mData.kind; }
  Kymo::ErrorStatus setWinderKind(int kind);
  bool supportsCount() const { return mData.supportsCount != 0; }
  Kymo::ErrorStatus setSupportsCount(bool on);
  const QorStairWinderTypeData& data() const { return mData; }

protected:
  /// Whether the record may take the kind; a winder of one kind takes no other.
  virtual bool acceptsKind(int kind) const { return QorStairWinderTypeData::isKind(kind); }
  QorStairWinderTypeData mData;
};

/// A winder definition: a winder type whose kind is its class, so that
/// callers test the kind by class. Kept as data: the tread ends a user moves
/// are kept by the stair.
class QOR_EDIFEX_API QorStairWinder : public QorDbStairWinderType {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorStairWinder, 41)

public:
  QorStairWinder() = default;
  /// The end of a tread line (`treadBased`) or of a riser line: the right
  /// one for `side` true, the left one otherwise, as the stair keeps it.
  static Kymo::ErrorStatus getTreadEnd(const QorDbStair& stair, int tread, bool side,
                                       bool treadBased, KyGePoint2d& end);
  /// Keeps a moved end in the stair; refused as the stair refuses it.
  static Kymo::ErrorStatus setTreadEnd(QorDbStair& stair, int tread, bool side, bool treadBased,
                                       const KyGePoint2d& end);

protected:
  explicit QorStairWinder(int kind) { mData.kind = kind; }
  bool acceptsKind(int kind) const override { return kind == mData.kind; }

private:
  /// Whether the kind just read is `own`'s; if not, `own` is put back.
  bool keptKind(const QorStairWinderTypeData& own);
};

/// Winders fanning out from one turn centre per landing.
class QOR_EDIFEX_API QorStairWinderSinglePoint : public QorStairWinder {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorStairWinderSinglePoint, 41)

public:
  QorStairWinderSinglePoint() : QorStairWinder(QorStairWinderTypeData::kSinglePoint) {}
};

/// Winders whose tread ends the user places.
class QOR_EDIFEX_API QorStairWinderManual : public QorStairWinder {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorStairWinderManual, 41)

public:
  QorStairWinderManual() : QorStairWinder(QorStairWinderTypeData::kManual) {}
};

/// Winders of a fixed division: their turns are chosen by style, not edited.
class QOR_EDIFEX_API QorStairWinderFixedTurns : public QorStairWinder {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorStairWinderFixedTurns, 41)

public:
  QorStairWinderFixedTurns() : QorStairWinder(QorStairWinderTypeData::kFixedTurns) {}
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStairWinder(QorStairWinder*& winder, KyDbObjectId id,
                                                    KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStairWinderSinglePoint(QorStairWinderSinglePoint*& winder,
                                                               KyDbObjectId id, KyDbOpenMode mode,
                                                               bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStairWinderManual(QorStairWinderManual*& winder,
                                                          KyDbObjectId id, KyDbOpenMode mode,
                                                          bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStairWinderFixedTurns(QorStairWinderFixedTurns*& winder,
                                                              KyDbObjectId id, KyDbOpenMode mode,
                                                              bool openErased = false);

/// The drawing's winder types, made with their "Standard" record on first use.
class QOR_EDIFEX_API QorDictStairWinderType : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictStairWinderType)
  static constexpr const char* kName = "QOR_STAIR_WINDER_TYPES";
  explicit QorDictStairWinderType(KyDbDatabase* database = nullptr);
  /// A winder type is a winder of a kind: a new one, "Standard" among them,
  /// fans its winders out from one point.
  std::unique_ptr<KyDbObject> createRecord() const override;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStairWinderType(QorDbStairWinderType*& type,
                                                        KyDbObjectId id, KyDbOpenMode mode,
                                                        bool openErased = false);

template <class F> void QorStairStyleData::fields(F& f)
{
  f.integer(90, flags);
  f.integer(70, ruleOff);
  f.real(40, nosingLength);
  for (double& value : designRules)
    f.real(41, value);
  for (double& value : dimensions)
    f.real(42, value);
  f.integer(71, dimensionMode);
  for (double& value : landingExtensions)
    f.real(43, value);
  f.real(44, landingExtensionValue);
  f.integer(72, landingExtensionFlag);
  int count = static_cast<int>(stringers.size());
  f.integer(91, count);
  // A count no style has makes an empty slot, which isValid refuses.
  const bool damaged = count < 0 || count > 1000;
  stringers.resize(damaged ? 1 : std::size_t(count));
  if (damaged)
    stringers.front().reset();
  for (auto& stringer : stringers) {
    if (!stringer && !damaged)
      stringer = std::make_unique<QorStairStringer>();
    if (stringer)
      stringer->fields(f);
  }
}
