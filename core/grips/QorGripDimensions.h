// QorGripDimensions.h - the live dimensions around a hovered or dragged grip,
// the setters that apply a typed value to an object, and the per-drawing
// session that turns typed values into grip moves and lets grips follow.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "KyDbGripData.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

class KyDbEntity;
class QorEditDimension;
class QorGrip;
class QorGripDynamicConstraintSwitch;
class QorGripDimSetValue;
class QorStreamKymo;

/// Base of a grip's dimension sets; the grip owns its sets.
class QorGripDimensions : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensions)
  enum Flag : unsigned { kHidden = 1, kDisabled = 2 };
  explicit QorGripDimensions(QorGrip* grip = nullptr, unsigned flags = 0);
  /// A disabled set is hidden too.
  static unsigned normalizeFlags(unsigned flags);

  QorGrip* grip() const { return mGrip; }
  bool isShown() const { return !(mFlags & kHidden); }
  bool isEnabled() const { return !(mFlags & kDisabled); }
  void setFlags(unsigned flags) { mFlags = normalizeFlags(flags); }
  bool isSwitchedOff() const { return mSwitchedOff; }
  bool followsAxes() const { return mFollowsAxes; }
  void setFollowsAxes(bool on) { mFollowsAxes = on; }
  const KyGeVector3d& normal() const { return mNormal; }
  const KyGeVector3d& secondDirection() const { return mSecondDirection; }
  void setSecondDirection(const KyGeVector3d& direction) { mSecondDirection = direction; }
  double textSize() const { return mTextSize; }
  double requestedTextSize() const { return mRequestedTextSize; }
  /// A new positive size is halved into the text size; ≤ 0 restores the default.
  void setTextSize(double size);
  /// The grip linetype, a scale from the view height and lineweight 15.
  void initTraits();
  void applyTraits(QorStreamKymo* stream) const;
  void restoreTraits(QorStreamKymo* stream) const;
  KyDbObjectId linetype() const { return mLinetype; }
  double linetypeScale() const { return mLinetypeScale; }

  virtual void setAxes(const KyGeVector3d&, const KyGeVector3d&) {}
  virtual void draw(QorStreamKymo*) {}
  /// The sets let go of their editable dimensions here.
  virtual void dimDataDeleted() {}
  virtual void hoverDimension(KyDbObjectId entity, double dimScale,
                              KyDbDimDataPtrArray& dimensions) = 0;
  virtual void hotGripDimension(KyDbObjectId entity, double dimScale,
                                KyDbDimDataPtrArray& dimensions) = 0;
  /// After a move of the grip, when dynamic dimensions are on.
  virtual void update(KyDbEntity* entity, int flags) = 0;
  virtual void setSwitchedOff(bool off) = 0;
  virtual void extraNotify(KyDbEntity*, int) {}
  virtual void extraNotify2(KyDbEntity*, int) {}
  /// True when the set converts the typed value itself.
  virtual bool convertValue(QorGripDimSetValue*, const KyGeVector3d&, double, double&)
  {
    return false;
  }
  virtual void refresh() {}

protected:
  bool mSwitchedOff = false;

private:
  static double defaultTextSize();

  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  double mTextSize;
  double mRequestedTextSize = -1.0;
  KyGeVector3d mSecondDirection = KyGeVector3d::kZAxis;
  QorGrip* mGrip;
  unsigned mFlags;
  KyDbObjectId mLinetype;
  double mLinetypeScale = 1.0;
  int mLineweight = 15;
  bool mFollowsAxes = true;
};

