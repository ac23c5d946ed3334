// QorUiButtons.h - icons on buttons and statics: a push button and the host's
// track button that show an icon and destroy the icons they own (once, and
// never a shared one), and a static that shows an icon of a module's
// resources; the colour button that shows a swatch with a drop arrow and
// opens the colour picker.
#pragma once
#include <cstdint>

#include "KyAfxControls.h"
#include "KyUiButtons.h"

class CDataExchange;
class QorAppOvx;

/// The exchange of the icon a button shows: the image it showed before the
/// first icon is kept and put back, and an owned icon is destroyed as it comes off.
class QorUiIconSwap {
public:
  /// False without a window.
  bool show(CButton& button, HICON icon, bool owned);
  /// The kept image back on the button; the owned icon destroyed.
  void release(CButton& button);
  bool ownsIcon() const { return mOwnsIcon; }

private:
  HICON mKept = nullptr;
  bool mOwnsIcon = false;
};

class QorUiButtonIcon : public CButton {
public:
  /// A 16 by 16 icon of the module's resources, which the button owns; false
  /// without a window or such an icon (the button keeps what it shows).
  bool setIconFromResource(HINSTANCE module, UINT iconId);
  bool setIcon(HICON icon, bool owned);
  /// Shared icon n, never the button's.
  bool setCommonIcon(int n);
  bool ownsIcon() const { return mIcons.ownsIcon(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiIconSwap mIcons;
};

class QorUiTrackButton : public CNuUiTrackButton {
public:
  bool setIconFromResource(HINSTANCE module, UINT iconId);
  bool setIcon(HICON icon, bool owned);
  /// With `setText` the button takes the shared image's text too.
  bool setCommonIcon(int n, bool setText = false);
  bool ownsIcon() const { return mIcons.ownsIcon(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiIconSwap mIcons;
};

/// An icon of the resources of the module an application names, loaded when
/// the dialog's data are; the static owns it.
class QorUiStaticIcon : public CStatic {
public:
  void setIcon(QorAppOvx* application, UINT iconId);
  /// False when the icon can't be loaded.
  bool loadIcon();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  UINT mIconId = 0;
  QorAppOvx* mApplication = nullptr;
  HICON mLoaded = nullptr;
};

/// An owner-drawn button showing a colour swatch and a drop arrow; a click
/// opens the colour picker under it, whose choice becomes the button's colour.
class QorUiButtonTrueColor : public CButton {
public:
  QorUiButtonTrueColor();
  ~QorUiButtonTrueColor() override;

  /// The colour shown; the owner reads and sets it.
  COLORREF color = 0xFFFFFF;

  void drawItem(const DRAWITEMSTRUCT* item);
  void onClicked();
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  /// The picker's twenty colours and their ranks as they start.
  static void resetColorTable();
  /// Section "ColorData" of the host application's settings: "ColorTable"
  /// (80 bytes) and "MRU" (20 bytes); true when both were written.
  static bool saveColorTable();
  /// Both values read; when either is missing or of another size the
  /// defaults come back and the answer is false.
  static bool loadColorTable();

private:
  HPEN mGrayPen;
  HBRUSH mFaceBrush;
};

void qorDdxStaticIcon(CDataExchange* dx, int id, QorUiStaticIcon& icon);
