// QorUiPpClassificationAssignment.cpp - the classification page.
#include "QorUiPpClassificationAssignment.h"

#include "QorDbDictRecord.h"
#include "QorPanelsApp.h"

IMPLEMENT_DYNAMIC(QorUiPpClassificationAssignment, QorUiPpObject)

QorUiPpClassificationAssignment::QorUiPpClassificationAssignment()
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0)
{
}

void QorUiPpClassificationAssignment::loadFromObject(KyDbObject* object)
{
  // An object of another kind leaves the record found earlier in place.
  if (auto* record = QorDbDictRecord::cast(object))
    mRecord = record;
}

BOOL QorUiPpClassificationAssignment::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  // Created over its stand-in, the list takes the page's font.
  if (!mClassificationList.createOverControl(WS_VISIBLE | kListStyle, this, kListPlaceholder))
    return TRUE;
  mClassificationList.setObject(mRecord);
  if (window())
    addDynamicControl(&mClassificationList, 0, 100, 0, 100);
  return TRUE;
}
