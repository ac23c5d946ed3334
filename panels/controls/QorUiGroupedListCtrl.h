// QorUiGroupedListCtrl.h - the object list: the grouped list as a property
// table of objects, each value column registered under the caller's key with
// the kind of in-place editor it takes (distance, angle, whole number, text,
// choice list, drop-down dialog). It answers the grouped list's editing
// notifications itself, checks and normalises typed lengths and angles in the
// drawing's units, and keeps a multiple selection so one edit changes every
// selected row.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "QorGroupedListCtrl.h"

class CComboBox;
class CEdit;
class QorEditBoxDist;
class QorEditBoxAngle;
class QorUiComboDlgDropdown;

/// Sent to the parent for a choice column's editor: extra is a CStringArray*
/// to fill with the entries; the answer is the entry to select (-1 none).
inline constexpr UINT GLN_GETCHOICES = 0x201C;
/// Sent to the parent for a drop-down dialog column's editor: extra is the
/// QorUiComboDlgDropdown* being made; the answer a QorUiDlgDropdown* or 0.
inline constexpr UINT GLN_GETDROPDOWN = 0x201E;

class QorUiGroupedListCtrl : public CGroupedListCtrl {
public:
  /// The editor a column's cells take.
  enum EditorKind : int {
    kPlainEditor = 0,
    kDistanceEditor = 1,
    kAngleEditor = 2,
    kCustomEditor = 3,
    kChoiceEditor = 4,
    kTextEditor = 5,
    kNumberEditor = 6,
    kDropDownEditor = 7,
  };
  /// Control ids of the editors.
  static constexpr UINT kDistanceBoxId = 0x1000;
  static constexpr UINT kAngleBoxId = 0x1001;
  static constexpr UINT kSecondChoiceBoxId = 0x1002;
  static constexpr UINT kChoiceBoxId = 0x1003;
  static constexpr UINT kNumberBoxId = 0x1004;
  static constexpr UINT kTextBoxId = 0x1005;
  static constexpr UINT kDropDownBoxId = 0x1006;

  /// One registered column; `column` is not owned (null when its creation failed).
  struct ColumnRecord {
    int key = -1;
    int kind = kPlainEditor;
    CListGroup* column = nullptr;
    /// Names the value in the distance, angle and number boxes' messages.
    std::string label;
    /// The boxes' value check (QorEditBoxDist::CheckKind).
    int checkKind = 0;
  };

  /// Holds the default record {key -1, kind 0, no column} for its whole life.
  QorUiGroupedListCtrl();
  ~QorUiGroupedListCtrl() override;

  /// The grouped list emptied, its columns' records with it: a key may then
  /// take a new column.
  void resetContent();
  using CGroupedListCtrl::addColumn;
  /// A value column recorded under a new key; a key already registered keeps
  /// its old record and the new column then has none.
  CListGroup* addColumn(const std::string& title, int width, int key, int kind, CListGroup* parent,
                        VARTYPE valueType);
  /// A text column; then the key's record, whichever it is, takes the label and check kind.
  CListGroup* addLabelledColumn(const std::string& title, int width, int key, int kind,
                                int checkKind, const std::string& label, CListGroup* parent);
  CListGroup* addPlainColumn(const std::string& title, int width, int key, CListGroup* parent,
                             VARTYPE valueType);
  CListGroup* addDistanceColumn(const std::string& title, int width, int key, int checkKind,
                                const std::string& label, CListGroup* parent);
  CListGroup* addAngleColumn(const std::string& title, int width, int key, int checkKind,
                             const std::string& label, CListGroup* parent);
  CListGroup* addChoiceColumn(const std::string& title, int width, int key, CListGroup* parent);
  CListGroup* addTextColumn(const std::string& title, int width, int key, CListGroup* parent);
  CListGroup* addNumberColumn(const std::string& title, int width, int key, int checkKind,
                              const std::string& label, CListGroup* parent);
  CListGroup* addDropDownColumn(const std::string& title, int width, int key, CListGroup* parent);

  /// The first record (in key order) that matches; the lowest-key record when none does.
  const ColumnRecord& findRecordByKey(int key) const;
  const ColumnRecord& findRecordByColumn(const CListGroup* column) const;
  CListGroup* columnOfKey(int key) const { return findRecordByKey(key).column; }
  int keyOfColumn(const CListGroup* column) const { return findRecordByColumn(column).key; }

