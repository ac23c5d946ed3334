// QorUiDlgStdSizeModify.h - the dialog in which a standard size is typed:
// width, height, rise, leaf and a description, for a new size, for one size
// or for the common values of several (each showing "*VARIES*" where they
// differ). Sizes that the style's shape refuses, and a new size equal to one
// already there, keep it open with a message.
#pragma once
#include <string>

#include "QorEditBoxDist.h"
#include "QorRmWindows.h"

class QorStdSizeCollection;

class QorUiDlgStdSizeModify : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 2003;
  enum Control : int {
    kHeightBox = 2123,
    kRiseBox = 2240,
    kWidthBox = 2290,
    kLeafBox = 2137,
    kLeafLabel = 7008,
    kDescription = 7180,
  };
  enum Mode : int { kAdd = 0, kModify = 1 };
  /// Which fields may be changed.
  enum Field : unsigned {
    kWidthField = 0x01,
    kHeightField = 0x02,
    kRiseField = 0x04,
    kLeafField = 0x08,
    kSecondLeafField = 0x10,
    kDescriptionField = 0x20,
  };
  /// Field indices of the varies operations.
  enum Index : int { kWidth = 0, kHeight = 1, kRise = 2, kLeaf = 3, kDescriptionIndex = 4 };
  static constexpr int kMaxDescription = 255;

  QorUiDlgStdSizeModify(CWnd* parent, int mode, const QorStdSizeCollection* sizes,
                        const RECT* place);

  void setWidth(double value) { mWidth.setValue(value, false); }
  void setHeight(double value) { mHeight.setValue(value, false); }
  void setRise(double value) { mRise.setValue(value, false); }
  void setLeaf(double value) { mLeaf.setValue(value, false); }
  void setDescription(const std::string& text) { mDescription = text; }
  void setShapeCode(int code) { mShapeCode = code; }
  void setFieldMask(unsigned mask) { mMask = mask; }
  void setUnits(int code);
  void allowVaries(int index, bool on);
  void showVaries(int index, bool on);
  bool showsVaries(int index) const;

  double width() const { return mWidth.value(); }
  double height() const { return mHeight.value(); }
  double rise() const { return mRise.value(); }
  double leaf() const { return mLeaf.value(); }
  const std::string& description() const { return mDescription; }
  const std::string& title() const { return mTitle; }
  const std::string& message() const { return mMessage; }
  int mode() const { return mMode; }
  unsigned fieldMask() const { return mMask; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  QorEditBoxDist* box(int index);
  const QorEditBoxDist* box(int index) const;
  /// Whether the shape takes the width, height and rise typed; the message when not.
  bool checkShape(int shapeCode);

  QorEditBoxDist mHeight;
  QorEditBoxDist mRise;
  QorEditBoxDist mWidth;
  QorEditBoxDist mLeaf;
  CEdit mDescriptionControl;
  std::string mDescription;
  std::string mMessage;
  std::string mTitle;
  int mMode;
  const RECT* mPlace;
  unsigned mMask = 0;
  const QorStdSizeCollection* mSizes;
  int mShapeCode = 0;
};
