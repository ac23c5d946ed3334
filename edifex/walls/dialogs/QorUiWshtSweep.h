// QorUiWshtSweep.h - the sweep worksheet: the sweeps of a wall listed and
// edited in place, deleted row by row; on OK every wall handed to it takes
// copies of the listed sweeps in place of its own.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorListCtrlSweep.h"
#include "QorUiButtons.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgWorksheet.h"

class QorDbWall;

class QorUiWshtSweep : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7111;
  static constexpr int kDeleteButton = 1271;
  static constexpr int kList = 7112;
  static constexpr const char* kSection = "WallSweepWorksheet";

  /// The last wall of the objects is shown.
  QorUiWshtSweep(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void defaultSectionName(std::string& out) const override { out = kSection; }
  /// A store also keeps the list's column widths.
  void loadOrSavePosition(bool load, int reason) override;
  /// A wall is kept: the last one loaded is shown; other objects are passed over.
  void loadFromObject(KyDbObject* object) override;
  /// A wall takes copies of the listed sweeps in place of its own.
  void applyToObject(KyDbObject* object) override;
  /// The number of rows.
  bool getCommandString(std::string& out) const override;

  const QorListCtrlSweep& list() const { return mList; }

private:
  void updateDeleteButton();

  QorUiTrackButton mDeleteButton;
  QorUiCtrlListCat mView{6};
  QorListCtrlSweep mList;
  CImageList mImages;
  QorDbWall* mWall = nullptr;
};
