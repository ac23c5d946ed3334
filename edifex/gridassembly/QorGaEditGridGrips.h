// QorGaEditGridGrips.h - the grips a grid assembly shows in edit-grid mode
// for the division being edited: its start and end offsets and the bay size
// of a repeat dragged, bays added and removed, the slack edited, and manual
// gridlines dragged, added and removed. Drags preview through the shared
// drag graphics and write the division once the drag ends; clicks change it
// at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorGridAssemblyEditableGridData.h"
#include "QorGrip.h"

class QorDbGridAssembly;
class QorGeNestedGridDivision;

/// A fresh snapshot of the entity's edited division, read only; 3 for an
/// entity that is no grid assembly or edits no division.
Kymo::ErrorStatus qorGaLoadEditGridData(const KyDbEntity& entity,
                                        QorGridAssemblyEditableGridData& data);
/// The assembly's own division the snapshot stands for; null without one.
QorGeNestedGridDivision* qorGaEditGridOwnDivision(QorDbGridAssembly& assembly,
                                                  const QorGridAssemblyEditableGridData& data);

/// The drag rules of a dragged grip on an arc, by which way the dragged
/// value grows along it.
enum class QorGaArcDragRule { kForwardA, kReverseA, kForwardB, kReverseB };

/// Where a drag on an arc stands: the arc's centre, start and end, the grip's
/// base and current points and the assembly's up direction.
struct QorGaArcDrag {
  KyGePoint3d center, start, end;
  KyGePoint3d base, current;
  KyGeVector3d up = KyGeVector3d::kZAxis;
  double radius = 0.0;
};

/// The signed arc length the offset drags the grip by under the rule; 3
/// when the base or the dragged point sits on the centre.
Kymo::ErrorStatus qorGaArcDragDelta(const QorGaArcDrag& arc, const KyGeVector3d& offset,
                                    QorGaArcDragRule rule, double& delta);

/// What the drag grips share: the snapshot loaded as a drag starts, the
/// preview on every move, and the write of the last move when it ends.
class QorGaEditGridDragGrip : public QorGrip {
public:
  QorGaEditGridDragGrip() = default;
  QorGaEditGridDragGrip(QorGripFactory* factory, const KyDbEntity* entity,
                        const KyGePoint3d& arcCenter, const KyGePoint3d& arcStart,
                        const KyGePoint3d& arcEnd);

  /// Nothing when the drag's snapshot could not be had or the offset is
  /// zero; 34 without entity; else the preview of the moved value.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// 0 loads the snapshot, 1 writes the last previewed value, 2 forgets it.
  void dragStatus(const KyDbEntity* entity, int status) override;
  KyRxClass* additionalGraphicsClass() const override;

  /// The value dragged, as the snapshot holds it.
  virtual double draggedValue(const QorGridAssemblyEditableGridData& data) const = 0;
  /// The snapshot given the value; false when it refuses it (the preview stays).
  virtual bool preview(QorGridAssemblyEditableGridData& data, double value) = 0;
  /// The previewed value into the assembly's own division.
  virtual Kymo::ErrorStatus write(QorDbGridAssembly& assembly,
                                  const QorGridAssemblyEditableGridData& data) = 0;
  /// The way a straight drag grows the value of the snapshot: the grip's X axis.
  virtual KyGeVector3d growthAxis(const QorGridAssemblyEditableGridData&) const { return xAxis(); }
  /// Kept alive as long as the grip: what its live dimensions read.
  void keepAlive(std::shared_ptr<const void> shared) { mShared = std::move(shared); }

protected:
  virtual QorGaArcDragRule arcRule(bool reversed) const = 0;

private:
  Kymo::ErrorStatus dragDelta(const KyDbEntity& entity, const KyGeVector3d& offset,
                              double& delta) const;
  KyGePoint3d mArcCenter, mArcStart, mArcEnd;
  bool mValid = false;
  bool mReversed = false;
  double mValueAtStart = 0.0;
  /// The entity the last move previewed on: the end of the drag writes there.
  KyDbEntity* mMoved = nullptr;
  /// The drag's snapshot, made as it starts and gone as it ends: of the
  /// many grips a request makes, one at a time is dragged.
  std::unique_ptr<QorGridAssemblyEditableGridData> mGridData;
  std::shared_ptr<const void> mShared;
};

