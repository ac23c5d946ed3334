// QorGridAssemblyDispProps.h - the display properties of curtain walls,
// curtain-wall units and window assemblies: an outline and a hatch per
// component of the assembly's component set, custom block entries, the
// model's length and flag, the plan's cut heights and flags, and the sill a
// window assembly's plan draws. Setters refuse what is out of range,
// nothing changed.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"
#include "QorDbDispProps.h"
#include "QorDispComp.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"
#include "QorImpArray.h"
#include "QorOpeningDispProps.h"

class QorGaComponentSet;
class QorGeNestedGridEdgeDef;
class QorGeNestedGridInfillDef;

/// A block drawn on the members or panels of one component: which component
/// (by kind and name), and, when it places a block, where and how.
struct QOR_EDIFEX_API QorGaCustomBlockEntry {
  enum Kind : int { kInfill = 0, kBoundaryEdge = 1, kInternalEdge = 2 };
  static constexpr int kLastJustification = 7;
  static constexpr int kLastDisplayChoice = 3;
  std::string displayName;
  std::string componentName;
  int kind = kInfill;
  /// 1: the entry belongs to a plan; its block is two-dimensional.
  int planFlag = 0;
  int entryFlag = 0;
  /// 1: the entry places `block`; the values below are read only then.
  int hasPlacement = 0;
  KyDbObjectId block;
  std::array<int, 3> flagsA{};
  std::array<int, 3> flagsB{};
  int coupling = 0;
  /// X 0, 1 or 2; Y 2, 3 or 4; Z 5, 6 or 7 (the codes of the custom-block dialog).
  std::array<int, 3> justification{0, 3, 7};
  KyGeVector3d offset;
  /// 0 to 3: how a plan entry shows its block.
  int displayChoice = 0;

  /// A plan entry's block lies in the plan: no Z to place it by.
  bool isTwoDimensional() const { return planFlag != 0; }
  bool isValid() const;
  bool operator==(const QorGaCustomBlockEntry&) const = default;
  template <class F> void fields(F& f);
};

/// The entries of one representation, in the order the pages list them.
struct QOR_EDIFEX_API QorGaCustomBlockList {
  static constexpr int kMaximumEntries = 256;
  std::vector<QorGaCustomBlockEntry> entries;
  bool isValid() const;
  bool operator==(const QorGaCustomBlockList&) const = default;
  template <class F> void fields(F& f);
};

struct QOR_EDIFEX_API QorGridAssemblyModelDispData {
  /// Positive; kept for the model page, the drawing takes nothing from it.
  double length = 100.0;
  int flag = 0;
  bool isValid() const;
  bool operator==(const QorGridAssemblyModelDispData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, length);
    f.integer(171, flag);
  }
};

struct QOR_EDIFEX_API QorGridAssemblyPlanDispData {
  static constexpr double kDefaultCutHeight = 1000.0;
  static constexpr int kMaximumCutHeights = 256;
  /// Element 0 the cut height, then the cut planes; never empty, all finite.
  std::vector<double> cutHeights{kDefaultCutHeight};
  /// Kept for the cut-plane page; the drawing takes nothing from it.
  int firstFlag = 1;
  /// 1: the plan cuts at the default height instead of its own.
  int secondFlag = 0;
  bool isValid() const;
  bool operator==(const QorGridAssemblyPlanDispData&) const = default;
  template <class F> void fields(F& f);
};

/// What the model and plan properties share: per component of the
/// assembly's component set (infills, then boundary edges, then internal
/// edges, each in the set's order) an outline and a hatch, and the custom
/// block entries.
class QOR_EDIFEX_API QorDbDispPropsGridAssembly : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsGridAssembly, 41)

public:
  QorDbDispPropsGridAssembly();
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  int componentCount() const;
  /// Grows the list to `count` components (at most 65535), new outlines
  /// shown, new hatches off.
  Kymo::ErrorStatus setComponentCount(int count);
  /// Null for a component without display components of its own.
  QorDispCompEnt* entityAt(int component) const;
  QorDispCompHatch* hatchAt(int component) const;

  int customBlockEntryCount() const { return int(mBlocks.entries.size()); }
  /// A default entry outside 0 to count - 1.
  QorGaCustomBlockEntry customBlockEntryAt(int index) const;
  /// Appends the entry; refused when out of range or past 256 entries.
  Kymo::ErrorStatus addCustomBlockEntry(const QorGaCustomBlockEntry& entry);
  /// Writes the entry at the index (eInvalidIndex outside the list).
  Kymo::ErrorStatus setCustomBlockEntryAt(int index, const QorGaCustomBlockEntry& entry);
  Kymo::ErrorStatus removeCustomBlockEntry(int index);
  const QorGaCustomBlockList& customBlocks() const { return mBlocks; }

