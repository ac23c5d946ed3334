// QorIndexSpecifierBoundaryEdge.cpp - side flags and their filing.
#include "QorIndexSpecifierBoundaryEdge.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"

// Stores which sides of a grid a boundary-edge assignment covers, as four bits in one number, and
// files that number. The filing methods share one pattern: a helper receives the base class's
// method as a callback together with the mask, so the base data and this level go through a single
// call.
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
  // Bits above the fourth are dropped without an error: 0x13 is stored as 3.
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
  // A source of another class leaves the sides as they were and still gives eOk.
  if (const auto* source = QorIndexSpecifierBoundaryEdge::cast(other))
    mSides = source->mSides;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutUInt16Level(
      filer, [&] { return QorIndexSpecifier::qdfOutFields(filer); }, mSides);
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorIndexSpecifierBoundaryEdge::desc());
  std::int16_t version = 0;
  // The version and the mask are both filled by the helper, after which only the version still has
  // to be handed on.
  const auto es = qorGridQdfInUInt16Level(
      filer, [&] { return QorIndexSpecifier::qdfInFields(filer); }, version, mSides);
  // The version is taken over only after a complete read, so a failed one leaves the earlier
  // version.
  if (es == Kymo::eOk)
    setVersion(version);
  return es;
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutUInt16Level(
      filer, "QorIndexSpecifierBoundaryEdge",
      [&] { return QorIndexSpecifier::dxfOutFields(filer); }, mSides);
}

Kymo::ErrorStatus QorIndexSpecifierBoundaryEdge::dxfInFields(KyDbDxfFiler* filer)
{
  return qorGridDxfInUInt16Level(
      filer, "QorIndexSpecifierBoundaryEdge", [&] { return QorIndexSpecifier::dxfInFields(filer); },
      mSides);
}
