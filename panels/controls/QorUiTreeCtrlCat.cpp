// QorUiTreeCtrlCat.cpp - category rows and the item rows under them.
#include "QorUiTreeCtrlCat.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorCategoryDataController.h"
#include "QorRegDefs.h"

/// A category row's items, in display order.
struct QorUiTreeCtrlCat::Category {
  std::string name;
  /// The name in lower case, as categories are told apart.
  std::string key;
  // Raw pointers that no code here deletes. The list also keeps items that have no row while the
  // category is collapsed.
  std::vector<CCatDisplayItem*> items;
  /// Its row shows the expanded image, so its items' rows follow it.
  bool expanded = false;
};

namespace {

/// Ordering without regard to case, as the rows are kept.
bool lessFolded(const std::string& a, const std::string& b)
{
  // Bytes go to tolower as unsigned char because a negative char is undefined there. "apple" comes
  // before "Banana", although plain byte order would put 'B' (66) before 'a' (97).
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

std::string folded(const std::string& text)
{
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// Redrawing off while rows come and go in a run.
class QorNoRedraw {
public:
  explicit QorNoRedraw(CWnd& window) : mWindow(window) { mWindow.SendMessage(WM_SETREDRAW, 0); }
  ~QorNoRedraw()
  {
    // Turning redraw back on paints nothing by itself, so the whole window is invalidated to show
    // the rows changed meanwhile.
    mWindow.SendMessage(WM_SETREDRAW, 1);
    InvalidateRect(mWindow.m_hWnd, nullptr, TRUE);
  }
  // A copy's destructor would switch redrawing back on while the first guard still needs it off.
  QorNoRedraw(const QorNoRedraw&) = delete;
  QorNoRedraw& operator=(const QorNoRedraw&) = delete;

private:
  CWnd& mWindow;
};

} // namespace

QorUiTreeCtrlCat::QorUiTreeCtrlCat(int columns) : QorUiCtrlBaseCat(columns) {}

QorUiTreeCtrlCat::~QorUiTreeCtrlCat()
{
  // Null when no category row was ever painted.
  if (mBold)
    DeleteObject(mBold);
}

LRESULT QorUiTreeCtrlCat::onItemPrePaint(NMLVCUSTOMDRAW* draw)
{
  const LRESULT answer = QorUiCtrlBaseCat::onItemPrePaint(draw);
  if (!isCategoryRow(static_cast<int>(draw->nmcd.dwItemSpec)))
    return answer;
  HDC dc = draw->nmcd.hdc;
  // The row's current font is copied with only the weight changed, once; later paints reuse the
  // handle.
  if (!mBold) {
    LOGFONT font = {};
    GetObject(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    mBold = CreateFontIndirect(&font);
  }
  mNormal = SelectObject(dc, mBold);
  if (!IsWindowEnabled())
    getDisabledTextColor(draw->clrText);
  // CDRF_NEWFONT tells the list view that the device context now holds another font, so it
  // measures and draws the text with it.
  return answer | CDRF_NEWFONT;
}

LRESULT QorUiTreeCtrlCat::onItemPostPaint(NMLVCUSTOMDRAW* draw)
{
  // The next row draws in the font the category row borrowed from.
  if (mNormal)
    SelectObject(draw->nmcd.hdc, std::exchange(mNormal, nullptr));
  return QorUiCtrlBaseCat::onItemPostPaint(draw);
}

void QorUiTreeCtrlCat::drawCategoryLines(HDC dc, int row)
{
  RECT bounds;
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  // With an indent of 1 and bounds starting at 0 the line stands at x = 16. It takes whatever pen
  // the device context holds.
  const int x = bounds.left + getIndent() * 16;
  MoveToEx(dc, x, bounds.top, nullptr);
  LineTo(dc, x, bounds.bottom);
}

DWORD QorUiTreeCtrlCat::controlStyle() const
{
  // Without a controller every style flag reads as unset: categories start expanded and lose their
  // row when emptied.
  return controller() ? controller()->getStyle() : 0;
}

QorUiTreeCtrlCat::Category* QorUiTreeCtrlCat::categoryAt(int row) const
{
  if (row < 0 || row >= GetItemCount())
    return nullptr;
  // The row's data is used only as a key and never dereferenced, so data that is no category's
  // address simply yields null.
  const auto found = mCategories.find(reinterpret_cast<const Category*>(GetItemData(row)));
  return found == mCategories.end() ? nullptr : found->second.get();
}

template <class Visit> int QorUiTreeCtrlCat::walkCategories(Visit visit) const
{
  // The rows follow from the categories alone: each category's row, then
  // its items' rows while it is expanded. No row needs to be asked for.
  int row = 0;
  // If the first category is expanded with 3 items, its row is 0 and the next category's is 4. A
  // collapsed one takes a single row, however many items it holds.
  for (const Category* category : mOrder) {
    if (visit(*category, row))
      return row;
    row += 1 + (category->expanded ? static_cast<int>(category->items.size()) : 0);
  }
  return -1;
}

bool QorUiTreeCtrlCat::isCategoryRow(int row) const
{
  return categoryAt(row) != nullptr;
}

int QorUiTreeCtrlCat::rowImage(int row) const
{
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  return GetItem(&item) ? item.iImage : -1;
}

void QorUiTreeCtrlCat::setRowImage(int row, int image)
{
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = image;
  SetItem(&item);
  // The only place that changes `expanded` once a category exists. Changing the image by any other
  // path would make walkCategories compute wrong rows.
  if (Category* category = categoryAt(row))
    category->expanded = image == stateImage(kStateExpanded);
}

int QorUiTreeCtrlCat::findCategory(const std::string& name) const
{
  const std::string key = folded(name);
  return walkCategories([&](const Category& category, int) { return category.key == key; });
}

int QorUiTreeCtrlCat::addCategory(const std::string& name)
{
  if (name.empty())
    return 0;
  if (const int row = findCategory(name); row >= 0)
    return row;
  const std::string key = folded(name);
  // The first category with a greater key marks the place. A linear search is needed because
  // switching sorting on does not reorder the categories already there.
  const auto place =
      mSortCategories ? std::find_if(mOrder.begin(), mOrder.end(),
                                     [&](const Category* category) { return key < category->key; })
                      : mOrder.end();
  // The list position becomes a row here, before the insertion below invalidates `place`. With "a"
  // expanded over 2 items and then "c", a new "b" gets row 3, where "c" stood.
  const int at =
      place == mOrder.end()
          ? GetItemCount()
          : walkCategories([&](const Category& category, int) { return &category == *place; });
  // The category lives on the heap because its address is both the map key and the row's item
  // data, and must not move.
  auto made = std::make_unique<Category>(Category{name, key, {}});
  Category* category = made.get();
  mCategories.emplace(category, std::move(made));
  mOrder.insert(place, category);
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = at;
  item.pszText = const_cast<char*>(name.c_str());
  item.iImage = stateImage(kStateDefault);
  item.lParam = reinterpret_cast<LPARAM>(category);
  const int row = InsertItem(&item);
  // Without a row no delete notification would ever come to drop the category, so both containers
  // are undone here.
  if (row < 0) {
    std::erase(mOrder, category);
    mCategories.erase(category);
    return -1;
  }
  return row;
}

int QorUiTreeCtrlCat::place(Category& category, CCatDisplayItem* item, int where,
                            const CCatDisplayItem* other)
{
  auto& items = category.items;
  auto at = items.end();
  // upper_bound puts an item after those with an equal label, so equals keep their insertion
  // order.
  if (mSortItems)
    at = std::upper_bound(items.begin(), items.end(), item, [](const auto* a, const auto* b) {
      return lessFolded(a->getLabel(), b->getLabel());
    });
  // Without `other` nothing is searched: appending stays O(1).
  else if (const auto near = other ? std::find(items.begin(), items.end(), other) : items.end();
           near != items.end())
    at = where == -2 ? near : std::next(near);
  else if (where == -2)
    at = items.begin();
  // Taken before the insertion, which may invalidate `at`.
  const auto position = at - items.begin();
  items.insert(at, item);
  return static_cast<int>(position);
}

bool QorUiTreeCtrlCat::insertItem(CCatDisplayItem* item, int where, const CCatDisplayItem* other)
{
  const int row = addCategory(item->getCategory());
  Category* category = categoryAt(row);
  if (!category)
    return false;
  const int position = place(*category, item, where, other);
  const bool collapsed = controlStyle() & CATS_COLLAPSED;
  // The default image marks a category that has had no item yet, so its first item settles whether
  // it starts collapsed or expanded. Later items leave the state alone.
  if (rowImage(row) == stateImage(kStateDefault))
    setRowImage(row, collapsed ? stateImage(kStateCollapsed) : stateImage(kStateExpanded));
  if (!category->expanded)
    return true;
  // The list position gives the row: a category at row 4 and position 2 make row 7.
  if (insertRow(row + 1 + position, item) >= 0)
    return true;
  std::erase(category->items, item);
  return false;
}

int QorUiTreeCtrlCat::findRow(const CCatDisplayItem* item) const
{
  if (!item)
    return -1;
  // Found by computation instead of asking the control. An item of a collapsed category has no row
  // and gives -1.
  const int row = findCategory(item->getCategory());
  const Category* category = categoryAt(row);
  if (!category || !category->expanded)
    return -1;
  const auto at = std::find(category->items.begin(), category->items.end(), item);
  return at == category->items.end() ? -1
                                     : row + 1 + static_cast<int>(at - category->items.begin());
}

bool QorUiTreeCtrlCat::removeItem(const CCatDisplayItem* item)
{
  const int categoryRow = findCategory(item->getCategory());
  Category* category = categoryAt(categoryRow);
  if (!category ||
      std::find(category->items.begin(), category->items.end(), item) == category->items.end())
    return false;
  // The row goes first, because findRow needs the item still in the list. The category's own row
  // lies above it and keeps its number.
  if (const int row = findRow(item); row >= 0)
    DeleteItem(row);
  std::erase(category->items, item);
  if (!category->items.empty())
    return true;
  // Back to the default image, so the next item inserted chooses the state afresh. In the other
  // branch, deleting the row destroys the category through OnChildNotify, so `category` must not
  // be used after it.
  if (controlStyle() & CATS_KEEPEMPTYCATEGORIES)
    setRowImage(categoryRow, stateImage(kStateDefault));
  else
    DeleteItem(categoryRow);
  return true;
}

void QorUiTreeCtrlCat::collapse(int row, Category& category)
{
  QorNoRedraw quiet(*this);
  setRowImage(row, stateImage(kStateCollapsed));
  // Each deletion moves the following rows up, so it is always row + 1 that goes. The extra checks
  // stop at the next category or the end of the list, even if fewer rows than items exist.
  for (std::size_t n = 0;
       n < category.items.size() && row + 1 < GetItemCount() && !isCategoryRow(row + 1); ++n)
    DeleteItem(row + 1);
}

void QorUiTreeCtrlCat::expand(int row, Category& category)
{
  QorNoRedraw quiet(*this);
  setRowImage(row, stateImage(kStateExpanded));
  int at = row + 1;
  for (CCatDisplayItem* item : category.items)
    if (insertRow(at, item) >= 0)
      ++at;
}

bool QorUiTreeCtrlCat::expandCategory(int row, bool expand)
{
  if (row < 0 || row >= GetItemCount())
    return false;
  Category* category = categoryAt(row);
  const int image = rowImage(row);
  // A category with the default image matches neither case and stays as it is, yet the answer is
  // still true.
  if (category && expand && image == stateImage(kStateCollapsed))
    this->expand(row, *category);
  else if (category && !expand && image == stateImage(kStateExpanded))
    collapse(row, *category);
  return true;
}

void QorUiTreeCtrlCat::expandAll(bool expand)
{
  // Going upwards keeps the rows still to be visited in place, as expanding and collapsing change
  // only rows further down.
  for (int row = GetItemCount() - 1; row >= 0; --row)
    expandCategory(row, expand);
}

bool QorUiTreeCtrlCat::toggleCategory(int row)
{
  if (!isCategoryRow(row))
    return false;
  const int image = rowImage(row);
  // An empty category shows the default image and has nothing to toggle.
  if (image != stateImage(kStateExpanded) && image != stateImage(kStateCollapsed))
    return false;
  return expandCategory(row, image == stateImage(kStateCollapsed));
}

bool QorUiTreeCtrlCat::removeCategory(const std::string& name)
{
  const int row = findCategory(name);
  const Category* category = categoryAt(row);
  // The category is freed during DeleteItem, by the notification it causes.
  return category && category->items.empty() && DeleteItem(row);
}

bool QorUiTreeCtrlCat::getCategoryNames(std::vector<std::string>& out) const
{
  bool any = false;
  for (const Category* category : mOrder)
    if (!category->name.empty()) {
      // Names are added to what `out` already holds, in row order.
      out.push_back(category->name);
      any = true;
    }
  return any;
}

void QorUiTreeCtrlCat::styleChanged(DWORD oldStyle, DWORD newStyle)
{
  QorUiCtrlBaseCat::styleChanged(oldStyle, newStyle);
  // Acts only when this bit flips. Lists already filled keep their order; the setting affects
  // later insertions.
  if ((oldStyle ^ newStyle) & CATS_UNSORTEDITEMS)
    mSortItems = !(newStyle & CATS_UNSORTEDITEMS);
}

void QorUiTreeCtrlCat::saveLayout(const QorRegDefs& regDefs)
{
  saveColumnWidths(regDefs);
  for (int row = 0; row < GetItemCount(); ++row)
    if (const Category* category = categoryAt(row))
      regDefs.setBool(category->name, !isExpanded(row));
}

void QorUiTreeCtrlCat::loadLayout(const QorRegDefs& regDefs)
{
  loadColumnWidths(regDefs);
  // From the last row up: toggling a category moves only the rows below it.
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    const Category* category = categoryAt(row);
    if (!category)
      continue;
    const bool collapsed = !isExpanded(row);
    // The current state is passed as the default, so a category with no stored value is left as it
    // is.
    if (regDefs.getBool(category->name, collapsed) != collapsed)
      toggleCategory(row);
  }
}

BOOL QorUiTreeCtrlCat::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (header && header->code == LVN_DELETEITEM) {
    const auto data =
        reinterpret_cast<const Category*>(reinterpret_cast<const NMLISTVIEW*>(lParam)->lParam);
    // Deleting any row arrives here, and one whose data is no category's address matches nothing.
    // The order list is cleared first; erasing from the map then frees the category.
    std::erase(mOrder, data);
    mCategories.erase(data);
  }
  return QorUiCtrlBaseCat::OnChildNotify(message, wParam, lParam, result);
}
