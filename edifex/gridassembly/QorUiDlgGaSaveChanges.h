// QorUiDlgGaSaveChanges.h - the style that takes a grid assembly's in-place
// changes, one of the styles of its kind (its own style first) or a new one
// made here, and which kinds of its own overrides go along. A kind the
// object has none of can't be ticked. The caller moves the changes after OK.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiButtons.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgWorksheet.h"

class QorDbGridAssembly;
class QorDict;

class QorUiDlgGaSaveChanges : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 1961;
  static constexpr int kStyleCombo = 2883;
  static constexpr int kNewStyleButton = 1214;
  /// Merges, cell, edge, edge-profile and division overrides, in that order.
  static constexpr std::array<int, 5> kTakeChecks = {1470, 1467, 1469, 1471, 1468};

  /// The grid assembly is read while the worksheet is built and opened; it stays the caller's.
  QorUiDlgGaSaveChanges(CWnd* parent, const QorDbGridAssembly& assembly);
  ~QorUiDlgGaSaveChanges() override;

  /// Whether the merges and the four kinds of overrides go to the style.
  const std::array<int, 5>& takes() const { return mTakes; }
  KyDbObjectId styleId() const { return mStyleId; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "GaSaveChanges"; }
  void sectionName(std::string& out) const override { out = "GaSaveChanges"; }

private:
  void onStyleChanged();
  void onNewStyle();

  const QorDbGridAssembly& mAssembly;
  QorUiComboExObject mStyles;
  QorUiTrackButton mNewStyle;
  /// The styles of the object's kind; null for a kind without styles of its own.
  std::unique_ptr<QorDict> mDict;
  unsigned mNewNameText = 0;
  QorStrObjIdList mStyleList;
  std::array<int, 5> mTakes = {0, 0, 0, 0, 0};
  KyDbObjectId mStyleId;
  int mStyleIndex = -1;
};
