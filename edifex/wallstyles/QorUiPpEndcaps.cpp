// QorUiPpEndcaps.cpp - the endcaps page of objects placed in walls.
#include "QorUiPpEndcaps.h"

#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbGeo.h"
#include "QorEdifexStyles.h"
#include "QorRmCString.h"
#include "QorRmWindows.h"
#include "QorUiControlHelpers.h"

namespace {

constexpr unsigned kEndcapsCaption = 2752;
constexpr unsigned kEndcapsNone = 3705;
constexpr const char* kVaries = "*VARIES*";

/// The anchor of the placed object when it ties the object to a wall.
QorDbAnchorOpeningBaseToWall* endcapsAnchorOf(KyDbObject* object)
{
  auto* geo = QorDbGeo::cast(object);
  return geo ? QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor()) : nullptr;
}

void endcapsCloseAnchor(KyDbObject* object)
{
  QorDbGeo::cast(object)->closeAnchor();
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiPpEndcaps, QorUiPpObject)

BEGIN_MESSAGE_MAP(QorUiPpEndcaps, QorUiPpObject)
ON_CONTROL(CBN_SELENDOK, QorUiPpEndcaps::kFirstCombo, onFirstChosen)
ON_CONTROL(CBN_SELENDOK, QorUiPpEndcaps::kSecondCombo, onSecondChosen)
// The drop-down confirms a choice before it selects it: the change brings the choice itself.
ON_CONTROL(CBN_SELCHANGE, QorUiPpEndcaps::kFirstCombo, onFirstChosen)
ON_CONTROL(CBN_SELCHANGE, QorUiPpEndcaps::kSecondCombo, onSecondChosen)
END_MESSAGE_MAP()

QorUiPpEndcaps::QorUiPpEndcaps() : QorUiPpObject(qorEdifexApp(), kTemplate, kEndcapsCaption)
{
  // Styles made while the sheet is open are not offered.
  QorDictEndcapStyle styles(qorWorkingDatabase());
  for (QorStrObjIdList& list : mEntries) {
    if (styles.isValid(true))
      styles.getNameIdList(list);
    list.insertFirst(QorRmCString(qorEdifexText(kEndcapsNone).c_str()), KyDbObjectId());
  }
}

void QorUiPpEndcaps::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kFirstCombo, mCombos[0]);
  DDX_Control(dx, kSecondCombo, mCombos[1]);
  DDX_Control(dx, kPicture, mPicture);
}

void QorUiPpEndcaps::loadFromObject(KyDbObject* object)
{
  if (isFirstObjectLoad())
    mLoadedJambs = false;
  const QorDbAnchorOpeningBaseToWall* anchor = endcapsAnchorOf(object);
  if (!anchor)
    return;
  const std::array<KyDbObjectId, 2> held = {anchor->endcapStyleId1(), anchor->endcapStyleId2()};
  endcapsCloseAnchor(object);
  // The first object with jambs sets what is shown, not the sheet's first
  // object: one without jambs has nothing to differ in.
  const bool first = !mLoadedJambs;
  mLoadedJambs = true;
  for (std::size_t i = 0; i < 2; ++i) {
    if (first)
      mIds[i] = held[i];
    else if (mVaries[i] == 0 && held[i] != mIds[i])
      mVaries[i] = 1;
  }
}

BOOL QorUiPpEndcaps::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  {
    QorRmResourceSwitch resources(qorEdifexAppName());
    mPicture.setBitmap(kPictureBitmap, 0, 0);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    QorStrObjIdList& list = mEntries[i];
    int at = 0;
    if (mVaries[i] != 0) {
      list.append(QorRmCString(kVaries), KyDbObjectId());
      list.findName(QorRmCString(kVaries), at);
    } else if (!list.findId(mIds[i], at))
      at = 0;
    mSelection[i] = at;
    std::vector<std::string> texts;
    for (int n = 0; n < list.count(); ++n) {
      QorRmCString name;
      KyDbObjectId id;
      list.getAt(n, name, id);
      texts.emplace_back(name.c_str());
    }
    qorFillComboFromList(&mCombos[i], texts);
    mCombos[i].SetCurSel(at);
  }
  return TRUE;
}

void QorUiPpEndcaps::choose(int endcap, int index)
{
  const auto i = std::size_t(endcap);
  QorRmCString name;
  KyDbObjectId id;
  if (!mEntries[i].getAt(index, name, id))
    return;
  mSelection[i] = index;
  mIds[i] = id;
  mVaries[i] = std::string(name.c_str()) == kVaries ? 1 : 0;
}

void QorUiPpEndcaps::onFirstChosen()
{
  if (const int at = mCombos[0].GetCurSel(); at >= 0)
    choose(0, at);
}

void QorUiPpEndcaps::onSecondChosen()
{
  if (const int at = mCombos[1].GetCurSel(); at >= 0)
    choose(1, at);
}

void QorUiPpEndcaps::applyToObject(KyDbObject* object)
{
  // The anchor is an object of its own: the sheet's write open of the placed
  // object does not make it writable. Within the sheet's transaction it is
  // opened through that transaction, which also holds it open for read.
  const auto* geo = QorDbGeo::cast(object);
  if (!geo)
    return;
  KyDbObject* opened = nullptr;
  std::optional<KyDbOpenGuard<QorDbAnchorOpeningBaseToWall>> own;
  if (qorOpenObjectInTransaction(opened, geo->anchorId(), KyDbOpenMode::eForWrite) != Kymo::eOk) {
    own.emplace(geo->anchorId(), KyDbOpenMode::eForWrite);
    opened = own->get();
  }
  auto* anchor = QorDbAnchorOpeningBaseToWall::cast(opened);
  if (!anchor)
    return;
  bool changed = false;
  const std::array<KyDbObjectId, 2> held = {anchor->endcapStyleId1(), anchor->endcapStyleId2()};
  for (std::size_t i = 0; i < 2; ++i) {
    // "*VARIES*" leaves each object its own.
    if (mVaries[i] != 0 || held[i] == mIds[i])
      continue;
    changed = (i == 0 ? anchor->setEndcapStyleId1(mIds[i]) : anchor->setEndcapStyleId2(mIds[i])) ==
                  Kymo::eOk ||
              changed;
  }
  if (changed)
    object->assertWriteEnabled();
}

bool QorUiPpEndcaps::hasVaryingValues(int)
{
  return mVaries[0] != 0 || mVaries[1] != 0;
}
