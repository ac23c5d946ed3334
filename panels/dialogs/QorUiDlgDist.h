// QorUiDlgDist.h - a dialog asking for one length, checked and shown by its
// distance box; the caller reads the value from the box after OK.
#pragma once
#include <string>

#include "QorEditBoxDist.h"
#include "QorRmWindows.h"

class QorUiDlgDist : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22860;
  static constexpr int kDistanceBox = 22943;
  static constexpr int kLabel = 22944;
  /// The label "Distance", the template's caption.
  explicit QorUiDlgDist(CWnd* parent = nullptr);
  QorUiDlgDist(CWnd* parent, const char* caption, const char* label);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  QorEditBoxDist distance;

private:
  std::string mCaption;
};
