// QorUiPpStdSizeOpening.h - the standard-size page of the door-style and
// window-style sheets: a working copy of the first style's sizes, changed in
// the grid and written back into that style when the sheet is applied.
#pragma once
#include <memory>

#include "QorStdSizeOpeningSpreadCtrl.h"
#include "QorUiPp.h"
#include "QorUiSpreadSheet.h"

class QorUiPpStdSizeOpening : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpStdSizeOpening)
public:
  static constexpr UINT kTemplate = 2761;
  static constexpr int kGrid = QorStdSizeOpeningSpreadCtrl::kGridId;
  static constexpr int kAddButton = QorStdSizeOpeningSpreadCtrl::kAddCommand;
  static constexpr int kModifyButton = QorStdSizeOpeningSpreadCtrl::kModifyButton;
  static constexpr int kRemoveButton = QorStdSizeOpeningSpreadCtrl::kRemoveButton;

  /// `door`: the page of door styles, else of window styles.
  explicit QorUiPpStdSizeOpening(bool door);
  ~QorUiPpStdSizeOpening() override;

  void setStyleType(int code) { mTypeCode = code; }
  void setStyleShape(int code) { mShapeCode = code; }
  void disableButtons();

  bool isDoor() const { return mDoor; }
  QorUiSpreadSheet& spreadSheet() { return mSheet; }
  QorStdSizeOpeningSpreadCtrl& grid() { return *mGrid; }
  const QorStdSizeCollection& workingCopy() const { return *mWorkingCopy; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void onGridEvent(const QorUiSpreadSheetEvent& event);
  void onGridKey(int key);

  QorUiSpreadSheet mSheet;
  bool mDoor;
  std::unique_ptr<QorStdSizeOpeningSpreadCtrl> mGrid;
  std::unique_ptr<QorStdSizeCollection> mWorkingCopy;
  int mTypeCode = 0;
  int mShapeCode = 0;
};
