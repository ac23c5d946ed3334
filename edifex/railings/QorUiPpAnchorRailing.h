// QorUiPpAnchorRailing.h - the page of railings that follow a stair: the
// side of the stair, the offset from it, and where the railing starts and
// ends along it unless the railing places itself. Values the railings
// don't share show mixed and are left as each has them.
#pragma once
#include "KyAfxControls.h"
#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class QorUiPpAnchorRailingToStair : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpAnchorRailingToStair)
public:
  static constexpr UINT kTemplate = 2698;
  static constexpr int kOffset = 2748;
  static constexpr int kStartOffset = 2749;
  static constexpr int kEndOffset = 2747;
  static constexpr int kAutomatic = 1281;
  static constexpr int kSide = 2850;
  /// The side combo's "*VARIES*" item, there only while the sides differ.
  static constexpr int kVariesItem = 3;
  /// What the distance boxes send the page when a value is committed.
  static constexpr UINT kBoxCommitted = 0x0469;

  explicit QorUiPpAnchorRailingToStair(int unused = 0);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorEditBoxDist offsetBox, startOffsetBox, endOffsetBox;
  /// 0 off, 1 on, 2 the railings differ.
  int automaticState = 0;
  /// 0 the stair's first side, 1 its whole length, 2 its second side.
  int sideIndex = 0;
  bool sideVaries = false;
  CComboBox sideCombo;

private:
  /// The start and end boxes are off while the railing places itself.
  void updateEnabling();
  void sideChosen();
  void changed(bool modified);
};
