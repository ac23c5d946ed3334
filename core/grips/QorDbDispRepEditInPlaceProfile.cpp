// QorDbDispRepEditInPlaceProfile.cpp - the display of edit profiles.
#include "QorDbDispRepEditInPlaceProfile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorGeProfileGrips.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditor.h"
#include "QorLayers.h"
#include "QorStreamExtent.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr const char* kDamagedComponents = "edit profile display components are damaged";

struct ComponentDefaults {
  unsigned name;
  const char* fallback;
  std::uint16_t color;
};
// The row number is the component index used throughout: component(0) is the outline, 1 the hatch,
// and drawMarkedSegments() picks 2 or 3. Reordering the rows would change colours and labels but
// not those uses. The first field is the label's number, with the text as its fallback.
constexpr std::array<ComponentDefaults, QorDbDispPropsEditInPlaceProfile::kComponentCount>
    kComponents = {{{13745, "Profile", 151},
                    {13800, "Hatch", 151},
                    {14005, "Visible Marked Segments", 3},
                    {13862, "Invisible Marked Segments", 1}}};
constexpr int kComponentLineWeight = 30;

// Preview style of a shape a drag may not take.
constexpr std::uint16_t kPreviewColor = 1;
constexpr int kPreviewLineWeight = 5;
constexpr int kPreviewLinetype = 3; // dashed

std::unique_ptr<QorImpArray> makeComponents(KyDbObject* owner)
{
  auto array = qorMakeDispCompArray(owner, 0);
  for (int i = 0; i < QorDbDispPropsEditInPlaceProfile::kComponentCount; ++i) {
    // Entry 1 has to be a hatch component, because hatchComponent() casts that entry and gives
    // null for another type.
    std::unique_ptr<QorDispCompEnt> component =
        i == 1 ? std::make_unique<QorDispCompHatch>() : std::make_unique<QorDispCompEnt>();
    component->setColorIndex(kComponents[i].color);
    component->setLineWeight(kComponentLineWeight);
    array->append(std::move(component));
  }
  return array;
}

/// The edit profile the properties belong to, three owners up, or null.
const QorDbEditInPlaceProfile* profileOwning(const KyDbObject& props)
{
  KyDbObjectId id = props.ownerId();
  // ownerId() above is the first owner and the loop climbs two more, which makes three. An owner
  // that can't be opened gives a null id, which ends the climb.
  for (int up = 1; up < 3 && !id.isNull(); ++up) {
    KyDbOpenGuard<KyDbObject> owner(id, KyDbOpenMode::eForRead);
    id = owner ? owner->ownerId() : KyDbObjectId();
  }
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForRead);
  return profile ? profile.get() : nullptr;
}

// True for the streams that collect extents, snap points or intersections; drawGeometry() leaves
// the hatch out for them.
bool measuresOnly(QorStreamKymo* stream)
{
  return QorStreamExtent::cast(stream) || QorStreamOSnap::cast(stream) ||
         QorStreamIntersect::cast(stream);
}

/// The hatch at the edit's shared size: the component's scale is taken
/// relative to the drawing's default and applied to the measure.
void drawHatch(QorStreamKymo* stream, const QorDbEditInPlaceProfile& entity,
               const QorDispCompHatch& source)
{
  QorInplaceSizeMeasure& shared = qorInplaceSizeMeasure();
  // While the shared measure is open it follows this entity's own measure; otherwise the value it
  // already holds is used.
  if (shared.open)
    shared.value = entity.data()->sizeMeasure();
  QorDispCompHatch hatch;
  // The defaults go into the local hatch first, just to read the default scale; copyFrom() then
  // overwrites them with the component's settings. The order matters, since the ratio below needs
  // both scales.
  hatch.applyObjectDefaults(entity.database());
  const double defaultScale = hatch.scale();
  hatch.copyFrom(&source);
  // With a default scale of 2, a component scale of 4 and a shared measure of 3, the hatch is
  // drawn at 4 / 2 * 3 = 6. A result that isn't positive is dropped and the component's scale
  // stays. Only the local copy changes, never the stored component.
  if (const double scale = hatch.scale() / defaultScale * shared.value; scale > 0.0)
    hatch.setScale(scale);
  stream->hatchProfileInEcsWithComponent(entity, &hatch, KyDbObjectId(), *entity.profile());
}

