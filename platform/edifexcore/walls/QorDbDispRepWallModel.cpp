// QorDbDispRepWallModel.cpp - the wall model representation, its display
// properties and their filing.
#include "QorDbDispRepWallModel.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorDispCompArray.h"
#include "QorDispCompPairs.h"
#include "QorEdifexCoreApp.h"
#include "QorFilingConvention.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"
#include "QorWallBody.h"
#include "QorWallModifierShape.h"
#include "QorWallPlanCache.h"

// Keeps, files and draws the model display of walls: a property object holds one entity display
// component per style component index, and a representation streams each wall solid under the
// component of its index. The inherited beginDraw puts the wall and its opened properties into the
// draw data, drawGeometry here reads both, and the inherited endDraw closes them. Both filing
// formats put the base class data and the class version ahead of the components and the option, so
// writer and reader have to change together. A solid with no display component of its own is still
// drawn.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsWallModel, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsWallModel; }, "QOR_DISP_PROPS_WALL_MODEL",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsWallModel, QorDbDispProps, gQorEdifexCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepWallModel, QorDbDispRepWallPlan, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepWallModel; }, "QOR_DISP_REP_WALL_MODEL",
    kQorEdifexCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepWallModel, QorDbDispRepWallPlan, gQorEdifexCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepWallModel, QorDbDispRepWallPlan)

namespace {

/// The model category of display representations.
constexpr int kQorWallModelCategory = 2;

/// An entity component for each style component, none a hatch.
bool fitsWallModelSlots(const QorImpArray& array)
{
  // Tests that no slot holds a hatch, so an entity, hatch, entity array in the manner of the plan
  // properties fails at index 1. An empty array passes.
  for (int i = 0; i < array.count(); ++i)
    if (!QorDispCompEnt::cast(array.at(i)) || QorDispCompHatch::cast(array.at(i)))
      return false;
  return true;
}

} // namespace

QorDbDispPropsWallModel::QorDbDispPropsWallModel() : mComponents(std::make_unique<QorImpArray>())
{
  mComponents->setName(kQorDispCompArrayName);
  mComponents->setOwnerObject(this);
}

Kymo::ErrorStatus QorDbDispPropsWallModel::setComponentCount(int count)
{
  // Both 0 and 65535 pass; -1 and 65536 are refused before the object is asked for write access.
  if (count < 0 || count > 0xFFFF)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The list only grows here: with 3 components kept, a count of 5 appends two and a count of 2
  // leaves all 3. Taking one out is the work of removeComponentAt.
  while (componentCount() < count)
    mComponents->append(std::make_unique<QorDispCompEnt>());
  return Kymo::eOk;
}

QorDispCompEnt* QorDbDispPropsWallModel::entityAt(int component) const
{
  if (component < 0 || component >= componentCount())
    return nullptr;
  return QorDispCompEnt::cast(mComponents->at(component));
}

Kymo::ErrorStatus QorDbDispPropsWallModel::insertComponentAt(int component)
{
  // A group here is one entity, hence the group size 1 in this and the next two methods; the plan
  // properties use groups of 2.
  std::vector<std::unique_ptr<QorImpObj>> entity;
  entity.push_back(std::make_unique<QorDispCompEnt>());
  return qorInsertDispCompGroup(*mComponents, 1, component, std::move(entity));
}

Kymo::ErrorStatus QorDbDispPropsWallModel::removeComponentAt(int component)
{
  return qorRemoveDispCompGroup(*mComponents, 1, component);
}

Kymo::ErrorStatus QorDbDispPropsWallModel::swapComponents(int first, int second)
{
  return qorSwapDispCompGroups(*mComponents, 1, first, second);
}

void QorDbDispPropsWallModel::getDispComponents(std::vector<std::string>& names,
                                                std::vector<QorDispComp*>& components) const
{
  for (int i = 0; i < componentCount(); ++i) {
    // Names count from 1 while indices count from 0, so "Component 1" is entityAt(0). Both lists
    // grow by one in each pass, which keeps name and component at matching positions.
    names.push_back("Component " + std::to_string(i + 1));
    components.push_back(entityAt(i));
  }
}

