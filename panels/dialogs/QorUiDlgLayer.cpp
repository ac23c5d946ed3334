// QorUiDlgLayer.cpp - the layer choice.
#include "QorUiDlgLayer.h"

#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorPanelsRecordHelpers.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

namespace {

enum QorUiDlgLayerText : unsigned {
  kLayerColourColumn = 23319,
  kLayerNameColumn = 23320,
  kLayerLinetypeColumn = 23321,
  kLayerLineweightColumn = 23322,
  kLayerStateColumn = 23323,
  kLayerFrozen = 23369,
  kLayerLocked = 23370,
  kLayerOff = 23371,
  kLayerOn = 23372,
  kLayerThawed = 23373,
  kLayerUnlocked = 23374
};

// A column's title text and its width in percent of the list. The array's order is the column
// order and must agree with rowTexts, whose texts fill the columns after the name.
struct LayerColumn {
  unsigned title;
  int percent;
};
// The shares are of the list's width; together they pass it, as the list scrolls.
constexpr LayerColumn kLayerColumns[] = {{kLayerNameColumn, 25},
                                         {kLayerStateColumn, 25},
                                         {kLayerColourColumn, 12},
                                         {kLayerLinetypeColumn, 25},
                                         {kLayerLineweightColumn, 25}};

// Joins three words with slashes in the order on or off, frozen or thawed, locked or unlocked.
std::string stateText(const KyDbLayerTableRecord& layer)
{
  return qorPanelsText(layer.isOff() ? kLayerOff : kLayerOn) + "/" +
         qorPanelsText(layer.isFrozen() ? kLayerFrozen : kLayerThawed) + "/" +
         qorPanelsText(layer.isLocked() ? kLayerLocked : kLayerUnlocked);
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgLayer, QorRmCDialog)
ON_NOTIFY(LVN_ITEMCHANGED, QorUiDlgLayer::kList, onItemChanged)
ON_NOTIFY(NM_DBLCLK, QorUiDlgLayer::kList, onDoubleClick)
END_MESSAGE_MAP()

QorUiDlgLayer::QorUiDlgLayer(CWnd* parent, bool addVaries)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent)
{
  KyDbObjectIdArray ids;
  if (KyDbDatabase* database = qorWorkingDatabase())
    qorGetSymbolTableRecordIds(KyDbLayerTableRecord::desc(), ids, true, database);
  qorAppendSortedRecordNames(ids, mLayers);
  if (addVaries)
    mLayers.append(qorVariesText, KyDbObjectId());
}

// Fills state, colour, linetype and lineweight, in that order; the name is not among them. If the
// layer doesn't open, the array is left untouched, so callers should pass empty strings.
void QorUiDlgLayer::rowTexts(const KyDbObjectId& id, std::string texts[4])
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
  if (!layer)
    return;
  texts[0] = stateText(*layer);
  qorGetColorName(layer->color().colorIndex(), texts[1], true);
  qorGetSymbolRecordName(layer->linetypeObjectId(), texts[2]);
  qorLineweightText(layer->lineWeight(), texts[3]);
}

BOOL QorUiDlgLayer::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  RECT client;
  mList.GetClientRect(&client);
  for (int column = 0; column < 5; ++column)
    mList.InsertColumn(column, qorPanelsText(kLayerColumns[column].title).c_str(), LVCFMT_LEFT,
                       (client.right - client.left) * kLayerColumns[column].percent / 100);
  // Inserting rows can notify onItemChanged, which would overwrite a choice made before the dialog
  // opened; it is restored after the loop.
  const int chosen = mSelected;
  QorRmCString name;
  KyDbObjectId id;
  for (int row = 0; mLayers.getAt(row, name, id); ++row) {
    mList.InsertItem(row, name.c_str());
    // Declared inside the loop so each row starts with empty texts. Otherwise "*VARIES*", or a
    // layer that doesn't open, would show the values of the row above.
    std::string texts[4];
    if (!id.isNull())
      rowTexts(id, texts);
    // Column 0 holds the name set by InsertItem, so text 0 belongs to column 1 and text 3 to
    // column 4.
    for (int column = 1; column < 5; ++column)
      mList.SetItemText(row, column, texts[column - 1].c_str());
  }
  mSelected = chosen;
  showSelection();
  mList.SetFocus();
  return FALSE; // the list has the focus
}

void QorUiDlgLayer::showSelection()
{
  // Before the window exists there is no list to update; mSelected alone holds the choice until
  // OnInitDialog calls this again.
  if (!mList.GetSafeHwnd() || mSelected < 0)
    return;
  const int chosen = mSelected;
  mList.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mList.EnsureVisible(chosen, FALSE);
  // SetItemState notifies onItemChanged while it runs, so the index is set once more to end on the
  // row asked for.
  mSelected = chosen;
}

void QorUiDlgLayer::onItemChanged(NMHDR* header, LRESULT* result)
{
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Just the row that gains the selection is recorded. The one that loses it is ignored, so
  // mSelected doesn't drop back to -1.
  if (change->iItem >= 0 && (change->uNewState & LVIS_SELECTED))
    mSelected = change->iItem;
  *result = 0;
}

void QorUiDlgLayer::onDoubleClick(NMHDR*, LRESULT* result)
{
  *result = 0;
  if (mSelected >= 0)
    EndDialog(IDOK);
}

KyDbObjectId QorUiDlgLayer::getSelectedId() const
{
  QorRmCString name;
  KyDbObjectId id;
  if (mSelected >= 0)
    mLayers.getAt(mSelected, name, id);
  return id;
}

// For the "*VARIES*" row this gives the marker's text, although getSelectedId gives null there.
std::string QorUiDlgLayer::getSelectedName() const
{
  QorRmCString name;
  KyDbObjectId id;
  if (mSelected >= 0)
    mLayers.getAt(mSelected, name, id);
  return name.c_str();
}

bool QorUiDlgLayer::selectById(const KyDbObjectId& id)
{
  int index = -1;
  // A null id is turned away because it would match the "*VARIES*" row. That row can be chosen
  // through selectByName with its text.
  if (id.isNull() || !mLayers.findId(id, index))
    return false;
  mSelected = index;
  showSelection();
  return true;
}

bool QorUiDlgLayer::selectByName(const std::string& name)
{
  // The search writes to a local index, so a failed one leaves the present choice alone.
  int index = -1;
  if (!mLayers.findName(name.c_str(), index))
    return false;
  mSelected = index;
  showSelection();
  return true;
}
