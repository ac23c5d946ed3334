// QorUiDlgGaOverrides.cpp - the division, edge and infill override worksheets.
#include "QorUiDlgGaOverrides.h"

#include "EdifexApp.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiControlHelpers.h"

namespace {

constexpr unsigned kGaOverrideGridLabel = 4318;
// The edge worksheet's title, choice texts and combo label: boundary, internal.
// The module's texts 4300 and 4301 say other things; these two stand in.
constexpr unsigned kGaOverrideEdgeTitle[] = {4292, 4305};
constexpr unsigned kGaOverrideEdgeUseText[] = {4302, 4303};
constexpr unsigned kGaOverrideEdgeLabel[] = {4291, 4304};
constexpr unsigned kGaOverrideNoEdgeText[] = {4309, 4310};

// The radio buttons are left out on purpose: they must stay enabled so that the user can switch
// back to using an edge.
constexpr int kGaOverrideEdgeControls[] = {QorUiDlgGaOverrideEdge::kComboLabel,
                                           QorUiDlgGaOverrideEdge::kCombo};
constexpr int kGaOverrideInfillControls[] = {
    7003, QorUiDlgGaOverrideInfill::kCombo, 2304, 1466, 1309, 1387, 1419};

// The array comes by reference so that its length is deduced; a control added to a list is covered
// without changing a count.
template <std::size_t N> void gaOverrideEnable(CWnd* dialog, const int (&ids)[N], bool enable)
{
  for (int id : ids)
    qorUiEnableControl(dialog, id, enable);
}

} // namespace

// Both notifications: the window system's stand-in confirms a choice before it selects it.
#define QOR_GA_OVERRIDE_COMBO(CLASS)                                                               \
  ON_CONTROL(CBN_SELENDOK, CLASS::kCombo, onComponentChosen)                                       \
  ON_CBN_SELCHANGE(CLASS::kCombo, onComponentChosen)

// The derived worksheets pass in their own template, combo and kind; filling, preselecting and
// following the combo are then shared here. The set is kept as a pointer and must live until
// OnInitDialog has read it.
QorUiDlgGaOverrideBase::QorUiDlgGaOverrideBase(UINT templateId, CWnd* parent, int comboId,
                                               Kind kind, const QorGaComponentSet* set,
                                               std::uint16_t initialId)
    : QorUiDlgWorksheet(qorEdifexApp(), templateId, parent), mComboId(comboId), mKind(kind),
      mSet(set), mInitialId(initialId)
{
  // Only room made in advance, not a limit: more than eight components still fit.
  mIds.reserve(8);
}

void QorUiDlgGaOverrideBase::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, mComboId, mCombo);
}

void QorUiDlgGaOverrideBase::fillCombo()
{
  // Entry n of the combo belongs to mIds[n]. Both are appended together, and the pairing holds
  // only while the combo keeps the order of insertion; a sorted combo would give the wrong ids.
  const auto add = [this](std::uint16_t id, const std::string& name) {
    mIds.push_back(id);
    mCombo.AddString(name.c_str());
  };
  switch (mKind) {
  case Kind::kDivision:
    for (int i = 0; i < mSet->divisionCount(); ++i)
      add(mSet->divisionAt(i)->id(), mSet->divisionAt(i)->name());
    break;
  case Kind::kBoundaryEdge:
    for (int i = 0; i < mSet->boundaryEdgeCount(); ++i)
      add(mSet->boundaryEdgeAt(i)->id(), mSet->boundaryEdgeAt(i)->name());
    break;
  case Kind::kInternalEdge:
    for (int i = 0; i < mSet->internalEdgeCount(); ++i)
      add(mSet->internalEdgeAt(i)->id(), mSet->internalEdgeAt(i)->name());
    break;
  case Kind::kInfill:
    for (int i = 0; i < mSet->infillCount(); ++i)
      add(mSet->infillAt(i)->id(), mSet->infillAt(i)->name());
    break;
  }
}

