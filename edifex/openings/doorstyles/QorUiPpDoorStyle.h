// QorUiPpDoorStyle.h - the two pages of the door style sheet of its own: the
// dimensions (frame, stop, door and glass thickness, the frame depth taken
// from the wall or not) and the design rules (a predefined shape or a custom
// profile, and the door types that shape allows).
#pragma once
#include "QorUiPpOpenFillerStyle.h"

class QorUiPpDoorStyleDim : public QorUiPpOpenFillerStyleDim {
  DECLARE_DYNAMIC(QorUiPpDoorStyleDim)
public:
  static constexpr UINT kTemplate = 2738;
  static constexpr int kStopDepth = 2133;
  static constexpr int kStopWidth = 2134;
  static constexpr int kThickness = 2266;
  static constexpr int kGlassThickness = 2100;
  static constexpr int kPicture = 1073;

  QorUiPpDoorStyleDim();
};

class QorUiPpDoorStyleDgnRules : public QorUiPpOpenFillerStyleDgnRules {
  DECLARE_DYNAMIC(QorUiPpDoorStyleDgnRules)
public:
  static constexpr UINT kTemplate = 2737;

  QorUiPpDoorStyleDgnRules();
};
