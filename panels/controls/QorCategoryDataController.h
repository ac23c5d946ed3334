// QorCategoryDataController.h - the engine of the category control: it owns
// the stored items, keeps the selection, applies value changes and reports
// to the owner dialog through WM_NOTIFY with NMCATEGORY records. It is no
// window; it drives a flat list view and a category tree view.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxWnd.h"
#include "QorCategoryData.h"

class CEdit;
class CImageList;
class CCatDataButton;
class CCatDataCombo;
class CCatDataComboEx;
class CCatDataEdit;
class QorRegDefs;
class QorUiCtrlBaseCat;
class QorUiCtrlListCat;
class QorUiTreeCtrlCat;

/// Control style bits: the owner's window style, or the stored style.
enum : DWORD {
  CATS_READONLY = 0x1,
  CATS_MULTISELECT = 0x4,
  CATS_CUSTOMTEXT = 0x8,
  CATS_COLLAPSED = 0x10,
  CATS_KEEPEMPTYCATEGORIES = 0x20,
  CATS_UNSORTEDITEMS = 0x80,
  CATS_HEADER = 0x100,
};

/// The bits of a window style that are the control's own.
inline constexpr DWORD kCatStyleBits = 0xFFFF;

/// Notification codes of NMCATEGORY.
enum : UINT {
  CATN_SELECTITEM = 0x1000,
  CATN_GETLISTENTRY = 0x1001,
  CATN_BUTTONCLICK = 0x1002,
  CATN_VALUECHANGED = 0x1003,
  CATN_CHECKCHANGED = 0x1004,
  CATN_DBLCLK = 0x1005,
  CATN_ICONDBLCLK = 0x1006,
  CATN_GETDISPLAYTEXT = 0x1007,
  CATN_GETLIST = 0x1008,
  CATN_GETLISTSTYLE = 0x1009,
  CATN_CONTEXTMENU = 0x100A,
  CATN_ITEMCONTEXTMENU = 0x100B,
  CATN_BEGINLABELEDIT = 0x100C,
  CATN_ENDLABELEDIT = 0x100D,
  CATN_KEYDOWN = 0x100E,
  CATN_SELECTCATEGORY = 0x100F,
  CATN_GETBUTTONIMAGE = 0x1010,
};

/// What the owner is told, with WM_NOTIFY (word parameter: the control id).
struct NMCATEGORY {
  NMHDR hdr;
  CCategoryData* item;
  CCatDataSubItem* subItem;
  std::int32_t value;
  LPARAM data;
};

/// Dialog ids of the views the controller makes.
inline constexpr UINT kCatListViewId = 0x1001;
inline constexpr UINT kCatTreeViewId = 0x1002;

/// getNextItem's match flags.
enum : int { kCatNextAny = 0, kCatNextSelected = 1, kCatNextFocused = 2 };

class CCategoryDataController;
/// A category no item of the controller has: the item count, or the next
/// number up (a count alone repeats one once items were removed, and an item
/// equal to a stored one is kept out).
std::string qorCatFreeCategory(const CCategoryDataController& controller);

class CCategoryDataController {
public:
  CCategoryDataController();
  virtual ~CCategoryDataController();
  CCategoryDataController(const CCategoryDataController&) = delete;
  CCategoryDataController& operator=(const CCategoryDataController&) = delete;

  /// Allows renaming an item's row in place: a renamable item of a writable
  /// control in a view window, unless the owner refuses.
  virtual bool beginLabelEdit(QorUiCtrlBaseCat* view, CCatDisplayItem* item);
  /// Starts renaming the item's row in the view; its label edit, or none.
  virtual CEdit* renameItem(const CCategoryData& item, QorUiCtrlBaseCat* view);
  /// Opens the editor the cell's type and flags ask for, over the cell's
  /// rectangle in the view; nothing for a read-only control, item or cell.
  virtual void editSubItem(CCatDataSubItem& cell, const RECT& rect, QorUiCtrlBaseCat* view);
  virtual void editValue(CCatDisplayItem& item, const RECT& rect, QorUiCtrlBaseCat* view);
  /// Extra cell n; nothing outside the item's cells.
  virtual void editExtraSubItem(CCatDisplayItem& item, int n, const RECT& rect,
                                QorUiCtrlBaseCat* view);
  virtual void endEdit() { closeEditors(); }
  /// Whether the first editor there is (edit, list, image list, button) has the keyboard.
  virtual bool isEditorFocused() const;
  /// The window told: the owner's parent, else the visible view's parent.
  virtual CWnd* getNotifyWindow() const;
  /// Destroys every editor's window and the editor.
  virtual void closeEditors();
  /// A drop-down list of the entries the owner gives; nothing without entries.
  virtual void openList(CCatDataSubItem& cell, std::uint32_t flags, const RECT& rect,
                        QorUiCtrlBaseCat* view);
  virtual void openListForFlags(CCatDataSubItem& cell, const RECT& rect, QorUiCtrlBaseCat* view);
  /// index: -2 a name cell, -1 a value cell, 0 an extra cell.
  virtual void openImageList(CCatDataSubItem& cell, int index, const RECT& rect,
                             QorUiCtrlBaseCat* view);
  virtual void openEdit(CCatDataSubItem& cell, const RECT& rect, QorUiCtrlBaseCat* view);
  /// A square button at the cell's right end; with CATF_BUTTONEDIT an edit
  /// fills the rest of the cell.
  virtual void openButton(CCatDataSubItem& cell, const RECT& rect, QorUiCtrlBaseCat* view,
                          std::uint32_t flags);
  /// The stored copy, or none when an equal item is stored.
  virtual std::unique_ptr<CCatDisplayItem>
  createDisplayItem(const CCategoryData& item, std::uint32_t flags, int image, bool applyFlags);

