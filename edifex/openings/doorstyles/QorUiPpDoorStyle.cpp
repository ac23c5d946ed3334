// QorUiPpDoorStyle.cpp - the door style pages: the door's boxes and shapes.
#include "QorUiPpDoorStyle.h"

// Supplies the door's data to the shared dimensions and design-rules pages. Each constructor only
// passes its base class a layout with the template, the door kind and a table; loading, applying
// and message handling are the base's.
IMPLEMENT_DYNAMIC(QorUiPpDoorStyleDim, QorUiPpOpenFillerStyleDim)
IMPLEMENT_DYNAMIC(QorUiPpDoorStyleDgnRules, QorUiPpOpenFillerStyleDgnRules)

namespace {

using Style = QorDbOpenFillerStyle;
using Dim = QorUiPpDoorStyleDim;
// The base makes one edit box per row and pairs box and row by index, so a new length needs just a
// row here and its control in the template. The check limits what may be typed: frame width takes
// any value, the two thicknesses must be positive.
constexpr QorStyleLengthBox kDoorBoxes[] = {
    {Dim::kStopDepth, 3941, QorEditBoxDist::kNotNegative, &Style::stopDepth, &Style::setStopDepth},
    {Dim::kStopWidth, 3942, QorEditBoxDist::kNotNegative, &Style::stopWidth, &Style::setStopWidth},
    {Dim::kFrameDepth, 3939, QorEditBoxDist::kNotNegative, &Style::frameDepth,
     &Style::setFrameDepth},
    {Dim::kFrameWidth, 3940, QorEditBoxDist::kAny, &Style::frameWidth, &Style::setFrameWidth},
    {Dim::kThickness, 3938, QorEditBoxDist::kPositive, &Style::doorThickness,
     &Style::setDoorThickness},
    {Dim::kGlassThickness, 4130, QorEditBoxDist::kPositive, &Style::glassThickness,
     &Style::setGlassThickness},
};

/// The predefined shapes by their place in the shape list.
constexpr int kDoorRulesShapes[] = {0, 2, 3, 5, 7, 10, 6};

} // namespace

QorUiPpDoorStyleDim::QorUiPpDoorStyleDim()
    : QorUiPpOpenFillerStyleDim({kTemplate, QorOpenFillerKind::kDoor, kPicture, kDoorBoxes})
{
}

QorUiPpDoorStyleDgnRules::QorUiPpDoorStyleDgnRules()
    : QorUiPpOpenFillerStyleDgnRules({kTemplate, QorOpenFillerKind::kDoor, kDoorRulesShapes})
{
}
