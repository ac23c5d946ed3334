// QorUiPpBlockRefDims.cpp - the block-reference page.
#include "QorUiPpBlockRefDims.h"

#include <algorithm>
#include <cmath>

#include "KyGeScale3d.h"
#include "QorDbBlockRef.h"
#include "QorPanelsApp.h"

// Edits the three scale factors of one or more block references. The first reference that can be
// read fills the boxes and later ones only mark the axes that differ. Applying rereads each
// reference's own scale and replaces the typed factors, so unchanged axes survive. An accepted
// value comes back to WindowProc as a message, which refreshes the viewer.
IMPLEMENT_DYNCREATE(QorUiPpBlockRefDims, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kScaleLabels[3] = {23445, 23446, 23447};
/// Factors closer than this are the same factor.
constexpr double kSameFactor = 1e-8;

// Returns a reference, so the same helper reads a factor and assigns it. Any axis other than 0 or
// 1 means Z.
double& factor(KyGeScale3d& scale, int axis)
{
  return axis == 0 ? scale.sx : axis == 1 ? scale.sy : scale.sz;
}

} // namespace

QorUiPpBlockRefDims::QorUiPpBlockRefDims()
    : QorUiPpFloatingViewerBased(qorPanelsApp(), kTemplate, 0),
      mScaleBoxes{{{qorPanelsText(kScaleLabels[0]).c_str(), QorEditBoxDist::kPositive},
                   {qorPanelsText(kScaleLabels[1]).c_str(), QorEditBoxDist::kPositive},
                   {qorPanelsText(kScaleLabels[2]).c_str(), QorEditBoxDist::kPositive}}}
{
  for (QorEditBoxDist& box : mScaleBoxes) {
    box.units = 2; // a factor is a plain decimal, not a length in the drawing's units
    box.notifyMessage = kValueAccepted;
  }
}

void QorUiPpBlockRefDims::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist& box : mScaleBoxes)
      box.allowVaries = true;
}

bool QorUiPpBlockRefDims::hasVaryingValues(int)
{
  return std::ranges::any_of(mScaleBoxes, [](const QorEditBoxDist& box) { return box.varies; });
}

void QorUiPpBlockRefDims::loadFromObject(KyDbObject* object)
{
  const auto* reference = QorDbBlockRef::cast(object);
  KyGeScale3d scale;
  // Objects of other kinds and references whose scale can't be read are passed over and don't
  // count as the first.
  if (!reference || reference->scale(scale) != Kymo::eOk)
    return;
  for (int axis = 0; axis < 3; ++axis) {
    QorEditBoxDist& box = mScaleBoxes[static_cast<size_t>(axis)];
    if (!mReferenceLoaded)
      box.setValue(factor(scale, axis), false);
    else if (std::fabs(factor(scale, axis) - box.value()) > kSameFactor)
      box.varies = true;
  }
  // Set after the loop, so that the first reference fills all three boxes before comparing starts.
  mReferenceLoaded = true;
}

void QorUiPpBlockRefDims::applyToObject(KyDbObject* object)
{
  auto* reference = QorDbBlockRef::cast(object);
  KyGeScale3d scale;
  if (!reference || reference->scale(scale) != Kymo::eOk)
    return;
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis) {
    const QorEditBoxDist& box = mScaleBoxes[static_cast<size_t>(axis)];
    if (!box.isValueChanged())
      continue;
    // A scale of (2, 3, 4) with only Y typed as 5 becomes (2, 5, 4).
    factor(scale, axis) = box.value();
    changed = true;
  }
  // A reference is not written at all when no box was changed.
  if (changed)
    reference->setScale(scale);
}

void QorUiPpBlockRefDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  for (int axis = 0; axis < 3; ++axis)
    qorDdxEditBox(dx, kScaleBoxes[axis], mScaleBoxes[static_cast<size_t>(axis)]);
}

LRESULT QorUiPpBlockRefDims::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueAccepted)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  refreshViewer(true);
  return 1;
}
