// QorDbDispPropsDimGroup.cpp - the display properties of dimension groups,
// their checks and filing, and the groups' plan representation.
#include "QorDbDispPropsDimGroup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"
#include "QorZelmClass.h"
#include "QorZelmCoreApp.h"

// Holds what each chain of a dimension group measures and how the group draws, and registers the
// plan representation that uses these settings. Setters pass an edit of mData to qorZelmChange,
// and isValid states the rules for the whole value. What isValid cannot judge is tested in the
// setters first: chain indexes, the status for a bad, repeated or absent key, and the class and
// drawing of an id. The representation names the group and its properties as its classes, and adds
// dimension styles to the objects it collects.
QOR_ZELM_DEFINE_CLASS(QorDbDispPropsDimGroup, QorDbDispProps, 129, "QOR_DISP_PROPS_DIM_GROUP")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsDimGroup, QorDbDispProps)

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepDimGroupPlan, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepDimGroupPlan; }, "QOR_DISP_REP_DIM_GROUP_PLAN",
    kQorZelmCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepDimGroupPlan, QorDbDispRep, gQorZelmCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepDimGroupPlan, QorDbDispRep)

namespace {

constexpr int kDimGroupPlanCategory = 1;
constexpr unsigned kDimStyleClassText = 102;

bool dimPropsIsKey(const std::string& key)
{
  // More than four characters are required, so the bare prefix is no key. "QOR_AB2" passes, while
  // "QOR_Ab2" fails at the "b". The parameter is unsigned char because std::isupper and
  // std::isdigit are undefined for negative values other than EOF, which a plain char may hold.
  return key.size() > 4 && key.starts_with("QOR_") && std::ranges::all_of(key, [](unsigned char c) {
           return std::isupper(c) || std::isdigit(c) || c == '_';
         });
}

} // namespace

