// QorUiWshtSubdivisions.h - the subdivision worksheet of clip volumes: the
// heights at which the selected volumes are subdivided, kept ascending in a
// list the user adds to, deletes from and edits in place. Volumes whose
// subdivisions differ show them greyed and keep their own.
#pragma once
#include <string>
#include <vector>

#include "QorUiButtons.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiListCtrl.h"

class QorUiWshtSubdivisions : public QorUiDlgWorksheetObject {
public:
  QorUiWshtSubdivisions(CWnd* parent, const KyDbObject* object);
  QorUiWshtSubdivisions(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// The first volume's subdivisions; a later one with others makes the worksheet vary.
  void loadFromObject(KyDbObject* object) override;
  /// Each volume takes the list, unless the worksheet varies.
  void applyToObject(KyDbObject* object) override;
  /// The number of subdivisions.
  bool getCommandString(std::string& out) const override;

  /// The largest value plus 120; a value already there is refused and said.
  void addValue();
  void deleteCurrent();
  /// A typed length for the current value; false when not taken.
  bool editCurrent(const std::string& text);

  const std::vector<double>& values() const { return mValues; }
  int currentIndex() const { return mCurrent; }
  bool varies() const { return mVaries; }

  static constexpr UINT kTemplate = 23836;
  static constexpr int kList = 23000;
  static constexpr int kAddButton = 22761;
  static constexpr int kDeleteButton = 22762;
  static constexpr int kLabel = 23688;
  static constexpr UINT kMenu = 23016;
  enum Command : UINT { kAdd = 23009, kDelete = 23010 };

private:
  /// Sorts ascending with the current index kept on its value.
  void sortKeepingCurrent();
  void fill();
  void updateControls();
  /// True when the key was one of the worksheet's.
  bool onKey(UINT key);
  void onRightClick();
  void runCommand(UINT command);

  QorUiListCtrl mList;
  QorUiTrackButton mAddButton;
  QorUiTrackButton mDeleteButton;
  std::vector<double> mValues;
  /// The display name of the first volume's class.
  std::string mClassName;
  int mCurrent = -1;
  bool mVaries = false;
  bool mLoaded = false;
  bool mFilling = false;
};