/// Base of the setters that apply a typed value to their object.
class QorGripDimSetValue : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimSetValue)
  explicit QorGripDimSetValue(QorGrip* grip = nullptr) : mGrip(grip) {}

  QorGrip* grip() const { return mGrip; }
  QorEditDimension* editDimension() const { return mEditDimension; }
  void setEditDimension(QorEditDimension* dimension) { mEditDimension = dimension; }
  QorGripDimensions* dimensionSet() const { return mDimensions; }
  void setDimensionSet(QorGripDimensions* dimensions) { mDimensions = dimensions; }
  QorGripDynamicConstraintSwitch* dynamicConstraintSwitch() const { return mSwitch; }
  void setDynamicConstraintSwitch(QorGripDynamicConstraintSwitch* sw) { mSwitch = sw; }
  /// Tells the switch, when there is one, which part the offset sets.
  void notifySwitch(const KyGeVector3d& offset);

  virtual void valueHook(int) {}
  virtual void onValueRejected(KyDbEntity*, double) {}
  /// 3: the base sets nothing.
  virtual Kymo::ErrorStatus setValue(KyDbEntity*, double) { return Kymo::eInvalidInput; }
  /// 1: the session applies the value itself.
  virtual Kymo::ErrorStatus applyValue(KyDbEntity*, double, KyGeVector3d&)
  {
    return Kymo::eNotImplemented;
  }
  /// The switch's constraint's offset, else the edit dimension's, else zero.
  virtual KyGeVector3d offsetForValue(KyDbEntity* entity, double value,
                                      const KyGeVector3d& currentOffset);

private:
  QorGrip* mGrip;
  QorEditDimension* mEditDimension = nullptr;
  QorGripDynamicConstraintSwitch* mSwitch = nullptr;
  QorGripDimensions* mDimensions = nullptr;
};

/// One typed value waiting to be applied by its setter.
class QorGripSetDimValueTracker {
public:
  QorGripSetDimValueTracker(QorGripDimSetValue* setter, double value, const KyGeVector3d& offset)
      : mSetter(setter), mOffset(offset), mValue(value)
  {
  }
  virtual ~QorGripSetDimValueTracker() = default;
  void set(QorGripDimSetValue* setter, double value, const KyGeVector3d& offset)
  {
    mSetter = setter;
    mValue = value;
    mOffset = offset;
  }
  QorGripDimSetValue* setter() const { return mSetter; }
  double value() const { return mValue; }
  const KyGeVector3d& offset() const { return mOffset; }

private:
  QorGripDimSetValue* mSetter;
  KyGeVector3d mOffset;
  double mValue;
};

/// One per drawing: the grips of the current drag, the typed values waiting
/// per entity, and which grips follow the hot grip.
class QorGripDimEditSessionManager {
public:
  virtual ~QorGripDimEditSessionManager() = default;

  /// 3 for a grip listed already. Two grips of one entity dragged together
  /// lose their constraints and dimension sets.
  Kymo::ErrorStatus registerGrip(QorGrip* grip);
  /// Gives the grip its constraint back: 3 when its entity has no list.
  Kymo::ErrorStatus unregisterGrip(QorGrip* grip);
  /// Drops the typed values of the entity: 3 for a null id.
  Kymo::ErrorStatus forgetEntity(KyDbObjectId entity);
  /// Records where the grip was when the drag ended.
  Kymo::ErrorStatus storePoint(QorGrip* grip);
  /// Recorded point − base point; zero for a grip not listed.
  KyGeVector3d recordedOffset(const QorGrip* grip) const;
  bool hasSeveralGrips(KyDbObjectId entity) const;
  QorGrip* currentGrip() const { return mCurrentGrip; }
  Kymo::ErrorStatus prepareFollowers(QorGrip* grip, const KyGeVector3d& offset);
  /// Applies the typed values of the setter's entity; the grip moves by the sum.
  Kymo::ErrorStatus setDimValue(KyDbEntity* entity, QorGripDimSetValue* setter, double value,
                                KyGeVector3d& offset);
  /// Forgets the drag, the typed values and the ending mark.
  void reset();
  bool isEnding() const { return mEnding; }
  void setEnding() { mEnding = true; }
  int trackerCount(KyDbObjectId entity) const;

private:
  struct Dragged {
    QorGrip* grip;
    KyGePoint3d recorded;
  };
  using Trackers = std::list<std::unique_ptr<QorGripSetDimValueTracker>>;
  const Dragged* findDragged(const QorGrip* grip) const;
  void addTracker(Trackers& trackers, QorGripDimSetValue* setter, double value);
  Kymo::ErrorStatus applyTrackers(KyDbEntity* entity, QorGrip* grip, const Trackers& trackers,
                                  KyGeVector3d& offset);

  std::map<KyDbObjectId, Trackers> mTrackers;
  std::map<KyDbObjectId, std::vector<Dragged>> mDragged;
  std::map<KyDbObjectId, bool> mHotEntities;
  QorGrip* mCurrentGrip = nullptr;
  bool mEnding = false;
};
