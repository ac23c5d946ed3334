// QorUiTextColors.h - text colours by kind for controls and pages that show
// how a value compares with another: the same, different, plain, highlighted
// or dimmed.
#pragma once
#include <string>

#include "KyWinGdi.h"

class KyDbObjectId;

class QorUiTextColors {
public:
  enum Kind { kNormal = 0, kSame = 1, kDifferent = 2, kPlain = 3, kHighlight = 4, kDimmed = 5 };
  explicit QorUiTextColors(bool useSystemColors);
  QorUiTextColors(const QorUiTextColors& other) { *this = other; }
  QorUiTextColors& operator=(const QorUiTextColors& other);

  /// With system colours on, the normal, plain and dimmed colours follow the system's.
  void refresh();
  /// The previous setting.
  bool setUseSystemColors(bool use);
  COLORREF normalColor() { return textColor(kNormal); }
  COLORREF sameColor() { return textColor(kSame); }
  COLORREF differentColor() { return textColor(kDifferent); }
  COLORREF plainColor() { return textColor(kPlain); }
  COLORREF highlightColor() { return textColor(kHighlight); }
  COLORREF dimmedColor() { return textColor(kDimmed); }
  /// The colour of a kind; any kind not named is the normal one.
  COLORREF textColor(int kind);
  /// 0 without comparing; 1 for reals within 1e-8 of each other, else 2.
  static int comparedKind(double a, double b, bool compare);
  COLORREF applyTextColor(HDC dc, int kind);
  COLORREF applyComparedColor(HDC dc, double a, double b, bool compare);
  COLORREF applyComparedColor(HDC dc, int a, int b, bool compare);
  /// The same object is the same colour, any two others differ.
  COLORREF applyComparedColor(HDC dc, const KyDbObjectId& a, const KyDbObjectId& b, bool compare);
  COLORREF applyComparedColor(HDC dc, const std::string& a, const std::string& b, bool compare);

private:
  void takeSystemColors();
  COLORREF mNormal = 0;
  COLORREF mSame = 0xFF0000;
  COLORREF mDifferent = 0x0000FF;
  COLORREF mPlain = 0;
  COLORREF mHighlight = 0xFF0000;
  COLORREF mDimmed = 0;
  bool mUseSystemColors = false;
};
