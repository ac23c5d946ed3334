// QorUiPsSpaceSheets.h - the property sheets of spaces: a space style's
// (general, dimensions, materials, classifications, other modules' pages
// and display overrides, with a sample space as its preview) and the space
// information sheet (the spaces and their totals per information name).
#pragma once
#include <memory>

#include "QorRmWindows.h"
#include "QorSpaceInfo.h"
#include "QorUiPsFloatingViewerBased.h"

class QorUiPpSpaceInfo;
class QorUiPpSpaceInfoTotal;

class QorUiPsSpaceStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsSpaceStyle)
public:
  static constexpr int kCaption = 6877;

  QorUiPsSpaceStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsSpaceStyle() override;

  /// The style's sample space; null unless the sheet edits one space style.
  KyDbEntity* createPreviewObject() override;
};

class QorUiPsSpaceInfo : public QorRmCPropertySheet {
public:
  static constexpr int kCaption = 6876;

  /// The totals page shows `totals`, the spaces page `spaces`.
  QorUiPsSpaceInfo(CWnd* parent, const QorSpaceInfoEntryList& totals,
                   const QorSpaceInfoEntryList& spaces);
  ~QorUiPsSpaceInfo() override;

  /// Opens on the page shown last.
  INT_PTR DoModal() override;
  QorUiPpSpaceInfoTotal* totalsPage() const { return mTotals.get(); }
  QorUiPpSpaceInfo* spacesPage() const { return mSpaces.get(); }

private:
  std::unique_ptr<QorUiPpSpaceInfoTotal> mTotals;
  std::unique_ptr<QorUiPpSpaceInfo> mSpaces;
};
