// QorUiPpWallStyleOpeningEndcapStyles.cpp - the endcap defaults page of the
// wall style sheet.
#include "QorUiPpWallStyleOpeningEndcapStyles.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorDbAccessUtils.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"
#include "QorUiCtrlCmbInPlace.h"
#include "QorUiPsOpeningEndcapStyle.h"

IMPLEMENT_DYNCREATE(QorUiPpWallStyleOpeningEndcapStyles, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kKindHeading = 6758;
constexpr unsigned kStyleHeading = 6757;
constexpr unsigned kNewStyleName = 6756;
constexpr unsigned kRenameRefused = 6751;

/// The row labels by opening kind.
constexpr std::array<unsigned, 4> kKindLabels = {6753, 6752, 6755, 6754};

/// The drawing's styles of the dictionary by name; empty when it can't be read.
template <class Dict> void fillNames(KyDbDatabase* drawing, QorStrObjIdList& list)
{
  Dict styles(drawing);
  if (styles.isValid(false))
    styles.getNameIdList(list);
}

/// The opening endcap style sheet over the style; its answer.
INT_PTR runOpeningEndcapStyleSheet(CWnd* parent, KyDbObjectId id)
{
  QorUiPsOpeningEndcapStyle sheet(parent, {id});
  return sheet.DoModal();
}

} // namespace

std::string qorNewOpeningEndcapStyleName(const QorDict& styles, const std::string& base)
{
  std::string name = base;
  for (int n = 2; styles.has(name.c_str()); ++n)
    name = base + "(" + std::to_string(n) + ")";
  return name;
}

QorUiPpWallStyleOpeningEndcapStyles::QorUiPpWallStyleOpeningEndcapStyles()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mWallEndcapBox(QorDbEndcapStyle::desc())
{
}

void QorUiPpWallStyleOpeningEndcapStyles::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxComboExObject(dx, kWallEndcap, mWallEndcapBox);
  DDX_Control(dx, kKinds, mKinds);
  DDX_Control(dx, kNew, mNewButton);
  DDX_Control(dx, kEdit, mEditButton);
}

void QorUiPpWallStyleOpeningEndcapStyles::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbWallStyle::cast(object);
  if (!style || !isFirstObjectLoad())
    return;
  mDrawing = style->database();
  mWallEndcap = style->endcapStyleId();
  mDefaults = {style->defaultOpeningOes(), style->defaultDoorOes(), style->defaultWindowOes(),
               style->defaultWindowAssemblyOes()};
  fillNames<QorDictOpeningEndcapStyle>(mDrawing, mOpeningEndcapStyles);
  fillNames<QorDictEndcapStyle>(mDrawing, mEndcapStyles);
  for (int kind = 0; kind < 4; ++kind)
    mRows[qorEdifexText(kKindLabels[std::size_t(kind)])] = kind;
}

void QorUiPpWallStyleOpeningEndcapStyles::applyToObject(KyDbObject* object)
{
  auto* style = QorDbWallStyle::cast(object);
  if (!style || !isFirstObjectApply())
    return;
  style->setEndcapStyleId(mWallEndcap);
  style->setDefaultOpeningOes(mDefaults[QorDbWallStyle::kOpening]);
  style->setDefaultDoorOes(mDefaults[QorDbWallStyle::kDoor]);
  style->setDefaultWindowOes(mDefaults[QorDbWallStyle::kWindow]);
  style->setDefaultWindowAssemblyOes(mDefaults[QorDbWallStyle::kWindowAssembly]);
}

BOOL QorUiPpWallStyleOpeningEndcapStyles::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  addDynamicControl(&mWallEndcapBox, 0, 100, 0, 0);
  addDynamicControl(&mKinds, 0, 100, 0, 100);
  addDynamicControl(&mNewButton, 100, 100, 100, 100);
  addDynamicControl(&mEditButton, 100, 100, 100, 100);
  fill();
  return TRUE;
}

