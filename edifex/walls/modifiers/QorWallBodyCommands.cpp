// QorWallBodyCommands.cpp - "QorWallBody", "QorWallBodyRestore" and
// "QorWallBodyConvert".
#include "QorWallBodyCommands.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbAlloc.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyGeMatrix3d.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorImpBody.h"
#include "QorLayers.h"
#include "QorModelerDiagnostics.h"
#include "QorResourceManager.h"
#include "QorRmCString.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiDlgApplyBodyModifier.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallAdd.h"
#include "QorWallBody.h"
#include "QorWallConvert.h"
#include "QorWallPicks.h"

namespace {

constexpr unsigned kWallBodyPickWallText = 3520;
constexpr unsigned kWallBodyObjectsText = 6337;
constexpr unsigned kWallBodyNoSolidText = 4190;
constexpr unsigned kWallBodyAddedText = 3611;
constexpr unsigned kWallBodyWallsText = 6196;
constexpr unsigned kWallBodyTakeOffQuestion = 6076;
constexpr unsigned kWallBodyRestoredText = 5886;
constexpr unsigned kWallBodyConvertObjectText = 7152;
constexpr unsigned kWallBodyConvertNoSolidText = 7164;
constexpr unsigned kWallBodyConvertEraseQuestion = 7144;
constexpr QorWallKeywordRow kWallBodyConvertKeywords[] = {{7132, "Pick", 7122, 1}};
constexpr unsigned kWallBodyConvertStartText = 7137;
constexpr unsigned kWallBodyConvertEndText = 7138;
constexpr unsigned kWallBodyConvertSamePointsText = 7163;
constexpr unsigned kWallBodyConvertLineText = 7147;
constexpr unsigned kWallBodyConvertNoStyleText = 7161;
constexpr unsigned kWallBodyConvertTitleText = 7166;
constexpr unsigned kWallBodyConvertLabelText = 7149;

void wallBodyPrintCount(unsigned text, int count)
{
  std::string message;
  QorResourceManager::formatString(message, qorEdifexAppName(), text, count);
  kyutPrintf("%s", message.c_str());
}

/// The solid carried by `matrix`; none for no solid.
std::optional<Formix::Body> wallBodyCarried(Formix::Body body, const KyGeMatrix3d& matrix)
{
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

/// The object's solid carried by `matrix`; none when it gives none.
std::optional<Formix::Body> wallBodySolidOf(KyDbObjectId object, const KyGeMatrix3d& matrix)
{
  return wallBodyCarried(qorInterferenceBody(object), matrix);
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
  // Read only: the style's writable overload answers none.
  if (const QorWallStyleComp* first = std::as_const(*style).componentAt(0))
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
/// the first, each modifier taken off when `takeOff` once its solid is in the
/// drawing; how many were made.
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
    qorApplyDefaultLayerKey(element.get());
    KyDbObjectId id;
    // A solid that did not reach the drawing stays in the wall.
    if (qorAppendToCurrentSpaceOf(std::move(element), id, wall.database()) != Kymo::eOk)
      continue;
    if (takeOff)
      wall.removeBodyModifier(i);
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
  // Shown highlighted while the objects are picked.
  qorHighlightWall(*wallId);
  QorUiPrEntitySet select(qorEdifexText(kWallBodyObjectsText).c_str());
  const int answered = select.acquire();
  qorUnhighlightWall(*wallId);
  if (answered != kQorPromptValue)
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

namespace {

/// Where the new wall runs: from a start to an end point, or along a
/// picked line or arc.
struct WallBodyConvertPath {
  KyGePoint3d start, end;
  KyDbObjectId linework;
};

/// The end point, asked again while it is the start; none when not given.
std::optional<KyGePoint3d> wallBodyConvertEnd(const KyGePoint3d& start)
{
  for (;;) {
    QorUiPrPoint askEnd(qorEdifexText(kWallBodyConvertEndText).c_str(), nullptr);
    askEnd.setBasePoint(qorWorldToUcsPoint(start));
    if (askEnd.acquire() != kQorPromptValue)
      return std::nullopt;
    const KyGePoint3d end = qorUcsToWorldPoint(askEnd.point());
    if (!end.isEqualTo(start))
      return end;
    qorEdifexPrint(kWallBodyConvertSamePointsText);
  }
}

/// Two points, or with "Pick" a line or an arc; none when not given.
std::optional<WallBodyConvertPath> wallBodyConvertAskPath()
{
  const QorWallKeywords keywords(kWallBodyConvertKeywords);
  QorUiPrPoint askStart(qorEdifexText(kWallBodyConvertStartText, keywords.options()).c_str(),
                        keywords.accepted().c_str());
  const int answered = askStart.acquire();
  if (answered == kQorPromptValue) {
    const KyGePoint3d start = qorUcsToWorldPoint(askStart.point());
    const std::optional<KyGePoint3d> end = wallBodyConvertEnd(start);
    if (!end)
      return std::nullopt;
    return WallBodyConvertPath{start, *end, {}};
  }
  if (answered != kQorPromptKeyword)
    return std::nullopt;
  QorUiPrEntity pick(qorEdifexText(kWallBodyConvertLineText).c_str(), nullptr);
  pick.addClass(KyDbLine::desc(), 1);
  pick.addClass(KyDbArc::desc(), 1);
  if (pick.acquire() != kQorPromptValue)
    return std::nullopt;
  return WallBodyConvertPath{{}, {}, pick.objectId()};
}

/// The drawing's wall styles of exactly one component.
void wallBodyConvertStyles(KyDbDatabase* db, QorStrObjIdList& single)
{
  QorStrObjIdList all(false);
  // Made with its standard style when missing, as for every new wall.
  if (QorDictWallStyle styles(db); styles.isValid())
    styles.getNameIdList(all);
  for (int i = 0; i < all.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    all.getAt(i, name, id);
    if (KyDbOpenGuard<QorDbWallStyle> style(id, KyDbOpenMode::eForRead);
        style && style->componentCount() == 1)
      single.append(name, id);
  }
}

/// The wall of the prototype along the path; none when the path gives none.
std::unique_ptr<QorDbWall> wallBodyConvertWall(const QorDbWall& prototype,
                                               const WallBodyConvertPath& path)
{
  if (path.linework.isNull()) {
    std::unique_ptr<QorDbWall> wall(static_cast<QorDbWall*>(prototype.clone()));
    const KyGeVector3d along = path.end - path.start;
    if (!wall || wall->setLine(path.start, path.end,
                               along.crossProduct(along.perpVector()).normal()) != Kymo::eOk)
      return nullptr;
    return wall;
  }
  KyDbOpenGuard<KyDbEntity> linework(path.linework, KyDbOpenMode::eForRead);
  if (!linework)
    return nullptr;
  std::vector<std::unique_ptr<QorDbWall>> walls = qorWallsFromLinework(*linework, prototype);
  return walls.empty() ? nullptr : std::move(walls.front());
}

/// The replacing body modifier of the style's only component, the solid in
/// the wall's coordinates.
bool wallBodyConvertReplace(QorDbWall& wall, const Formix::Body& solid)
{
  KyGeMatrix3d toWall;
  wall.getInverseEcs(toWall);
  std::optional<Formix::Body> carried = wallBodyCarried(solid, toWall);
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  const QorWallStyleComp* only = style ? std::as_const(*style).componentAt(0) : nullptr;
  if (!carried || !only)
    return false;
  QorWallBodyModifier modifier;
  modifier.componentId = only->id();
  modifier.operation = QorWallBodyModifier::kReplace;
  modifier.solid = QorWallSolid(*carried);
  return wall.addBodyModifier(modifier) == Kymo::eOk;
}

} // namespace

void qorWallBodyConvertCommand()
{
  QorUiPrEntity pick(qorEdifexText(kWallBodyConvertObjectText).c_str(), nullptr);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId object = pick.objectId();
  const Formix::Body solid = qorInterferenceBody(object);
  if (solid.isNull()) {
    qorEdifexPrint(kWallBodyConvertNoSolidText);
    return;
  }
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kWallBodyConvertEraseQuestion).c_str(), erase) !=
      kQorPromptValue)
    return;
  const std::optional<WallBodyConvertPath> path = wallBodyConvertAskPath();
  if (!path)
    return;
  KyDbDatabase* db = qorWorkingDatabase();
  QorStrObjIdList styles(false);
  wallBodyConvertStyles(db, styles);
  if (styles.count() == 0) {
    qorEdifexPrint(kWallBodyConvertNoStyleText);
    return;
  }
  QorDbWall prototype;
  qorPrepareWallTemplate(prototype, db);
  // The default style when it has one component, else the first that has.
  KyDbObjectId preselected = prototype.styleId();
  if (int at = 0; !styles.findId(preselected, at)) {
    QorRmCString name;
    styles.getAt(0, name, preselected);
  }
  QorUiDlgGenericDefId dialog(nullptr, styles, preselected, false);
  dialog.setCaption(qorEdifexText(kWallBodyConvertTitleText));
  dialog.setLabel(qorEdifexText(kWallBodyConvertLabelText));
  if (dialog.DoModal() != IDOK || dialog.getSelectedId().isNull())
    return;
  prototype.setStyleId(dialog.getSelectedId());
  std::unique_ptr<QorDbWall> wall = wallBodyConvertWall(prototype, *path);
  if (!wall || !wallBodyConvertReplace(*wall, solid))
    return;

  qorApplyDefaultLayerKey(wall.get());
  KyDbObjectId id;
  if (qorAppendToCurrentSpaceOf(std::move(wall), id, db) != Kymo::eOk || erase == 0)
    return;
  for (const KyDbObjectId& gone : {object, path->linework})
    if (KyDbOpenGuard<KyDbEntity> entity(gone, KyDbOpenMode::eForWrite); entity)
      entity->erase();
}
