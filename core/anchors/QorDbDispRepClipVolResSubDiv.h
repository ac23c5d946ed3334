// QorDbDispRepClipVolResSubDiv.h - a clip volume result coloured by zone: a
// component for each of the first ten zones (later zones share the tenth)
// and one for the volume's outer boundary.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRepClipVol.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDispCompEnt;

/// Ten zone components and the boundary component; neither list grows.
class QorDbDispPropsClipVolResSubDiv : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsClipVolResSubDiv)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kZoneCount = 10;

  QorDbDispPropsClipVolResSubDiv();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Either array may come first; one that is missing keeps its components.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  /// The boundary component first, then zones 1 to 10.
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  /// The component of zone index + 1; null outside 0 to 9.
  QorDispCompEnt* subdivisionComponent(int index) const;
  QorDispCompEnt* boundaryComponent() const;

private:
  std::unique_ptr<QorImpArray> mZones;
  std::unique_ptr<QorImpArray> mBoundary;
};

/// The properties one draw of a result holds open.
class QorDispRepTDataClipVolResSubDiv : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataClipVolResSubDiv)
  QorDbDispProps* props = nullptr;
};

/// A result's records under their zone's component (a record's marker w
/// names zone w) and its outer boundary under the boundary component; what
/// lies between two zones is left out. Without properties the records draw
/// with the stream's, shell faces and edges with their record's.
class QorDbDispRepClipVolResSubDiv : public QorDbDispRepClipVolResult {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepClipVolResSubDiv)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* dispPropsClass() const override
  {
    return QorDbDispPropsClipVolResSubDiv::desc();
  }
  const KyRxClass* tDataClass() const override { return QorDispRepTDataClipVolResSubDiv::desc(); }
  /// eInvalidInput (the placeholder) for another object than a result.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
};
