// QorGenericDbObject.cpp - the family operations of any drawing object.
#include "QorGenericDbObject.h"

#include "KyDb2dPolyline.h"
#include "KyDbBlockReference.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorCoreTexts.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorScaleInfo.h"

namespace {
// Number of the message text that getClassDisplayName gives for an object whose class is KyDbCurve
// itself and has no DXF name.
constexpr unsigned kCurveText = 13548;
} // namespace

// Both family bases share their operations; `call` runs on whichever is held.
#define QOR_GENERIC(CALL, NONE)                                                                    \
  if (mObject)                                                                                     \
    return mObject->CALL;                                                                          \
  if (mEntity)                                                                                     \
    return mEntity->CALL;                                                                          \
  return NONE

bool QorGenericDbObject::setObject(const KyDbObject* object, bool strict)
{
  // All three pointers are cleared before the search, so at most one is set afterwards. The
  // forwarding methods test them in turn and rely on that, also when one holder is used for
  // several objects.
  mObject = nullptr;
  mEntity = nullptr;
  mPlain = nullptr;
  // The const is dropped because the held pointers also serve operations that change the object,
  // such as setDescription and scaleBy. Those are const methods of the holder, so its constness
  // says nothing about the object.
  auto* held = const_cast<KyDbObject*>(object);
  // The two family bases are apart, so one walk up the classes finds the one
  // the object derives from, if any.
  const KyRxClass* objectBase = QorDbObject::desc();
  const KyRxClass* entityBase = QorDbEntity::desc();
  // A null object never enters the loop and leaves all three pointers null, the state in which the
  // forwarding methods give their fallback answers.
  for (const KyRxClass* cls = object ? object->isA() : nullptr; cls; cls = cls->myParent()) {
    if (cls == objectBase) {
      mObject = static_cast<QorDbObject*>(held);
      return true;
    }
    if (cls == entityBase) {
      mEntity = static_cast<QorDbEntity*>(held);
      return true;
    }
  }
  // A plain object is held even when `strict` makes the answer false, so scaleBy and
  // getClassDisplayName still reach it.
  mPlain = held;
  return !strict;
}

KyDbObject* QorGenericDbObject::object() const
{
  if (mPlain)
    return mPlain;
  if (mObject)
    return mObject;
  return mEntity;
}

Kymo::ErrorStatus QorGenericDbObject::message(const KyDbObject* sender, int messageKind,
                                              int relationKind) const
{
  QOR_GENERIC(message(sender, messageKind, relationKind), Kymo::eOk);
}

void QorGenericDbObject::getReferences(QorObjReferenceMap& map) const
{
  // The macro always ends in a return with a value; void() gives it one that a void method may
  // return.
  QOR_GENERIC(getReferences(map), void());
}

int QorGenericDbObject::purgeReferences(int& count, void* arg) const
{
  QOR_GENERIC(purgeReferences(count, arg), 0);
}

namespace {
// Handles what has no scaling of its own. A kind that needs nothing answers eOk, not an error, so
// a caller can run over mixed objects without sorting them first.
Kymo::ErrorStatus scalePlainObject(KyDbObject& object, const QorScaleInfo& scale)
{
  if (auto* block = KyDbBlockTableRecord::cast(&object)) {
    // A block whose origin is at kOrigin is left untouched, so setOrigin is not called for it.
    if (block->origin() == KyGePoint3d::kOrigin)
      return Kymo::eOk;
    return block->setOrigin(KyGePoint3d(block->origin()).transformBy(scale.matrix));
  }
  auto* entity = KyDbEntity::cast(&object);
  // Objects that are no entities have no geometry here to transform. Vertices are passed over
  // because transforming their polyline already moves them; doing both would scale them twice.
  if (!entity || KyDbVertex::cast(entity))
    return Kymo::eOk;
  auto* reference = KyDbBlockReference::cast(entity);
  if (!reference)
    return entity->transformBy(scale.matrix);
  // Attributes belong to the reference and not to its block's content, so they are transformed one
  // by one. One that can't be opened for write is skipped without failing the whole.
  KyDbIdIterator attributes = reference->attributeIterator();
  for (attributes.start(); !attributes.done(); attributes.step())
    if (KyDbOpenGuard<KyDbEntity> attribute(attributes.objectId(), KyDbOpenMode::eForWrite);
        attribute)
      attribute->transformBy(scale.matrix);
  // Only the place moves: the block's own content is scaled with the block.
  return reference->setPosition(KyGePoint3d(reference->position()).transformBy(scale.matrix));
}
} // namespace

