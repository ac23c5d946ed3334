// QorIndexSpecifierBoundaryEdge.cpp - side flags and their filing.
#include "QorIndexSpecifierBoundaryEdge.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"

KYRX_DEFINE_MEMBERS(QorIndexSpecifierBoundaryEdge, QorIndexSpecifier, kQorGridVersion,
                    []() -> KyRxObject* { return new QorIndexSpecifierBoundaryEdge; })
QOR_CLASS_INFO(QorIndexSpecifierBoundaryEdge, QorIndexSpecifier, gQorCoreModule, -1, -1);

namespace {

constexpr std::uint16_t kAllSides = 0xF;

} // namespace

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::setSides(std::uint32_t mask)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSides = static_cast<std::uint16_t>(mask & kAllSides);
  return Kymo::eOk;
}

bool QorIndexSpecifierBoundaryEdge::isSelected(int, int, int) const
{
  return false;
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  if (const auto* source = QorIndexSpecifierBoundaryEdge::cast(other))
    mSides = source->mSides;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorIndexSpecifier::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return filer->writeUInt16(mSides);
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorIndexSpecifierBoundaryEdge::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorIndexSpecifier::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mSides);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorIndexSpecifierBoundaryEdge",
                                   [&] { return QorIndexSpecifier::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return filer->writeInt16(70, static_cast<std::int16_t>(mSides));
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorIndexSpecifierBoundaryEdge",
          [&] { return QorIndexSpecifier::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != 70)
      return false;
    mSides = static_cast<std::uint16_t>(item.asInt());
    return true;
  });
}
