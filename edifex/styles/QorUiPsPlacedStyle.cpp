// QorUiPsPlacedStyle.cpp - the rectangle of a style sheet kept between runs.
#include "QorUiPsPlacedStyle.h"

#include "QorRegDefs.h"
#include "QorUiDynamicControlsManager.h"

IMPLEMENT_DYNAMIC(QorUiPsPlacedStyle, QorUiPsStyleBased)

std::unique_ptr<QorRegDefsUi> QorUiPsPlacedStyle::keptPlacement() const
{
  const std::string section = defaultSectionName();
  return section.empty() ? nullptr
                         : std::make_unique<QorRegDefsUi>(nullptr, application(), section);
}

BOOL QorUiPsPlacedStyle::OnInitDialog()
{
  const BOOL result = QorUiPsStyleBased::OnInitDialog();
  // Option 0: the rectangle only, so a sheet closed maximised opens normal.
  if (const auto settings = keptPlacement(); settings && settings->registryInfo())
    restoreWindowPlacement(this, *settings->registryInfo(), settings->key(), 0);
  return result;
}

LRESULT QorUiPsPlacedStyle::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Saved as the window goes: a modal sheet's loop destroys its window
  // without calling DestroyWindow.
  if (message == WM_DESTROY)
    if (const auto settings = keptPlacement(); settings && settings->registryInfo())
      saveWindowPlacement(this, *settings->registryInfo(), settings->key());
  return QorUiPsStyleBased::WindowProc(message, wParam, lParam);
}
