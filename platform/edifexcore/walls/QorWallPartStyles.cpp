// QorWallPartStyles.cpp - endcap styles, wall modifier styles and cleanup
// group definitions: their checks, setters and filing.
#include "QorWallPartStyles.h"

#include <algorithm>
#include <cmath>

#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"

// Registers three dictionary record classes for filing and guards every change to the data they
// hold. The setters share one path: the input is checked first, then write access is asked for,
// and only then is mData changed, so a refusal at either step leaves the record as it was. The
// isValid methods apply the same rules to a whole data struct, and one open-curve test serves both
// endcap outlines and modifier profiles.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbEndcapStyle, QorDbDictRecord, 129, "QOR_ENDCAP_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbEndcapStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWallModStyle, QorDbDictRecord, 129, "QOR_WALLMOD_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbWallModStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbCleanupGroupDef, QorDbDictRecord, 129,
                                   "QOR_CLEANUP_GROUP_DEF")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbCleanupGroupDef, QorDbDictRecord)

namespace {

/// An outline or profile a wall can be drawn with: segments, open ends.
bool isOpenCurve(const QorGeCompCurve2d* curve)
{
  // The null test comes first, so callers can pass the get() of an empty pointer.
  return curve && curve->numSegments() > 0 && !curve->isClosed();
}

} // namespace

bool QorEndcapComponent::isValid() const
{
  return componentIndex >= 0 && componentIndex <= QorEndcapStyleData::kMaxComponentIndex &&
         isOpenCurve(outline.get());
}

bool QorEndcapStyleData::isValid() const
{
  if (!std::isfinite(offset))
    return false;
  std::vector<int> indices;
  for (const auto& component : components) {
    if (!component.isValid())
      return false;
    indices.push_back(component.componentIndex);
  }
  // Sorting this copy brings duplicates side by side without moving the components, whose
  // positions callers use: indices 0, 3, 0 become 0, 0, 3 and are refused.
  std::sort(indices.begin(), indices.end());
  return std::adjacent_find(indices.begin(), indices.end()) == indices.end();
}

const QorGePolyline2d* QorDbEndcapStyle::componentAt(int index) const
{
  return index >= 0 && index < componentCount() ? mData.components[std::size_t(index)].outline.get()
                                                : nullptr;
}

int QorDbEndcapStyle::componentIndexAt(int index) const
{
  // A held component with a null outline also reads as -1, just like a position outside the list.
  return componentAt(index) ? mData.components[std::size_t(index)].componentIndex : -1;
}

Kymo::ErrorStatus QorDbEndcapStyle::addComponent(std::unique_ptr<QorGePolyline2d> outline,
                                                 int componentIndex)
{
  // The local owns the outline from here on, so each early return deletes it, a duplicate index or
  // refused write access included.
  QorEndcapComponent component{componentIndex, std::move(outline)};
  if (!component.isValid())
    return Kymo::eInvalidInput;
  if (std::any_of(mData.components.begin(), mData.components.end(),
                  [&](const auto& held) { return held.componentIndex == componentIndex; }))
    return Kymo::eDuplicateKey;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.components.push_back(std::move(component));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEndcapStyle::removeComponent(int index)
{
  if (!componentAt(index))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Later outlines move down one position: removing 1 of three makes the old 2 the new 1, so
  // positions kept by a caller go stale.
  mData.components.erase(mData.components.begin() + index);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEndcapStyle::setComponentAt(int index,
                                                   std::unique_ptr<QorGePolyline2d> outline)
{
  if (!componentAt(index))
    return Kymo::eInvalidIndex;
  // Reusing the index already held keeps indices unique, so no duplicate check is needed here.
  QorEndcapComponent component{componentIndexAt(index), std::move(outline)};
  if (!component.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.components[std::size_t(index)] = std::move(component);
  return Kymo::eOk;
}

int QorDbEndcapStyle::findComponent(int componentIndex) const
{
  for (int j = 0; j < componentCount(); ++j)
    if (componentIndexAt(j) == componentIndex)
      return j;
  return -1;
}

Kymo::ErrorStatus QorDbEndcapStyle::setOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.offset = offset;
  return Kymo::eOk;
}

bool QorWallModStyleData::isValid() const
{
  // Having no profile is valid here, though setProfile refuses null, so a profile once set can be
  // replaced but not cleared through it.
  return !profile || isOpenCurve(profile.get());
}

Kymo::ErrorStatus QorDbWallModStyle::setProfile(std::unique_ptr<QorGeCompCurve2d> profile)
{
  if (!isOpenCurve(profile.get()))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.profile = std::move(profile);
  return Kymo::eOk;
}

// The rule must be a field of this object's mData, since write access is asked for on this object
// before the reference is written.
Kymo::ErrorStatus QorDbCleanupGroupDef::setRule(int& rule, bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  rule = on ? 1 : 0;
  return Kymo::eOk;
}
