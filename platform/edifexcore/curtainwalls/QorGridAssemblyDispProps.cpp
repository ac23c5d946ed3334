// QorGridAssemblyDispProps.cpp - the grid-assembly display properties, their
// checks and their filing in both formats.
#include "QorGridAssemblyDispProps.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorArrayFiling.h"
#include "QorDispCompArray.h"
#include "QorDispCompPairs.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorFilingConvention.h"
#include "QorGaComponentSet.h"

// Keeps the display properties of grid assemblies: outlines and hatches per component, custom
// block entries, and the separate values of the model, plan and sill. Setters of plain values edit
// a copy of one data struct through changeData and pass it to qorChangeDispData, so a struct is
// replaced as a whole. The base class files its entries followed by its component array; the
// derived classes leave the filing of their data to the macros. A component's outline and hatch
// are found by the number qorGaDispComponentIndex gives, which must match the order of the array.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsGridAssembly, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_GRID_ASSEMBLY")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsGridAssemblyModel, QorDbDispPropsGridAssembly, 129,
                                   "QOR_DISP_PROPS_GRID_ASSEMBLY_MODEL")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsGridAssemblyModel, QorDbDispPropsGridAssembly)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsGridAssemblyPlan, QorDbDispPropsGridAssembly, 129,
                                   "QOR_DISP_PROPS_GRID_ASSEMBLY_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsGridAssemblyPlan, QorDbDispPropsGridAssembly)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsWindowAssemblySillPlan, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_WINDOW_ASSEMBLY_SILL_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsWindowAssemblySillPlan, QorDbDispProps)

namespace {

// Flags are filed as integers, so a read value can be something other than 0 or 1.
bool isSwitch(int value)
{
  return value == 0 || value == 1;
}

template <class Data, class Apply>
Kymo::ErrorStatus changeData(QorDbDispProps& props, Data& data, Apply apply)
{
  // The change is applied to a copy; the stored data is still the old one when qorChangeDispData
  // receives both.
  Data changed = data;
  apply(changed);
  return qorChangeDispData(props, data, std::move(changed));
}

constexpr const char kDamagedComponents[] = "grid assembly display components are damaged";

} // namespace

bool QorGaCustomBlockEntry::isValid() const
{
  const auto switches = {planFlag,  entryFlag, hasPlacement, coupling,  flagsA[0],
                         flagsA[1], flagsA[2], flagsB[0],    flagsB[1], flagsB[2]};
  // Placement values have to be in range even when hasPlacement is 0. One range, 0 to 7, covers
  // the codes of all three axes.
  return kind >= kInfill && kind <= kInternalEdge &&
         std::all_of(switches.begin(), switches.end(), isSwitch) &&
         std::all_of(justification.begin(), justification.end(),
                     [](int code) { return code >= 0 && code <= kLastJustification; }) &&
         std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z) &&
         displayChoice >= 0 && displayChoice <= kLastDisplayChoice;
}

bool QorGaCustomBlockList::isValid() const
{
  // A filed count outside 0 to 256 is turned by fields() into 257 blank entries, so it is this
  // size test that refuses it: a count of 300 arrives here as 257.
  return entries.size() <= std::size_t(kMaximumEntries) &&
         std::all_of(entries.begin(), entries.end(),
                     [](const QorGaCustomBlockEntry& entry) { return entry.isValid(); });
}

bool QorGridAssemblyModelDispData::isValid() const
{
  return std::isfinite(length) && length > 0.0 && isSwitch(flag);
}

bool QorGridAssemblyPlanDispData::isValid() const
{
  // cutHeight() takes the first element without looking, so an empty list must not pass. A filed
  // count of 0 or 300 also arrives here as an empty list, because fields() drops counts that do
  // not fit.
  return !cutHeights.empty() && cutHeights.size() <= std::size_t(kMaximumCutHeights) &&
         std::all_of(cutHeights.begin(), cutHeights.end(),
                     [](double height) { return std::isfinite(height); }) &&
         isSwitch(firstFlag) && isSwitch(secondFlag);
}

// The shared level: its entries, then its display components.

QorDbDispPropsGridAssembly::QorDbDispPropsGridAssembly() : mComponents(qorMakeDispCompPairs(this))
{
}

