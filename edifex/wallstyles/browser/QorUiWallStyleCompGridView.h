// QorUiWallStyleCompGridView.h - the components of the document's current
// wall style as a grid, one row a component: name, priority, width and edge
// offset as value texts, and the bottom and top elevations. Every edit goes
// through the document, whose hints refresh the rows; read-only, the grid
// only shows the values (the browser's right pane).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "QorInstanceBasedValue.h"
#include "QorUiGridView.h"
#include "QorUiGroupedListCtrl.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompDropTarget.h"

class QorDbWallStyle;
class QorUiDocWallStyleCompBase;
class QorUiInstBasedValCal;

class QorUiWallStyleCompGridView : public CView {
  DECLARE_DYNCREATE(QorUiWallStyleCompGridView)
public:
  static constexpr UINT kGridId = 100;
  /// The grid's columns; the two header columns span the elevations' offset and reference.
  enum Column : int {
    kRowTitle = 0,
    kName,
    kPriority,
    kWidth,
    kEdgeOffset,
    kBottomHeader,
    kBottomOffset,
    kBottomReference,
    kTopHeader,
    kTopOffset,
    kTopReference,
    kColumnCount
  };
  /// The calculator refused text, and the elevation reference texts.
  static constexpr unsigned kBadValueText = 7272;

  QorUiWallStyleCompGridView();
  ~QorUiWallStyleCompGridView() override;

  /// The registry section of the grid's layout.
  virtual std::string layoutSection() const;
  virtual bool buildColumns();
  /// One row a component; false without a current style.
  virtual bool fillRows();

  /// The grid starts no editor, no calculator and no keyboard command while set.
  void setReadOnly(bool on);
  bool isReadOnly() const { return mReadOnly; }
  void selectRow(int index);
  QorUiGroupedListCtrl& grid() { return mGrid; }
  CListGroup* column(int index) const;

  /// An elevation reference's text; a code outside 0 to 2 shows the wall bottom.
  static std::string referenceText(int code);
  /// The code of a reference text, exactly as shown; any other text is the wall bottom.
  static int referenceCode(const std::string& text);

  // Dropped components.
  /// The record of the drop under the point (client coordinates): the row
  /// hit, -1 for none; a read-only grid or one without its control refuses
  /// (kind 1). Over a cell or a row title that row is highlighted, over any
  /// other part of a row the highlight goes; elsewhere it stays.
  QorUiWallStyleCompDropData dropTargetRecord(const QorUiWallStyleCompDropDataArray& data,
                                              POINT point);
  /// Copies after the highlighted row, else the selected one, else the last.
  bool dropCopy(const QorUiWallStyleCompDropDataArray& data,
                const QorUiWallStyleCompDropData& target);
  /// Moves after the highlighted row, else the last.
  bool dropMove(const QorUiWallStyleCompDropDataArray& data,
                const QorUiWallStyleCompDropData& target);
  void clearDropHighlight();

  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  QorUiDocWallStyleCompBase* document() const;
  bool onCreate();
  void onSize();
  void rebuild();
  void refillRows();
  void refreshValues();
  void showComponents(const QorDbWallStyle& style);
  void renumberRows();
  void rowsAdded();
  void rowRemoved(int index);
  /// Answers a notification it takes; false leaves it to the control's own answer.
  bool onNotify(const GLNMHDR& record, LRESULT& result);
  /// False for a column whose box checks the text itself.
  bool checkTypedText(const GLNMHDR& record, LRESULT& result);
  LRESULT commitValue(const GLNMHDR& record);
  LRESULT referenceChoices(const GLNMHDR& record);
  LRESULT calculator(const GLNMHDR& record);
  void keyDown(LPARAM keys);
  void contextRow(int row);

  int mColumnWidth = 0;
  CImageList mImages;
  std::array<CListGroup*, kColumnCount> mColumns{};
  bool mReadOnly = false;
  QorUiGroupedListCtrl mGrid;
  QorUiGridView::FontHandle mFont;
  /// The value the open calculator works on, and the calculator.
  QorInstanceBasedValue mCalculated;
  std::unique_ptr<QorUiInstBasedValCal> mCalculator;
  QorUiWallStyleCompDropTarget mDropTarget;
};
