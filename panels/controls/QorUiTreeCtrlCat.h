// QorUiTreeCtrlCat.h - the category control's categorised view: a row per
// category, followed while it is expanded by the rows of its items,
// indented; the collapsed state of each category can go to the registry.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QorUiCtrlBaseCat.h"

class QorRegDefs;

class QorUiTreeCtrlCat : public QorUiCtrlBaseCat {
public:
  explicit QorUiTreeCtrlCat(int columns = 2);
  ~QorUiTreeCtrlCat() override;

  /// The category's row; when it is expanded, the item's own row; -1.
  int findRow(const CCatDisplayItem* item) const override;
  /// Into its category's list (made when new); a row only while expanded.
  bool insertItem(CCatDisplayItem* item, int where, const CCatDisplayItem* other) override;
  bool appendItem(CCatDisplayItem* item) override { return insertItem(item, -1, nullptr); }
  /// A category left empty loses its row unless empty ones are kept.
  bool removeItem(const CCatDisplayItem* item) override;
  /// Items keep their insertion order while the style asks for it.
  void styleChanged(DWORD oldStyle, DWORD newStyle) override;
  void columnNamePrefix(std::string& out) const override { out = "TreeColumn"; }

  /// The first category row of that name, compared without regard to case.
  int findCategory(const std::string& name) const;
  /// Finds or inserts the category's row; 0 for an empty name, -1 on failure.
  int addCategory(const std::string& name);
  /// False only for a row that does not exist; item rows are left alone.
  bool expandCategory(int row, bool expand);
  void expandAll(bool expand);
  /// Collapses an expanded and expands a collapsed category; false otherwise.
  bool toggleCategory(int row) override;
  /// Deletes the category's row when it holds no item.
  bool removeCategory(const std::string& name);
  /// Appends every non-empty category name; true when there is any.
  bool getCategoryNames(std::vector<std::string>& out) const;
  void setSortCategories(bool on) { mSortCategories = on; }
  bool isCategoryRow(int row) const override;
  bool isExpanded(int row) const { return rowImage(row) == stateImage(kStateExpanded); }
  int getIndent() const override { return 1; }

  /// Column widths, then per category whether it is collapsed (or empty).
  void saveLayout(const QorRegDefs& regDefs);
  /// Column widths, then each category toggled to its stored state.
  void loadLayout(const QorRegDefs& regDefs);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// Category rows in a bold version of the font, grayed in a disabled view.
  LRESULT onItemPrePaint(NMLVCUSTOMDRAW* draw) override;
  LRESULT onItemPostPaint(NMLVCUSTOMDRAW* draw) override;
  /// One more line where the item rows' indent ends.
  void drawCategoryLines(HDC dc, int row) override;

  struct Category;

private:
  Category* categoryAt(int row) const;
  /// Calls visit(category, its row) in row order until it answers true;
  /// that row, or -1.
  template <class Visit> int walkCategories(Visit visit) const;
  int rowImage(int row) const;
  void setRowImage(int row, int image);
  /// Puts `item` among the category's items; its position there.
  int place(Category& category, CCatDisplayItem* item, int where, const CCatDisplayItem* other);
  void collapse(int row, Category& category);
  void expand(int row, Category& category);
  DWORD controlStyle() const;

  bool mSortCategories = true;
  bool mSortItems = true;
  /// The item lists of the category rows, each row's item data; a row's list
  /// goes when the row is deleted.
  std::unordered_map<const Category*, std::unique_ptr<Category>> mCategories;
  /// The same categories in the order of their rows.
  std::vector<const Category*> mOrder;
  /// The bold font of category rows, made at their first paint; and the
  /// font it stood in for while a category row was drawn.
  HFONT mBold = nullptr;
  HGDIOBJ mNormal = nullptr;
};
