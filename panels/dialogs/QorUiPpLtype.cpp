// QorUiPpLtype.cpp - the Linetype page.
#include "QorUiPpLtype.h"

#include <cmath>
#include <strings.h>

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorSymbolTables.h"

// Lets the user choose a linetype for the edited entities, from a list or with the by-block and
// by-layer buttons, and previews its dashes. The constructor splits the drawing's linetypes into
// the two special ones and the rest, and only the rest become rows. Row picks and button clicks
// both end in choose, which stores the id and name, ends the varying state and has the preview
// repainted. applyToObject later writes that id to the entities.
IMPLEMENT_DYNCREATE(QorUiPpLtype, QorUiPpObject)

namespace {

enum LinetypePageText : unsigned {
  kLinetypeDescriptionColumn = 23332,
  kLinetypeNameColumn = 23333
};
constexpr const char* kByBlockName = "ByBlock";
constexpr const char* kByLayerName = "ByLayer";
constexpr const char* kContinuousName = "Continuous";
constexpr int kShortestGap = 2;

// The comparison ignores case, so "BYLAYER" and "ByLayer" are the same linetype here.
bool isNamed(const std::string& name, const char* word)
{
  return strcasecmp(name.c_str(), word) == 0;
}

} // namespace

QorUiPpLtype::QorUiPpLtype(int multipleMode)
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0), mMultipleMode(multipleMode),
      mLinetypeName(kByLayerName)
{
  QorStrObjIdList all;
  qorGetSymbolTableNames(KyDbLinetypeTableRecord::desc(), all, false,
                         hostApplicationServices()->workingDatabase());
  QorRmCString name;
  KyDbObjectId id;
  // The special linetypes go to a list of their own, which keeps them out of the rows and lets the
  // buttons find their ids by name.
  for (int i = 0; all.getAt(i, name, id); ++i) {
    const std::string text = name.c_str();
    (isNamed(text, kByBlockName) || isNamed(text, kByLayerName) ? mSpecialLinetypes : mLinetypes)
        .append(name, id);
  }
}

// Walks the pattern from pixel 0 with inclusive stroke ends. With dashes {0.5, -0.25} and width
// 40, the dash takes 15 pixels and the gap 7 (7.5 truncated), which gives {0, 14} and {22, 36};
// the next gap passes the edge and ends the walk.
std::vector<QorUiPpLtype::Stroke> QorUiPpLtype::previewStrokes(const std::vector<double>& dashes,
                                                               int width)
{
  std::vector<Stroke> strokes;
  if (width <= 0)
    return strokes;
  // An empty pattern would never move x in the loop below, so it has to be caught here; a pattern
  // of zeros alone is drawn as a full line too.
  bool advances = false;
  for (double dash : dashes)
    advances = advances || dash != 0;
  if (!advances) {
    strokes.push_back({0, width - 1});
    return strokes;
  }
  for (int x = 0; x < width;)
    for (double dash : dashes) {
      if (x >= width)
        break;
      const int pixels = static_cast<int>(std::fabs(dash) * kPixelsPerUnit);
      if (dash == 0) {
        strokes.push_back({x, x});
        ++x;
      } else if (dash > 0) {
        // At least one pixel, so that a very short dash stays visible and x moves on. The stroke
        // is cut at width - 1, while x may run past the edge.
        const int length = std::max(pixels, 1);
        strokes.push_back({x, std::min(x + length, width) - 1});
        x += length;
      } else {
        x += std::max(pixels, kShortestGap);
      }
    }
  return strokes;
}

void QorUiPpLtype::loadFromObject(KyDbObject* object)
{
  if (auto* entity = KyDbEntity::cast(object))
    loadRecordValue(entity->linetypeId(), mLinetypeId, mLinetypeName, mLinetypeVaries);
}

void QorUiPpLtype::applyToObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (entity && !mLinetypeVaries && !mLinetypeId.isNull())
    entity->setLinetype(mLinetypeId, true);
}

bool QorUiPpLtype::isSpecial(const KyDbObjectId& id) const
{
  int index = -1;
  return mSpecialLinetypes.findId(id, index);
}

