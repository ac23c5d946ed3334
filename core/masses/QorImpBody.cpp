// QorImpBody.cpp - the solid-body holder: lazy rebuild, extents, volume and
// the filing of its user values.
#include "QorImpBody.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "FormixErrors.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorModelerDiagnostics.h"

// Holds a solid body as a cache behind const queries and files two user values beside it. Volume,
// extents, getBody() and saving go through body(), which calls refreshBody(); that rebuilds
// through buildBody() when the stale flag is up or the facet deviation has moved a step.
// Invalidating, copying and reading in only raise the flag, so the work waits for the next use.
// All this state but the flag sits in Extras, made on demand, so a missing Extras must read the
// same as an empty text and plain zeros.
KYRX_DEFINE_MEMBERS(QorImpBody, QorImpGeo, QorImpBody::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpBody; })
QOR_CLASS_INFO(QorImpBody, QorImpGeo, gQorCoreModule, -1, -1);

namespace {
constexpr int kTextGroup = 4;
constexpr int kValueGroup = 140;
constexpr unsigned kVolumeLabel = 14147;

// Zero with a plus sign: what a body without extras answers.
bool isPlainZero(double value)
{
  // Compares bits because == can't tell the zeros apart: 0.0 has no bit set and passes, -0.0 has
  // its sign bit set and fails, so a negative zero still gets an Extras to be kept in.
  return std::bit_cast<std::uint64_t>(value) == 0;
}
} // namespace

// Setters and readers pass whether the new values differ from the defaults: defaults are written
// over an Extras already there, but don't cause one to be made.
QorImpBody::Extras* QorImpBody::extrasFor(bool needed) const
{
  if (needed && !mExtras)
    mExtras = std::make_unique<Extras>();
  return mExtras.get();
}

const std::string& QorImpBody::text() const
{
  static const std::string none;
  return mExtras ? mExtras->text : none;
}

