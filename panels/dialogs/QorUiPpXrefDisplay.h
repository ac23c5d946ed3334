// QorUiPpXrefDisplay.h - the external-reference display page: which display
// configuration of the referenced drawing a block reference draws with, or
// none of its own (the host drawing's, or for an overlay its own drawing's).
#pragma once
#include "KyAfxControls.h"
#include "QorStrObjIdList.h"
#include "QorUiPp.h"

class QorUiPpXrefDisplay : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpXrefDisplay)
public:
  static constexpr UINT kTemplate = 23049;
  static constexpr int kUseConfiguration = 22797;
  static constexpr int kConfigurationList = 22992;
  static constexpr int kListLabel = 23806;
  static constexpr int kDisabledNote = 23819;

  QorUiPpXrefDisplay();

  bool useConfiguration() const { return mUseConfiguration != 0; }
  bool overlayConfigured() const { return mOverlayConfigured != 0; }
  int selectedIndex() const { return mSelectedIndex; }
  const QorStrObjIdList& configurations() const { return mConfigurations; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void fillList();
  void enableControls();

  CListCtrl mConfigurationList;
  int mCheckEnabled = 1;
  int mUseConfiguration = 0;
  int mOverlayConfigured = 0;
  QorStrObjIdList mConfigurations{false};
  int mSelectedIndex = 0;
};
