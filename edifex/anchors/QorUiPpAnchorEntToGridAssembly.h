// QorUiPpAnchorEntToGridAssembly.h - the page of objects held in a cell of a
// grid assembly: the anchor's three axis switches, the infill override with
// its alignment and alignment offset, and for doors and windows the edge
// offsets. Values the objects don't share show mixed and stay.
#pragma once
#include <array>

#include "QorEditBoxValues.h"
#include "QorUiComboExJustify.h"
#include "QorUiPp.h"

/// The alignment of a combo index of the alignment combo (0 to 2); -1 for another.
int qorComboCodeToAlignment(int index);
/// The combo index of an alignment 0 to 2; -1 for another.
int qorAlignmentToComboCode(int alignment);

class QorUiPpAnchorEntToGridAssembly : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpAnchorEntToGridAssembly)
public:
  static constexpr UINT kTemplate = 2700;
  static constexpr int kEdgeY1 = 2016, kEdgeY2 = 2019, kEdgeX2 = 2018, kEdgeX1 = 2017;
  static constexpr int kAlignmentOffset = 2166;
  static constexpr int kAlignment = 1377;
  static constexpr int kAxis1 = 1359, kAxis2 = 1360, kAxis3 = 1361;
  static constexpr int kUseEdgeOffsets = 1274;
  static constexpr int kInfillOverride = 1279;

  QorUiPpAnchorEntToGridAssembly();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorEditBoxDist edgeY1Box, edgeY2Box, edgeX2Box, edgeX1Box, alignmentOffsetBox;
  QorUiComboExJustify alignmentCombo;
  int alignment = 0;
  int alignmentVaries = 0;
  /// 0, 1, or 2 while the objects differ.
  std::array<int, 3> axis{};
  int useEdgeOffsets = 0;
  int infillOverride = 0;
  /// The last object loaded is neither a door nor a window: no edge offsets.
  bool notDoorOrWindow = false;

private:
  void updateEnabling();
  void alignmentChosen();
  std::array<QorEditBoxDist*, 5> boxes()
  {
    return {&edgeY1Box, &edgeY2Box, &edgeX2Box, &edgeX1Box, &alignmentOffsetBox};
  }
};
