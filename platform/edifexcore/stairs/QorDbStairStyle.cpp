// QorDbStairStyle.cpp - stringers, stair styles and their design rules,
// winder styles and winder types, with their filing.
#include "QorDbStairStyle.h"

#include <algorithm>
#include <cmath>

#include "QorDbStair.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Validates and stores the values of stair styles, their stringers, winder styles and winder
// types, and files winders so that a record can't change a winder's kind. Style setters check
// their argument first, then ask for write access, and only then touch the data, so a refused call
// leaves the object unchanged. The `isValid` methods apply the same ranges to a whole set of
// values at once. Rules, dimensions and landing extensions are numbered from 1 in calls but stored
// from 0. A style's design rules become, through `limits`, the limits a stair is calculated under.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbStairStyle, QorDbDictRecord, 129, "QOR_STAIR_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStairStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbStairWinderStyle, QorDbDictRecord, 129,
                                   "QOR_STAIR_WINDER_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStairWinderStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbStairWinderType, QorDbDictRecord, 129,
                                   "QOR_STAIR_WINDER_TYPE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStairWinderType, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorStairWinder, QorDbStairWinderType, 129, "QOR_STAIR_WINDER")
QOR_EDIFEX_DEFINE_CLASS(QorStairWinderSinglePoint, QorStairWinder, 129,
                        "QOR_STAIR_WINDER_SINGLE_POINT")
QOR_EDIFEX_DEFINE_CLASS(QorStairWinderManual, QorStairWinder, 129, "QOR_STAIR_WINDER_MANUAL")
QOR_EDIFEX_DEFINE_CLASS(QorStairWinderFixedTurns, QorStairWinder, 129,
                        "QOR_STAIR_WINDER_FIXED_TURNS")

KYRX_DEFINE_MEMBERS(QorDictStairWinderType, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictStairWinderType; })
QOR_CLASS_INFO(QorDictStairWinderType, QorDict, gQorEdifexCoreModule, -1, -1);

QorDictStairWinderType::QorDictStairWinderType(KyDbDatabase* database)
    : QorDict(kName, QorDbStairWinderType::desc(), nullptr, true, database)
{
}

// A new entry is made as a single-point winder, although the dictionary is declared for the wider
// winder type class. It gets its defaults from the dictionary's own database, and the caller owns
// it.
std::unique_ptr<KyDbObject> QorDictStairWinderType::createRecord() const
{
  auto record = std::make_unique<QorStairWinderSinglePoint>();
  record->setObjectDefaults(database());
  record->setDatabaseDefaults(database());
  return record;
}