Formix::Transf3d qorToTransf3d(const KyGeMatrix3d& matrix)
{
  Formix::Transf3d::Matrix m{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      m[row][column] = matrix(row, column);
  return Formix::Transf3d(m);
}

void QorImpBody::invalidateBody()
{
  mStale = true;
}

double QorImpBody::volume() const
{
  return body()->volume();
}

const Formix::Body* QorImpBody::body() const
{
  refreshBody();
  // Both pointers are set here: refreshBody() returns early only when the flag is down, and only a
  // build, which makes both first, lowers it.
  return mExtras->body.get();
}

Kymo::ErrorStatus QorImpBody::buildBody(Formix::Body&) const
{
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpBody::getBody(Formix::Body& world) const
{
  // The transform below works in place, and the cached body has to stay in entity coordinates.
  world = body()->copy();
  try {
    world.transform(qorToTransf3d(ecs()));
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    world.init(true);
  }
  return Kymo::eOk;
}

void QorImpBody::refreshBody() const
{
  const double deviation = facetDeviation();
  // Measured from the deviation of the last build, so small moves add up: built at 0.50, the body
  // is kept at 0.505 and rebuilt at 0.52.
  if (!mStale && std::fabs(deviation - lastDeviation()) < kDeviationStep)
    return;
  Extras& extras = *extrasFor(true);
  if (extras.body)
    extras.body->init(true);
  else
    extras.body = std::make_unique<Formix::Body>();
  // A failed build leaves the flag up, so the next query tries again whatever deviation is
  // recorded below.
  mStale = buildBody(*extras.body) != Kymo::eOk;
  extras.lastDeviation = deviation;
}

KyDbDatabase* QorImpBody::facetDatabase() const
{
  KyDbDatabase* db = database();
  return db ? db : qorWorkingDatabase();
}

double QorImpBody::facetDeviation() const
{
  return qorGetFacetDeviation(facetDatabase());
}

int QorImpBody::circleFacetCount(double radius) const
{
  double deviation = 0.0;
  int maxFacets = 0;
  qorGetFacetSettings(facetDatabase(), deviation, maxFacets);
  return qorCountCircleFacets(deviation, radius, maxFacets);
}

Kymo::ErrorStatus QorImpBody::saveBodyToFile(const char* path, const KyGeMatrix3d& matrix) const
{
  // A null path takes the same way out as a failed open. The deleter closes the file on every
  // later return and isn't called for a null pointer.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(path ? std::fopen(path, "w+b") : nullptr,
                                                       &std::fclose);
  if (!file)
    return Kymo::eCantOpenFile;
  try {
    Formix::Body moved = body()->copy();
    moved.transform(qorToTransf3d(matrix));
    moved.save(file.get());
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const Formix::Body* solid = body();
  const Formix::Vertex* first = solid->vertexList();
  if (!first)
    return Kymo::eOk;
  // The body is kept in the entity's own coordinates already.
  const Formix::Interval3d box = solid->interval();
  extents.set(KyGePoint3d(box.lower.x, box.lower.y, box.lower.z),
              KyGePoint3d(box.upper.x, box.upper.y, box.upper.z));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::getWorldExtents(KyGeBoundBlock3d& extents) const
{
  if (auto es = getLocalExtents(extents); es != Kymo::eOk)
    return es;
  extents.transformBy(ecs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::getExtents(KyGeBoundBlock3d& extents) const
{
  // Starts at the origin because getLocalExtents() leaves its argument alone for a body without
  // vertices; such a body yields the point where ecs() puts the origin. The caller's extents are
  // written only on success.
  KyGeBoundBlock3d local(KyGePoint3d::kOrigin, KyGePoint3d::kOrigin);
  if (auto es = getWorldExtents(local); es != Kymo::eOk)
    return es;
  extents = local.setToBox(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpGeo::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpBody::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // If the source holds only defaults, they still overwrite an Extras already here. The body and
  // its deviation aren't copied, which is why the flag goes up below.
  if (Extras* extras = extrasFor(!source->text().empty() || !isPlainZero(source->userValue()))) {
    extras->text = source->text();
    extras->value = source->userValue();
  }
  mStale = true;
  return Kymo::eOk;
}

void QorImpBody::describe(QorDesc& list) const
{
  QorImpGeo::describe(list);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database());
  if (!setUp)
    return;
  const std::string text = setUp->volumeText(volume());
  setUp->close();
  list.addText(qorCoreLabel(kVolumeLabel, "Volume"), text);
}

Kymo::ErrorStatus QorImpBody::setText(const char* text)
{
  // Copied first, so null becomes an empty text and a pointer into the present text stays good
  // while that text is replaced.
  const std::string wanted = text ? text : "";
  if (wanted.size() > kMaxNameLength)
    return Kymo::eStringTooLong;
  // An unchanged text succeeds without write access.
  if (wanted == this->text())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (Extras* extras = extrasFor(!wanted.empty()))
    extras->text = wanted;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::value(double& value) const
{
  value = userValue();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::setValue(double value)
{
  // A native file can't carry NaN or infinity back: refused, not changed on the way.
  if (!std::isfinite(value))
    return Kymo::eInvalidInput;
  // Compares the raw value, before negatives become 0: -5 over a stored 0 gets past this test,
  // needs write access and stores 0 again.
  if (std::fabs(value - userValue()) <= qorEqualPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const double stored = value < 0.0 || std::fabs(value) <= qorEqualPoint() ? 0.0 : value;
  if (Extras* extras = extrasFor(!isPlainZero(stored)))
    extras->value = stored;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGeo::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeString(text());
  filer->writeDouble(userValue());
  // qdfInFields() makes the same test; if the two differed, whatever follows would be read out of
  // step.
  if (filer->filerType() != KyDb::kFileFiler)
    filer->writeDouble(lastDeviation());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpBody::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGeo::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::string text;
  double value = 0.0;
  double deviation = lastDeviation();
  filer->readString(&text);
  filer->readDouble(&value);
  if (filer->filerType() != KyDb::kFileFiler)
    filer->readDouble(&deviation);
  mStale = true;
  // Text and value are still in locals, so a failed filer or an overlong text leaves the object's
  // own as they were.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (text.size() > kMaxNameLength)
    return qorQdfFail(filer, Kymo::eStringTooLong);
  // Reading mends what setValue() would refuse: NaN and infinity become 0, as -3 does. A tiny
  // positive value is kept as read, since no tolerance is applied.
  const double stored = value < 0.0 || !std::isfinite(value) ? 0.0 : value;
  if (Extras* extras =
          extrasFor(!text.empty() || !isPlainZero(stored) || !isPlainZero(deviation))) {
    extras->text = text;
    extras->value = stored;
    extras->lastDeviation = deviation;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpBody::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpGeo::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpBody", kCurrentVersion);
  filer->writeString(kTextGroup, text());
  return filer->writeDouble(kValueGroup, userValue());
}

Kymo::ErrorStatus QorImpBody::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpGeo::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpBody", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  mStale = true;
  // The setters judge each value; one they refuse keeps what was there.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    // Values are told apart by group code, so text and value may come in either order;
    // dxfOutFields() has to use the same codes.
    if (item.code == kTextGroup)
      setText(item.asString().c_str());
    else if (item.code == kValueGroup)
      setValue(item.asDouble());
    else
      return false;
    return true;
  });
}
