// QorUiPromptCurtainWallCreateEx.h - drawing curtain walls segment by
// segment, straight or along arcs, while the new wall's settings show on the
// property palette: every finished segment becomes a curtain wall of its
// own, a copy of the preview; keywords change the style and height, match a
// picked curtain wall, take back the last one or close the outline.
#pragma once
#include <string>

#include "QorCurtainWallAutomation.h"
#include "QorDbCurtainWallLayout.h"
#include "QorKeywordArray.h"
#include "QorUiPromptChainCreateEx.h"

/// The values the command remembers and writes back as the last used.
struct QorCurtainWallAddValues {
  std::string styleName;
  double height = 0.0;
  bool operator==(const QorCurtainWallAddValues&) const = default;
};

class QorUiPromptCurtainWallCreateEx
    : public QorUiPromptChainCreateEx<QorDbCurtainWallLayout, QorCurtainWallLayoutSettings> {
public:
  /// Keyword indices, in the order of the keyword list.
  enum Keyword { kStyle, kHeight, kMatch, kLine, kArc, kUndo, kClose, kOrtho, kKeywordCount };

  QorUiPromptCurtainWallCreateEx();
  /// Writes the style and height back when the user changed them.
  ~QorUiPromptCurtainWallCreateEx() override;

  /// Selects the style named by the settings, readies them when asked and
  /// draws curtain walls until the chain ends.
  int runStyleBased(bool loadDefaults, bool showOnPalette)
  {
    return runPrompt(loadDefaults, showOnPalette);
  }
  /// The settings of a picked curtain wall; no last-used values are saved then.
  void startFromObject(KyDbObjectId id) { matchObject(id); }

  /// The curtain walls made so far, in order.
  const KyDbObjectIdArray& createdIds() const { return mCreated; }

  // The three creation properties, kept by the settings object through the
  // curtain-wall class's property handlers: 0 and no change without them.
  double roofLineOffset() const { return creationPropertyValue(kQorCurtainWallRoofLineOffset); }
  double floorLineOffset() const { return creationPropertyValue(kQorCurtainWallFloorLineOffset); }
  bool drawsArc() const override
  {
    return creationPropertyValue(kQorCurtainWallSegmentKind) == 1.0;
  }

protected:
  std::string registrySection() const override { return "CurtainWallAdd"; }
  void persistSettings(bool load) override;
  void rememberSettings() override { mInitial = valuesInForce(); }
  void prepareSeededObject(const QorDbCurtainWallLayout& source,
                           QorDbCurtainWallLayout& preview) override;

private:
  /// An arc's end, like a line's, is asked from the segment's start.
  bool arcEndFromItsPoint() const override { return false; }
  void previewLine() override;
  bool previewSegment() override;
  /// The arc from the segment's start through `through` to `end`; false,
  /// the preview kept as it was, when the three points make no arc.
  bool previewArc(const KyGePoint3d& through, const KyGePoint3d& end);
  void setUpJig() override;
  int runKeyword(int index) override;
  int commitSegment(bool closing) override;

  void onStyle();
  void onHeight();
  void onMatch();
  /// Answers what the loop it came in answers: 2 at the start point, else 3.
  int onSegmentKind(bool arc);
  /// The units of the wall taken back go with it; the preview keeps none.
  void segmentUndone(QorDbCurtainWallLayout& removed) override;
  int onClose();
  int onOrtho();
  QorCurtainWallAddValues valuesInForce() const;
  void setArc(bool arc) { setCreationPropertyValue(kQorCurtainWallSegmentKind, arc ? 1.0 : 0.0); }
  /// The roof and floor lines at the palette's offsets; said and left as
  /// they were when they would cross.
  void applyLineOffsets(QorDbCurtainWallLayout& wall) const;

  QorCurtainWallAddValues mInitial;
};
