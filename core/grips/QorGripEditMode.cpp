// QorGripEditMode.cpp - edit modes of grips and the dynamic constraint switch.
#include "QorGripEditMode.h"

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"

// Cycles a grip through its edit modes and links typed values to the parts of a constraint.
// prepare() counts the modes and fills in missing constraints, so it has to run before nextMode
// and previousMode can wrap correctly. Each mode change calls leaveMode with the old key still
// current and enterMode with the new one. Separately, the dynamic constraint switch maps setters
// to part numbers and forwards an offset to the constraint's setPart.
KYRX_DEFINE_MEMBERS(QorGripDynamicConstraintSwitch, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorGripDynamicConstraintSwitch, KyRxObject, gQorCoreModule, -1, -1);

// ---- mode data ----

bool QorGripEditModeData::setCursorBitmap(int id, const std::string& module)
{
  // Id and module are stored even when the result is false, so callers should ask
  // hasCursorBitmap() before using them.
  mCursorBitmapId = id;
  mCursorBitmapModule = module;
  mHasCursorBitmap = id > 0 && !module.empty();
  return mHasCursorBitmap;
}

QorGripDimensions* QorGripEditModeData::dimensionSetAt(int index) const
{
  return index >= 0 && index < dimensionSetCount() ? mDimensions[std::size_t(index)] : nullptr;
}

// ---- the switch ----

Kymo::ErrorStatus QorGripEditModeSwitchBase::nextMode()
{
  if (!mActive)
    return Kymo::eInvalidInput;
  leaveMode();
  // The current mode starts at -1, so the first step lands on 0. Wrapping relies on keys running
  // from 0 without gaps.
  if (++mCurrentMode >= mModeCount)
    mCurrentMode = 0;
  enterMode();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripEditModeSwitchBase::previousMode()
{
  if (!mActive)
    return Kymo::eInvalidInput;
  leaveMode();
  // With three modes, 0 steps to -1 and wraps to 2; the starting value -1 steps to -2 and also
  // gives 2.
  if (--mCurrentMode <= -1)
    mCurrentMode = mModeCount - 1;
  return enterMode();
}

Kymo::ErrorStatus QorGripEditModeSwitchBase::setMode(int key)
{
  if (!mActive || !mModes.contains(key))
    return Kymo::eInvalidInput;
  leaveMode();
  mCurrentMode = key;
  enterMode();
  return Kymo::eOk;
}

int QorGripEditModeSwitchBase::dimensionSetCount(int key) const
{
  const auto it = mModes.find(key);
  return it == mModes.end() ? 0 : it->second->dimensionSetCount();
}

QorGripDimensions* QorGripEditModeSwitchBase::dimensionSetAt(int key, int index) const
{
  const auto it = mModes.find(key);
  return it == mModes.end() ? nullptr : it->second->dimensionSetAt(index);
}

const char* QorGripEditModeSwitchBase::toolTip(KyDbGripData* record)
{
  // The static buffer keeps the returned pointer alive after the call, but the next call, even on
  // another switch, overwrites the text.
  static std::string text;
  text = mGrip->toolTip(record);
  if (mModes.size() >= 2) {
    text += '\n';
    text += qorCoreMessage(mModes.size() == 2 ? 13843 : 13842);
    text += '\n';
    for (const auto& [key, mode] : mModes)
      if (!mode->modeText().empty())
        text += "  - " + mode->modeText() + "\n";
  }
  return text.c_str();
}

Kymo::ErrorStatus QorGripEditModeSwitchBase::prepare()
{
  mModeCount = int(mModes.size());
  if (mModeCount == 0)
    return Kymo::eInvalidInput;
  // An initial mode outside the range falls back to 0: with three modes, 5 becomes 0. This must
  // precede the loop, which compares each key with it.
  if (mInitialMode < 0 || mInitialMode >= mModeCount)
    mInitialMode = 0;
  for (const auto& [key, mode] : mModes) {
    if (!mode->constraint())
      mode->setConstraint(std::make_shared<QorGripConstraintNone>(mGrip));
    for (int i = 0; i < mode->dimensionSetCount(); ++i)
      mode->dimensionSetAt(i)->setSwitchedOff(key != mInitialMode);
  }
  return Kymo::eOk;
}

int QorGripEditModeSwitchBase::gripOpStatus(int status)
{
  if (status == 0)
    onDragStart();
  else if (status == 1 || status == 2)
    onDragEnd();
  else
    return status;
  return 0;
}

// ---- the dynamic constraint switch ----

void QorGripDynamicConstraintSwitch::addSetter(int part, QorGripDimSetValue* setter)
{
  // emplace refuses a setter already in the map, so neither its part nor its link to the switch is
  // changed.
  if (mParts.emplace(setter, part).second)
    setter->setDynamicConstraintSwitch(this);
}

int QorGripDynamicConstraintSwitch::indexOf(const QorGripDimSetValue* setter) const
{
  const auto it = mParts.find(setter);
  return it == mParts.end() ? -1 : it->second;
}

void QorGripDynamicConstraintSwitch::activate(QorGripDimSetValue* setter,
                                              const KyGeVector3d& offset)
{
  mCurrentPart = indexOf(setter);
  // A part may itself be numbered -1, the value indexOf also gives for an unknown setter, so the
  // map is asked as well.
  const bool known = mCurrentPart != -1 || mParts.contains(setter);
  mLastOffset = known ? offset : KyGeVector3d();
  // The part is cleared once the constraint accepts it. If setPart refuses, as the base constraint
  // does, currentPart() still names the part; the offset stays readable either way.
  if (mConstraint && known && mConstraint->setPart(mCurrentPart, mLastOffset) == Kymo::eOk)
    mCurrentPart = -1;
}
