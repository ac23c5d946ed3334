// QorDbDispRepPolygon.cpp - polygon display: the model properties' six
// components, the true-colour properties, the band pieces, and the drawing
// of band and area under components or in two colours.
#include "QorDbDispRepPolygon.h"

#include <algorithm>
#include <iterator>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyGiData.h"
#include "KyGiDrawable.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbPolygon.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorGeProfileGrips.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
// Displays polygons as an area with an optional edge band, either under six display components or
// in two true colours. beginDraw opens the style and the display properties, drawGeometry draws
// from them in the polygon's plane, and endDraw closes them. Where the edge has a width,
// computeEdgeOutlines makes the band's outer and inner outlines and qorSplitEdgeBand cuts the band
// between them into pieces that can be filled. Throughout, counter-clockwise rings bound material
// and clockwise rings are holes. The properties classes file their values, and stretching edits a
// copy of the profile that replaces the original only if it is valid.
constexpr int kModelCategory = 2;
/// The true-colour representation's category name.
constexpr unsigned kTrueColourCategory = 14270;
/// Message: the band's outlines could not both be made.
constexpr unsigned kOutlineMissingMessage = 13751;
/// Message: a stretch left the outline invalid and was undone.
constexpr unsigned kInvalidStretchMessage = 13861;
// Fill modes as stored in the true-colour properties. Drawing compares with kFilled alone, so any
// other stored value acts as outlined.
constexpr int kFilled = 1, kOutlined = 2;
/// DXF groups of the true-colour properties: edge red, green, blue, area
/// red, green, blue; the two fill modes.
constexpr int kColourGroups[] = {281, 282, 283, 284, 285, 286};
// The two mode groups must stay consecutive: dxfInFields uses the code minus kEdgeModeGroup as an
// array index.
constexpr int kEdgeModeGroup = 171, kAreaModeGroup = 172;

KyCmColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  KyCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

const KyCmColor kWhite = rgb(255, 255, 255);

// One display component: the label's text id, the text given along with it as a fallback, and
// whether the component is a hatch.
struct Slot {
  unsigned label;
  const char* fallback;
  bool hatch;
};
// The position in this table is the component's index, in memory and in the filed array alike.
// Reordering the entries would give components of saved drawings another meaning, or make
// fitsSlots refuse them.
constexpr Slot kSlots[QorDbDispPropsPolygonModel::kCount] = {
    {13804, "Inner edge", false}, {13803, "Outer edge", false}, {13805, "Area", false},
    {13801, "Edge", false},       {13806, "Area hatch", true},  {13802, "Edge hatch", true}};

std::unique_ptr<QorImpArray> makeComponents(KyDbObject* owner)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kQorDispCompArrayName);
  for (const Slot& slot : kSlots) {
    if (slot.hatch) {
      auto hatch = std::make_unique<QorDispCompHatch>();
      hatch->setVisible(false);
      array->append(std::move(hatch));
    } else {
      array->append(std::make_unique<QorDispCompEnt>());
    }
  }
  array->setOwnerObject(owner);
  return array;
}

/// Whether a read array has the six components of their kinds.
bool fitsSlots(const QorImpArray& array)
{
  // Count and kinds are both checked, because other methods use the hatch components without
  // testing for null. An array with a plain component in a hatch place, or a hatch in a plain one,
  // is turned down.
  if (array.count() != QorDbDispPropsPolygonModel::kCount)
    return false;
  for (int i = 0; i < array.count(); ++i)
    if (!QorDispCompEnt::cast(array.at(i)) ||
        (QorDispCompHatch::cast(array.at(i)) != nullptr) != kSlots[i].hatch)
      return false;
  return true;
}

// Gives callers a profile of their own to orient, offset or stretch, so the polygon's stored
// profile isn't touched.
std::unique_ptr<QorGeProfile> ringCopiesOf(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->appendRingCopies(profile);
  return copy;
}

std::unique_ptr<QorGeRing> orientedCopy(const QorGeRing& ring, bool clockwise)
{
  auto copy = std::make_unique<QorGeRing>();
  copy->copyFrom(&ring);
  copy->setOrientation(clockwise ? 1 : 0);
  return copy;
}

KyGePoint2d firstPointOf(const QorGeRing& ring)
{
  // A ring without segments answers with the origin, so the containment tests have a point to work
  // with instead of reading segment 0.
  return ring.numSegments() ? ring.segmentAt(0)->startPoint() : KyGePoint2d::kOrigin;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsPolygonModel, QorDbDispProps, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispPropsPolygonModel; }, "QOR_DISP_PROPS_POLYGON_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsPolygonModel, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispRepTDataPolygon, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataPolygon; })
