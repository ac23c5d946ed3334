// QorUiDocWallStyleCompEdit.cpp - the component edits of the wall style
// component document: each opens the current style for write under its
// drawing's document lock, changes it, closes it and then tells the views.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorDocumentLock.h"
#include "QorOverride.h"
#include "QorShortcuts.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorWallStyleComponentIds.h"

namespace {

constexpr unsigned kDocKeepOneComponent = 6749;

/// The component at `index`, or null outside the list.
QorWallStyleComp* editComponentAt(QorDbWallStyle& style, int index)
{
  return index >= 0 && index < style.componentCount() ? style.componentAt(index) : nullptr;
}

/// Runs the action on the properties as the wall display properties they are.
template <class Action> void withWallDisplay(QorDbDispProps& props, Action&& action)
{
  if (auto* plan = QorDbDispPropsWallPlan::cast(&props))
    action(*plan);
  else if (auto* model = QorDbDispPropsWallModel::cast(&props))
    action(*model);
}

/// The display components that wall component `index` has of its own.
std::vector<QorDispCompEnt*> editDisplayAt(const QorDbDispPropsWallPlan& props, int index)
{
  std::vector<QorDispCompEnt*> found;
  if (QorDispCompEnt* outline = props.entityAt(index))
    found.push_back(outline);
  if (QorDispCompHatch* hatch = props.hatchAt(index))
    found.push_back(hatch);
  return found;
}

std::vector<QorDispCompEnt*> editDisplayAt(const QorDbDispPropsWallModel& props, int index)
{
  QorDispCompEnt* outline = props.entityAt(index);
  return outline ? std::vector<QorDispCompEnt*>{outline} : std::vector<QorDispCompEnt*>{};
}

/// A name as display properties are matched by, letter case aside.
std::string editLowerName(const QorDbDictRecord& record)
{
  std::string name;
  record.getEntryName(name);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return name;
}

} // namespace

template <class Change> bool QorUiDocWallStyleCompBase::changeStyle(Change&& change)
{
  if (mCurrentStyle.isNull())
    return false;
  // The lock is given back after the style is closed.
  QorDocLockWrite lock(mCurrentDatabase);
  lock.lock(true);
  QorWallStyleAccess style(mCurrentStyle, KyDbOpenMode::eForWrite);
  return style && change(*style);
}

template <class Set> void QorUiDocWallStyleCompBase::setField(int index, bool notify, Set&& set)
{
  const bool changed = changeStyle([&](QorDbWallStyle& style) {
    QorWallStyleComp* component = editComponentAt(style, index);
    if (component)
      set(*component);
    return component != nullptr;
  });
  if (changed && notify)
    notifyStyleModified();
}

template <class Change> void QorUiDocWallStyleCompBase::changeDisplayProps(Change&& change)
{
  QorDocLockWrite lock(mCurrentDatabase);
  lock.lock(true);
  std::vector<KyDbObjectId> ids;
  {
    QorWallStyleAccess style(mCurrentStyle, KyDbOpenMode::eForRead);
    if (!style)
      return;
    for (int i = 0; i < style->overrideCount(); ++i)
      if (const auto* found = QorOverrideDispProps::cast(style->getOverride(i)))
        ids.push_back(found->dispPropsId());
  }
  // Properties that don't open are passed over.
  for (const KyDbObjectId id : ids)
    if (QorDocObjectAccess<QorDbDispProps> props(id, KyDbOpenMode::eForWrite); props)
      change(*props);
}

void QorUiDocWallStyleCompBase::setComponentWidth(int index, const QorInstanceBasedValue& value,
                                                  bool notify)
{
  setField(index, notify, [&](QorWallStyleComp& component) { component.setWidth(value); });
}

void QorUiDocWallStyleCompBase::setComponentEdgeOffset(int index,
                                                       const QorInstanceBasedValue& value,
                                                       bool notify)
{
  setField(index, notify, [&](QorWallStyleComp& component) { component.setEdgeOffset(value); });
}

void QorUiDocWallStyleCompBase::setComponentBottomElevation(int index, double offset, bool notify)
{
  setField(index, notify,
           [&](QorWallStyleComp& component) { component.bottomElevation().setOffset(offset); });
}

void QorUiDocWallStyleCompBase::setComponentTopElevation(int index, double offset, bool notify)
{
  setField(index, notify,
           [&](QorWallStyleComp& component) { component.topElevation().setOffset(offset); });
}

void QorUiDocWallStyleCompBase::setComponentBottomReference(int index, int code, bool notify)
{
  setField(index, notify,
           [&](QorWallStyleComp& component) { component.bottomElevation().setReference(code); });
}

