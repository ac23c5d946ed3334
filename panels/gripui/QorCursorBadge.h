// QorCursorBadge.h - badges beside the host's cursor that tell what a grip
// drag will do: one badge for the life of a scope, or a ring of badges of
// which one at a time is shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyWinGdiTypes.h"

/// Shows one bitmap as the host's supplemental cursor bitmap while it lives
/// and then puts back the bitmap the host showed before. Scopes that end in
/// the reverse order of their making leave the host as it was.
class QorCursorBadgeScope {
public:
  /// Null shows nothing. The bitmap stays the caller's.
  explicit QorCursorBadgeScope(HBITMAP bitmap);
  ~QorCursorBadgeScope();
  QorCursorBadgeScope(const QorCursorBadgeScope&) = delete;
  QorCursorBadgeScope& operator=(const QorCursorBadgeScope&) = delete;
  /// The host accepted the badge.
  bool isShown() const { return mShown; }

private:
  bool mShown = false;
  HBITMAP mPrevious = nullptr;
};

/// A ring of badge bitmaps; nothing is shown until one is chosen. Each change
/// of badge restores what the host showed before and then shows the new one.
class QorCursorBadgeCycle {
public:
  /// The bitmaps of the ids that load from the module's resources, in order,
  /// owned by the ring; null when none loads.
  static std::unique_ptr<QorCursorBadgeCycle> fromResources(const std::vector<unsigned>& ids,
                                                            const std::string& moduleName);
  /// A ring over bitmaps that stay their owner's; null for an empty list or
  /// a null bitmap in it.
  static std::unique_ptr<QorCursorBadgeCycle> over(const std::vector<HBITMAP>& bitmaps);
  ~QorCursorBadgeCycle();
  QorCursorBadgeCycle(const QorCursorBadgeCycle&) = delete;
  QorCursorBadgeCycle& operator=(const QorCursorBadgeCycle&) = delete;

  /// False for an index at or past the count; true otherwise, the badge at
  /// the index shown (unchanged when it is current already).
  bool select(int index);
  /// The next badge, wrapping to the first (the first when none is chosen).
  bool next();
  /// The previous badge, wrapping to the last (the last when none is chosen).
  bool previous();
  int count() const { return int(mBitmaps.size()); }
  /// -1 while no badge has been chosen.
  int currentIndex() const { return mCurrent; }

private:
  QorCursorBadgeCycle(std::vector<HBITMAP> bitmaps, bool ownsBitmaps);
  void show(int index);

  std::vector<HBITMAP> mBitmaps;
  int mCurrent = -1;
  std::unique_ptr<QorCursorBadgeScope> mScope;
  bool mOwnsBitmaps;
};
