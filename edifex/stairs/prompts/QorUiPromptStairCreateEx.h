// QorUiPromptStairCreateEx.h - drawing stairs beside the property palette:
// straight, U-shaped, multi-landing and spiral stairs, point by point, each
// finished stair a copy of the working stair that the palette shows; the
// command goes on with the same settings until the user ends it.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorDbStair.h"
#include "QorKeywordArray.h"
#include "QorStairCreateSettings.h"
#include "QorUiPromptCreate.h"
#include "QorUiPromptCreateEx.h"

/// The turn the next vertex makes; a half landing or half turn takes two
/// vertices, its first and its second corner.
enum QorStairTurnMode : int {
  kQorQuarterLanding = 0,
  kQorQuarterTurn = 1,
  kQorHalfLandingFirst = 2,
  kQorHalfLandingSecond = 3,
  kQorHalfTurnFirst = 4,
  kQorHalfTurnSecond = 5,
};
/// The turn types of the palette: 0 half landing, 1 half turn, 2 quarter
/// landing, 3 quarter turn; any other type gives a quarter landing.
int qorStairTurnModeOf(int turnType);
/// Any other mode gives a quarter landing's type.
int qorStairTurnTypeOf(int turnMode);
/// The path's vertex codes for the turn modes recorded at its vertices: a
/// half landing or half turn whose second corner is a vertex of the path
/// runs between its two corners; quarter turns and the ends are plain.
std::vector<std::int32_t> qorStairPathCodes(const std::vector<int>& turnModes);

/// One entered vertex of a multi-landing or straight stair: a picked point,
/// or (tread-count input) a direction with the risers of its flight.
struct QorStairFlightEntry {
  bool picked = true;
  KyGePoint3d point; // local; a direction's unit vector as a point
  int risers = 0;
};

class QorUiPromptStairCreateEx
    : public QorUiPromptCreateStyleBasedEx<QorDbStair, QorStairCreateSettings> {
public:
  enum Keyword {
    kShape,
    kStyle,
    kTread,
    kHeight,
    kWidth,
    kJustify,
    kNext,
    kFlightLength,
    kRadius,
    kMatch,
    kUndo,
    kKeywordCount
  };
  /// What the jig asks for: a first or next point, a next point of a path,
  /// a spiral's centre.
  enum Step { kPointStep = 0, kNextPointStep = 1, kCentreStep = 2 };
  static constexpr int kMaximumVertices = QorStairShapeMultiLanding::kMaximumVertices;

  QorUiPromptStairCreateEx();

  DragStatus sampler() override;
  bool update() override;
  /// What the drag shows: the working stair with its justification line and
  /// how many of its risers it has room for.
  KyDbEntity* entity() const override { return mJigPreview.get(); }

  const KyDbObjectIdArray& createdStairs() const { return mCreated; }
  const std::array<int, kMaximumVertices>& turnCodes() const { return mTurnCodes; }
  int turnMode() const { return mTurnMode; }
  const QorKeywordArray& keywords() const { return mKeywords; }
  /// The settings the palette shows, as readied: a palette tool starts from them.
  const QorStairCreateSettings& creationSettings() const { return *settings(); }
  /// Sets the keywords and the prompt of the step up (see the command's help).
  void setupStepPrompt(int step);

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "StairCreate"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  void onPropertyChanged(DISPID id) override;
  /// A stair started from a picked one is that stair's copy: the remembered
  /// settings are neither read nor written.
  bool preparesSettingsWhenMatched() const override { return false; }
  /// A stair started from a picked one draws its shape, turn and spiral.
  void prepareSeededObject(const QorDbStair& source, QorDbStair& preview) override;
  /// The working stair in its colour, its justification line blue, the two
  /// other lines and, for a path, "laid out/needed" risers by its last riser.
  virtual void drawPreview(QorStreamKymo& stream) const;
  virtual void onMatchKeyword();
  virtual void onUndoKeyword();

private:
  friend class QorStairJigPreviewEntity;
  /// What the registry keeps of the last stair's settings.
  struct Values {
    std::string styleName, winderStyleName;
    double width = 0.0, height = 0.0, tread = 0.0, radius = 0.0, arcAngle = 0.0;
    int turnType = 0, justification = 0, shape = 0, calculationFlags = 0, terminateWith = 0,
        arcConstraint = 0;
    bool specifyOnScreen = false, clockwise = false, topToBottom = false, treadCountInput = false;
  };
  Values valuesInForce() const;

  int shapeCode() const { return settings()->intProperty(kQorStairShape, -1); }
  int turnType() const { return settings()->intProperty(kQorStairTurnType, 0); }
  bool clockwise() const { return settings()->intProperty(kQorStairHorizontalOrientation) == 1; }
  /// The turn mode and, for a U, its three codes from the turn type.
  void setTurnModeFromType(int type);
  void setTurnType(int type) { settings()->putInt(kQorStairTurnType, type); }
  /// The settings into the working stair, its rules recalculated.
  void refreshStair();

  // The point loop.
  int loopPath(bool straight);
  int loopU();
  int loopSpiral();
  /// One drag: 0 to end, 1 for a point, 3 to start the stair over.
  int acquireStairPoint(int step);
  void setUpLocalFrame(const KyGePoint3d& point);
  KyGePoint3d toLocal(const KyGePoint3d& world) const;
  KyGePoint3d toWorld(KyGePoint3d local) const { return local.transformBy(mLocalToWorld); }
  /// False when the point is refused.
  bool addStairVertex(const KyGePoint3d& point, const KyGePoint3d& base);
  void recordTurn(int k);
  void rebuildStairPath();
  double turnAllowance(std::size_t i) const;
  bool updatePath(QorDbStair& stair);
  /// A straight stair's head: as far as its rules reach, towards the cursor.
  KyGePoint3d straightEnd() const;
  bool updateU(QorDbStair& stair);
  bool updateSpiral(QorDbStair& stair);
  /// The working stair's shape, a new one of the kind when it has another.
  template <class Shape> Shape& shapeOfKind(QorDbStair& stair);
  /// Appends a copy of the working stair; 0 when none could be made.
  int finishStair();

  // Keywords.
  int onJigKeyword(DragStatus status);
  bool askShape();
  void askTurn();
  void askJustification();
  void askFlightLength();
  /// A length into the property through the distance prompt `message`.
  void askLength(unsigned message, DISPID id);

  int mStep = kPointStep;
  KyDbObjectIdArray mCreated;
  std::string mJigKeywords;
  QorKeywordArray mKeywords;
  KyGePoint3d mLastSample;
  std::vector<KyGePoint3d> mPicked; // local
  KyGePoint3d mBase;                // world
  KyGeMatrix3d mWorldToLocal, mLocalToWorld;
  std::array<int, kMaximumVertices> mTurnCodes{};
  int mTurnMode = kQorHalfLandingFirst;
  bool mStraight = false;
  bool mTreadCountInput = false;
  bool mRunComplete = false;
  std::vector<QorStairFlightEntry> mFlights;
  std::unique_ptr<QorUiEntityForPromptCreate> mJigPreview;
  Values mSnapshot;
};
