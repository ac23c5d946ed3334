// QorOpeningDispProps.cpp - the display properties of openings: their
// ranges, their setters and their filing.
#include "QorOpeningDispProps.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorSubObjectFiling.h"

// The opening properties have their filing written out below, because sub-objects follow their
// data. The sill plan and the door model use the data filing macro, and the window model derives
// from the door model and declares no filing of its own here.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsOpening, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_OPENING")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsWindowSillPlan, QorDbDispPropsOpening, 129,
                                   "QOR_DISP_PROPS_WINDOW_SILL_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsWindowSillPlan, QorDbDispPropsOpening)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsDoorModel, QorDbDispPropsOpening, 129,
                                   "QOR_DISP_PROPS_DOOR_MODEL")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsDoorModel, QorDbDispPropsOpening)
QOR_EDIFEX_DEFINE_CLASS(QorDbDispPropsWindowModel, QorDbDispPropsDoorModel, 129,
                        "QOR_DISP_PROPS_WINDOW_MODEL")

namespace {

// Switches are kept as integers, so data read from a drawing could hold other values; anything but
// 0 and 1 makes the data invalid.
bool isOpeningSwitch(int value)
{
  return value == 0 || value == 1;
}

bool isOpeningPercent(double percent)
{
  return std::isfinite(percent) && percent >= 0.0 && percent <= 100.0 &&
         percent == std::floor(percent);
}

bool isMuntinsLength(double length)
{
  return std::isfinite(length) && length > 0.0;
}

/// The counts are kept in 8 bits.
bool isMuntinsCount(int count, int least)
{
  // `least` is 1 for counts that must be present and 0 for those that may be missing. 255 is the
  // last that fits; 256 would be cut to 0 in 8 bits.
  return count >= least && count <= 255;
}

/// Runs `apply` on a copy of the data and keeps the copy as
/// `qorChangeDispData` does.
template <class Data, class Apply>
Kymo::ErrorStatus changeOpeningDispData(QorDbDispProps& props, Data& data, Apply apply)
{
  // The setters write into the copy without checking ranges themselves. The object's own data
  // stays as it was until qorChangeDispData takes the copy over, and the status it gives is the
  // setter's answer.
  Data changed = data;
  apply(changed);
  return qorChangeDispData(props, data, std::move(changed));
}

/// The parts' components as lists show them; a window's leaf is its sash.
constexpr const char* kOpeningPartNames[kQorOpeningPartCount] = {
    "Frame", "Stop", "Leaf", "Swing", "Glass", "Threshold", "Sill", "Outline"};

} // namespace

QorDbDispPropsOpening::QorDbDispPropsOpening()
{
  // Every slot is filled from the start and stays filled: the loops in audit, scaleBy and the
  // defaults use the components without testing for null.
  for (std::unique_ptr<QorDispCompEnt>& component : mComponents) {
    component = std::make_unique<QorDispCompEnt>();
    component->setOwnerObject(this);
  }
}

QorDbDispPropsOpening::~QorDbDispPropsOpening() = default;

QorDispCompEnt* QorDbDispPropsOpening::partComponent(int part) const
{
  // The component stays owned by these properties. A pointer kept across a read of the object is
  // no longer valid, because takeComponents replaces all the components.
  return part >= 0 && part < kQorOpeningPartCount ? mComponents[std::size_t(part)].get() : nullptr;
}

void QorDbDispPropsOpening::getDispComponents(std::vector<std::string>& names,
                                              std::vector<QorDispComp*>& components) const
{
  // The door model is not tested for, so its part keeps the name "Leaf"; both window classes show
  // "Sash". Names and components are appended in step, so entry i of one belongs to entry i of the
  // other if the lists came in equally long.
  const bool window =
      QorDbDispPropsWindowSillPlan::cast(this) || QorDbDispPropsWindowModel::cast(this);
  for (int part = 0; part < kQorOpeningPartCount; ++part) {
    names.push_back(window && part == kQorOpeningPartLeaf ? "Sash" : kOpeningPartNames[part]);
    components.push_back(partComponent(part));
  }
}

void QorDbDispPropsOpening::setDatabaseDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setDatabaseDefaults(database);
  // The base method returns nothing, so whether the object may be written is asked again here
  // before the components are touched.
  if (isWriteEnabled())
    for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
      component->setDatabaseDefaults(database);
}

void QorDbDispPropsOpening::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents) {
    component->applyObjectDefaults(database);
    component->audit(nullptr);
  }
}

