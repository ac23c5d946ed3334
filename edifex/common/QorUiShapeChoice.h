// QorUiShapeChoice.h - what the style pages that give an outline share: one
// of the predefined shapes in the page's list order, or a profile definition
// of the drawing; the two lists, the radio buttons between them, and the
// shape kept while the profile is chosen.
#pragma once
#include <functional>
#include <span>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"

class QorUiShapeChoice {
public:
  static constexpr int kShapeCombo = 2862;
  static constexpr int kProfileCombo = 2837;
  static constexpr int kPredefinedButton = 2948;
  static constexpr int kProfileButton = 2909;
  /// The predefined shape codes in list order; the caller keeps them.
  explicit QorUiShapeChoice(std::span<const int> shapes);

  /// The working drawing's profile definitions. `create` makes a missing
  /// dictionary; without it a drawing that has none is only looked at.
  void readProfiles(bool create);
  /// The code at a place of the list and back; outside it the rectangle (0)
  /// and the first place.
  int shapeAt(int index) const;
  int indexOf(int shape) const;

  void load(int shape, KyDbObjectId profileId)
  {
    mShape = shape;
    mProfileId = profileId;
  }
  void exchange(CDataExchange* dx);
  /// Fills both lists and shows the choice: a profile gone from the drawing
  /// gives way to the first one; without any the profile button is disabled
  /// and a custom shape becomes the rectangle.
  void show(CWnd* page);
  /// Takes the page's button clicks and ended selections of the choice's
  /// controls, calling `changed` when the choice changed; false for another
  /// control's message.
  bool onCommand(CWnd* page, int id, int code, const std::function<void()>& changed);

  /// A predefined code, or 13 for the profile.
  int shape() const { return mShape; }
  KyDbObjectId profileId() const { return mProfileId; }

private:
  void enable(CWnd* page);
  bool shapeChosen();
  bool profileChosen();

  std::span<const int> mShapeCodes;
  CComboBox mShapes;
  QorUiComboExObject mProfiles;
  QorStrObjIdList mProfileList;
  int mUseProfile = 0;
  int mShapeIndex = 0;
  int mProfileIndex = 0;
  int mLastShape = 0;
  int mShape = 0;
  KyDbObjectId mProfileId;
};
