// QorUiPpAnchorToCurve.h - the page of the anchor by which objects follow a
// curve: flips, and per axis of the curve the offset, what it is measured
// from and which side of the object stands there; two rotations.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class KyRxClass;

class QorUiPpAnchorToCurve : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpAnchorToCurve)
public:
  static constexpr UINT kTemplate = 23032;
  static constexpr int kFlipX = 22808;
  static constexpr int kFlipY = 22809;
  static constexpr int kFlipZ = 22810;
  static constexpr int kXOffset = 22884;
  static constexpr int kYOffset = 22885;
  static constexpr int kZOffset = 22886;
  static constexpr int kRotation = 22937;
  static constexpr int kRotation2 = 22934;
  /// X reference, X justification, Y reference, ..., Z justification.
  static constexpr int kFirstCombo = 23050;
  static constexpr int kComboCount = 6;
  static constexpr int kAnchorKind = 23751;
  /// The index of the "*VARIES*" item, there only while the value varies.
  static constexpr int kVariesIndex = 3;

  QorUiPpAnchorToCurve();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int flipX = 0, flipY = 0, flipZ = 0;
  QorEditBoxDist xOffsetBox, yOffsetBox, zOffsetBox;
  QorEditBoxAngle rotationBox, rotation2Box;
  /// One combo box and its anchor value per axis part, in combo order.
  struct Choice {
    int value = 0;
    int varies = 0;
    int selection = 0;
  };
  std::array<CComboBox, kComboCount> combos;
  std::array<Choice, kComboCount> choices;
  const KyRxClass* anchorClass = nullptr;
  int anchorClassVaries = 0;

private:
  void noteChoice(int combo, int value, bool first);
  void fillCombo(int combo);
  void comboChanged(int combo);
  std::array<QorEditBoxDist*, 3> offsetBoxes() { return {&xOffsetBox, &yOffsetBox, &zOffsetBox}; }
  int mAnchorsLoaded = 0;
};
