// QorUiDlgEndcapSelect.h - chooses an endcap style of the working drawing,
// or none, for a wall end or an opening's jamb; the viewer shows the chosen
// style, or the one the place falls back to when none is chosen.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorUiDlgGenericSelect.h"

class QorUiDlgEndcapSelect : public QorUiDlgGenericSelect {
public:
  /// `current` is the style selected at first, `fallback` the one shown for
  /// the none entry, which heads the list when `noneEntry` is set.
  QorUiDlgEndcapSelect(CWnd* parent, KyDbObjectId current, bool noneEntry, KyDbObjectId fallback);

  void drawPreview(QorStreamKymo* stream, const KyDbObjectId& id) override;
  void fillList(QorStrObjIdList& entries, int& selectedIndex) override;
  bool getCaption(std::string& text) override;
  bool getLabel(std::string& text) override;

private:
  KyDbObjectId mCurrent;
  KyDbObjectId mFallback;
  bool mNoneEntry;
};