bool QorDimGroupDispData::isValid() const
{
  // Duplicates are sought in a sorted copy because adjacent_find compares neighbours only: keys A,
  // B, A become A, A, B and the pair shows. The chain's own list keeps the order in which keys
  // were added.
  const auto chainValid = [](const QorDimChainProps& chain) {
    std::vector<std::string> sorted = chain.keys;
    std::ranges::sort(sorted);
    return std::isfinite(chain.offset) && std::ranges::all_of(chain.keys, dimPropsIsKey) &&
           std::ranges::adjacent_find(sorted) == sorted.end();
  };
  // The switches are stored as integers, so a value such as 2 can be held and has to be refused
  // here.
  const auto isSwitch = [](int value) { return value == 0 || value == 1; };
  // The damaged flag, which the filing helpers receive, makes the whole value invalid whatever the
  // other fields hold. Zero is allowed for the distance but not for the extension length or the
  // scale. A chain offset need only be finite, so it may be negative.
  return !damaged && !chains.empty() && chains.size() <= std::size_t(kMaxChains) &&
         std::ranges::all_of(chains, chainValid) && std::isfinite(distance) && distance >= 0.0 &&
         isSwitch(hasDistance) && isSwitch(extensionLineMode) && std::isfinite(extensionLength) &&
         extensionLength > 0.0 && isSwitch(openingHeight) && std::isfinite(dimensionScale) &&
         dimensionScale > 0.0;
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setChainCount(int count)
{
  // The range is tested before the edit because resize runs inside it: a count of -1 cast to
  // size_t would ask for an enormous vector before isValid could refuse it. Going from 3 chains to
  // 1 drops the last two with their keys and offsets; growing adds chains with no keys and an
  // offset of 500.
  if (count < 1 || count > QorDimGroupDispData::kMaxChains)
    return Kymo::eInvalidInput;
  return qorZelmChange(*this, mData,
                       [&](QorDimGroupDispData& d) { d.chains.resize(std::size_t(count)); });
}

std::vector<std::string> QorDbDispPropsDimGroup::contentsKeys(int chain) const
{
  if (chain < 0 || chain >= chainCount())
    return {};
  // The caller gets a copy, so changing it does not alter the chain.
  return mData.chains[std::size_t(chain)].keys;
}

bool QorDbDispPropsDimGroup::hasContentsKey(int chain, const std::string& key) const
{
  if (chain < 0 || chain >= chainCount())
    return false;
  const std::vector<std::string>& keys = mData.chains[std::size_t(chain)].keys;
  return std::ranges::find(keys, key) != keys.end();
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::addContentsKey(int chain, const std::string& key)
{
  // The index comes first because hasContentsKey answers false for a missing chain, which would
  // let the edit below subscript outside the vector. The tests also fix which status wins: a
  // malformed key gives eInvalidInput.
  if (chain < 0 || chain >= chainCount())
    return Kymo::eInvalidIndex;
  if (!dimPropsIsKey(key))
    return Kymo::eInvalidInput;
  if (hasContentsKey(chain, key))
    return Kymo::eDuplicateKey;
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) {
    d.chains[std::size_t(chain)].keys.push_back(key);
  });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::removeContentsKey(int chain, const std::string& key)
{
  if (chain < 0 || chain >= chainCount())
    return Kymo::eInvalidIndex;
  // There is no test of the key's form here: a malformed key is simply not found.
  if (!hasContentsKey(chain, key))
    return Kymo::eKeyNotFound;
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) {
    std::erase(d.chains[std::size_t(chain)].keys, key);
  });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setHostDimStyleId(KyDbObjectId id)
{
  if (!id.isNull() && !qorDispDataOpensAs<KyDbDimStyleTableRecord>(id))
    return Kymo::eWrongObjectType;
  // The drawings are compared only when database() gives one; without it, a style record of any
  // drawing passes this test.
  if (!id.isNull() && database() && id.database() != database())
    return Kymo::eWrongDatabase;
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.hostDimStyle = id; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setLayer(const std::string& name)
{
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.layer = name; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setDistance(double distance)
{
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.distance = distance; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setHasDistance(bool on)
{
  // Storing exactly 1 or 0 keeps the field within what isSwitch accepts.
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.hasDistance = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setExtensionLineMode(int mode)
{
  // Unlike the bool switches, the mode is stored as given, so isValid has to turn away a 2.
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.extensionLineMode = mode; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setExtensionLineLength(double length)
{
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.extensionLength = length; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setDimensionScale(double scale)
{
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.dimensionScale = scale; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setOpeningHeight(bool on)
{
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d.openingHeight = on ? 1 : 0; });
}

std::vector<double> QorDbDispPropsDimGroup::chainOffsets() const
{
  std::vector<double> offsets;
  for (const QorDimChainProps& chain : mData.chains)
    offsets.push_back(chain.offset);
  return offsets;
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::copyFrom(const KyRxObject* other)
{
  // The base part is copied first, and its failure ends the copy before mData is touched.
  if (auto es = QorDbDispProps::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorDbDispPropsDimGroup::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The whole value is assigned, its damaged flag included, so data copied from a damaged source
  // does not meet isValid.
  return qorZelmChange(*this, mData, [&](QorDimGroupDispData& d) { d = source->mData; });
}

Kymo::ErrorStatus QorDbDispPropsDimGroup::setChainOffset(int chain, double offset)
{
  // The edit subscripts without a bounds check, so the index must be settled here; whether the
  // offset is finite is left to isValid.
  if (chain < 0 || chain >= chainCount())
    return Kymo::eInvalidIndex;
  return qorZelmChange(
      *this, mData, [&](QorDimGroupDispData& d) { d.chains[std::size_t(chain)].offset = offset; });
}

const KyRxClass* QorDbDispRepDimGroupPlan::objectClass() const
{
  return QorDbDimensionGroup::desc();
}

const KyRxClass* QorDbDispRepDimGroupPlan::dispPropsClass() const
{
  return QorDbDispPropsDimGroup::desc();
}

void QorDbDispRepDimGroupPlan::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                             std::vector<std::string>& names) const
{
  // The base class collects first, for every object including null; the rest applies to dimension
  // styles alone.
  QorDbDispRep::collectObject(object, ids, names);
  if (!object || !QorDbDimensionStyle::cast(object))
    return;
  std::string name;
  // The class's display name stands in when the string cannot be loaded.
  if (!qorZelmLoadString(kDimStyleClassText, name))
    qorGetClassDisplayName(QorDbDimensionStyle::desc(), name);
  // Both lists grow together so that an id and its name share one index.
  ids.push_back(object->objectId());
  names.push_back(name);
}

Kymo::ErrorStatus QorDbDispRepDimGroupPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kDimGroupPlanCategory, name);
}

const KyRxClass* qorDimGroupDispRepClass()
{
  return QorDbDispRepDimGroupPlan::desc();
}