void QorUiDocWallStyleCompBase::setComponentTopReference(int index, int code, bool notify)
{
  setField(index, notify,
           [&](QorWallStyleComp& component) { component.topElevation().setReference(code); });
}

void QorUiDocWallStyleCompBase::setComponentPriority(int index, int priority, bool notify)
{
  setField(index, notify, [&](QorWallStyleComp& component) { component.setPriority(priority); });
}

void QorUiDocWallStyleCompBase::setComponentName(int index, const std::string& name, bool notify)
{
  setField(index, notify, [&](QorWallStyleComp& component) { component.setName(name); });
}

void QorUiDocWallStyleCompBase::adjustEdgeOffset(int kind, double step, bool notify)
{
  // Only the base value moves: the part that follows the wall's width stays.
  const bool opened = changeStyle([&](QorDbWallStyle& style) {
    if (QorWallStyleComp* component = editComponentAt(style, mCurrentComponent)) {
      QorInstanceBasedValue& offset = component->edgeOffset();
      offset.setBaseValue(offset.baseValue() + (kind == 0 ? step : -step));
    }
    return true;
  });
  if (opened && notify)
    notifyStyleModified();
}

void QorUiDocWallStyleCompBase::increaseEdgeOffset(double step, bool notify)
{
  adjustEdgeOffset(0, step, notify);
}

void QorUiDocWallStyleCompBase::decreaseEdgeOffset(double step, bool notify)
{
  adjustEdgeOffset(1, step, notify);
}

void QorUiDocWallStyleCompBase::abutPreviousComponent(int index, bool notify)
{
  if (index <= 0)
    return;
  const bool changed = changeStyle([&](QorDbWallStyle& style) {
    const QorWallStyleComp* next = editComponentAt(style, index);
    QorWallStyleComp* previous = editComponentAt(style, index - 1);
    if (!next || !previous)
      return false;
    previous->edgeOffset().setBaseValue(next->edgeOffset().baseValue() + next->width().baseValue());
    return true;
  });
  if (changed && notify)
    notifyStyleModified();
}

bool QorUiDocWallStyleCompBase::insertComponent(std::unique_ptr<QorWallStyleComp> component,
                                                int after, bool notify)
{
  return insertAt(std::move(component), after, notify, mAutoOffset, -1);
}

bool QorUiDocWallStyleCompBase::insertAt(std::unique_ptr<QorWallStyleComp> component, int after,
                                         bool notify, bool hintFlag, int displayFrom)
{
  if (!component)
    return false;
  int position = 0;
  const bool inserted = changeStyle([&](QorDbWallStyle& style) {
    mCurrentComponent = std::max(mCurrentComponent, 0);
    // After the current component; in an empty style that is the first place.
    position = after >= 0 ? after + 1 : std::min(mCurrentComponent + 1, style.componentCount());
    // A copy keeps the id of its original, which the style refuses twice.
    int found = 0;
    if (style.findComponentById(component->id(), found) == Kymo::eOk)
      component->setId(qorFreeWallStyleComponentId(style));
    return style.insertComponent(position, std::move(component)) == Kymo::eOk;
  });
  if (!inserted)
    return false;
  insertDisplayComponents(position);
  if (displayFrom >= 0)
    changeDisplayProps(
        [&](QorDbDispProps& props) { copyDisplayComponents(displayFrom, props, position - 1); });
  if (notify) {
    CHint said;
    said.style = mCurrentStyle;
    said.index = position;
    said.flag = hintFlag;
    updateViews(nullptr, kHintComponentsInserted, &said);
  }
  if (mAutoOffset)
    abutPreviousComponent(position, notify);
  return true;
}

std::unique_ptr<QorWallStyleComp>
QorUiDocWallStyleCompBase::cloneOrCreateComponent(const QorWallStyleComp* component)
{
  return component ? component->clone() : std::make_unique<QorWallStyleComp>();
}

void QorUiDocWallStyleCompBase::addComponent(bool notify)
{
  std::unique_ptr<QorWallStyleComp> copy;
  const int current = std::max(mCurrentComponent, 0);
  bool copied = false;
  {
    QorWallStyleAccess style(mCurrentStyle, KyDbOpenMode::eForRead);
    if (!style)
      return;
    const QorWallStyleComp* original = std::as_const(*style).componentAt(current);
    copied = original != nullptr;
    copy = cloneOrCreateComponent(original);
  }
  insertAt(std::move(copy), -1, notify, false, copied ? current : -1);
}