void QorUiPpWallStyleOpeningEndcapStyles::fill()
{
  int index = 0;
  if (!mEndcapStyles.findId(mWallEndcap, index))
    index = 0;
  mWallEndcapBox.fillFromList(mEndcapStyles, index);
  mKinds.SetExtendedStyle(mKinds.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(&client);
  const int width = (client.right - client.left) / 2 - 16;
  mKinds.InsertColumn(0, qorEdifexText(kKindHeading).c_str(), LVCFMT_LEFT, width);
  mKinds.InsertColumn(1, qorEdifexText(kStyleHeading).c_str(), LVCFMT_LEFT, width);
  // A kind whose default names no style of the list has no row to choose one in.
  for (const auto& [label, kind] : mRows) {
    QorRmCString name;
    if (!mOpeningEndcapStyles.getNameById(mDefaults[std::size_t(kind)], name))
      continue;
    mKinds.InsertItem(0, label.c_str());
    mKinds.SetItemText(0, 1, name.c_str());
  }
  mKinds.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

BOOL QorUiPpWallStyleOpeningEndcapStyles::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kWallEndcap && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
    onWallEndcapChosen();
    return TRUE;
  }
  if ((id == kNew || id == kEdit) && code == BN_CLICKED) {
    id == kNew ? onNew() : onEdit();
    return TRUE;
  }
  return QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
}

BOOL QorUiPpWallStyleOpeningEndcapStyles::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && int(header->idFrom) == kKinds && header->code == NM_CLICK) {
    onKindsClick(*reinterpret_cast<const NMITEMACTIVATE*>(header));
    if (result)
      *result = 0;
    return TRUE;
  }
  return QorUiPpFloatingViewerBased::OnNotify(wParam, lParam, result);
}

LRESULT QorUiPpWallStyleOpeningEndcapStyles::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kQorEndCellEdit)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  if (wParam == 1) {
    qorWriteCellEdit(mKinds, qorCellEditOf(lParam), mOpeningEndcapStyles);
    writeBack();
    SetModified(TRUE);
  }
  return 1;
}

void QorUiPpWallStyleOpeningEndcapStyles::onKindsClick(const NMITEMACTIVATE& click)
{
  int row = -1, column = -1;
  if (qorHitListCell(mKinds, click.ptAction, row, column) && column != 0) {
    UpdateData(TRUE);
    qorEditListCellInPlace(row, 1, mKinds, this, mOpeningEndcapStyles);
  }
}

void QorUiPpWallStyleOpeningEndcapStyles::onWallEndcapChosen()
{
  const int chosen = mWallEndcapBox.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (chosen != CB_ERR && mEndcapStyles.getAt(chosen, name, id)) {
    mWallEndcap = id;
    SetModified(TRUE);
  }
}

void QorUiPpWallStyleOpeningEndcapStyles::writeBack()
{
  qorReadCellChoices(mKinds, mRows, mOpeningEndcapStyles,
                     [this](int kind, KyDbObjectId id) { mDefaults[std::size_t(kind)] = id; });
}

void QorUiPpWallStyleOpeningEndcapStyles::onNew()
{
  QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  const std::string name = qorNewOpeningEndcapStyleName(styles, qorEdifexText(kNewStyleName));
  std::unique_ptr<KyDbObject> made = styles.createRecord();
  auto* style = QorDbOpeningEndcapStyle::cast(made.get());
  if (!style)
    return;
  style->setDatabaseDefaults(qorWorkingDatabase());
  if (styles.setAt(name.c_str(), std::move(made)) != Kymo::eOk)
    return;
  KyDbObjectId id;
  if (styles.getAt(name.c_str(), id) != Kymo::eOk)
    return;
  if (runOpeningEndcapStyleSheet(this, id) != IDOK) {
    // Nothing refers to a style made a moment ago unless the sheet gave it away.
    qorPurgeDictionaryRecord(styles, id);
    return;
  }
  std::string chosen;
  if (KyDbOpenGuard<QorDbOpeningEndcapStyle> named(id, KyDbOpenMode::eForRead); named)
    chosen = named->recordName();
  if (!chosen.empty() && chosen != name && !styles.renameRecord(name.c_str(), chosen.c_str()))
    qorPrintMessage(qorEdifexAppName(), kRenameRefused);
  mOpeningEndcapStyles.removeAll();
  styles.getNameIdList(mOpeningEndcapStyles);
}

void QorUiPpWallStyleOpeningEndcapStyles::onEdit()
{
  const int row = mKinds.GetNextItem(-1, LVNI_SELECTED);
  QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
  KyDbObjectId id;
  if (row < 0 || !styles.isValid(false) ||
      !mOpeningEndcapStyles.getIdByName(mKinds.GetItemText(row, 1).GetString(), id))
    return;
  runOpeningEndcapStyleSheet(this, id);
}