QOR_CLASS_INFO(QorDispRepTDataPolygon, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepPolygon, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepPolygon; }, "QOR_DISP_REP_POLYGON",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepPolygon, QorDbDispRep, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepPolygonModel, QorDbDispRepPolygon, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepPolygonModel; }, "QOR_DISP_REP_POLYGON_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepPolygonModel, QorDbDispRepPolygon, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsPolygonTrueColour, QorDbDispProps, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispPropsPolygonTrueColour; },
    "QOR_DISP_PROPS_POLYGON_TRUECOLOUR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsPolygonTrueColour, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepPolygonTrueColour, QorDbDispRepPolygon, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepPolygonTrueColour; },
    "QOR_DISP_REP_POLYGON_TRUECOLOUR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepPolygonTrueColour, QorDbDispRepPolygon, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepPolygon, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepPolygonModel, QorDbDispRepPolygon)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepPolygonTrueColour, QorDbDispRepPolygon)

// ---- the model properties ----

QorDbDispPropsPolygonModel::QorDbDispPropsPolygonModel() : mComponents(makeComponents(this)) {}

// Null for an index out of range; the painter takes a null component as nothing to draw.
QorDispCompEnt* QorDbDispPropsPolygonModel::componentAt(int index) const
{
  return index >= 0 && index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index))
                                                    : nullptr;
}

QorDispCompHatch* QorDbDispPropsPolygonModel::areaHatchComponent() const
{
  return QorDispCompHatch::cast(componentAt(kAreaHatch));
}

