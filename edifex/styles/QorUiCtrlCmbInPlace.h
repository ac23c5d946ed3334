// QorUiCtrlCmbInPlace.h - a drop-down list laid over one cell of a report
// list: the user picks a name for the cell, and when the box loses the
// focus it tells its listeners the name chosen (an end-of-label-edit
// record) and goes. It owns itself from its creation to its window's end.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"

class QorStrObjIdList;

/// What the box sends its listeners: wParam 1, lParam an NMLVDISPINFO whose
/// item names the cell and the chosen text. Listeners answer 1.
inline constexpr UINT kQorEndCellEdit = WM_USER + 0x2000;
inline constexpr UINT kQorInPlaceComboId = 0xFF00FF;

class QorUiCtrlCmbInPlace : public CComboBox {
public:
  QorUiCtrlCmbInPlace(int row, int column, std::string text, CListCtrl* list);

  void addListener(CWnd* listener) { mListeners.insert(listener); }
  /// The names in order, the first that begins with the cell's text
  /// selected, the drop-down as wide as the widest name.
  void fill(const QorStrObjIdList& names);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void tellListeners(const std::string& chosen);

  int mRow, mColumn;
  std::string mText;
  CListCtrl* mList;
  std::set<CWnd*> mListeners;
};

/// Opens the box over the cell (nothing for a column past the last or of 5
/// pixels or less); `owner` is told the name chosen from `names`.
void qorEditListCellInPlace(int row, int column, CListCtrl& list, CWnd* owner,
                            const QorStrObjIdList& names);

/// The cell the record names, as `kQorEndCellEdit` hands it.
struct QorCellEdit {
  int row = -1, column = -1;
  std::string text;
};
/// Null record: an empty edit of no cell.
QorCellEdit qorCellEditOf(LPARAM record);

/// The chosen text written into the edited column of every selected row
/// and of the edited row; nothing when the text is empty, unknown to
/// `names` or no row is selected.
void qorWriteCellEdit(CListCtrl& list, const QorCellEdit& edit, const QorStrObjIdList& names);
/// For each row whose column 0 is a label of `rows` and whose column 1 a
/// name of `names`: `store` with the label's key and the name's id.
void qorReadCellChoices(CListCtrl& list, const std::map<std::string, int>& rows,
                        const QorStrObjIdList& names,
                        const std::function<void(int key, KyDbObjectId id)>& store);
/// The row under the point of the list's client area, on an item's label,
/// and its column; false elsewhere.
bool qorHitListCell(CListCtrl& list, POINT point, int& row, int& column);