BOOL QorUiDlgGaOverrideBase::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  // fillCombo() uses mSet without a check, so a null set has to be stopped here; the combo and
  // mIds then stay empty.
  if (mSet)
    fillCombo();
  // A component no longer in the set leaves the first one preselected.
  std::size_t entry = 0;
  // With ids 3, 7, 9 an initial 7 stops at entry 1. An initial 5 runs to 3, the size, and is set
  // back to 0, so id 3 is preselected. With no ids the last test fails and mChosenId is left
  // alone.
  while (entry < mIds.size() && mIds[entry] != mInitialId)
    ++entry;
  if (entry == mIds.size())
    entry = 0;
  if (entry < mIds.size()) {
    mCombo.SetCurSel(static_cast<int>(entry));
    // Selecting from code sends no notification, so onComponentChosen() does not run and the id
    // has to be stored here.
    mChosenId = static_cast<std::uint16_t>(mIds[entry]);
  }
  return TRUE;
}

void QorUiDlgGaOverrideBase::onComponentChosen()
{
  const int entry = mCombo.GetCurSel();
  // GetCurSel gives -1 when nothing is selected; the id chosen before then stays. Two
  // notifications lead here for one choice, and the later call simply stores the id of the row
  // selected by then.
  if (entry >= 0 && static_cast<std::size_t>(entry) < mIds.size())
    mChosenId = static_cast<std::uint16_t>(mIds[static_cast<std::size_t>(entry)]);
}

BEGIN_MESSAGE_MAP(QorUiDlgGaOverrideDivision, QorUiDlgGaOverrideBase)
QOR_GA_OVERRIDE_COMBO(QorUiDlgGaOverrideDivision)
END_MESSAGE_MAP()

QorUiDlgGaOverrideDivision::QorUiDlgGaOverrideDivision(CWnd* parent, const QorGaComponentSet* set,
                                                       std::uint16_t initialId,
                                                       std::string gridName)
    : QorUiDlgGaOverrideBase(kTemplate, parent, kCombo, Kind::kDivision, set, initialId),
      mGridName(std::move(gridName))
{
}

// The base fills the combo and preselects the division; only the label that names the grid is
// added here.
BOOL QorUiDlgGaOverrideDivision::OnInitDialog()
{
  QorUiDlgGaOverrideBase::OnInitDialog();
  SetDlgItemText(kGridLabel, qorEdifexText(kGaOverrideGridLabel, mGridName).c_str());
  return TRUE;
}

BEGIN_MESSAGE_MAP(QorUiDlgGaOverrideEdge, QorUiDlgGaOverrideBase)
QOR_GA_OVERRIDE_COMBO(QorUiDlgGaOverrideEdge)
ON_BN_CLICKED(QorUiDlgGaOverrideEdge::kUseEdgeRadio, onChoiceClicked)
ON_BN_CLICKED(QorUiDlgGaOverrideEdge::kNoEdgeRadio, onChoiceClicked)
END_MESSAGE_MAP()

QorUiDlgGaOverrideEdge::QorUiDlgGaOverrideEdge(CWnd* parent, const QorGaComponentSet* set,
                                               std::uint16_t initialId, bool noEdge, bool boundary)
    : QorUiDlgGaOverrideBase(kTemplate, parent, kCombo,
                             boundary ? Kind::kBoundaryEdge : Kind::kInternalEdge, set, initialId),
      mNoEdge(noEdge ? 1 : 0), mBoundary(boundary)
{
}

void QorUiDlgGaOverrideEdge::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgGaOverrideBase::DoDataExchange(dx);
  // DDX_Radio stores the place within the radio group: 0 for the use-edge button, 1 for the
  // no-edge one. The template must therefore keep the two together in this order, with
  // kUseEdgeRadio starting the group.
  DDX_Radio(dx, kUseEdgeRadio, mNoEdge);
}

