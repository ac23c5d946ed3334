// KyDbLeader.cpp - leader vertices, curve queries and filing.
#include "KyDbLeader.h"

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyGePolyline3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a leader as a list of vertices, a normal and an arrowhead flag. Setters check their input
// before they ask for write access, so a refused call changes nothing. The registered parent is
// KyDbCurve rather than the C++ base KyDbGeCurveEntity, and the filing methods call KyDbCurve
// first as well. Both readers fill the fields directly and check the normal last, reporting bad
// data through the filer's status.
KYRX_DEFINE_MEMBERS_DXF(KyDbLeader, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbLeader), "LEADER", nullptr)

namespace {
/// More vertices than any drawing holds: a count beyond it is a damaged file.
constexpr std::uint32_t kMaxVertices = 1u << 20;
} // namespace

Kymo::ErrorStatus KyDbLeader::vertexAt(int index, KyGePoint3d& point) const
{
  if (index < 0 || index >= numVertices())
    return Kymo::eInvalidIndex;
  point = mVertices[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLeader::setVertexAt(int index, const KyGePoint3d& point)
{
  if (index < 0 || index >= numVertices())
    return Kymo::eInvalidIndex;
  // An infinite or NaN coordinate would spread into the extents and the curve built from the
  // vertices.
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setField(mVertices[index], point);
}

Kymo::ErrorStatus KyDbLeader::appendVertex(const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  // The vector is changed directly and not through setField, so write access has to be asked for
  // here.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices.push_back(point);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLeader::removeLastVertex()
{
  if (mVertices.empty())
    return Kymo::eNotApplicable;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices.pop_back();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLeader::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  // Stored at unit length: (0, 0, 5) becomes (0, 0, 1).
  return setField(mNormal, normal.normal());
}

Kymo::ErrorStatus KyDbLeader::getPlane(KyGePlane& plane) const
{
  // The plane passes through the first vertex, or through the origin while there are none.
  plane = KyGePlane(mVertices.empty() ? KyGePoint3d::kOrigin : mVertices.front(), mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLeader::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // The transform is checked against the normal before any vertex moves, so a refused one leaves
  // the leader whole.
  if (auto es = move.set({mNormal, 0.0}, xform, false); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& vertex : mVertices)
    vertex.transformBy(xform);
  mNormal = move.to().normal;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLeader::getGeomExtents(KyDbExtents& extents) const
{
  // The extents are reset first, so nothing the caller had in them remains, even when the result
  // is eNotApplicable.
  extents = KyDbExtents();
  for (const KyGePoint3d& vertex : mVertices)
    extents.addPoint(vertex);
  return mVertices.empty() ? Kymo::eNotApplicable : Kymo::eOk;
}

std::unique_ptr<KyGeCurve3d> KyDbLeader::geCurve() const
{
  // A polyline needs at least one segment. The curve is built anew from the current vertices at
  // each call and belongs to the caller.
  if (mVertices.size() < 2)
    return nullptr;
  return std::make_unique<KyGePolyline3d>(mVertices);
}

void KyDbLeader::listData() const
{
  for (const KyGePoint3d& vertex : mVertices)
    kyutPrintf("  vertex, %s\n", kydbPointText(vertex).c_str());
}

Kymo::ErrorStatus KyDbLeader::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The count goes ahead of the points, as qdfInFields must size the vector before it reads them.
  filer->writeUInt32(static_cast<std::uint32_t>(mVertices.size()));
  for (const KyGePoint3d& vertex : mVertices)
    filer->writePoint3d(vertex);
  filer->writeVector3d(mNormal);
  return filer->writeBool(mArrowHead);
}

Kymo::ErrorStatus KyDbLeader::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Kymo::eOk)
    return filer->filerStatus();
  // Checked before the vector is sized: a count above 1048576 is refused without allocating memory
  // for it.
  if (count > kMaxVertices) {
    filer->setError(Kymo::eInvalidInput, "leader vertex count out of range");
    return filer->filerStatus();
  }
  mVertices.assign(count, KyGePoint3d());
  for (KyGePoint3d& vertex : mVertices)
    filer->readPoint3d(&vertex);
  filer->readVector3d(&mNormal);
  filer->readBool(&mArrowHead);
  // An earlier read error keeps its own status; the normal is judged only when all the reads went
  // well.
  if (filer->filerStatus() == Kymo::eOk && !kydbIsDirection(mNormal))
    filer->setError(Kymo::eInvalidInput, "leader normal is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbLeader::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbLeader");
  // A leader keeps no style of its own: it draws with the drawing's current one.
  const auto* style = database()
                          ? KyDbSymbolTableRecord::cast(KyDbAccess::object(database()->dimstyle()))
                          : nullptr;
  filer->writeString(3, style ? style->getName() : "Standard");
  filer->writeInt16(71, mArrowHead ? 1 : 0);
  filer->writeInt32(76, static_cast<std::int32_t>(mVertices.size()));
  for (const KyGePoint3d& vertex : mVertices)
    filer->writePoint3d(10, vertex);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbLeader::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Group 10 appends, so vertices from before the read must go first.
  mVertices.clear();
  // The callback returns true for the codes it takes and false for the others.
  const auto es = kydbReadDxfGroups(filer, "KyDbLeader", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 71:
      mArrowHead = item.asInt() != 0;
      return true;
    case 76: // the count follows from the vertices themselves
      return true;
    case 10:
      mVertices.push_back(item.asPoint());
      return true;
    case 210:
      mNormal = kydbUnitOf(item.asPoint().asVector());
      return true;
    }
    return false;
  });
  // A file without group 210 leaves the normal as it was, which for a new leader is (0, 0, 1) and
  // passes.
  if (es == Kymo::eOk && !kydbIsDirection(mNormal))
    filer->setError(Kymo::eInvalidDxfCode, "leader normal is invalid");
  return filer->filerStatus();
}