/// Drags the start (mode 0) or the end offset (mode 1) of the division.
class QorGripGridAssemblyAutoGridStartAndEndOffset : public QorGaEditGridDragGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyAutoGridStartAndEndOffset)
  QorGripGridAssemblyAutoGridStartAndEndOffset() = default;
  QorGripGridAssemblyAutoGridStartAndEndOffset(QorGripFactory* factory, const KyDbEntity* entity,
                                               bool highlighted, int mode,
                                               const KyGePoint3d& arcCenter,
                                               const KyGePoint3d& arcStart,
                                               const KyGePoint3d& arcEnd);
  int mode() const { return mMode; }
  const QorGripData* gripData() const override;
  const char* toolTip(KyDbGripData* record) override;
  double draggedValue(const QorGridAssemblyEditableGridData& data) const override;
  bool preview(QorGridAssemblyEditableGridData& data, double value) override;
  Kymo::ErrorStatus write(QorDbGridAssembly& assembly,
                          const QorGridAssemblyEditableGridData& data) override;

protected:
  QorGaArcDragRule arcRule(bool reversed) const override;

private:
  int mMode = 0;
};

/// Drags the cell size of a repeat division.
class QorGripGridAssemblyAutoGridBaySpacing : public QorGaEditGridDragGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyAutoGridBaySpacing)
  QorGripGridAssemblyAutoGridBaySpacing() = default;
  QorGripGridAssemblyAutoGridBaySpacing(QorGripFactory* factory, const KyDbEntity* entity,
                                        bool highlighted, const KyGePoint3d& arcCenter,
                                        const KyGePoint3d& arcStart, const KyGePoint3d& arcEnd);
  const QorGripData* gripData() const override;
  double draggedValue(const QorGridAssemblyEditableGridData& data) const override;
  bool preview(QorGridAssemblyEditableGridData& data, double value) override;
  Kymo::ErrorStatus write(QorDbGridAssembly& assembly,
                          const QorGridAssemblyEditableGridData& data) override;

protected:
  QorGaArcDragRule arcRule(bool reversed) const override;
};

/// Where the gridlines of one manual division stand, as one grip request
/// found them: the boundary gridlines' positions and the inner ones',
/// ascending. Shared by the division's gridline grips.
struct QorGaGridlineSpan {
  double start = 0.0, end = 0.0;
  std::vector<double> positions;
};

/// What a manual gridline grip's constraint and two edit modes are made of:
/// the move kept between the boundary gridlines (on the arc through the
/// middle along an arc), its dimensions' points (the gridline, its
/// neighbours, the boundary gridlines and the range's ends, few whatever
/// the division holds), where they stand off the division, and the view.
struct QorGaGridlineModes {
  static constexpr int kMostPoints = 7;
  bool alongArc = false;
  KyGePoint3d first, middle, last;
  bool withDimensions = false;
  std::array<KyGePoint3d, kMostPoints> points;
  int pointCount = 0;
  /// The gridline's index among the points; its offset base.
  int line = 0;
  int offsetBase = 0;
  KyGeVector3d offset, normal, viewDirection;
};

/// Drags one manual gridline along the division.
class QorGripGridAssemblyManualGridGridlineDistance : public QorGaEditGridDragGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyManualGridGridlineDistance)
  QorGripGridAssemblyManualGridGridlineDistance() = default;
  /// The gridline is the span's inner one of `positionIndex`, made by the
  /// manual edge of `edgeIndex`.
  QorGripGridAssemblyManualGridGridlineDistance(QorGripFactory* factory, const KyDbEntity* entity,
                                                bool highlighted, const KyGePoint3d& arcCenter,
                                                const KyGePoint3d& arcStart,
                                                const KyGePoint3d& arcEnd, int edgeIndex,
                                                int offsetBase,
                                                std::shared_ptr<const QorGaGridlineSpan> span,
                                                int positionIndex);
  int edgeIndex() const { return mEdgeIndex; }
  int offsetBase() const { return mOffsetBase; }
  int positionIndex() const { return mPositionIndex; }
  /// Null for a grip made without one.
  const QorGaGridlineSpan* span() const { return mSpan.get(); }
  /// Forward along the division: the X axis grows an offset from the start
  /// or the middle forward, one from the end back.
  KyGeVector3d forward() const { return mOffsetBase == 2 ? -xAxis() : xAxis(); }
  const QorGripData* gripData() const override;
  /// Says from where the gridline is measured.
  const char* toolTip(KyDbGripData* record) override;
  double draggedValue(const QorGridAssemblyEditableGridData& data) const override;
  bool preview(QorGridAssemblyEditableGridData& data, double value) override;
  Kymo::ErrorStatus write(QorDbGridAssembly& assembly,
                          const QorGridAssemblyEditableGridData& data) override;
  /// By where the snapshot's edge is measured from: a typed value may have
  /// given it another base than the grip was made for.
  KyGeVector3d growthAxis(const QorGridAssemblyEditableGridData& data) const override;

  using ModesMaker = void (*)(QorGripGridAssemblyManualGridGridlineDistance& grip,
                              const QorGaGridlineModes& modes);
  /// The constraint and edit modes `make` makes of `modes` once they are
  /// first wanted: a request makes a grip a gridline, and few are ever
  /// hovered or dragged.
  void deferModes(ModesMaker make, const QorGaGridlineModes& modes);

