// KyUiComboBoxes.h - the host's combo boxes: recently-used items with a
// cargo each, and the colour box whose last item opens the true-colour pick
// dialog.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyCmColor.h"

/// The host's combo box, bound to a drop-down list of a dialog.
class CNuUiComboBox : public CComboBox {};

/// A combo box of fixed items followed by recently-used ones, each item with
/// a cargo (its item data). The recent items come right after the fixed
/// ones, the latest first; items added after them (a last "more" item) stay
/// last.
class CKyUiMRUComboBox : public CNuUiComboBox {
public:
  /// Adds an item that is no recent one: after the fixed items, or after the
  /// recent ones too. Its index, or -1 without a window.
  int AddItem(const char* text, INT_PTR cargo, bool afterRecent = false);
  /// Makes the text the latest recent item (an older one of the same text
  /// goes); the oldest goes when there are more than GetMaxMRU. Its index, or
  /// -1 without a window or text.
  int AddItemToMRU(const char* text, INT_PTR cargo);
  /// Removes a recent item; false for any other index.
  BOOL RemoveItemFromMRU(int index);
  /// The first item carrying the cargo; -1 when none does.
  int FindItemByCargo(INT_PTR cargo) const;
  INT_PTR GetItemCargo(int index) const { return static_cast<INT_PTR>(GetItemData(index)); }
  int GetMRUCount() const { return mRecent; }
  int GetMaxMRU() const { return mMaxRecent; }
  void SetMaxMRU(int count);
  /// Empties the box, its recent items too.
  void ResetContent();

private:
  int mFixed = 0;  // fixed items, before the recent ones
  int mRecent = 0; // recent items
  int mMaxRecent = 8;
};

/// A colour box: by layer and by block (when offered), the seven standard
/// colours, the recently used colours and "Select Color...", which opens the
/// true-colour pick dialog and makes its colour a recent one.
class CKyUiTrueColorComboBox : public CKyUiMRUComboBox {
public:
  /// Fills the box (bound to its window first); `meta` offers by layer and by block.
  void Fill(bool meta = true);
  /// The item of the colour; -1 when there is none.
  int FindItemByColor(const KyCmColor& color) const;
  /// Makes the colour the latest recent one; its index.
  int AddColorToMRU(const KyCmColor& color);
  /// The colour of the selected item (by layer when none is).
  KyCmColor GetCurrentItemColor() const;
  /// Selects the colour's item, adding the colour to the recent ones when it has none.
  int SetCurrentItemColor(const KyCmColor& color);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  bool mMeta = true;
  int mLastPicked = -1; // the item selected before "Select Color..."
};

/// An arrowhead box: the standard arrowheads, "User Arrow..." and after it
/// the user blocks used recently (their cargo the caller's). A standard item's
/// cargo is its number in the full standard list; the user item's is -1.
class CKyUiArrowHeadComboBox : public CKyUiMRUComboBox {
public:
  /// Offers the second origin indicator too; the box is filled again when it has a window.
  void SetUseOrigin2(BOOL use);
  BOOL GetUseOrigin2() const { return mOrigin2; }
  /// Fills the box (bound to its window first).
  void Fill();
  /// The standard arrowheads' names in their order, the second origin indicator among them.
  static const std::vector<std::string>& StandardNames();

private:
  BOOL mOrigin2 = FALSE;
};
