// QorUiPpAnchorRailing.cpp - the stair anchor page of railings.
#include "QorUiPpAnchorRailing.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorDlgItems.h"
#include "QorRailingAnchors.h"
#include "QorUiPpAnchorShared.h"

IMPLEMENT_DYNCREATE(QorUiPpAnchorRailingToStair, QorUiPpFloatingViewerBased)

namespace {

enum AnchorRailingText : unsigned {
  kOffsetLabel = 4024,
  kStartOffsetLabel = 4026,
  kEndOffsetLabel = 4020,
};
/// The side combo's items, by side 0 to 2.
constexpr unsigned kSideTexts[] = {5751, 5750, 5752};

QorDbAnchorRailingToStair* stairAnchor(KyDbObject* object, KyDbOpenMode mode)
{
  return QorDbRailing::cast(object) ? qorOpenPageAnchor<QorDbAnchorRailingToStair>(object, mode)
                                    : nullptr;
}

} // namespace

QorRailingStairFields::QorRailingStairFields()
    : offsetBox(qorEdifexText(kOffsetLabel).c_str(), QorEditBoxDist::kAny),
      startOffsetBox(qorEdifexText(kStartOffsetLabel).c_str(), QorEditBoxDist::kAny),
      endOffsetBox(qorEdifexText(kEndOffsetLabel).c_str(), QorEditBoxDist::kAny)
{
}

void QorRailingStairFields::load(KyDbObject* object, bool first, bool worksheet)
{
  const QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  const double values[] = {anchor->offset(), anchor->startOffset(), anchor->endOffset()};
  for (std::size_t i = 0; i < boxes().size(); ++i) {
    qorNoteLength(*boxes()[i], values[i], first);
    if (worksheet && boxes()[i]->varies)
      boxes()[i]->allowVaries = true;
  }
  qorNoteSwitch(anchor->isAutomatic(), first, automaticState);
  if (first)
    sideIndex = anchor->side();
  else if (anchor->side() != sideIndex)
    sideVaries = true;
}

void QorRailingStairFields::apply(KyDbObject* object) const
{
  QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  bool changed = false;
  const auto write = [&changed](bool when, auto&& set) {
    if (when) {
      set();
      changed = true;
    }
  };
  write(offsetBox.isValueChanged(), [&] { anchor->setOffset(offsetBox.value()); });
  write(automaticState != 2, [&] { anchor->setAutomatic(automaticState == 1); });
  write(startOffsetBox.isValueChanged(), [&] { anchor->setStartOffset(startOffsetBox.value()); });
  write(endOffsetBox.isValueChanged(), [&] { anchor->setEndOffset(endOffsetBox.value()); });
  write(!sideVaries && sideIndex != anchor->side(), [&] { anchor->setSide(sideIndex); });
  if (!changed)
    return;
  // The railing places its corner posts anew along the stair.
  auto* railing = QorDbRailing::cast(object);
  railing->setComponentFlags(railing->componentFlags() & ~QorDbRailing::kCornerPostBit);
  if (KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead); stair)
    anchor->evaluate(railing, stair.get());
}

void QorRailingStairFields::exchange(CDataExchange* dx)
{
  qorDdxEditBox(dx, kOffset, offsetBox);
  qorDdxEditBox(dx, kStartOffset, startOffsetBox);
  qorDdxEditBox(dx, kEndOffset, endOffsetBox);
  DDX_Check(dx, kAutomatic, automaticState);
}

void QorRailingStairFields::updateEnabling(CWnd* window) const
{
  for (int id : {kStartOffset, kEndOffset})
    qorEnableDlgItem(window, id, automaticState != 1);
}

bool QorRailingStairFields::sideChosen(int index)
{
  if (index < 0)
    return false;
  if (index < kVariesItem) {
    sideIndex = index;
    sideVaries = false;
  } else {
    sideVaries = true;
  }
  return true;
}

namespace {

/// The stair page's and the worksheet's commands: the automatic check and
/// the side combo; false for another message.
bool stairFieldsCommand(QorRailingStairFields& fields, CWnd& window, CComboBox& side, UINT message,
                        WPARAM wParam)
{
  if (message != WM_COMMAND)
    return false;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && id == QorRailingStairFields::kAutomatic) {
    window.UpdateData(TRUE);
    return true;
  }
  return (code == CBN_SELENDOK || code == CBN_SELCHANGE) && id == QorRailingStairFields::kSide &&
         fields.sideChosen(side.GetCurSel());
}

} // namespace

QorUiPpAnchorRailingToStair::QorUiPpAnchorRailingToStair(int)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
  for (QorEditBoxDist* box : fields.boxes())
    box->notifyMessage = kBoxCommitted;
}

void QorUiPpAnchorRailingToStair::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : fields.boxes())
      box->allowVaries = true;
}

void QorUiPpAnchorRailingToStair::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), false);
  if (m_hWnd)
    UpdateData(FALSE);
}

void QorUiPpAnchorRailingToStair::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiPpAnchorRailingToStair::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  fields.exchange(dx);
  DDX_Control(dx, kSide, sideCombo);
}

