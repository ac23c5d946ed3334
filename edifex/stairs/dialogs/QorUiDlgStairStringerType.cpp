// QorUiDlgStairStringerType.cpp - the stringer type and anchor pickers.
#include "QorUiDlgStairStringerType.h"

#include "EdifexApp.h"

namespace {

using Type = QorUiDlgStairStringerType;
using Anchor = QorUiDlgStairStringerAnchorType;

// The two pickers here share one base that turns a radio click into an integer code, and each
// supplies just its template id and a button table. A click reaches OnCommand, which passes the
// button's code to setValue; that stores it and refreshes the group. Data exchange carries the
// button index alone, so mValue changes through setValue. The base keeps a span, not a copy, so
// the tables need static storage.
constexpr QorStairCodeButton kStringerTypeButtons[] = {{Type::kSaddled, 1}, {Type::kHoused, 2}};
constexpr QorStairCodeButton kAnchorButtons[] = {
    {Anchor::kLeft, 1}, {Anchor::kRight, 2}, {Anchor::kCentre, 3}};

} // namespace

QorUiDlgStairCodePicker::QorUiDlgStairCodePicker(UINT templateId, CWnd* parent,
                                                 std::span<const QorStairCodeButton> buttons)
    : QorUiDlgBase(qorEdifexApp(), templateId, parent), mButtons(buttons)
{
}

void QorUiDlgStairCodePicker::setValue(int value)
{
  mValue = value;
  // The table position becomes the radio index, so table order must match the group's order:
  // anchor code 3 gives index 2.
  for (std::size_t i = 0; i < mButtons.size(); ++i)
    if (mButtons[i].value == value)
      mRadioIndex = static_cast<int>(i);
  // UpdateData needs a window; before there is one, the members wait for the first data exchange.
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void QorUiDlgStairCodePicker::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  DDX_Radio(dx, mButtons.front().control, mRadioIndex);
}

BOOL QorUiDlgStairCodePicker::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED)
    for (const QorStairCodeButton& button : mButtons)
      if (button.control == static_cast<int>(LOWORD(wParam))) {
        setValue(button.value);
        return TRUE;
      }
  return QorUiDlgBase::OnCommand(wParam, lParam);
}

QorUiDlgStairStringerType::QorUiDlgStairStringerType(CWnd* parent)
    : QorUiDlgStairCodePicker(kTemplate, parent, kStringerTypeButtons)
{
}

QorUiDlgStairStringerAnchorType::QorUiDlgStairStringerAnchorType(CWnd* parent)
    : QorUiDlgStairCodePicker(kTemplate, parent, kAnchorButtons)
{
}
