// QorUiWallStyleCompDropTarget.cpp - dropped wall style components handed
// to the grid under the cursor.
#include "QorUiWallStyleCompDropTarget.h"

#include "KyWinUser.h"
#include "QorClipBlocks.h"
#include "QorUiWallStyleCompGridView.h"

// Decides at every drag position whether the dragged wall style components fit the grid under the
// cursor, and hands them over on the drop. Both steps go through readData, which first asks for an
// acceptable format and then decodes the block. Data is refused unless the window recorded as drag
// source still exists in addition to the format being present. The drop repeats the whole test and
// doesn't rely on the answer given to the last move.
unsigned QorUiWallStyleCompDropTarget::acceptableFormat(const COleDataObject* data)
{
  const unsigned format = qorWallStyleCompClipFormat();
  return format && data && IsWindow(qorWallStyleCompDragSource()) &&
                 data->IsDataAvailable(CLIPFORMAT(format))
             ? format
             : 0;
}

bool QorUiWallStyleCompDropTarget::readData(const COleDataObject* data,
                                            QorUiWallStyleCompDropDataArray& records)
{
  const unsigned format = acceptableFormat(data);
  if (!format)
    return false;
  const auto bytes = qorTakeClipBlock(*data, format);
  return bytes && records.read(bytes->data(), bytes->size());
}

DROPEFFECT QorUiWallStyleCompDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys,
                                                     POINT point)
{
  return OnDragOver(window, data, keys, point);
}

DROPEFFECT QorUiWallStyleCompDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD,
                                                    POINT point)
{
  // Read anew at every move: nothing is kept between moves.
  QorUiWallStyleCompDropDataArray records;
  auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(window);
  if (!readData(data, records) || !grid)
    return DROPEFFECT_NONE;
  return records.canAccept(grid->dropTargetRecord(records, point)) ? DROPEFFECT_COPY
                                                                   : DROPEFFECT_NONE;
}

BOOL QorUiWallStyleCompDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT,
                                          POINT point)
{
  QorUiWallStyleCompDropDataArray records;
  auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(window);
  if (!readData(data, records) || !grid)
    return FALSE;
  // Worked out again from the drop point, as no target is kept from OnDragOver.
  const QorUiWallStyleCompDropData target = grid->dropTargetRecord(records, point);
  if (!records.canAccept(target))
    return FALSE;
  // Components dragged within one grid are moved; those from another view, such as the tree, are
  // copied.
  const bool dropped = qorWallStyleCompDragSource() == grid->GetSafeHwnd()
                           ? grid->dropMove(records, target)
                           : grid->dropCopy(records, target);
  grid->clearDropHighlight();
  return dropped;
}

void QorUiWallStyleCompDropTarget::OnDragLeave(CWnd* window)
{
  // A drag that leaves never reaches OnDrop, so the highlight has to be removed here.
  if (auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(window))
    grid->clearDropHighlight();
}
