// QorGripDimension.h - the grips of a placed dimension group: the frame a
// grip request fills, the base that sets each grip up at a point of it, the
// edit-override state that switches a group to its override grips and keeps
// the chain offsets those grips start from, and the five grips: edit in
// place, location, chain, extension line and text.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDimChains.h"
#include "QorEditState.h"
#include "QorGrip.h"
#include "QorGripConstraint.h"

class QorDbDimensionGroup;

/// What one grip request of a dimension group knows: the group's
/// coordinate system, how far grips stand off its first chain point, and
/// the chain offsets of its display properties when the grips were made.
struct QorDimGripFrame {
  explicit QorDimGripFrame(QorDbDimensionGroup* group) : group(group) {}
  KyGeVector3d viewDirection = KyGeVector3d::kZAxis;
  KyDbObjectId dispPropsId;
  QorDbDimensionGroup* group;
  KyGePoint3d origin;
  KyGeVector3d xAxis = KyGeVector3d::kXAxis;
  KyGeVector3d yAxis = KyGeVector3d::kYAxis;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  double gripOffset = 0.7;
  std::vector<double> chainValues;
  KyGePoint3d editInPlacePoint;
  /// Whether grips of each grip data show in the request's viewport: the
  /// same for every grip of a class, asked of the first.
  mutable std::vector<std::pair<const QorGripData*, bool>> shownByData;
};

class QorGripDimension : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimension)
  QorGripDimension() = default;
  QorGripDimension(QorGripFactory* owner, const KyDbEntity* group);
  /// At `point`, with the frame's axes and a constraint; eHostCallFailed
  /// (point and axes kept) when no constraint could be made.
  Kymo::ErrorStatus setUp(const QorDimGripFrame& frame, const KyGePoint3d& point);
  /// The frame's axes.
  virtual void setAxesFromFrame(const QorDimGripFrame& frame);
  /// Kept in the group's plane.
  virtual std::unique_ptr<QorGripConstraint> createConstraint(const QorDimGripFrame& frame);

protected:
  /// For the grips a request makes one per text or extension line: their
  /// constraints are made as the framework first asks for one, so `setUp`
  /// answers eOk for them.
  virtual bool defersConstraint() const { return false; }
  void makeParts() override;
  /// Makes the glyph of the predefined outline kind in the object row's
  /// colour of the entry (0 full to 2 dark).
  void setGlyphKind(int kind, int colorEntry = 0);
  /// For the grips that move across the dimension line: the frame's axes a
  /// quarter turn clockwise about its normal, so the triangle points across.
  void setAxesTurned(const QorDimGripFrame& frame);
  /// Kept on the line through the grip along the frame's Y axis, in its plane.
  std::unique_ptr<QorGripConstraint> createAcrossConstraint(const QorDimGripFrame& frame);

private:
  /// What a deferred constraint is made from.
  KyGeVector3d mFrameY = KyGeVector3d::kYAxis;
  KyGeVector3d mFrameNormal = KyGeVector3d::kZAxis;
};

/// A group in this state shows its override grips. It lasts while the
/// group's grips come and go, until the edit-in-place grip is clicked again.
class QorEditStateGripDimensionEditOverride : public QorEditStateGrip {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateGripDimensionEditOverride)
  bool isPlainGripMode(KyDbObjectId, int) const override { return false; }
  /// eInvalidIndex, `out` untouched, outside the kept values.
  Kymo::ErrorStatus value(int chain, double& out) const;
  void setValues(const std::vector<double>& values) { mValues = values; }

private:
  std::vector<double> mValues;
};

/// The object's edit-override state; null without one or for a state of another kind.
QorEditStateGripDimensionEditOverride* qorEditOverrideStateOf(KyDbObjectId id);