QorDispCompHatch* QorDbDispPropsPolygonModel::edgeHatchComponent() const
{
  return QorDispCompHatch::cast(componentAt(kEdgeHatch));
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsPolygonModel::setDatabaseDefaults(KyDbDatabase* database)
{
  // Without write access the call does nothing, neither to the base properties nor to the
  // components.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsPolygonModel::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
  // The hatches start hidden whatever the registry says.
  areaHatchComponent()->setVisible(false);
  edgeHatchComponent()->setVisible(false);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  areaHatchComponent()->scaleBy(scale);
  return edgeHatchComponent()->scaleBy(scale);
}

void QorDbDispPropsPolygonModel::getDispComponents(std::vector<std::string>& names,
                                                   std::vector<QorDispComp*>& components) const
{
  // Names and components are appended in step, so entry i of one belongs to entry i of the other,
  // in the order of kSlots.
  for (int i = 0; i < kCount; ++i) {
    names.push_back(qorCoreLabel(kSlots[i].label, kSlots[i].fallback));
    components.push_back(componentAt(i));
  }
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version stands between the base class's data and the components, and qdfInFields reads in
  // that same order.
  filer->writeInt16(kCurrentVersion);
  return mComponents->qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // fitsSlots goes along as the test for the array read, so that the six places keep the kinds the
  // rest of the class relies on.
  return qorQdfInCheckedArray(filer, this, mComponents, fitsSlots,
                              "polygon display components are damaged");
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::dxfOutFields(KyDbDxfFiler* filer) const
{
  // DXF files are refused in both directions, before anything is written or read; only other DXF
  // filers get this data.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsPolygonModel", kCurrentVersion);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsPolygonModel", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The group callback can only say whether it took a group, so a failure inside the array is
  // carried out through this variable. It is looked at before the loop's own status, since it
  // names the actual cause.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInCheckedArray(filer, item, this, mComponents, fitsSlots, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the true-colour properties ----

QorDbDispPropsPolygonTrueColour::QorDbDispPropsPolygonTrueColour()
    : mEdgeColor(kWhite), mAreaColor(kWhite)
{
}

void QorDbDispPropsPolygonTrueColour::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  setEdgeColor(kWhite);
  setAreaColor(kWhite);
  setEdgeFillMode(kOutlined);
  setAreaFillMode(kOutlined);
}

KyCmColor QorDbDispPropsPolygonTrueColour::edgeColor() const
{
  assertReadEnabled();
  return mEdgeColor;
}

KyCmColor QorDbDispPropsPolygonTrueColour::areaColor() const
{
  assertReadEnabled();
  return mAreaColor;
}

int QorDbDispPropsPolygonTrueColour::edgeFillMode() const
{
  assertReadEnabled();
  return mEdgeFillMode;
}

int QorDbDispPropsPolygonTrueColour::areaFillMode() const
{
  assertReadEnabled();
  return mAreaFillMode;
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::setEdgeColor(const KyCmColor& color)
{
  return qorStoreIfChanged(*this, mEdgeColor, color);
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::setAreaColor(const KyCmColor& color)
{
  return qorStoreIfChanged(*this, mAreaColor, color);
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::setEdgeFillMode(int mode)
{
  return qorStoreIfChanged(*this, mEdgeFillMode, mode);
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::setAreaFillMode(int mode)
{
  return qorStoreIfChanged(*this, mAreaFillMode, mode);
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Six bytes, edge red, green, blue and then area red, green, blue, followed by the two modes as
  // 16-bit values. qdfInFields depends on exactly this order and these widths.
  for (const KyCmColor& color : {mEdgeColor, mAreaColor})
    for (std::uint8_t part : {color.red(), color.green(), color.blue()})
      filer->writeUInt8(part);
  filer->writeUInt16(static_cast<std::uint16_t>(mEdgeFillMode));
  filer->writeUInt16(static_cast<std::uint16_t>(mAreaFillMode));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  std::uint8_t parts[6] = {};
  for (std::uint8_t& part : parts)
    filer->readUInt8(&part);
  std::uint16_t modes[2] = {};
  for (std::uint16_t& mode : modes)
    filer->readUInt16(&mode);
  // One check covers all eight reads. The properties are set only after it, so a record that
  // breaks off leaves the old colours and modes in place.
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  setEdgeColor(rgb(parts[0], parts[1], parts[2]));
  setAreaColor(rgb(parts[3], parts[4], parts[5]));
  setEdgeFillMode(modes[0]);
  return setAreaFillMode(modes[1]);
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsPolygonTrueColour", kCurrentVersion);
  const std::uint8_t parts[] = {mEdgeColor.red(), mEdgeColor.green(), mEdgeColor.blue(),
                                mAreaColor.red(), mAreaColor.green(), mAreaColor.blue()};
  for (std::size_t i = 0; i < std::size(parts); ++i)
    filer->writeUInt8(kColourGroups[i], parts[i]);
  filer->writeInt16(kEdgeModeGroup, static_cast<std::int16_t>(mEdgeFillMode));
  filer->writeInt16(kAreaModeGroup, static_cast<std::int16_t>(mAreaFillMode));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsPolygonTrueColour::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsPolygonTrueColour", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // A colour group that is missing counts as 0.
  std::uint8_t parts[6] = {};
  // Unlike the colours, the modes start from their present values, so a missing mode group changes
  // nothing.
  int modes[2] = {mEdgeFillMode, mAreaFillMode};
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    const auto* group = std::find(std::begin(kColourGroups), std::end(kColourGroups), item.code);
    // The place in kColourGroups is the place in parts: group 284 is entry 3, the area's red. In
    // the same way group 172 gives modes[1], the area's mode.
    if (group != std::end(kColourGroups))
      parts[group - std::begin(kColourGroups)] = static_cast<std::uint8_t>(item.asInt());
    else if (item.code == kEdgeModeGroup || item.code == kAreaModeGroup)
      modes[item.code - kEdgeModeGroup] = static_cast<int>(item.asInt());
    else
      return false;
    // True marks the group as taken; false above is the answer for a code that doesn't belong to
    // these properties.
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  setEdgeColor(rgb(parts[0], parts[1], parts[2]));
  setAreaColor(rgb(parts[3], parts[4], parts[5]));
  setEdgeFillMode(modes[0]);
  return setAreaFillMode(modes[1]);
}

// ---- the band pieces ----

void qorSplitEdgeBand(const QorGeProfile* outer, const QorGeProfile* inner,
                      std::vector<std::unique_ptr<QorGeProfile>>& pieces)
{
  // Without both outlines there is no band to cut, and pieces stays as it was.
  if (!outer || !inner || outer->numRings() == 0)
    return;
  // The band's outer boundary is the first counter-clockwise ring. If there is none, the last ring
  // serves and is turned counter-clockwise in its copy.
  int first = outer->numRings() - 1;
  for (int i = 0; i < outer->numRings(); ++i)
    if (!outer->ringAt(i)->isClockwise()) {
      first = i;
      break;
    }
  auto band = std::make_unique<QorGeProfile>();
  band->addRing(orientedCopy(*outer->ringAt(first), false));
  // The inner outline's outer boundaries become holes of the band, hence the reversed copies. For
  // a 10 x 10 square outside an 8 x 8 one, the piece is the frame 1 wide between them.
  for (int i = 0; i < inner->numRings(); ++i)
    if (!inner->ringAt(i)->isClockwise())
      band->addRing(orientedCopy(*inner->ringAt(i), true));
  // The caller's list may already hold pieces. The band is remembered by its index, as later
  // push_backs can move the elements.
  const std::size_t firstPiece = pieces.size();
  pieces.push_back(std::move(band));
  std::vector<bool> placed(std::size_t(outer->numRings()), false);
  // Around a hole the band lies the other way: the inner outline's hole is the larger one and
  // bounds the material. With a 6 x 6 hole in the inner outline and a 4 x 4 hole in the outer one,
  // the island is the frame 1 wide between them. If the outer outline has no hole there, the
  // island is solid.
  for (int h = 0; h < inner->numRings(); ++h) {
    const QorGeRing& hole = *inner->ringAt(h);
    if (!hole.isClockwise())
      continue;
    auto island = std::make_unique<QorGeProfile>();
    island->addRing(orientedCopy(hole, false));
    for (int o = 0; o < outer->numRings(); ++o) {
      const QorGeRing& outerHole = *outer->ringAt(o);
      if (!outerHole.isClockwise() || hole.classifyPoint(firstPointOf(outerHole)) != 4)
        continue;
      island->addRing(orientedCopy(outerHole, true));
      placed[std::size_t(o)] = true;
    }
    pieces.push_back(std::move(island));
  }
  // Holes of the outer outline that lie in no island are cut out of the main band. The ring used
  // as its boundary is left out, so that it can't become a hole in itself.
  for (int o = 0; o < outer->numRings(); ++o)
    if (o != first && outer->ringAt(o)->isClockwise() && !placed[std::size_t(o)])
      pieces[firstPiece]->addRing(orientedCopy(*outer->ringAt(o), true));
}

// ---- the representations ----

const KyRxClass* QorDbDispRepPolygon::objectClass() const
{
  return QorDbPolygon::desc();
}

void QorDbDispRepPolygon::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                        std::vector<std::string>& names) const
{
  // Ids and names grow together here, which keeps both lists the same length. A polygon adds
  // itself and then its style.
  auto add = [&](KyDbObjectId id, const KyRxClass* cls) {
    std::string name;
    qorClassDisplayName(cls, name);
    ids.push_back(id);
    names.push_back(name);
  };
  if (const auto* polygon = QorDbPolygon::cast(object)) {
    add(polygon->objectId(), QorDbPolygon::desc());
    add(polygon->styleId(), QorDbPolygonStyle::desc());
  } else if (QorDbPolygonStyle::cast(object)) {
    add(object->objectId(), QorDbPolygonStyle::desc());
  }
}

Kymo::ErrorStatus QorDbDispRepPolygon::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  data.polygon = QorDbPolygon::cast(stream->currentObject());
  if (!data.polygon)
    return Kymo::eInvalidInput;
  // Without the style there is no edge width to draw by, so the draw is refused and both pointers
  // are cleared, leaving endDraw nothing to close.
  if (QorDbPolygonStyle::open(data.style, data.polygon->styleId(), KyDbOpenMode::eForRead) !=
      Kymo::eOk) {
    data.polygon = nullptr;
    data.style = nullptr;
    return Kymo::eInvalidInput;
  }
  data.stream = stream;
  // Missing properties don't stop the draw. The component painter then finds no components and
  // draws nothing, while the true-colour one falls back to white outlines.
  if (openDispPropsForPath({data.polygon, data.style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepPolygon::getStretchPoints(QorDbEntity* entity,
                                                        std::vector<KyGePoint3d>& points)
{
  const auto* polygon = QorDbPolygon::cast(entity);
  if (!polygon || !polygon->profile())
    return Kymo::eOk;
  std::vector<KyGePoint2d> grips;
  if (auto es = qorGetProfileGripPoints(*polygon->profile(), grips); es != Kymo::eOk)
    return es;
  const KyGeMatrix3d& ecs = *polygon->ecsMatrix();
  // Grips are points of the plane profile, so they get z = 0 and are then taken into the world by
  // the polygon's coordinate system.
  for (const KyGePoint2d& grip : grips)
    points.push_back(KyGePoint3d(grip.x, grip.y, 0).transformBy(ecs));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepPolygon::moveStretchPointsAt(QorDbEntity* entity,
                                                           const std::vector<int>& indices,
                                                           const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* polygon = QorDbPolygon::cast(entity);
  if (!polygon || !polygon->profile())
    return Kymo::eOk;
  // The world offset is turned into the polygon's plane and only x and y are used below, so the
  // part of a move that is normal to the plane has no effect.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(polygon->ecsMatrix()->inverse());
  // The stretch is tried on a copy. If the result is invalid the copy is dropped and the polygon
  // keeps its profile, with eOk returned.
  std::unique_ptr<QorGeProfile> moved = ringCopiesOf(*polygon->profile());
  {
    // The braces end the controller's life before the copy is validated and passed on, as it works
    // on that same profile.
    const QorGeProfileDirectionController keepSense(moved.get());
    qorMoveProfileGripPointsKeepLines(*moved, 0, indices, KyGeVector2d(local.x, local.y));
  }
  if (!moved->isValid(false)) {
    // Dragging can call this many times over. The message comes once for a run of invalid
    // stretches, and a valid one arms it again.
    if (!mStretchWarned)
      qorPrintModuleMessage(*qorCoreApp(), kInvalidStretchMessage);
    mStretchWarned = true;
    return Kymo::eOk;
  }
  mStretchWarned = false;
  return polygon->setProfile(moved);
}

void QorDbDispRepPolygon::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  data.polygon = nullptr;
  // Properties and style were opened by beginDraw and are closed here; the pointers are cleared so
  // that no later call uses or closes them again.
  if (data.props)
    data.props->close();
  if (data.style)
    data.style->close();
  data.props = nullptr;
  data.style = nullptr;
  data.stream = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

void QorDbDispRepPolygon::computeEdgeOutlines(const QorGeProfile& profile,
                                              const QorDbPolygonStyle& style,
                                              std::unique_ptr<QorGeProfile>& outer,
                                              std::unique_ptr<QorGeProfile>& inner)
{
  std::unique_ptr<QorGeProfile> outline = ringCopiesOf(profile);
  // The signs of the offsets below count on a uniform ring sense: positive distances go outwards
  // and negative ones into the material. Only the copy is oriented.
  qorOrientProfile(outline.get(), true);
  const double w = style.edgeWidth();
  // The justification says where the width lies relative to the polygon's outline. For a 10 x 10
  // square and width 2, case 0 gives outlines of 10 and 6, case 1 gives 12 and 8, and case 2 gives
  // 14 and 10. Any other value leaves both results as the caller passed them.
  switch (style.edgeWidthJustification()) {
  case 0:
    outer = ringCopiesOf(*outline);
    inner = outline->offset(-w);
    break;
  case 1:
    outer = outline->offset(w / 2);
    inner = outline->offset(-w / 2);
    break;
  case 2:
    outer = outline->offset(w);
    // The outline is given away only after the outer offset has been made from it; the other order
    // would call offset through a null pointer.
    inner = std::move(outline);
    break;
  default:
    return;
  }
  // An edge as wide as the polygon or wider leaves no area inside. The inner outline is then
  // dropped, and callers treat the whole outer outline as edge. Written as a negation, the test
  // also catches an area that is not a number.
  if (inner && !(inner->area() > 0.0))
    inner.reset();
}

QorDbDispRepPolygonModel::QorDbDispRepPolygonModel()
{
  setSimilarTo("QorDbDispRepEntRef");
}

Kymo::ErrorStatus QorDbDispRepPolygonModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kModelCategory, name);
}

const KyRxClass* QorDbDispRepPolygonModel::dispPropsClass() const
{
  return QorDbDispPropsPolygonModel::desc();
}

namespace {

/// Draws one region under a component: the pieces filled, outlined or hatched.
class PolygonPainter {
public:
  // The cast gives null when the properties are missing or of another class, and component then
  // answers null for every index.
  PolygonPainter(const QorDbDispRep& rep, QorDispRepTDataPolygon& data)
      : mRep(rep), mData(data), mProps(QorDbDispPropsPolygonModel::cast(data.props))
  {
  }

  QorDispCompEnt* component(int index) const
  {
    return mProps ? mProps->componentAt(index) : nullptr;
  }
  bool visible(int index) const
  {
    const QorDispCompEnt* c = component(index);
    return c && c->isVisible();
  }
  /// Bare: no outer edge line (the inner one when there is no outer) and no hatch shows.
  bool bare() const
  {
    const int line = component(QorDbDispPropsPolygonModel::kOuterEdge)
                         ? QorDbDispPropsPolygonModel::kOuterEdge
                         : QorDbDispPropsPolygonModel::kInnerEdge;
    return !visible(line) && !visible(QorDbDispPropsPolygonModel::kAreaHatch) &&
           !visible(QorDbDispPropsPolygonModel::kEdgeHatch);
  }
  template <class Draw> void under(int index, Draw draw) const
  {
    const QorDispCompEnt* c = component(index);
    // A true answer from beginDispComp means the component isn't to be drawn. draw and endDispComp
    // are both skipped then, so endDispComp follows only a begin that went through.
    if (!c || !mRep.beginDispComp(mData.stream, c))
      return;
    draw();
    mRep.endDispComp(mData.stream, c);
  }
  void fill(int index, const QorGeProfile& profile, bool outlined) const
  {
    under(index, [&] {
      // The outline goes under the fill's own component. It is asked for when the display is bare,
      // so that regions still show their limits with no edge line or hatch visible.
      profile.drawShell(*mData.stream, 0);
      if (outlined)
        profile.draw(*mData.stream);
    });
  }
  void hatch(int index, const QorGeProfile& profile) const
  {
    under(index, [&] {
      // The hatch places itself by the polygon's coordinates.
      mData.stream->popModelTransform();
      mData.stream->hatchProfileInEcs(*mData.polygon, QorDispCompHatch::cast(component(index)),
                                      profile);
      mData.stream->pushModelTransform(*mData.polygon->ecsMatrix());
    });
  }
  void outline(int index, const QorGeProfile& profile) const
  {
    under(index, [&] { profile.draw(*mData.stream); });
  }

private:
  const QorDbDispRep& mRep;
  QorDispRepTDataPolygon& mData;
  const QorDbDispPropsPolygonModel* mProps;
};

using Index = QorDbDispPropsPolygonModel::Index;

void drawWithoutBand(const PolygonPainter& paint, const QorGeProfile& profile)
{
  // Fill first, then hatch, then line, so that what is drawn later isn't covered by the fill.
  paint.fill(Index::kArea, profile, false);
  paint.hatch(Index::kAreaHatch, profile);
  paint.outline(Index::kOuterEdge, profile);
}

void drawBand(const PolygonPainter& paint, const QorGeProfile* outer, const QorGeProfile* inner)
{
  // Settled once for the whole band, so that the edge pieces and the area are treated alike.
  const bool bare = paint.bare();
  if (outer && inner) {
    std::vector<std::unique_ptr<QorGeProfile>> pieces;
    qorSplitEdgeBand(outer, inner, pieces);
    // All pieces are filled before the first one is hatched, and both edge lines come last, on top
    // of the fills on either side of them.
    for (const auto& piece : pieces)
      paint.fill(Index::kEdge, *piece, bare);
    for (const auto& piece : pieces)
      paint.hatch(Index::kEdgeHatch, *piece);
    paint.fill(Index::kArea, *inner, bare);
    paint.hatch(Index::kAreaHatch, *inner);
    paint.outline(Index::kOuterEdge, *outer);
    paint.outline(Index::kInnerEdge, *inner);
  } else if (outer) {
    // Only the outer outline is left when the edge takes up the whole polygon, so all of it is
    // drawn as edge and there is no area.
    paint.fill(Index::kEdge, *outer, false);
    paint.hatch(Index::kEdgeHatch, *outer);
    paint.outline(Index::kOuterEdge, *outer);
  } else if (inner) {
    paint.fill(Index::kArea, *inner, false);
    paint.outline(Index::kInnerEdge, *inner);
  }
}

} // namespace

int QorDbDispRepPolygonModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  if (!data.polygon || !data.style || !data.polygon->profile())
    return 0;
  const QorGeProfile& profile = *data.polygon->profile();
  const PolygonPainter paint(*this, data);
  stream->pushModelTransform(*data.polygon->ecsMatrix());
  // A width within the point tolerance counts as none. Offsetting by so little would give two
  // outlines that practically coincide.
  if (data.style->edgeWidth() <= KyGeContext::gTol.equalPoint()) {
    drawWithoutBand(paint, profile);
  } else {
    std::unique_ptr<QorGeProfile> outer, inner;
    computeEdgeOutlines(profile, *data.style, outer, inner);
    drawBand(paint, outer.get(), inner.get());
  }
  stream->popModelTransform();
  return 1;
}

// ---- the true-colour representation ----

Kymo::ErrorStatus QorDbDispRepPolygonTrueColour::getCategoryName(std::string& name) const
{
  name = qorCoreLabel(kTrueColourCategory, "True Colour");
  return Kymo::eOk;
}

const KyRxClass* QorDbDispRepPolygonTrueColour::dispPropsClass() const
{
  return QorDbDispPropsPolygonTrueColour::desc();
}

namespace {

/// Each outer ring of the profile with the holes whose first point lies inside it.
std::vector<std::unique_ptr<QorGeProfile>> piecesOf(const QorGeProfile& profile)
{
  std::vector<std::unique_ptr<QorGeProfile>> pieces;
  // Runs parallel to pieces: outers[o] is the original ring whose copy starts pieces[o].
  std::vector<const QorGeRing*> outers;
  for (int i = 0; i < profile.numRings(); ++i)
    if (!profile.ringAt(i)->isClockwise()) {
      pieces.push_back(std::make_unique<QorGeProfile>());
      pieces.back()->addRing(orientedCopy(*profile.ringAt(i), false));
      outers.push_back(profile.ringAt(i));
    }
  // Holes need a second pass, since a hole may come before its outer ring in the profile. Each
  // goes to the first outer ring that contains its first point, and the break keeps it from being
  // cut twice; a hole inside no outer ring is left out.
  for (int i = 0; i < profile.numRings(); ++i) {
    const QorGeRing& hole = *profile.ringAt(i);
    if (!hole.isClockwise())
      continue;
    for (std::size_t o = 0; o < outers.size(); ++o)
      if (outers[o]->classifyPoint(firstPointOf(hole)) == QorGeRing::kInside) {
        pieces[o]->addRing(orientedCopy(hole, true));
        break;
      }
  }
  return pieces;
}

/// A ring's sampled points in the plane z = 0.
std::vector<KyGePoint3d> sampledRing(const QorGeRing& ring, double deviation, int maxFacets)
{
  QorGeSampleRequest request;
  request.deviation = deviation;
  request.maximumFacets = maxFacets;
  ring.getSamplePoints(request);
  std::vector<KyGePoint3d> points;
  // One place more than the samples, so that hostOutline can add the closing point without a
  // reallocation.
  points.reserve(request.points.size() + 1);
  for (const KyGePoint2d& p : request.points)
    points.emplace_back(p.x, p.y, 0.0);
  return points;
}

/// Sets true colour (and fill type) on the host's traits for one primitive
/// and puts back what was there, so the stream's record of them stays right.
class HostTraitsScope {
public:
  HostTraitsScope(KyGiSubEntityTraits& traits, const KyCmColor& color)
      : mTraits(traits), mColor(traits.trueColor()), mFill(traits.fillType())
  {
    mTraits.setTrueColor(color.entityColor());
  }
  ~HostTraitsScope()
  {
    mTraits.setTrueColor(mColor);
    // The fill type is written back only if it was changed meanwhile; outlines set just the colour
    // and need no second call.
    if (mTraits.fillType() != mFill)
      mTraits.setFillType(mFill);
  }
  HostTraitsScope(const HostTraitsScope&) = delete;
  HostTraitsScope& operator=(const HostTraitsScope&) = delete;

private:
  KyGiSubEntityTraits& mTraits;
  KyCmEntityColor mColor;
  KyGiFillType mFill;
};

/// Draws outlines and fills of one polygon in given colours, the polygon's
/// coordinate system pushed for its lifetime. Through a host viewport draw
/// the colours go to the host as true colours, straight onto its geometry;
/// any other stream gets their colour indices.
class ColourPainter {
public:
  ColourPainter(QorStreamKymo& stream, const KyGeMatrix3d& ecs) : mStream(stream)
  {
    auto* host = QorStreamKyGi::cast(&stream);
    // mHost decides the path for the painter's whole life. The constructor pushes onto the host's
    // geometry or onto the stream, and the destructor has to pop from the same one.
    mHost = host ? host->viewportDraw() : nullptr;
    if (!mHost) {
      mStream.pushModelTransform(ecs);
      return;
    }
    // The stream's pending layer, linetype and marker go first.
    host->applyTraits();
    qorGetFacetSettings(stream.database(), mDeviation, mMaxFacets);
    // Points go straight to the host's geometry, past the stream, so the stream's own model
    // transform is multiplied in: a point passes through the polygon's coordinate system first and
    // then through it.
    mHost->geometry().pushModelTransform(stream.modelTransform() * ecs);
  }
  ~ColourPainter()
  {
    if (mHost)
      mHost->geometry().popModelTransform();
    else
      mStream.popModelTransform();
  }
  // A copy would pop the transform a second time when it is destroyed.
  ColourPainter(const ColourPainter&) = delete;
  ColourPainter& operator=(const ColourPainter&) = delete;

  void outline(const QorGeProfile* profile, const KyCmColor& color) const
  {
    // Null is allowed, so callers can hand over an outline that computeEdgeOutlines could not
    // make.
    if (!profile)
      return;
    if (mHost) {
      hostOutline(*profile, color);
      return;
    }
    mStream.pushColorIndex(color.colorIndex());
    profile->draw(mStream);
    mStream.popColor();
  }
  /// Each piece of a single outer ring as one shell.
  void fill(const QorGeProfile& profile, const KyCmColor& color) const
  {
    if (mHost) {
      // One scope covers all pieces: colour and fill type are set once and restored after the last
      // shell.
      const HostTraitsScope traits(mHost->subEntityTraits(), color);
      mHost->subEntityTraits().setFillType(kKyGiFillAlways);
      for (const auto& piece : piecesOf(profile))
        hostShell(*piece);
      return;
    }
    mStream.pushFillType(kKyGiFillAlways);
    mStream.pushColorIndex(color.colorIndex());
    for (const auto& piece : piecesOf(profile))
      piece->drawShell(mStream, 1);
    mStream.popColor();
    mStream.popFillType();
  }

private:
  /// Each ring as one closed host polyline.
  void hostOutline(const QorGeProfile& profile, const KyCmColor& color) const
  {
    const HostTraitsScope traits(mHost->subEntityTraits(), color);
    for (int i = 0; i < profile.numRings(); ++i) {
      std::vector<KyGePoint3d> points = sampledRing(*profile.ringAt(i), mDeviation, mMaxFacets);
      if (points.empty())
        continue;
      // The polyline needs its first point again at the end to close. Four samples of a square
      // become five vertices, while a ring whose samples already end at the start gets none added.
      if (!points.back().isEqualTo(points.front()))
        points.push_back(points.front());
      mHost->geometry().polyline(static_cast<std::uint32_t>(points.size()), points.data());
    }
  }
  /// The outer ring as the face, every hole as a hole loop of it.
  void hostShell(const QorGeProfile& piece) const
  {
    // Takes a profile with a single outer ring, as piecesOf makes them. Colour and fill type are
    // already set by fill, and a piece that gives no vertices is not sent.
    QorGeSampleRequest settings;
    settings.deviation = mDeviation;
    settings.maximumFacets = mMaxFacets;
    std::vector<KyGePoint3d> vertices;
    std::vector<std::int32_t> faces;
    piece.getShellLoops(settings, vertices, faces);
    if (!vertices.empty())
      mHost->geometry().shell(static_cast<std::uint32_t>(vertices.size()), vertices.data(),
                              static_cast<std::uint32_t>(faces.size()), faces.data());
  }

  QorStreamKymo& mStream;
  KyGiViewportDraw* mHost = nullptr;
  // Facet settings for the host path, replaced through qorGetFacetSettings in the constructor; the
  // stream path doesn't read them.
  double mDeviation = 0.5;
  int mMaxFacets = 128;
};

struct ColourChoice {
  KyCmColor edge = kWhite, area = kWhite;
  bool fillEdge = false, fillArea = false;
};

ColourChoice colourChoiceOf(const QorDbDispProps* props)
{
  ColourChoice choice;
  // Null or properties of another class leave the defaults standing: white for both, nothing
  // filled.
  if (const auto* colours = QorDbDispPropsPolygonTrueColour::cast(props)) {
    choice.edge = colours->edgeColor();
    choice.area = colours->areaColor();
    choice.fillEdge = colours->edgeFillMode() == kFilled;
    choice.fillArea = colours->areaFillMode() == kFilled;
  }
  return choice;
}

void drawFilledBand(const ColourPainter& paint, const ColourChoice& c, const QorGeProfile* outer,
                    const QorGeProfile* inner)
{
  if (outer && inner) {
    std::vector<std::unique_ptr<QorGeProfile>> pieces;
    qorSplitEdgeBand(outer, inner, pieces);
    // A filled edge gets no outlines of its own. Where the area isn't filled, the inside of the
    // band simply stays empty.
    for (const auto& piece : pieces)
      paint.fill(*piece, c.edge);
    if (c.fillArea)
      paint.fill(*inner, c.area);
    return;
  }
  // Reached when at least one outline is missing. What is left is still drawn: the outer one as
  // solid edge, otherwise the inner one as area or as a line in the edge colour. With both
  // missing, outline gets null and draws nothing.
  qorPrintModuleMessage(*qorCoreApp(), kOutlineMissingMessage);
  if (outer)
    paint.fill(*outer, c.edge);
  else if (inner && c.fillArea)
    paint.fill(*inner, c.area);
  else
    paint.outline(inner, c.edge);
}

void drawColouredBand(const ColourPainter& paint, const ColourChoice& c, bool fillOn,
                      const QorGeProfile& profile, const QorDbPolygonStyle& style)
{
  std::unique_ptr<QorGeProfile> outer, inner;
  QorDbDispRepPolygon::computeEdgeOutlines(profile, style, outer, inner);
  // The edge is filled only if both the drawing's fill mode and the properties say so. Otherwise
  // its outer outline is drawn as a line, and the inner outline is filled or drawn in the area
  // colour.
  if (fillOn && c.fillEdge) {
    drawFilledBand(paint, c, outer.get(), inner.get());
    return;
  }
  paint.outline(outer.get(), c.edge);
  if (fillOn && c.fillArea && inner)
    paint.fill(*inner, c.area);
  else
    paint.outline(inner.get(), c.area);
}

} // namespace

int QorDbDispRepPolygonTrueColour::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  if (!data.polygon || !data.style || !data.polygon->profile())
    return 0;
  const QorGeProfile& profile = *data.polygon->profile();
  const ColourChoice choice = colourChoiceOf(data.props);
  // The fill mode is read from the database of this representation, not from the polygon's. With
  // no database, fills are on.
  const bool fillOn = !database() || database()->fillmode() != 0;
  // Pushes the polygon's coordinate system for as long as it lives, so the drawing below is in
  // plane coordinates and the transform goes away on return.
  const ColourPainter paint(*stream, *data.polygon->ecsMatrix());
  if (data.style->edgeWidth() > KyGeContext::gTol.equalPoint()) {
    drawColouredBand(paint, choice, fillOn, profile, *data.style);
  } else if (fillOn && choice.fillArea) {
    // The outline follows the fill so that the edge colour stays visible along the border.
    paint.fill(profile, choice.area);
    paint.outline(&profile, choice.edge);
  } else {
    paint.outline(&profile, choice.edge);
  }
  return 1;
}
