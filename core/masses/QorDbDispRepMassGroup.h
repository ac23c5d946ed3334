// QorDbDispRepMassGroup.h - how mass groups and slices draw: the group's
// combined body with a small marker of two overlapping squares (two blocks
// in the model view) so that it can be seen and picked where its body is
// hidden; the slice's plate, elevation label and cut.
#pragma once

#include "QorDbDispRep.h"
#include "QorDispComp.h"

class QorDbDispProps;
class QorDbMassGroup;
class QorDbSlice;

/// What one draw of a group gathers; nothing of it outlives the draw.
class QorDispRepTDataMassGroup : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataMassGroup)

  QorStreamKymo* stream = nullptr;
  const QorDbMassGroup* group = nullptr;
  /// Open for read from `beginDraw` to `endDraw`.
  QorDbDispProps* props = nullptr;
  /// Owned by `props`; null when absent.
  QorDispCompEnt* body = nullptr;
  QorDispCompEnt* marker = nullptr;
  KyDbObjectId materialId;
};

/// The general view: the body and the flat marker.
class QorDbDispRepMassGroup : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassGroup)

  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Status 3 (the placeholder) for anything but a group.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The body under the body component, then the marker unless shaded.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataMassGroup::desc(); }

  /// The marker's size in drawing units for the setting; 10 without editor services.
  virtual double markerDisplaySize(QorStreamKymo* stream, double setting) const;
  /// The two overlapping squares in the group's XY plane; nothing for snaps.
  virtual Kymo::ErrorStatus drawMarker(QorStreamKymo* stream, QorDispRepTDataMassGroup& data);

protected:
  virtual int category() const { return 0; }
  virtual const char* dxfClassName() const { return "QorDbDispRepMassGroup"; }
  /// The level's own version: the subclasses file one more.
  virtual bool filesOwnLevel() const { return false; }
  /// The marker size of the group's display properties (0 without).
  double markerSize(QorStreamKymo* stream, const QorDispRepTDataMassGroup& data) const;
};

/// The model view: the body and the marker as two blocks.
class QorDbDispRepMassGroupModel : public QorDbDispRepMassGroup {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassGroupModel)
  /// Only where the stream draws auxiliary graphics.
  Kymo::ErrorStatus drawMarker(QorStreamKymo* stream, QorDispRepTDataMassGroup& data) override;

protected:
  int category() const override { return 2; }
  const char* dxfClassName() const override { return "QorDbDispRepMassGroupModel"; }
  bool filesOwnLevel() const override { return true; }
};

/// The plan view: as the general one.
class QorDbDispRepMassGroupPlan : public QorDbDispRepMassGroup {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassGroupPlan)

protected:
  int category() const override { return 1; }
  const char* dxfClassName() const override { return "QorDbDispRepMassGroupPlan"; }
  bool filesOwnLevel() const override { return true; }
};

/// What one draw of a slice gathers.
class QorDispRepTDataSlice : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataSlice)

  const QorDbSlice* slice = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* outline = nullptr;
  QorDispCompEnt* label = nullptr;
  QorDispCompEnt* profile = nullptr;
};

/// The slice in its own plane: the plate with both diagonals, the elevation
/// label and the cut; grips at the plate's origin and far corner.
class QorDbDispRepSlice : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSlice)

  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// 157 for a null offset, 3 for other than one grip; grip 0 moves the
  /// slice, grip 1 resizes it by the offset in its own axes.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// Snaps and intersections find nothing while quick snaps are on.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataSlice::desc(); }

  /// The elevation as a multiline text at the slice's origin; nothing while
  /// dragging or shaded.
  virtual Kymo::ErrorStatus drawLabel(const QorDbSlice& slice, QorStreamKymo* stream,
                                      double height);
};
