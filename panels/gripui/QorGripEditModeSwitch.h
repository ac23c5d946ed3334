// QorGripEditModeSwitch.h - the edit-mode switch the element plug-ins put on
// a grip: while the grip is dragged each release of Ctrl steps to the next
// mode, whose constraint, working plane, dimension sets, cursor badge and
// prompt take over at once; with the window-message handler that hears the
// key and the input-point monitor that shows the prompt beside the cursor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyEdInputPoint.h"
#include "KyWinGdiTypes.h"
#include "QorGripEditMode.h"
#include "QorWindowWatchers.h"

class QorCursorBadgeScope;
class QorGripEditModeSwitch;

/// Steps its switch to the next mode on each key-up of its key (Ctrl).
class QorGripEditModeMessageHandler : public QorWinMessageHandler {
public:
  static constexpr unsigned kControlKey = 0x11; // VK_CONTROL

  QorGripEditModeMessageHandler() = default;
  QorGripEditModeSwitch* setSwitch(QorGripEditModeSwitch* sw);
  QorGripEditModeSwitch* editModeSwitch() const { return mSwitch; }
  unsigned key() const { return mKey; }
  /// Another message, another key, or no switch set: nothing.
  void handleMessage(const MSG& message) override;
  /// Two mouse moves to the drawing view, one pixel right and down of the
  /// cursor and then at it, so that the host runs its point input again
  /// under the new mode; nothing without a view.
  void postMouseMoves();

private:
  QorGripEditModeSwitch* mSwitch = nullptr;
  unsigned mKey = kControlKey;
};

/// Adds the current mode's prompt to the host's tooltip at each input point.
class QorGripEditModePointMonitor : public KyEdInputPointMonitor {
public:
  KYRX_DECLARE_MEMBERS(QorGripEditModePointMonitor)
  QorGripEditModePointMonitor() = default;
  ~QorGripEditModePointMonitor() override;

  /// Joins the current document's input points (once); 0 in every case: no
  /// document or manager leaves the monitor detached, without a message.
  Kymo::ErrorStatus attach();
  Kymo::ErrorStatus detach();
  bool isAdded() const { return mAdded; }
  const std::string& prompt() const { return mPrompt; }
  void setPrompt(const std::string& prompt) { mPrompt = prompt; }
  /// With a prompt: the prompt, after "\n" when the host's tooltip so far has text.
  int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                        const KyEdInputPoint& input) override;

private:
  bool mAdded = false;
  std::string mPrompt;
  std::string mTooltip;
};

/// Owned by its grip; the modes are added after the grip holds it.
class QorGripEditModeSwitch : public QorGripEditModeSwitchBase {
public:
  /// Resource string printed when a mode's badge can't be shown.
  static constexpr unsigned kNoBadgeText = 23647;

  explicit QorGripEditModeSwitch(QorGrip* grip);
  /// With a handler of the caller's making, which the switch owns from now on.
  QorGripEditModeSwitch(QorGrip* grip, std::unique_ptr<QorGripEditModeMessageHandler> handler);
  ~QorGripEditModeSwitch() override;

  /// Under the next id (the number of modes).
  Kymo::ErrorStatus addMode(std::unique_ptr<QorGripEditModeData> mode) override;
  /// 3 for an id in use (the first record stays). The mode's dimension sets
  /// go to the grip; a badge bitmap that does not load answers 3, the mode
  /// staying without a badge entry.
  Kymo::ErrorStatus addModeAt(int id, std::unique_ptr<QorGripEditModeData> mode) override;
  /// 3 and inactive when no mode was added through this class.
  Kymo::ErrorStatus prepare() override;
  void onDragStart() override;
  void onDragEnd() override;
  /// The base's dispatch; then 3 attaches the point monitor and 4 to 7 detach it.
  int gripOpStatus(int status) override;
  Kymo::ErrorStatus enterMode() override;

  QorGripEditModeMessageHandler* messageHandler() const { return mHandler.get(); }
  QorGripEditModePointMonitor* pointMonitor() const { return mMonitor.get(); }
  bool isDragStarted() const { return mDragging; }
  /// One entry a mode added through this class, in the order of adding; null
  /// for a mode without a bitmap.
  const std::vector<HBITMAP>& badgeBitmaps() const { return mBitmaps; }
  /// The badge shown now; false outside a drag or with badges off.
  bool isShowingBadges() const { return mBadgesOn; }

private:
  /// Loads the bitmap from the mode's module; null when it doesn't load.
  static HBITMAP loadModeBitmap(const QorGripEditModeData& mode);
  /// False (with the message) when the current id has no badge entry.
  bool showBadge();
  void updateDimensionVisibility();

  // Badges live from drag start to drag end, and only with cursor badges on;
  // one at a time, as the ring of badges shows them, but a mode without a
  // bitmap shows none.
  bool mBadgesOn = false;
  std::unique_ptr<QorCursorBadgeScope> mBadge;
  std::vector<HBITMAP> mBitmaps;
  std::unique_ptr<QorGripEditModeMessageHandler> mHandler;
  std::unique_ptr<QorGripEditModePointMonitor> mMonitor;
};
