// QorUiPpDispPropsWallCutPlane.h - the cut-plane page of the wall plan
// display properties: the cut height, three options and the list of further
// cut-plane heights.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorListCtrlCutPlane.h"
#include "QorUiPp.h"

class QorDbDispPropsWallPlan;

/// Load and apply skip objects of other classes. Several objects are not
/// merged: the last loaded shows and its heights are edited, on a copy that
/// OK writes back to it (so that UNDO takes them back and Cancel keeps
/// them); the height (only when changed) and the options go to every object.
class QorUiPpDispPropsWallCutPlane : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsWallCutPlane)
public:
  static constexpr UINT kTemplate = 2732;
  static constexpr int kHeightBox = 2057;
  static constexpr int kHeightLabel = 6958;
  /// Shown as the inverse of the first cut-plane option.
  static constexpr int kOptionA = 1301;
  /// Turns the list of heights on.
  static constexpr int kOptionB = 1348;
  /// Shown as the inverse of the third option; turns the height box on.
  static constexpr int kOptionC = 1407;
  static constexpr int kHeightList = 2314;
  static constexpr int kAddHeight = 1173;
  static constexpr int kRemoveHeight = 1223;

  QorUiPpDispPropsWallCutPlane();
  ~QorUiPpDispPropsWallCutPlane() override;

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const QorListCtrlCutPlane& heightList() const { return mHeights; }

private:
  void enableControls();

  QorEditBoxDist mHeightBox;
  int mOptionA = 1;
  int mOptionB = 0;
  int mOptionC = 1;
  /// The heights of the object loaded last, as the list edits them.
  std::unique_ptr<QorDbDispPropsWallPlan> mEdited;
  KyDbObjectId mEditedId;
  QorListCtrlCutPlane mHeights;
};
