// QorUiWshtWallAnchor.h - the wall anchor of doors, windows, openings and
// window assemblies placed in walls: per axis a reference, a justification
// and an offset, three flips and two rotations, shown for the first object
// and written only where the objects agree or the user changed them.
#pragma once
#include "QorUiWshtAnchorCurve.h"

class QorUiWshtWallAnchor : public QorUiWshtCurveAnchor {
public:
  static constexpr UINT kTemplate = 7113;
  static constexpr int kWallFlip[3] = {1487, 1488, 1489};
  static constexpr int kWallOffset[3] = {2024, 2026, 2027};
  static constexpr int kRotation = 2230;
  static constexpr int kSecondRotation = 2229;
  static constexpr int kKindText = 6939;
  static constexpr int kWallComboIds[kComboCount] = {2822, 2823, 2826, 2827, 2828, 2829};

  QorUiWshtWallAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorUiWshtWallAnchor(CWnd* parent, KyDbObjectId object);

  /// Whether the objects are of more than one class.
  bool mixesObjectClasses() const { return mClassVaries; }

protected:
  void onEntityLoaded(const KyDbObject& entity, const QorDbAnchorEntToCurve& anchor,
                      bool first) override;
  /// What the objects are: doors, openings, windows, window assemblies,
  /// other objects, or objects of several kinds.
  std::string captionText() const override;

private:
  const KyRxClass* mClass = nullptr;
  bool mClassVaries = false;
};
