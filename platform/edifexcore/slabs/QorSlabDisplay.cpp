// QorSlabDisplay.cpp - the slab plan properties and the plan and model
// representations of slabs and roof slabs, and their registration.
#include "QorSlabDisplay.h"

#include <cmath>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorDbSlabBase.h"
#include "QorDispCompArray.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

// Stores the display settings of a slab plan and draws slabs either in plan or as solids. The plan
// properties own a fixed array of two components, an outline and a hatch, and both readers pass
// the array through one shape check. A plan draw runs beginDraw, drawGeometry and endDraw in that
// order, sharing a data object that holds the slab and its opened properties. The model draw does
// without that data and takes the solid from the stream's current object. Roof slabs derive from
// the slab classes and mainly change which classes they name.
#define QOR_SLAB_DISPLAY_CLASS(CLASS, BASE, DXFNAME)                                               \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,                 \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);

QOR_SLAB_DISPLAY_CLASS(QorDbDispPropsSlabPlan, QorDbDispProps, "QOR_DISP_PROPS_SLAB_PLAN")
QOR_SLAB_DISPLAY_CLASS(QorDbDispPropsRoofSlabPlan, QorDbDispPropsSlabPlan,
                       "QOR_DISP_PROPS_ROOFSLAB_PLAN")
QOR_SLAB_DISPLAY_CLASS(QorDbDispRepSlabPlan, QorDbDispRep, "QOR_DISP_REP_SLAB_PLAN")
QOR_SLAB_DISPLAY_CLASS(QorDbDispRepRoofSlabPlan, QorDbDispRepSlabPlan, "QOR_DISP_REP_ROOFSLAB_PLAN")
QOR_SLAB_DISPLAY_CLASS(QorDbDispRepSlabModel, QorDbDispRep, "QOR_DISP_REP_SLAB_MODEL")
QOR_SLAB_DISPLAY_CLASS(QorDbDispRepRoofSlabModel, QorDbDispRepSlabModel,
                       "QOR_DISP_REP_ROOFSLAB_MODEL")
#undef QOR_SLAB_DISPLAY_CLASS
KYRX_DEFINE_MEMBERS(QorDispRepTDataSlab, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataSlab; })
QOR_CLASS_INFO(QorDispRepTDataSlab, QorDispRepTData, gQorEdifexCoreModule, -1, -1);
// None of these five classes has data members of its own, so the macro supplies their four filing
// methods. QorDbDispPropsSlabPlan does have members and files them by hand below.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispPropsRoofSlabPlan, QorDbDispPropsSlabPlan)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepSlabPlan, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepRoofSlabPlan, QorDbDispRepSlabPlan)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepSlabModel, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepRoofSlabModel, QorDbDispRepSlabModel)

namespace {

/// The category numbers the manager names plan and model representations by.
constexpr int kSlabPlanCategory = 1, kSlabModelCategory = 2;

// Appends the components in the order of the Index enum, outline at 0 and hatch at 1. The
// accessors find them by position, so the two must change together.
std::unique_ptr<QorImpArray> makeSlabPlanComponents(KyDbObject* owner)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kQorDispCompArrayName);
  array->append(std::make_unique<QorDispCompEnt>());
  array->append(std::make_unique<QorDispCompHatch>());
  array->setOwnerObject(owner);
  return array;
}

/// A read array must hold the outline and the hatch, of their kinds.
bool fitsSlabPlanSlots(const QorImpArray& array)
{
  // The count is tested first, so both slots exist when they are looked at. The negative test
  // keeps a hatch out of the outline's slot: an array with the two swapped has the right count,
  // yet it is refused.
  return array.count() == QorDbDispPropsSlabPlan::kCount &&
         QorDispCompEnt::cast(array.at(QorDbDispPropsSlabPlan::kOutline)) &&
         !QorDispCompHatch::cast(array.at(QorDbDispPropsSlabPlan::kOutline)) &&
         QorDispCompHatch::cast(array.at(QorDbDispPropsSlabPlan::kHatch));
}

} // namespace

// The array exists from construction on, which is why the accessors go through mComponents without
// a null test.
QorDbDispPropsSlabPlan::QorDbDispPropsSlabPlan() : mComponents(makeSlabPlanComponents(this)) {}

QorDispCompEnt* QorDbDispPropsSlabPlan::outlineComponent() const
{
  return QorDispCompEnt::cast(mComponents->at(kOutline));
}

