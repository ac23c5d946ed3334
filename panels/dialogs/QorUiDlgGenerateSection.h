// QorUiDlgGenerateSection.h - the worksheet that gathers what generating a
// 2D or 3D section or elevation needs: a new result at an insertion point
// or an existing result to replace, the objects to include, the section
// style and the display set. Its choices are remembered for the next time.
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"

class QorUiDlgGenerateSection : public QorUiDlgWorksheet {
public:
  explicit QorUiDlgGenerateSection(CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// Ends the worksheet, then remembers the insertion point (for a new
  /// result) and the names of the chosen styles and display set.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // What the caller sets before DoModal and reads after OK.
  /// 0 a new result at the insertion point, 1 an existing result replaced.
  int replaceMode = 1;
  /// 1 a 2D section or elevation, 0 a 3D result.
  int resultKind = 1;
  std::vector<KyDbObjectId> objects;
  /// Objects the caller never lets in.
  std::vector<KyDbObjectId> excluded;
  KyDbObjectId existingId;
  bool existingHasEdits = false;
  KyGePoint3d insertPoint;
  KyDbObjectId styleId;
  KyDbObjectId copyStyleId;
  KyDbObjectId displaySetId;

  static constexpr UINT kTemplate = 22863;
  enum Control : int {
    kInsertX = 22954,
    kInsertY = 22955,
    kInsertZ = 22956,
    kStyle = 22792,
    kCopyStyle = 22818,
    kDisplaySets = 22983,
    kNewResult = 23065,
    kReplaceResult = 23066,
    kThreeD = 23069,
    kTwoD = 23070,
    kPickPoint = 22748,
    kSelect = 22756,
    kAdd = 22723,
    kPickExisting = 22759,
    kExistingLabel = 23773,
    kObjectsLabel = 23807,
    kCountLabel = 23804,
  };

private:
  void restoreChoices();
  void fillLists();
  void showInsertPoint();
  void updateEnabling();
  void updateLabels();
  void onModeChanged();
  void onKindChanged();
  /// Runs a prompt with the worksheet out of the way.
  template <class Ask> void whileHidden(Ask ask);
  void pickPoint();
  void selectObjects(bool add);
  void pickExisting();
  /// The id of the list's entry, or null outside it.
  static KyDbObjectId idAt(const QorStrObjIdList& list, int index);
  static int indexOf(const QorStrObjIdList& list, KyDbObjectId id);

  QorEditBoxDist mInsertX;
  QorEditBoxDist mInsertY;
  QorEditBoxDist mInsertZ;
  CComboBox mStyleCombo;
  CComboBox mCopyStyleCombo;
  CListBox mDisplaySetList;
  QorUiTrackButton mPickPointButton;
  QorUiTrackButton mSelectButton;
  QorUiTrackButton mAddButton;
  QorUiTrackButton mPickExistingButton;
  QorStrObjIdList mStyles;
  QorStrObjIdList mDisplaySets;
  int mStyleIndex = -1;
  int mCopyStyleIndex = -1;
  int mDisplaySetIndex = -1;
};