  /// The value's text read as an angle or a distance in the drawing's units;
  /// `status` is the parser's (5100 read), -5001 and 0 without a value.
  static double angleFromValue(const CLgcData* value, int& status);
  static double distanceFromValue(const CLgcData* value, int& status);
  /// The value as text; false when it has none or does not convert.
  static bool textFromValue(const CLgcData* value, std::string& text);
  /// Replaces the value by the text as a string.
  void setValueText(CListGroup* column, CLgcData* value, const std::string& text);
  /// The text of the cell whose edit may start; empty outside an edit.
  const std::string& editStartText() const { return mEditStartText; }

  /// Takes its own editing notifications first; the parent hears those it
  /// leaves, and its answer, when it gives one, stands.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// An editor losing the focus commits its text, as Enter does.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
  // Value checks, once per target row: 0 accepts, non-zero refuses the change.
  virtual int checkAngleValue(CListGroup* column, int row, CLgcData* value,
                              const ColumnRecord& record);
  virtual int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                               const ColumnRecord& record);
  virtual int checkCustomValue(CListGroup* column, int row, CLgcData* value,
                               const ColumnRecord& record);
  virtual int checkDropDownValue(CListGroup* column, int row, CLgcData* value,
                                 const ColumnRecord& record);
  virtual int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                                 const ColumnRecord& record);
  virtual int checkNumberValue(CListGroup* column, int row, CLgcData* value,
                               const ColumnRecord& record);
  virtual int checkTextValue(CListGroup* column, int row, CLgcData* value,
                             const ColumnRecord& record);
  // Editors over a cell (client coordinates): the editor's window, or null
  // to let the grouped list edit with its own box.
  virtual HWND createAngleEditor(const std::string& text, const ColumnRecord& record, int row,
                                 const RECT& cell);
  virtual HWND createChoiceEditor(const std::string& text, const ColumnRecord& record, int row,
                                  const RECT& cell);
  virtual HWND createCustomEditor(const std::string& text, const ColumnRecord& record, int row,
                                  const RECT& cell);
  /// Writes the drop-down dialog's window into the record's extra field.
  virtual HWND createDropDownEditor(const std::string& text, const ColumnRecord& record, int row,
                                    const RECT& cell, GLNMHDR* beginEdit);
  virtual HWND createDistanceEditor(const std::string& text, const ColumnRecord& record, int row,
                                    const RECT& cell);
  virtual HWND createNumberEditor(const std::string& text, const ColumnRecord& record, int row,
                                  const RECT& cell);
  virtual HWND createTextEditor(const std::string& text, const ColumnRecord& record, int row,
                                const RECT& cell);
  // End-edit checks: non-zero rejects the typed text.
  virtual int validateChoiceEditor() { return 0; }
  virtual int validateCustomEditor() { return 0; }
  virtual int validateDropDownEditor() { return 0; }
  virtual int validateAngleEditor();
  virtual int validateDistanceEditor();
  virtual int validateNumberEditor() { return 0; }
  virtual int validateTextEditor() { return 0; }

  /// A combo box for derived controls' editors, committed and destroyed like the others.
  std::unique_ptr<CComboBox>& secondChoiceBox() { return mSecondChoiceBox; }
  /// The text's width in the list's font; 0 without a window.
  int textWidth(const std::string& text) const;

private:
  /// An answer to a notification, and whether the parent hears it too.
  struct Answer {
    LRESULT result = 0;
    bool parentToo = true;
  };
  Answer onCanEdit(const GLNMHDR& record);
  Answer onRowClick(const GLNMHDR& record);
  Answer onBeginEdit(GLNMHDR& record);
  Answer onValidate(const GLNMHDR& record);
  Answer onEndEdit();
  Answer onBeforeChange(const GLNMHDR& record);
  /// Posts Enter to the editor, so the grouped list's edit loop takes its text.
  void commitEditor(UINT id);
  HWND editorWindow(UINT id) const;
  /// Where an edit box goes: the cell, kept right of the title column.
  RECT boxRect(const RECT& cell) const;
  /// Where a combo box of `width` goes: room for its list below, kept in the client area.
  RECT comboRect(const RECT& cell, int width) const;

  std::map<int, ColumnRecord> mRecords;
  std::string mEditStartText;
  std::unique_ptr<CComboBox> mSecondChoiceBox;
  std::unique_ptr<CComboBox> mChoiceBox;
  std::unique_ptr<QorEditBoxDist> mDistanceBox;
  std::unique_ptr<QorEditBoxAngle> mAngleBox;
  std::unique_ptr<QorEditBoxDist> mNumberBox;
  std::unique_ptr<CEdit> mTextBox;
  std::unique_ptr<QorUiComboDlgDropdown> mDropDownBox;
  /// The notification the parent hears after the control, while it does.
  const GLNMHDR* mForwarded = nullptr;
};
