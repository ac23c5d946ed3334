// QorUiProfileChoice.cpp - the custom-profile half of a style's shape choice.
#include "QorUiProfileChoice.h"

#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorDlgItems.h"

// Call read before fill: fill matches the held id against the list, and take later compares the
// box's row with the index fill recorded.
QorUiProfileChoice::QorUiProfileChoice() : mBox(QorDbProfileDef::desc()) {}

void QorUiProfileChoice::read(bool create)
{
  KyDbDatabase* database = qorWorkingDatabase();
  if (!create && qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull())
    return;
  QorDictProfileDef profiles(database);
  if (profiles.isValid(!create))
    profiles.getNameIdList(mList);
}

bool QorUiProfileChoice::fill(CWnd* page, int profileButton)
{
  if (mList.count() == 0) {
    qorEnableDlgItem(page, profileButton, false);
    return false;
  }
  if (!mList.findId(mId, mIndex)) {
    // An id no longer listed is replaced by the first row's, so id() changes here without a user
    // choice.
    mIndex = 0;
    QorRmCString name;
    mList.getAt(0, name, mId);
  }
  mBox.fillFromList(mList, -1);
  mIndex = mBox.selectObjectId(mId);
  return true;
}

bool QorUiProfileChoice::take()
{
  const int index = mBox.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  // Row -1 means nothing is selected; the row already recorded is no change.
  if (index < 0 || index == mIndex || !mList.getAt(index, name, id))
    return false;
  mId = id;
  mIndex = index;
  return true;
}
