// QorUiWshtWallCutlineInsertAnchor.cpp - the line vertex worksheet.
#include "QorUiWshtWallCutlineInsertAnchor.h"

#include <algorithm>
#include <iterator>

#include "EdifexApp.h"
#include "QorWallRecords.h"

namespace {

constexpr unsigned kCutlineHeightLabel = 4121;
constexpr unsigned kCutlinePositionLabel = 4120;

/// The row of the kind in the table; -1 for a kind it does not list.
template <std::size_t N> int cutlineRowOf(const int (&kinds)[N], int kind)
{
  const auto* found = std::find(std::begin(kinds), std::end(kinds), kind);
  return found == std::end(kinds) ? -1 : static_cast<int>(found - std::begin(kinds));
}

/// The kind of the row; `kept` for a row outside the table.
template <std::size_t N> int cutlineKindOf(const int (&kinds)[N], int row, int kept)
{
  return row >= 0 && row < static_cast<int>(N) ? kinds[row] : kept;
}

} // namespace

QorUiWshtWallCutlineInsertAnchor::QorUiWshtWallCutlineInsertAnchor(CWnd* parent,
                                                                   bool positionLocked)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mHeight(qorEdifexText(kCutlineHeightLabel).c_str(), QorEditBoxDist::kAny),
      mPosition(qorEdifexText(kCutlinePositionLabel).c_str(), QorEditBoxDist::kAny),
      mPositionLocked(positionLocked)
{
}

void QorUiWshtWallCutlineInsertAnchor::loadVertex(const QorWallCutLineVertex& vertex)
{
  mPosition.setValue(vertex.horizontalOffset, false);
  mHeight.setValue(vertex.verticalOffset, false);
  mLoadedPositionKind = vertex.horizontalReference;
  mLoadedHeightKind = vertex.verticalReference;
  mPositionIndex = cutlineRowOf(kPositionKinds, vertex.horizontalReference);
  mHeightIndex = cutlineRowOf(kHeightKinds, vertex.verticalReference);
}

void QorUiWshtWallCutlineInsertAnchor::saveVertex(QorWallCutLineVertex& vertex) const
{
  // No button chosen: the vertex keeps the meaning it had, not kind 0 or 7.
  vertex.horizontalOffset = mPosition.value();
  vertex.horizontalReference = cutlineKindOf(kPositionKinds, mPositionIndex, mLoadedPositionKind);
  vertex.verticalOffset = mHeight.value();
  vertex.verticalReference = cutlineKindOf(kHeightKinds, mHeightIndex, mLoadedHeightKind);
}

void QorUiWshtWallCutlineInsertAnchor::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeightBox, mHeight);
  qorDdxEditBox(dx, kPositionBox, mPosition);
  DDX_Radio(dx, kPositionButtons[0], mPositionIndex);
  DDX_Radio(dx, kHeightButtons[0], mHeightIndex);
}

BOOL QorUiWshtWallCutlineInsertAnchor::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  if (mPositionLocked) {
    // An end vertex stays at its end: only its height changes.
    for (int id : kPositionButtons)
      GetDlgItem(id)->EnableWindow(FALSE);
    GetDlgItem(kPositionBox)->EnableWindow(FALSE);
  }
  return TRUE;
}
