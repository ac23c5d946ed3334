// KyUiButtons.h - the host's self-drawn buttons: check boxes, radio and push
// buttons that draw themselves and keep their check state, and the track
// button that lights up while the mouse is over it.
#pragma once
#include "KyAfxControls.h"

/// A button of a dialog turned owner-drawn when bound: it draws its own face
/// and, as the check box or radio button it was, keeps its check state and
/// changes it on a click before the dialog hears the click.
class CNuUiOwnerDrawButton : public CButton {
public:
  /// The button's kind before it was made owner-drawn (BS_AUTOCHECKBOX, ...).
  UINT GetOriginalStyle() const { return mKind; }
  virtual void DrawItem(const DRAWITEMSTRUCT* item);

  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  /// True while the face is drawn lit.
  virtual bool isLit() const { return false; }

private:
  UINT mKind = BS_PUSHBUTTON;
};

/// An owner-drawn button that follows the mouse: lit while the mouse is over it.
class CNuUiTrackButton : public CNuUiOwnerDrawButton {
public:
  bool IsHot() const { return mHot; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  bool isLit() const override { return mHot; }

private:
  bool mHot = false;
};