/// Segment mode 1 draws only composite segments: marked ones by whether they
/// show, unmarked ones with the profile's component (not measured).
void drawMarkedSegments(QorDbDispRep& rep, QorStreamKymo* stream, const QorGeProfile& profile,
                        const QorDbDispPropsEditInPlaceProfile* props)
{
  // Only the extents stream counts as measuring here, so unmarked segments still reach the snap
  // and intersection streams.
  const bool measuring = QorStreamExtent::cast(stream) != nullptr;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    for (int s = 0; s < ring.numSegments(); ++s) {
      const auto* segment = QorGeCompSegment::cast(ring.segmentAt(s));
      if (!segment)
        continue;
      // A negative marker means unmarked. Such a segment needs no component of its own, because
      // drawGeometry() has already begun the outline's component around this call.
      if (segment->marker() < 0) {
        if (!measuring)
          segment->draw(*stream);
        continue;
      }
      // The marked segment's component is begun inside the outline's and ended before the next
      // segment, so the pairs stay nested. Without display properties the component is null.
      QorDispCompEnt* component = props ? props->component(segment->isVisible() ? 2 : 3) : nullptr;
      if (rep.beginDispComp(stream, component)) {
        segment->draw(*stream);
        rep.endDispComp(stream, component);
      }
    }
  }
}

/// Two crossing lines around the insertion point, sized by the profile's area.
void drawInsertionCross(QorStreamKymo* stream, const QorImpEditInPlaceProfile& data)
{
  // The cross fills a square of 5% of the profile's area: for an area of 2000 that is 100, so h is
  // 5 and each line runs from -5 to +5 in x and y around the point. The absolute value keeps the
  // square root defined for a negative area.
  const double area = std::abs(0.05 * data.profile()->area());
  // A profile with next to no area gets no cross, as its lines would shrink to a point.
  if (area <= KyGeContext::gTol.equalPoint())
    return;
  const double h = 0.5 * std::sqrt(area);
  const KyGePoint2d at = data.insertionPoint();
  stream->line2d(KyGePoint2d(at.x - h, at.y - h), KyGePoint2d(at.x + h, at.y + h));
  stream->line2d(KyGePoint2d(at.x + h, at.y - h), KyGePoint2d(at.x - h, at.y + h));
}

void drawRejected(QorStreamKymo* stream, const QorGeProfile& rejected, const KyDbDatabase* database)
{
  KyDbObjectId linetype;
  qorGetGripLinetype(linetype, kPreviewLinetype);
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // The linetype scale is 2.5% of the view size, or of 100 without an editor, so the dashes follow
  // the zoom. It is then divided by the drawing's linetype scale: a view size of 400 gives 10, and
  // an ltscale of 2 makes it 5. The test for a positive ltscale also keeps zero out of the
  // division.
  double scale = 0.025 * (editor ? editor->viewSize() : 100.0);
  if (database && database->ltscale() > 0.0)
    scale /= database->ltscale();
  stream->pushLinetype(linetype);
  stream->pushLinetypeScale(scale);
  stream->pushColorIndex(kPreviewColor);
  stream->pushLineWeight(kPreviewLineWeight);
  rejected.draw(*stream);
  // The four settings are popped in the reverse order of their pushes, so what is drawn next finds
  // the stream as it was before the preview.
  stream->popLineWeight();
  stream->popColor();
  stream->popLinetypeScale();
  stream->popLinetype();
}

/// A drawn profile's stale rejected shape goes once the drag is over.
void forgetRejected(QorDbEditInPlaceProfile& entity)
{
  // A profile without an object id, or one that can't be raised to write, keeps its rejected
  // shape; a later draw outside a drag tries again.
  if (entity.objectId().isNull() || entity.upgradeOpen() != Kymo::eOk)
    return;
  entity.setRejectedProfile(nullptr);
  // Goes back to the read state the draw began with, since the draw goes on using the entity.
  entity.downgradeOpen();
}

/// What the editor holding the profile adds (a frame, hatch lines), in world coordinates.
void drawEditorGraphics(QorStreamKymo* stream, QorDbEditInPlaceProfile& entity)
{
  // Snapping and intersection ignore what the editor adds, but the extents stream isn't turned
  // away, so those graphics count towards the extents.
  if (QorStreamOSnap::cast(stream) || QorStreamIntersect::cast(stream))
    return;
  KyDbObjectId editorId;
  // A profile that no running editor holds has nothing more to draw.
  if (!qorFindInplaceEditorContaining(entity.objectId(), editorId))
    return;
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (editor)
    editor->editor()->drawComponent(*stream, entity.objectId(), &entity);
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsEditInPlaceProfile, QorDbDispProps, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsEditInPlaceProfile; },
    "QOR_DISP_PROPS_EDITINPLACEPROFILE_MODEL", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepEditInPlaceProfile, QorDbDispRep, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepEditInPlaceProfile; },
    "QOR_DISP_REP_EDITINPLACEPROFILE", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataEditInPlaceProfile, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataEditInPlaceProfile; })
