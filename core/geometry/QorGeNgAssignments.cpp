// QorGeNgAssignments.cpp - cell and edge assignments: what they hold, the
// grid definition they belong to, and their filing in one fixed order.
#include "QorGeNgAssignments.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridDef.h"
#include "QorSubObjectFiling.h"
#include "QorValueFiling.h"

KYRX_DEFINE_MEMBERS(QorGeNgCellAssignment, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgCellAssignment; })
QOR_CLASS_INFO(QorGeNgCellAssignment, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNgEdgeAssignment, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNgEdgeAssignment; })
QOR_CLASS_INFO(QorGeNgEdgeAssignment, QorImpObj, gQorCoreModule, -1, -1);

namespace {

constexpr unsigned kCellAssignmentName = 13489, kEdgeAssignmentName = 13491;

/// A default assignment is held by the definition itself, a listed one by its array.
QorGeGridAssemblyDef* gridDefHolding(const QorImpObj& assignment)
{
  QorImpObj* parent = assignment.parentImp();
  if (!parent)
    return nullptr;
  if (auto* definition = QorGeGridAssemblyDef::cast(parent))
    return definition;
  return QorGeGridAssemblyDef::cast(parent->parentImp());
}

Kymo::ErrorStatus setSpecifier(QorImpObj& holder, std::unique_ptr<QorIndexSpecifier>& field,
                               std::unique_ptr<QorIndexSpecifier> specifier)
{
  if (!specifier)
    return Kymo::eInvalidInput;
  if (specifier == field) {
    specifier.release(); // already held: one owner
    return Kymo::eOk;
  }
  if (auto es = holder.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  specifier->setParentImp(&holder);
  field = std::move(specifier);
  return Kymo::eOk;
}

/// The fixed tail of both assignments' DXF records: two UInt16 groups in order, then the name.
Kymo::ErrorStatus dxfInRequiredValues(KyDbDxfFiler* filer,
                                      std::initializer_list<std::pair<int, std::uint16_t*>> values,
                                      std::string& name)
{
  KyDbDxfItem item;
  for (const auto& [code, field] : values) {
    if (auto es = qorGridDxfInRequired(filer, code, item); es != Kymo::eOk)
      return es;
    *field = static_cast<std::uint16_t>(item.asInt());
  }
  if (auto es = qorGridDxfInRequired(filer, 3, item); es != Kymo::eOk)
    return es;
  name = item.asString();
  return filer->filerStatus();
}

} // namespace

// Cell assignments --------------------------------------------------------

QorGeNgCellAssignment::QorGeNgCellAssignment() : mName(qorGridDefaultName(kCellAssignmentName)) {}

QorGeNgCellAssignment::~QorGeNgCellAssignment() = default;

Kymo::ErrorStatus QorGeNgCellAssignment::setNestedGrid(std::unique_ptr<QorGeNestedGridDef> grid)
{
  if (grid && grid == mNestedGrid) {
    grid.release(); // already held: one owner
    return Kymo::eOk;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (grid)
    grid->setParentImp(this);
  mNestedGrid = std::move(grid);
  mInfillId = 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGeNgCellAssignment::setIndexSpecifier(std::unique_ptr<QorIndexSpecifier> specifier)
{
  return setSpecifier(*this, mSpecifier, std::move(specifier));
}

Kymo::ErrorStatus QorGeNgCellAssignment::setInfillId(std::uint16_t id)
{
  if (id != 0 && mNestedGrid) {
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    mNestedGrid.reset();
  }
  return qorSetGridValue(*this, mInfillId, id);
}

Kymo::ErrorStatus QorGeNgCellAssignment::clear()
{
  if (isEmpty())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mInfillId = 0;
  mNestedGrid.reset();
  return Kymo::eOk;
}

QorGeGridAssemblyDef* QorGeNgCellAssignment::ownerGridDef() const
{
  return gridDefHolding(*this);
}

bool QorGeNgCellAssignment::selects(int index, int first, int last) const
{
  return mSpecifier && mSpecifier->isSelected(index, first, last);
}

Kymo::ErrorStatus QorGeNgCellAssignment::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgCellAssignment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mId = source->mId;
  mInfillId = source->mInfillId;
  mName = source->mName;
  mNestedGrid = qorGridCloneFor(*this, source->mNestedGrid.get());
  mSpecifier = qorGridCloneFor(*this, source->mSpecifier.get());
  return Kymo::eOk;
}

QorGridParts QorGeNgCellAssignment::parts() const
{
  return {mNestedGrid.get(), mSpecifier.get()};
}

QOR_GRID_FORWARD_TO_PARTS(QorGeNgCellAssignment, QorImpObj)

Kymo::ErrorStatus QorGeNgCellAssignment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorQdfOutSubObject(filer, mNestedGrid.get(), kQorGridVersion);
  qorQdfOutSubObject(filer, mSpecifier.get(), kQorGridVersion);
  filer->writeUInt16(mId);
  filer->writeUInt16(mInfillId);
  return qorQdfOutString(filer, mName);
}

Kymo::ErrorStatus QorGeNgCellAssignment::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgCellAssignment::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  if (auto es = qorQdfInSubObject(filer, this, mNestedGrid, version); es != Kymo::eOk)
    return es;
  if (auto es = qorQdfInSubObject(filer, this, mSpecifier, version); es != Kymo::eOk)
    return es;
  filer->readUInt16(&mId);
  filer->readUInt16(&mInfillId);
  return qorQdfInString(filer, mName);
}

