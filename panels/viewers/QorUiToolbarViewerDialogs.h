// QorUiToolbarViewerDialogs.h - the small dialogs of the viewer toolbars: the
// lens length of a perspective view and the zoom step, each one number in a
// distance box that refuses values outside its range.
#pragma once
#include "QorEditBoxDist.h"
#include "QorRmWindows.h"

/// One value in a range; the caller reads it after OK.
class QorUiToolbarViewerValueDialog : public QorRmCDialog {
public:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  double value() const { return mBox.value(); }

protected:
  QorUiToolbarViewerValueDialog(CWnd* parent, UINT templateId, int boxId, unsigned labelText,
                                double value, double lower, double upper);

private:
  int mBoxId;
  QorEditBoxDist mBox;
};

class QorUiToolbarViewerControlsLensLength : public QorUiToolbarViewerValueDialog {
public:
  static constexpr UINT kTemplate = 22873;
  static constexpr int kBox = 22957;
  QorUiToolbarViewerControlsLensLength(CWnd* parent, double length);
};

class QorUiToolbarViewerDisplayZoomFactor : public QorUiToolbarViewerValueDialog {
public:
  static constexpr UINT kTemplate = 22874;
  static constexpr int kBox = 22958;
  QorUiToolbarViewerDisplayZoomFactor(CWnd* parent, double step);
};
