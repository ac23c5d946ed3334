// QorUiPsOpeningEndcapStyle.h - the property sheet of one opening endcap
// style (general, its four endcaps, other modules' pages), with the style's
// sample in the viewer; and its page, where the four positions around an
// opening take their endcap styles through a drop-down list over the cell.
#pragma once
#include <array>
#include <map>
#include <string>

#include "KyAfxControls.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"
#include "QorUiPsPlacedStyle.h"

class QorUiPsOpeningEndcapStyle : public QorUiPsPlacedStyle {
  DECLARE_DYNAMIC(QorUiPsOpeningEndcapStyle)
public:
  static constexpr int kCaption = 6865;
  static constexpr const char* kSheetName = "FRAMEDEF";

  /// The ids hold the one style to edit; the General page checks a new name.
  QorUiPsOpeningEndcapStyle(CWnd* parent, const KyDbObjectIdArray& ids);

  std::string defaultSectionName() const override { return "QorUiPsWallStyle"; }
  /// The pages applied to the style, then the style's endcaps at the four positions.
  void updateViewer(QorUiViewerDrawable& drawable) override;
};

class QorUiPpOpeningEndcapStyle : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpOpeningEndcapStyle)
public:
  static constexpr UINT kTemplate = 2754;
  static constexpr int kPicture = 1200, kPositions = 2402;
  /// The row labels of positions 1 to 4.
  static constexpr std::array<unsigned, 4> kPositionLabels = {5939, 5940, 5941, 5942};

  /// The endcap styles offered are the working drawing's, taken now.
  QorUiPpOpeningEndcapStyle();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// The first opening endcap style's four endcap styles.
  void loadFromObject(KyDbObject* object) override;
  /// The four endcap styles, into every style applied.
  void applyToObject(KyDbObject* object) override;
  std::string defaultSectionName() const override { return "QorUiPpOpeningEndcapStyle"; }
  /// The widths of the two columns, kept with the drawing of position 1's
  /// endcap style; neither read nor kept while it has none.
  void persistSettings(bool load, int reason) override;

  /// Position 1 to 4's endcap style.
  KyDbObjectId positionStyle(int position) const { return mIds[std::size_t(position - 1)]; }
  CListCtrl& positions() { return mPositions; }

private:
  void onPositionsClick(const NMITEMACTIVATE& click);
  /// The position rows' names written back into the positions' ids.
  void writeBack();
  /// The columns' widths as the list shows them, while it does.
  void takeWidths();

  QorUiCtrlBitmap mPicture;
  CListCtrl mPositions;
  QorStrObjIdList mEndcapStyles{false};
  std::array<KyDbObjectId, 4> mIds;
  /// Row label to position, in byte order of the labels.
  std::map<std::string, int> mRows;
  int mFirstWidth = -1, mSecondWidth = -1;
};
