// QorUiDlgInPlaceEditBasic.h - the small floating dialog of a running
// in-place edit: its buttons type the save and discard commands into the
// command line and select the edit's objects. It is the document's tool
// window (the command module's per-document packet owns it) from the begin of
// the edit to its end; a new drawing's first edit opens it a quarter of the
// way into the host's frame, later ones where it was left.
#pragma once
#include "KyDbObjectId.h"
#include "QorUiButtons.h"
#include "QorUiDlgBase.h"

class CMenu;
class KyDbDatabase;

class QorUiDlgInPlaceEditBasic : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 22867;
  static constexpr int kSave = 22789, kDiscard = 22788, kSelect = 22790;
  static constexpr UINT kSaveBitmap = 22974, kDiscardBitmap = 22973, kSelectBitmap = 22975;
  static constexpr unsigned kSaveTip = 23535, kDiscardTip = 23534, kSelectTip = 23536;
  static constexpr const char* kSaveCommand = "QorInplaceEditSaveAll";
  static constexpr const char* kDiscardCommand = "QorInplaceEditDiscard";

  explicit QorUiDlgInPlaceEditBasic(CWnd* parent = nullptr);

  /// Modeless, over the host's drawing view, from the panel module's resources.
  bool createModeless();
  void defaultSectionName(std::string& out) const override { out = "QorUiDlgInPlaceEditBasic"; }
  void sectionName(std::string& out) const override { out = "QorUiDlgInPlaceEditBasic"; }
  /// Loading starts from a quarter of the host frame's width and height.
  void loadOrSavePosition(bool load, int reason) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  /// All three buttons; narrowed, the dialog shows save and select only.
  bool expanded = true;

private:
  /// Remembers the place and types the command where the user types commands.
  void typeCommand(const char* command);
  void selectComponents();
  void narrow();

  QorUiButtonIcon mSave, mDiscard, mSelect;
};

/// Settles the floating dialog of the object's document as an edit begins:
/// one of the other width, or one not wished, goes; a remaining one is shown
/// where it belongs; a wished one that is missing is made.
void qorSettleInplaceEditDialog(KyDbObjectId editedId, bool wished, bool expanded);
/// The drawing's floating dialog goes, when its document holds one.
void qorCloseInplaceEditDialog(KyDbDatabase* database);
/// The floating dialog of the drawing's document; null without one.
QorUiDlgInPlaceEditBasic* qorInplaceEditDialog(const KyDbDatabase* database);

/// Prepares the context-menu item that begins an in-place edit of the
/// object: removed (by command id) when not shown; greyed while the
/// object's drawing runs an edit or its document a long transaction.
/// Nothing without a menu.
void qorPrepareInplaceEditMenuItem(CMenu* menu, KyDbObjectId objectId, bool shown, UINT itemId);
