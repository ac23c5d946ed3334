// QorUiCtrlCheckList.h - Boolean choices: the check list, a themed list whose
// items carry check boxes drawn with two shared icons, where checking one of
// several selected items checks them all and the owner hears of every
// change; the check button that keeps its own copy of its state and may
// colour its text by comparing it with a reference state; and the data
// exchange of both.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiListCtrl.h"

class CDataExchange;

class QorUiCtrlCheckList : public QorUiListCtrl {
public:
  /// The command code the owner hears after a check box changed.
  static constexpr WORD kCheckChanged = 0x400;

  struct Entry {
    std::string text;
    DWORD_PTR data = 0;
    int image = -1;
  };

  /// Builds the two state images (unchecked, checked) from the shared icons.
  QorUiCtrlCheckList();

  /// The one-time set-up: list style with check boxes and the own state
  /// images; each call sets the small images when the list shows none.
  virtual void initialize();
  virtual bool isReady() const { return m_hWnd != nullptr; }

  /// Appends an item; -1 without a window.
  int insertItem(const std::string& text, int image = -1, DWORD_PTR data = 0, bool select = false);
  /// Lists the entries and checks the items of the given indexes; 0 without a window.
  int fill(const std::vector<Entry>& entries, const std::vector<int>& checked);
  bool isChecked(int index) const;
  void setChecked(int index, bool checked);
  /// The checked items in index order; their count.
  int getCheckedItems(std::vector<int>& out) const;
  /// The text's length; -1 (text untouched) outside the list.
  int getItemText(int index, std::string& out) const;
  int findItemExact(const std::string& text, int start = -1) const;
  int findItemPartial(const std::string& text, int start = -1) const;
  /// 0 outside the list.
  DWORD_PTR getItemDataAt(int index) const;
  int findItemByData(DWORD_PTR data) const;
  int selectItemByData(DWORD_PTR data);

  /// Optional item images, the owner's; set on the list at initialisation.
  CImageList* smallImages = nullptr;
  const CImageList& stateImages() const { return mStateImages; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void onItemChanged(const NMLISTVIEW* change);
  void notifyOwner();
  int find(const std::string& text, int start, bool partial) const;
  bool mInitialised = false;
  bool mPropagating = false;
  CImageList mStateImages;
};

class QorUiTextColors;

/// A check box that keeps its checked and indeterminate states; every query
/// reads the window first, so a user's click is seen at the next one.
class QorUiCtrlCheckButton : public CButton {
public:
  explicit QorUiCtrlCheckButton(bool compareColors = false, bool triStateAllowed = false);
  ~QorUiCtrlCheckButton() override;

  /// From the window: its state into the members; to the window: the members
  /// into it (redrawn at once while comparing colours). 0 without a window.
  int sync(bool fromWindow);
  /// Nothing while indeterminate.
  void setCheck(bool checked);
  void setIndeterminate(bool indeterminate);
  /// 0, 1 or 2 (indeterminate); other values change nothing.
  void setState(int state);
  bool getCheck();
  bool isIndeterminate();
  int getState();
  /// False while not comparing colours, and for 2 unless tri-state is allowed.
  bool setReferenceState(int state);
  void setCompareColors(bool compare);
  bool getCompareColors() const { return mCompareColors; }
  int getReferenceState() const { return mReferenceState; }
  void setTriStateAllowed(bool allowed) { mTriStateAllowed = allowed; }
  /// The colours every check button shares; null when none lives.
  static QorUiTextColors* sharedColors();

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void redrawNow();
  bool mChecked = false;
  bool mIndeterminate = false;
  bool mTriStateAllowed;
  int mReferenceState = 0;
  bool mCompareColors;
};

/// Binds the control; loading runs its set-up, saving an enabled one its
/// check, whose refusal keeps the dialog open with the focus on it.
void qorDdxCheckList(CDataExchange* dx, int id, QorUiCtrlCheckList& list);
