// QorDbDispRepEditInPlaceProfile.h - how an edit profile shows while an
// in-place edit runs: hatched at the edit's shared size, its segments by
// component, the insertion-point cross, the shape a drag may not take in the
// preview style, and the graphics of the editor component it belongs to.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbEditInPlaceProfile;
class QorDispCompHatch;

/// The profile (0), its hatch (1), and the visible (2) and invisible (3)
/// marked segments of segment mode 1.
class QorDbDispPropsEditInPlaceProfile : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsEditInPlaceProfile)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kComponentCount = 4;

  QorDbDispPropsEditInPlaceProfile();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// A record without all four components is damaged and refused.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The marked-segment components only where segment mode 1 can use them.
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* component(int index) const;
  QorDispCompHatch* hatchComponent() const;

private:
  std::unique_ptr<QorImpArray> mComponents;
};

/// What one draw of an edit profile holds; all null outside a draw.
class QorDispRepTDataEditInPlaceProfile : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataEditInPlaceProfile)
  QorDbEditInPlaceProfile* entity = nullptr;
  QorStreamKymo* stream = nullptr;
  QorDbDispProps* dispProps = nullptr;
};

class QorDbDispRepEditInPlaceProfile : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepEditInPlaceProfile)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispRepEditInPlaceProfile();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataEditInPlaceProfile::desc(); }
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// None: stretching goes through `moveStretchPointsAt` on the profile's grips.
  Kymo::ErrorStatus getStretchPoints(QorDbEntity* entity,
                                     std::vector<KyGePoint3d>& points) override;
  /// Moves the profile's grips keeping line segments straight; a shape that is
  /// invalid or breaks the profile's rule is undone. eZeroLength for no move.
  Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override;
  /// eInvalidInput for another object.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
};
