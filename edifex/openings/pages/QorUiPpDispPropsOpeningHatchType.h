// QorUiPpDispPropsOpeningHatchType.h - the page of how a plain opening's
// outline is hatched in plan: five option buttons beside a picture.
#pragma once
#include "QorUiBitmaps.h"
#include "QorUiPp.h"

/// The first object's type shows; OK writes the page's into every object.
class QorUiPpDispPropsOpeningHatchType : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsOpeningHatchType)
public:
  static constexpr UINT kTemplate = 2726;
  static constexpr int kPicture = 1221;
  static constexpr int kCrossButton = 2913;
  static constexpr int kDiagonalButton = 2916;
  static constexpr int kAlongButton = 2914;
  static constexpr int kAcrossButton = 2915;
  static constexpr int kNoneButton = 2912;

  QorUiPpDispPropsOpeningHatchType();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  int hatchType() const { return mHatchType; }
  std::size_t bitmapIndex() const { return mBitmapIndex; }

private:
  void showType(int type);

  QorUiCtrlMultiBitmap mPicture;
  int mHatchType = 10;
  std::size_t mBitmapIndex = 0;
};
