// QorUiPpSpaceDims.h - the Dimensions page of a space's sheet: area, length
// and width of the outline, the height and the thicknesses above and below,
// and beside them the limits of the space's style, read only. A new length
// or width rescales the outline when the sheet is confirmed; the area shown
// follows them and is held one display step inside the style's limits.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class QorUiPpGenericDefId;

class QorUiPpSpaceDims : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpSpaceDims)
public:
  static constexpr UINT kTemplate = 2783;
  enum Control : int {
    kHeightAboveCeiling = 2236,
    kHeight = 2237,
    kCeilingThickness = 2238,
    kFloorThickness = 2239,
    kArea = 2029,
    kLength = 2139,
    kWidth = 2290,
    kAreaLimits = 2373,
    kSizeLimits = 2374,
  };
  enum Committed : UINT {
    kHeightCommitted = 3024,
    kAreaCommitted = 3025,
    kLengthCommitted = 3026,
    kWidthCommitted = 3027,
  };

  QorUiPpSpaceDims();
  /// The sheet's style page, whose choice the limits show.
  void setStylePage(QorUiPpGenericDefId* page) { mStylePage = page; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  bool hasVaryingValues(int query) override;

  /// The rows of the two limit tables as shown last.
  const std::vector<std::vector<std::string>>& limitRows() const { return mLimitRows; }

private:
  QorEditBoxDist& box(Control id);
  void fillLimits();
  void fillColumns(CListCtrl& list);
  void addLimitRow(CListCtrl& list, unsigned title, const std::vector<std::string>& values);
  /// The side (length) from the area and the width; `followUp` once at most.
  void recomputeLength(bool clamp, bool followUp);
  void recomputeArea(bool clamp, bool followUp);

  QorEditBoxDist mHeightAboveCeiling, mHeight, mCeilingThickness, mFloorThickness;
  QorEditBoxArea mArea;
  QorEditBoxDist mLength, mWidth;
  CListCtrl mAreaLimits, mSizeLimits;
  KyDbObjectId mStyleId;
  double mMaxArea = 0, mMinArea = 0, mMaxLength = 0, mMinLength = 0, mMaxWidth = 0, mMinWidth = 0;
  bool mStyleVaries = false;
  QorUiPpGenericDefId* mStylePage = nullptr;
  std::vector<std::vector<std::string>> mLimitRows;
};