void QorUiDocWallStyleCompBase::removeComponent(int index, bool notify)
{
  const int before = mCurrentComponent;
  const int removing = index == -1 ? mCurrentComponent : index;
  const bool removed = changeStyle([&](QorDbWallStyle& style) {
    if (style.componentCount() == 1) {
      qorShowWarning(qorEdifexText(kDocKeepOneComponent).c_str());
      return false;
    }
    return style.removeComponent(removing) == Kymo::eOk;
  });
  if (!removed)
    return;
  removeDisplayComponents(removing);
  mCurrentComponent = std::max(before - 1, 0);
  if (notify)
    sendIndex(nullptr, kHintComponentRemoved, before);
}

bool QorUiDocWallStyleCompBase::swapComponents(int first, int second)
{
  bool swapped = false;
  const bool opened = changeStyle([&](QorDbWallStyle& style) {
    swapped = editComponentAt(style, first) && editComponentAt(style, second) &&
              style.swapComponents(first, second) == Kymo::eOk;
    return true;
  });
  if (swapped)
    swapDisplayComponents(first, second);
  return opened;
}

void QorUiDocWallStyleCompBase::moveComponentUp(bool notify)
{
  if (mCurrentComponent <= 0 || mCurrentComponent >= componentCount())
    return;
  if (!swapComponents(mCurrentComponent, mCurrentComponent - 1))
    return;
  --mCurrentComponent;
  if (notify)
    sendIndex(nullptr, kHintComponentUp, mCurrentComponent);
}

void QorUiDocWallStyleCompBase::moveComponentDown(bool notify)
{
  if (mCurrentComponent < 0 || mCurrentComponent >= componentCount() - 1)
    return;
  if (!swapComponents(mCurrentComponent, mCurrentComponent + 1))
    return;
  ++mCurrentComponent;
  if (notify)
    sendIndex(nullptr, kHintComponentDown, mCurrentComponent);
}

void QorUiDocWallStyleCompBase::insertDisplayComponents(int position)
{
  changeDisplayProps([&](QorDbDispProps& props) {
    withWallDisplay(props, [&](auto& wall) {
      if (wall.insertComponentAt(position) != Kymo::eOk)
        return;
      for (QorDispCompEnt* made : editDisplayAt(wall, position))
        resetDisplayComponent(*made);
    });
  });
}

void QorUiDocWallStyleCompBase::removeDisplayComponents(int position)
{
  changeDisplayProps([&](QorDbDispProps& props) {
    withWallDisplay(props, [&](auto& wall) { wall.removeComponentAt(position); });
  });
}

void QorUiDocWallStyleCompBase::swapDisplayComponents(int first, int second)
{
  // Only the style's own properties: the representations' defaults serve
  // every other style too.
  changeDisplayProps([&](QorDbDispProps& props) {
    withWallDisplay(props, [&](auto& wall) { wall.swapComponents(first, second); });
  });
}

void QorUiDocWallStyleCompBase::copyDisplayComponents(int from, QorDbDispProps& properties,
                                                      int after)
{
  withWallDisplay(properties, [&](auto& wall) {
    for (const QorDispCompEnt* original : editDisplayAt(wall, from))
      copyDisplayComponent(properties, *original, after + 1);
  });
}

void QorUiDocWallStyleCompBase::copyDisplayComponent(QorDbDispProps& properties,
                                                     const QorDispCompEnt& component, int position)
{
  withWallDisplay(properties, [&](auto& wall) {
    for (QorDispCompEnt* target : editDisplayAt(wall, position))
      // An outline takes an outline's settings, a hatch a hatch's.
      if (target->isA() == component.isA())
        target->copyFrom(&component);
  });
}

void QorUiDocWallStyleCompBase::resetDisplayComponent(QorDispCompEnt& component) const
{
  component.resetToDefaults();
  component.setDatabaseDefaults(mCurrentDatabase);
  component.setUseMaterial(true);
  component.setUseMaterialComponent(true);
}

void QorUiDocWallStyleCompBase::copyDisplayComponentsFrom(QorDbDispProps& properties, int from,
                                                          int position)
{
  const std::string name = editLowerName(properties);
  const KyRxClass* kind = properties.isA();
  changeDisplayProps([&](QorDbDispProps& own) {
    if (own.isA() != kind || editLowerName(own) != name)
      return;
    withWallDisplay(properties, [&](auto& wall) {
      for (const QorDispCompEnt* original : editDisplayAt(wall, from))
        copyDisplayComponent(own, *original, position);
    });
  });
}