QorDispCompHatch* QorDbDispPropsSlabPlan::hatchComponent() const
{
  return QorDispCompHatch::cast(mComponents->at(kHatch));
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::setCutPlaneHeight(double height)
{
  // NaN and infinities are turned away before the object is touched. Both readers below refuse
  // them too, so the stored height stays finite.
  if (!std::isfinite(height))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mCutPlaneHeight = height;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::setUsesConfigurationCutPlane(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mUsesConfigurationCutPlane = on;
  return Kymo::eOk;
}

void QorDbDispPropsSlabPlan::setDatabaseDefaults(KyDbDatabase* database)
{
  // The method has no status to return, so an object that is not open for write is simply left as
  // it is.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsSlabPlan::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  // The visibility is set after the components have taken their defaults, so the hatch ends up on
  // whatever those defaults say.
  mComponents->applyObjectDefaults(database);
  // A slab in plan shows what it is cut from: the hatch is on from the start.
  hatchComponent()->setVisible(true);
}

void QorDbDispPropsSlabPlan::getDispComponents(std::vector<std::string>& names,
                                               std::vector<QorDispComp*>& components) const
{
  // The two vectors grow in step, so the name and the component at one index belong together. What
  // they already hold stays in front.
  names.push_back("Outline");
  components.push_back(outlineComponent());
  names.push_back("Hatch");
  components.push_back(hatchComponent());
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is version, components, height, flag. qdfInFields reads in exactly this order, and
  // the values carry no codes to find them by, so a change here needs the same change there.
  filer->writeInt16(kCurrentVersion);
  if (auto es = mComponents->qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeDouble(mCutPlaneHeight);
  filer->writeBool(mUsesConfigurationCutPlane);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // A record below version 42 ends after the components. With version 41 and a sound array this
  // returns eOk, and the cut plane keeps the values the object already has.
  if (auto es = qorQdfInCheckedArray(filer, this, mComponents, fitsSlabPlanSlots,
                                     "slab plan display components are damaged");
      es != Kymo::eOk || version < 42)
    return es;
  // Read into locals first, so a filer error or a height that is not finite leaves both members as
  // they were.
  double height = mCutPlaneHeight;
  bool usesConfiguration = mUsesConfigurationCutPlane;
  filer->readDouble(&height);
  filer->readBool(&usesConfiguration);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!std::isfinite(height))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  mCutPlaneHeight = height;
  mUsesConfigurationCutPlane = usesConfiguration;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::dxfOutFields(KyDbDxfFiler* filer) const
{
  // DXF file filers are refused here and in dxfInFields alike; only other DXF filers carry this
  // record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsSlabPlan", kCurrentVersion);
  // The reader tells these two by their group codes, 40 and 290, so unlike the binary form their
  // order does not matter to it.
  filer->writeDouble(40, mCutPlaneHeight);
  filer->writeBool(290, mUsesConfigurationCutPlane);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsSlabPlan::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsSlabPlan", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // Taken only once the whole record has read.
  double height = mCutPlaneHeight;
  bool usesConfiguration = mUsesConfigurationCutPlane;
  // A damaged height is only noted inside the loop, so the remaining groups are still read and the
  // refusal after it can carry its own message. If code 40 comes twice, the last one decides.
  bool heightRefused = false;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  // Codes 40 and 290 belong to this class. Any other group goes to the array reader, whose verdict
  // on the components comes back through arrayStatus.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 40) {
      height = item.asDouble();
      heightRefused = !std::isfinite(height);
    } else if (item.code == 290)
      usesConfiguration = item.asInt() != 0;
    else
      return qorDxfInCheckedArray(filer, item, this, mComponents, fitsSlabPlanSlots, arrayStatus);
    return true;
  });
  // Looked at ahead of es, so that damaged components are reported as such whatever the group loop
  // returned.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es != Kymo::eOk)
    return es;
  if (heightRefused)
    return qorDxfFail(filer, Kymo::eInvalidInput, "slab plan cut plane height is damaged");
  mCutPlaneHeight = height;
  mUsesConfigurationCutPlane = usesConfiguration;
  return Kymo::eOk;
}

const KyRxClass* QorDbDispRepSlabPlan::objectClass() const
{
  return QorDbSlab::desc();
}

const KyRxClass* QorDbDispRepRoofSlabPlan::objectClass() const
{
  return QorDbRoofSlab::desc();
}

const KyRxClass* QorDbDispRepSlabPlan::dispPropsClass() const
{
  return QorDbDispPropsSlabPlan::desc();
}

