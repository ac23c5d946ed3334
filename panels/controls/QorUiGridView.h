// QorUiGridView.h - a document view filled by one grouped list whose cells
// serve as marks: a cell shows "X" or "--", or a ticked or empty check-box
// image. Views of style tables derive from it; the view draws nothing itself.
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "QorGroupedListCtrl.h"

class QorUiGridView : public CView {
  DECLARE_DYNCREATE(QorUiGridView)
public:
  static constexpr UINT kGridId = 100;

  QorUiGridView();
  ~QorUiGridView() override;

  CGroupedListCtrl& grid() { return mGrid; }
  /// The registry section under which the grid's layout is kept when the view goes.
  virtual std::string layoutSectionName() const { return "GridView"; }

  /// Empties the grid; loads the view icon when it is missing. Whether the icon exists.
  bool reset();
  /// A negative image leaves the cell as it is.
  void setCellImage(CListGroup* column, int row, int image);
  int getCellImage(CListGroup* column, int row) const;
  /// The ticked or empty image, on a cell that has an image (any cell with
  /// `force`); whether the cell was given it.
  bool setCellCheck(CListGroup* column, int row, bool ticked, bool force);
  /// The mark or the unmarked text, on a cell that takes marks (any cell
  /// with `force`); whether the cell was given it.
  bool setCellMark(CListGroup* column, int row, bool marked, bool force);
  /// Every marked or unmarked cell of the current row, or of the column,
  /// marked or cleared; other cells stay.
  void markRow() { setRowMarks(true); }
  void clearRow() { setRowMarks(false); }
  void markColumn(CListGroup* column) { setColumnMarks(column, true); }
  void clearColumn(CListGroup* column) { setColumnMarks(column, false); }
  std::string getCellText(CListGroup* column, int row) const;
  /// Appends the icon to the image list (destroyed afterwards with
  /// `destroy`); its index, 0 with nothing added for a null icon.
  int addIcon(HICON icon, bool destroy);
  int addBitmap(HBITMAP bitmap, HBITMAP mask);
  struct FontDeleter {
    void operator()(HFONT font) const;
  };
  using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;
  /// A copy of the stock default GUI font (the system font without one), for
  /// a view and its grid; none when there is neither.
  static FontHandle copyDefaultGuiFont();
  /// Orders two rows by their texts in the column, letter case aside, in the
  /// locale's collation; 0 without a grid or when a text can't be read.
  static int compare(CGroupedListCtrl* grid, CListGroup* column, int a, int b);

  const std::string& markText() const { return mMarkText; }
  const std::string& unmarkedText() const { return mUnmarkedText; }
  int tickedImage() const { return mTickedImage; }
  int emptyImage() const { return mEmptyImage; }
  int rowHeight() const { return mRowHeight; }
  HICON viewIcon() const { return mViewIcon; }
  CImageList& imageList() { return mImages; }

  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  std::string mMarkText = "X";
  std::string mUnmarkedText = "--";
  std::string mBlankText;

private:
  bool onCreate();
  void onSize();
  bool showsMark(CListGroup* column, int row) const;
  void setMarkText(CListGroup* column, int row, bool marked);
  void setRowMarks(bool marked);
  void setColumnMarks(CListGroup* column, bool marked);

  int mRowHeight = 0;
  CImageList mImages;
  int mTickedImage = -1;
  int mEmptyImage = -1;
  CGroupedListCtrl mGrid;
  HICON mViewIcon = nullptr;
  FontHandle mFont;
};
