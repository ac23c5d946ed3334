// QorUiPpDispPropsWallPlanOther.cpp - the other options of the wall plan
// display properties.
#include "QorUiPpDispPropsWallPlanOther.h"

#include <algorithm>
#include <string>

#include "EdifexApp.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDlgItems.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsWallPlanOther, QorUiPpObject)

namespace {

/// "Option %s": the entry of a numbered option, by its number from 1.
constexpr unsigned kWallPlanNumberedEntry = 6764;

/// A value met on a further object: a state that disagrees becomes mixed.
int wallPlanMerged(int state, int value)
{
  return state == value ? state : QorUiPpDispPropsWallPlanOther::kMixed;
}

} // namespace

QorUiPpDispPropsWallPlanOther::QorUiPpDispPropsWallPlanOther()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpDispPropsWallPlanOther::loadFromObject(KyDbObject* object)
{
  const auto* props = QorDbDispPropsWallPlan::cast(object);
  if (!props)
    return;
  const bool first = isFirstObjectLoad();
  for (int i = 0; i < QorDbDispPropsWallPlan::kNumberedFlagCount; ++i) {
    const int value = props->numberedFlag(i) ? 1 : 0;
    if (first)
      mNumbered.push_back(value);
    else if (static_cast<std::size_t>(i) < mNumbered.size())
      mNumbered[static_cast<std::size_t>(i)] = wallPlanMerged(mNumbered[i], value);
  }
  for (int number = 1; number <= kOptionCount; ++number) {
    const int value = props->planFlag(number) != shownInverted(number) ? 1 : 0;
    int& option = mOptions[number - 1];
    option = first ? value : wallPlanMerged(option, value);
  }
}

void QorUiPpDispPropsWallPlanOther::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsWallPlan::cast(object);
  if (!props)
    return;
  for (std::size_t i = 0; i < mNumbered.size(); ++i)
    if (mNumbered[i] != kMixed)
      props->setNumberedFlag(static_cast<int>(i), mNumbered[i] != 0);
  for (int number = 1; number <= kOptionCount; ++number) {
    const int option = mOptions[number - 1];
    if (option != kMixed)
      props->setPlanFlag(number, (option != 0) != shownInverted(number));
  }
}

void QorUiPpDispPropsWallPlanOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kNumberedList, mNumberedList);
  for (int i = 0; i < kOptionCount; ++i)
    DDX_Check(dx, kOptionBoxes[i], mOptions[i]);
}

BOOL QorUiPpDispPropsWallPlanOther::OnInitDialog()
{
  // Only an option the objects disagree on may show (and be left) mixed:
  // one they agree on turns on and off like any check box.
  for (int i = 0; i < kOptionCount; ++i)
    qorSetThreeState(this, kOptionBoxes[i], mOptions[i] == kMixed);
  QorUiPpObject::OnInitDialog();
  const bool anyMixed = std::ranges::find(mNumbered, kMixed) != mNumbered.end();
  mNumberedList.SetCheckStyle(anyMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
  mNumberedList.ResetContent();
  for (std::size_t i = 0; i < mNumbered.size(); ++i) {
    mNumberedList.AddString(qorEdifexText(kWallPlanNumberedEntry, std::to_string(i + 1)).c_str());
    mNumberedList.SetCheck(static_cast<int>(i), mNumbered[i]);
  }
  mNumberedList.SetCurSel(0);
  return TRUE;
}

void QorUiPpDispPropsWallPlanOther::OnOK()
{
  for (std::size_t i = 0; i < mNumbered.size(); ++i)
    mNumbered[i] = mNumberedList.GetCheck(static_cast<int>(i));
  QorUiPpObject::OnOK();
}
