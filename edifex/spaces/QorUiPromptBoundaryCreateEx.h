// QorUiPromptBoundaryCreateEx.h - drawing a space boundary edge by edge: a
// chain of lines and arcs picked in the UCS raised to the current
// elevation, each edge with its own width, height, justification and kind.
// The preview boundary holds the edges drawn so far and one more, the
// rubber edge, which follows the cursor; keywords and the palette change
// that edge. Enter, Close or ORtho ends the run with one boundary, or with
// the edges added to the boundary the prompt was given.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorDbSpaceBoundary.h"
#include "QorKeywordArray.h"
#include "QorSpaceAutomation.h"
#include "QorUiPromptCreateEx.h"

class QorUiPromptBoundaryCreateEx
    : public QorUiPromptCreateEx<QorDbSpaceBoundary, QorSpaceBoundarySettings> {
public:
  /// Keyword indices, in the order of the keyword list.
  enum Keyword {
    kSolid,
    kSeparation,
    kManage,
    kWidth,
    kHeight,
    kOffset,
    kJustify,
    kMatch,
    kLine,
    kArc,
    kUndo,
    kClose,
    kOrtho
  };
  enum Mode { kStartPoint = 0, kNextPoint = 1, kArcSecondPoint = 2 };

  /// `target`: the boundary the drawn edges go to; null for a new boundary.
  explicit QorUiPromptBoundaryCreateEx(KyDbObjectId target = KyDbObjectId());
  ~QorUiPromptBoundaryCreateEx() override;

  KyEdJig::DragStatus sampler() override;
  bool update() override;
  /// What the jig draws: the preview boundary while it is short; a longer
  /// one by its first edge and its last ones (those a point still changes),
  /// so that a sample costs the same however long the chain grows.
  KyDbEntity* entity() const override;
  static constexpr int kShownEdges = 16;
  /// The run starts from the picked boundary's first edge and its flag, and
  /// writes no last-used values.
  void matchObject(KyDbObjectId id) override;

  /// The boundary this run appended; null when none.
  KyDbObjectId createdBoundary() const { return mNewBoundary; }
  int segmentCount() const { return static_cast<int>(mEdgeIds.size()); }
  const QorKeywordArray& keywords() const { return mKeywords; }

  // The palette values the jig draws with.
  bool isSolid() const;
  bool isArcSegment() const;
  double offset() const;
  void setSegmentKind(int kind);

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "SpaceBoundaryAdd"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// A value from the palette goes to the rubber edge; the kinds and
  /// conditions change what the prompt offers.
  void onPropertyChanged(DISPID id) override;

private:
  int acquireStartPoint();
  int lineStep();
  int arcStep();
  /// What a drag's answer other than a point means to a step: 0 ends the
  /// run, 2 asks again, 3 chooses the step again.
  int answerOf(KyEdJig::DragStatus status);
  int dispatchKeyword(KyEdJig::DragStatus status);
  void preparePrompt();
  /// The rubber edge reshaped to the sample just taken.
  void followSample();

  void onSolid();
  void onSeparation();
  void onManage();
  void onWidth();
  void onHeight();
  void onOffset();
  void onJustify();
  void onLine();
  void onArc();
  void onMatch();
  void onUndo();
  bool onClose();
  bool onOrtho();

  bool commitPoint(bool closing);
  bool addBoundary();
  bool addToTarget(QorDbSpaceBoundary& preview);

  void setRubberLine(const KyGePoint3d& from, const KyGePoint3d& to);
  void setRubberArc(const KyGePoint3d& start, const KyGePoint3d& through, const KyGePoint3d& end);
  KyGePoint2d toPlane(const KyGePoint3d& world) const;
  QorBoundaryEdge* rubberEdge() const;
  /// The rubber edge's values on the palette.
  void showRubberValues();

  IDynamicProperty2* paletteProperty(DISPID id) const;
  double paletteValue(DISPID id) const;
  void setPaletteValue(DISPID id, const CComVariant& value);

  struct StartValues {
    double width = 0.0, height = 0.0, offset = 0.0, justification = 0.0;
  };
  StartValues valuesInForce() const;

  std::vector<int> mEdgeIds;
  std::vector<KyGePoint3d> mPoints;
  std::vector<double> mOffsets;
  KyGePoint3d mLastSample, mLastPoint, mThroughPoint, mEndPoint;
  std::string mJigKeywords;
  Mode mMode = kStartPoint;
  KyGeVector3d mUcsXAxis, mUcsZAxis;
  QorKeywordArray mKeywords;
  KyGeMatrix3d mWorldToPlane;
  KyDbObjectId mTarget, mNewBoundary, mMatched;
  bool mReprompt = false;
  StartValues mStart;
  mutable CComPtr<IDynamicProperty2> mKindProperty, mOffsetProperty, mSegmentProperty;
  mutable std::unique_ptr<QorDbSpaceBoundary> mShown;
};