Kymo::ErrorStatus QorGeNgCellAssignment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNgCellAssignment",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorDxfOutSubObject(filer, mNestedGrid.get());
  qorDxfOutSubObject(filer, mSpecifier.get());
  filer->writeInt16(71, static_cast<std::int16_t>(mId));
  filer->writeInt16(70, static_cast<std::int16_t>(mInfillId));
  return filer->writeString(3, mName);
}

Kymo::ErrorStatus QorGeNgCellAssignment::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNgCellAssignment", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mNestedGrid); es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mSpecifier); es != Kymo::eOk)
    return es;
  return dxfInRequiredValues(filer, {{71, &mId}, {70, &mInfillId}}, mName);
}

// Edge assignments --------------------------------------------------------

QorGeNgEdgeAssignment::QorGeNgEdgeAssignment() : mName(qorGridDefaultName(kEdgeAssignmentName)) {}

QorGeNgEdgeAssignment::~QorGeNgEdgeAssignment() = default;

Kymo::ErrorStatus
QorGeNgEdgeAssignment::setIndexSpecifier(std::unique_ptr<QorIndexSpecifier> specifier)
{
  return setSpecifier(*this, mSpecifier, std::move(specifier));
}

QorGeGridAssemblyDef* QorGeNgEdgeAssignment::ownerGridDef() const
{
  return gridDefHolding(*this);
}

bool QorGeNgEdgeAssignment::selects(int index, int first, int last) const
{
  return mSpecifier && mSpecifier->isSelected(index, first, last);
}

Kymo::ErrorStatus QorGeNgEdgeAssignment::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNgEdgeAssignment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mId = source->mId;
  mEdgeDefId = source->mEdgeDefId;
  mThirdValue = source->mThirdValue;
  mName = source->mName;
  mSpecifier = qorGridCloneFor(*this, source->mSpecifier.get());
  return Kymo::eOk;
}

QorGridParts QorGeNgEdgeAssignment::parts() const
{
  return {mSpecifier.get()};
}

QOR_GRID_FORWARD_TO_PARTS(QorGeNgEdgeAssignment, QorImpObj)

Kymo::ErrorStatus QorGeNgEdgeAssignment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorQdfOutSubObject(filer, mSpecifier.get(), kQorGridVersion);
  filer->writeUInt16(mId);
  filer->writeUInt16(mEdgeDefId);
  filer->writeUInt16(mThirdValue);
  return qorQdfOutString(filer, mName);
}

Kymo::ErrorStatus QorGeNgEdgeAssignment::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNgEdgeAssignment::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  if (auto es = qorQdfInSubObject(filer, this, mSpecifier, version); es != Kymo::eOk)
    return es;
  filer->readUInt16(&mId);
  filer->readUInt16(&mEdgeDefId);
  filer->readUInt16(&mThirdValue);
  return qorQdfInString(filer, mName);
}

Kymo::ErrorStatus QorGeNgEdgeAssignment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNgEdgeAssignment",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  qorDxfOutSubObject(filer, mSpecifier.get());
  filer->writeInt16(70, static_cast<std::int16_t>(mId));
  filer->writeInt16(71, static_cast<std::int16_t>(mEdgeDefId));
  filer->writeInt16(72, static_cast<std::int16_t>(mThirdValue));
  return filer->writeString(3, mName);
}

Kymo::ErrorStatus QorGeNgEdgeAssignment::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNgEdgeAssignment", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  if (auto es = qorGridDxfInRequiredSubObject(filer, *this, mSpecifier); es != Kymo::eOk)
    return es;
  return dxfInRequiredValues(filer, {{70, &mId}, {71, &mEdgeDefId}, {72, &mThirdValue}}, mName);
}
