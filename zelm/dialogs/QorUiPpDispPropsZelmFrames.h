// QorUiPpDispPropsZelmFrames.h - pages of the display-properties sheet for
// the regional door plan and threshold symbol: a choice among a few modes as
// option buttons beside a picture of the chosen mode, and the distances the
// mode needs. The first object's values show; OK writes the page's to all.
#pragma once
#include <optional>
#include <span>

#include "QorEditBoxDist.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"

/// One option button and the mode it stands for.
struct QorZelmModeButton {
  int control;
  int mode;
};

/// The option buttons and picture every regional mode page shares.
class QorUiPpZelmModePage : public QorUiPpObject {
public:
  static constexpr int kPicture = 28450;
  int mode() const { return mMode; }
  std::size_t shownBitmap() const { return mShown; }

protected:
  QorUiPpZelmModePage(UINT templateId, std::span<const QorZelmModeButton> buttons,
                      std::span<const UINT> bitmaps, int mode);
  void DoDataExchange(CDataExchange* dx) override;
  void exchangePicture(CDataExchange* dx) { DDX_Control(dx, kPicture, mPicture); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Picture and option button of the mode; a mode outside the page's
  /// range sets no button and leaves the picture.
  void showMode();
  /// Shows picture n whatever the mode.
  void showPicture(std::size_t n);
  /// After a click changed the mode.
  virtual void modeChanged() {}

  int mMode;

private:
  std::span<const QorZelmModeButton> mButtons;
  QorUiCtrlMultiBitmap mPicture;
  std::size_t mShown = 0;
};

/// The frame of a door in plan: mode 0, 1 or 2 and three distances.
class QorUiPpDispPropsDoorPlanFrame : public QorUiPpZelmModePage {
  DECLARE_DYNCREATE(QorUiPpDispPropsDoorPlanFrame)
public:
  static constexpr UINT kTemplate = 28744;
  static constexpr int kFirstBox = 28701, kSecondBox = 28703, kThirdBox = 28681;
  static constexpr int kMode0 = 28789, kMode1 = 28640, kMode2 = 28825;

  QorUiPpDispPropsDoorPlanFrame();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  void modeChanged() override { showBoxes(); }
  /// Mode 0 uses the third distance, the others the pair.
  void showBoxes();

  QorEditBoxDist mFirst, mSecond, mThird;
};

/// Whether a window style offers the window frame's mode: its shape code
/// one of 1, 4, 5, 7, 9 and its frame width not below 0.
bool qorWindowFrameModeOffered(int shapeCode, double frameWidth);

/// The frame of a window in plan: mode 0 or 1 and one distance; the mode is
/// offered only when the first object of the sheet that opened the display-
/// properties sheet is a window (or window style)
/// whose style allows it.
class QorUiPpDispPropsWindowPlanFrame : public QorUiPpZelmModePage {
  DECLARE_DYNCREATE(QorUiPpDispPropsWindowPlanFrame)
public:
  static constexpr UINT kTemplate = 28750;
  static constexpr int kFrameBox = 28681;
  static constexpr int kMode0 = 28789, kMode1 = 28740;
  /// The picture shown when the mode is not offered.
  static constexpr std::size_t kNotOfferedBitmap = 2;

  QorUiPpDispPropsWindowPlanFrame();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  /// The style's answer; nothing when the sheet's first object says nothing of one.
  std::optional<bool> styleOffersMode() const;

  QorEditBoxDist mFrame;
};

/// The threshold symbol of a door: type 0 to 3.
class QorUiPpDispPropsThresholdSymbolOther : public QorUiPpZelmModePage {
  DECLARE_DYNCREATE(QorUiPpDispPropsThresholdSymbolOther)
public:
  static constexpr UINT kTemplate = 28748;
  static constexpr int kType0 = 28780, kType1 = 28781, kType2 = 28782, kType3 = 28783;

  QorUiPpDispPropsThresholdSymbolOther();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
};