QOR_CLASS_INFO(QorDbDispPropsEditInPlaceProfile, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepEditInPlaceProfile, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataEditInPlaceProfile, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepEditInPlaceProfile, QorDbDispRep)

// ---- the display properties ----

QorDbDispPropsEditInPlaceProfile::QorDbDispPropsEditInPlaceProfile()
    : mComponents(makeComponents(this))
{
}

QorDispCompEnt* QorDbDispPropsEditInPlaceProfile::component(int index) const
{
  // An index out of range gives null, as does an entry of another type, so callers test the result
  // before using it.
  return index >= 0 && index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index))
                                                    : nullptr;
}

QorDispCompHatch* QorDbDispPropsEditInPlaceProfile::hatchComponent() const
{
  return QorDispCompHatch::cast(component(1));
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  // The components are audited whatever the base class reports, but the status returned is the
  // base's alone.
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsEditInPlaceProfile::setDatabaseDefaults(KyDbDatabase* database)
{
  // Without write access neither the base nor the components are touched.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsEditInPlaceProfile::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  QorDispCompHatch* hatch = hatchComponent();
  // Of the four components only the hatch is scaled here; without one the base's success stands.
  return hatch ? hatch->scaleBy(scale) : Kymo::eOk;
}

void QorDbDispPropsEditInPlaceProfile::getDispComponents(
    std::vector<std::string>& names, std::vector<QorDispComp*>& components) const
{
  const QorDbEditInPlaceProfile* owner = profileOwning(*this);
  // Segment mode 0 lists just the first two rows, which is why the marked-segment components stand
  // last in kComponents. When no owning profile is found, all four are listed.
  const int shown = owner && owner->data()->segmentMode() == 0 ? 2 : kComponentCount;
  for (int i = 0; i < shown; ++i) {
    names.push_back(qorCoreLabel(kComponents[i].name, kComponents[i].fallback));
    components.push_back(component(i));
  }
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is base fields, version, components; qdfInFields() reads them in the same order, so
  // a change here needs the same change there.
  filer->writeInt16(kCurrentVersion);
  return mComponents->qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // The components are read into an array of their own, and every failure up to the end of that
  // read returns with mComponents untouched.
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, kComponentCount, kDamagedComponents, read);
      es != Kymo::eOk)
    return es;
  return qorTakeDispComps(read, kComponentCount, mComponents, this);
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsEditInPlaceProfile", kCurrentVersion);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsEditInPlaceProfile::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es =
          qorDxfInVersion(filer, "QorDbDispPropsEditInPlaceProfile", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The handler reports an array failure through arrayStatus, apart from the status of the group
    // loop itself.
    return qorDxfInDispCompArray(filer, item, kComponentCount, mComponents, this, arrayStatus);
  });
  // An array failure comes before the loop's status and is passed to the filer as the reason the
  // read failed.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the representation ----

QorDbDispRepEditInPlaceProfile::QorDbDispRepEditInPlaceProfile()
{
  setSimilarTo("QorDbDispRepEntRef");
}

const KyRxClass* QorDbDispRepEditInPlaceProfile::objectClass() const
{
  return QorDbEditInPlaceProfile::desc();
}

const KyRxClass* QorDbDispRepEditInPlaceProfile::dispPropsClass() const
{
  return QorDbDispPropsEditInPlaceProfile::desc();
}

Kymo::ErrorStatus QorDbDispRepEditInPlaceProfile::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

void QorDbDispRepEditInPlaceProfile::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                                   std::vector<std::string>& names) const
{
  // Besides objects of other classes this skips one already in the list, so an object is listed
  // once and ids and names keep matching positions.
  if (!QorDbEditInPlaceProfile::cast(object) ||
      std::find(ids.begin(), ids.end(), object->objectId()) != ids.end())
    return;
  std::string name;
  qorClassDisplayName(QorDbEditInPlaceProfile::desc(), name);
  ids.push_back(object->objectId());
  names.push_back(name);
}

