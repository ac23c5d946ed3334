// QorUiComboLtype.h - choosers of drawing properties: the drawing's
// linetypes in a drop-down list whose last item opens the linetype dialog;
// object classes with their icons and an optional all-choice item; and the
// colour box, a window of its own that shows a colour index as a swatch and
// a name, with a button that opens the host's colour dialog.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxGdi.h"
#include "QorUiComboBoxEx.h"

class KyDbDatabase;
class KyRxClass;

class QorUiComboLtype : public CComboBox {
public:
  /// Item data of a linetype and of the last item, which opens the dialog.
  static constexpr DWORD_PTR kLinetypeItem = 0;
  static constexpr DWORD_PTR kDialogItem = 1;
  static constexpr unsigned kDialogItemText = 23630;

  /// The working database when none is given.
  explicit QorUiComboLtype(KyDbDatabase* database = nullptr);
  /// Binds the dialog's control and lists the drawing's linetypes (never
  /// the external references' or by layer and by block), selecting the
  /// initial name, else "Continuous".
  void initialize(CWnd* parent, int id, const char* initialName = nullptr);
  /// Selects the first item starting with the name, inserting it at the
  /// current selection when there is none; the selected index.
  int selectName(const std::string& name);
  const std::string& selectedName() const { return mSelectedName; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void onSelChange();
  KyDbDatabase* mDatabase;
  std::string mSelectedName;
};

/// Object classes, each shown with its display name and icon; item data the class.
class QorUiComboExClass : public QorUiComboBoxEx {
public:
  QorUiComboExClass() = default;
  ~QorUiComboExClass() override;

  virtual int allItemImage() const { return -1; }
  void prepareControl() override;
  /// Empties the list and lists the classes in order; selects `index` unless -1.
  void fill(const std::vector<const KyRxClass*>& classes, int index);
  void addAllItem();
  /// Null outside the list and for the all-choice item.
  const KyRxClass* classAt(int index) const;
  const KyRxClass* currentClass() const { return classAt(currentSelection()); }
  int findClass(const KyRxClass* cls) const;
  int selectClass(const KyRxClass* cls);
  /// The first item of exactly that text (case ignored), selected and made current.
  int selectText(const std::string& text);
  std::string itemTextOf(int index) const;
  std::string currentText() const { return itemTextOf(currentSelection()); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void releaseImages();
  CImageList mImages;
  bool mImagesReady = false;
};

/// A colour index shown as a swatch and its name, with a button that opens
/// the host's colour dialog. Window style bit 0 allows the indexes 0 and 256.
class QorComboColor : public CWnd {
public:
  static constexpr const char* kClassName = "QorColorCombo.1";
  static constexpr const char* kDropClassName = "QorColorCombo.drop.1";
  static constexpr DWORD kAllowMetaColors = 0x1;
  /// Notifications to the parent after a choice.
  static constexpr WORD kChanged = 1;
  static constexpr WORD kChosen = 8;

  explicit QorComboColor(bool destroyAfterChoice = false);
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  /// Replaces the parent's control of that id, taking its place and id.
  BOOL createFromControl(DWORD style, UINT id, CWnd* parent);
  void rebuildPalette();

  int colorIndex() const { return mColorIndex; }
  void setColorIndex(int index);
  bool isPressed() const { return mPressed & 1; }
  const CPalette& palette() const { return mPalette; }
  /// The swatch shows for 1 to 255, and 0 and 256 with style bit 0.
  bool isShownIndex(int index) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void paint();
  void paintButton(CDC& dc, const RECT& client);
  void paintSwatchAndName(CDC& dc);
  RECT buttonRect() const;
  void setPressed(bool pressed);
  void runColorDialog();
  CPalette mPalette;
  bool mDestroyAfterChoice;
  RECT mTextRect = {0, 0, 0, 0};
  RECT mButtonRect = {0, 0, 0, 0};
  unsigned mPressed = 0;
  int mColorIndex = 7;
};

/// As qorDdxComboBoxEx.
void qorDdxComboExClass(CDataExchange* dx, int id, QorUiComboExClass& box);
