// QorDbDispRepClipVol.h - how clip volumes and their results show: the
// volume's lines in plan and in the model with the grips that edit its
// shape, and a result's stored graphics with the faces between zones left out.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbClipVol;
class QorDispCompEnt;
class QorGraphicsStorage;

/// The vertex line's, the subdivision lines' and the outline's components.
class QorDbDispPropsClipVol : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsClipVol)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kComponentCount = 3;

  QorDbDispPropsClipVol();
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

  QorDispCompEnt* lineComponent() const { return component(0); }
  QorDispCompEnt* subdivisionComponent() const { return component(1); }
  QorDispCompEnt* outlineComponent() const { return component(2); }

private:
  QorDispCompEnt* component(int index) const;

  std::unique_ptr<QorImpArray> mComponents;
};

/// What one draw of a clip volume gathers.
class QorDispRepTDataClipVol : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataClipVol)
  const QorDbClipVol* clipVol = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* lineComponent = nullptr;
  QorDispCompEnt* subdivisionComponent = nullptr;
  QorDispCompEnt* outlineComponent = nullptr;
};

/// The grips common to both views: the n vertices, one per subdivision on
/// side line 1, the ends of both side lines, the n − 1 segment midpoints and
/// the back line's midpoint (2n + k + 2). A volume with fewer than two
/// vertices draws nothing and has no grips.
class QorDbDispRepClipVol : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepClipVol)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override { return QorDbDispPropsClipVol::desc(); }
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataClipVol::desc(); }

  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// 157 for a zero offset; indices outside the grips are ignored.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// eInvalidInput (the placeholder) for another object.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;

  /// The vertex line with the line component, repeated vertices left out.
  virtual void drawLine(QorStreamKymo* stream, const QorDispRepTDataClipVol& data) const;

protected:
  /// The volume's side, back and subdivision lines at the level of the model
  /// transform in force.
  void drawOutline(QorStreamKymo* stream, const QorDispRepTDataClipVol& data) const;
  void drawSubdivisions(QorStreamKymo* stream, const QorDispRepTDataClipVol& data) const;
};

/// The plan view: everything flat in the volume's plane.
class QorDbDispRepClipVolPlan : public QorDbDispRepClipVol {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepClipVolPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The model view: the lines at the height and the lower extension too,
/// joined at the corners, with one more grip setting the height.
class QorDbDispRepClipVolModel : public QorDbDispRepClipVol {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepClipVolModel)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
};

/// Markers of a result's records and shell elements: what lies on the plane
/// between two zones, and what lies on the volume's outer boundary (the cut
/// face, the far end, sides, bottom and top).
inline bool qorIsClipVolBandMarker(std::intptr_t marker)
{
  return marker >= 1001 && marker <= 1998;
}
inline bool qorIsClipVolBoundaryMarker(std::intptr_t marker)
{
  return marker == 1000 || marker >= 1999;
}

/// A result's records, each under its own properties; records between two
/// zones (markers 1001 to 1998) and shell faces there are left out. Draws
/// from copies: a stored record never changes by being drawn.
class QorDbDispRepClipVolResult : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepClipVolResult)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// 151 (nothing drawn) for an intersection or object-snap pass while the
  /// "QuickOsnaps" preference is on.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// Nothing into an intersection stream; snap points into a snap stream.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// End-point snaps only: the points of the polylines, faces and shells
  /// and the ends of the arcs.
  virtual void collectSnapPoints(QorStreamKymo* stream, QorDispRepTData* data);

  /// Draws one record by its kind under the properties in force.
  static void drawRecord(QorStreamKymo* stream, const QorGraphicsStorage& record);
};
