// QorWallBodyCommands.cpp - "QorWallBody" and "QorWallBodyRestore".
#include "QorWallBodyCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbAlloc.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorImpBody.h"
#include "QorLayers.h"
#include "QorModelerDiagnostics.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiDlgApplyBodyModifier.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallBody.h"
#include "QorWallPicks.h"

namespace {

constexpr unsigned kWallBodyPickWallText = 3520;
constexpr unsigned kWallBodyObjectsText = 6337;
constexpr unsigned kWallBodyNoSolidText = 4190;
constexpr unsigned kWallBodyAddedText = 3611;
constexpr unsigned kWallBodyWallsText = 6196;
constexpr unsigned kWallBodyTakeOffQuestion = 6076;
constexpr unsigned kWallBodyRestoredText = 5886;

void wallBodyPrintCount(unsigned text, int count)
{
  std::string message;
  QorResourceManager::formatString(message, qorEdifexAppName(), text, count);
  kyutPrintf("%s", message.c_str());
}

/// The object's solid carried by `matrix`; none when it gives none.
std::optional<Formix::Body> wallBodySolidOf(KyDbObjectId object, const KyGeMatrix3d& matrix)
{
  Formix::Body body = qorInterferenceBody(object);
  if (body.isNull())
    return std::nullopt;
  try {
    body.transform(qorToTransf3d(matrix));
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return std::nullopt;
  }
  return body;
}

/// The modifier the dialog set up for the wall's objects; none when it was
/// not ended with OK. `erase` tells whether the objects go afterwards.
std::optional<QorWallBodyModifier> wallBodyAskModifier(KyDbObjectId wallId, bool oneObject,
                                                       bool& erase)
{
  KyDbObjectId styleId;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    if (!wall)
      return std::nullopt;
    styleId = wall->styleId();
  }
  KyDbOpenGuard<QorDbWallStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return std::nullopt;
  QorWallBodyModifier made;
  made.operation = QorWallBodyModifier::kAdditiveWall;
  if (const QorWallStyleComp* first = style->componentAt(0))
    made.componentId = first->id();
  QorUiDlgApplyBodyModifier dialog(nullptr, &made, style.get(), oneObject);
  if (dialog.DoModal() != IDOK)
    return std::nullopt;
  erase = dialog.eraseObjects != 0;
  return made;
}

/// The objects whose solids the wall took in, each as a copy of `made`.
KyDbObjectIdArray wallBodyTakeIn(KyDbObjectId wallId, const KyDbObjectIdArray& objects,
                                 const QorWallBodyModifier& made)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return {};
  KyGeMatrix3d toWall;
  wall->getInverseEcs(toWall);
  KyDbObjectIdArray gave;
  for (const KyDbObjectId& object : objects) {
    std::optional<Formix::Body> solid = wallBodySolidOf(object, toWall);
    if (!solid) {
      qorEdifexPrint(kWallBodyNoSolidText);
      continue;
    }
    QorWallBodyModifier modifier = made;
    modifier.solid = QorWallSolid(*solid);
    if (wall->addBodyModifier(modifier) == Kymo::eOk)
      gave.push_back(object);
  }
  return gave;
}

/// A free-form mass element of the solid, carried by `matrix` into the world.
std::unique_ptr<QorDbMassElem> wallBodyElement(const Formix::Body& solid,
                                               const KyGeMatrix3d& matrix, KyDbDatabase* db)
{
  auto element = std::make_unique<QorDbMassElem>();
  element->setDatabaseDefaults(db);
  if (element->setShapeType(kQorMassElemFreeForm) != Kymo::eOk ||
      element->setBody(solid, false) != Kymo::eOk || element->transformBy(matrix) != Kymo::eOk)
    return nullptr;
  return element;
}

/// The wall's solids as mass elements in the current space, from the last to
/// the first, each modifier taken off when `takeOff`; how many were made.
int wallBodyGiveBack(QorDbWall& wall, bool takeOff)
{
  KyGeMatrix3d toWorld;
  wall.getEcs(toWorld);
  int made = 0;
  for (int i = wall.bodyModifiers().count() - 1; i >= 0; --i) {
    const Formix::Body* solid = wall.bodyModifiers().at(i)->solid.body();
    if (!solid)
      continue;
    std::unique_ptr<QorDbMassElem> element = wallBodyElement(*solid, toWorld, wall.database());
    if (!element)
      continue;
    if (takeOff)
      wall.removeBodyModifier(i);
    qorApplyDefaultLayerKey(element.get());
    KyDbObjectId id;
    if (qorAppendToCurrentSpaceOf(std::move(element), id, wall.database()) == Kymo::eOk)
      ++made;
  }
  return made;
}

} // namespace

void qorWallBodyCommand()
{
  const std::optional<KyDbObjectId> wallId = qorPickWall(kWallBodyPickWallText);
  if (!wallId)
    return;
  QorUiPrEntitySet select(qorEdifexText(kWallBodyObjectsText).c_str());
  if (select.acquire() != kQorPromptValue)
    return;
  KyDbObjectIdArray objects = select.objectIds();
  std::erase(objects, *wallId);
  if (objects.empty())
    return;
  bool erase = false;
  const std::optional<QorWallBodyModifier> made =
      wallBodyAskModifier(*wallId, objects.size() == 1, erase);
  if (!made)
    return;
  const KyDbObjectIdArray gave = wallBodyTakeIn(*wallId, objects, *made);
  // Only what the wall took in goes: an object that gave no solid is kept.
  if (erase)
    for (const KyDbObjectId& object : gave)
      if (KyDbOpenGuard<KyDbEntity> entity(object, KyDbOpenMode::eForWrite); entity)
        entity->erase();
  wallBodyPrintCount(kWallBodyAddedText, int(gave.size()));
}

void qorWallBodyRestoreCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kWallBodyWallsText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int takeOff = 1;
  if (qorAskYesNo(qorEdifexText(kWallBodyTakeOffQuestion).c_str(), takeOff, 1) != kQorPromptValue)
    return;
  int made = 0;
  for (const KyDbObjectId& id : select.objectIds()) {
    KyDbOpenGuard<QorDbWall> wall(id, takeOff ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
    if (wall)
      made += wallBodyGiveBack(*wall, takeOff != 0);
  }
  wallBodyPrintCount(kWallBodyRestoredText, made);
}
