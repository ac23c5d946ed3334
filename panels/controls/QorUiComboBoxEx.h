// QorUiComboBoxEx.h - the family's image combo boxes: a drop-down list with
// pictures that may offer a none item and a mixed-value item, remembers the
// selection the dialog accepted, finds items by their first letter, tips the
// whole text of a selection too long for the box, and binds to dialogs; the
// base with one more item of its own caption; and the box of named objects
// whose items carry object ids.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxWnd.h"
#include "KyDbObjectId.h"

class CDC;
class KyRxClass;
class QorStrObjIdList;
class QorUiTextColors;

class QorUiComboBoxEx : public CComboBoxEx {
public:
  QorUiComboBoxEx();
  ~QorUiComboBoxEx() override;

  /// Called when the dialog's data are saved: false when the box has no
  /// window or nothing is selected; else the selected item is accepted.
  virtual bool validateSelection();
  /// Called when the dialog's data are loaded and before the box is filled.
  virtual void prepareControl();
  /// The image of the none and mixed-value items; -1 (none) here.
  virtual int noneItemImage() const { return -1; }
  virtual int variesItemImage() const { return -1; }

  /// False while the mixed-value item is allowed and accepted.
  bool isSelectionChanged() const;
  int findItemData(DWORD_PTR data) const;
  /// Selects the item and makes it current; -1 (nothing changes) when none carries the data.
  int selectItemData(DWORD_PTR data);
  /// Items whose whole text is the marker, case ignored; -1 when none.
  int findNoneItem() const;
  int findVariesItem() const;
  int selectNoneItem();
  int selectVariesItem();
  /// Appends an item (image -1: none); -1 without a window or when refused.
  int insertItem(const std::string& text, int image = -1, DWORD_PTR data = 0, bool select = false);
  /// As insertItem; answers the text's width in `dc`, 0 when nothing was
  /// inserted or there is no context.
  int insertMeasuredItem(CDC* dc, const std::string& text, int image, DWORD_PTR data, bool select);
  /// -1 when not allowed; the index of an item of that text (case ignored,
  /// nothing selected then); else the new item's.
  int addItemOnce(bool allowed, const std::string& text, int image, bool select);
  int addNoneItem(bool select);
  int addVariesItem(bool select);
  /// Allows the marker and adds it unselected, or forbids it and deletes it.
  void showNoneItem(bool show);
  void showVariesItem(bool show);

  int currentSelection() const { return mCurrent; }
  const std::string& selectedText() const { return mSelectedText; }
  bool isMixed() const { return mMixed; }
  bool isNone() const { return mNone; }
  bool allowsMixed() const { return mAllowMixed; }
  bool allowsNone() const { return mAllowNone; }
  /// Empty texts mean the shared marker words.
  void setNoneItemText(const std::string& text) { mNoneText = text; }
  void setMixedItemText(const std::string& text) { mMixedText = text; }
  /// The text of item `index`; empty outside the list.
  std::string itemText(int index) const;
  /// The tooltip once the box is prepared; null before.
  CToolTipCtrl* toolTip() const { return mToolTip.get(); }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  /// Selects the item and makes it current; its index or -1.
  int selectAndKeep(int index);
  void forgetSelection() { mCurrent = -1; }
  void widenDropDown(int widest);
  /// The text colour of the edit part; the default colour handling is done.
  virtual void onEditColor(HDC dc) { (void)dc; }

private:
  void typeAhead(char typed);
  bool answerToolTip(NMHDR* header);
  void notifySelEndOk();
  int mCurrent = -1;
  bool mAllowMixed = false;
  bool mMixed = false;
  bool mAllowNone = false;
  bool mNone = false;
  bool mSelectionChanged = false;
  bool mNotifyOnClose = false;
  std::string mSelectedText;
  std::string mMixedText;
  std::string mNoneText;
  std::string mTipText;
  std::u16string mTipTextWide;
  std::unique_ptr<CToolTipCtrl> mToolTip;
};

/// The image combo with one more item of its own caption (the justification
/// boxes build on it).
class QorUiComboExBase : public QorUiComboBoxEx {
public:
  QorUiComboExBase() = default;
  /// The first box made with the flag loads the shared default caption.
  explicit QorUiComboExBase(bool showAdditional);
  virtual int additionalItemImage() const { return -1; }
  /// With the flag set, appends the additional item with the code as image
  /// and data; its text width, 0 when nothing was inserted.
  int addAdditionalItem(CDC* dc, int code);
  void setCaption(const std::string& caption) { mCaption = caption; }
  const std::string& caption() const { return mCaption; }
  bool showsAdditionalItem() const { return mShowAdditional; }
  /// The shared default caption (empty until a box was made with the flag).
  static const std::string& defaultCaption();

private:
  std::string mCaption;
  bool mShowAdditional = false;
};

/// A box of named objects, each shown with the icon of their class and
/// carrying its object id; its text may be coloured by comparison with a
/// reference item.
class QorUiComboExObject : public QorUiComboBoxEx {
public:
  explicit QorUiComboExObject(const KyRxClass* cls = nullptr) : mClass(cls) {}

  void prepareControl() override;
  int noneItemImage() const override { return mItemImage; }
  int variesItemImage() const override { return mItemImage; }

  /// Empties the box and lists the names in order; selects `index` unless -1.
  void fillFromList(const QorStrObjIdList& list, int index);
  int addItem(const std::string& text, KyDbObjectId id = KyDbObjectId(), bool select = false);
  int findObjectId(KyDbObjectId id) const;
  /// The null id outside the list.
  KyDbObjectId objectIdAt(int index) const;
  int selectObjectId(KyDbObjectId id);
  /// False for an index outside the list.
  bool setReferenceIndex(int index, bool select);
  void selectReference();
  int referenceIndex() const { return mReference; }
  QorUiTextColors* setTextColors(QorUiTextColors* colors) { return mColors = colors; }
  /// The item image for the class (computed when the images are ready).
  int setSource(const KyRxClass* cls);
  int itemImage() const { return mItemImage; }

protected:
  void onEditColor(HDC dc) override;

private:
  int computeItemImage();
  DWORD_PTR dataOf(KyDbObjectId id);
  const KyRxClass* mClass;
  std::vector<KyDbObjectId> mIds;               // beside the items: their data numbers these
  std::map<KyDbObjectId, std::size_t> mIdIndex; // and finds them again
  int mItemImage = -1;
  bool mImagesReady = false;
  int mReference = -1;
  QorUiTextColors* mColors = nullptr;
};

/// Binds the box; loading prepares it, saving an enabled box accepts its
/// selection and fails the exchange (the dialog stays open, the focus on the
/// box) when there is none.
void qorDdxComboBoxEx(CDataExchange* dx, int id, QorUiComboBoxEx& box);
void qorDdxComboExBase(CDataExchange* dx, int id, QorUiComboExBase& box);
void qorDdxComboExObject(CDataExchange* dx, int id, QorUiComboExObject& box);
