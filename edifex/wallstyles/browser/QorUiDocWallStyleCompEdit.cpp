// QorUiDocWallStyleCompEdit.cpp - the component edits of the wall style
// component document: each opens the current style for write under its
// drawing's document lock, changes it, closes it and then tells the views.
#include <algorithm>
#include <utility>

#include "EdifexApp.h"
#include "QorDbWallStyle.h"
#include "QorDocumentLock.h"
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
  return insertAt(std::move(component), after, notify, mAutoOffset);
}

bool QorUiDocWallStyleCompBase::insertAt(std::unique_ptr<QorWallStyleComp> component, int after,
                                         bool notify, bool hintFlag)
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

void QorUiDocWallStyleCompBase::addComponent(bool notify)
{
  std::unique_ptr<QorWallStyleComp> copy;
  {
    QorWallStyleAccess style(mCurrentStyle, KyDbOpenMode::eForRead);
    if (!style)
      return;
    const QorWallStyleComp* current =
        std::as_const(*style).componentAt(std::max(mCurrentComponent, 0));
    copy = current ? current->clone() : std::make_unique<QorWallStyleComp>();
  }
  insertAt(std::move(copy), -1, notify, false);
}

void QorUiDocWallStyleCompBase::removeComponent(int index, bool notify)
{
  const int before = mCurrentComponent;
  const bool removed = changeStyle([&](QorDbWallStyle& style) {
    if (style.componentCount() == 1) {
      qorShowWarning(qorEdifexText(kDocKeepOneComponent).c_str());
      return false;
    }
    return style.removeComponent(index == -1 ? mCurrentComponent : index) == Kymo::eOk;
  });
  if (!removed)
    return;
  mCurrentComponent = std::max(before - 1, 0);
  if (notify)
    sendIndex(nullptr, kHintComponentRemoved, before);
}

bool QorUiDocWallStyleCompBase::swapComponents(int first, int second)
{
  return changeStyle([&](QorDbWallStyle& style) {
    if (editComponentAt(style, first) && editComponentAt(style, second))
      style.swapComponents(first, second);
    return true;
  });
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