  // ---- style ----
  void setOwner(CWnd* owner) { mOwner = owner; }
  CWnd* owner() const { return mOwner; }
  DWORD getStyle() const;
  void modifyStyle(DWORD remove, DWORD add, bool redraw);
  /// Sets the control bits (kCatStyleBits) only.
  void setStyle(DWORD style);
  /// Tells both views, the tree first; for an owner whose style changed.
  void styleChanged(DWORD oldStyle, DWORD newStyle);

  // ---- views ----
  /// Makes the view's window on the parent (ids 0x1001 list, 0x1002 tree);
  /// an attached view of that kind is let go first. Nothing without a parent.
  void createListView(CWnd* parent, const RECT& rect);
  void createTreeView(CWnd* parent, const RECT& rect);
  /// Adopts a client's view, which stays the client's.
  void attachListView(QorUiCtrlListCat* view);
  void attachTreeView(QorUiTreeCtrlCat* view);
  void detachListView();
  void detachTreeView();
  /// Deletes every item, then the views' windows and the views made here.
  void destroyViews();
  QorUiCtrlListCat* listView() const { return mList; }
  QorUiTreeCtrlCat* treeView() const { return mTree; }
  /// The row and state images the views share, never owned; none at first.
  CImageList* getImageList() const { return mImageList; }
  /// Hands a new image list to both views as their small images, the tree
  /// first; the state images are where the tree answers (-1: appended by
  /// it). The previous list; nothing changes for the list already held.
  CImageList* setImageList(CImageList* images, int firstStateImage = -1);
  /// Tree first, then the list's column widths.
  void saveLayout(const QorRegDefs& regDefs);
  void loadLayout(const QorRegDefs& regDefs);
  /// False without a tree or without the category's row.
  bool expandCategory(const char* name, bool expand);
  bool expandAll(bool expand);
  bool addCategory(const char* name);
  bool removeCategory(const char* name);
  void enableViews(bool enable);
  /// Each view gets the rectangle's size, neither moved nor reordered.
  void resizeViews(const RECT& rect);
  /// Hides the other view and shows this one over the rectangle.
  void showList(const RECT& rect);
  void showTree(const RECT& rect);

  // ---- items ----
  bool addItem(const CCategoryData& item, std::uint32_t flags = 0, int image = -1,
               bool applyFlags = false);
  /// where -2: at the start, -1: at the end; false for anything else.
  bool insertItem(const CCategoryData& item, int where, std::uint32_t flags = 0, int image = -1,
                  bool applyFlags = false);
  /// where -2 before, -1 after the stored item equal to `other`.
  bool insertItemNear(const CCategoryData& item, const CCategoryData& other, int where,
                      std::uint32_t flags = 0, int image = -1, bool applyFlags = false);
  bool removeItem(const CCategoryData& item);
  bool removeItem(const char* category, const char* label);
  bool replaceItem(int index, const CCategoryData& item, bool applyFlags = false);
  void removeAllItems();
  int findItem(const CCategoryData& item) const;
  bool contains(const CCategoryData& item) const { return findItem(item) >= 0; }
  bool contains(const char* category, const char* label) const;
  bool getItem(int index, CCategoryData& out) const;
  CCatDisplayItem* getItemPtr(int index) const;
  int getItemCount() const { return static_cast<int>(mItems.size()); }
  /// First index after `start` matching the flags (kCatNext*, or'ed); -1.
  int getNextItem(int start, int flags) const;
  bool getLabel(int index, std::string& out) const;

  std::uint32_t getItemFlags(int index) const;
  void modifyItemFlags(int index, std::uint32_t remove, std::uint32_t add, bool toValueCell);
  std::int32_t getUserData(int index) const;
  void setUserData(int index, std::int32_t data);
  int getImage(int index) const;
  void setImage(int index, int image);
  bool getCheck(int index) const;
  /// Sets the item's and the value cell's check state; no notification.
  void setCheck(int index, bool state);
  /// The views' check toggle; tells the owner with CATN_CHECKCHANGED.
  void setChecked(CCatDisplayItem& item, bool state, QorUiCtrlBaseCat* view, int row);
  bool getVaries(int index) const;
  void setVaries(int index, bool state);
  /// Stores the value in the cell and asks the owner; a non-zero answer to
  /// CATN_VALUECHANGED puts the old value back (false then). A changed
  /// name cell renames its item.
  bool setValue(CCatDataSubItem& cell, const VARIANT& value, int entry, LPARAM entryData);
  /// A cell text of column 1 and up as the views show it; the owner may
  /// change it under CATS_CUSTOMTEXT.
  std::string cellText(const CCatDisplayItem& item, int n);
  /// Rewrites the item's rows; its index, -1.
  int refreshItem(const CCategoryData& item);

