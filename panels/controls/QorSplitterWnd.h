// QorSplitterWnd.h - a static splitter with five fixed layouts of two or
// three panes, one kind of layout using a second splitter nested in a pane
// of the first. Callers address panes by number and put their own views in
// them in place of the placeholder views the splitter starts with.
#pragma once
#include <array>

#include "KyAfxFrame.h"

/// The splitter of a split frame; pane numbers run from 0 to paneCount() - 1.
class QorSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(QorSplitterWnd)
public:
  QorSplitterWnd() { setLayout(1); }

  /// The splitter and its panes in `parent` (placeholder views); false
  /// without a parent or when a splitter or pane can't be made.
  bool create(CWnd* parent, int layoutType, CCreateContext* context);
  /// Fills the pane and size entries of a layout type 0 to 4; any other
  /// type keeps the layout as it was.
  void setLayout(int type);
  int layoutType() const { return mType; }
  int paneCount() const { return mType >= 3 ? 3 : 2; }
  /// A view of the class in the pane, replacing the view it shows (whose
  /// document the new one shows when no context is given).
  bool createPaneView(int pane, const CRuntimeClass* viewClass, int width, int height,
                      CCreateContext* context);
  /// A view of the class in place of the pane's, keeping its id and sizes;
  /// false without `force` when the pane shows that class already.
  bool replacePaneView(int pane, const CRuntimeClass* viewClass, bool force);
  /// The pane's view; null for a pane out of range or without a window.
  CView* getPaneView(int pane) const;
  /// The pane's window, a view or not; null as for `getPaneView`.
  CWnd* getPaneWindow(int pane) const;
  /// Activates `view` (in row 0, column 0), or the pane when none is given.
  void setActivePane(int pane, CWnd* view);
  bool getRowSize(int pane, int& current, int& minimum) const;
  bool getColumnSize(int pane, int& current, int& minimum) const;
  bool setRowSize(int pane, int ideal, int minimum);
  bool setColumnSize(int pane, int ideal, int minimum);
  /// The nested splitter (no window when the layout has none).
  CSplitterWnd& nested() { return mNested; }
  void RecalcLayout() override;

private:
  enum class Which { kOuter, kNested };
  struct Place {
    Which splitter = Which::kOuter;
    int row = 0;
    int column = 0;
  };
  struct Line {
    Which splitter = Which::kOuter;
    int index = 0;
    int size = 100;
  };
  bool validPane(int pane) const { return pane >= 0 && pane < paneCount(); }
  CSplitterWnd& splitterOf(Which which) { return which == Which::kOuter ? *this : mNested; }
  const CSplitterWnd& splitterOf(Which which) const
  {
    return which == Which::kOuter ? *this : mNested;
  }

  int mType = -1;
  int mRows = 1;
  int mColumns = 2;
  CSplitterWnd mNested;
  int mNestedRows = 0;
  int mNestedColumns = 0;
  int mNestedInRow = 0;
  int mNestedInColumn = 0;
  std::array<Place, 3> mPanes{};
  std::array<Line, 3> mRowSizes{};
  std::array<Line, 3> mColumnSizes{};
};

/// The splitter's data exchange: the control's own, then, with the splitter
/// live and enabled, each pane view's in the exchange's direction; a view
/// refusing its data fails a saving exchange.
void qorDdxSplitterWnd(CDataExchange* dx, int controlId, QorSplitterWnd& splitter);
