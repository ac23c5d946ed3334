// QorDbDispRepEntRef.h - how entity references show: the target drawn
// again at the reference's place under the object component, and a square
// marker with an arrow, crossed out when the target can't be shown.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbEntRef;
class QorDispCompEnt;

/// The object and marker components and the marker's size.
class QorDbDispPropsEntRef : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsEntRef)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispPropsEntRef();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* objectComponent() const;
  QorDispCompEnt* markerComponent() const;
  /// Above 0 a side length; below 0 a percentage of half the view height; 0
  /// five per cent of it.
  double markerSize() const;
  /// Stored only when it differs by more than the equal-point tolerance.
  Kymo::ErrorStatus setMarkerSize(double size);

private:
  std::unique_ptr<QorImpArray> mComponents;
  double mMarkerSize = 0.0;
};

/// What one draw of an entity reference holds; the properties stay open
/// for read until the draw ends.
class QorDispRepTDataEntRef : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataEntRef)
  QorStreamKymo* stream = nullptr;
  const QorDbEntRef* reference = nullptr;
  QorDbDispPropsEntRef* props = nullptr;
  QorDispCompEnt* objectComponent = nullptr;
  QorDispCompEnt* markerComponent = nullptr;
  /// Empties this class's fields (the base's belong to the base's draw).
  void clear()
  {
    stream = nullptr;
    reference = nullptr;
    props = nullptr;
    objectComponent = nullptr;
    markerComponent = nullptr;
  }
};

class QorDbDispRepEntRef : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepEntRef)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataEntRef::desc(); }

  /// The location.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// Grip 0 moves the reference; eZeroLength for no move, eInvalidInput for
  /// other than one index.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// The target's own snap points, placed as it is drawn; eInvalidInput
  /// while the UCS isn't parallel to the reference or the target doesn't open.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The target, then the marker: always 1.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;

  /// The marker's side in drawing units for the stream; 10 without editor services.
  virtual double markerSize(QorStreamKymo* stream, double size) const;
  /// The square with its arrow, crossed out when `failed`, in auxiliary graphics only.
  virtual void drawMarker(QorDispRepTDataEntRef& data, bool failed) const;

private:
  /// Draws the target under the object component; false when it can't be shown.
  bool drawTarget(QorDispRepTDataEntRef& data) const;
};
