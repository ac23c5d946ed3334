// QorUiPpWallStyleOpeningEndcapStyles.h - the wall style's page of endcap
// defaults: the endcap style of the wall's ends, and per kind of opening
// (openings, doors, windows, window assemblies) the opening endcap style its
// walls give an opening whose anchor names none. A splitter holds the form
// of these defaults on the left and, on the right, the preview of one
// opening endcap style in a wall of the style as the sheet now describes it.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "QorDbWallStyle.h"
#include "QorStrObjIdList.h"
#include "QorUiPp.h"

class QorChildSplitterFrame;
class QorDict;
class QorGsOesViewerWindow;
class QorOpeningEndcapStylePreview;
class QorUiFvWsDefaultOes;

class QorUiPpWallStyleOpeningEndcapStyles : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpWallStyleOpeningEndcapStyles)
public:
  static constexpr UINT kTemplate = 2807;
  static constexpr int kFrame = 3380;
  static constexpr int kFormPane = 0, kViewerPane = 1;

  QorUiPpWallStyleOpeningEndcapStyles();
  ~QorUiPpWallStyleOpeningEndcapStyles() override;

  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The first wall style's endcap style and defaults, and the names of its
  /// drawing's endcap and opening endcap styles.
  void loadFromObject(KyDbObject* object) override;
  /// The five ids, into the first wall style applied only.
  void applyToObject(KyDbObject* object) override;
  std::string defaultSectionName() const override { return "QorUiPpWallStyleOpeningEndcapStyles"; }
  /// The left pane's width and the viewer's settings.
  void persistSettings(bool load, int reason) override;

  /// The preview of that opening endcap style in the wall style as the
  /// sheet's pages now describe it; nothing outside the wall style sheet.
  void preview(KyDbObjectId openingEndcapStyleId);
  /// The default of the kind that the form's row stands for; null for no
  /// such row or a row that is no kind's.
  KyDbObjectId rowStyleId(int row);

  /// The default of a kind (`QorDbWallStyle::OpeningKind`).
  KyDbObjectId kindDefault(int kind) const { return mDefaults[std::size_t(kind)]; }
  void setKindDefault(int kind, KyDbObjectId id) { mDefaults[std::size_t(kind)] = id; }
  KyDbObjectId wallEndcapStyle() const { return mWallEndcap; }
  void setWallEndcapStyle(KyDbObjectId id) { mWallEndcap = id; }
  const QorStrObjIdList& endcapStyles() const { return mEndcapStyles; }
  const QorStrObjIdList& openingEndcapStyles() const { return mOpeningEndcapStyles; }
  /// The dictionary's styles, as New leaves them.
  void refillOpeningEndcapStyles(QorDict& styles);
  /// Row label to opening kind, in byte order of the labels.
  const std::map<std::string, int>& rows() const { return mRows; }
  CImageList& images() { return mImages; }

  QorChildSplitterFrame* frame() const { return mFrame; }
  QorUiFvWsDefaultOes* form() const { return mForm; }
  QorGsOesViewerWindow* viewer() const { return mViewer; }
  QorOpeningEndcapStylePreview* currentPreview() const { return mPreview.get(); }
  /// The form's list of kinds; the page's own empty list before the form exists.
  CListCtrl& kinds();
  int leftPaneWidth() const { return mLeftWidth; }

private:
  bool createPanes();
  /// Every page of the wall style sheet applied to its style; false outside
  /// that sheet or when the style can't be opened.
  bool applySheet(KyDbObjectId& styleId);
  void makeImages();
  void attachViewer();

  KyDbDatabase* mDrawing = nullptr;
  QorChildSplitterFrame* mFrame = nullptr;
  QorGsOesViewerWindow* mViewer = nullptr;
  QorUiFvWsDefaultOes* mForm = nullptr;
  CListCtrl mNoKinds;
  int mLeftWidth = -1, mLeftMin = 0;
  int mRightHeight = -1, mRightMin = 0;
  QorStrObjIdList mEndcapStyles{false};
  KyDbObjectId mWallEndcap;
  QorStrObjIdList mOpeningEndcapStyles{false};
  std::array<KyDbObjectId, 4> mDefaults;
  std::map<std::string, int> mRows;
  CImageList mImages;
  bool mViewerBound = false;
  std::unique_ptr<QorOpeningEndcapStylePreview> mPreview;
};

/// A name for a new opening endcap style that `styles` lacks: `base`, then
/// `base` followed by "(2)", "(3)" and so on.
std::string qorNewOpeningEndcapStyleName(const QorDict& styles, const std::string& base);
