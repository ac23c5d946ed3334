// QorUiPpBlockRefDims.h - the block-reference page: the X, Y and Z scale of
// the family's block references; a factor that differs among them shows
// "*VARIES*" and is written only when the user types one.
#pragma once
#include <array>

#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorUiPpBlockRefDims : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpBlockRefDims)
public:
  static constexpr UINT kTemplate = 23037;
  /// The boxes of the X, Y and Z factors.
  static constexpr int kScaleBoxes[3] = {22938, 22939, 22940};
  /// What each box sends the page after an accepted value.
  static constexpr UINT kValueAccepted = 3024;

  QorUiPpBlockRefDims();

  const QorEditBoxDist& scaleBox(int axis) const { return mScaleBoxes[static_cast<size_t>(axis)]; }

  void onAddedToSheet() override;
  bool hasVaryingValues(int query) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  std::array<QorEditBoxDist, 3> mScaleBoxes;
  /// The sheet counts every object; only references count here.
  bool mReferenceLoaded = false;
};
