// QorDbWallStyle.cpp - wall style components, the style's component list,
// its widths and its filing; opening endcap styles.
#include "QorDbWallStyle.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Keeps a wall style as an ordered list of components it owns and works out how wide a wall of
// that style is. Edits check their arguments first and then run through change, which asks for
// write access before mData is touched, so a refused call leaves the style as it was. The width
// and edge queries all rest on edgeRange, which evaluates the components for a given wall width.
// Component ids stay unique: insertComponent refuses a second one, and isValid checks the whole
// list again for filed data.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWallStyle, QorDbDictRecord, 129, "QOR_WALL_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbWallStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpeningEndcapStyle, QorDbDictRecord, 129,
                                   "QOR_OPENING_ENDCAP_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbOpeningEndcapStyle, QorDbDictRecord)

QorWallStyleComp::QorWallStyleComp()
{
  // The bottom keeps its default, the baseline with offset 0, so a new component spans the full
  // height once the top refers to the wall's top.
  mTop.setReference(QorWallModifierElevation::kWallTop);
}

Kymo::ErrorStatus QorWallStyleComp::setWidth(const QorInstanceBasedValue& width)
{
  // The whole value is checked before it is copied, so a refusal keeps the old width.
  if (!width.isValid())
    return Kymo::eInvalidInput;
  mWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallStyleComp::setEdgeOffset(const QorInstanceBasedValue& offset)
{
  if (!offset.isValid())
    return Kymo::eInvalidInput;
  mEdgeOffset = offset;
  return Kymo::eOk;
}

bool QorWallStyleComp::isValid() const
{
  // The id is filed as an int but handed out as 16 bits. A filed 65537 would read as id 1 through
  // id(), so the range is tested on the raw member.
  return mId >= 0 && mId <= 0xFFFF && mWidth.isValid() && mEdgeOffset.isValid() &&
         mBottom.isValid() && mTop.isValid();
}

bool QorWallStyleData::isValid() const
{
  std::vector<std::uint16_t> ids;
  for (const auto& component : components) {
    // A null slot is how fields marks a damaged count, so it has to be tested before the component
    // is used.
    if (!component || !component->isValid())
      return false;
    ids.push_back(component->id());
  }
  // Sorting brings equal ids side by side for adjacent_find: 3, 1, 3 becomes 1, 3, 3 and is
  // refused. The copy is sorted, so the components keep their order.
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

template <class Change> Kymo::ErrorStatus QorDbWallStyle::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

const QorWallStyleComp* QorDbWallStyle::componentAt(int index) const
{
  return index >= 0 && index < componentCount() ? mData.components[std::size_t(index)].get()
                                                : nullptr;
}

QorWallStyleComp* QorDbWallStyle::componentAt(int index)
{
  // as_const picks the const overload; without it this method would call itself without end. The
  // index is tested first, so a bad one never asks for write access.
  if (!std::as_const(*this).componentAt(index) || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  return mData.components[std::size_t(index)].get();
}

Kymo::ErrorStatus QorDbWallStyle::addComponent(std::unique_ptr<QorWallStyleComp> component)
{
  return insertComponent(componentCount(), std::move(component));
}

Kymo::ErrorStatus QorDbWallStyle::insertComponent(int index,
                                                  std::unique_ptr<QorWallStyleComp> component)
{
  if (!component || !component->isValid())
    return Kymo::eInvalidInput;
  // An index equal to the count is allowed and appends, which is what addComponent relies on.
  if (index < 0 || index > componentCount())
    return Kymo::eInvalidIndex;
  if (int found = 0; findComponentById(component->id(), found) == Kymo::eOk)
    return Kymo::eDuplicateKey;
  // The component is moved inside the lambda, so when write access is refused it is still held by
  // the parameter and is deleted on return.
  return change(
      [&] { mData.components.insert(mData.components.begin() + index, std::move(component)); });
}

Kymo::ErrorStatus QorDbWallStyle::removeComponent(int index)
{
  if (!std::as_const(*this).componentAt(index))
    return Kymo::eInvalidIndex;
  // Erasing destroys the component and moves the later ones down by one, so indexes held past this
  // position no longer fit.
  return change([&] { mData.components.erase(mData.components.begin() + index); });
}

Kymo::ErrorStatus QorDbWallStyle::swapComponents(int first, int second)
{
  if (!std::as_const(*this).componentAt(first) || !std::as_const(*this).componentAt(second))
    return Kymo::eInvalidIndex;
  return change([&] {
    // The owning pointers trade places and the components stay where they are in memory, so
    // pointers to them still hold.
    std::swap(mData.components[std::size_t(first)], mData.components[std::size_t(second)]);
  });
}

Kymo::ErrorStatus QorDbWallStyle::findComponentById(std::uint16_t id, int& index) const
{
  for (int i = 0; i < componentCount(); ++i) {
    // Slots are used without a null test, which rests on insertComponent refusing null. index is
    // written on a match and otherwise left alone.
    if (mData.components[std::size_t(i)]->id() == id) {
      index = i;
      return Kymo::eOk;
    }
  }
  return Kymo::eKeyNotFound;
}

Kymo::ErrorStatus QorDbWallStyle::setEndcapStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbEndcapStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.endcapStyleId = id; });
}

Kymo::ErrorStatus QorDbWallStyle::setDefaultOes(int kind, KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbOpeningEndcapStyle>(id); es != Kymo::eOk)
    return es;
  // kind is not range-checked here; the public setters pass the OpeningKind values 0 to 3. The
  // slot also fixes the filing code, 341 + kind, so the enumerators must keep their numbers.
  return change([&] { mData.defaultOes[std::size_t(kind)] = id; });
}

namespace {

/// The lowest and highest edge of the components; the wall's own band without any.
std::pair<double, double> edgeRange(const QorWallStyleData& data, double wallWidth)
{
  if (data.components.empty())
    return {0.0, wallWidth};
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const auto& component : data.components) {
    const double edge = component->edgeOffset().evaluate(wallWidth);
    const double other = edge + component->width().evaluate(wallWidth);
    // Both ends go into both limits because a negative width puts the other edge below the first.
    // For a wall of 100, bands 0 to 100 and -20 to 0 give -20 and 100, so widthFor returns 120.
    // Gaps between bands count as width.
    low = std::min({low, edge, other});
    high = std::max({high, edge, other});
  }
  return {low, high};
}

} // namespace

double QorDbWallStyle::widthFor(double wallWidth) const
{
  const auto [low, high] = edgeRange(mData, wallWidth);
  return high - low;
}

double QorDbWallStyle::firstEdgeOffset(double wallWidth) const
{
  return edgeRange(mData, wallWidth).second;
}

double QorDbWallStyle::secondEdgeOffset(double wallWidth) const
{
  return edgeRange(mData, wallWidth).first;
}

bool QorDbWallStyle::allowsWallWidth() const
{
  // The flags alone are read and nothing is evaluated. An empty list counts as following the wall
  // because edgeRange then returns the wall's own width.
  return mData.components.empty() ||
         std::any_of(mData.components.begin(), mData.components.end(), [](const auto& component) {
           return component->width().usesBaseWidth() || component->edgeOffset().usesBaseWidth();
         });
}

Kymo::ErrorStatus QorDbOpeningEndcapStyle::setEndcapStyleId(int slot, KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbEndcapStyle>(id); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.endcapStyleIds[std::size_t(slot)] = id;
  return Kymo::eOk;
}
