// QorDbDispRepWallModel.h - how walls show in the model: each component's
// solid, shaded with its edges, under the selection marker of its plan band
// and with the display component of its index.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorDbDispProps.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDispComp.h"
#include "QorEdifexCore.h"
#include "QorImpArray.h"

/// One entity component per style component (by index), and the one
/// option of the model page of the display-properties sheet (on by default).
class QOR_EDIFEX_API QorDbDispPropsWallModel : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsWallModel)
  static constexpr std::int16_t kFirstVersion = 40;
  /// 41 adds the option, filed after the components.
  static constexpr std::int16_t kCurrentVersion = 41;

  QorDbDispPropsWallModel();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  int componentCount() const { return mComponents->count(); }
  /// Grows the list to `count` components, new ones visible.
  Kymo::ErrorStatus setComponentCount(int count);
  /// Null for a component without a display component of its own.
  QorDispCompEnt* entityAt(int component) const;
  /// Display components for a new style component at `component` (at most
  /// the count kept), those after it moving up; the style's order followed
  /// when components go or trade places.
  Kymo::ErrorStatus insertComponentAt(int component);
  Kymo::ErrorStatus removeComponentAt(int component);
  Kymo::ErrorStatus swapComponents(int first, int second);

  bool modelFlag() const { return mModelFlag; }
  Kymo::ErrorStatus setModelFlag(bool on);

private:
  std::unique_ptr<QorImpArray> mComponents;
  bool mModelFlag = true;
};

/// Draws what the plan representation gathers, so it derives from it.
class QOR_EDIFEX_API QorDbDispRepWallModel : public QorDbDispRepWallPlan {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepWallModel)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// The solids, each under its band's marker; 1 when a wall was drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;

private:
  /// Each wall modifier as a prism on its face, under its own marker.
  void drawModifiers(QorStreamKymo& stream, const QorDbWall& wall,
                     const QorDbDispPropsWallModel* props) const;
};
