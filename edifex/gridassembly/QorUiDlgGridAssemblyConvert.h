// QorUiDlgGridAssemblyConvert.h - the one length over which a division
// converted into a manual one lays out its new gridlines; the alternative
// wording names it otherwise and adds a note.
#pragma once
#include "QorEditBoxDist.h"
#include "QorRmWindows.h"

class QorUiDlgGridAssemblyConvert : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1966;
  static constexpr int kLengthBox = 2101;
  static constexpr int kNote = 6975;

  QorUiDlgGridAssemblyConvert(CWnd* parent, double length, bool alternative);

  /// The length the box holds (after OK, the one typed).
  double length() const { return mLength.value(); }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

private:
  QorEditBoxDist mLength;
  bool mAlternative;
};
