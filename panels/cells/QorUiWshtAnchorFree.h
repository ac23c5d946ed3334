// QorUiWshtAnchorFree.h - the free anchor of the selected entities placed by
// their own coordinates: location, rotation and normal, shown in world
// coordinates or in the current UCS and written back only where the user
// changed them; as a property page and as a worksheet.
#pragma once
#include <array>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiDlgWorksheet.h"
#include "QorUiPp.h"

class QorDbGeo;

/// The values, boxes and coordinate-system choice the page and the worksheet share.
class QorUiAnchorFreeEditor {
public:
  static constexpr int kWorldRadio = 23071;
  static constexpr int kUcsRadio = 23070;
  static constexpr int kWorldOnly = 23815; // hidden while another UCS is current
  static constexpr int kLocation[3] = {22909, 22910, 22911};
  static constexpr int kRotation = 22932;
  static constexpr int kNormal[3] = {22924, 22925, 22926};
  static constexpr int kValueCount = 7;

  QorUiAnchorFreeEditor();

  /// The first loaded entity sets both stored sets; later ones mark what differs.
  void load(const QorDbGeo& entity, bool first);
  /// Writes the changed values: location, normal, then rotation.
  void apply(QorDbGeo& entity) const;
  /// Puts the stored set into the shown boxes; `withMode` also lets each box
  /// show "*VARIES*" just where its value varies.
  void showCoordinateSet(bool ucs, bool withMode);
  void exchange(CDataExchange* dx);
  /// The UCS radio disabled with WORLDUCS on, else control 23815 hidden.
  void initControls(CWnd* dialog) const;
  /// A click on either radio: switches, asking first when values were typed.
  void onCoordinateSystemClicked(CWnd* dialog);
  /// Every box, shown and stored, shows "*VARIES*" while varying.
  void allowVaries();

  bool showsUcs() const { return mShowUcs; }
  bool ucsIsWorld() const { return mUcsIsWorld; }
  int choice() const { return mChoice; }
  double ucsRotation() const { return mUcsRotation; }
  QorEditBoxDist& box(int index) { return *mShown[index]; }

private:
  /// A loaded value: its number, changed mark and varies state.
  struct Held {
    double value = 0.0;
    bool changed = false;
    bool varies = false;
  };
  using Set = std::array<Held, kValueCount>;
  bool anyShownChanged() const;

  QorEditBoxDist mLocation[3];
  QorEditBoxAngle mRotation;
  QorEditBoxDist mNormal[3];
  std::array<QorEditBoxDist*, kValueCount> mShown; // location X Y Z, rotation, normal X Y Z
  Set mWorld, mUcs;
  int mChoice = 0;
  bool mShowUcs = false;
  bool mUcsIsWorld = true;
  double mUcsRotation = 0.0;
};

/// The free anchor as a page of the object property sheet.
class QorUiPpAnchorFree : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpAnchorFree)
public:
  static constexpr UINT kTemplate = 23031;

  QorUiPpAnchorFree();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// A sheet of several objects shows "*VARIES*" where they differ.
  void onAddedToSheet() override;
  QorUiAnchorFreeEditor& editor() { return mEditor; }

private:
  QorUiAnchorFreeEditor mEditor;
  bool mLoaded = false;
};

/// The free anchor as a modal worksheet.
class QorUiWshtAnchorFree : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 23824;

  QorUiWshtAnchorFree(CWnd* parent, KyDbObjectId object);
  QorUiWshtAnchorFree(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  QorUiAnchorFreeEditor& editor() { return mEditor; }

private:
  QorUiAnchorFreeEditor mEditor;
  bool mLoaded = false;
};
