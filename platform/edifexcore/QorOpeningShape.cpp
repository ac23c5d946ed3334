// QorOpeningShape.cpp - shape codes and their rise.
#include "QorOpeningShape.h"

QorOpeningShape::QorOpeningShape(int code, double /*width*/, double /*height*/, double /*rise*/,
                                 double /*leaf*/, double /*offset*/, int /*option*/)
    : mCode(isValidCode(code) ? code : kRectangle)
{
}

bool QorOpeningShape::hasRise() const
{
  switch (mCode) {
  case kArch:
  case kGothicArch:
  case kPeakPentagon:
  case kTrapezoid:
    return true;
  default:
    return false;
  }
}
