// QorDbDispRepCamera.h - how cameras draw: a glyph of a body behind the eye,
// the field of view out to the target distance and a marker at the target,
// as 3D edges or, seen from above, as plan outlines; nothing in perspective.
// The glyph's grips move the eye, the target and the field of view.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbCamera;

/// The glyph size and the body, field-of-view, target and name components.
class QorDbDispPropsCamera : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsCamera)
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Index : int { kBody, kFieldOfView, kTarget, kName, kCount };

  QorDbDispPropsCamera();
  std::int16_t firstVersion() const override { return 20; }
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

  /// Positive: drawing units; negative: a percentage of half the view
  /// height; 0: the default share of it.
  double glyphSize() const { return mGlyphSize; }
  Kymo::ErrorStatus setGlyphSize(double size);
  QorDispCompEnt* componentAt(int index) const;
  QorDispCompEnt* bodyComponent() const { return componentAt(kBody); }
  QorDispCompEnt* fieldOfViewComponent() const { return componentAt(kFieldOfView); }
  QorDispCompEnt* targetComponent() const { return componentAt(kTarget); }
  QorDispCompEnt* nameComponent() const { return componentAt(kName); }

private:
  double mGlyphSize = 0.0;
  std::unique_ptr<QorImpArray> mComponents;
};

/// What one draw of a camera gathers.
class QorDispRepTDataCamera : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataCamera)
  QorStreamKymo* stream = nullptr;
  const QorDbCamera* camera = nullptr;
  QorDbDispProps* props = nullptr;
  std::array<QorDispCompEnt*, QorDbDispPropsCamera::kCount> components{};
  double glyphSize = 0.0;
};

class QorDbDispRepCamera : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCamera)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kGlyphPoints = 19;
  using GlyphPoints = std::array<KyGePoint3d, kGlyphPoints>;

  std::int16_t firstVersion() const override { return 20; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Status 3 (the placeholder) for an object that is no camera.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The glyph: 1 when a camera was handled, nothing in perspective.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataCamera::desc(); }
  /// The eye, then unless glyph-only the target and the four field-of-view corners.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// eZeroLength for no offset; indices past 5 are ignored.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;

  /// The name beside the eye as text facing the viewer, in host viewports
  /// only and not while dragging.
  void drawName(QorDispRepTDataCamera& data) const;

  /// The properties' size in drawing units; 10 without editor services.
  static double glyphSizeFor(const QorDbDispProps* props);
  /// The size for the camera's own properties, 10 when none open.
  double glyphSize(const QorDbCamera& camera) const;
  /// The glyph's points in the camera's coordinates (X the line of sight).
  static void makeGlyphPoints(const QorDbCamera& camera, double size, GlyphPoints& points);
};
