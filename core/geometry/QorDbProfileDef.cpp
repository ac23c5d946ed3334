// QorDbProfileDef.cpp - profile definitions, their filing and the
// drawing's standard one.
#include "QorDbProfileDef.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorSubObjectFiling.h"

namespace {
// Shared by dxfOutFields and dxfInFields of QorImpProfileDef: a code changed on one side alone
// would make the reader pass over the value and keep what the definition already had.
constexpr int kPointGroup = 10, kSchemeGroup = 280;
// The test against it is strictly greater: a DXF file for drawing version 21 goes out without the
// insertion point and the scheme, one for 22 has both.
constexpr int kDxfPointVersion = 21;
constexpr unsigned kInsertionPointLabel = 14238, kSchemeLabel = 13606, kClassIdText = 13305;
// Indexed directly by scheme, so the range tests (0 to 2) and this table belong together. A
// further scheme needs an entry here and a higher limit in both readers, the setter and
// qorGetPositionSchemeName.
constexpr unsigned kSchemeNames[] = {14272, 14276, 14278};
constexpr int kUnitSquareCodes[] = {2, 5, 3, 4};
} // namespace

KYRX_DEFINE_MEMBERS(QorImpProfileDef, QorImpDictRecord, QorImpProfileDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpProfileDef; })
QOR_CLASS_INFO(QorImpProfileDef, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbProfileDef, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbProfileDef; }, "QOR_PROFILE_DEF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbProfileDef, QorDbDictRecord, gQorCoreModule, -1, 13364);
KYRX_DEFINE_MEMBERS(QorDictProfileDef, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictProfileDef; })
QOR_CLASS_INFO(QorDictProfileDef, QorDict, gQorCoreModule, -1, -1);

QorImpProfileDef::QorImpProfileDef() : mProfile(std::make_unique<QorGeProfile>())
{
  mProfile->setParentImp(this);
}

// The profile is detached before it goes, so it never reaches back.
QorImpProfileDef::~QorImpProfileDef()
{
  mProfile->setParentImp(nullptr);
}

// Replaces the profile object itself, so a pointer got earlier from profile() is dead afterwards;
// copyFrom and setProfile fill the existing object instead. The argument must not be null, as it
// is used right after the move; both readers test for that.
void QorImpProfileDef::adoptProfile(std::unique_ptr<QorGeProfile> profile)
{
  mProfile->setParentImp(nullptr);
  mProfile = std::move(profile);
  mProfile->setParentImp(this);
}

Kymo::ErrorStatus QorImpProfileDef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpProfileDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  if (auto es = mProfile->copyFrom(source->mProfile.get()); es != Kymo::eOk)
    return es;
  // The plain values go last: if the profile can't be copied, the old point and scheme stay.
  mInsertionPoint = source->mInsertionPoint;
  mPositionScheme = source->mPositionScheme;
  return Kymo::eOk;
}

void QorImpProfileDef::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  // Old rings go first, so a second call still leaves one square. The insertion point and the
  // scheme aren't reset here.
  mProfile->deleteRings();
  auto square =
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Segment i starts at corner i, counterclockwise from the origin. Segment 1 runs from (1, 0) to
  // (1, 1), the right side, and gets code 5.
  for (int i = 0; i < square->numSegments(); ++i)
    square->segmentAt(i)->setPosition(kUnitSquareCodes[i]);
  mProfile->addRing(std::move(square));
}

Kymo::ErrorStatus QorImpProfileDef::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorImpDictRecord::scaleBy(info); es != Kymo::eOk)
    return es;
  // The point takes the same factors as the shape, or it would lose its place on it: with sx 2 and
  // sy 3, (1, 1) becomes (2, 3).
  mInsertionPoint.x *= info.scale.sx;
  mInsertionPoint.y *= info.scale.sy;
  return mProfile->scaleBy(info);
}

void QorImpProfileDef::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  list.addPoint2d(qorCoreMessage(kInsertionPointLabel), mInsertionPoint);
  std::string name;
  qorGetPositionSchemeName(mPositionScheme, name);
  list.addText(qorCoreMessage(kSchemeLabel), name);
}

void QorImpProfileDef::recodePositions()
{
  mProfile->assignPositions(mPositionScheme);
}

Kymo::ErrorStatus QorImpProfileDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The values carry no tags, so this order (version, profile, point, scheme) is a contract with
  // qdfInFields. A new field belongs at the end, with a higher kCurrentVersion and a version test
  // on reading.
  filer->writeInt16(kCurrentVersion);
  if (auto es = qorQdfOutSubObject(filer, mProfile.get(), kCurrentVersion); es != Kymo::eOk)
    return es;
  filer->writePoint2d(mInsertionPoint);
  filer->writeUInt8(mPositionScheme);
  return filer->filerStatus();
}

