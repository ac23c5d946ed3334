// QorUiPromptSlabBaseCreateEx.h - drawing slabs and roof slabs point by
// point: the settings on the property palette or changed by keyword, each
// finished edge shown as a temporary line, the outline's plane fixed by its
// first three points that do not lie on one line; Close, Ortho or the start
// point picked again builds the element, and the prompt starts over.
//
// The steps go by two sets of names that mean the same:
//   doPrompting = doPrompt, initNewObject = applyLayerKey (and the rest of
//   the new element's set-up), loadOrSaveDefaults = persistSettings,
//   rememberLoadedValues = rememberSettings, registrySection =
//   settingsSection, orthoClose = closeOrtho, takeOverObject = matchObject.
//
// What differs between the two elements:
//   | item                    | slab              | roof slab              |
//   | style dictionary        | QOR_SLAB_STYLES   | QOR_ROOFSLAB_STYLES    |
//   | registry section        | SlabAdd           | RoofSlabAdd            |
//   | mode before loading     | Direct (0)        | Projected (1)          |
//   | slope before loading    | 0                 | 45 degrees             |
//   | base height, overhang   | 0, 0              | 96, 12 imperial;       |
//   |   before loading        |                   | 2750, 300 metric       |
//   | thickness before loading| 4 imperial, else  | the element's own      |
//   |                         | the element's own |                        |
//   | Justify prompt          | 6119              | 6080                   |
//   | Match prompt            | 6360              | 6355                   |
//   | overhang given to edges | every edge        | the first edge only    |
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "KyDbPolyline.h"
#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "QorKeywordArray.h"
#include "QorSlabCreateSettings.h"
#include "QorUiPromptCreateEx.h"

template <class T, class I>
class QorUiPromptSlabBaseCreateEx : public QorUiPromptCreateStyleBasedEx<T, I> {
  using Base = QorUiPromptCreateStyleBasedEx<T, I>;

public:
  /// Keyword indices, in the order of the keyword list.
  enum Keyword {
    kStyle,
    kMode,
    kHeight,
    kThickness,
    kSlope,
    kOverhang,
    kJustify,
    kMatch,
    kUndo,
    kOrtho,
    kClose,
    kKeywordCount
  };
  /// What the last keyword left behind, read by the loop.
  enum Restart {
    kNone = 0,
    kBuilt = 1,
    kElementTakenBack = 2,
    kPointsTakenBack = 3,
    kOutlineDropped = 4 // Undo took the only point: a first point follows
  };
  /// The values as loaded; only those that differ are written back.
  struct Loaded {
    std::string styleName;
    double baseHeight = 0.0, overhang = 0.0, thickness = 0.0, slopeAngle = 0.0, run = 0.0,
           rise = 0.0, verticalOffset = 0.0, horizontalOffset = 0.0;
    int justify = 0, slopeDirection = 0, mode = 0;
  };

  /// Over the drawing's styles of the element's own kind.
  QorUiPromptSlabBaseCreateEx();
  ~QorUiPromptSlabBaseCreateEx() override;

  KyEdJig::DragStatus sampler() override;
  bool update() override;
  /// The empty polyline the jig drags; the rubber band and the temporary
  /// lines are what the user sees.
  KyDbEntity* entity() const override { return mJigPolyline.get(); }

  static constexpr bool isRoof() { return std::is_same_v<T, QorDbRoofSlab>; }
  /// A palette setting; 0 when the settings object refuses it.
  double setting(DISPID id) const;
  bool setSetting(DISPID id, double value);
  const std::vector<KyGePoint3d>& vertices() const { return mVertices; }
  const KyDbObjectIdArray& createdElements() const { return mCreated; }
  bool planeFixed() const { return mPlaneFixed; }
  bool thicknessFixedByStyle() const { return mThicknessFixed; }
  /// Whether the chosen edge style gives the overhang, and which.
  bool overhangFixedByEdgeStyle() const { return mEdgeStyleGivesOverhang; }

protected:
  int doPrompt() override;
  std::string registrySection() const override { return isRoof() ? "RoofSlabAdd" : "SlabAdd"; }
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// The element's own set-up: its layer key, thickness, slope, run and rise.
  void applyLayerKey() override;
  void onPropertyChanged(DISPID id) override;
  /// The element copied whole: nothing to load before, nothing to save after.
  bool preparesSettingsWhenMatched() const override { return false; }

private:
  int firstPoint();
  int nextPoints();
  void preparePrompt();
  int dispatchKeyword(KyEdJig::DragStatus status);
  bool acceptPoint();
  void addVertex();
  void endOutline();
  void eraseEdgeLines(bool lastOnly);
  int undoLast();
  int closeOutline();
  int orthoClose();
  /// Builds the element from the vertices; true when one was appended.
  bool buildFromOutline();
  bool computeBaseOutline(KyGePoint3d& pivot);
  bool createElement(const KyGeVector3d& direction, const KyGePoint3d& pivot);
  void applyStyleRules();
  /// The chosen edge style's overhang, when it gives one, is the overhang.
  void applyEdgeStyleRules();

  void promptStyle();
  void promptMode();
  void promptHeight();
  void promptThickness();
  void promptSlope();
  void promptOverhang();
  void promptJustify();
  void promptMatch();
  /// A keyword question; the index of the answer, -1 when none.
  int askKeyword(unsigned message, std::initializer_list<int> rows, int defaultIndex) const;
  void askDistance(DISPID id, unsigned message, int kind);

  std::unique_ptr<KyDbPolyline> mJigPolyline;
  KyDbObjectIdArray mCreated;
  KyDbObjectIdArray mEdgeLines;
  std::vector<KyGePoint3d> mVertices;
  KyGePoint3d mLastSampled, mLastPoint, mCurrentPoint;
  KyGeVector3d mXAxis, mZAxis;
  std::string mKeywordList;
  int mInputState = 0;
  QorKeywordArray mKeywords;
  bool mPlaneFixed = false;
  KyGePlane mPlane;
  int mRestart = kNone;
  bool mThicknessFixed = false;
  /// The thickness the user chose, given back when a style stops fixing it.
  double mThickness = 0.0;
  bool mEdgeStyleGivesOverhang = false;
  double mEdgeStyleOverhang = 0.0;
  /// The edge-style name that stands for none.
  std::string mNoEdgeStyle;
  Loaded mLoaded;
};

using QorUiPromptSlabCreateEx = QorUiPromptSlabBaseCreateEx<QorDbSlab, IQorSlab>;
using QorUiPromptRoofSlabCreateEx = QorUiPromptSlabBaseCreateEx<QorDbRoofSlab, IQorRoofSlab>;
