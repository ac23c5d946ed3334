// QorGridAssemblyEditGrips.cpp - grid edit grips and their factory.
#include "QorGridAssemblyEditGrips.h"

#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorInplaceEditor.h"

namespace {
/// The grid editor of the assembly, open as asked; null when none.
KyDbOpenGuard<QorDbGridAssemblyGridEditor> editorOf(const KyDbEntity& assembly, KyDbOpenMode mode)
{
  KyDbObjectId editorId;
  qorGetInplaceEditorForObject(assembly.objectId(), editorId);
  return KyDbOpenGuard<QorDbGridAssemblyGridEditor>(editorId, mode);
}

QorGridEditGripEquip& gripEquip()
{
  static QorGridEditGripEquip equip;
  return equip;
}
} // namespace

void QorGripFactoryGridEdit::setGripEquip(QorGridEditGripEquip equip)
{
  gripEquip() = std::move(equip);
}

QorGripGridEdit::QorGripGridEdit(QorGripFactory* factory, const KyDbEntity* entity, int index,
                                 const KyGePoint3d& at)
    : QorGrip(factory, entity), mIndex(index)
{
  setGripPoint(at);
}

const QorGripData* QorGripGridEdit::gripData() const
{
  static QorGripData data(0, 2, 1,
                          QorGripData::kEnabledByDefault | QorGripData::kStretchGrip |
                              QorGripData::kDisableModeKeywords | QorGripData::kGetterOnly);
  return &data;
}

Kymo::ErrorStatus QorGripGridEdit::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  if (!entity)
    return Kymo::eInvalidInput;
  auto editor = editorOf(*entity, KyDbOpenMode::eForWrite);
  if (!editor)
    return editor.status();
  QorImpGridAssemblyGridEditor& data = *editor->gridEditor();
  return data.moveGrip(mIndex, offset.dotProduct(data.divisionDirection()));
}

QorGripFactoryGridEdit::QorGripFactoryGridEdit(std::string moduleName)
    : QorGripFactory(std::move(moduleName), QorDbGridAssembly::desc(), true)
{
  setEditState(std::make_unique<QorEditStateGripEditGridGridAssembly>());
}

Kymo::ErrorStatus QorGripFactoryGridEdit::createGrips(KyDbEntity* entity, double,
                                                      const KyGeVector3d&,
                                                      QorGripPointArray2& grips)
{
  if (!QorDbGridAssembly::cast(entity))
    return Kymo::eNotThatKindOfClass;
  const auto editor = editorOf(*entity, KyDbOpenMode::eForRead);
  if (!editor)
    return Kymo::eOk;
  const std::vector<KyGePoint3d> points = editor->gridEditor()->gripPoints();
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto grip = std::make_shared<QorGripGridEdit>(this, entity, int(i), points[i]);
    if (const QorGridEditGripEquip& equip = gripEquip())
      equip(*grip, int(i), *editor->gridEditor());
    grips.push_back(std::move(grip));
  }
  return Kymo::eOk;
}
