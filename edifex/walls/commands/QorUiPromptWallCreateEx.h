// QorUiPromptWallCreateEx.h - drawing a chain of walls, segment by segment,
// straight or curved, while the new wall's settings show on the property
// palette: each completed segment becomes a wall of the drawing joined to
// the one before at their (offset) baselines; keywords change the settings,
// take back the last wall or close the chain.
#pragma once
#include <string>
#include <vector>

#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorDbWall.h"
#include "QorKeywordArray.h"
#include "QorUiPromptChainCreateEx.h"
#include "QorWallAutomation.h"
#include "QorWallChainGeometry.h"

/// The values the command remembers and writes back as the last used.
struct QorWallAddValues {
  std::string styleName;
  double width = 0.0;
  double baseHeight = 0.0;
  double baselineOffset = 0.0;
  int justification = 0;
  double cleanupRadius = 0.0;
  int graphLinePosition = 0;
  bool operator==(const QorWallAddValues&) const = default;
};

class QorUiPromptWallCreateEx : public QorUiPromptChainCreateEx<QorDbWall, QorWallSettings> {
public:
  /// Keyword indices, in the order of the keyword list.
  enum Keyword {
    kStyle,
    kGroup,
    kWidth,
    kHeight,
    kOffset,
    kJustify,
    kMatch,
    kLine,
    kArc,
    kUndo,
    kClose,
    kOrtho,
    kNoCleanups,
    kKeywordCount
  };
  enum SegmentType { kStraightSegment = 0, kArcSegment = 1 };

  QorUiPromptWallCreateEx();

  /// Selects the style named by the settings, readies them when asked and
  /// draws walls until the chain ends.
  int runCreate(bool prepare, bool show) { return runPrompt(prepare, show); }

  /// The walls committed so far, in order.
  const KyDbObjectIdArray& createdWalls() const { return mCreated; }
  // The four creation properties, kept by the settings object through the
  // wall class's property handlers: 0 and no change without them.
  double baselineOffset() const { return creationValue(kBaselineSlot); }
  void setBaselineOffset(double offset) { setCreationValue(kBaselineSlot, offset); }
  double rooflineOffset() const { return creationValue(kRooflineSlot); }
  void setRooflineOffset(double offset) { setCreationValue(kRooflineSlot, offset); }
  double floorlineOffset() const { return creationValue(kFloorlineSlot); }
  void setFloorlineOffset(double offset) { setCreationValue(kFloorlineSlot, offset); }
  int segmentType() const
  {
    return creationValue(kSegmentSlot) == 1.0 ? kArcSegment : kStraightSegment;
  }
  void setSegmentType(int type) { setCreationValue(kSegmentSlot, type == kArcSegment ? 1.0 : 0.0); }

protected:
  std::string registrySection() const override { return "WallAdd"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  void prepareSeededObject(const QorDbWall& source, QorDbWall& preview) override;

  // The keyword handlers; `onClose` and `onOrtho` answer non-zero when the
  // chain is finished.
  virtual void onStyle();
  virtual void onGroup();
  virtual void onWidth();
  virtual void onHeight();
  virtual void onOffset();
  virtual void onJustify();
  virtual void onLine();
  virtual void onArc();
  virtual void onMatch();
  virtual void onUndo();
  virtual int onClose();
  virtual int onOrtho();
  virtual void onNoCleanups();

private:
  bool drawsArc() const override { return segmentType() == kArcSegment; }
  int runKeyword(int index) override;
  /// Back to the chain's first point, along an arc only when `mayArc`; 0
  /// (the chain goes on) when the offset leaves that arc nothing.
  int closeChain(bool mayArc);
  /// Says so when the offset leaves the arc given no extent.
  bool arcOffsetRefused() const;
  bool arcAccepted() const override { return !arcOffsetRefused(); }
  void chainStarted() override { mOffsets.push_back(baselineOffset()); }
  void segmentUndone(QorDbWall& removed) override;
  void setUpJig() override;
  bool previewSegment() override;
  void previewLine() override;
  /// False when the three points make no arc (the preview stays as it was).
  bool previewArc();
  int curveTypeOfCreatedWall(std::size_t index) const;
  /// Commits the preview as a wall of the drawing; 0 when it had no extent.
  int commitSegment(bool closing) override;
  /// Where the wall closing the chain meets the first wall's baseline.
  std::optional<KyGePoint3d> closingPoint(const QorChainBaseline& first,
                                          const QorChainBaseline& closing) const;
  /// The settings object and the palette take the preview's values.
  void previewChanged() { showPreviewValues(); }
  /// The palette hears of the preview's location and rotation, at every sample.
  void placementChanged() override
  {
    quietly([this] { settings()->takePlacementFrom(*preview()); });
  }
  QorWallAddValues valuesInForce() const;
  /// The settings' width-derived length: a sixth of the wall's width.
  void deriveLengthFromWidth(const QorDbWall& wall);
  /// A length asked with the current value as default; false when none was given.
  bool askLength(unsigned textId, int kind, double current, double& value) const;

  enum CreationSlot { kBaselineSlot, kRooflineSlot, kFloorlineSlot, kSegmentSlot, kSlotCount };
  double creationValue(int slot) const;
  void setCreationValue(int slot, double value);

  std::vector<double> mOffsets;
  bool mArcOnALine = false;     // the degenerate segment's three points lie on one line
  QorWallAddValues mRemembered; // as loaded
  QorWallAddValues mStored;     // as the registry holds them now
};
