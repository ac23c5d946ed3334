// QorUiWshtAnchorCurve.h - the worksheets of anchors that are not node
// based: an entity placed along a curve by a reference, a justification and
// an offset per axis, flips and two rotations; and an entity placed in a cell
// of a grid assembly by four offsets, an alignment and flips. Entities
// without such an anchor are passed over.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiComboExJustify.h"
#include "QorUiDlgWorksheet.h"

class KyRxClass;
class QorAppKpx;
class QorDbAnchorEntToCurve;

/// Where a curve anchor worksheet keeps its controls and what its texts are:
/// its template, the control ids (flips, offsets, the rotations about X and
/// Z, the caption, the six combos from the X reference to the Z
/// justification), the texts of the combos' three items and of the boxes,
/// and the module the texts are read from.
struct QorCurveAnchorLayout {
  unsigned templateId;
  int flips[3];
  int offsets[3];
  int rotationAboutX, rotationAboutZ, caption;
  int combos[6];
  unsigned comboLabels[6][3];
  unsigned offsetLabels[3];
  unsigned rotationAboutXLabel, rotationAboutZLabel;
  std::string (*text)(unsigned id);
};

class QorUiWshtCurveAnchor : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 23829;
  static constexpr int kFlip[3] = {22808, 22809, 22810};
  static constexpr int kOffset[3] = {22884, 22885, 22886};
  static constexpr int kRotationAboutX = 22934;
  static constexpr int kRotationAboutZ = 22937;
  static constexpr int kCaption = 23752;
  /// The combos, X reference first and Z justification last.
  enum Combo {
    kXReference,
    kXJustification,
    kYReference,
    kYJustification,
    kZReference,
    kZJustification,
    kComboCount
  };
  static constexpr int kComboIds[kComboCount] = {23050, 23051, 23052, 23053, 23054, 23055};

  QorUiWshtCurveAnchor(CWnd* parent, KyDbObjectId object);
  QorUiWshtCurveAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;

  /// The value an item of the combo stands for; -1 for another position.
  static int valueOfItem(int combo, int item);
  /// The item that shows a value; item 0 for a value outside 0 to 2.
  static int itemOfValue(int combo, int value);

  int flipState(int axis) const { return mFlip[axis]; }
  int comboValue(int combo) const { return mValue[combo]; }
  bool comboVaries(int combo) const { return mVaries[combo]; }
  bool mixesClasses() const { return mMixedClasses; }
  QorEditBoxDist& offsetBox(int axis) { return mOffset[axis]; }
  QorEditBoxAngle& rotationAboutXBox() { return mRotationAboutX; }
  QorEditBoxAngle& rotationAboutZBox() { return mRotationAboutZ; }
  QorUiComboExJustify& combo(int combo) { return mCombo[combo]; }

protected:
  /// A worksheet of the same values over another module's template.
  QorUiWshtCurveAnchor(QorAppKpx* application, const QorCurveAnchorLayout& layout, CWnd* parent,
                       const std::vector<KyDbObjectId>& ids);
  /// Told of each entity whose anchor loads, and of whether it is the first.
  virtual void onEntityLoaded(const KyDbObject& entity, const QorDbAnchorEntToCurve& anchor,
                              bool first);
  /// The text of the caption control, once every entity loaded.
  virtual std::string captionText() const;
  const QorCurveAnchorLayout& layout() const { return mLayout; }

private:
  /// One axis part's reference, justification and offset: the first entity's,
  /// then marked varying where a later one differs.
  template <class Part> void loadAxis(const Part& part, int axis, bool first);
  template <class Part> void applyAxis(Part& part, int axis) const;
  /// The selection ended in a combo: an item's value, or "*VARIES*" kept.
  void onComboSelected(int combo);
  void showCombo(int combo);

  const QorCurveAnchorLayout& mLayout;
  int mFlip[3] = {0, 0, 0};
  QorEditBoxDist mOffset[3];
  QorEditBoxAngle mRotationAboutX;
  QorEditBoxAngle mRotationAboutZ;
  QorUiComboExJustify mCombo[kComboCount];
  int mValue[kComboCount] = {};
  bool mVaries[kComboCount] = {};
  const KyRxClass* mAnchorClass = nullptr;
  bool mMixedClasses = false;
  bool mLoaded = false;
};

class QorUiWshtAnchorEntToGridAssembly : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 23826;
  static constexpr int kFlip[3] = {22811, 22812, 22813};
  static constexpr int kUseOffsets = 22793;
  static constexpr int kUseAlignment = 22794;
  /// The offsets by the drawing-file groups they are kept under: 40 to 43.
  static constexpr int kOffset[4] = {22881, 22882, 22880, 22883};
  static constexpr int kAlignmentOffset = 22928;
  static constexpr int kAlignment = 22814;
  static constexpr int kCaption = 23813;
  static constexpr int kOffsetsFrame = 23832;

  QorUiWshtAnchorEntToGridAssembly(CWnd* parent, KyDbObjectId object, bool showOffsets);
  QorUiWshtAnchorEntToGridAssembly(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                                   bool showOffsets);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// Reads the boxes; the alignment controls follow use alignment, the
  /// offsets follow use offsets: enabled unless clear.
  void updateControlStates();

  int flipState(int axis) const { return mFlip[axis]; }
  int useOffsetsState() const { return mUseOffsets; }
  int useAlignmentState() const { return mUseAlignment; }
  int alignment() const { return mAlignment; }
  bool alignmentVaries() const { return mAlignmentVaries; }
  const std::string& captionText() const { return mCaptionText; }
  /// By drawing-file group, 40 to 43.
  QorEditBoxDist& offsetBox(int group) { return mOffset[group - 40]; }
  QorEditBoxDist& alignmentOffsetBox() { return mAlignmentOffset; }

private:
  void onAlignmentSelected();
  void hideOffsets();

  int mFlip[3] = {0, 0, 0};
  int mUseOffsets = 0;
  int mUseAlignment = 0;
  QorEditBoxDist mOffset[4]; // groups 40, 41, 42, 43
  QorEditBoxDist mAlignmentOffset;
  QorUiComboExJustify mAlignmentBox;
  int mAlignment = 0;
  bool mAlignmentVaries = false;
  bool mHideOffsets;
  std::string mCaptionText;
  CStatic mCaption;
  bool mLoaded = false;
};