void QorDbDispPropsGridAssembly::getDispComponents(std::vector<std::string>& names,
                                                   std::vector<QorDispComp*>& components) const
{
  qorListDispCompPairs(*mComponents, names, components);
}

int QorDbDispPropsGridAssembly::componentCount() const
{
  return qorDispCompPairCount(*mComponents);
}

Kymo::ErrorStatus QorDbDispPropsGridAssembly::setComponentCount(int count)
{
  return qorSetDispCompPairCount(*this, *mComponents, count);
}

QorDispCompEnt* QorDbDispPropsGridAssembly::entityAt(int component) const
{
  return qorDispCompPairEntity(*mComponents, component);
}

QorDispCompHatch* QorDbDispPropsGridAssembly::hatchAt(int component) const
{
  return qorDispCompPairHatch(*mComponents, component);
}

QorGaCustomBlockEntry QorDbDispPropsGridAssembly::customBlockEntryAt(int index) const
{
  if (index < 0 || index >= customBlockEntryCount())
    return {};
  // Handed out as a copy: edits to it reach the list only through setCustomBlockEntryAt.
  return mBlocks.entries[std::size_t(index)];
}

Kymo::ErrorStatus
QorDbDispPropsGridAssembly::addCustomBlockEntry(const QorGaCustomBlockEntry& entry)
{
  return changeData(*this, mBlocks,
                    [&](QorGaCustomBlockList& list) { list.entries.push_back(entry); });
}

Kymo::ErrorStatus
QorDbDispPropsGridAssembly::setCustomBlockEntryAt(int index, const QorGaCustomBlockEntry& entry)
{
  // The index is tested before changeData runs, because the lambda subscripts the list unchecked.
  if (index < 0 || index >= customBlockEntryCount())
    return Kymo::eInvalidIndex;
  return changeData(*this, mBlocks,
                    [&](QorGaCustomBlockList& list) { list.entries[std::size_t(index)] = entry; });
}

Kymo::ErrorStatus QorDbDispPropsGridAssembly::removeCustomBlockEntry(int index)
{
  if (index < 0 || index >= customBlockEntryCount())
    return Kymo::eInvalidIndex;
  return changeData(*this, mBlocks, [&](QorGaCustomBlockList& list) {
    // Later entries move down one: with four entries, removing index 1 makes the old 2 and 3 the
    // new 1 and 2. Remove several from the highest index down.
    list.entries.erase(list.entries.begin() + index);
  });
}

Kymo::ErrorStatus QorDbDispPropsGridAssembly::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorQdfOutLevel(
          filer, kCurrentVersion, [&] { return QorDbDispProps::qdfOutFields(filer); }, mBlocks);
      es != Kymo::eOk)
    return es;
  return mComponents->qdfOutFields(filer);
}

// The entries and the components are taken together, or neither.
Kymo::ErrorStatus QorDbDispPropsGridAssembly::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  QorGaCustomBlockList read = mBlocks;
  if (auto es = qorQdfInLevel(
          filer, kCurrentVersion, [&] { return QorDbDispProps::qdfInFields(filer); },
          [this](std::int16_t version) { setVersion(version); }, read);
      es != Kymo::eOk)
    return es;
  std::unique_ptr<QorImpArray> components;
  // The array is checked to fit the outline and hatch pairs before it is taken, as entityAt and
  // hatchAt look components up by pair.
  if (auto es = qorQdfReadCheckedArray(filer, kQorDispCompArrayName, qorFitsDispCompPairs,
                                       kDamagedComponents, components);
      es != Kymo::eOk)
    return es;
  // The constructor ties its array to this object; one that was just read needs the same before it
  // takes that one's place.
  components->setOwnerObject(this);
  mComponents = std::move(components);
  mBlocks = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsGridAssembly::dxfOutFields(KyDbDxfFiler* filer) const
{
  // File filers are turned away in both directions, so the groups written here are meant for other
  // kinds of DXF filer.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = qorDxfOutLevel(
          filer, "QorDbDispPropsGridAssembly", kCurrentVersion,
          [&] { return QorDbDispProps::dxfOutFields(filer); }, mBlocks);
      es != Kymo::eOk)
    return es;
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsGridAssembly::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  QorGaCustomBlockList read = mBlocks;
  if (auto es = qorDxfInLevel(
          filer, "QorDbDispPropsGridAssembly", kCurrentVersion,
          [&] { return QorDbDispProps::dxfInFields(filer); },
          [this](std::int16_t version) { setVersion(version); }, read);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInCheckedArray(filer, item, this, mComponents, qorFitsDispCompPairs, arrayStatus);
  });
  // An array error is looked at first, so it is the one reported even when the group loop ended
  // with a status of its own.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es == Kymo::eOk)
    mBlocks = std::move(read);
  return es;
}

