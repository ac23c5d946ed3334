// QorUiPromptLayoutGrid2dCreateExTempl.h - placing 2d layout grids one after
// another: rectangular or radial, their extents, bay sizes or bay counts
// typed, dragged or set on the property palette. The jig only edits its
// working grid (the frame's preview); each finished placement adds a copy
// of it to the drawing.
#pragma once
#include <array>
#include <set>
#include <string>
#include <utility>

#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorDbLayoutGrid.h"
#include "QorKeywordArray.h"
#include "QorUiPromptCreateEx.h"

/// The values a grid command remembers and writes back as the last used;
/// angles in degrees.
struct QorLayoutGridCreateValues {
  double width = 0.0;
  double depth = 0.0;
  double angle = 0.0;
  double insideRadius = 0.0;
  double xBaySize = 0.0;
  double yBaySize = 0.0;
  double bayAngle = 0.0;
  int xCount = 0;
  int yCount = 0;
  int dragLimit = 0;
  int gridType = 0;
  bool xByCount = false;
  bool yByCount = false;
  bool outline = false;
  bool onScreen = false;
  bool operator==(const QorLayoutGridCreateValues&) const = default;
};

/// Resource ids of a grid prompt's texts in the plug-in's library. A
/// keyword without texts of its own shows its global name.
struct QorLayoutGridPromptTexts {
  static constexpr unsigned kNone = 1822;
  /// Local name and prompt text of each keyword, in the keyword order
  /// (SEt takes its texts from the panels library).
  std::array<std::pair<unsigned, unsigned>, 18> keywords;
  /// One per jig state 0 to 5, formatted with the bracketed choice list
  /// (states 4 and 5 also with the current default).
  std::array<unsigned, 6> states;
  /// Width, radius, depth, angle, inside radius, X bay size, Y bay size,
  /// bay angle, X count, Y count.
  std::array<unsigned, 10> values;
  unsigned dragLimit;
  unsigned matchPick;
  unsigned matchMismatch;
  /// Width, Depth, Xspacing, Yspacing, Radius, ANgle, Bay, ALL.
  std::array<std::pair<unsigned, unsigned>, 8> matchKeywords;
  unsigned matchPrompt;
  unsigned building;
  unsigned tooManyLines;
  /// Said when the grid refuses a typed value, which is asked again.
  unsigned refused;
};

template <class T, class I>
class QorUiPromptLayoutGrid2dCreateExTempl : public QorUiPromptCreateEx<T, I> {
  using Base = QorUiPromptCreateEx<T, I>;

public:
  /// Keyword numbers, in the order of the keyword list.
  enum Keyword {
    kWidth,
    kDepth,
    kRadius,
    kAngle,
    kInside,
    kXSpacing,
    kXCount,
    kYSpacing,
    kYCount,
    kBay,
    kXDivide,
    kYDivide,
    kSize,
    kGrid,
    kSet,
    kSnap,
    kMatch,
    kUndo,
    kKeywordCount
  };
  enum State {
    kInsertion = 0,
    kCorner = 2,
    kOuterRadius = 3,
    kInsideRadiusState = 4,
    kRotation = 5
  };
  /// The palette's dynamic property "specify on screen" of 2d layout grids.
  static constexpr DISPID kOnScreenProperty = 0x10917;

  /// `boundaryFlag` 1 offers SEt and SNap; `texts` lives as long as the prompt.
  QorUiPromptLayoutGrid2dCreateExTempl(int boundaryFlag, const QorLayoutGridPromptTexts& texts,
                                       const char* setLocal, const char* setText);

  KyEdJig::DragStatus sampler() override;
  bool update() override;

  /// The palette's value; false without the property.
  bool specifyOnScreen() const;
  void setSpecifyOnScreen(bool on);

protected:
  int doPrompt() override;
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// A palette value joins the pending ones; the next update takes it.
  void onPropertyChanged(DISPID id) override;