const KyRxClass* QorDbDispRepRoofSlabPlan::dispPropsClass() const
{
  return QorDbDispPropsRoofSlabPlan::desc();
}

Kymo::ErrorStatus QorDbDispRepSlabPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kSlabPlanCategory, name);
}

// Fills the data that drawGeometry and endDraw use. No slab, or one with an empty outline, ends in
// eInvalidInput. Properties that cannot be opened are no error: props becomes null and
// drawGeometry then draws nothing.
Kymo::ErrorStatus QorDbDispRepSlabPlan::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // The cast is unchecked and relies on tDataClass naming QorDispRepTDataSlab as the data class of
  // this representation.
  auto& data = static_cast<QorDispRepTDataSlab&>(*base);
  data.slab = QorDbSlabBase::cast(stream->currentObject());
  if (!data.slab || data.slab->outline().isEmpty())
    return Kymo::eInvalidInput;
  if (openDispPropsForPath({data.slab}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

// Returns 0 without a slab or plan properties, else 1, even when neither component gets drawn.
int QorDbDispRepSlabPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataSlab&>(*base);
  const auto* props = QorDbDispPropsSlabPlan::cast(data.props);
  if (!data.slab || !props)
    return 0;
  const std::unique_ptr<QorGeProfile> profile = data.slab->outline().profile();
  // In plan the slab lies at the height of its top over the pivot.
  KyGeMatrix3d lift;
  // Only the z of the plane's point is used. A point at z 250 lifts the outline by (0, 0, 250),
  // and a sloping slab still draws flat.
  lift.setToTranslation(KyGeVector3d(0, 0, data.slab->topPlane().pointOnPlane().z));
  // endDispComp is called only where beginDispComp returned true, here and for the outline below.
  if (const QorDispCompHatch* hatch = props->hatchComponent(); beginDispComp(stream, hatch)) {
    stream->hatchProfile(lift, hatch, *profile);
    endDispComp(stream, hatch);
  }
  if (const QorDispCompEnt* outline = props->outlineComponent(); beginDispComp(stream, outline)) {
    // hatchProfile takes the lift as an argument, but the profile's draw does not, so the lift
    // goes on the stream's transform stack. The pop must match it, or whatever is drawn next would
    // be lifted too.
    stream->pushModelTransform(lift);
    profile->draw(*stream);
    stream->popModelTransform();
    endDispComp(stream, outline);
  }
  return 1;
}

// Closes the properties that beginDraw opened and clears both pointers, so the data does not keep
// hold of a closed object. The base comes last here, as it came first in beginDraw.
void QorDbDispRepSlabPlan::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataSlab&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.slab = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

const KyRxClass* QorDbDispRepSlabModel::objectClass() const
{
  return QorDbSlab::desc();
}

const KyRxClass* QorDbDispRepRoofSlabModel::objectClass() const
{
  return QorDbRoofSlab::desc();
}

Kymo::ErrorStatus QorDbDispRepSlabModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kSlabModelCategory, name);
}

// Needs no gathered data, so the second argument is unused. Something other than a slab, or a slab
// whose body is null, returns 0.
int QorDbDispRepSlabModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const auto* slab = QorDbSlabBase::cast(stream->currentObject());
  if (!slab)
    return 0;
  // The slab keeps the body; the stream draws from it without changing it.
  const Formix::Body& body = slab->body();
  if (body.isNull())
    return 0;
  stream->body(body, nullptr);
  return 1;
}

namespace {

// Holds the address of desc rather than its result, so a class is asked for when its row is used
// and not while the table is being initialised.
struct QorSlabDispRepRow {
  KyRxClass* (*cls)();
  const char* set;
};
// Registering and unregistering walk this same table, so a row added here is covered by both.
const QorSlabDispRepRow kSlabDispReps[] = {
    {&QorDbDispRepSlabPlan::desc, "Plan"},
    {&QorDbDispRepRoofSlabPlan::desc, "Plan"},
    {&QorDbDispRepSlabModel::desc, "Model"},
    {&QorDbDispRepRoofSlabModel::desc, "Model"},
};

} // namespace

void qorRegisterSlabDispReps()
{
  for (const QorSlabDispRepRow& row : kSlabDispReps)
    QorDispRepMgr::registerDispRep(row.cls(), row.set);
}

void qorUnregisterSlabDispReps()
{
  for (const QorSlabDispRepRow& row : kSlabDispReps)
    QorDispRepMgr::unregisterDispRep(row.cls());
}