// This and the four open functions after it differ only in the class whose `open` they call; the
// caller's pointer type fixes the narrowest class accepted.
Kymo::ErrorStatus qorOpenStairWinderType(QorDbStairWinderType*& type, KyDbObjectId id,
                                         KyDbOpenMode mode, bool openErased)
{
  return QorDbStairWinderType::open(type, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenStairWinder(QorStairWinder*& winder, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return QorStairWinder::open(winder, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenStairWinderSinglePoint(QorStairWinderSinglePoint*& winder, KyDbObjectId id,
                                                KyDbOpenMode mode, bool openErased)
{
  return QorStairWinderSinglePoint::open(winder, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenStairWinderManual(QorStairWinderManual*& winder, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return QorStairWinderManual::open(winder, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenStairWinderFixedTurns(QorStairWinderFixedTurns*& winder, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return QorStairWinderFixedTurns::open(winder, id, mode, openErased);
}

namespace {
constexpr const char* kWinderOfOtherKind = "a winder is filed with a kind other than its class's";
}

// A winder's kind is its class: a record filed with another kind is damaged,
// and is refused with the winder kept as it was.
bool QorStairWinder::keptKind(const QorStairWinderTypeData& own)
{
  if (mData.kind == own.kind)
    return true;
  // The whole set is put back, not the kind alone, because the read has by now replaced the other
  // values too.
  mData = own;
  return false;
}

// Writes the winder's own version level around the base class's fields. `qdfInFields` reads the
// same nesting, so the two must change together.
Kymo::ErrorStatus QorStairWinder::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbStairWinderType::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorStairWinder::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  // The copy has to be taken before the base class reads, since the read overwrites `mData` and
  // nothing else remembers the winder's kind.
  const QorStairWinderTypeData own = mData;
  return qorQdfInVersionLevel(
      filer, kCurrentVersion,
      [&] {
        const auto es = QorDbStairWinderType::qdfInFields(filer);
        // An error from the base read is passed on as it is; the kind is compared only after a
        // successful read. A winder of kind 1 that meets a record of kind 2 gets its old values
        // back and answers eInvalidInput.
        return es == Kymo::eOk && !keptKind(own)
                   ? qorQdfFail(filer, Kymo::eInvalidInput, kWinderOfOtherKind)
                   : es;
      },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorStairWinder::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorStairWinder", kCurrentVersion,
                               [&] { return QorDbStairWinderType::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorStairWinder::dxfInFields(KyDbDxfFiler* filer)
{
  // As in the other read, the values are saved first so that `keptKind` has something to compare
  // with and restore.
  const QorStairWinderTypeData own = mData;
  return qorDxfInVersionLevel(
      filer, "QorStairWinder", kCurrentVersion,
      [&] {
        const auto es = QorDbStairWinderType::dxfInFields(filer);
        return es == Kymo::eOk && !keptKind(own)
                   ? qorDxfFail(filer, Kymo::eInvalidInput, kWinderOfOtherKind)
                   : es;
      },
      [this](std::int16_t version) { setVersion(version); });
}

// The ends are kept by the stair, not by the winder, so the answer doesn't depend on the winder's
// class or settings.
Kymo::ErrorStatus QorStairWinder::getTreadEnd(const QorDbStair& stair, int tread, bool side,
                                              bool treadBased, KyGePoint2d& end)
{
  return stair.treadEnd(tread, side, treadBased, end);
}

// The checks are the stair's: it refuses a point that is not finite and a line it doesn't have.
Kymo::ErrorStatus QorStairWinder::setTreadEnd(QorDbStair& stair, int tread, bool side,
                                              bool treadBased, const KyGePoint2d& end)
{
  return stair.setTreadEnd(tread, side, treadBased, end);
}

namespace {

bool isFiniteAtLeastZero(double value)
{
  // NaN and the infinities fail the first test; zero passes.
  return std::isfinite(value) && value >= 0.0;
}

/// Rules 1-6 are range values, 9-10 factors, 7-8 bounds of any sign.
bool isDesignRuleValue(int rule, double value)
{
  if (!std::isfinite(value))
    return false;
  if (rule >= 1 && rule <= 6)
    return value > 0.0;
  // What gets past rules 7 and 8 here is a factor, which may be 0. So -5 passes as rule 7 but not
  // as rule 9, and 0 passes as rule 9 but not as rule 1.
  return rule == 7 || rule == 8 || value >= 0.0;
}

} // namespace

Kymo::ErrorStatus QorStairStringer::setType(int type)
{
  // The test relies on kSaddled and kRamp being the lowest and highest codes. A type added outside
  // them needs this bound and the one in `isValid` moved.
  if (type < kSaddled || type > kRamp)
    return Kymo::eInvalidInput;
  mType = type;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairStringer::setAnchorType(int anchor)
{
  if (anchor < kAnchorLeft || anchor > kAnchorBelow)
    return Kymo::eInvalidInput;
  mAnchorType = anchor;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairStringer::setWidth(double width)
{
  // Zero is refused here, while the thicknesses may be zero.
  if (!std::isfinite(width) || width <= 0.0)
    return Kymo::eInvalidInput;
  mWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairStringer::setOffset(double offset)
{
  // Only a centred stringer may have a negative offset, so the anchor has to be set first: -50 is
  // refused under kAnchorLeft and taken under kAnchorCenter.
  if (!std::isfinite(offset) || (offset < 0.0 && mAnchorType != kAnchorCenter))
    return Kymo::eInvalidInput;
  mOffset = offset;
  return Kymo::eOk;
}

// `slot` refers to the field to be set, and is written only once the value has passed, so a
// refusal leaves the old thickness.
Kymo::ErrorStatus QorStairStringer::setThickness(double& slot, double value)
{
  if (!isFiniteAtLeastZero(value))
    return Kymo::eInvalidInput;
  slot = value;
  return Kymo::eOk;
}

// Tests the fields together, including the offset against the anchor, which single setters see
// only at the time of their call. `appendStringer` and the style's `isValid` both depend on it.
bool QorStairStringer::isValid() const
{
  return mType >= kSaddled && mType <= kRamp && mAnchorType >= kAnchorLeft &&
         mAnchorType <= kAnchorBelow && std::isfinite(mWidth) && mWidth > 0.0 &&
         std::isfinite(mOffset) && (mOffset >= 0.0 || mAnchorType == kAnchorCenter) &&
         isFiniteAtLeastZero(mWaist[0]) && isFiniteAtLeastZero(mWaist[1]) &&
         isFiniteAtLeastZero(mTotal[0]) && isFiniteAtLeastZero(mTotal[1]) &&
         (mOption == 0 || mOption == 1);
}

QorStairLimits QorStairStyleData::limits() const
{
  // The order of the stored rules is not uniform: treads run maximum, optimum, minimum, but risers
  // run minimum, optimum, maximum. Rule n sits at index n - 1, so rule 6, the maximum riser, is
  // designRules[5].
  QorStairLimits limits;
  limits.maximumTread = designRules[0];
  limits.optimumTread = designRules[1];
  limits.minimumTread = designRules[2];
  limits.minimumRiser = designRules[3];
  limits.optimumRiser = designRules[4];
  limits.maximumRiser = designRules[5];
  limits.ruleLower = designRules[6];
  limits.ruleUpper = designRules[7];
  limits.riserFactor = designRules[8];
  limits.treadFactor = designRules[9];
  limits.ruleOff = ruleOff != 0;
  return limits;
}

bool QorStairStyleData::isValid() const
{
  for (int rule = 1; rule <= kDesignRules; ++rule) {
    if (!isDesignRuleValue(rule, designRules[std::size_t(rule - 1)]))
      return false;
  }
  // Dimensions and landing extensions may be negative; they need only be finite, as in their
  // setters.
  const auto allFinite = [](const auto& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  };
  // An empty list of stringers is valid, but a null entry is not, and it is tested before it is
  // dereferenced.
  const bool stringersValid = std::all_of(stringers.begin(), stringers.end(),
                                          [](const auto& s) { return s && s->isValid(); });
  return (ruleOff == 0 || ruleOff == 1) && isFiniteAtLeastZero(nosingLength) &&
         allFinite(dimensions) && (dimensionMode == 0 || dimensionMode == 1) &&
         allFinite(landingExtensions) && std::isfinite(landingExtensionValue) &&
         landingExtensionFlag >= 0 && landingExtensionFlag <= 2 && stringersValid;
}

// `apply` runs only on an object open for write, and its outcome is not reported, so callers must
// finish their checks before they come here.
template <class Change> Kymo::ErrorStatus QorDbStairStyle::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbStairStyle::setFlag(std::int32_t bit, bool on)
{
  // `bit` is a mask, and the other flags stay as they are: with flags 5, switching 4 off gives 1
  // and switching 2 on gives 7.
  return change([&] { mData.flags = on ? (mData.flags | bit) : (mData.flags & ~bit); });
}

Kymo::ErrorStatus QorDbStairStyle::setNosingLength(double length)
{
  if (!isFiniteAtLeastZero(length))
    return Kymo::eInvalidInput;
  return change([&] { mData.nosingLength = length; });
}

const QorStairStringer* QorDbStairStyle::stringer(int index) const
{
  return index >= 0 && index < stringerCount() ? mData.stringers[std::size_t(index)].get()
                                               : nullptr;
}

QorStairStringer* QorDbStairStyle::stringer(int index)
{
  // `std::as_const` picks the const overload for the range test; without it this method would call
  // itself without end. Null therefore means either a bad index or a style not open for write.
  if (!std::as_const(*this).stringer(index) || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  return mData.stringers[std::size_t(index)].get();
}

// The style takes the stringer over. Since it is passed by value, a refused one is deleted on
// return.
Kymo::ErrorStatus QorDbStairStyle::appendStringer(std::unique_ptr<QorStairStringer> stringer)
{
  if (!stringer || !stringer->isValid())
    return Kymo::eInvalidInput;
  // The lambda captures by reference, so the stringer is moved only if write access is granted.
  return change([&] { mData.stringers.push_back(std::move(stringer)); });
}

Kymo::ErrorStatus QorDbStairStyle::removeStringer(int index)
{
  if (!std::as_const(*this).stringer(index))
    return Kymo::eInvalidIndex;
  // Later stringers move down by one: after removing index 1 of three, the former index 2 is index
  // 1. The removed stringer is deleted, so pointers to it from `stringer` must not be used again.
  return change([&] { mData.stringers.erase(mData.stringers.begin() + index); });
}

// An unknown rule number gives 0.0, which rules 7 to 10 can also hold, so 0.0 alone doesn't prove
// a bad number.
double QorDbStairStyle::designRuleValue(int rule) const
{
  return rule >= 1 && rule <= QorStairStyleData::kDesignRules
             ? mData.designRules[std::size_t(rule - 1)]
             : 0.0;
}

Kymo::ErrorStatus QorDbStairStyle::setDesignRuleValue(int rule, double value)
{
  // The number is tested before the value, so the range choice and the array index below see only
  // existing rules.
  if (rule < 1 || rule > QorStairStyleData::kDesignRules || !isDesignRuleValue(rule, value))
    return Kymo::eInvalidInput;
  return change([&] { mData.designRules[std::size_t(rule - 1)] = value; });
}

Kymo::ErrorStatus QorDbStairStyle::setDesignRuleBounds(double lower, double upper)
{
  if (!std::isfinite(lower) || !std::isfinite(upper))
    return Kymo::eInvalidInput;
  // Both bounds are written in one change after both have passed, so the style never takes one
  // without the other. Indexes 6 and 7 are rules 7 and 8.
  return change([&] {
    mData.designRules[6] = lower;
    mData.designRules[7] = upper;
  });
}

Kymo::ErrorStatus QorDbStairStyle::setStairRuleOff(bool off)
{
  return change([&] { mData.ruleOff = off ? 1 : 0; });
}

double QorDbStairStyle::dimensionValue(int index) const
{
  return index >= 1 && index <= QorStairStyleData::kDimensions
             ? mData.dimensions[std::size_t(index - 1)]
             : 0.0;
}

Kymo::ErrorStatus QorDbStairStyle::setDimensionValue(int index, double value)
{
  // Negative values are accepted; only the number and finiteness are tested.
  if (index < 1 || index > QorStairStyleData::kDimensions || !std::isfinite(value))
    return Kymo::eInvalidInput;
  return change([&] { mData.dimensions[std::size_t(index - 1)] = value; });
}

Kymo::ErrorStatus QorDbStairStyle::setDimensionMode(int mode)
{
  if (mode != 0 && mode != 1)
    return Kymo::eInvalidInput;
  return change([&] { mData.dimensionMode = mode; });
}

double QorDbStairStyle::landingExtension(int index) const
{
  return index >= 1 && index <= QorStairStyleData::kLandingExtensions
             ? mData.landingExtensions[std::size_t(index - 1)]
             : 0.0;
}

Kymo::ErrorStatus QorDbStairStyle::setLandingExtension(int index, double value)
{
  if (index < 1 || index > QorStairStyleData::kLandingExtensions || !std::isfinite(value))
    return Kymo::eInvalidInput;
  return change([&] { mData.landingExtensions[std::size_t(index - 1)] = value; });
}

Kymo::ErrorStatus QorDbStairStyle::setLandingExtensionValue(double value)
{
  if (!std::isfinite(value))
    return Kymo::eInvalidInput;
  return change([&] { mData.landingExtensionValue = value; });
}

Kymo::ErrorStatus QorDbStairStyle::setLandingExtensionFlag(int flag)
{
  if (flag < 0 || flag > 2)
    return Kymo::eInvalidInput;
  return change([&] { mData.landingExtensionFlag = flag; });
}

bool QorStairWinderStyleData::isValid() const
{
  // The count must lie in 1 to 100 even while `countEnabled` is 0, so switching it on later finds
  // a usable number.
  return (riserLines == 0 || riserLines == 1) && (countEnabled == 0 || countEnabled == 1) &&
         count >= 1 && count <= 100;
}

template <class Change> Kymo::ErrorStatus QorDbStairWinderStyle::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbStairWinderStyle::setWinderTypeId(KyDbObjectId id)
{
  // The id is checked before write access is asked for, so an unsuitable id is reported even on a
  // style not open for write.
  if (auto es = qorCheckNullOr<QorDbStairWinderType>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.winderTypeId = id; });
}

Kymo::ErrorStatus QorDbStairWinderStyle::setRiserLines(bool on)
{
  return change([&] { mData.riserLines = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbStairWinderStyle::setCountEnabled(bool on)
{
  return change([&] { mData.countEnabled = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbStairWinderStyle::setCount(int count)
{
  if (count < 1 || count > 100)
    return Kymo::eInvalidInput;
  return change([&] { mData.count = count; });
}

Kymo::ErrorStatus QorDbStairWinderType::setWinderKind(int kind)
{
  // `acceptsKind` decides which kinds this object may take. For winders the kind also matters in
  // filing, where a record of a different kind is refused.
  if (!acceptsKind(kind))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.kind = kind;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbStairWinderType::setSupportsCount(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Stored as 0 or 1, like the other switches here, because the data is filed as numbers.
  mData.supportsCount = on ? 1 : 0;
  return Kymo::eOk;
}
