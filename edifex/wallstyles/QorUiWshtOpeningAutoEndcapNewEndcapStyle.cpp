// QorUiWshtOpeningAutoEndcapNewEndcapStyle.cpp - the new endcap style
// worksheet of an opening's automatic endcap.
#include "QorUiWshtOpeningAutoEndcapNewEndcapStyle.h"

#include <array>

#include "EdifexApp.h"
#include "QorDlgItems.h"

namespace {

// Shows proposed names for two new styles with a list of sides to check, and hands back the edited
// values through the public members. The caller fills the members first; OnInitDialog puts them
// into the controls, onSideCheckChanged keeps the checks and the OK button in step, and OnOK
// writes the results. After a cancel the members still hold the caller's input.
constexpr unsigned kEndcapNameLabel = 5871;
constexpr unsigned kOpeningEndcapNameLabel = 7199;
// Item n has text 5888 + n, so item 4 has 5892 and the five texts must stay consecutive.
constexpr unsigned kFirstSideText = 5888;
/// The order in which checked sides are answered.
constexpr std::array kEndcapSideAnswerOrder = {1, 4, 2, 3};

} // namespace

QorUiWshtOpeningAutoEndcapNewEndcapStyle::QorUiWshtOpeningAutoEndcapNewEndcapStyle(CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mEndcapBox(qorEdifexText(kEndcapNameLabel).c_str()),
      mOpeningEndcapBox(qorEdifexText(kOpeningEndcapNameLabel).c_str())
{
}

void QorUiWshtOpeningAutoEndcapNewEndcapStyle::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, kSides, mSides);
  qorDdxEditBox(dx, kEndcapName, mEndcapBox);
  qorDdxEditBox(dx, kOpeningEndcapName, mOpeningEndcapBox);
}

BOOL QorUiWshtOpeningAutoEndcapNewEndcapStyle::OnInitDialog()
{
  // The boxes take their names and lists before the base call, which runs the first data exchange;
  // the calls on the controls come after it, as they need the windows it attaches.
  mEndcapBox.setOtherTakenNames(endcapStyleNames);
  mEndcapBox.setName(newEndcapStyleName, false);
  mOpeningEndcapBox.setOtherTakenNames(openingEndcapStyleNames);
  mOpeningEndcapBox.setName(newOpeningEndcapStyleName, false);
  QorUiDlgWorksheet::OnInitDialog();
  mEndcapBox.SetSel(0, -1);
  mOpeningEndcapBox.SetSel(0, -1);
  mSides.SetCheckStyle(BS_AUTOCHECKBOX);
  for (int item = 0; item < kSideCount; ++item)
    mSides.AddString(qorEdifexText(kFirstSideText + unsigned(item)).c_str());
  for (const int side : sides) {
    // Item 0 makes the rest of the list needless: {2, 0} ends with 1 to 4 checked.
    if (side == kAllSides) {
      for (int item = 1; item < kSideCount; ++item)
        mSides.SetCheck(item, 1);
      break;
    }
    if (side > 0 && side < kSideCount)
      mSides.SetCheck(side, 1);
  }
  qorEnableDlgItem(this, kEndcapName, endcapNameEnabled);
  qorEnableDlgItem(this, kOpeningEndcapName, openingEndcapNameEnabled);
  return TRUE;
}

void QorUiWshtOpeningAutoEndcapNewEndcapStyle::onSideCheckChanged()
{
  UpdateData(TRUE);
  // While item 0 is checked the sides stay checked: clearing side 3 alone brings its check back.
  bool any = mSides.GetCheck(kAllSides) != 0;
  if (any)
    for (int item = 1; item < kSideCount; ++item)
      mSides.SetCheck(item, 1);
  for (int item = 1; item < kSideCount && !any; ++item)
    any = mSides.GetCheck(item) != 0;
  // OK needs a side; Cancel stays, so that the worksheet can always be left.
  qorEnableDlgItem(this, IDOK, any);
}

void QorUiWshtOpeningAutoEndcapNewEndcapStyle::OnOK()
{
  UpdateData(TRUE);
  newEndcapStyleName = mEndcapBox.name();
  newOpeningEndcapStyleName = mOpeningEndcapBox.name();
  sides.clear();
  if (mSides.GetCheck(kAllSides) != 0) {
    sides.push_back(kAllSides);
  } else {
    // Sides 2 and 4 checked come out as {4, 2}, following the table and not the list box.
    for (const int item : kEndcapSideAnswerOrder)
      if (mSides.GetCheck(item) != 0)
        sides.push_back(item);
  }
  QorUiDlgWorksheet::OnOK();
}

LRESULT QorUiWshtOpeningAutoEndcapNewEndcapStyle::WindowProc(UINT message, WPARAM wParam,
                                                             LPARAM lParam)
{
  if (message == WM_COMMAND && LOWORD(wParam) == kSides && HIWORD(wParam) == CLBN_CHKCHANGE) {
    onSideCheckChanged();
    return 0;
  }
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}