Kymo::ErrorStatus QorDbDispRepEditInPlaceProfile::getStretchPoints(QorDbEntity*,
                                                                   std::vector<KyGePoint3d>&)
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepEditInPlaceProfile::moveStretchPointsAt(
    QorDbEntity* entity, const std::vector<int>& indices, const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* profile = QorDbEditInPlaceProfile::cast(entity);
  // Another kind of entity, or a profile without a shape, counts as nothing to move rather than as
  // an error.
  if (!profile || !profile->profile())
    return Kymo::eOk;
  if (auto es = profile->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyGeMatrix3d ecs;
  profile->getEcs(ecs);
  // The offset comes in world coordinates and the shape lies in the entity's own plane. With an
  // ECS turned 90 degrees about Z, a world offset of (0,5,0) becomes (5,0) locally. The local z is
  // dropped below because the shape is flat.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(ecs.inverse());
  QorGeProfile& shape = *profile->data()->profile();
  QorGeProfile backup;
  // The move changes the shape in place, so the copy has to be taken first; it serves both for the
  // undo and as the earlier shape in the rule check.
  backup.copyFrom(&shape);
  const bool moved = qorMoveProfileGripPointsKeepLines(shape, 0, indices,
                                                       KyGeVector2d(local.x, local.y)) == Kymo::eOk;
  // The tests run from left to right: validity is asked only of a shape that moved, and the rule
  // only of a valid one. An undone move still returns eOk, so the status doesn't tell a caller
  // whether the shape changed.
  if (!moved || !shape.isValid(false) || qorEditInPlaceProfileBreaksRule(backup, shape, *profile))
    shape.copyFrom(&backup);
  // Marked even after an undo, so the profile is drawn again either way.
  profile->recordGraphicsModified(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepEditInPlaceProfile::beginDraw(QorStreamKymo* stream,
                                                            QorDispRepTData* base)
{
  // The cast relies on tDataClass() naming this data type for the representation.
  auto& data = static_cast<QorDispRepTDataEditInPlaceProfile&>(*base);
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // Drawing may clear a rejected shape, which the stream's read-only object can't.
  auto* entity =
      const_cast<QorDbEditInPlaceProfile*>(QorDbEditInPlaceProfile::cast(stream->currentObject()));
  if (!entity)
    return Kymo::eInvalidInput;
  data.entity = entity;
  data.stream = stream;
  // Display properties that can't be opened don't stop the draw: drawGeometry() then goes without
  // the hatch and passes null components.
  if (openDispPropsFor(entity, data.dispProps) != Kymo::eOk)
    data.dispProps = nullptr;
  return Kymo::eOk;
}

int QorDbDispRepEditInPlaceProfile::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataEditInPlaceProfile&>(*base);
  if (!data.entity)
    return 0;
  QorDbEditInPlaceProfile& entity = *data.entity;
  const QorImpEditInPlaceProfile& imp = *entity.data();
  const bool dragging = stream->isDragging();
  // The profile shows during a drag even when its option turns drawing off, so the shape being
  // moved can be seen.
  if (imp.option(QorImpEditInPlaceProfile::kProfileDrawn) || dragging) {
    const auto* props = QorDbDispPropsEditInPlaceProfile::cast(data.dispProps);
    KyGeMatrix3d ecs;
    entity.getEcs(ecs);
    // Nothing else has been pushed or begun at this point, so a failed transform can return
    // without clean-up.
    if (stream->pushModelTransform(ecs) != Kymo::eOk)
      return 0;
    const QorDispCompHatch* hatch = props ? props->hatchComponent() : nullptr;
    // Visibility is tested here because drawHatch() makes no beginDispComp() call for the hatch.
    if (imp.profile() && hatch && hatch->isVisible() && !measuresOnly(stream))
      drawHatch(stream, entity, *hatch);
    QorDispCompEnt* outline = props ? props->component(0) : nullptr;
    // The marked segments, the insertion cross and the rejected shape are all drawn inside the
    // outline's component, so none of them shows when it isn't begun.
    if (beginDispComp(stream, outline)) {
      if (imp.profile() && imp.segmentMode() == 0)
        imp.profile()->draw(*stream);
      else if (imp.profile())
        drawMarkedSegments(*this, stream, *imp.profile(), props);
      if (imp.profile() && imp.showInsertionPoint())
        drawInsertionCross(stream, imp);
      if (dragging && imp.rejectedProfile())
        drawRejected(stream, *imp.rejectedProfile(), entity.database());
      endDispComp(stream, outline);
    }
    // The transform has to go before the editor's graphics are drawn below, since those are in
    // world coordinates.
    stream->popModelTransform();
  }
  // During a drag the rejected shape is needed for the preview; the first draw after it clears the
  // shape, whether or not the profile itself was drawn.
  if (!dragging && imp.rejectedProfile())
    forgetRejected(entity);
  if (!dragging)
    drawEditorGraphics(stream, entity);
  return 1;
}

void QorDbDispRepEditInPlaceProfile::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataEditInPlaceProfile&>(*base);
  // Closes the properties beginDraw() opened; the pointer is null when that failed. The fields are
  // cleared so that the data holds no stale pointer after the draw.
  if (data.dispProps)
    data.dispProps->close();
  data.entity = nullptr;
  data.stream = nullptr;
  data.dispProps = nullptr;
  QorDbDispRep::endDraw(stream, base);
}
