// QorUiProfileChoice.h - what the style pages that offer a predefined shape
// or a custom profile share: the drawing's profile definitions in an object
// combo box and the one chosen among them.
#pragma once
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"

class CWnd;

class QorUiProfileChoice {
public:
  QorUiProfileChoice();

  /// The working drawing's definitions. `create` makes a missing dictionary;
  /// without it a drawing that has none is only looked at, quietly.
  void read(bool create);

  /// Fills the box and selects the chosen definition, the first one when the
  /// chosen one is gone. Without definitions the page's profile button is
  /// disabled and false answers.
  bool fill(CWnd* page, int profileButton);

  /// Takes the box's selection; false when it names no other definition.
  bool take();

  QorUiComboExObject& box() { return mBox; }
  KyDbObjectId id() const { return mId; }
  void setId(KyDbObjectId id) { mId = id; }
  int count() const { return mList.count(); }

private:
  QorUiComboExObject mBox;
  QorStrObjIdList mList;
  int mIndex = 0;
  KyDbObjectId mId;
};
