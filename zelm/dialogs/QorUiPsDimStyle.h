// QorUiPsDimStyle.h - the property sheet of one dimension style (General,
// other modules' pages, chains, classifications and display overrides, with
// a sample group in its viewer) and its chains page, which writes the number
// of chains into the style each time the user leaves it so that the viewer
// follows, and writes the loaded number back on Cancel.
#pragma once
#include <string>

#include "QorEditBoxDist.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"
#include "QorUiPsFloatingViewerBased.h"

class QorDbDimensionStyle;

class QorUiPsDimStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsDimStyle)
public:
  static constexpr int kCaption = 30347;
  static constexpr const char* kSheetName = "QORDIMSTYLE";

  /// `ids` holds the one style to edit.
  QorUiPsDimStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsDimStyle() override;

  /// A sample group of the style as the drawing holds it now; null unless
  /// the sheet edits exactly one dimension style.
  KyDbEntity* createPreviewObject() override;

protected:
  /// The display properties the style names, unless they are a
  /// representation's drawing default, show as the style's override of
  /// each representation of groups on the display-properties tab.
  void afterLoad(KyDbObject* object, int index) override;
  /// The style names what its override of the active representation names,
  /// or the drawing default once its own override was switched off; the
  /// overrides go again, the style naming one set for all its groups.
  void afterApply(KyDbObject* object, int index) override;

private:
  /// Those of groups, the active one first, found as the sheet loads.
  KyDbObjectIdArray mGroupReps;
};

class QorUiPpDimStyleChains : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpDimStyleChains)
public:
  static constexpr UINT kTemplate = 28741;
  static constexpr int kChainBox = 28662;
  static constexpr int kSpin = 28786;
  static constexpr int kPicture = 28504;
  static constexpr UINT kBitmap = 28451;
  static constexpr unsigned kLabelText = 30411;

  QorUiPpDimStyleChains();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  /// Refuses to go with a text that is not 1 to 10; else writes its whole
  /// part into the style at once.
  BOOL OnKillActive() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

  int loadedCount() const { return mLoadedCount; }
  const QorEditBoxDist& chainBox() const { return mChains; }
  /// What typed into the box draws the module's picture: today's short date and "qor".
  static std::string pictureTrigger();

protected:
  void onChainCountSpin(NMHDR* header, LRESULT* result);
  void onChainCountEdit();
  DECLARE_MESSAGE_MAP()

private:
  QorEditBoxDist mChains;
  QorUiCtrlBitmap mPicture;
  int mLoadedCount = 10;
  QorDbDimensionStyle* mStyle = nullptr;
};