// Older files keep the scheme the definition has (2 for a new one) and their
// codes as filed; a scheme out of range is refused, as the setter would.
Kymo::ErrorStatus QorImpProfileDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Profile, point and scheme are read into locals and taken over together once the filer status
  // and the scheme have passed, so a broken stream leaves those three as they were.
  auto read = std::make_unique<QorGeProfile>();
  if (auto es = qorQdfInSubObject(filer, this, read, version); es != Kymo::eOk)
    return es;
  KyGePoint2d point = mInsertionPoint;
  if (version >= kInsertionPointVersion)
    filer->readPoint2d(&point);
  std::uint8_t scheme = mPositionScheme;
  if (version >= kSchemeVersion)
    filer->readUInt8(&scheme);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (scheme > 2)
    return qorQdfFail(filer, Kymo::eInvalidInput, "profile definition: position scheme");
  if (read)
    adoptProfile(std::move(read));
  mInsertionPoint = point;
  mPositionScheme = scheme;
  // From version 40 the codes follow from the scheme, so those just read are assigned again. This
  // works on the members and must come after the new profile and scheme are in place.
  if (version >= kSchemeVersion)
    recodePositions();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpProfileDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = qorDxfOutVersion(filer, "QorImpProfileDef", kCurrentVersion); es != Kymo::eOk)
    return es;
  if (auto es = qorDxfOutSubObject(filer, mProfile.get()); es != Kymo::eOk)
    return es;
  if (filer->drawingVersion() > kDxfPointVersion) {
    filer->writePoint3d(kPointGroup, KyGePoint3d(mInsertionPoint.x, mInsertionPoint.y, 0.0));
    filer->writeUInt8(kSchemeGroup, mPositionScheme);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpProfileDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpProfileDef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  auto read = std::make_unique<QorGeProfile>();
  if (auto es = qorDxfInSubObject(filer, this, read); es != Kymo::eOk)
    return es;
  if (read)
    adoptProfile(std::move(read));
  bool badScheme = false;
  // The lambda answers true for the two groups of this class and false for others. Either group
  // may be absent, and then the definition keeps the value it had.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kPointGroup) {
      const KyGePoint3d p = item.asPoint();
      mInsertionPoint = KyGePoint2d(p.x, p.y);
      return true;
    }
    if (item.code != kSchemeGroup)
      return false;
    const std::int64_t scheme = item.asInt();
    // The range is tested on the wide integer, before narrowing: 258 cast to eight bits would pass
    // as scheme 2. The flag stays set, so one bad value fails the read even when a good one
    // follows.
    badScheme |= scheme < 0 || scheme > 2;
    if (!badScheme)
      mPositionScheme = static_cast<std::uint8_t>(scheme);
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  if (badScheme)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode, "profile definition: position scheme");
  recodePositions();
  return Kymo::eOk;
}

QorDbProfileDef::QorDbProfileDef() : QorDbDictRecord(true)
{
  // data() casts imp() to QorImpProfileDef without a check, so the object set here has to be of
  // that class.
  setImp(std::make_unique<QorImpProfileDef>());
}

Kymo::ErrorStatus QorDbProfileDef::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, false, classId);
}

// The cross's arms reach a twentieth of the side of a square of the
// shape's area, so it reads at the scale of any shape.
bool QorDbProfileDef::addSampleToViewer(QorStreamKymo& viewer, bool onlyAsk) const
{
  if (onlyAsk)
    return true;
  const QorGeProfile& shape = *profile();
  shape.draw(viewer);
  // An area of 400 gives h = 0.5 * sqrt(4) = 1 against a side of 20. The absolute value keeps the
  // root real should the area be negative.
  const double area = std::abs(shape.area());
  if (area <= KyGeContext::gTol.equalPoint())
    return true;
  const double h = 0.5 * std::sqrt(area / 100);
  const KyGePoint2d p = insertionPoint();
  viewer.lineSeg2d(KyGeLineSeg2d({p.x - h, p.y - h}, {p.x + h, p.y + h}));
  viewer.lineSeg2d(KyGeLineSeg2d({p.x + h, p.y - h}, {p.x - h, p.y + h}));
  return true;
}

QorGeProfile* QorDbProfileDef::profile()
{
  assertReadEnabled();
  return data()->profile();
}

