// QorUiPpDispPropsGaCutPlane.h - the cut-plane page of the grid-assembly plan
// display properties: the cut height, two options and the further cut planes.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorListCtrlCutPlane.h"
#include "QorUiPp.h"

class QorDbDispPropsGridAssemblyPlan;

/// Load and apply skip objects of other classes. Several objects are not
/// merged: the last loaded shows and its cut planes are edited, on a copy
/// that OK writes back to it (so that UNDO takes them back and Cancel keeps
/// them); the cut height (only when changed) and the options go to every object.
class QorUiPpDispPropsGaCutPlane : public QorUiPpObject {
public:
  static constexpr UINT kTemplate = 2725;
  static constexpr int kHeightBox = 2057;
  static constexpr int kHeightLabel = 6958;
  static constexpr int kFirstFlag = 1482;
  /// The plan cuts at its own height: shown as the inverse of the second option.
  static constexpr int kOwnHeight = 1407;
  static constexpr int kPlaneList = 2314;
  static constexpr int kAddPlane = 1173;
  static constexpr int kRemovePlane = 1223;

  QorUiPpDispPropsGaCutPlane();
  ~QorUiPpDispPropsGaCutPlane() override;

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const QorListCtrlCutPlane& planeList() const { return mPlanes; }

private:
  void enableControls();

  QorEditBoxDist mHeightBox;
  int mFirstFlag = 1;
  int mOwnHeight = 1;
  /// The heights of the object loaded last, as the list edits them.
  std::unique_ptr<QorDbDispPropsGridAssemblyPlan> mEdited;
  KyDbObjectId mEditedId;
  QorListCtrlCutPlane mPlanes;
};
