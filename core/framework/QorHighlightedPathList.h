// QorHighlightedPathList.h - entities picked inside block references, shown
// highlighted for exactly as long as the list lives.
#pragma once
#include "QorNestedEntitySet.h"

/// Each entry is an entity and the block references on its path,
/// outermost first (none for an entity picked directly).
class QorHighlightedPathList : public QorNestedEntitySet {
public:
  QorHighlightedPathList() = default;
  /// Unhighlights every entry, highlighted or not.
  ~QorHighlightedPathList();
  QorHighlightedPathList(const QorHighlightedPathList&) = delete;
  QorHighlightedPathList& operator=(const QorHighlightedPathList&) = delete;

  /// Highlights (or unhighlights) every entry in list order: a nested entry
  /// through its outermost block reference with the whole path; entries
  /// whose entity or reference doesn't open are skipped.
  void setHighlight(bool on) const;
};
