// QorDbSizedGridAssemblies.cpp - units and window assemblies: their sizes,
// refusals, filing and listing.
#include "QorDbSizedGridAssemblies.h"

#include <cmath>

#include "KyGeBoundBlock3d.h"
#include "QorCurtainWallGridParts.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorGridElementFiling.h"

// Keeps, checks and files the length, height and rise of curtain-wall units and window assemblies.
// A setter copies the current QorSizedGridData, changes one number and hands the whole set to
// QorImpSizedGridAssembly::change, which stores it only when the three numbers fit together.
// Filing runs the base class first and this level's data second, in both directions, so that what
// is read lines up with what was written. Cloning and transforming go to the helpers for cell
// holders.
KYRX_DEFINE_MEMBERS(QorImpSizedGridAssembly, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorImpSizedGridAssembly; })
QOR_CLASS_INFO(QorImpSizedGridAssembly, QorImpGridAssembly, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS(QorDbCurtainWallUnit, QorDbGridAssembly, 893, "QOR_CURTAIN_WALL_UNIT")
QOR_EDIFEX_DEFINE_CLASS(QorDbWindowAssembly, QorDbGridAssembly, 893, "QOR_WINDOW_ASSEMBLY")

Kymo::ErrorStatus qorOpenCurtainWallUnit(QorDbCurtainWallUnit*& unit, KyDbObjectId id,
                                         KyDbOpenMode mode, bool openErased)
{
  return QorDbCurtainWallUnit::open(unit, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenWindowAssembly(QorDbWindowAssembly*& assembly, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return QorDbWindowAssembly::open(assembly, id, mode, openErased);
}

bool QorSizedGridData::isValid() const
{
  // Infinity would pass the comparison with 0 alone, hence the finite tests. The rise may equal
  // the height but not exceed it.
  return std::isfinite(length) && length > 0.0 && std::isfinite(height) && height > 0.0 &&
         std::isfinite(rise) && rise >= 0.0 && rise <= height;
}

Kymo::ErrorStatus QorImpSizedGridAssembly::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpGridAssembly::copyFrom(other); es != Kymo::eOk)
    return es;
  // A source of another class has no sizes to give: the present ones stay and the copy still
  // succeeds.
  if (const auto* source = QorImpSizedGridAssembly::cast(other))
    mData = source->mData;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpSizedGridAssembly::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGridAssembly::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfOutGridLevel(filer, kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpSizedGridAssembly::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGridAssembly::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfInGridLevel(filer, kLevelVersion, mData, "grid assembly size");
}

Kymo::ErrorStatus QorImpSizedGridAssembly::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpGridAssembly::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutGridLevel(filer, "QorImpSizedGridAssembly", kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpSizedGridAssembly::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpGridAssembly::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfInGridLevel(filer, "QorImpSizedGridAssembly", kLevelVersion, mData,
                           "grid assembly size");
}

void QorImpSizedGridAssembly::describe(QorDesc& list) const
{
  list.addLength("Length", mData.length);
  list.addLength("Height", mData.height);
  list.addLength("Rise", mData.rise);
  QorImpGridAssembly::describe(list);
}

Kymo::ErrorStatus QorImpSizedGridAssembly::change(const QorSizedGridData& data)
{
  // Checked before write is asserted, so refused data leaves the object untouched.
  if (!data.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = data;
  // Set even when the new sizes equal the old, since nothing here compares them.
  setNeedsUpdate(true);
  return Kymo::eOk;
}

QorDbSizedGridAssembly::QorDbSizedGridAssembly() : QorDbGridAssembly(true)
{
  // sizedImp() casts without a check, so the object must hold this implementor from its
  // construction on.
  setImp(std::make_unique<QorImpSizedGridAssembly>());
}

Kymo::ErrorStatus QorDbSizedGridAssembly::setULength(double length)
{
  QorSizedGridData next = data();
  next.length = length;
  return sizedImp()->change(next);
}

Kymo::ErrorStatus QorDbSizedGridAssembly::setVLength(double height)
{
  // The rise is checked along with the new height: with a rise of 500, a height of 400 is refused.
  QorSizedGridData next = data();
  next.height = height;
  return sizedImp()->change(next);
}

Kymo::ErrorStatus QorDbWindowAssembly::setRise(double rise)
{
  // Order matters when both grow: from a height of 2000, a rise of 2500 is accepted only after the
  // height has been raised to at least 2500.
  QorSizedGridData next = data();
  next.rise = rise;
  return sizedImp()->change(next);
}

Kymo::ErrorStatus QorDbWindowAssembly::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  // Flat in Y: the default sizes give (0, 0, 0) to (1000, 0, 2000).
  extents = KyGeBoundBlock3d(KyGePoint3d(0.0, 0.0, 0.0), KyGePoint3d(width(), 0.0, height()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSizedGridAssembly::deepClone(KyDbObject* owner, KyDbObject*& clone,
                                                    KyDbIdMapping& idMap, bool isPrimary) const
{
  return qorDeepCloneCellHolder(*this, owner, clone, idMap, isPrimary);
}

Kymo::ErrorStatus QorDbSizedGridAssembly::transformBy(const KyGeMatrix3d& matrix)
{
  return qorTransformCellHolder(*this, matrix);
}