  /// Pending palette changes into the prompt's values; a COM status.
  virtual HRESULT applyPendingChanges();
  virtual void promptWidth(bool radius);
  virtual void promptDepth();
  virtual void promptAngle();
  virtual void promptInsideRadius();
  virtual void promptXSpacing();
  virtual void promptYSpacing();
  virtual void promptBayAngle();
  virtual void promptXCount();
  virtual void promptYCount();
  virtual void toggleXDivide();
  virtual void toggleYDivide();
  virtual void stopSizeOnScreen();
  virtual void promptDragLimit();
  /// A closed polyline as the grid's clip boundary; true when one was set.
  virtual bool selectBoundary();
  /// Non-zero when the grid was fitted to its boundary; none here.
  virtual int fitToBoundary() { return 0; }
  virtual void matchGrid();
  virtual void undoLastGrid();
  /// The placement elevation for a picked point.
  virtual void elevationAtPoint(const KyGePoint3d& point);

  /// The working grid's UV geometry; null without one.
  QorGeGridUV* gridUV() const;
  /// Sets the members from the working grid.
  void readBack();
  /// The prompt's values onto the working grid, then its divisions.
  void applyValues();
  /// A placement's point on the UCS plane, lifted by the elevation.
  KyGePoint3d placed(const KyGePoint3d& point) const;

  /// A palette value this prompt leaves to a derived one joins the pending ones.
  void addPendingChange(DISPID id)
  {
    mPending.insert(id);
    mDivisionsPending = true;
  }
  /// Whether the pending values held `id`; when they did they are all taken.
  bool takePendingChange(DISPID id)
  {
    if (!mPending.contains(id))
      return false;
    mPending.clear();
    return true;
  }
  void setElevation(double elevation) { mElevation = elevation; }
  void setRotationValue(double rotation) { mDefaultRotation = rotation; }
  double ucsRotation() const { return mUcsRotation; }

private:
  int insertionPhase();
  int dragPhase(State state);
  int dispatchKeyword(KyEdJig::DragStatus status);
  void preparePrompt();
  void addGrid();
  // Shaping the working grid.
  void divide(int axis);
  void addCountLines(int axis);
  void shapeAsOutline();
  void buildForAdding();
  void buildWhileDragging();
  /// False when Cancel asked for the outline instead.
  bool confirmLines(const char* axisLetter);
  /// The extent of an axis and its bay: X width and X bay, Y depth or angle.
  double extentOf(int axis) const;
  double bayOf(int axis) const;
  bool byCount(int axis) const { return axis == 0 ? mXByCount : mYByCount; }
  int countOf(int axis) const { return axis == 0 ? mXCount : mYCount; }
  void setExtents();
  void regenerate(bool refresh);
  void refreshAll();
  QorLayoutGridCreateValues valuesInForce() const;
  using GridSetter = HRESULT (*)(QorDbLayoutGrid2d*, const double*);
  /// Asks a value of the prompt kind until the grid takes it; false when none was given.
  bool askLength(unsigned textId, int kind, double& value, GridSetter setter);
  bool askAngle(unsigned textId, double& value, GridSetter setter);
  /// Asks by the prompt `makeAsk` makes until the grid takes the answer.
  template <class MakeAsk> bool askValue(double& value, GridSetter setter, MakeAsk makeAsk);
  bool askCount(unsigned textId, int& value);
  /// After a typed value the grid takes the values and stops specifying on screen.
  void valueTaken();
  IDynamicProperty2* onScreenProperty() const;
  std::string stateText(const std::string& list) const;

  const QorLayoutGridPromptTexts& mTexts;
  mutable CComPtr<IDynamicProperty2> mOnScreen;
  KyDbObjectIdArray mAdded;
  KyGePoint3d mAppliedInsertion, mSampledInsertion, mAppliedSecond;
  std::string mJigKeywords;
  QorKeywordArray mKeywords;
  State mState = kInsertion;
  double mUcsRotation = 0.0;
  double mSampledRotation = 0.0;
  double mDefaultRotation = 0.0;
  double mSampledInside = 0.0;
  double mDefaultInside = 0.0;
  KyGeVector3d mNormal;
  double mElevation = 0.0;
  int mShape = 0;
  bool mXByCount = false;
  bool mYByCount = false;
  bool mOutline = false;
  bool mDivisionsPending = false;
  double mWidth = 0.0;
  double mDepth = 0.0;
  double mAngle = 0.0;
  double mInsideRadius = 0.0;
  double mXBay = 0.0;
  double mYBay = 0.0;
  double mBayAngle = 0.0;
  int mXCount = 0;
  int mYCount = 0;
  int mDragLimit = 40;
  std::set<DISPID> mPending;
  QorLayoutGridCreateValues mStored; // as the registry holds them now
};
