// QorGripAdditionalGraphicsGridAssembly.h - what the edit-grid grips of a
// grid assembly draw while hovered or dragged: the gridlines of the edited
// division as they would be, the lines of its start and end offsets, and the
// gridline a click of the add grip would add. One object serves all the
// grips of one assembly; each grip writes its preview into it.
#pragma once
#include <vector>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGridAssemblyEditableGridData.h"
#include "QorGrip.h"
#include "QorGripGraphicsTraits.h"

class QorGripAdditionalGraphicsGridAssembly : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsGridAssembly)
  /// Colours of a preview that differs from the stored grid.
  static constexpr std::uint16_t kOffsetColor = 4, kGridlineColor = 3, kEndColor = 254;

  /// The edited division's snapshot from the assembly's grid editor: 3 for
  /// no grid assembly, the snapshot's status when it can't be had.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  /// Straight across the division when it divides the range along the
  /// baseline, else along it (arcs for a curved baseline); nothing while
  /// not set up or for a division of no length.
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// A drag given up: the stored gridlines are drawn again.
  void reset() override { restoreGridlines(); }

  /// The preview: offsets and gridline positions from the division's start;
  /// with `restoreAfterDraw` it is drawn once, then the stored ones again.
  void setGridlines(double startOffset, const std::vector<double>& positions, double endOffset,
                    bool restoreAfterDraw);
  /// The gridline an add click would make, `position` past the start offset, drawn once.
  void showAddedGridline(double position);
  void restoreGridlines();

  bool isActive() const { return mActive; }
  const std::vector<double>& positions() const { return mPositions; }

private:
  void drawStraightGridlines(QorStreamKymo& stream);
  void drawCurvedGridlines(QorStreamKymo& stream);
  /// Both kinds in one pass: `at` places a position, `across` draws the line from there.
  template <class At, class Across> void drawGridlines(QorStreamKymo& stream, At at, Across across);
  void swapColor(QorStreamKymo& stream, std::uint16_t color) const;

  KyGePoint3d mArcCenter;
  double mRadius = 0.0;
  bool mCurved = false;
  bool mReversed = false;
  double mStartOffset = 0.0;
  double mEndOffset = 0.0;
  std::vector<double> mAttachedPositions;
  std::vector<double> mPositions;
  double mAddedPosition = 0.0;
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  double mRangeLength = 0.0;
  bool mActive = false;
  bool mShowAdded = false;
  bool mRestoreAfterDraw = false;
  bool mChanged = false;
  QorGridAssemblyEditableGridData mGridData;
  QorGripGraphicsTraits mTraits;
};
