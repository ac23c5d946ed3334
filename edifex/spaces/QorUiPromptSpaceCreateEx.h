// QorUiPromptSpaceCreateEx.h - placing rectangular spaces one after another:
// the insertion point, then the rotation; length, width, area and height
// typed at the prompt or set on the palette. The jig only edits its preview
// space; each finished placement adds a copy of it to the drawing.
#pragma once
#include "KyGePoint3d.h"
#include "QorDbSpace.h"
#include "QorKeywordArray.h"
#include "QorSpaceAutomation.h"
#include "QorUiPromptCreateEx.h"

class QorUiPromptSpaceCreateEx
    : public QorUiPromptCreateStyleBasedEx<QorDbSpace, QorSpaceSettings> {
public:
  /// Keyword numbers, in the order of the keyword list.
  enum Keyword { kStyle, kArea, kLength, kWidth, kHeight, kMove, kSize, kDrag, kMatch, kUndo };
  enum Mode { kLocation, kSizeMode, kRotation };

  QorUiPromptSpaceCreateEx();

  KyEdJig::DragStatus sampler() override;
  bool update() override;
  /// The spaces this run added, oldest first.
  const KyDbObjectIdArray& createdSpaces() const { return mCreated; }
  /// The outline's corner at the insertion point, 0 to 3 counter-clockwise
  /// from the lower left.
  int insertionCorner() const { return mCorner; }

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "SpaceAdd"; }
  /// Reads the last-used values into the preview, or writes those changed
  /// since the run began.
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// Length and width from the palette reshape the outline.
  void onPropertyChanged(DISPID id) override;
  void prepareSeededObject(const QorDbSpace& source, QorDbSpace& preview) override;

private:
  int step(Mode mode);
  int dispatchKeyword(KyEdJig::DragStatus status);
  void preparePrompt();
  /// The preview's outline: a rectangle of the settings' length and width
  /// with the insertion corner at its origin, and the settings' height.
  void refreshOutline();
  /// The 1200 square, scaled to the style's nominal size when it has one.
  void resetOutline();
  /// Asks a length or area for the settings property until it is taken
  /// (clamped into the style's limits); false when none was given.
  bool askSetting(unsigned textId, DISPID property, DISPID minimum, DISPID maximum, bool area);
  void chooseStyle();
  void placeSpace();
  void undoLastSpace();
  KyGePoint3d placed(const KyGePoint3d& point) const;

  /// The values last-used settings are kept of.
  struct LastUsed {
    std::string styleName;
    double ceilingThickness = 0.0, height = 0.0, floorThickness = 0.0, heightAboveCeiling = 0.0;
  };
  LastUsed valuesInForce() const;

  KyDbObjectIdArray mCreated;
  LastUsed mStart;
  KyGePoint3d mLocation, mLastLocation;
  std::string mJigKeywords;
  QorKeywordArray mKeywords;
  Mode mMode = kLocation;
  double mRotation = 0.0;
  double mDefaultRotation = 0.0;
  double mUcsRotation = 0.0;
  KyGeVector3d mNormal;
  double mElevation = 0.0;
  int mCorner = 0;
};
