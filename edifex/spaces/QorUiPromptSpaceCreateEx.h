// QorUiPromptSpaceCreateEx.h - placing rectangular spaces one after another:
// the insertion point, the size when it is given on screen, then the
// rotation; length, width, area and height typed at the prompt, matched
// from another space or set on the palette. The jig only edits its preview
// space; each finished placement adds a copy of it to the drawing.
#pragma once
#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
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

protected:
  int doPrompt() override;
  std::string registrySection() const override { return "SpaceAdd"; }
  /// Reads the last-used values into the preview and starts its outline
  /// again, or writes the values changed since the run began.
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// Length and width from the palette reshape the outline.
  void onPropertyChanged(DISPID id) override;
  void prepareSeededObject(const QorDbSpace& source, QorDbSpace& preview) override;

private:
  int step(Mode mode);
  int dispatchKeyword(KyEdJig::DragStatus status);
  void preparePrompt();
  /// The preview's outline scaled about its origin (so that the corner at
  /// the insertion point stays there) to the settings' length and width,
  /// and the settings' height.
  void refreshOutline();
  /// The 1200 square, scaled to the style's nominal size when it has one.
  void resetOutline();
  /// Asks a length or area for the settings property until it is taken
  /// (clamped into the style's limits); false when none was given.
  bool askSetting(unsigned textId, DISPID property, DISPID minimum, DISPID maximum, bool area);
  void chooseStyle();
  void placeSpace();
  void undoLastSpace();
  /// The outline's next corner onto the insertion point.
  void dragCorner();
  void matchSpace();
  /// The size step's distance into the dimension the constrain value picks,
  /// kept within the style's limits.
  void applySize(double distance);
  KyGePoint3d placed(const KyGePoint3d& point) const;

  /// The palette's creation values: fetched on first use; without the
  /// property the size is not given on screen and the area is constrained.
  IDynamicProperty2* creationProperty(DISPID id) const;
  bool sizeOnScreen() const;
  void setSizeOnScreen(bool on);
  int constrain() const;
  void setConstrain(int value);

  /// The values last-used settings are kept of.
  struct LastUsed {
    std::string styleName;
    double ceilingThickness = 0.0, height = 0.0, floorThickness = 0.0, heightAboveCeiling = 0.0;
    int constrain = 0;
    bool sizeOnScreen = false;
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
  double mSizeDistance = 0.0;
  double mDefaultSize = 0.0;
  KyGeVector3d mNormal;
  double mElevation = 0.0;
  mutable CComPtr<IDynamicProperty2> mSizeOnScreenProperty, mConstrainProperty;
};
