// QorGridAssemblyEditGrips.cpp - grid edit grips and their factory.
#include "QorGridAssemblyEditGrips.h"

#include <algorithm>
#include <set>

#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorInplaceEditor.h"

namespace {
/// The grid editor of the assembly, open as asked; null when none.
KyDbOpenGuard<QorDbGridAssemblyGridEditor> editorOf(KyDbObjectId assembly, KyDbOpenMode mode)
{
  KyDbObjectId editorId;
  qorGetInplaceEditorForObject(assembly, editorId);
  return KyDbOpenGuard<QorDbGridAssemblyGridEditor>(editorId, mode);
}

// The function-local static is built on the first call and shared by every factory. It starts
// empty, which createGrips reads as nothing to add.
QorGridEditGripEquip& gripEquip()
{
  static QorGridEditGripEquip equip;
  return equip;
}

// Holds bare class pointers, compared by address, so an entry must be erased while its class
// descriptor still exists.
std::set<const KyRxClass*>& servedElsewhere()
{
  static std::set<const KyRxClass*> classes;
  return classes;
}
} // namespace

void QorGripFactoryGridEdit::setGripEquip(QorGridEditGripEquip equip)
{
  gripEquip() = std::move(equip);
}

void QorGripFactoryGridEdit::setServedElsewhere(const KyRxClass* entityClass, bool elsewhere)
{
  // A set keeps one entry per class: inserting a class twice still takes a single erase to undo,
  // and erasing an absent class does nothing.
  if (elsewhere)
    servedElsewhere().insert(entityClass);
  else
    servedElsewhere().erase(entityClass);
}

QorGripGridEdit::QorGripGridEdit(QorGripFactory* factory, const KyDbEntity* entity, int index,
                                 const KyGePoint3d& at)
    : QorGrip(factory, entity), mIndex(index)
{
  setGripPoint(at);
}

const QorGripData* QorGripGridEdit::gripData() const
{
  // Static because callers get its address: the one object is shared by all grips of this class
  // and outlives each of them.
  static QorGripData data(0, 2, 1,
                          QorGripData::kEnabledByDefault | QorGripData::kStretchGrip |
                              QorGripData::kDisableModeKeywords | QorGripData::kGetterOnly);
  return &data;
}

Kymo::ErrorStatus QorGripGridEdit::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  if (!entity)
    return Kymo::eInvalidInput;
  auto editor = editorOf(entity->objectId(), KyDbOpenMode::eForWrite);
  if (!editor)
    return editor.status();
  QorImpGridAssemblyGridEditor& data = *editor->gridEditor();
  // The dot product keeps only the part of the drag along the division. With direction (1, 0, 0),
  // an offset of (3, 4, 0) moves the grip by 3, and a sideways drag of (0, 4, 0) by 0.
  return data.moveGrip(mIndex, offset.dotProduct(data.divisionDirection()));
}

QorGripGridEditBay::QorGripGridEditBay(QorGripFactory* factory, const KyDbEntity* entity, Mode mode,
                                       const KyGePoint3d& at)
    : QorGrip(factory, entity), mMode(mode)
{
  setGripPoint(at);
}

const QorGripData* QorGripGridEditBay::gripData() const
{
  static QorGripData data(1, 2, 1,
                          QorGripData::kEnabledByDefault | QorGripData::kActionGrip |
                              QorGripData::kSkipWhenMultipleHot |
                              QorGripData::kDisableModeKeywords);
  return &data;
}

Kymo::ErrorStatus QorGripGridEditBay::hotGrip(int)
{
  // No entity is passed to a click, so the editor is found through the grip's own object id.
  auto editor = editorOf(objectId(), KyDbOpenMode::eForWrite);
  if (!editor)
    return editor.status();
  if (auto es = editor->gridEditor()->changeBayCount(mMode == kAddBay ? 1 : -1); es != Kymo::eOk)
    return es;
  return Kymo::eHandledGripClick;
}

QorGripFactoryGridEdit::QorGripFactoryGridEdit(std::string moduleName)
    : QorGripFactory(std::move(moduleName), QorDbGridAssembly::desc(), true)
{
  setEditState(std::make_unique<QorEditStateGripEditGridGridAssembly>());
}

Kymo::ErrorStatus QorGripFactoryGridEdit::createGrips(KyDbEntity* entity, double gripSize,
                                                      const KyGeVector3d&,
                                                      QorGripPointArray2& grips)
{
  if (!QorDbGridAssembly::cast(entity))
    return Kymo::eNotThatKindOfClass;
  // Leaves `grips` untouched and still answers eOk, so the other module's grips are the only ones
  // these entities get.
  if (std::ranges::any_of(servedElsewhere(),
                          [entity](const KyRxClass* cls) { return entity->isKindOf(cls); }))
    return Kymo::eOk;
  const auto editor = editorOf(entity->objectId(), KyDbOpenMode::eForRead);
  // Having no editor to open is no error here, whereas a drag or click returns the guard's status.
  if (!editor)
    return Kymo::eOk;
  const QorImpGridAssemblyGridEditor& data = *editor->gridEditor();
  const std::vector<KyGePoint3d> points = data.gripPoints();
  // The bay grips stand two grip sizes off the line they sit by.
  const std::vector<KyGePoint3d> bays = data.bayGripPoints(2.0 * gripSize);
  // One index runs over both lists. With 4 points and 2 bays, i = 0 to 3 make division grips, i =
  // 4 gives Mode 0 (add) and i = 5 gives Mode 1 (remove), so the order of `bays` must match the
  // enum.
  for (std::size_t i = 0; i < points.size() + bays.size(); ++i) {
    std::shared_ptr<QorGrip> grip;
    if (i < points.size())
      grip = std::make_shared<QorGripGridEdit>(this, entity, int(i), points[i]);
    else
      grip = std::make_shared<QorGripGridEditBay>(
          this, entity, QorGripGridEditBay::Mode(i - points.size()), bays[i - points.size()]);
    // Must run before the push below, which moves the pointer out and leaves `grip` null.
    if (const QorGridEditGripEquip& equip = gripEquip())
      equip(*grip, int(i), data);
    grips.push_back(std::move(grip));
  }
  return Kymo::eOk;
}
