// QorUiDlgRoofModify.h - the roof-wide values of selected roofs changed at
// once: shape, overhang and its switch, plate height, the lower faces' slope
// and rise and the upper faces' height, slope and rise. Values the edges or
// the roofs don't share show "*VARIES*" and are left alone; slope and rise
// follow each other over the drawing's standard run. And the command-line
// prompt beside the dialog, "-QorRoofModify".
#pragma once
#include <string>
#include <vector>

#include "QorEditBoxValues.h"
#include "QorRoofEdges.h"
#include "QorUiDlgElementModify.h"

class QorRoofEdge;

class QorDbRoof;
class QorRoofEdge;

class QorUiDlgRoofModify : public QorUiDlgElementModify {
public:
  static constexpr UINT kTemplate = 1992;
  enum Control : int {
    kOverhangCheck = 1313,
    kShapeCombo = 2838,
    kOverhangBox = 2173,
    kPlateHeightBox = 2179,
    kRiseBox = 2180,
    kSlopeBox = 2181,
    kUpperHeightBox = 2277,
    kUpperRiseBox = 2278,
    kUpperSlopeBox = 2279,
  };
  enum Shape : int { kSingleSlope = 0, kDoubleSlope = 1, kMixed = 2 };
  /// What the boxes send when a value was committed.
  enum Message : UINT {
    kRiseCommitted = 3024,
    kSlopeCommitted = 3025,
    kUpperRiseCommitted = 3026,
    kUpperSlopeCommitted = 3027,
    kHeightCommitted = 3028,
    kUpperHeightCommitted = 3029,
  };

  explicit QorUiDlgRoofModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "RoofModify"; }
  void loadOrSavePosition(bool load, int reason) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

  /// 0, or 3 (no change) for an index the list lacks.
  int setShape(int index);
  int shape() const { return mShape; }
  /// The names of the shape list; the current index.
  int listShapes(std::vector<std::string>& names) const;
  /// 0 every non-gable edge of one face, 1 of two, 2 otherwise.
  static int getShape(const QorDbRoof& roof);
  bool isOverhangOn() const { return mOverhangOn; }
  void setOverhangOn(bool on);
  /// Shows the overhang and switches it on from the point tolerance up;
  /// 29 (no change) for a negative one.
  int showOverhang(double value);
  /// 0 when the box took the value: it varied, or it differs by more than `tol`.
  static int showValueIfChanged(QorEditBoxDist& box, double value, double tol);
  /// The upper boxes' state for the shape: emptied and off for a single
  /// slope; the overhang box off while the switch is.
  void updateShapeControls();
  /// The rise of a slope box into its rise box, or the slope of a rise box
  /// into its slope box; false when the source varies.
  bool riseFromSlope(int face);
  bool slopeFromRise(int face);

  QorEditBoxDist& box(Control id);
  /// The remembered upper values a double slope starts from.
  double rememberedUpperHeight() const { return mRememberedUpperHeight; }
  double rememberedUpperSlope() const { return mRememberedUpperSlope; }

private:
  void fillShapeList();
  void fillUpperDefaults();
  void updateSlopeRanges();
  void onShapeChosen();
  void onCommitted(UINT message);
  /// False when the edge refused a value and kept its own.
  bool applyEdge(QorRoofEdge& edge) const;

  QorEditBoxDist mOverhang, mPlateHeight, mRise;
  QorEditBoxAngle mSlope;
  QorEditBoxDist mUpperHeight, mUpperRise;
  QorEditBoxAngle mUpperSlope;
  int mShape = kSingleSlope;
  bool mOverhangOn = true;
  bool mUpperSlopeMissing = false, mUpperHeightMissing = false;
  bool mRiseTypedLast = false, mUpperRiseTypedLast = false;
  double mRememberedUpperHeight = 0.0;
  double mRememberedUpperSlope;
  int mLoaded = 0;
};

class QorUiPromptRoofModify : public QorUiPromptElementModify {
public:
  QorUiPromptRoofModify(const KyDbObjectIdArray& ids, bool showDialog);

  QorUiDlgRoofModify* roofDialog() const
  {
    return static_cast<QorUiDlgRoofModify*>(elementDialog());
  }
  void onDialogAction() override { match(); }
  void match();

private:
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
  void promptShape();
  void promptOverhang();
  /// A value of the face's box; a changed slope or rise sets the other.
  void promptValue(QorUiDlgRoofModify::Control box, int face);
};

/// "-QorRoofModify": the selected roofs in the dialog beside the prompt.
void qorRoofModifyCommand();
