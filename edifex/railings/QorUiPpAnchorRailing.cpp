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

} // namespace

QorUiPpAnchorRailingToStair::QorUiPpAnchorRailingToStair(int)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      offsetBox(qorEdifexText(kOffsetLabel).c_str(), QorEditBoxDist::kAny),
      startOffsetBox(qorEdifexText(kStartOffsetLabel).c_str(), QorEditBoxDist::kAny),
      endOffsetBox(qorEdifexText(kEndOffsetLabel).c_str(), QorEditBoxDist::kAny)
{
  for (QorEditBoxDist* box : {&offsetBox, &startOffsetBox, &endOffsetBox})
    box->notifyMessage = kBoxCommitted;
}

void QorUiPpAnchorRailingToStair::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : {&offsetBox, &startOffsetBox, &endOffsetBox})
      box->allowVaries = true;
}

void QorUiPpAnchorRailingToStair::loadFromObject(KyDbObject* object)
{
  if (!QorDbRailing::cast(object))
    return;
  const auto* anchor = qorOpenPageAnchor<QorDbAnchorRailingToStair>(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  const bool first = isFirstObjectLoad();
  qorNoteLength(offsetBox, anchor->offset(), first);
  qorNoteLength(startOffsetBox, anchor->startOffset(), first);
  qorNoteLength(endOffsetBox, anchor->endOffset(), first);
  qorNoteSwitch(anchor->isAutomatic(), first, automaticState);
  if (first)
    sideIndex = anchor->side();
  else if (anchor->side() != sideIndex)
    sideVaries = true;
  if (m_hWnd)
    UpdateData(FALSE);
}

void QorUiPpAnchorRailingToStair::applyToObject(KyDbObject* object)
{
  auto* railing = QorDbRailing::cast(object);
  auto* anchor = railing
                     ? qorOpenPageAnchor<QorDbAnchorRailingToStair>(object, KyDbOpenMode::eForWrite)
                     : nullptr;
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
  railing->setComponentFlags(railing->componentFlags() & ~QorDbRailing::kCornerPostBit);
  if (KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead); stair)
    anchor->evaluate(railing, stair.get());
}

void QorUiPpAnchorRailingToStair::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kOffset, offsetBox);
  qorDdxEditBox(dx, kStartOffset, startOffsetBox);
  qorDdxEditBox(dx, kEndOffset, endOffsetBox);
  DDX_Check(dx, kAutomatic, automaticState);
  DDX_Control(dx, kSide, sideCombo);
}

BOOL QorUiPpAnchorRailingToStair::OnInitDialog()
{
  if (automaticState == 2)
    qorSetThreeState(this, kAutomatic, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  sideCombo.ResetContent();
  for (unsigned text : kSideTexts)
    sideCombo.AddString(qorEdifexText(text).c_str());
  if (sideVaries) {
    sideCombo.AddString(qorVariesText);
    sideCombo.SetCurSel(kVariesItem);
  } else {
    sideCombo.SetCurSel(sideIndex);
  }
  updateEnabling();
  return TRUE;
}

void QorUiPpAnchorRailingToStair::updateEnabling()
{
  for (int id : {kStartOffset, kEndOffset})
    qorEnableDlgItem(this, id, automaticState != 1);
}

void QorUiPpAnchorRailingToStair::changed(bool modified)
{
  if (modified)
    SetModified(TRUE);
  updateEnabling();
  refreshViewer(true);
}

void QorUiPpAnchorRailingToStair::sideChosen()
{
  const int index = sideCombo.GetCurSel();
  if (index < 0)
    return;
  if (index < kVariesItem) {
    sideIndex = index;
    sideVaries = false;
  } else {
    sideVaries = true;
  }
  changed(false);
}

LRESULT QorUiPpAnchorRailingToStair::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kBoxCommitted) {
    const bool typed = offsetBox.isValueChanged() || startOffsetBox.isValueChanged() ||
                       endOffsetBox.isValueChanged();
    if (typed)
      changed(true);
    return 1;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == kAutomatic) {
      UpdateData(TRUE);
      changed(false);
      return 0;
    }
    if ((HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE) && id == kSide) {
      sideChosen();
      return 0;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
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
