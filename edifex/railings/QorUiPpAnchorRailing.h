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

/// The page of railings that take their heights from objects: whether they
/// keep to the objects, and whether they take the heights at their post
/// locations only or follow the objects' surface.
class QorUiPpAnchorRailingToObjects : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpAnchorRailingToObjects)
public:
  static constexpr UINT kTemplate = 2697;
  static constexpr int kOption = 1281;
  /// The first of the two height buttons: following the surface; the
  /// second, at the post locations only.
  static constexpr int kFollowSurface = 2906;
  static constexpr int kAtPostLocations = 2907;

  explicit QorUiPpAnchorRailingToObjects(int unused = 0);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// 0 off, 1 on, 2 the railings differ.
  int optionState = 0;
  /// 0 following the surface, 1 at post locations only, -1 the railings differ.
  int heightMode = 1;
};