Kymo::ErrorStatus QorGenericDbObject::scaleBy(const QorScaleInfo& scale) const
{
  // The fallback runs only when neither family pointer is set: a plain object goes to
  // scalePlainObject, an empty holder answers eInvalidInput.
  QOR_GENERIC(scaleBy(scale), mPlain ? scalePlainObject(*mPlain, scale) : Kymo::eInvalidInput);
}

const std::string* QorGenericDbObject::description() const
{
  // Written out because the address of the returned string is needed, so that null can stand for
  // no family object.
  if (mObject)
    return &mObject->description();
  return mEntity ? &mEntity->description() : nullptr;
}

Kymo::ErrorStatus QorGenericDbObject::setDescription(const char* text) const
{
  QOR_GENERIC(setDescription(text), mPlain ? Kymo::eNotApplicable : Kymo::eInvalidInput);
}

int QorGenericDbObject::overrideCount() const
{
  QOR_GENERIC(overrideCount(), 0);
}

Kymo::ErrorStatus QorGenericDbObject::addOverride(std::unique_ptr<QorImpObj> override) const
{
  // The expansion names the move twice, but each sits on its own returning branch, so it happens
  // at most once. With no family object the override is destroyed with the parameter.
  QOR_GENERIC(addOverride(std::move(override)), Kymo::eInvalidInput);
}

QorImpObj* QorGenericDbObject::getOverride(int index) const
{
  QOR_GENERIC(getOverride(index), nullptr);
}

// Ownership of the override passes to the caller, while getOverride only lends a pointer.
std::unique_ptr<QorImpObj> QorGenericDbObject::detachOverride(int index) const
{
  QOR_GENERIC(detachOverride(index), nullptr);
}

Kymo::ErrorStatus QorGenericDbObject::deleteOverride(int index) const
{
  QOR_GENERIC(deleteOverride(index), Kymo::eInvalidInput);
}

bool QorGenericDbObject::isNewObject() const
{
  QOR_GENERIC(isNewObject(), false);
}

void QorGenericDbObject::setReferencesChanged() const
{
  QOR_GENERIC(setReferencesChanged(), void());
}

bool QorGenericDbObject::referencesChanged() const
{
  QOR_GENERIC(referencesChanged(), false);
}

void QorGenericDbObject::updateRelationGraph() const
{
  QOR_GENERIC(updateRelationGraph(), void());
}

Kymo::ErrorStatus QorGenericDbObject::getComponentIds(std::vector<int>& indices,
                                                      std::vector<std::string>& names,
                                                      KyDbObjectIdArray& ids) const
{
  QOR_GENERIC(getComponentIds(indices, names, ids), Kymo::eInvalidInput);
}

Kymo::ErrorStatus QorGenericDbObject::setComponentIds(const std::vector<int>& indices,
                                                      const KyDbObjectIdArray& ids) const
{
  QOR_GENERIC(setComponentIds(indices, ids), Kymo::eInvalidInput);
}

void QorGenericDbObject::setDatabaseDefaults(KyDbDatabase* database) const
{
  // The entity base takes this under another method name, so the macro can't serve both.
  if (mObject)
    mObject->setDatabaseDefaults(database);
  else if (mEntity)
    mEntity->subSetDatabaseDefaults(database);
}

void QorGenericDbObject::setObjectDefaults(KyDbDatabase* database) const
{
  QOR_GENERIC(setObjectDefaults(database), void());
}

void QorGenericDbObject::getClassDisplayName(std::string& name) const
{
  if (mObject)
    mObject->getClassDisplayName(name);
  else if (mEntity)
    mEntity->getClassDisplayName(name);
  // After a family call mPlain is null, so the method ends here. With nothing held `name` keeps
  // what the caller put in.
  if (!mPlain)
    return;
  // The DXF name comes first. The curve test compares the exact class, so a class derived from
  // KyDbCurve without a DXF name gets its own class name.
  const KyRxClass* cls = mPlain->isA();
  if (!cls->dxfName().empty())
    name = cls->dxfName();
  else if (cls == KyDbCurve::desc())
    name = qorCoreMessage(kCurveText);
  else
    name = cls->name();
}

#undef QOR_GENERIC
