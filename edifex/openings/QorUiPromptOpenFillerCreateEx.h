// QorUiPromptOpenFillerCreateEx.h - placing doors, windows, plain openings
// and window assemblies in walls, on space boundaries (or free, with a
// rotation) while their settings show on the property palette:
// the host is picked or preselected, each drag sample places the preview
// along the wall by the thirds of the free span between its neighbours or at
// the cursor, turns its hinge and swing towards the cursor, and each accepted
// position adds a copy to the drawing; keywords change the settings.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorKeywordArray.h"
#include "QorOpeningAutomation.h"
#include "QorOpeningDimensionPrompting.h"
#include "QorOpeningPlacement.h"
#include "QorUiPromptCreateEx.h"

class QorDbAnchorEntToCurve;
class QorRegDefsUi;

/// The values the command remembers and writes back as the last used.
struct QorOpenFillerAddValues {
  std::string styleName;
  double width = 0.0;
  double height = 0.0;
  double rise = 0.0;
  double leaf = 0.0;
  double insertionHeight = 0.0;
  double offset = 0.0;
  int openPercent = 0;
  int insertMode = 0;
  bool sillMode = true;
  int measureTo = 0;
  int shape = 0;
  bool operator==(const QorOpenFillerAddValues&) const = default;
};

/// The keywords of the create prompts; each kind lists those it has, in its
/// own order.
struct QorOpeningAddKeywords {
  enum Keyword {
    kStyle,
    kShape,
    kCustom,
    kWidth,
    kHeight,
    kRise,
    kLeaf,
    kOpening,
    kHead,
    kSill,
    kAuto,
    kOffset,
    kMatch,
    kUndo,
    kCycleMeasureTo,
    kReferenceOn,
    kReferenceOff,
    kKeywordCount
  };
};

/// The width and height an element being placed takes in its wall: a door's
/// or window's with its frame, a window assembly's own.
template <class T> double qorPlacedWidth(const T& element)
{
  if constexpr (std::is_same_v<T, QorDbWindowAssembly>)
    return element.width();
  else
    return element.overallWidth();
}
template <class T> double qorPlacedHeight(const T& element)
{
  if constexpr (std::is_same_v<T, QorDbWindowAssembly>)
    return element.height();
  else
    return element.overallHeight();
}

