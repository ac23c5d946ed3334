// QorUiDlgSlabEditEdges.cpp - the slab edit-edges dialog.
#include "QorUiDlgSlabEditEdges.h"

#include <algorithm>

#include "EdifexApp.h"
#include "QorDbSlabBase.h"

namespace {

// Runs the dialog that edits chosen edges of one slab. The constructor reduces the requested ids
// to those the slab has, OnInitDialog hands them to the pane, and OnNotify passes on notices the
// base class did not take. The pane loads and saves under the same registrySection, so both ends
// must use it.
enum SlabEditEdgesText : unsigned {
  kSlabEditEdgesRoofCaption = 6852,
  kSlabEditEdgesCaption = 6855,
};

} // namespace

QorUiDlgSlabEditEdges::QorUiDlgSlabEditEdges(QorDbSlabBase* slab, const std::vector<int>& edgeIds,
                                             CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mSlab(slab)
{
  setHelpContextId(static_cast<int>(kTemplate));
  if (!slab)
    return;
  // Walking the slab, not the request, gives the slab's order: for edges 1 to 6, a request of 5,
  // 2, 5, 9 becomes 2, 5.
  const QorSlabOutline& outline = slab->outline();
  for (int r = 0; r < outline.ringCount(); ++r)
    for (const QorSlabEdge& edge : outline.ringAt(r)->edges)
      if (const int id = edge.id & 0xFFFF;
          std::find(edgeIds.begin(), edgeIds.end(), id) != edgeIds.end() &&
          std::find(mEdgeIds.begin(), mEdgeIds.end(), id) == mEdgeIds.end())
        mEdgeIds.push_back(id);
}

std::string QorUiDlgSlabEditEdges::registrySection() const
{
  return mSlab && QorDbRoofSlab::cast(mSlab) ? "RoofSlabEditEdgesDlg" : "SlabEditEdgesDlg";
}

BOOL QorUiDlgSlabEditEdges::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  const bool roof = mSlab && QorDbRoofSlab::cast(mSlab);
  SetWindowText(qorEdifexText(roof ? kSlabEditEdgesRoofCaption : kSlabEditEdgesCaption).c_str());
  mPane.create(*this, mSlab, &mEdgeIds, registrySection());
  return TRUE;
}

void QorUiDlgSlabEditEdges::OnOK()
{
  // Closed before the base class ends the dialog, so the last edits still reach the slab.
  mPane.close(registrySection());
  QorUiDlgWorksheet::OnOK();
}

BOOL QorUiDlgSlabEditEdges::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The list hands its notices on itself; what it took is done.
  if (QorUiDlgWorksheet::OnNotify(wParam, lParam, result))
    return TRUE;
  return mPane.onNotify(lParam) ? TRUE : FALSE;
}
