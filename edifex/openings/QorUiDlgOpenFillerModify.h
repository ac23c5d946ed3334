// QorUiDlgOpenFillerModify.h - selected doors, or selected windows, changed
// at once: style, sizes, leaf, open percentage and the sill or head height,
// with the style's standard sizes to choose from; and the command-line
// prompt beside the dialog whose keywords set the same values.
#pragma once
#include <vector>

#include "QorStrObjIdList.h"
#include "QorUiDlgOpeningModifyBase.h"

class QorUiDlgOpenFillerModify : public QorUiDlgOpeningModifyBase {
public:
  static constexpr UINT kTemplate = 1983;
  enum FillerControl : int {
    kStyleCombo = 2883,
    kSizeCombo = 2870,
    kLeafBox = 2137,
    kOpenPercentBox = 2170,
    kLeafLabel = 7008,
    kMeasureText = 7012,
  };
  enum FillerMessage : UINT {
    kOpenPercentChanged = 3025,
    kRiseChanged = 3026,
    kLeafChanged = 3027,
    kVerticalChanged = 3028,
  };

  QorUiDlgOpenFillerModify(const KyDbObjectIdArray& ids, bool isDoor);

  void defaultSectionName(std::string& out) const override
  {
    out = mIsDoor ? "DoorModify" : "WindowModify";
  }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  int hasVaryingValues(bool includeOpenPercent) const override;
  void updateShapeControls() override;

  bool isDoor() const { return mIsDoor; }
  bool styleVaries() const { return mStyleVaries; }
  KyDbObjectId styleId() const { return mStyleId; }
  const QorStrObjIdList& styleNames() const { return mStyleNames; }
  const int* styleIndex() const { return &mStyleIndex; }
  /// The style chosen at the command line.
  void setStyle(KyDbObjectId id);
  /// Whether the style shown has a rise and a leaf; both while the styles differ.
  void shapeFlags(bool& rise, bool& leaf) const;
  QorEditBoxDist& leafBox() { return mLeaf; }
  QorEditBoxDist& openPercentBox() { return mOpenPercent; }
  /// The door's or window's values the Match keyword names, as entered.
  struct MatchParts {
    bool style, width, height, rise, leaf, openPercent, sill, head;
  };
  void matchFrom(QorDbOpenFiller& filler, const MatchParts& parts);

protected:
  QorDbOpeningBase* editedOpening(KyDbObject* object) const override;
  void loadOwn(QorDbOpeningBase& opening, bool first) override;
  void changesOwn(std::vector<QorOpeningChange>& changes) const override;
  std::unique_ptr<QorDbOpeningBase> makePreview() const override;
  bool onOwnMessage(UINT message) override;
  void onSizesChanged() override { fillStandardSizes(); }

private:
  void fillStandardSizes();
  /// One line of the size list.
  struct Size {
    double width, height, rise, leaf;
  };
  std::string sizeText(const Size& size, bool rise, bool leaf) const;
  void onSizeChosen();
  void onStyleChosen();
  void onOpenPercentChanged();
  void onOneSizeChanged(QorEditBoxDist& box, double& last);
  void showMeasureText();

  QorEditBoxDist mLeaf, mOpenPercent;
  std::vector<Size> mStandardSizes;
  bool mStyleVaries = false;
  KyDbObjectId mStyleId;
  QorStrObjIdList mStyleNames;
  int mStyleIndex = 0;
  bool mIsDoor;
  int mMeasureFlag = 0;
  int mFrameFlag = 0;
  double mLastLeaf = 0.0;
  int mLastOpenPercent = 0;
};

/// "-QorDoorModify" and "-QorWindowModify": the keywords of the dialog's values.
class QorUiPromptOpenFillerModify : public QorUiPromptOpeningModifyBase {
public:
  QorUiPromptOpenFillerModify(const KyDbObjectIdArray& ids, bool isDoor, bool owningCommand);

  QorUiDlgOpenFillerModify* fillerDialog() const;
  void match() override;

protected:
  void updateKeywords() override;
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;

private:
  /// False, the message said, when the style shown has no rise (`rise`) or no leaf.
  bool styleAllows(bool rise) const;
  bool mIsDoor;
};