protected:
  QorGaArcDragRule arcRule(bool reversed) const override;
  void makeParts() override;

private:
  ModesMaker mMakeModes = nullptr;
  QorGaGridlineModes mModes;
  int mEdgeIndex = 0;
  int mOffsetBase = 0;
  std::shared_ptr<const QorGaGridlineSpan> mSpan;
  int mPositionIndex = 0;
};

/// A click adds a bay (mode 0) or takes one away (mode 1, never the last);
/// hovered, it previews the division so.
class QorGripGridAssemblyAutoGridAddRemoveBay : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyAutoGridAddRemoveBay)
  enum Mode : int { kAdd = 0, kRemove = 1 };
  QorGripGridAssemblyAutoGridAddRemoveBay() = default;
  QorGripGridAssemblyAutoGridAddRemoveBay(QorGripFactory* factory, const KyDbEntity* entity,
                                          bool highlighted, int mode);
  int mode() const { return mMode; }
  /// 3 when the snapshot can't be had.
  Kymo::ErrorStatus hover(int flags) override;
  /// 4 once the count went to the division; 3 when the snapshot can't be had.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
  const char* toolTip(KyDbGripData* record) override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  int mMode = kAdd;
};

/// A click opens the slack worksheet of the repeat division.
class QorGripGridAssemblyAutoGridEditSlackDistribution : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyAutoGridEditSlackDistribution)
  QorGripGridAssemblyAutoGridEditSlackDistribution() = default;
  QorGripGridAssemblyAutoGridEditSlackDistribution(QorGripFactory* factory,
                                                   const KyDbEntity* entity, bool highlighted);
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// A click adds a manual gridline `position` past the start offset; hovered,
/// the gridline is shown.
class QorGripGridAssemblyManualGridAddGridline : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyManualGridAddGridline)
  QorGripGridAssemblyManualGridAddGridline() = default;
  QorGripGridAssemblyManualGridAddGridline(QorGripFactory* factory, const KyDbEntity* entity,
                                           bool highlighted, double position);
  double position() const { return mPosition; }
  Kymo::ErrorStatus hover(int flags) override;
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  double mPosition = 0.0;
};

/// A click removes the manual gridline of the edge index.
class QorGripGridAssemblyManualGridRemoveGridline : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyManualGridRemoveGridline)
  QorGripGridAssemblyManualGridRemoveGridline() = default;
  QorGripGridAssemblyManualGridRemoveGridline(QorGripFactory* factory, const KyDbEntity* entity,
                                              bool highlighted, int edgeIndex);
  int edgeIndex() const { return mEdgeIndex; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  int mEdgeIndex = 0;
};

/// What the grid-dimension grips share: a click has the assembly drawn anew
/// with its grid, nothing in it changed.
class QorGaGridDimensionGrip : public QorGrip {
public:
  using QorGrip::QorGrip;
  /// 4 once the assembly was opened for write and closed; 3 when it can't be.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// Clicked on the grid's baseline dimension.
class QorGripGridAssemblyGridDimensionBaseline : public QorGaGridDimensionGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyGridDimensionBaseline)
  using QorGaGridDimensionGrip::QorGaGridDimensionGrip;
  QorGripGridAssemblyGridDimensionBaseline() = default;
  const char* toolTip(KyDbGripData* record) override;
};

/// Clicked on the grid's start dimension.
class QorGripGridAssemblyGridDimensionStart : public QorGaGridDimensionGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripGridAssemblyGridDimensionStart)
  using QorGaGridDimensionGrip::QorGaGridDimensionGrip;
  QorGripGridAssemblyGridDimensionStart() = default;
};