const QorGeProfile* QorDbProfileDef::profile() const
{
  assertReadEnabled();
  return data()->profile();
}

Kymo::ErrorStatus QorDbProfileDef::setProfile(const QorGeProfile& profile, bool movePoint,
                                              const KyGePoint2d& point)
{
  if (!profile.isValid(false))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorGeProfile& stored = *data()->profile();
  if (auto es = stored.copyFrom(&profile); es != Kymo::eOk)
    return es;
  // The left edge comes from the upper left corner, the bottom from the lower right one. A box
  // from (2, 3) to (6, 8) moves by (-2, -3); a point (4, 5) is then stored as (2, 2) with
  // movePoint, and as (4, 5) without, which suits a point already measured from the box's corner.
  KyGePoint2d upperLeft, lowerRight;
  stored.getExtents(upperLeft, lowerRight);
  const KyGeVector2d toOrigin(-upperLeft.x, -lowerRight.y);
  stored.translateBy(toOrigin);
  data()->setInsertionPoint(movePoint ? point + toOrigin : point);
  return Kymo::eOk;
}

KyGePoint2d QorDbProfileDef::insertionPoint() const
{
  assertReadEnabled();
  return data()->insertionPoint();
}

Kymo::ErrorStatus QorDbProfileDef::setInsertionPoint(const KyGePoint2d& point)
{
  if (point.isEqualTo(insertionPoint()))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data()->setInsertionPoint(point);
  return Kymo::eOk;
}

int QorDbProfileDef::positionScheme() const
{
  assertReadEnabled();
  return data()->positionScheme();
}

Kymo::ErrorStatus QorDbProfileDef::setPositionScheme(int scheme)
{
  if (scheme < 0 || scheme > 2)
    return Kymo::eInvalidInput;
  if (scheme == positionScheme())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Changes the stored number alone. The segments keep their codes until they are assigned or
  // converted, or a reader codes them again.
  data()->setPositionScheme(scheme);
  return Kymo::eOk;
}

void QorDbProfileDef::assignPositions(int scheme)
{
  // With no status to return, refused write access shows only in the codes staying as they were.
  // The same holds for replacePosition and convertPositions.
  if (assertWriteEnabled() == Kymo::eOk)
    data()->profile()->assignPositions(scheme);
}

void QorDbProfileDef::replacePosition(int from, int to)
{
  if (from != to && assertWriteEnabled() == Kymo::eOk)
    data()->profile()->replacePosition(from, to);
}

void QorDbProfileDef::convertPositions(int fromScheme, int toScheme)
{
  if (fromScheme != toScheme && assertWriteEnabled() == Kymo::eOk)
    data()->profile()->convertPositions(fromScheme, toScheme);
}

Kymo::ErrorStatus QorDbProfileDef::open(QorDbProfileDef*& definition, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(definition, id, mode, openErased);
}

Kymo::ErrorStatus QorDbProfileDef::openInTransaction(QorDbProfileDef*& definition, KyDbObjectId id,
                                                     KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(definition, id, mode, openErased);
}

Kymo::ErrorStatus QorDbProfileDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  // Shape, point and scheme are filed by QorImpProfileDef, not here. The two classes have separate
  // version numbers, though both stand at 40.
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbProfileDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbProfileDef::desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbProfileDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbProfileDef", kCurrentVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbProfileDef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbProfileDef", kCurrentVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

QorDictProfileDef::QorDictProfileDef(KyDbDatabase* database)
    : QorDict(kName, QorDbProfileDef::desc(), nullptr, false, database)
{
}

KyDbObjectId QorDictProfileDef::standardProfileDefId(KyDbDatabase* database)
{
  // Not a pure lookup: when the entry is missing, the call adds a record to the drawing. Ownership
  // of that record passes to setAt.
  QorDictProfileDef dictionary(database);
  if (!dictionary.isValid(false))
    return {};
  KyDbObjectId id;
  if (dictionary.getAt(QorDict::standardName(), id) == Kymo::eOk)
    return id;
  std::unique_ptr<KyDbObject> record = dictionary.createRecord();
  if (!record || dictionary.setAt(QorDict::standardName(), std::move(record), &id) != Kymo::eOk)
    return {};
  return id;
}

int qorGetPositionSchemeName(int scheme, std::string& text)
{
  // The text is left untouched and the result is never 0 here: -1 gives -3, and 3 gives 1.
  if (scheme < 0 || scheme > 2)
    return scheme - 2;
  text = qorCoreMessage(kSchemeNames[scheme]);
  return 0;
}
