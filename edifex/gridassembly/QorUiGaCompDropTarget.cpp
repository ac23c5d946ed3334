// QorUiGaCompDropTarget.cpp - dropped components checked against the drop
// rule and handed to the pane under the cursor.
#include "QorUiGaCompDropTarget.h"

#include "QorClipBlocks.h"

namespace {

/// The pane and its target under the point when the rule accepts the
/// records there; null otherwise.
QorUiGaCompDropPane* gaDropAccepting(CWnd* window, const COleDataObject* data, POINT point,
                                     QorUiGaCompDropDataArray& records, QorUiGaCompDropData& target)
{
  auto* pane = dynamic_cast<QorUiGaCompDropPane*>(window);
  if (!pane || !QorUiGaCompDropTarget::readRecords(data, records))
    return nullptr;
  target = pane->dropTargetAt(records, point, true);
  return records.accepts(target) ? pane : nullptr;
}

} // namespace

unsigned QorUiGaCompDropTarget::availableFormat(const COleDataObject* data)
{
  const unsigned format = qorGaCompClipboardFormat();
  return data && IsWindow(qorGaCompDragSourceWindow()) && data->IsDataAvailable(CLIPFORMAT(format))
             ? format
             : 0;
}

bool QorUiGaCompDropTarget::readRecords(const COleDataObject* data,
                                        QorUiGaCompDropDataArray& records)
{
  const unsigned format = availableFormat(data);
  if (format == 0)
    return false;
  const auto bytes = qorTakeClipBlock(*data, format);
  return bytes && records.read(bytes->data(), bytes->size());
}

DROPEFFECT QorUiGaCompDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys,
                                              POINT point)
{
  return OnDragOver(window, data, keys, point);
}

DROPEFFECT QorUiGaCompDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, POINT point)
{
  // Each move reads its own records: nothing is kept between moves.
  QorUiGaCompDropDataArray records;
  QorUiGaCompDropData target;
  return gaDropAccepting(window, data, point, records, target) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL QorUiGaCompDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT, POINT point)
{
  QorUiGaCompDropDataArray records;
  QorUiGaCompDropData target;
  QorUiGaCompDropPane* pane = gaDropAccepting(window, data, point, records, target);
  if (!pane)
    return FALSE;
  const bool applied = pane->applyDrop(records, target, point);
  pane->clearDropHighlight();
  return applied;
}

void QorUiGaCompDropTarget::OnDragLeave(CWnd* window)
{
  if (auto* pane = dynamic_cast<QorUiGaCompDropPane*>(window);
      pane && pane->clearsHighlightOnLeave())
    pane->clearDropHighlight();
}