BOOL QorUiPpAnchorRailingToStair::OnInitDialog()
{
  if (fields.automaticState == 2)
    qorSetThreeState(this, kAutomatic, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  sideCombo.ResetContent();
  for (unsigned text : kSideTexts)
    sideCombo.AddString(qorEdifexText(text).c_str());
  if (fields.sideVaries) {
    sideCombo.AddString(qorVariesText);
    sideCombo.SetCurSel(Fields::kVariesItem);
  } else {
    sideCombo.SetCurSel(fields.sideIndex);
  }
  fields.updateEnabling(this);
  return TRUE;
}

void QorUiPpAnchorRailingToStair::changed(bool modified)
{
  if (modified)
    SetModified(TRUE);
  fields.updateEnabling(this);
  refreshViewer(true);
}

LRESULT QorUiPpAnchorRailingToStair::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kBoxCommitted) {
    const bool typed = fields.offsetBox.isValueChanged() ||
                       fields.startOffsetBox.isValueChanged() ||
                       fields.endOffsetBox.isValueChanged();
    if (typed)
      changed(true);
    return 1;
  }
  if (stairFieldsCommand(fields, *this, sideCombo, message, wParam)) {
    changed(false);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

QorUiWshtAnchorRailingToStair::QorUiWshtAnchorRailingToStair(CWnd* parent,
                                                             const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids), sideCombo(0, false)
{
}

QorUiWshtAnchorRailingToStair::QorUiWshtAnchorRailingToStair(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object), sideCombo(0, false)
{
}

void QorUiWshtAnchorRailingToStair::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), true);
  if (const QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForRead))
    ++(anchor->flightIndex() < 0 ? mWholeStairs : mFlights);
}

void QorUiWshtAnchorRailingToStair::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiWshtAnchorRailingToStair::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  fields.exchange(dx);
  qorDdxComboExJustify(dx, Fields::kSide, sideCombo);
}

unsigned QorUiWshtAnchorRailingToStair::anchorKindCaption() const
{
  // Every listed railing must have been read with its stair anchor.
  const int railings = mWholeStairs + mFlights;
  if (railings == 0 || railings != int(getIds().size()))
    return 0;
  if (railings == 1)
    return mWholeStairs ? 4327 : 4328;
  return mWholeStairs == 0 ? 4326 : mFlights == 0 ? 4325 : 4324;
}

BOOL QorUiWshtAnchorRailingToStair::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  for (int side = 0; side < Fields::kVariesItem; ++side)
    sideCombo.setJustifyText(side, qorEdifexText(kSideTexts[side]).c_str());
  sideCombo.selectJustifyIndex(fields.sideIndex);
  if (fields.sideVaries) {
    sideCombo.showVariesItem(true);
    sideCombo.selectVariesItem();
  }
  const unsigned caption = anchorKindCaption();
  if (caption == 0)
    return FALSE;
  SetDlgItemText(kCaption, qorEdifexText(caption).c_str());
  UpdateData(FALSE);
  fields.updateEnabling(this);
  return TRUE;
}

LRESULT QorUiWshtAnchorRailingToStair::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (stairFieldsCommand(fields, *this, sideCombo, message, wParam)) {
    fields.updateEnabling(this);
    return 0;
  }
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(QorUiPpAnchorRailingToObjects, QorUiPpFloatingViewerBased)

QorUiPpAnchorRailingToObjects::QorUiPpAnchorRailingToObjects(int)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpAnchorRailingToObjects::loadFromObject(KyDbObject* object)
{
  const auto* anchor =
      QorDbRailing::cast(object)
          ? qorOpenPageAnchor<QorDbAnchorRailingToObjects>(object, KyDbOpenMode::eForRead)
          : nullptr;
  if (!anchor)
    return;
  const bool first = isFirstObjectLoad();
  qorNoteSwitch(anchor->option(), first, optionState);
  const int mode = anchor->atPostLocationsOnly() ? 1 : 0;
  if (first)
    heightMode = mode;
  else if (heightMode != mode)
    heightMode = -1;
  if (m_hWnd)
    UpdateData(FALSE);
}

void QorUiPpAnchorRailingToObjects::applyToObject(KyDbObject* object)
{
  auto* anchor =
      QorDbRailing::cast(object)
          ? qorOpenPageAnchor<QorDbAnchorRailingToObjects>(object, KyDbOpenMode::eForWrite)
          : nullptr;
  if (!anchor)
    return;
  if (optionState != 2)
    anchor->setOption(optionState == 1);
  if (heightMode >= 0)
    anchor->setAtPostLocationsOnly(heightMode == 1);
}

void QorUiPpAnchorRailingToObjects::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Check(dx, kOption, optionState);
  DDX_Radio(dx, kFollowSurface, heightMode);
}

BOOL QorUiPpAnchorRailingToObjects::OnInitDialog()
{
  if (optionState == 2)
    qorSetThreeState(this, kOption, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  return TRUE;
}

LRESULT QorUiPpAnchorRailingToObjects::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (id == kOption || id == kFollowSurface || id == kAtPostLocations)) {
    UpdateData(TRUE);
    refreshViewer(true);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
