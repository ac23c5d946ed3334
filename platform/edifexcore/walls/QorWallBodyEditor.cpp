// QorWallBodyEditor.cpp - the body-modifier editor: solids out to mass
// elements and back.
#include "QorWallBodyEditor.h"

#include <memory>

#include "KyDbObject.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorImpBody.h"
#include "QorImpMassElem.h"
#include "QorSpaces.h"
#include "QorWallBody.h"

// Moves the solids of a wall's body modifiers out into free-form mass elements and back again.
// createComponents makes the components, and each keeps only the index of its modifier;
// createEditEntity copies that modifier's solid into the drawing through the wall's coordinate
// system, and applyEdit brings the element's body back through the inverse. The index is the one
// link between a component and its modifier, so the order of the wall's modifiers has to stay the
// same from the first step to the last.
QOR_EDIFEX_DEFINE_CLASS(QorDbWallBodyEditor, QorDbInplaceEditor, 129, "QOR_WALL_BODY_EDITOR")
KYRX_DEFINE_MEMBERS(QorWallBodyEditorComponent, QorInplaceEditorComponent,
                    QorWallBodyEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorWallBodyEditorComponent; })
QOR_CLASS_INFO(QorWallBodyEditorComponent, QorInplaceEditorComponent, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpWallBodyEditor, QorImpInplaceEditor, 0,
                    []() -> KyRxObject* { return new QorImpWallBodyEditor; })
QOR_CLASS_INFO(QorImpWallBodyEditor, QorImpInplaceEditor, gQorEdifexCoreModule, -1, -1);

namespace {

/// The solid carried by the matrix; null when the modeller refuses.
std::optional<Formix::Body> carriedBody(Formix::Body body, const KyGeMatrix3d& matrix)
{
  // An element without a body ends here, so applyEdit returns an error and the modifier keeps the
  // solid it had.
  if (body.isNull())
    return std::nullopt;
  // The modeller reports failure by throwing; catching it here lets applyEdit answer with a status
  // like its other failures.
  try {
    body.transform(qorToTransf3d(matrix));
  } catch (Formix::ErrorCode) {
    return std::nullopt;
  }
  return body;
}

} // namespace

Kymo::ErrorStatus QorWallBodyEditorComponent::createEditEntity()
{
  const auto* wall = QorDbWall::cast(editedObject());
  const QorWallBodyModifier* modifier = wall ? wall->bodyModifiers().at(modifierIndex()) : nullptr;
  if (!modifier || !modifier->solid.body())
    return Kymo::eInvalidInput;
  KyGeMatrix3d toWorld;
  wall->getEcs(toWorld);
  auto element = std::make_unique<QorDbMassElem>();
  element->setDatabaseDefaults(wall->database());
  // The body goes in with wall coordinates and is moved afterwards, so the order matters. For an
  // unrotated wall starting at x = 10, a solid at x = 2 ends up at x = 12.
  if (element->setShapeType(kQorMassElemFreeForm) != Kymo::eOk ||
      element->setBody(*modifier->solid.body(), false) != Kymo::eOk ||
      element->transformBy(toWorld) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbObjectId id;
  if (auto es = qorAppendToCurrentSpaceOf(std::move(element), id, wall->database());
      es != Kymo::eOk)
    return es;
  // applyEdit finds the reshaped element again through this id.
  return setObjectId(id);
}

Kymo::ErrorStatus QorWallBodyEditorComponent::applyEdit()
{
  auto* wall = QorDbWall::cast(editedObject());
  const QorWallBodyModifier* held = wall ? wall->bodyModifiers().at(modifierIndex()) : nullptr;
  if (!held)
    return Kymo::eInvalidInput;
  KyGeMatrix3d toWall;
  wall->getInverseEcs(toWall);
  const std::optional<Formix::Body> solid = carriedBody(qorInterferenceBody(objectId()), toWall);
  if (!solid)
    return Kymo::eInvalidInput;
  // Working on a copy keeps the modifier's other values; the solid alone is replaced before the
  // wall takes it back.
  QorWallBodyModifier modifier = *held;
  modifier.solid = QorWallSolid(*solid);
  return wall->setBodyModifier(modifierIndex(), modifier);
}

Kymo::ErrorStatus QorImpWallBodyEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImpWallBodyEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpWallBodyEditor::createComponents()
{
  const auto* wall = QorDbWall::cast(openedEditedObject());
  if (!wall)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < wall->bodyModifiers().count(); ++i) {
    if (!wall->bodyModifiers().at(i)->solid.body())
      continue;
    auto component = std::make_unique<QorWallBodyEditorComponent>();
    // The index counts skipped modifiers too: with solids in modifiers 0 and 2 only, the two
    // components hold 0 and 2, not 0 and 1.
    component->setModifierIndex(i);
    if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
      return es;
  }
  return componentCount() > 0 ? Kymo::eOk : Kymo::eInvalidInput;
}

QorDbWallBodyEditor::QorDbWallBodyEditor()
{
  setImp(std::make_unique<QorImpWallBodyEditor>());
}