Kymo::ErrorStatus QorDbDispPropsWallModel::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  if (auto es = mComponents->qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The option comes after the components because a version 40 record ends with them.
  filer->writeInt32(mModelFlag ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsWallModel::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // Two exits share this return: a failed array gives its error, and a version 40 record gives eOk
  // with mModelFlag left as it was, since no option follows.
  if (auto es = qorQdfInCheckedArray(filer, this, mComponents, fitsWallModelSlots,
                                     "wall model display components are damaged");
      es != Kymo::eOk || version < 41)
    return es;
  std::int32_t flag = 0;
  if (filer->readInt32(&flag) != Kymo::eOk)
    return filer->filerStatus();
  // The writer files only 0 or 1, so a 2 here means the record is damaged or read out of step.
  if (flag != 0 && flag != 1)
    return qorQdfFail(filer, Kymo::eInvalidInput, "wall model display options are damaged");
  mModelFlag = flag != 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsWallModel::setModelFlag(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mModelFlag = on;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsWallModel::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsWallModel", kCurrentVersion);
  filer->writeInt32(90, mModelFlag ? 1 : 0);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsWallModel::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsWallModel", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  // Starts from the present value, so a record without group 90 leaves the option unchanged.
  bool flag = mModelFlag;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != 90)
      return qorDxfInCheckedArray(filer, item, this, mComponents, fitsWallModelSlots, arrayStatus);
    flag = item.asInt() != 0;
    return true;
  });
  // The array reader reports its failure through arrayStatus, which is looked at before the status
  // of the group loop so that the array's own error is the one passed on.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es == Kymo::eOk)
    mModelFlag = flag;
  return es;
}

const KyRxClass* QorDbDispRepWallModel::dispPropsClass() const
{
  return QorDbDispPropsWallModel::desc();
}

Kymo::ErrorStatus QorDbDispRepWallModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kQorWallModelCategory, name);
}

void QorDbDispRepWallModel::drawModifiers(QorStreamKymo& stream, const QorDbWall& wall,
                                          const QorDbDispPropsWallModel* props) const
{
  // The style stays open for the whole loop; the loop leaves a shape with continue, never return,
  // so that closeStyle is always reached.
  QorDbWallStyle* style = wall.openStyle();
  for (const QorWallModifierShape& shape : qorWallModifierShapes(wall, style)) {
    const Formix::Body prism = shape.prism(wall.startPoint().z);
    if (prism.isNull())
      continue;
    // A missing entity means the prism is drawn plainly, while an entity that beginDispComp turns
    // down hides it. In that second case endDispComp must not be called.
    const QorDispCompEnt* entity = props ? props->entityAt(shape.component) : nullptr;
    if (entity && !beginDispComp(&stream, entity))
      continue;
    // The marker is popped only if it was pushed, and inside the component's begin and end, so the
    // two nest.
    const bool marked = stream.pushSelectionMarker(shape.marker);
    stream.body(prism, nullptr);
    if (marked)
      stream.popSelectionMarker();
    if (entity)
      endDispComp(&stream, entity);
  }
  wall.closeStyle(style);
}

int QorDbDispRepWallModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  // The cast relies on tDataClass, inherited from the plan representation, which names this data
  // class.
  auto& data = static_cast<QorDispRepTDataWallPlan&>(*base);
  if (!data.wall)
    return 0;
  const auto* props = QorDbDispPropsWallModel::cast(data.props);
  // Held while drawing: a change the draw causes can't free the solids under it.
  const std::shared_ptr<const QorWallBodies> bodies = qorWallBodies(*data.wall);
  for (const QorWallBodyPiece& piece : bodies->pieces) {
    // A negative component is shown as the first: -1 gives index 0 and marker 1000, while
    // component 2 gives marker 3000.
    const int index = piece.component < 0 ? 0 : piece.component;
    const QorDispCompEnt* entity = props ? props->entityAt(index) : nullptr;
    if (entity && !beginDispComp(stream, entity))
      continue;
    const bool marked = stream->pushSelectionMarker(kMarkerStep * (index + 1));
    stream->body(piece.body, nullptr);
    if (marked)
      stream->popSelectionMarker();
    if (entity)
      endDispComp(stream, entity);
  }
  drawModifiers(*stream, *data.wall, props);
  // The result tells that there was a wall, even if its components were all hidden.
  return 1;
}
