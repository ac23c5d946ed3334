// QorUiWshtWallAnchor.cpp - the wall anchor worksheet.
#include "QorUiWshtWallAnchor.h"

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"

namespace {

// Adapts the shared curve anchor worksheet to objects placed in walls, mainly by handing it one
// layout of control ids, text ids and a text lookup. While objects load, onEntityLoaded remembers
// the class of the first and notes whether a later one differs. captionText relies on both
// results, so it describes the whole selection only after the last object has loaded.
enum WallAnchorText : unsigned {
  kWallAnchorDoorBottom = 4351,
  kWallAnchorObjectBottom = 4348,
  kWallAnchorMixedKinds = 4355,
  kWallAnchorDoors = 4337,
  kWallAnchorOpenings = 4344,
  kWallAnchorWindows = 4357,
  kWallAnchorAssemblies = 4356,
  kWallAnchorOthers = 4354,
};

// The values are matched to the layout's members by position, so their order has to follow the
// declaration of QorCurveAnchorLayout.
const QorCurveAnchorLayout kWallAnchorLayout = {
    QorUiWshtWallAnchor::kTemplate,
    {QorUiWshtWallAnchor::kWallFlip[0], QorUiWshtWallAnchor::kWallFlip[1],
     QorUiWshtWallAnchor::kWallFlip[2]},
    {QorUiWshtWallAnchor::kWallOffset[0], QorUiWshtWallAnchor::kWallOffset[1],
     QorUiWshtWallAnchor::kWallOffset[2]},
    QorUiWshtWallAnchor::kSecondRotation,
    QorUiWshtWallAnchor::kRotation,
    QorUiWshtWallAnchor::kKindText,
    {QorUiWshtWallAnchor::kWallComboIds[0], QorUiWshtWallAnchor::kWallComboIds[1],
     QorUiWshtWallAnchor::kWallComboIds[2], QorUiWshtWallAnchor::kWallComboIds[3],
     QorUiWshtWallAnchor::kWallComboIds[4], QorUiWshtWallAnchor::kWallComboIds[5]},
    {{4350, 4343, 4339},
     {4349, 4332, 4338},
     {4342, 4333, 4345},
     {4340, 4332, 4329},
     {4330, 4331, 4352},
     {kWallAnchorDoorBottom, 4332, 4341}},
    {4334, 4335, 4336},
    4346,
    4347,
    [](unsigned id) { return qorEdifexText(id); },
};

bool wallAnchorIsDoor(const KyRxClass* cls)
{
  return cls && cls->isDerivedFrom(QorDbDoor::desc());
}

} // namespace

QorUiWshtWallAnchor::QorUiWshtWallAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtCurveAnchor(qorEdifexApp(), kWallAnchorLayout, parent, ids)
{
}

QorUiWshtWallAnchor::QorUiWshtWallAnchor(CWnd* parent, KyDbObjectId object)
    : QorUiWshtWallAnchor(parent, std::vector<KyDbObjectId>{object})
{
}

void QorUiWshtWallAnchor::onEntityLoaded(const KyDbObject& entity,
                                         const QorDbAnchorEntToCurve& anchor, bool first)
{
  QorUiWshtCurveAnchor::onEntityLoaded(entity, anchor, first);
  if (!first) {
    // Classes are compared exactly, so a derived class counts as different too. Once set, the flag
    // stays: door, door, window, door gives false, false, true, true when taken after each object.
    mClassVaries = mClassVaries || entity.isA() != mClass;
    return;
  }
  mClass = entity.isA();
  // The bottom of a door is its threshold; the first object names it.
  combo(kZJustification)
      .setThirdJustifyText(0, qorEdifexText(wallAnchorIsDoor(mClass) ? kWallAnchorDoorBottom
                                                                     : kWallAnchorObjectBottom)
                                  .c_str());
}

std::string QorUiWshtWallAnchor::captionText() const
{
  // Tested first because mClass holds only the first object's class, which would misname a mixed
  // selection.
  if (mClassVaries)
    return qorEdifexText(kWallAnchorMixedKinds);
  const std::pair<const KyRxClass*, unsigned> kinds[] = {
      {QorDbDoor::desc(), kWallAnchorDoors},
      {QorDbOpening::desc(), kWallAnchorOpenings},
      {QorDbWindow::desc(), kWallAnchorWindows},
      {QorDbWindowAssembly::desc(), kWallAnchorAssemblies}};
  // The first matching row decides. With no object loaded mClass is null, no row matches, and the
  // text for other objects is used.
  for (auto [cls, text] : kinds)
    if (mClass && mClass->isDerivedFrom(cls))
      return qorEdifexText(text);
  return qorEdifexText(kWallAnchorOthers);
}
