// QorUiPpAnchorToNode.h - the page of the anchor by which objects follow a
// node of a layout tool, and of its kinds for cells and leaders: switches,
// an offset and a normal, three rotations, the cell's resize and margin,
// the leader's angle and extensions.
#pragma once
#include <array>

#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class KyRxClass;

class QorUiPpAnchorToNode : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpAnchorToNode)
public:
  static constexpr UINT kTemplate = 23033;
  static constexpr int kFlipX = 22808;
  static constexpr int kFlipY = 22809;
  static constexpr int kFlipZ = 22810;
  static constexpr int kFlag4 = 22804;
  static constexpr int kFlag3 = 22822;
  static constexpr int kCellOption = 22795;
  static constexpr int kOffsetX = 22929;
  static constexpr int kOffsetY = 22930;
  static constexpr int kOffsetZ = 22931;
  static constexpr int kRotation1 = 22933;
  static constexpr int kRotation2 = 22935;
  static constexpr int kRotation3 = 22936;
  static constexpr int kOffset2X = 22924;
  static constexpr int kOffset2Y = 22925;
  static constexpr int kOffset2Z = 22926;
  static constexpr int kCellDistance = 22896;
  static constexpr int kLeaderAngle = 22912;
  static constexpr int kLeaderDistance = 22908;
  static constexpr int kLeaderDistance2 = 22941;
  static constexpr int kAnchorKind = 23751;
  /// Shown only for cell anchors, and only for leader anchors.
  static constexpr int kCellControls[] = {22961, kCellOption, kCellDistance, 23808};
  static constexpr int kLeaderControls[] = {
      22960, kLeaderDistance, kLeaderDistance2, kLeaderAngle, 23779, 23780, 23781};

  QorUiPpAnchorToNode();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// Flag bits 0 to 2, 4 and 3 of the anchor; 2 while they vary.
  int flipX = 0, flipY = 0, flipZ = 0, flag4 = 0, flag3 = 0;
  /// The cell anchor's resize to its cell; the margin is edited only while it is set.
  int cellOption = 0;
  QorEditBoxDist offsetXBox, offsetYBox, offsetZBox;
  QorEditBoxAngle rotation1Box, rotation2Box, rotation3Box;
  QorEditBoxDist offset2XBox, offset2YBox, offset2ZBox;
  QorEditBoxDist cellDistanceBox;
  QorEditBoxAngle leaderAngleBox;
  QorEditBoxDist leaderDistanceBox, leaderDistance2Box;
  const KyRxClass* anchorClass = nullptr;
  int anchorClassVaries = 0;

private:
  void updateEnabling();
  std::array<QorEditBoxDist*, 3> offsetBoxes() { return {&offsetXBox, &offsetYBox, &offsetZBox}; }
  std::array<QorEditBoxDist*, 3> offset2Boxes()
  {
    return {&offset2XBox, &offset2YBox, &offset2ZBox};
  }
  std::array<QorEditBoxDist*, 3> rotationBoxes()
  {
    return {&rotation1Box, &rotation2Box, &rotation3Box};
  }
  int mAnchorsLoaded = 0;
};
