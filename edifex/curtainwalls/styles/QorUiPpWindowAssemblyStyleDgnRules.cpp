// QorUiPpWindowAssemblyStyleDgnRules.cpp - a window assembly style's shape on
// its sheet.
#include "QorUiPpWindowAssemblyStyleDgnRules.h"

#include <array>

#include "EdifexApp.h"
#include "QorCurtainWallStyles.h"
#include "QorOpeningShape.h"

// Passes a window assembly style's outline between the style and mChoice, which keeps the chosen
// shape or profile and handles the controls. Loading fills mChoice from the first style, the
// dialog overrides forward data exchange, display and commands to it, and applying writes its
// choice into the style.
IMPLEMENT_DYNAMIC(QorUiPpWindowAssemblyStyleDgnRules, QorUiPpFloatingViewerBased)

namespace {

/// The predefined shapes in list order.
constexpr std::array<int, 13> kListedShapes = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 6};

} // namespace

QorUiPpWindowAssemblyStyleDgnRules::QorUiPpWindowAssemblyStyleDgnRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mChoice(kListedShapes)
{
  mChoice.readProfiles(true);
}

void QorUiPpWindowAssemblyStyleDgnRules::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbWindowAssemblyStyle::cast(object) : nullptr;
  if (style && isFirstObjectLoad())
    mChoice.load(style->shapeCode(), style->profileId());
}

void QorUiPpWindowAssemblyStyleDgnRules::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbWindowAssemblyStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  // The choice is written in one of two forms: the custom code stores the profile's id, any other
  // code is stored as the shape itself.
  if (shape() == QorOpeningShape::kCustom)
    style->setCustomProfile(mChoice.profileId());
  else
    style->setShapeCode(shape());
}

void QorUiPpWindowAssemblyStyleDgnRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  mChoice.exchange(dx);
}

BOOL QorUiPpWindowAssemblyStyleDgnRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  mChoice.show(this);
  return TRUE;
}

LRESULT QorUiPpWindowAssemblyStyleDgnRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // For WM_COMMAND the low word of wParam is the control's id and the high word its notification
  // code. A command mChoice handles stops here with 0; the rest go on to the base class. The
  // callback marks the page as modified.
  if (message == WM_COMMAND &&
      mChoice.onCommand(this, LOWORD(wParam), HIWORD(wParam), [this] { SetModified(TRUE); }))
    return 0;
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
