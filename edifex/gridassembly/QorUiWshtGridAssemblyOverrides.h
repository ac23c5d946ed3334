// QorUiWshtGridAssemblyOverrides.h - the overrides of one grid assembly or
// grid-assembly style in a resizable worksheet: the rows, choices, removal
// and menu of the overrides page, without a viewer. For other modules; the
// plug-in itself opens none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorGaOverridesList.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiGaUnnamedComponents.h"

class QorUiGaCompImages;

class QorUiWshtGridAssemblyOverrides : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7096;
  static constexpr unsigned kPlaceTitle = 7349;
  static constexpr unsigned kValueTitle = 7350;
  static constexpr int kRemoveIcon = 30;

  QorUiWshtGridAssemblyOverrides(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  /// On a style or object the caller holds open for write.
  QorUiWshtGridAssemblyOverrides(CWnd* parent, KyDbObject* object);
  ~QorUiWshtGridAssemblyOverrides() override;

  void loadFromObject(KyDbObject* object) override;
  /// The worksheet wrote its changes as they were made.
  void applyToObject(KyDbObject*) override {}
  void defaultSectionName(std::string& out) const override { out = QorGaOverridesList::kSection; }
  /// Remove follows the right edge, the list stretches, the buttons keep the corner.
  virtual void layoutControls();

  void DoDataExchange(CDataExchange* dx) override;
  /// The list is filled once, here.
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  QorGaOverridesList& overrides() { return mList; }
  QorUiGaCompImages* componentImages() const { return mImages.get(); }

private:
  std::unique_ptr<QorUiGaCompImages> mImages;
  QorUiGaUnnamedComponents mUnnamed;
  QorGaOverridesList mList;
  QorUiTrackButton mRemove;
};
