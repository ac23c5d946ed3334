// QorUiWshtCmdString.cpp - the command string read from and written to an
// automation property.
#include "QorUiWshtCmdString.h"

#include "KyComDispatch.h"
#include "KyComObject.h"
#include "KyWinShell.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"

namespace {

enum QorUiWshtCmdStringText : unsigned {
  kCmdStringLabel = 23421,
  kCmdStringTooLong = 23619,
  kCmdStringTitle = 23697,
};

constexpr LCID kSystemLocale = 0x800;

} // namespace

void qorLayoutTextWorksheet(CNuUiDialog& worksheet)
{
  worksheet.SetControlProperty(QorUiWshtCmdString::kTextBox, NUUI_SIZE_X | NUUI_SIZE_Y);
  worksheet.SetControlProperty(QorUiWshtCmdString::kLabel, NUUI_SIZE_X);
  for (const int button : {IDOK, IDCANCEL, 57670})
    worksheet.SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
}

QorUiWshtCmdString::QorUiWshtCmdString(CWnd* parent, IUnknown* target, int dispatchId)
    : QorUiDlgWorksheetInterface(qorPanelsApp(), kTemplate, parent, target, dispatchId)
{
}

void QorUiWshtCmdString::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetInterface::DoDataExchange(dx);
  DDX_Control(dx, kTextBox, mEdit);
  DDX_Text(dx, kTextBox, mCommandString);
}

BOOL QorUiWshtCmdString::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetInterface::OnInitDialog();
  qorLayoutTextWorksheet(*this);
  mEdit.SetLimitText(kLongest);
  SetDlgItemText(kLabel, qorPanelsText(kCmdStringLabel).c_str());
  SetWindowText(qorPanelsText(kCmdStringTitle).c_str());
  return result;
}

BOOL QorUiWshtCmdString::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == kTextBox && HIWORD(wParam) == EN_MAXTEXT) {
    qorShowError(qorPanelsText(kCmdStringTooLong).c_str());
    return TRUE;
  }
  return QorUiDlgWorksheetInterface::OnCommand(wParam, lParam);
}

void QorUiWshtCmdString::loadFromInterface(IUnknown* target, int dispatchId)
{
  CComPtr<IDispatch> automation = kyComQuery<IDispatch>(target);
  if (!automation)
    return;
  DISPPARAMS none;
  CComVariant value;
  if (FAILED(automation->Invoke(dispatchId, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                &none, &value, nullptr, nullptr)) ||
      FAILED(value.ChangeType(VT_BSTR)))
    return;
  std::string text;
  if (kyUtf8FromUtf16(kyBstrView(value.bstrVal), text))
    mCommandString = text;
}

void QorUiWshtCmdString::applyToInterface(IUnknown* target, int dispatchId)
{
  CComPtr<IDispatch> automation = kyComQuery<IDispatch>(target);
  if (!automation)
    return;
  CComVariant text(CComBSTR::fromUtf8(mCommandString).view());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put;
  put.rgvarg = &text;
  put.rgdispidNamedArgs = &named;
  put.cArgs = 1;
  put.cNamedArgs = 1;
  if (SUCCEEDED(automation->Invoke(dispatchId, GUID_NULL, kSystemLocale, DISPATCH_PROPERTYPUT, &put,
                                   nullptr, nullptr, nullptr)))
    return;
  automation->Invoke(dispatchId, GUID_NULL, kSystemLocale, DISPATCH_PROPERTYPUTREF, &put, nullptr,
                     nullptr, nullptr);
}

bool QorUiWshtCmdString::getCommandString(std::string& out) const
{
  out = mCommandString;
  return true;
}
