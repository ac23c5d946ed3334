// QorUiDlgWildcard.cpp - the wildcard dialog and its recent wildcards.
#include "QorUiDlgWildcard.h"

#include <algorithm>

#include "QorPanelsApp.h"
#include "QorRegDefs.h"

namespace {
constexpr const char* kRecentValue = "RecentWildcards";
constexpr const char* kUseValue = "UseWildcards";

std::string recentValueName(std::size_t number)
{
  // Numbers count from 1, so the values run from "RecentWildcards1" to "RecentWildcards10".
  return kRecentValue + std::to_string(number);
}
} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgWildcard, QorUiDlgBase)
ON_BN_CLICKED(QorUiDlgWildcard::kUseCheck, onUseToggled)
ON_CONTROL(CBN_KILLFOCUS, QorUiDlgWildcard::kCombo, onComboKillFocus)
END_MESSAGE_MAP()

QorUiDlgWildcard::QorUiDlgWildcard(CWnd* parent) : QorUiDlgWildcard(qorPanelsApp(), parent) {}

QorUiDlgWildcard::QorUiDlgWildcard(QorAppKpx* application, CWnd* parent)
    : QorUiDlgBase(application, kTemplate, parent)
{
}

void QorUiDlgWildcard::setSubKeyWord(const std::string& word)
{
  if (!word.empty())
    mSubKeyWord = word;
}

std::string QorUiDlgWildcard::settingsKind() const
{
  std::string word;
  defaultSectionName(word);
  // With the default word this gives "Wildcard\Wildcards\Default".
  return word + "\\" + mSubKeyWord;
}

void QorUiDlgWildcard::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgBase::loadOrSavePosition(load, reason);
  if (load)
    loadRecent();
  else if (reason == kAtOk)
    saveRecent();
}

void QorUiDlgWildcard::loadRecent()
{
  const QorRegDefsUi settings(getDatabase(), getApp(), settingsKind());
  mRecent.clear();
  for (std::size_t number = 1; number <= kMaxRecent; ++number) {
    std::string wildcard = settings.getString(recentValueName(number), "");
    // The first empty value ends the list, which fits saveRecent writing the wildcards without
    // gaps.
    if (wildcard.empty())
      break;
    mRecent.push_back(std::move(wildcard));
  }
  mUse = settings.getUInt(kUseValue, 1) != 0;
}

void QorUiDlgWildcard::saveRecent() const
{
  const QorRegDefsUi settings(getDatabase(), getApp(), settingsKind());
  // Writes all ten values each time. With three wildcards, values 4 to 10 become empty, so nothing
  // of a longer list saved before comes back.
  for (std::size_t number = 1; number <= kMaxRecent; ++number)
    settings.setString(recentValueName(number),
                       number <= mRecent.size() ? mRecent[number - 1].c_str() : "");
  settings.setUInt(kUseValue, mUse ? 1 : 0);
}

BOOL QorUiDlgWildcard::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  mCombo.SubclassDlgItem(kCombo, this);
  fillCombo();
  // OK without the combo ever having the focus answers the wildcard it shows.
  const std::string shown = mCombo.GetWindowText();
  mWildcard = shown.empty() ? "*" : shown;
  CheckDlgButton(kUseCheck, mUse ? BST_CHECKED : BST_UNCHECKED);
  mCombo.EnableWindow(mUse);
  return TRUE;
}

void QorUiDlgWildcard::fillCombo()
{
  mCombo.ResetContent();
  for (const std::string& wildcard : mRecent)
    mCombo.AddString(wildcard.c_str());
  // An index of -1 leaves nothing selected.
  mCombo.SetCurSel(mRecent.empty() ? -1 : 0);
}

void QorUiDlgWildcard::onUseToggled()
{
  // mWildcard is left as it is, so ticking the box again brings the same wildcard back.
  mUse = IsDlgButtonChecked(kUseCheck) == BST_CHECKED;
  mCombo.EnableWindow(mUse);
}

void QorUiDlgWildcard::onComboKillFocus()
{
  const std::string text = mCombo.GetWindowText();
  mWildcard = text.empty() ? "*" : text;
  // Removing the wildcard before inserting it moves it to the front without a duplicate: entering
  // c* with a*, b*, c* gives c*, a*, b*. The list grows by one at most, so a single pop_back keeps
  // the limit.
  mRecent.erase(std::remove(mRecent.begin(), mRecent.end(), mWildcard), mRecent.end());
  mRecent.insert(mRecent.begin(), mWildcard);
  if (mRecent.size() > kMaxRecent)
    mRecent.pop_back();
  // Refilling selects entry 0, which is the wildcard just taken.
  fillCombo();
}

void QorUiDlgWildcard::OnOK()
{
  // Enter in the combo first takes its text, through the combo losing the focus.
  HWND focus = ::GetFocus();
  // The focus may be on the combo's inner edit control, hence the child test. The dialog stays
  // open after this, and the next OK, with the focus on the button, goes through to the base.
  if (focus && (focus == mCombo.GetSafeHwnd() || ::IsChild(mCombo.GetSafeHwnd(), focus))) {
    GotoDlgCtrl(GetDlgItem(IDOK));
    return;
  }
  QorUiDlgBase::OnOK();
}
