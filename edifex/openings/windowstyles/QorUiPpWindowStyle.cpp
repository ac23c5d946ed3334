// QorUiPpWindowStyle.cpp - the window style pages: the window's boxes and shapes.
#include "QorUiPpWindowStyle.h"

IMPLEMENT_DYNAMIC(QorUiPpWindowStyleDim, QorUiPpOpenFillerStyleDim)
IMPLEMENT_DYNAMIC(QorUiPpWindowStyleDgnRules, QorUiPpOpenFillerStyleDgnRules)

namespace {

using Style = QorDbOpenFillerStyle;
using Dim = QorUiPpWindowStyleDim;
constexpr QorStyleLengthBox kWindowBoxes[] = {
    {Dim::kSashDepth, 4131, QorEditBoxDist::kNotNegative, &Style::sashDepth, &Style::setSashDepth},
    {Dim::kSashWidth, 4132, QorEditBoxDist::kNotNegative, &Style::sashWidth, &Style::setSashWidth},
    {Dim::kFrameDepth, 4128, QorEditBoxDist::kNotNegative, &Style::frameDepth,
     &Style::setFrameDepth},
    {Dim::kFrameWidth, 4129, QorEditBoxDist::kAny, &Style::frameWidth, &Style::setFrameWidth},
    {Dim::kGlassThickness, 4130, QorEditBoxDist::kNotNegative, &Style::glassThickness,
     &Style::setGlassThickness},
};

/// The predefined shapes by their place in the shape list: the gothic arch
/// (6) comes last.
constexpr int kWindowRulesShapes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 6};

} // namespace

QorUiPpWindowStyleDim::QorUiPpWindowStyleDim()
    : QorUiPpOpenFillerStyleDim({kTemplate, QorOpenFillerKind::kWindow, kPicture, kWindowBoxes})
{
}

QorUiPpWindowStyleDgnRules::QorUiPpWindowStyleDgnRules()
    : QorUiPpOpenFillerStyleDgnRules({kTemplate, QorOpenFillerKind::kWindow, kWindowRulesShapes})
{
}