// The model's and the plan's own values.

Kymo::ErrorStatus QorDbDispPropsGridAssemblyModel::setLength(double length)
{
  return changeData(*this, mData, [&](QorGridAssemblyModelDispData& d) { d.length = length; });
}

Kymo::ErrorStatus QorDbDispPropsGridAssemblyModel::setFlag(bool on)
{
  return changeData(*this, mData, [&](QorGridAssemblyModelDispData& d) { d.flag = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsGridAssemblyPlan::setCutHeights(std::vector<double> heights)
{
  // Moving out of heights inside the lambda relies on changeData calling it exactly once.
  return changeData(*this, mData,
                    [&](QorGridAssemblyPlanDispData& d) { d.cutHeights = std::move(heights); });
}

double QorDbDispPropsGridAssemblyPlan::cutHeight() const
{
  // Heights of 1200 and 2400 cut at 1200 with the second flag off and at 1000 with it on. front()
  // needs a list that is not empty, which isValid() demands.
  return secondFlag() ? QorGridAssemblyPlanDispData::kDefaultCutHeight : mData.cutHeights.front();
}

Kymo::ErrorStatus QorDbDispPropsGridAssemblyPlan::setFirstFlag(bool on)
{
  return changeData(*this, mData,
                    [&](QorGridAssemblyPlanDispData& d) { d.firstFlag = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsGridAssemblyPlan::setSecondFlag(bool on)
{
  return changeData(*this, mData,
                    [&](QorGridAssemblyPlanDispData& d) { d.secondFlag = on ? 1 : 0; });
}

Kymo::ErrorStatus QorDbDispPropsWindowAssemblySillPlan::setSillValue(int which, double value)
{
  // Ordered so that a 1-based number finds its member: 3 reads values[2], which is sillValue3. The
  // range test has to precede that subscript.
  double QorWindowSillData::*const values[] = {
      &QorWindowSillData::sillValue1, &QorWindowSillData::sillValue2,
      &QorWindowSillData::sillValue3, &QorWindowSillData::sillValue4};
  if (which < 1 || which > 4)
    return Kymo::eInvalidInput;
  return changeData(*this, mData, [&](QorWindowSillData& d) { d.*values[which - 1] = value; });
}

Kymo::ErrorStatus QorDbDispPropsWindowAssemblySillPlan::setSillSwitch(bool on)
{
  return changeData(*this, mData, [&](QorWindowSillData& d) { d.sillSwitch = on ? 1 : 0; });
}

// Where a component's outline and hatch are kept.

int qorGaDispComponentIndex(const QorGaComponentSet& set, const QorGeNestedGridInfillDef* infill)
{
  // Matched by address, not by content, so a copy of a definition from the set yields -1.
  for (int i = 0; i < set.infillCount(); ++i)
    if (set.infillAt(i) == infill)
      return i;
  return -1;
}

int qorGaDispComponentIndex(const QorGaComponentSet& set, const QorGeNestedGridEdgeDef* edge)
{
  // With 2 infills and 1 boundary edge, the boundary edge gets 2 + 0 = 2 and the second internal
  // edge 2 + 1 + 1 = 4; one more infill raises both by one.
  for (int i = 0; i < set.boundaryEdgeCount(); ++i)
    if (set.boundaryEdgeAt(i) == edge)
      return set.infillCount() + i;
  for (int i = 0; i < set.internalEdgeCount(); ++i)
    if (set.internalEdgeAt(i) == edge)
      return set.infillCount() + set.boundaryEdgeCount() + i;
  return -1;
}
