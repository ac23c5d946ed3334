// QorUiWshtSlabBaseEdges.cpp - the slab edges worksheet.
#include "QorUiWshtSlabBaseEdges.h"

#include "EdifexApp.h"
#include "QorDbSlabBase.h"
#include "QorGsSlabEdgesViewer.h"
#include "QorSlabStyles.h"

namespace {

// Runs the edge worksheet of one slab. It keeps the first slab loaded in mSlab and hands the pane
// that pointer, the notifications the base class leaves unhandled, and one name for its settings,
// the same on creation and on closing. applyStyleEdgeDefaults goes through the pane's list while
// the window exists and straight to the slab's edge records otherwise.
enum SlabBaseEdgesText : unsigned {
  kSlabBaseEdgesRoofCaption = 6892,
  kSlabBaseEdgesCaption = 6893,
};

} // namespace

QorUiWshtSlabBaseEdges::QorUiWshtSlabBaseEdges(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object)
{
  setHelpContextId(static_cast<int>(kTemplate));
}

QorUiWshtSlabBaseEdges::QorUiWshtSlabBaseEdges(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids)
{
  setHelpContextId(static_cast<int>(kTemplate));
}

std::string QorUiWshtSlabBaseEdges::worksheetName() const
{
  return mSlab && QorDbSlab::cast(mSlab) ? "SlabEditEdgesWsht" : "RoofSlabEditEdgesWsht";
}

void QorUiWshtSlabBaseEdges::loadFromObject(KyDbObject* object)
{
  if (!mSlab && object)
    mSlab = QorDbSlabBase::cast(object);
}

BOOL QorUiWshtSlabBaseEdges::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  const bool slab = mSlab && QorDbSlab::cast(mSlab);
  SetWindowText(qorEdifexText(slab ? kSlabBaseEdgesCaption : kSlabBaseEdgesRoofCaption).c_str());
  mPane.create(*this, mSlab, nullptr, worksheetName());
  return TRUE;
}

void QorUiWshtSlabBaseEdges::OnOK()
{
  mPane.close(worksheetName());
  QorUiDlgWorksheetObject::OnOK();
}

BOOL QorUiWshtSlabBaseEdges::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result))
    return TRUE;
  return mPane.onNotify(lParam) ? TRUE : FALSE;
}

bool QorUiWshtSlabBaseEdges::applyStyleEdgeDefaults(const QorSlabStyleBase& style)
{
  if (GetSafeHwnd()) {
    const bool changed = mPane.list().applyStyleEdgeDefaults(mSlab, style);
    if (changed && GetSafeHwnd() && mPane.viewer())
      mPane.viewer()->refresh(0);
    return changed;
  }
  if (!mSlab)
    return false;
  const KyDbObjectId general = style.edgeStyleId();
  const KyDbObjectId first = style.firstEdgeStyleId();
  const bool roofStyle = QorDbRoofSlabStyle::cast(&style) != nullptr;
  bool changed = false;
  const QorSlabOutline& outline = mSlab->outline();
  // Counts on across the rings, so only the very first edge of the outline is 0: with rings of 4
  // and 3 edges the second ring starts at 4.
  int index = 0;
  for (int r = 0; r < outline.ringCount(); ++r)
    for (int e = 0; e < outline.ringAt(r)->count(); ++e, ++index) {
      // Past the first edge only the general style is given.
      if (index > 0 && general.isNull())
        return changed;
      // A roof style with first style A and general style B gives edge 0 A and the others B.
      // Without a first style, edge 0 takes B too.
      const KyDbObjectId wanted = roofStyle && index == 0 && !first.isNull() ? first : general;
      QorSlabEdge record = *outline.edgeAt(r, e);
      if (wanted.isNull() || record.edgeStyleId == wanted)
        continue;
      record.edgeStyleId = wanted;
      // The call stands left of the || so that it runs for each edge; with changed in front,
      // writing would stop after the first success.
      changed = mSlab->setEdgeRecord(r, e, record) == Kymo::eOk || changed;
    }
  return changed;
}