  // ---- selection ----
  /// Its position in the selection; -1 for an item selected or not stored.
  int selectItem(const CCategoryData& item, bool clearFirst);
  /// Selects without clearing, or takes the item out of the selection
  /// (its rows keep their state).
  void setSelected(const CCategoryData& item, bool select);
  int selectByIndex(int index, bool clearFirst);
  void clearSelection(bool rowsToo);
  bool isSelected(const CCategoryData& item) const;
  bool isSelected(int index) const;
  bool findInSelection(const CCategoryData& item, int& position) const;
  int getSelectionCount() const { return static_cast<int>(mSelection.size()); }
  CCatDisplayItem* getSelected(int position) const;
  bool ensureVisible(const CCategoryData& item);

  void setDescriptionWindow(HWND window);
  void setDescription(const std::string& text);

  /// The owner, else the visible view, the list looked at first.
  CWnd* getWindow() const;
  int getControlId() const;
  LRESULT notifyItem(UINT code, CCategoryData* item, std::int32_t value, LPARAM data);
  LRESULT notifySubItem(UINT code, CCatDataSubItem* cell, std::int32_t value, LPARAM data);

  // ---- what the views report ----
  /// A row of the item became selected in the view.
  void rowSelected(QorUiCtrlBaseCat& view, CCatDisplayItem& item, UINT changed);
  void rowDeselected(const CCatDisplayItem& item);
  /// A category row became selected in the tree.
  void categorySelected(const std::string& name, UINT changed);
  /// A typed name: the item takes it unless the owner refuses (false).
  bool endLabelEdit(CCatDisplayItem& item, const std::string& text);

  /// The stored item equal to `item`, or none.
  CCatDisplayItem* storedItem(const CCategoryData& item) const;

  /// The cell button's command (id 0x2001): the owner may change the text,
  /// which is then stored. 1 for that command, 0 for others.
  LRESULT onButtonCommand(WPARAM wParam, LPARAM lParam);
  CCatDataEdit* editEditor() const { return mEdit.get(); }
  CCatDataCombo* listEditor() const { return mCombo.get(); }
  CCatDataComboEx* imageListEditor() const { return mImageCombo.get(); }
  CCatDataButton* buttonEditor() const { return mButton.get(); }

protected:
  /// Gives a stored item another label, keeping the label index right.
  void relabel(CCatDisplayItem& item, const char* label);

private:
  bool store(std::unique_ptr<CCatDisplayItem> item, std::size_t at);
  void showInViews(CCatDisplayItem* item, int where, const CCatDisplayItem* other);
  void hideFromViews(const CCatDisplayItem* item);
  void rewriteRows(const CCatDisplayItem& item);
  void markDuplicate(CCatDisplayItem& item);
  void indexLabel(CCatDisplayItem* item);
  void unindexLabel(const CCatDisplayItem* item);
  int indexOf(const CCatDisplayItem* item) const;
  void dropFromSelection(const CCatDisplayItem* item);
  /// The list first, then the tree; each shown only when a window.
  std::vector<QorUiCtrlBaseCat*> views(bool treeFirst) const;
  void createView(QorUiCtrlBaseCat& view, CWnd* parent, const RECT& rect, UINT id, DWORD own);
  void initView(QorUiCtrlBaseCat& view);
  void showOnly(QorUiCtrlBaseCat* shown, QorUiCtrlBaseCat* hidden, const RECT& rect);
  /// The edit editor made anew for the cell, its window over the rectangle.
  void makeEdit(CCatDataSubItem& cell, RECT rect, QorUiCtrlBaseCat* view, DWORD style);

  CWnd* mOwner = nullptr;
  DWORD mStyle = 0;
  QorUiCtrlListCat* mList = nullptr;
  QorUiTreeCtrlCat* mTree = nullptr;
  CImageList* mImageList = nullptr;
  /// The views made here; an attached view is only pointed at.
  std::unique_ptr<QorUiCtrlListCat> mOwnList;
  std::unique_ptr<QorUiTreeCtrlCat> mOwnTree;
  std::vector<CCatDisplayItem*> mSelection;
  std::vector<std::unique_ptr<CCatDisplayItem>> mItems;
  /// Stored items by their case-folded label, so a duplicate is found
  /// without a search of the whole store on every add.
  std::multimap<std::string, CCatDisplayItem*> mByLabel;
  HWND mDescription = nullptr;
  /// Where the five state images start in the image list; -1 asks the views to append them.
  int mFirstStateImage = -1;
  std::unique_ptr<CCatDataEdit> mEdit;
  std::unique_ptr<CCatDataCombo> mCombo;
  std::unique_ptr<CCatDataComboEx> mImageCombo;
  std::unique_ptr<CCatDataButton> mButton;
};