/// `T` is `QorDbDoor`, `QorDbWindow`, `QorDbOpening` or `QorDbWindowAssembly`,
/// `I` its settings class. A plain opening has a shape (and a custom profile)
/// where a door or window has a style, a leaf and an opening percentage; a
/// window assembly has a style and stands in walls only.
template <class T, class I>
class QorUiPromptOpenFillerCreateEx : public QorUiPromptCreateStyleBasedEx<T, I>,
                                      public QorOpeningAddKeywords {
public:
  /// What the sampler acquires.
  enum PromptState { kPositionState = 0, kRotationState = 1, kReferenceState = 2 };
  /// Where the openings go.
  enum PlacementMode { kInWall = 0, kInSpaceBoundary = 1, kFree = 2 };
  /// What a step of the loop answers.
  enum Step { kEndLoop = 0, kAccepted = 1, kKeywordDone = 2, kRestart = 3 };

  QorUiPromptOpenFillerCreateEx(const char* styleDictName, const KyRxClass* styleClass);

  KyEdJig::DragStatus sampler() override;
  bool update() override;
  KyDbDimDataPtrArray* dimData(double dimScale) override;
  /// Moves the preview for a typed value (ignored off a wall of kind 1); eOk.
  Kymo::ErrorStatus setDimValue(const KyDbDimData* dimension, double value) override;

  /// The openings this run added, oldest first.
  const KyDbObjectIdArray& createdIds() const { return mCreatedIds; }
  int placementMode() const { return mPlacementMode; }
  int measureTo() const { return mDimensionPrompting.measureTo(); }
  QorOpeningDimensionPrompting<T>& dimensionPrompting() { return mDimensionPrompting; }
  /// The placing values kept on the settings object.
  int insertMode() const;
  bool setInsertMode(int mode);
  double insertOffset() const;
  bool setInsertOffset(double offset);
  /// 1 when the height in effect is the sill's (threshold's), 0 the head's.
  int sillMode() const;
  /// Switches the mode; the opening keeps its place up and down.
  bool setSillMode(int mode);
  /// The sill or head height in effect.
  double insertionHeight() const { return mInsertionHeight; }
  void setInsertionHeight(double height) { mInsertionHeight = height; }
  double sillHeight() const;
  double headHeight() const;
  /// The frame inset: the frame of a door or window measured inside it.
  double frameInset() const;
  const QorKeywordArray& keywords() const { return mKeywords; }
  /// The keyword's place in the list; -1 when this kind has none.
  int keywordSlot(Keyword keyword) const;

protected:
  int doPrompt() override;
  std::string registrySection() const override;
  void persistSettings(bool load) override;
  void rememberSettings() override;
  void prepareSeededObject(const T& source, T& preview) override;

  // The keyword operations.
  virtual void onKeywordStyle();
  virtual void onKeywordShape();
  virtual void onKeywordCustom();
  virtual void onKeywordWidth();
  virtual void onKeywordHeight();
  virtual void onKeywordRise();
  virtual void onKeywordLeaf();
  virtual void onKeywordOpening();
  virtual void onKeywordHead();
  virtual void onKeywordSill();
  virtual void onKeywordAuto();
  virtual void onKeywordOffset();
  virtual void onKeywordMatch();
  virtual void onKeywordUndo();

private:
  static constexpr bool kIsDoor = std::is_same_v<T, QorDbDoor>;
  static constexpr bool kIsPlain = std::is_same_v<T, QorDbOpening>;
  static constexpr bool kIsWindow = std::is_same_v<T, QorDbWindow>;
  static constexpr bool kIsAssembly = std::is_same_v<T, QorDbWindowAssembly>;
  /// A door or a window: a frame, a leaf and an opening percentage.
  static constexpr bool kIsOpenFiller = kIsDoor || kIsWindow;

  int selectHost();
  void attachToHost(KyDbObjectId hostId);
  int pickReferencePoint();
  /// The drag of `state` until a point is taken, the loop ends or a keyword
  /// answers other than done.
  int dragUntilAccepted(int state);
  int dragPosition();
  int dragRotation();
  /// One drag of the state; a value taken is the preview's before it returns.
  KyEdJig::DragStatus dragState(int state);
  void refreshPrompt();
  int dispatchKeyword(int keywordNumber);
  void commitOpening();

  /// The wall the preview's anchor follows (open for read), or none.
  KyDbObjectId hostWallId() const;
  /// The space boundary the preview's anchor stands it on, or none.
  KyDbObjectId hostBoundaryId() const;
  /// The id of the boundary's edge it stands on; 0 off a boundary.
  int hostEdgeId() const;
  /// Stands the preview on a space boundary's first edge; false (nothing
  /// changed) for what is no boundary or one without edges.
  bool attachToBoundary(KyDbObjectId hostId);
  /// Stands the preview on the boundary's edge nearest the cursor: by the
  /// thirds of its free span (insert mode 0), its hinge at the jamb the
  /// cursor passed, or its start side at the cursor; it swings to the
  /// cursor's side.
  void placeOnBoundary(int mode);
  /// The preview's wall anchor; null when it has none.
  QorDbAnchorEntToCurve* previewCurveAnchor() const;
  /// Places the preview by the insert offset; its location along the wall.
  KyGePoint3d placeByOffset(bool& pastCentre);
  /// The free span around the cursor of the wall's stretch.
  void limitToFreeSpan(const QorDbWall& wall, QorOpeningSpan& curve) const;
  /// The warning line for a preview wider than the free span of the wall it
  /// is placed in ("" when it fits): it goes in all the same, as typed. Asked
  /// before the opening joins the wall, whose span it would otherwise limit.
  std::string freeSpanWarning() const;
  void orientFromCursor(bool pastCentre);
  /// How far the cursor stands to the preview's side (its Y axis).
  double cursorAcross() const;
  /// Whether the preview's style has a rise, a second leaf.
  void styleShape(bool& rise, bool& leaf) const;
  /// A length asked with the current value as default; false when none was given.
  bool askLength(unsigned textId, int kind, double current, double& value) const;
  /// One of the preview's lengths asked again (its reader and setter); a
  /// value other than the current one goes to the preview and the palette.
  void askPreviewLength(unsigned textId, double (T::*get)() const,
                        Kymo::ErrorStatus (T::*set)(double));
  void showKeyword(Keyword keyword, bool shown);
  void enableKeyword(Keyword keyword, bool enabled);
  /// Takes over what the user chooses of a picked plain opening.
  void matchPlainOpening(T& source);
  /// Takes over what the user chooses of a picked window assembly.
  void matchAssembly(T& source);
  /// The settings' style name.
  std::string styleNameSetting() const;
  /// The sill (or the head) height of a picked opening becomes the one in effect.
  void takeHeightFrom(T& source, bool sill, bool head);
  /// A profile definition named by the user; null when cancelled.
  KyDbObjectId askProfile(KyDbObjectId current) const;
  void persistPlainSettings(const QorRegDefsUi& registry, bool load, bool own);
  void persistAssemblySettings(const QorRegDefsUi& registry, bool load, bool own);
  /// Whether the style has the rise or the leaf; says so when it lacks it.
  bool styleHas(bool rise, unsigned doorText, unsigned windowText) const;
  QorOpenFillerAddValues valuesInForce() const;
  /// The settings object carries the sill height and measure-to side in
  /// force, which a tool may replace; the placing takes them back.
  void publishPlacingValues();
  void adoptPlacingValues();
  /// A window assembly's preview shows its grid as laid out: laid out again
  /// once its values changed.
  void layOutPreview();
  /// The settings object and the palette take the preview's values.
  void previewChanged() { this->showPreviewValues(); }
  int integerSetting(DISPID id, int missing) const;
  bool putSetting(DISPID id, const CComVariant& value);

  KyDbObjectIdArray mCreatedIds;
  KyGePoint3d mSamplePoint;
  double mSampleAngle = 0.0;
  double mDefaultAngle = 0.0;
  double mUcsAngle = 0.0;
  int mPromptState = kPositionState;
  int mPlacementMode = kFree;
  std::string mKeywordList;
  QorKeywordArray mKeywords;
  std::vector<Keyword> mKeywordOrder; // the keyword of each place in the list
  /// The drawing's profile definitions a plain opening may take its shape from.
  QorStrObjIdList mProfiles;
  KyGeVector3d mUcsNormal;
  QorOpenFillerAddValues mRemembered; // as loaded
  double mInsertionHeight = 0.0;
  /// A typed distance placed the preview: updates keep it there until the next sample.
  bool mTypedPosition = false;
  /// The host boundary's edges, for the one nearest each sample.
  QorBoundaryEdgeIndex mEdgeIndex;

  /// The live dimensions as this prompt's settings entity answers them.
  class QorOpeningDimensionPromptingOpenFiller : public QorOpeningDimensionPrompting<T> {
  public:
    explicit QorOpeningDimensionPromptingOpenFiller(QorUiPromptOpenFillerCreateEx& ownerPrompt)
        : QorOpeningDimensionPrompting<T>(&ownerPrompt), mOwnerPrompt(ownerPrompt)
    {
    }
    void limitCurveToFreeSpan(QorOpeningSpan& curve) override;
    KyDbOpenGuard<QorDbWall> openWall() const override;
    /// The wall's baseline, or the edge of the space boundary it stands on.
    std::unique_ptr<QorOpeningHostLine> hostLine() const override;
    double openingWidth() const override { return qorPlacedWidth(*mOwnerPrompt.preview()); }
    double frameInset() const override { return mOwnerPrompt.frameInset(); }
    double insertionHeight() const override { return mOwnerPrompt.insertionHeight(); }

  private:
    QorUiPromptOpenFillerCreateEx& mOwnerPrompt;
  };
  QorOpeningDimensionPromptingOpenFiller mDimensionPrompting{*this};
};

/// The door instance.
class QorUiPromptDoorCreateEx : public QorUiPromptOpenFillerCreateEx<QorDbDoor, QorDoorSettings> {
public:
  QorUiPromptDoorCreateEx();
};

/// The plain opening instance.
class QorUiPromptOpeningCreateEx
    : public QorUiPromptOpenFillerCreateEx<QorDbOpening, QorPlainOpeningSettings> {
public:
  QorUiPromptOpeningCreateEx();
};

/// The window instance.
class QorUiPromptWindowCreateEx
    : public QorUiPromptOpenFillerCreateEx<QorDbWindow, QorWindowSettings> {
public:
  QorUiPromptWindowCreateEx();
};
