// QorUiPpGridAssemblyOverrides.h - the page of a grid assembly's or grid-
// assembly style's sheet that lists what is changed cell by cell and edge by
// edge: each change goes straight into the style or object the sheet opened
// for write, and the sheet's floating viewer follows.
#pragma once
#include <string>

#include "QorGaOverridesList.h"
#include "QorUiPp.h"

class QorUiGaCompImages;
class QorUiGaUnnamedComponents;

class QorUiPpGridAssemblyOverrides : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpGridAssemblyOverrides)
public:
  static constexpr UINT kTemplate = 2756;

  /// Neither the images nor the names are owned: the sheet keeps them.
  QorUiPpGridAssemblyOverrides(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed);

  void loadFromObject(KyDbObject* object) override;
  /// The page wrote its changes as they were made.
  void applyToObject(KyDbObject*) override {}
  std::string defaultSectionName() const override { return QorGaOverridesList::kSection; }
  /// The Remove button keeps its x and follows the bottom edge; the list stretches.
  virtual void layoutControls();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Every activation lists the style's or object's entries afresh.
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  QorGaOverridesList& overrides() { return mList; }

private:
  QorUiGaCompImages* mImages;
  QorGaOverridesList mList;
};
