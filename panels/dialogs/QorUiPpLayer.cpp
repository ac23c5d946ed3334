// QorUiPpLayer.cpp - the Layer page.
#include "QorUiPpLayer.h"

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

// Shows the working drawing's layers in a list and moves the edited entities to the one chosen.
// The constructor collects layer names and ids, loadFromObject merges the entities' layers into
// one id, name and varying mark, and OnInitDialog builds columns and rows from that state. Picking
// a row replaces the id and name and ends the varying state, which lets applyToObject write the id
// back. Objects must therefore be loaded before the dialog is set up.
IMPLEMENT_DYNCREATE(QorUiPpLayer, QorUiPpObject)

namespace {

enum LayerPageText : unsigned {
  kLayerColorColumn = 23328,
  kLayerNameColumn = 23329,
  kLayerLinetypeColumn = 23330,
  kLayerStateColumn = 23331,
  kFrozen = 23375,
  kLocked = 23376,
  kOff = 23377,
  kOn = 23378,
  kThawed = 23379,
  kUnlocked = 23380,
};

struct Column {
  unsigned title;
  int percent;
};
// Shares of the list's width; together they pass it, as the list scrolls.
constexpr Column kColumns[] = {{kLayerNameColumn, 30},
                               {kLayerStateColumn, 30},
                               {kLayerColorColumn, 20},
                               {kLayerLinetypeColumn, 30}};

std::string stateText(const KyDbLayerTableRecord& layer)
{
  return qorPanelsText(layer.isOff() ? kOff : kOn) + "/" +
         qorPanelsText(layer.isFrozen() ? kFrozen : kThawed) + "/" +
         qorPanelsText(layer.isLocked() ? kLocked : kUnlocked);
}

} // namespace

// The name "0" is only a starting text for the labels: the id stays null until an entity is loaded
// or a row is picked, and applyToObject writes nothing for a null id.
QorUiPpLayer::QorUiPpLayer(int multipleMode)
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0), mMultipleMode(multipleMode), mLayerName("0")
{
  qorGetSymbolTableNames(KyDbLayerTableRecord::desc(), mLayers, false,
                         hostApplicationServices()->workingDatabase());
}

void QorUiPpLayer::loadFromObject(KyDbObject* object)
{
  if (auto* entity = KyDbEntity::cast(object))
    loadRecordValue(entity->layerId(), mLayerId, mLayerName, mLayerVaries);
}

// While the layers vary, each entity keeps its own; a pick in the list clears the mark and gives
// all of them the same layer.
void QorUiPpLayer::applyToObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (entity && !mLayerVaries && !mLayerId.isNull())
    entity->setLayer(mLayerId, true);
}

BOOL QorUiPpLayer::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  if (window())
    addDynamicControl(&mList, 0, 100, 0, 100);
  for (int id : {kCurrentLabel, kCurrentName})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(mMultipleMode ? SW_SHOW : SW_HIDE);
  SetDlgItemText(kCurrentName, mLayerVaries ? qorVariesText : mLayerName.c_str());
  SetDlgItemText(kChosenName, mLayerName.c_str());
  RECT client;
  mList.GetClientRect(&client);
  for (int column = 0; column < 4; ++column)
    mList.InsertColumn(column, qorPanelsText(kColumns[column].title).c_str(), LVCFMT_LEFT,
                       (client.right - client.left) * kColumns[column].percent / 100);
  fillRows();
  return result;
}

void QorUiPpLayer::fillRows()
{
  // Filling the rows selects nothing the user chose.
  const KyDbObjectId chosen = mLayerId;
  const int varies = mLayerVaries;
  QorRmCString name;
  KyDbObjectId id;
  int row = 0;
  // i counts the entries of mLayers and row the rows shown. They part when a record can't be
  // opened: if entry 1 fails, entry 2 lands in row 1. The item data keeps i, so a row still leads
  // to its id.
  for (int i = 0; mLayers.getAt(i, name, id); ++i) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
    if (!layer)
      continue;
    std::string colour, linetype;
    qorGetColorName(layer->color().colorIndex(), colour, true);
    qorGetSymbolRecordName(layer->linetypeObjectId(), linetype);
    mList.InsertItem(row, name.c_str());
    mList.SetItemText(row, 1, stateText(*layer).c_str());
    mList.SetItemText(row, 2, colour.c_str());
    mList.SetItemText(row, 3, linetype.c_str());
    mList.SetItemData(row, static_cast<DWORD_PTR>(i));
    ++row;
  }
  // Put back before the selection below, as list changes during the filling reach OnNotify, which
  // writes these same members.
  mLayerId = chosen;
  mLayerVaries = varies;
  if (mLayerVaries)
    return;
  // Selecting the row sends LVN_ITEMCHANGED, so OnNotify stores the same id again. With varying
  // layers this is never reached and no row is selected.
  for (int r = 0; r < mList.GetItemCount(); ++r)
    if (mLayers.getAt(static_cast<int>(mList.GetItemData(r)), name, id) && id == mLayerId) {
      mList.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      mList.EnsureVisible(r, FALSE);
      mSelectedRow = r;
    }
}

BOOL QorUiPpLayer::OnSetActive()
{
  const BOOL result = QorUiPpObject::OnSetActive();
  if (mList.GetSafeHwnd())
    mList.SetFocus();
  return result;
}

BOOL QorUiPpLayer::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kList) || header->code != LVN_ITEMCHANGED)
    return QorUiPpObject::OnNotify(wParam, lParam, result);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  QorRmCString name;
  KyDbObjectId id;
  // A change of selection also reports the row that loses it; only the row gaining LVIS_SELECTED
  // counts as a choice.
  if (change->iItem >= 0 && (change->uNewState & LVIS_SELECTED) &&
      mLayers.getAt(static_cast<int>(mList.GetItemData(change->iItem)), name, id)) {
    mSelectedRow = change->iItem;
    mLayerId = id;
    mLayerName = name.c_str();
    mLayerVaries = 0;
    SetDlgItemText(kChosenName, mLayerName.c_str());
  }
  *result = 0;
  return TRUE;
}
