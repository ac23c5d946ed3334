// QorUiPsSpaceSheets.h - the property sheets of spaces: a space's, a space style's
// (general, dimensions, materials, classifications, other modules' pages
// and display overrides, with a sample space as its preview) and the space
// information sheet (the spaces and their totals per information name).
#pragma once
#include <memory>

#include "QorRmWindows.h"
#include "QorSpaceInfo.h"
#include "QorStrObjIdList.h"
#include "QorUiPsFloatingViewerBased.h"

class QorUiPpGenericDefId;
class QorUiPpSpaceInfo;
class QorUiPpSpaceInfoTotal;

/// The sheet of spaces: general, style and dimensions pages, then other
/// modules' pages, with the spaces as its preview.
class QorUiPsSpace : public QorUiPsFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPsSpace)
public:
  static constexpr int kCaption = 6879;

  /// With `stylePage` the sheet opens on the style page.
  QorUiPsSpace(CWnd* parent, const KyDbObjectIdArray& ids, bool stylePage = false);
  ~QorUiPsSpace() override;

  std::string defaultSectionName() const override { return "SpaceProps"; }
  /// The style page learns each space's style.
  void afterLoad(KyDbObject* object, int index) override;
  /// The style chosen (none while it varies) goes to each space.
  void afterApply(KyDbObject* object, int index) override;
  QorUiPpGenericDefId* stylePage() const { return mStylePage; }

private:
  QorStrObjIdList mStyles;
  QorUiPpGenericDefId* mStylePage = nullptr;
  KyDbObjectId mChosenStyle;
};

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
  DECLARE_DYNAMIC(QorUiPsSpaceInfo)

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
