// QorUiDlgDispCompApplyToOtherDispReps.cpp - the display representations a
// component's settings go to.
#include "QorUiDlgDispCompApplyToOtherDispReps.h"

#include <cstdio>

#include "QorDbDispRep.h"
#include "QorPanelsApp.h"

namespace {

// The three label texts are printf formats that receive the component name; the box text is used
// as it stands.
enum QorUiDlgDispCompText : unsigned {
  kLabelWithoutBox = 23382,
  kSameBoxOtherwise = 23383,
  kLabelPlain = 23384,
  kLabelOtherwise = 23385,
};

/// "Class - representation" of a representation that opens; empty otherwise.
std::string rowText(KyDbObjectId id)
{
  QorDbDispRep* rep = nullptr;
  if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk || !rep)
    return {};
  std::string className, name;
  rep->getClassDisplayName(className);
  rep->getDisplayName(name);
  rep->close();
  // Holds at least the separator, so an empty result can only mean that the representation didn't
  // open.
  return className + " - " + name;
}

} // namespace

QorUiDlgDispCompApplyToOtherDispReps::QorUiDlgDispCompApplyToOtherDispReps(
    CWnd* parent, const char* componentName, const std::vector<KyDbObjectId>& candidates,
    bool modeA, bool modeB)
    : QorUiDlgBase(qorPanelsApp(), kTemplate, parent), mCandidates(candidates),
      mComponentName(componentName ? componentName : ""), mModeA(modeA), mModeB(modeB)
{
}

void QorUiDlgDispCompApplyToOtherDispReps::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  // A hidden box still takes part in the exchange, so with `modeA` applyToSame() keeps the initial
  // BST_CHECKED and answers true.
  DDX_Check(dx, kSameBox, mApplyToSame);
}

BOOL QorUiDlgDispCompApplyToOtherDispReps::OnInitDialog()
{
  const BOOL result = QorUiDlgBase::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  mList.SetCheckStyle(BS_AUTOCHECKBOX);
  for (const KyDbObjectId& id : mCandidates) {
    const std::string text = rowText(id);
    // A candidate without a row gets no entry in mRows either, because OnOK looks up the id by the
    // row's index.
    if (text.empty())
      continue;
    mList.SetCheck(mList.AddString(text.c_str()), BST_CHECKED);
    mRows.push_back(id);
  }
  unsigned label = kLabelPlain;
  // `modeA` is tested first, so `modeB` has no effect when both are set.
  if (mModeA) {
    GetDlgItem(kSameBox)->ShowWindow(SW_HIDE);
    label = kLabelWithoutBox;
  } else if (mModeB) {
    SetDlgItemText(kSameBox, qorPanelsText(kSameBoxOtherwise).c_str());
    label = kLabelOtherwise;
  } else {
    GetDlgItem(kSameBox)->ShowWindow(SW_HIDE);
  }
  char text[512];
  // Cuts the label at 511 characters, however long the component name is.
  std::snprintf(text, sizeof text, qorPanelsText(label).c_str(), mComponentName.c_str());
  SetDlgItemText(kLabel, text);
  return result;
}

void QorUiDlgDispCompApplyToOtherDispReps::OnOK()
{
  // Emptied first, so that running OnOK again can't add the same ids twice.
  mChosen.clear();
  for (std::size_t row = 0; row < mRows.size(); ++row)
    if (mList.GetCheck(static_cast<int>(row)) == BST_CHECKED)
      mChosen.push_back(mRows[row]);
  QorUiDlgBase::OnOK();
}
