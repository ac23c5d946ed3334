// QorGripEditMode.h - the edit modes a grip offers while dragged (each its
// own constraint, working plane and dimension sets) with the switch between
// them, and the switch that lets a typed value choose a constraint's part.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"
#include "QorGrip.h"

class KyDbGripData;
class QorGripConstraint;
class QorGripDimensions;
class QorGripDimSetValue;
class QorWorkingPlane;

/// What one edit mode puts on its grip.
class QorGripEditModeData {
public:
  virtual ~QorGripEditModeData() = default;
  const QorRefPtr<QorGripConstraint>& constraint() const { return mConstraint; }
  void setConstraint(QorRefPtr<QorGripConstraint> constraint)
  {
    mConstraint = std::move(constraint);
  }
  const QorRefPtr<QorWorkingPlane>& workingPlane() const { return mWorkingPlane; }
  void setWorkingPlane(QorRefPtr<QorWorkingPlane> plane) { mWorkingPlane = std::move(plane); }
  /// True when the id is positive and the module named.
  bool setCursorBitmap(int id, const std::string& module);
  bool hasCursorBitmap() const { return mHasCursorBitmap; }
  int cursorBitmapId() const { return mCursorBitmapId; }
  const std::string& cursorBitmapModule() const { return mCursorBitmapModule; }
  const std::string& modeText() const { return mModeText; }
  void setModeText(const std::string& text) { mModeText = text; }
  const std::string& promptText() const { return mPromptText; }
  void setPromptText(const std::string& text) { mPromptText = text; }
  /// The sets go to the grip when the mode is added; the grip owns them.
  void addDimensionSet(QorGripDimensions* dimensions) { mDimensions.push_back(dimensions); }
  int dimensionSetCount() const { return int(mDimensions.size()); }
  /// Null outside 0..count-1.
  QorGripDimensions* dimensionSetAt(int index) const;

private:
  QorRefPtr<QorGripConstraint> mConstraint;
  QorRefPtr<QorWorkingPlane> mWorkingPlane;
  bool mHasCursorBitmap = false;
  int mCursorBitmapId = 0;
  std::string mCursorBitmapModule;
  std::string mModeText;
  std::string mPromptText;
  std::vector<QorGripDimensions*> mDimensions;
};

/// Owned by its grip; modes are keyed 0 to count-1.
class QorGripEditModeSwitchBase {
public:
  explicit QorGripEditModeSwitchBase(QorGrip* grip) : mGrip(grip) {}
  virtual ~QorGripEditModeSwitchBase() = default;
  QorGripEditModeSwitchBase(const QorGripEditModeSwitchBase&) = delete;
  QorGripEditModeSwitchBase& operator=(const QorGripEditModeSwitchBase&) = delete;

  /// 3 while not active; from the last mode to the first.
  Kymo::ErrorStatus nextMode();
  /// 3 while not active; from the first mode to the last.
  Kymo::ErrorStatus previousMode();
  /// 3 while not active or for a key that is no mode.
  Kymo::ErrorStatus setMode(int key);
  int dimensionSetCount(int key) const;
  QorGripDimensions* dimensionSetAt(int key, int index) const;
  int currentMode() const { return mCurrentMode; }
  int modeCount() const { return mModeCount; }
  bool isActive() const { return mActive; }
  void setActive(bool on) { mActive = on; }
  int initialMode() const { return mInitialMode; }
  void setInitialMode(int key) { mInitialMode = key; }
  QorGrip* grip() const { return mGrip; }

  /// The grip's own tooltip and, with two modes or more, the list of modes.
  virtual const char* toolTip(KyDbGripData* record);
  /// 3 without modes; gives every mode a constraint and switches the
  /// dimension sets of all but the initial mode off.
  virtual Kymo::ErrorStatus prepare();
  virtual void onDragStart() {}
  virtual void onDragEnd() {}
  /// 1: the base adds no modes.
  virtual Kymo::ErrorStatus addMode(std::unique_ptr<QorGripEditModeData>)
  {
    return Kymo::eNotImplemented;
  }
  virtual Kymo::ErrorStatus addModeAt(int, std::unique_ptr<QorGripEditModeData>)
  {
    return Kymo::eNotImplemented;
  }
  virtual Kymo::ErrorStatus nextModeHook() { return nextMode(); }
  /// 0 starts, 1 and 2 end the drag; other values come back.
  virtual int gripOpStatus(int status);
  virtual Kymo::ErrorStatus leaveMode() { return Kymo::eOk; }
  virtual Kymo::ErrorStatus enterMode() { return Kymo::eOk; }

protected:
  std::map<int, std::unique_ptr<QorGripEditModeData>>& modes() { return mModes; }
  const std::map<int, std::unique_ptr<QorGripEditModeData>>& modes() const { return mModes; }
  QorRefPtr<QorGripConstraint> mSavedConstraint;
  QorRefPtr<QorWorkingPlane> mSavedWorkingPlane;
  bool mDragging = false;

private:
  QorGrip* mGrip;
  std::map<int, std::unique_ptr<QorGripEditModeData>> mModes;
  int mCurrentMode = -1;
  bool mActive = false;
  int mInitialMode = 0;
  int mModeCount = 0;
};

/// Lets a typed value choose which part of a two-part constraint it sets.
class QorGripDynamicConstraintSwitch : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGripDynamicConstraintSwitch)
  QorGripDynamicConstraintSwitch(QorGrip* grip = nullptr, QorGripConstraint* constraint = nullptr)
      : mGrip(grip), mConstraint(constraint)
  {
  }
  /// A setter held already keeps its index; a new one is told its switch.
  void addSetter(int part, QorGripDimSetValue* setter);
  /// -1 for a setter the switch does not hold.
  int indexOf(const QorGripDimSetValue* setter) const;
  /// Sets the setter's part of the constraint from the offset.
  void activate(QorGripDimSetValue* setter, const KyGeVector3d& offset);
  QorGripConstraint* constraint() const { return mConstraint; }
  QorGrip* grip() const { return mGrip; }
  int currentPart() const { return mCurrentPart; }
  const KyGeVector3d& lastOffset() const { return mLastOffset; }

private:
  QorGrip* mGrip;
  QorGripConstraint* mConstraint;
  std::map<const QorGripDimSetValue*, int> mParts;
  int mCurrentPart = -1;
  KyGeVector3d mLastOffset;
};
