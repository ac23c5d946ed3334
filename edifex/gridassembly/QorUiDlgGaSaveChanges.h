// QorUiDlgGaSaveChanges.h - the style that takes a grid assembly's own grid,
// chosen among the styles of its kind (its own style first), and which of
// its merges and overrides go along. The caller moves the grid after OK.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgWorksheet.h"

class QorDbGridAssembly;

class QorUiDlgGaSaveChanges : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7346;
  static constexpr int kStyleCombo = 1010;
  /// Merges, cell, edge, edge-profile and division overrides, in that order.
  static constexpr std::array<int, 5> kTakeChecks = {1011, 1012, 1013, 1014, 1015};

  /// The grid assembly is read while the worksheet is built and stays the caller's.
  QorUiDlgGaSaveChanges(CWnd* parent, const QorDbGridAssembly& assembly);

  /// Whether the merges and the four kinds of overrides go to the style.
  const std::array<int, 5>& takes() const { return mTakes; }
  KyDbObjectId styleId() const { return mStyleId; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void defaultSectionName(std::string& out) const override { out = "GaSaveChanges"; }
  void sectionName(std::string& out) const override { out = "GaSaveChanges"; }

private:
  CComboBox mStyles;
  QorStrObjIdList mStyleList;
  std::array<int, 5> mTakes = {0, 0, 0, 0, 0};
  KyDbObjectId mStyleId;
};