BOOL QorUiPpLtype::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  // Set before subclassing, so the preview already has its page when the first WM_PAINT arrives.
  mPreview.page = this;
  mPreview.SubclassDlgItem(kPreview, this);
  if (window())
    addDynamicControl(&mList, 0, 100, 0, 100);
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kLinetypeNameColumn).c_str(), LVCFMT_LEFT, width * 30 / 100);
  // The second column takes what the first leaves, so rounding loses no pixel: a width of 401
  // gives 120 and 281.
  mList.InsertColumn(1, qorPanelsText(kLinetypeDescriptionColumn).c_str(), LVCFMT_LEFT,
                     width - width * 30 / 100);
  for (int id : {kCurrentLabel, kCurrentName})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(mMultipleMode ? SW_SHOW : SW_HIDE);
  SetDlgItemText(kCurrentName, mLinetypeVaries ? qorVariesText : mLinetypeName.c_str());
  SetDlgItemText(kChosenName, mLinetypeName.c_str());
  // Filling the rows selects nothing the user chose.
  const KyDbObjectId chosen = mLinetypeId;
  const int varies = mLinetypeVaries;
  QorRmCString name;
  KyDbObjectId id;
  int row = 0;
  for (int i = 0; mLinetypes.getAt(i, name, id); ++i) {
    KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(id, KyDbOpenMode::eForRead);
    if (!linetype)
      continue;
    mList.InsertItem(row, name.c_str());
    mList.SetItemText(row, 1, linetype->comments().c_str());
    mList.SetItemData(row, static_cast<DWORD_PTR>(i));
    if (!varies && id == chosen)
      mSelectedRow = row;
    ++row;
  }
  mLinetypeId = chosen;
  mLinetypeVaries = varies;
  // mSelectedRow is 0 also when no row matched, so the id of that row is compared once more before
  // it is selected.
  if (!varies && !isSpecial(chosen) && mList.GetItemCount() > 0 &&
      mLinetypes.getAt(static_cast<int>(mList.GetItemData(mSelectedRow)), name, id) && id == chosen)
    mList.SetItemState(mSelectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return result;
}

BOOL QorUiPpLtype::OnSetActive()
{
  const BOOL result = QorUiPpObject::OnSetActive();
  if (mList.GetSafeHwnd())
    mList.SetFocus();
  return result;
}

// The shared end of a row pick and a button click. Clearing the varying mark is what lets
// applyToObject write the new id.
void QorUiPpLtype::choose(const std::string& name, const KyDbObjectId& id)
{
  mLinetypeId = id;
  mLinetypeName = name;
  mLinetypeVaries = 0;
  mSpecialChosen = isSpecial(id);
  SetDlgItemText(kChosenName, name.c_str());
  if (mPreview.GetSafeHwnd())
    ::InvalidateRect(mPreview.m_hWnd, nullptr, TRUE);
}

BOOL QorUiPpLtype::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kList) || header->code != LVN_ITEMCHANGED)
    return QorUiPpObject::OnNotify(wParam, lParam, result);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  QorRmCString name;
  KyDbObjectId id;
  if (change->iItem >= 0 && (change->uNewState & LVIS_SELECTED) &&
      mLinetypes.getAt(static_cast<int>(mList.GetItemData(change->iItem)), name, id)) {
    mSelectedRow = change->iItem;
    choose(name.c_str(), id);
  }
  *result = 0;
  return TRUE;
}

LRESULT QorUiPpLtype::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == kByBlock || LOWORD(wParam) == kByLayer)) {
    const char* word = LOWORD(wParam) == kByBlock ? kByBlockName : kByLayerName;
    KyDbObjectId id;
    // When the drawing has no linetype of that name, the click is still consumed but the choice
    // stays as it was.
    if (mSpecialLinetypes.getIdByName(word, id)) {
      // Clearing the selection lets a later click on the same row count as a change again. The
      // notifications this sends carry no LVIS_SELECTED, so OnNotify ignores them.
      for (int row = 0; row < mList.GetItemCount(); ++row)
        mList.SetItemState(row, 0, LVIS_SELECTED);
      choose(word, id);
    }
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpLtype::paintPreview(HDC dc, RECT area) const
{
  ::InflateRect(&area, -1, -1);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT);
  // Without one definite linetype to draw, the black frame stays empty.
  if (mLinetypeVaries || mSpecialChosen || mLinetypeId.isNull())
    return;
  std::vector<double> dashes;
  // Continuous needs no record: its empty pattern already gives one line across.
  if (!isNamed(mLinetypeName, kContinuousName)) {
    KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(mLinetypeId, KyDbOpenMode::eForRead);
    if (!linetype)
      return;
    dashes = linetype->dashes();
  }
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, pen);
  const int y = (area.top + area.bottom) / 2;
  for (const Stroke& stroke : previewStrokes(dashes, area.right - area.left)) {
    if (stroke.from == stroke.to) {
      SetPixel(dc, area.left + stroke.from, y, RGB(255, 255, 255));
      continue;
    }
    // LineTo leaves out its end point, hence the extra pixel for the inclusive end of the stroke.
    MoveToEx(dc, area.left + stroke.from, y, nullptr);
    LineTo(dc, area.left + stroke.to + 1, y);
  }
  // The old pen goes back first, as a pen still selected into a device context can't be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

LRESULT QorUiPpLtype::Preview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_PAINT || !page)
    return CWnd::WindowProc(message, wParam, lParam);
  // BeginPaint also validates the window; without it Windows would keep sending WM_PAINT, even
  // when paintPreview draws nothing more than the frame.
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  RECT area;
  GetClientRect(&area);
  page->paintPreview(dc, area);
  EndPaint(m_hWnd, &paint);
  return 0;
}
