// QorCategoryEditors.h - the in-place editors the category control opens over
// a cell: an edit box (with a spin button for integers), a drop-down list, a
// drop-down list with pictures and a push button. Each checks the new text
// against the cell's validation record, hands the value to the controller
// and closes its own window; the controller deletes the objects later.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"

class CCatDataSubItem;
class CCategoryData;
class CCategoryDataController;

/// Window ids of the editors and of the edit box's spin button.
inline constexpr UINT kCatEditorId = 0x2000;
inline constexpr UINT kCatButtonId = 0x2001;
inline constexpr UINT kCatSpinId = 0x2001;

/// What a client gives for one entry of a drop-down list with pictures.
class CCatComboItem {
public:
  CCatComboItem() = default;
  CCatComboItem(std::string text, std::int32_t data, int image)
      : text(std::move(text)), itemData(data), image(image)
  {
  }
  virtual ~CCatComboItem() = default;
  CCatComboItem(const CCatComboItem&) = default;
  CCatComboItem& operator=(const CCatComboItem&) = default;

  std::string text;
  std::int32_t itemData = 0;
  int image = -1;
};

/// The edit box: typing filtered by the cell type; Enter keeps, Esc drops
/// the text; losing the focus stores it.
class CCatDataEdit : public CEdit {
public:
  CCatDataEdit(CCategoryDataController* controller, CCatDataSubItem* cell);
  ~CCatDataEdit() override;

  CCatDataSubItem* cell() const { return mCell; }
  bool cancelled() const { return mCancelled; }
  /// Whether a typed character may go in, by the cell type and the text
  /// outside the selection; backspace always may.
  bool filterChar(UINT ch) const;
  /// Stores a valid, modified text through the controller and closes; an
  /// invalid text stays selected in the open edit.
  void commit();
  /// A press of the spin: the number less the step, held in the range.
  LRESULT stepSpin(const NMUPDOWN& change);
  /// Whether the cell holds an integer, which gets a spin button.
  bool isInteger() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void onCreated();
  void makeSpin();

  CCategoryDataController* mController;
  CCatDataSubItem* mCell;
  CCategoryData* mItem;
  bool mCancelled = false;
  std::vector<std::unique_ptr<CSpinButtonCtrl>> mSpins;
};

/// The drop-down list: choosing an entry other than the starting one stores
/// it; Esc and losing the focus close it without storing.
class CCatDataCombo : public CComboBox {
public:
  CCatDataCombo(CCategoryDataController* controller, CCatDataSubItem* cell);

  /// Selects the first entry equal to the text (case ignored) and starts
  /// from it; its index, -1.
  virtual int selectString(const char* text);
  /// Stores the chosen entry (or typed text) when it differs from the start.
  virtual void commit();
  /// 0 for the plain list.
  virtual std::int32_t getEntryData(int index) const;

  CCatDataSubItem* cell() const { return mCell; }
  int startingEntry() const { return mStart; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  CCategoryDataController* mController;
  CCatDataSubItem* mCell;
  int mStart = -1;
};

/// The drop-down list with a picture before each entry's text.
class CCatDataComboEx : public CCatDataCombo {
public:
  using CCatDataCombo::CCatDataCombo;
  ~CCatDataComboEx() override;

  void setImageList(CImageList* images, int imageSize);
  void setItemHeight(int height);
  /// Adds each entry with a copy of its record; widens the drop-down to the
  /// widest text.
  void addEntries(const std::vector<CCatComboItem>& entries);
  std::int32_t getEntryData(int index) const override;
  /// The larger of picture size and entry height.
  int entryHeight() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void drawEntry(const DRAWITEMSTRUCT& draw);
  /// Deletes the entry records before the window goes.
  void releaseEntries();

  CImageList* mImages = nullptr;
  int mImageSize = 16;
  int mItemHeight = 18;
};

/// The cell's push button: Enter or a click tells the controller through
/// the view; Esc and losing the focus close it.
class CCatDataButton : public CButton {
public:
  CCatDataButton(CCategoryDataController* controller, CCatDataSubItem* cell);

  CCatDataSubItem* cell() const { return mCell; }
  CCategoryDataController* controller() const { return mController; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CCategoryDataController* mController;
  CCatDataSubItem* mCell;
  CToolTipCtrl mToolTip;
};

/// The widest text measured with the window's font, plus one vertical
/// scroll bar width, or two when `height` is over 200 pixels.
int qorCatDroppedWidth(CWnd& combo, const std::vector<std::string>& texts, int height);
