// QorUiPpWindowStyle.h - the two pages of the window style sheet of its own:
// the dimensions (frame, sash and glass, the frame depth taken from the wall
// or not) and the design rules (a predefined shape or a profile, and the
// window types that shape allows).
#pragma once
#include "QorUiPpOpenFillerStyle.h"

class QorUiPpWindowStyleDim : public QorUiPpOpenFillerStyleDim {
  DECLARE_DYNAMIC(QorUiPpWindowStyleDim)
public:
  static constexpr UINT kTemplate = 2818;
  static constexpr int kSashDepth = 2133;
  static constexpr int kSashWidth = 2134;
  static constexpr int kGlassThickness = 2266;
  static constexpr int kPicture = 1172;

  QorUiPpWindowStyleDim();
};

class QorUiPpWindowStyleDgnRules : public QorUiPpOpenFillerStyleDgnRules {
  DECLARE_DYNAMIC(QorUiPpWindowStyleDgnRules)
public:
  static constexpr UINT kTemplate = 2817;

  QorUiPpWindowStyleDgnRules();
};
