// QorUiPpFrameDefSelect.cpp - the opening endcap style page of opening anchors.
#include "QorUiPpFrameDefSelect.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbGeo.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"
#include "QorUiMarkers.h"
#include "QorUiPpAnchorShared.h"

// Lets the user pick one opening endcap style for the selected anchors and writes it back to them.
// The constructor lists the drawing's styles, loadFromObject folds the anchors' ids into mChosen
// and mVarying, OnInitDialog turns those two into a row, OnCommand updates them from the box, and
// applyToObject writes the result. Rows of the box are looked up in mStyles by index, so the two
// must keep the same entries in the same order.
IMPLEMENT_DYNCREATE(QorUiPpFrameDefSelect, QorUiPpObject)

QorUiPpFrameDefSelect::QorUiPpFrameDefSelect()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0), mStyleBox(QorDbOpeningEndcapStyle::desc())
{
  if (QorDictOpeningEndcapStyle styles(qorWorkingDatabase()); styles.isValid(false))
    styles.getNameIdList(mStyles);
  // Added even when the dictionary can't be read, so the box has an entry to show; its null id is
  // what a choice of no style stores.
  mStyles.insertFirst(qorEdifexText(kNoStyleText).c_str(), KyDbObjectId());
}

void QorUiPpFrameDefSelect::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyle, mStyleBox);
}

void QorUiPpFrameDefSelect::loadFromObject(KyDbObject* object)
{
  // Through the sheet's transaction, which keeps the anchor for the apply.
  auto* anchor = qorOpenPageAnchor<QorDbAnchorOpeningBaseToWall>(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  const KyDbObjectId own = anchor->openingEndcapStyleId();
  // The first object sets the id to compare with. Ids A, A, B end with mChosen at A and mVarying
  // true.
  if (isFirstObjectLoad())
    mChosen = own;
  else if (own != mChosen)
    mVarying = true;
}

BOOL QorUiPpFrameDefSelect::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  int index = mChosenIndex;
  if (mVarying) {
    mStyles.append(qorUiVariesText().c_str(), KyDbObjectId());
    mStyles.findName(qorUiVariesText().c_str(), index);
  } else if (mChosen.isNull()) {
    mStyles.findName(qorEdifexText(kNoStyleText).c_str(), index);
  } else {
    mStyles.findId(mChosen, index);
  }
  mChosenIndex = index;
  mStyleBox.fillFromList(mStyles, mChosenIndex);
  return TRUE;
}

BOOL QorUiPpFrameDefSelect::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The choice is read once the box shows it: after the accepted selection
  // and again after the change.
  const int code = HIWORD(wParam);
  if (LOWORD(wParam) != kStyle || (code != CBN_SELENDOK && code != CBN_SELCHANGE))
    return QorUiPpObject::OnCommand(wParam, lParam);
  const int chosen = mStyleBox.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (chosen != CB_ERR && mStyles.getAt(chosen, name, id)) {
    mChosenIndex = chosen;
    mChosen = id;
    // The varies entry and the no-style entry both carry a null id, so only the name tells them
    // apart.
    mVarying = name.str() == qorUiVariesText();
    SetModified(TRUE);
  }
  return TRUE;
}

void QorUiPpFrameDefSelect::applyToObject(KyDbObject* object)
{
  auto* anchor = qorOpenPageAnchor<QorDbAnchorOpeningBaseToWall>(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  // The references are flagged only after a different id was set successfully.
  if (!mVarying && anchor->openingEndcapStyleId() != mChosen &&
      anchor->setOpeningEndcapStyleId(mChosen) == Kymo::eOk) {
    // The relation graph takes the new style reference when the object closes.
    if (auto* geo = QorDbGeo::cast(object)) {
      geo->assertWriteEnabled(true, true);
      geo->setReferencesChanged();
    }
  }
}
