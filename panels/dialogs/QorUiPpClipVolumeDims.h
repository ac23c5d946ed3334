// QorUiPpClipVolumeDims.h - the clip-volume page: the four dimensions, the
// two side angles, the model-extents switch and the ascending list of cut
// heights of the edited clip volumes; what differs among them shows
// "*VARIES*" (volumes whose heights differ keep their own lists).
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class QorUiPpClipVolumeDims : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpClipVolumeDims)
public:
  static constexpr UINT kTemplate = 23038;
  static constexpr int kHeightList = 22990;
  static constexpr int kAddButton = 22722;
  static constexpr int kEditButton = 22733;
  static constexpr int kRemoveButton = 22755;
  static constexpr int kModelExtentsSwitch = 22806;
  static constexpr int kAngle1Box = 22897;
  static constexpr int kAngle2Box = 22898;
  static constexpr int kLength40Box = 22901;
  static constexpr int kLength41Box = 22902;
  static constexpr int kLength42Box = 22899;
  static constexpr int kLength43Box = 22900;
  /// Shown while the volumes' heights differ.
  static constexpr int kHeightsVaryNote = 23810;
  /// What each box sends the page after an accepted value.
  static constexpr UINT kValueAccepted = 3024;
  /// A new height's first value.
  static constexpr double kNewHeight = 120.0;

  QorUiPpClipVolumeDims();

  const std::vector<double>& heights() const { return mHeights; }
  int selectedHeight() const { return mSelectedHeight; }
  bool heightsVary() const { return mHeightsVary != 0; }
  /// 0 off, 1 on, 2 differing among the volumes.
  int modelExtentsSwitch() const { return mSwitch70; }

  void onAddedToSheet() override;
  bool hasVaryingValues(int query) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// The side angles a clip volume takes; others are refused with a message.
  class SideAngleBox : public QorEditBoxAngle {
  public:
    explicit SideAngleBox(const char* label) : QorEditBoxAngle(label, kAnyAngle) {}

  protected:
    std::string refusal(double value) const override;
  };

  /// The six boxes in the order of their members.
  std::vector<QorEditBoxDist*> boxes();
  void fillHeights();
  void enableControls();
  void addHeight();
  void editHeight();
  void removeHeight();
  /// Ascending, the selection following its value.
  void sortHeights();
  /// The list, the buttons and the viewer after the heights changed.
  void showChangedHeights();
  bool hasHeight(double value) const;
  bool hasSelection() const;
  /// The distance dialog's value; false when it was cancelled.
  bool askHeight(unsigned caption, unsigned label, double& value);

  CListBox mHeightList;
  SideAngleBox mAngle1Box;
  SideAngleBox mAngle2Box;
  QorEditBoxDist mLength40Box;
  QorEditBoxDist mLength41Box;
  QorEditBoxDist mLength42Box;
  QorEditBoxDist mLength43Box;
  int mSwitch70 = 0;
  std::vector<double> mHeights;
  int mSelectedHeight = -1;
  int mHeightsVary = 0;
  /// The sheet counts every object; only clip volumes count here.
  bool mVolumeLoaded = false;
};
