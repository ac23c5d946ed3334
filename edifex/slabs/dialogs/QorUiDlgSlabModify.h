// QorUiDlgSlabModify.h - selected slabs or roof slabs changed at once: style,
// thickness, slope (as angle, rise and run) and, for one slab, the slope's
// pivot point. Values the slabs don't share show "*VARIES*" and are left
// alone until the user sets them; a style that fixes the thickness shows it
// and keeps the box closed.
#pragma once
#include "KyGePoint3d.h"
#include "QorEditBoxValues.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiDlgElementModify.h"

class QorDbSlabBase;

class QorUiDlgSlabModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 1990;
  enum Control : int {
    kStyleCombo = 1430,
    kThicknessBox = 2218,
    kSlopeBox = 2215,
    kRiseBox = 2216,
    kRunBox = 2217,
    kPivotButton = 1246,
    kThicknessLabel = 3437,
    kSlopeLabel = 3427,
  };
  /// What the boxes send when a value was committed.
  enum Message : UINT {
    kRiseCommitted = 3024,
    kRunCommitted = 3025,
    kSlopeCommitted = 3026,
    kThicknessCommitted = 3027,
  };
  /// The apply mode the pivot button sets: the prompt asks the point.
  static constexpr int kPickPivot = 100;

  QorUiDlgSlabModify(bool roofSlabs, const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = viewerSection(); }
  /// Where the viewer's settings are kept, by kind.
  std::string viewerSection() const { return mRoof ? "RoofSlabModify" : "SlabModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  /// Writes what the user changed: the style unless it varies, the
  /// thickness and slope when given, the pivot point of a single slab.
  void applyToObject(KyDbObject* object) override;
  int editInPropertyPalette() override;
  /// "*VARIES*" while anything varies, else a sample slab of the values.
  void drawInViewer(QorStreamKymo* stream) override;

  bool hasVaryingValues() const;
  bool roofSlabs() const { return mRoof; }
  // What the prompt reads and sets.
  const QorStrObjIdList& styleList() const { return mStyleList; }
  const int* styleIndex() const { return &mStyleIndex; }
  KyDbObjectId styleId() const { return mStyleId; }
  bool stylesVary() const { return mStylesVary; }
  bool slopeVaries() const { return mSlopeVaries; }
  bool singleObject() const { return mSingle; }
  bool styleFixesThickness() const { return mStyleFixesThickness; }
  /// The reference run: 12 in inch and foot drawings, else 100.
  double referenceRun() const { return mReferenceRun; }
  const KyGePoint3d& pivotPoint() const { return mPivot; }
  /// A point in world coordinates.
  void setPivotPoint(const KyGePoint3d& point);
  /// The style for every slab; null (the "*VARIES*" entry) keeps each its own.
  void chooseStyle(KyDbObjectId id);
  /// The slope angle (radians); the rise follows over the run shown, the
  /// reference run while the slopes varied.
  void setSlope(double angle);
  /// The picked slab's style, thickness and slope, as "Match" names them.
  void matchFrom(const QorDbSlabBase& slab, bool style, bool thickness, bool slope);
  QorEditBoxDist& thicknessBox() { return mThickness; }
  QorEditBoxDist& slopeBox() { return mSlope; }
  QorEditBoxDist& riseBox() { return mRise; }
  QorEditBoxDist& runBox() { return mRun; }
  /// Marks the dialog changed, shows its values and redraws the viewer.
  void changed();

private:
  void updateStyleThickness(KyDbObjectId id, bool chosen);
  void onStyleSelected();
  void onSlopeEntered();
  void onRiseOrRunEntered(bool run);
  void onThicknessEntered();

  bool mRoof;
  QorUiComboExObject mStyleCombo;
  QorEditBoxDist mThickness;
  QorEditBoxAngle mSlope;
  QorEditBoxDist mRise, mRun;
  QorStrObjIdList mStyleList;
  int mStyleIndex = -1;
  bool mStylesVary = false;
  KyDbObjectId mStyleId;
  bool mThicknessVaries = false, mSlopeVaries = false, mPivotVaries = false;
  bool mSingle = true;
  bool mStyleFixesThickness = false;
  double mFirstThickness = 0.0;
  double mStyleDefaultThickness = 0.0, mStyleDefaultSlope = 0.0;
  bool mStyleKnown = false;
  KyGePoint3d mPivot;
  double mReferenceRun = 100.0;
  int mLoaded = 0;
};
