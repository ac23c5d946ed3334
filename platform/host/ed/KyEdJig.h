// KyEdJig.h - the host's jig: a command drags an entity it has not added to
// the drawing; each sample of the drag asks the jig for its new value
// (`sampler`), lets it change the entity (`update`) and draws it as a preview.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "KyDbGripData.h"
#include "KyGePoint3d.h"
#include "KyGiDisplayList.h"
#include "KyRxObject.h"

class KyDbEntity;

/// A jig. From a command line a drag is answered with a value (a point, a
/// distance, an angle, a keyword, Enter or "^C"), with "drag" and samples on
/// the same line (each dragged to and previewed, then the prompt asks again),
/// or with "dim N VALUE", a value typed into the jig's N-th dynamic dimension.
class KyEdJig : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEdJig)
  enum DragStatus : int {
    kNormal = 0, // 1 to n: the keyword of that number
    kNull = -1,
    kOther = -3,
    kCancel = -4,
    kNoChange = -6,
    kModeless = -17,
  };
  enum UserInputControls : int {
    kGovernedByOrthoMode = 0x1,
    kNullResponseAccepted = 0x2,
    kNoNegativeResponseAccepted = 0x4,
    kNoZeroResponseAccepted = 0x8,
    kAccept3dCoordinates = 0x80,
    kAnyBlankTerminatesInput = 0x200,
  };
  enum CursorType : int { kCrosshair = 0, kRubberBand = 2 };

  KyEdJig() = default;
  /// Asks the jig for the value of the sample being dragged or given.
  virtual DragStatus sampler() = 0;
  /// Changes the entity to the value `sampler` accepted; false when it can't.
  virtual bool update() = 0;
  /// The entity dragged; the jig's own, never in a drawing.
  virtual KyDbEntity* entity() const = 0;
  /// The jig's dynamic dimensions (the jig keeps them); none by default.
  virtual KyDbDimDataPtrArray* dimData(double /*dimScale*/) { return nullptr; }
  /// A value typed into one of them; eNotApplicable by default.
  virtual Kymo::ErrorStatus setDimValue(const KyDbDimData* /*dimData*/, double /*value*/);

  /// Runs the drag until a value, a keyword, Enter (if accepted), a cancel or
  /// a modeless action ends it; answers how it ended.
  DragStatus drag();

  // For `sampler`: the value of the current sample, or the status that ended it.
  // Points (and bases) are world points; angles count from the user's x axis.
  DragStatus acquirePoint(KyGePoint3d& point);
  DragStatus acquirePoint(KyGePoint3d& point, const KyGePoint3d& base);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const KyGePoint3d& base);
  DragStatus acquireAngle(double& angle);
  /// With kGovernedByOrthoMode and ORTHOMODE 1, a point's angle snaps to a quarter turn.
  DragStatus acquireAngle(double& angle, const KyGePoint3d& base);

  void setUserInputControls(int controls) { mControls = controls; }
  int userInputControls() const { return mControls; }
  void setSpecialCursorType(int type) { mCursor = type; }
  int specialCursorType() const { return mCursor; }
  /// Keywords as `kyedInitGet` takes them; keyword n ends a sample with status n.
  void setKeywordList(const char* keywords) { mKeywords = keywords ? keywords : ""; }
  const std::string& keywordList() const { return mKeywords; }
  void setDispPrompt(const char* prompt) { mPrompt = prompt ? prompt : ""; }
  const std::string& dispPrompt() const { return mPrompt; }

private:
  /// Gives the jig one sample; previews the entity when it changed.
  DragStatus sample(DragStatus status, const std::string& text);
  /// Reads one answer's value into the jig; null when taken, else why it was refused.
  const char* take(const std::string& answer, DragStatus& ended);
  const char* takeDimension(DragStatus& ended);
  int initGetBits() const;
  /// The `kyedInitGet` bits of the controls that refuse negative and zero values.
  int signBits() const;
  /// True when ORTHOMODE is on, the controls let it govern and the sample is a point.
  bool orthoGoverns() const;
  DragStatus acquired(const char* refused);
  int mControls = 0;
  int mCursor = kCrosshair;
  std::string mKeywords;
  std::string mPrompt;
  // The sample being handed to `sampler`.
  DragStatus mStatus = kNoChange;
  std::string mText;
  const char* mRefused = nullptr;
  bool mDragging = false; // the samples after "drag", not the answer that ends it
};

/// A preview drawn during a drag: what was answered and what the entity drew.
struct KyEdJigPreview {
  std::string sample;
  KyGiDisplayList picture;
};
/// The previews kept hold this many primitives at most, unless the latest alone holds more.
constexpr std::size_t kyedJigPreviewPrimitives = 200000;
/// The latest previews, oldest first; only the last `kyedPromptLogSize` are
/// kept, fewer when their pictures would hold more than `kyedJigPreviewPrimitives`.
const std::deque<KyEdJigPreview>& kyedJigPreviews();
void kyedClearJigPreviews();
/// True while a jig's drag runs (objects it drags must not go yet).
bool kyedIsDragging();