Kymo::ErrorStatus QorDbDispPropsOpening::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbDispProps::audit(info); es != Kymo::eOk)
    return es;
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
    component->audit(info);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsOpening::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
    if (auto es = component->scaleBy(scale); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

void QorDbDispPropsOpening::takeComponents(Components read)
{
  // The former components are destroyed here and the new ones get this object as owner. Callers
  // hand over a set only after each slot has been read and found not null, which keeps the rule
  // the constructor sets up.
  mComponents = std::move(read);
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
    component->setOwnerObject(this);
}

Kymo::ErrorStatus QorDbDispPropsOpening::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The order is the filing format: the base's and own data first, then the components in part
  // order. No count is written with them here, so the reader takes exactly kQorOpeningPartCount of
  // them, and adding a part needs a version that tells the two layouts apart.
  if (auto es = qorQdfOutLevel(
          filer, kCurrentVersion, [&] { return QorDbDispProps::qdfOutFields(filer); }, mData);
      es != Kymo::eOk)
    return es;
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
    if (auto es = qorQdfOutSubObject(filer, component.get(), kCurrentVersion); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsOpening::qdfInComponents(KyDbQdfFiler* filer, std::int16_t version)
{
  // Read into a set of its own, so that a failure at, say, the fifth component drops the four read
  // before it and leaves the present components in use. A read that succeeds but yields no object
  // is treated as damage too.
  Components read;
  for (std::unique_ptr<QorDispCompEnt>& component : read)
    if (const Kymo::ErrorStatus es = qorQdfInSubObject(filer, this, component, version);
        es != Kymo::eOk || !component)
      return qorQdfFail(filer, es != Kymo::eOk ? es : Kymo::eInvalidInput,
                        "opening display components are damaged");
  takeComponents(std::move(read));
  return filer->filerStatus();
}

template <class Memory, class Filer, class BaseOut, class BaseIn, class ReadLevel,
          class ReadComponents>
Kymo::ErrorStatus QorDbDispPropsOpening::readLevel(Filer* filer, BaseOut baseOut, BaseIn baseIn,
                                                   ReadLevel level, ReadComponents components)
{
  // One course for both filers. The base's state is put aside through `baseOut` and `baseIn` on a
  // filer of type Memory, and the own data is kept here and put back on failure. The components
  // need no such copy, since they are replaced only after a full set has been read.
  const QorOpeningDispData kept = mData;
  const Kymo::ErrorStatus es = qorInWholeOrNot<Memory>(filer, baseOut, baseIn, [&] {
    std::int16_t version = kCurrentVersion;
    const auto keep = [&](std::int16_t filed) {
      version = filed;
      setVersion(filed);
    };
    if (auto read = level(QorKeepVersion(keep)); read != Kymo::eOk)
      return read;
    // Data filed before kComponentsVersion has no components behind it, so reading on would take
    // what belongs to something else. The object then keeps the components it already has.
    return version < kComponentsVersion ? Kymo::eOk : components(version);
  });
  if (es != Kymo::eOk)
    mData = kept;
  return es;
}

Kymo::ErrorStatus QorDbDispPropsOpening::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  return readLevel<KyDbQdfMemoryFiler>(
      filer, [&](KyDbQdfFiler* aside) { return QorDbDispProps::qdfOutFields(aside); },
      [&](KyDbQdfFiler* aside) { return QorDbDispProps::qdfInFields(aside); },
      [&](const QorKeepVersion& keep) {
        // The level is read from the real `filer`, while the two lambdas above work on the filer
        // they are handed. Mixing them up would take the base's data from the wrong place.
        return qorQdfInLevel(
            filer, kCurrentVersion, [&] { return QorDbDispProps::qdfInFields(filer); }, keep,
            mData);
      },
      [&](std::int16_t version) { return qdfInComponents(filer, version); });
}

Kymo::ErrorStatus QorDbDispPropsOpening::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The name given here must be the one dxfInFields passes to qorDxfInLevel, or the level written
  // would not be recognised when read.
  if (auto es = qorDxfOutLevel(
          filer, "QorDbDispPropsOpening", kCurrentVersion,
          [&] { return QorDbDispProps::dxfOutFields(filer); }, mData);
      es != Kymo::eOk)
    return es;
  for (const std::unique_ptr<QorDispCompEnt>& component : mComponents)
    if (auto es = qorDxfOutSubObject(filer, component.get()); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsOpening::dxfInComponents(KyDbDxfFiler* filer)
{
  Components read;
  for (std::unique_ptr<QorDispCompEnt>& component : read) {
    // Whatever is found that is not a sub-object ends the read as damaged, even with a good
    // status: at this point the version has already said that a full set of components follows.
    QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
    if (const Kymo::ErrorStatus es = qorDxfInSubObject(filer, this, component, &found);
        es != Kymo::eOk || found != QorDxfSubObjectFound::eSubObject || !component)
      return qorDxfFail(filer, es != Kymo::eOk ? es : Kymo::eInvalidInput,
                        "opening display components are damaged");
  }
  takeComponents(std::move(read));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsOpening::dxfInFields(KyDbDxfFiler* filer)
{
  return readLevel<KyDbDxfMemoryFiler>(
      filer, [&](KyDbDxfFiler* aside) { return QorDbDispProps::dxfOutFields(aside); },
      [&](KyDbDxfFiler* aside) { return QorDbDispProps::dxfInFields(aside); },
      [&](const QorKeepVersion& keep) {
        // The version matters here only for deciding whether components follow; unlike the QDF
        // reader, dxfInComponents does not need it.
        return qorDxfInLevel(
            filer, "QorDbDispPropsOpening", kCurrentVersion,
            [&] { return QorDbDispProps::dxfInFields(filer); }, keep, mData);
      },
      [&](std::int16_t) { return dxfInComponents(filer); });
}

bool QorOpeningCustomBlock::isValid() const
{
  const auto oneOf = [](int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  // The three justifications have code sets of their own, with 2 being valid for both x and y. The
  // block id must not be null, and the offsets may be negative but must be finite.
  return component >= 0 && component < kQorOpeningPartCount && !block.isNull() &&
         oneOf(justifyX, {0, 1, 2}) && oneOf(justifyY, {2, 3, 4}) && oneOf(justifyZ, {5, 6, 7}) &&
         std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z) &&
         mode >= 0 && mode <= 3 && attachCode >= 1 && attachCode <= 6 && attachNumber >= 0 &&
         attachNumber <= 255;
}

bool QorOpeningDispData::isValid() const
{
  // One bad record makes the whole data invalid, not just that record. The percentage is tested
  // even when its override switch is 0.
  for (const QorOpeningCustomBlock& record : blocks)
    if (!record.isValid())
      return false;
  return hatchType >= 0 && hatchType <= kQorOpeningHatchLast &&
         isOpeningSwitch(overrideOpenPercent) && isOpeningPercent(openPercent) &&
         std::isfinite(thresholdSwingSide) && std::isfinite(thresholdOtherSide) &&
         std::isfinite(thresholdPastStart) && std::isfinite(thresholdPastEnd) &&
         isOpeningSwitch(thresholdSwitch) && isOpeningSwitch(blockListSwitch) &&
         isOpeningSwitch(secondSwitch) && isOpeningSwitch(doorFlag) &&
         isOpeningSwitch(representationFlag) && blocks.size() <= std::size_t(kMaximumBlocks);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setHatchType(int type)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) { d.hatchType = type; });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setOpenPercentOverride(bool on, double percent)
{
  // The percentage is stored with the switch off as well, and it still has to be valid then:
  // switching off with 33.5 gives data that isValid() rejects, while 0 or 50 passes.
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.overrideOpenPercent = on ? 1 : 0;
    d.openPercent = percent;
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdLengths(double swingSide, double otherSide)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.thresholdSwingSide = swingSide;
    d.thresholdOtherSide = otherSide;
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdPastJambs(double pastStart, double pastEnd)
{
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    d.thresholdPastStart = pastStart;
    d.thresholdPastEnd = pastEnd;
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setOpeningSwitch(int QorOpeningDispData::*field, bool on)
{
  // Turning the bool into 0 or 1 here means the setters that pass through cannot produce an
  // invalid switch, whichever field the member pointer names.
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) { d.*field = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setThresholdSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::thresholdSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setBlockListSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::blockListSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setSecondSwitch(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::secondSwitch, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setDoorFlag(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::doorFlag, on);
}

Kymo::ErrorStatus QorDbDispPropsOpening::setRepresentationFlag(bool on)
{
  return setOpeningSwitch(&QorOpeningDispData::representationFlag, on);
}

QorOpeningCustomBlock QorDbDispPropsOpening::customBlockAt(int index) const
{
  // An index out of range gives a default record and no error, so a caller that must tell the two
  // apart compares the index with customBlockCount() first.
  return index >= 0 && index < customBlockCount() ? mData.blocks[std::size_t(index)]
                                                  : QorOpeningCustomBlock{};
}

Kymo::ErrorStatus QorDbDispPropsOpening::addCustomBlock(int component, KyDbObjectId block)
{
  if (!qorDispDataOpensAs<KyDbBlockTableRecord>(block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(*this, mData, [&](QorOpeningDispData& d) {
    // Leaves one record for the component. With records for components 2, 5, 2, 2, a call for 2
    // gives the new block to the first record, which keeps its offset and justification, and
    // removes the last two, leaving 2, 5. A component without a record gets a new one with default
    // settings.
    const auto same = [component](const auto& r) { return r.component == component; };
    const auto first = std::find_if(d.blocks.begin(), d.blocks.end(), same);
    if (first == d.blocks.end()) {
      QorOpeningCustomBlock& added = d.blocks.emplace_back();
      added.component = component;
      added.block = block;
      // The return is needed: emplace_back may have moved the records, and `first` would then no
      // longer be a usable iterator.
      return;
    }
    first->block = block;
    d.blocks.erase(std::remove_if(first + 1, d.blocks.end(), same), d.blocks.end());
  });
}

Kymo::ErrorStatus QorDbDispPropsOpening::appendCustomBlock(int component, KyDbObjectId block)
{
  // Unlike addCustomBlock, this adds a further record even if the component already has one, so a
  // component can show several blocks.
  QorOpeningCustomBlock record;
  record.component = component;
  record.block = block;
  return appendCustomBlock(record);
}

Kymo::ErrorStatus QorDbDispPropsOpening::appendCustomBlock(const QorOpeningCustomBlock& record)
{
  // isValid() goes first because it refuses a null block id, so the block is opened only for an id
  // that is set.
  if (!record.isValid() || !qorDispDataOpensAs<KyDbBlockTableRecord>(record.block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(*this, mData,
                               [&](QorOpeningDispData& d) { d.blocks.push_back(record); });
}

Kymo::ErrorStatus QorDbDispPropsOpening::setCustomBlockAt(int index,
                                                          const QorOpeningCustomBlock& record)
{
  // The index is judged before the record, so a call wrong in both answers eInvalidIndex.
  // Replacing keeps the number and order of the records.
  if (index < 0 || index >= customBlockCount())
    return Kymo::eInvalidIndex;
  if (!record.isValid() || !qorDispDataOpensAs<KyDbBlockTableRecord>(record.block))
    return Kymo::eInvalidInput;
  return changeOpeningDispData(
      *this, mData, [&](QorOpeningDispData& d) { d.blocks[std::size_t(index)] = record; });
}

Kymo::ErrorStatus QorDbDispPropsOpening::removeCustomBlock(int index)
{
  if (index < 0 || index >= customBlockCount())
    return Kymo::eInvalidIndex;
  // Later records move down by one: after removing index 1 of three, the former index 2 is index
  // 1. A loop that removes several should go from the highest index down.
  return changeOpeningDispData(
      *this, mData, [&](QorOpeningDispData& d) { d.blocks.erase(d.blocks.begin() + index); });
}

Kymo::ErrorStatus QorDbDispPropsOpening::removeLastCustomBlock()
{
  // With no records the index becomes -1, which removeCustomBlock answers with eInvalidIndex.
  return removeCustomBlock(customBlockCount() - 1);
}

std::vector<KyDbObjectId> QorDbDispPropsOpening::blocksFor(int component) const
{
  std::vector<KyDbObjectId> found;
  // With this switch on the answer is empty although the records stay stored, and turning it off
  // brings them back. Otherwise the blocks come in list order, and a block recorded twice for the
  // component appears twice.
  if (blockListSwitch())
    return found;
  for (const QorOpeningCustomBlock& record : mData.blocks)
    if (record.component == component)
      found.push_back(record.block);
  return found;
}

bool QorWindowSillData::isValid() const
{
  // The four values may be zero or negative; they only have to be finite.
  return std::isfinite(sillValue1) && std::isfinite(sillValue2) && std::isfinite(sillValue3) &&
         std::isfinite(sillValue4) && isOpeningSwitch(sillSwitch);
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue1(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue1 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue2(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue2 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue3(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue3 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillValue4(double value)
{
  return changeOpeningDispData(*this, mData, [&](QorWindowSillData& d) { d.sillValue4 = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowSillPlan::setSillSwitch(bool on)
{
  return changeOpeningDispData(*this, mData,
                               [&](QorWindowSillData& d) { d.sillSwitch = on ? 1 : 0; });
}

namespace {

/// The variants of door pattern kinds 2 and 3, the first the one a variant
/// out of the list becomes.
constexpr int kMuntinsKind2Variants[] = {5, 2};
// The two lists share no variant, so changing the kind alone always makes the variant invalid:
// kind 3 with variant 4, turned into kind 2, becomes variant 5, the first of that list.
constexpr int kMuntinsKind3Variants[] = {0, 1, 3, 4};

std::span<const int> muntinsVariants(int kind)
{
  // Any kind other than 3 gets the list of kind 2, so callers settle the kind first. The span
  // points at constants that live as long as the program, so it may be returned.
  if (kind == 3)
    return kMuntinsKind3Variants;
  return kMuntinsKind2Variants;
}

bool isMuntinsVariant(int kind, int variant)
{
  const std::span<const int> variants = muntinsVariants(kind);
  return std::find(variants.begin(), variants.end(), variant) != variants.end();
}

} // namespace

bool QorMuntinsBlock::isValid() const
{
  // The kind is tested before its variant, as the variant list is meaningful for kinds 2 and 3
  // only. count3 may be 0 while the other counts start at 1, and all five distances must be above
  // 0, whatever the pattern.
  return !name.empty() && blockMode >= 0 && blockMode <= 2 && pattern >= 0 && windowPattern >= 0 &&
         isOpeningSwitch(patternOption) && (doorPatternKind == 2 || doorPatternKind == 3) &&
         isMuntinsVariant(doorPatternKind, doorPatternVariant) && isMuntinsCount(count1, 1) &&
         isMuntinsCount(count2, 1) && isMuntinsCount(count3, 0) && isMuntinsCount(count4, 1) &&
         isMuntinsLength(distance1) && isMuntinsLength(distance2) && isMuntinsLength(distance3) &&
         isMuntinsLength(distance4) && isMuntinsLength(distance5) && isOpeningSwitch(switch1) &&
         isOpeningSwitch(switch2) && isOpeningSwitch(useMaterial) &&
         isOpeningSwitch(useMaterialComponent);
}

void QorMuntinsBlock::normaliseDoorPattern()
{
  // The kind is settled before the variant, because it selects the list the variant is looked up
  // in. Kind 7 with variant 3 becomes kind 2 and then variant 5; kind 3 with variant 5 becomes
  // variant 0; a pair that already fits is left alone.
  if (doorPatternKind != 2 && doorPatternKind != 3)
    doorPatternKind = 2;
  if (!isMuntinsVariant(doorPatternKind, doorPatternVariant))
    doorPatternVariant = muntinsVariants(doorPatternKind).front();
}

bool QorOpenFillerModelData::isValid() const
{
  // The size is tested before the loops, which bounds the pairwise comparison of names below.
  if (!isOpeningSwitch(muntinsSwitch) || muntins.size() > std::size_t(kMaximumMuntins))
    return false;
  for (std::size_t i = 0; i < muntins.size(); ++i) {
    if (!muntins[i].isValid())
      return false;
    // Comparing with the earlier blocks only is enough to cover each pair once. Names must be
    // unique, so two blocks alike in everything but the name are allowed.
    for (std::size_t j = 0; j < i; ++j)
      if (muntins[j].name == muntins[i].name)
        return false;
  }
  return true;
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::setMuntinsSwitch(bool on)
{
  return changeOpeningDispData(*this, mData,
                               [&](QorOpenFillerModelData& d) { d.muntinsSwitch = on ? 1 : 0; });
}

QorMuntinsBlock QorDbDispPropsDoorModel::muntinsBlockAt(int index) const
{
  return index >= 0 && index < muntinsBlockCount() ? mData.muntins[std::size_t(index)]
                                                   : QorMuntinsBlock{};
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::addMuntinsBlock(const QorMuntinsBlock& block)
{
  return changeOpeningDispData(*this, mData, [&](QorOpenFillerModelData& d) {
    // The door pattern is put right in the copy before the data is handed on. Nothing else is
    // adjusted: an empty name, or one already in the list, leaves data that isValid() rejects.
    d.muntins.push_back(block);
    d.muntins.back().normaliseDoorPattern();
  });
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::setMuntinsBlockAt(int index,
                                                             const QorMuntinsBlock& block)
{
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(*this, mData, [&](QorOpenFillerModelData& d) {
    // The old block is overwritten in the copy before names are compared, so a block may keep its
    // own name or take a new one, as long as no other block has it.
    QorMuntinsBlock& kept = d.muntins[std::size_t(index)];
    kept = block;
    kept.normaliseDoorPattern();
  });
}

Kymo::ErrorStatus QorDbDispPropsDoorModel::removeMuntinsBlock(int index)
{
  // Also covers the empty list, where no index is in range. As with custom blocks, the indices
  // after the removed one drop by one.
  if (index < 0 || index >= muntinsBlockCount())
    return Kymo::eInvalidIndex;
  return changeOpeningDispData(
      *this, mData, [&](QorOpenFillerModelData& d) { d.muntins.erase(d.muntins.begin() + index); });
}