BOOL QorUiDlgGaOverrideEdge::OnInitDialog()
{
  QorUiDlgGaOverrideBase::OnInitDialog();
  // The index into the text tables, boundary first: the title is text 4292 for a boundary edge and
  // 4305 for an internal one.
  const int kind = mBoundary ? 0 : 1;
  SetWindowText(qorEdifexText(kGaOverrideEdgeTitle[kind]).c_str());
  SetDlgItemText(kUseEdgeRadio, qorEdifexText(kGaOverrideEdgeUseText[kind]).c_str());
  SetDlgItemText(kComboLabel, qorEdifexText(kGaOverrideEdgeLabel[kind]).c_str());
  SetDlgItemText(kNoEdgeRadio, qorEdifexText(kGaOverrideNoEdgeText[kind]).c_str());
  UpdateData(FALSE);
  // The enabling goes by mNoEdge as the constructor set it, so a worksheet opened with no edge
  // starts with its combo disabled.
  enableControls();
  return TRUE;
}

void QorUiDlgGaOverrideEdge::onChoiceClicked()
{
  // The clicked button has to reach mNoEdge first, because enableControls() reads the member and
  // not the button; in the other order the combo would lag one click behind.
  UpdateData(TRUE);
  enableControls();
}

void QorUiDlgGaOverrideEdge::enableControls()
{
  // Disabling leaves the combo's selection and mChosenId as they are, so switching back to using
  // an edge finds the earlier choice again.
  gaOverrideEnable(this, kGaOverrideEdgeControls, mNoEdge == 0);
}

BEGIN_MESSAGE_MAP(QorUiDlgGaOverrideInfill, QorUiDlgGaOverrideBase)
QOR_GA_OVERRIDE_COMBO(QorUiDlgGaOverrideInfill)
ON_BN_CLICKED(QorUiDlgGaOverrideInfill::kUseInfillRadio, onChoiceClicked)
ON_BN_CLICKED(QorUiDlgGaOverrideInfill::kNoInfillRadio, onChoiceClicked)
END_MESSAGE_MAP()

QorUiDlgGaOverrideInfill::QorUiDlgGaOverrideInfill(CWnd* parent, const QorGaComponentSet* set,
                                                   std::uint16_t initialId, bool noInfill,
                                                   std::uint8_t flags)
    : QorUiDlgGaOverrideBase(kTemplate, parent, kCombo, Kind::kInfill, set, initialId),
      mNoInfill(noInfill ? 1 : 0)
{
  // Entry i of kSideFlags ties one flag bit to one check box and to mSides[i]; edgeFlags() and
  // DoDataExchange() rely on the same order. A masked bit such as 0x04 is reduced to 1, the value
  // DDX_Check takes as ticked.
  for (std::size_t i = 0; i < std::size(kSideFlags); ++i)
    mSides[i] = (flags & kSideFlags[i].bit) ? 1 : 0;
}

std::uint8_t QorUiDlgGaOverrideInfill::edgeFlags() const
{
  // The flags are rebuilt from zero, so a bit passed to the constructor that has no entry in
  // kSideFlags is not returned. They follow the check boxes as last exchanged, whether or not an
  // infill is used.
  std::uint8_t flags = 0;
  for (std::size_t i = 0; i < std::size(kSideFlags); ++i)
    if (mSides[i])
      flags |= kSideFlags[i].bit;
  return flags;
}

void QorUiDlgGaOverrideInfill::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgGaOverrideBase::DoDataExchange(dx);
  // As with the edge worksheet, 0 means the first button of the group, use an infill, and 1 means
  // none.
  DDX_Radio(dx, kUseInfillRadio, mNoInfill);
  for (std::size_t i = 0; i < std::size(kSideFlags); ++i)
    DDX_Check(dx, kSideFlags[i].control, mSides[i]);
}

BOOL QorUiDlgGaOverrideInfill::OnInitDialog()
{
  QorUiDlgGaOverrideBase::OnInitDialog();
  UpdateData(FALSE);
  // Run after the exchange so that the controls match the initial choice: with mNoInfill at 1 the
  // combo and the other listed controls start disabled.
  enableControls();
  return TRUE;
}

void QorUiDlgGaOverrideInfill::onChoiceClicked()
{
  // This takes in the side check boxes along with the radio choice, so ticks made before the click
  // survive in mSides while the controls are disabled.
  UpdateData(TRUE);
  enableControls();
}

void QorUiDlgGaOverrideInfill::enableControls()
{
  gaOverrideEnable(this, kGaOverrideInfillControls, mNoInfill == 0);
}
