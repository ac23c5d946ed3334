// QorUiTextColors.cpp - text colours by kind.
#include "QorUiTextColors.h"

#include <algorithm>
#include <cmath>

#include "KyDbObjectId.h"

namespace {
// The dimmed colour: the button shadow made darker by 48 in each component.
COLORREF dimmedShadowColor()
{
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // Works on one byte of the colour and puts it back in its place. The clamp keeps a dark
  // component from going negative and spilling into the others: 160 becomes 112, while 32 becomes
  // 0.
  const auto darker = [&](int shift) {
    return static_cast<COLORREF>(std::max(0, static_cast<int>((shadow >> shift) & 0xFF) - 48))
           << shift;
  };
  return darker(0) | darker(8) | darker(16);
}

// Values that compare exactly: integers, object ids and texts (case counts).
template <class Value> int textColorsExactKind(const Value& a, const Value& b, bool compare)
{
  if (!compare)
    return QorUiTextColors::kNormal;
  return a == b ? QorUiTextColors::kSame : QorUiTextColors::kDifferent;
}
} // namespace

QorUiTextColors::QorUiTextColors(bool useSystemColors) : mUseSystemColors(useSystemColors)
{
  // Taken whatever the setting, so that the normal, plain and dimmed colours start from the
  // system's even when they won't follow it later.
  takeSystemColors();
}

QorUiTextColors& QorUiTextColors::operator=(const QorUiTextColors& other)
{
  mNormal = other.mNormal;
  mSame = other.mSame;
  mDifferent = other.mDifferent;
  mPlain = other.mPlain;
  mHighlight = other.mHighlight;
  mDimmed = other.mDimmed;
  mUseSystemColors = other.mUseSystemColors;
  // A copy that follows the system takes today's colours at once; one that doesn't keeps the
  // colours just copied.
  refresh();
  return *this;
}

void QorUiTextColors::takeSystemColors()
{
  mNormal = mPlain = GetSysColor(COLOR_WINDOWTEXT);
  mDimmed = dimmedShadowColor();
}

// Same, different and highlight are left alone, since takeSystemColors sets just the other three.
void QorUiTextColors::refresh()
{
  if (mUseSystemColors)
    takeSystemColors();
}

bool QorUiTextColors::setUseSystemColors(bool use)
{
  const bool previous = mUseSystemColors;
  // Switching on takes the system colours now. Switching off changes no colour, so the ones last
  // taken stay in use.
  if (use != previous) {
    mUseSystemColors = use;
    refresh();
  }
  return previous;
}

COLORREF QorUiTextColors::textColor(int kind)
{
  // Refreshing on each request lets a changed system colour show at the next drawing without any
  // notification.
  refresh();
  switch (kind) {
  case kSame:
    return mSame;
  case kDifferent:
    return mDifferent;
  case kPlain:
    return mPlain;
  case kHighlight:
    return mHighlight;
  case kDimmed:
    return mDimmed;
  default:
    return mNormal;
  }
}

int QorUiTextColors::comparedKind(double a, double b, bool compare)
{
  if (!compare)
    return kNormal;
  // The tolerance is absolute, whatever the size of the values: 1.0 and 1.000000005 are the same,
  // 1.0 and 1.00000002 differ. A NaN fails the test and so counts as different, even against
  // itself.
  return std::fabs(a - b) <= 1e-8 ? kSame : kDifferent;
}

COLORREF QorUiTextColors::applyTextColor(HDC dc, int kind)
{
  // Returns what SetTextColor returns, the DC's previous text colour, so a caller can put it back
  // after drawing.
  return SetTextColor(dc, textColor(kind));
}

COLORREF QorUiTextColors::applyComparedColor(HDC dc, double a, double b, bool compare)
{
  return applyTextColor(dc, comparedKind(a, b, compare));
}

COLORREF QorUiTextColors::applyComparedColor(HDC dc, int a, int b, bool compare)
{
  return applyTextColor(dc, textColorsExactKind(a, b, compare));
}

COLORREF QorUiTextColors::applyComparedColor(HDC dc, const KyDbObjectId& a, const KyDbObjectId& b,
                                             bool compare)
{
  return applyTextColor(dc, textColorsExactKind(a, b, compare));
}

COLORREF QorUiTextColors::applyComparedColor(HDC dc, const std::string& a, const std::string& b,
                                             bool compare)
{
  return applyTextColor(dc, textColorsExactKind(a, b, compare));
}