/// Switches the group between its pick and override grips.
class QorGripDimensionEditInPlace : public QorGripDimension {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionEditInPlace)
  QorGripDimensionEditInPlace() = default;
  QorGripDimensionEditInPlace(QorGripFactory* owner, const KyDbEntity* group);
  /// Attaches the override state, or takes whatever state the group has
  /// away; eHandledGripClick, so the host asks for the grips anew.
  Kymo::ErrorStatus hotGrip(int) override;
  /// Which way the next click goes.
  const char* toolTip(KyDbGripData*) override;
  const QorGripData* gripData() const override;
};

/// Moves the whole group.
class QorGripDimensionLocation : public QorGripDimension {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionLocation)
  QorGripDimensionLocation() = default;
  QorGripDimensionLocation(QorGripFactory* owner, const KyDbEntity* group);
  /// eWrongObjectType for an entity that is no dimension group.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  void setAxesFromFrame(const QorDimGripFrame& frame) override { setAxesTurned(frame); }
  std::unique_ptr<QorGripConstraint> createConstraint(const QorDimGripFrame& frame) override
  {
    return createAcrossConstraint(frame);
  }
};

/// Moves its chain across the dimension line: every step of a drag sets the
/// chain's offset from the value kept when the grips were made.
class QorGripDimensionChain : public QorGripDimension {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionChain)
  QorGripDimensionChain() = default;
  QorGripDimensionChain(QorGripFactory* owner, const KyDbEntity* group, int chain);
  int chainIndex() const { return mChain; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  void setAxesFromFrame(const QorDimGripFrame& frame) override { setAxesTurned(frame); }
  std::unique_ptr<QorGripConstraint> createConstraint(const QorDimGripFrame& frame) override
  {
    return createAcrossConstraint(frame);
  }

private:
  int mChain = -1;
};

/// Gives one extension line a length of its own, measured from its dimension line.
class QorGripDimensionExtensionLine : public QorGripDimension {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionExtensionLine)
  QorGripDimensionExtensionLine() = default;
  QorGripDimensionExtensionLine(QorGripFactory* owner, const KyDbEntity* group, int chain);
  void setObjectId(KyDbObjectId id) { mObjectId = id; }
  void setKey(const QorDimExtensionLineKey& key) { mKey = key; }
  /// The line from its dimension-line end to where the grip stands.
  void setLine(const KyGePoint3d& start, const KyGePoint3d& end);
  const QorDimExtensionLineKey& key() const { return mKey; }
  /// eNotApplicable without object id or when the group refuses the length.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  void setAxesFromFrame(const QorDimGripFrame& frame) override { setAxesTurned(frame); }
  std::unique_ptr<QorGripConstraint> createConstraint(const QorDimGripFrame& frame) override
  {
    return createAcrossConstraint(frame);
  }

protected:
  bool defersConstraint() const override { return true; }

private:
  KyDbObjectId mObjectId;
  int mChain = -1;
  QorDimExtensionLineKey mKey;
  double mLength = 0.0;
  KyGeVector3d mOutward = KyGeVector3d::kYAxis;
};

/// Moves one dimension text in the group's plane.
class QorGripDimensionText : public QorGripDimension {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionText)
  QorGripDimensionText() = default;
  QorGripDimensionText(QorGripFactory* owner, const KyDbEntity* group, int chain);
  void setObjectId(KyDbObjectId id) { mObjectId = id; }
  void setKey(const QorDimTextKey& key) { mKey = key; }
  void setItemIndex(int index) { mItem = index; }
  const QorDimTextKey& key() const { return mKey; }
  int itemIndex() const { return mItem; }
  /// Every step of a drag sets the text's offset from where it stood when the drag began.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// A new drag starts from where the text stands then.
  void gripOpStatus(int status) override;
  const QorGripData* gripData() const override;

protected:
  bool defersConstraint() const override { return true; }

private:
  KyDbObjectId mObjectId;
  int mChain = -1;
  int mItem = -1;
  QorDimTextKey mKey;
  std::optional<KyGeVector3d> mDragStart;
};