private:
  QorGaCustomBlockList mBlocks;
  std::unique_ptr<QorImpArray> mComponents;
};

class QOR_EDIFEX_API QorDbDispPropsGridAssemblyModel : public QorDbDispPropsGridAssembly {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsGridAssemblyModel, 41)

public:
  double length() const { return mData.length; }
  /// Refuses a length at or below 0 or not finite.
  Kymo::ErrorStatus setLength(double length);
  bool flag() const { return mData.flag != 0; }
  Kymo::ErrorStatus setFlag(bool on);
  const QorGridAssemblyModelDispData& data() const { return mData; }

private:
  QorGridAssemblyModelDispData mData;
};

class QOR_EDIFEX_API QorDbDispPropsGridAssemblyPlan : public QorDbDispPropsGridAssembly {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsGridAssemblyPlan, 41)

public:
  /// The array the cut-plane page edits: element 0 the cut height, then the
  /// cut planes.
  const std::vector<double>& cutHeights() const { return mData.cutHeights; }
  /// The same array, for a list that edits its heights in place (never its size).
  std::vector<double>& cutPlaneHeights() { return mData.cutHeights; }
  /// Refuses an empty array, more than 256 heights or one not finite.
  Kymo::ErrorStatus setCutHeights(std::vector<double> heights);
  /// Where the plan cuts: element 0, or the default while the second flag is on.
  double cutHeight() const;
  bool firstFlag() const { return mData.firstFlag != 0; }
  Kymo::ErrorStatus setFirstFlag(bool on);
  bool secondFlag() const { return mData.secondFlag != 0; }
  Kymo::ErrorStatus setSecondFlag(bool on);
  const QorGridAssemblyPlanDispData& data() const { return mData; }

private:
  QorGridAssemblyPlanDispData mData;
};

/// A window assembly's sill in plan: past its start (1) and end (2), out
/// from the wall's face (3) and back under the frame (4), and the switch
/// that draws it; the same values as a window's sill.
class QOR_EDIFEX_API QorDbDispPropsWindowAssemblySillPlan : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsWindowAssemblySillPlan, 41)

public:
  double sillValue1() const { return mData.sillValue1; }
  double sillValue2() const { return mData.sillValue2; }
  double sillValue3() const { return mData.sillValue3; }
  double sillValue4() const { return mData.sillValue4; }
  bool sillSwitch() const { return mData.sillSwitch != 0; }
  /// Each refuses a value not finite.
  Kymo::ErrorStatus setSillValue(int which, double value);
  Kymo::ErrorStatus setSillSwitch(bool on);
  const QorWindowSillData& data() const { return mData; }

private:
  QorWindowSillData mData;
};

/// The index the properties keep a component's outline and hatch at: its
/// place in the set, infills first, then boundary and internal edges; -1
/// for a component not in the set.
QOR_EDIFEX_API int qorGaDispComponentIndex(const QorGaComponentSet& set,
                                           const QorGeNestedGridInfillDef* infill);
QOR_EDIFEX_API int qorGaDispComponentIndex(const QorGaComponentSet& set,
                                           const QorGeNestedGridEdgeDef* edge);

template <class F> void QorGaCustomBlockEntry::fields(F& f)
{
  f.text(1, displayName);
  f.text(2, componentName);
  f.integer(70, kind);
  f.integer(71, planFlag);
  f.integer(72, entryFlag);
  f.integer(73, hasPlacement);
  f.id(340, block);
  for (int& value : flagsA)
    f.integer(74, value);
  for (int& value : flagsB)
    f.integer(75, value);
  f.integer(76, coupling);
  for (int& value : justification)
    f.integer(77, value);
  f.vector(140, offset);
  f.integer(78, displayChoice);
}

template <class F> void QorGaCustomBlockList::fields(F& f)
{
  int count = static_cast<int>(entries.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= kMaximumEntries;
  if constexpr (!F::kWrites)
    entries.resize(fits ? std::size_t(count) : 0);
  for (QorGaCustomBlockEntry& entry : entries)
    entry.fields(f);
  if constexpr (!F::kWrites) {
    // Marks the list out of range for the reader's check.
    if (!fits)
      entries.assign(std::size_t(kMaximumEntries) + 1, {});
  }
}

template <class F> void QorGridAssemblyPlanDispData::fields(F& f)
{
  int count = static_cast<int>(cutHeights.size());
  f.integer(91, count);
  const bool fits = count >= 1 && count <= kMaximumCutHeights;
  if constexpr (!F::kWrites)
    cutHeights.assign(fits ? std::size_t(count) : 0, 0.0);
  for (double& height : cutHeights)
    f.real(41, height);
  f.integer(172, firstFlag);
  f.integer(173, secondFlag);
}
