// QorGripInPlaceEditProfile.cpp - grips of edit profiles during an in-place edit.
#include "QorGripInPlaceEditProfile.h"

#include <string>

#include "KyDbObject.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorInplaceEditor.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"
#include "QorWorkingPlaneUCS.h"

// Offers vertex, edge and insertion-point grips for a profile edited in place, and writes their
// changes back to it. createGrips first loads a snapshot of the edit profile, lets the base
// factory make the shape grips, then appends the insertion grip from the same snapshot. Shape
// edits read a copy through profile and return through setProfile, which either stores the new
// shape or keeps it as the rejected one. The insertion grip bypasses that path and translates the
// stored shape directly.
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditProfileVertex, QorGripProfileVertex, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditProfileVertex; })
QOR_CLASS_INFO(QorGripInPlaceEditProfileVertex, QorGripProfileVertex, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditProfileEdge, QorGripProfileEdge, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditProfileEdge; })
QOR_CLASS_INFO(QorGripInPlaceEditProfileEdge, QorGripProfileEdge, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditProfileInsertionPoint, QorGrip, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditProfileInsertionPoint; })
QOR_CLASS_INFO(QorGripInPlaceEditProfileInsertionPoint, QorGrip, gQorPanelsModule, -1, -1);

namespace {
constexpr unsigned kInsertionGripTip = 23515;
constexpr unsigned kSecondInsertionGripTip = 23516;
constexpr int kInPlaceGlyphKind = 8;
/// Shown in a profile-definition edit, to tell its grips from the element's.
constexpr int kDefinitionColorKind = 1;

/// Stretch grips without mode keywords, enabled until the user says otherwise.
constexpr std::uint8_t kInPlaceShapeGripFlags =
    QorGripData::kEnabledByDefault | QorGripData::kStretchGrip | QorGripData::kDisableModeKeywords |
    QorGripData::kGetterOnly;
// The same as the shape flags but without kStretchGrip, since this grip moves the profile as a
// whole.
constexpr std::uint8_t kInPlaceInsertionGripFlags =
    QorGripData::kEnabledByDefault | QorGripData::kDisableModeKeywords | QorGripData::kGetterOnly;

/// Grip data shown only under the edit profile's own representation. The
/// class is asked anew each time: the core module may have been loaded again
/// since the data was made, with a new class record.
const QorGripData* inPlaceGripData(QorGripData& data)
{
  const KyRxClass* shown = QorDbDispRepEditInPlaceProfile::desc();
  // The list is written only when it isn't exactly the one current class. Each grip class passes
  // its own static record, so each is brought up to date when its own gripData is next asked.
  if (data.classList().size() != 1 || data.classList().front() != shown)
    data.setClassList({shown});
  return &data;
}

// A grip made through its class record has a null entity; that counts as no definition edit and
// gives colour kind 0.
void colourInPlaceGripByEdit(QorGrip& grip, const KyDbEntity* entity)
{
  if (grip.glyph())
    grip.glyph()->setColorFromSettings(
        qorIsInProfileDefinitionEdit(entity) ? kDefinitionColorKind : 0, 0);
}
} // namespace

// Answers false for a null entity, for one with no object id yet, and for one that no in-place
// editor contains. Otherwise the containing editor is opened for reading and its class decides, so
// an editor of another kind also gives false. The guard closes the editor on return.
bool qorIsInProfileDefinitionEdit(const KyDbEntity* entity)
{
  KyDbObjectId editorId;
  if (!entity || entity->objectId().isNull() ||
      !qorFindInplaceEditorContaining(entity->objectId(), editorId))
    return false;
  KyDbOpenGuard<KyDbObject> editor(editorId, KyDbOpenMode::eForRead);
  return editor && QorDbProfileDefEditor::cast(editor.get()) != nullptr;
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditProfileTData::load(const KyDbEntity* entity)
{
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eInvalidInput;
  // Read before the shape is looked at: with grips switched off, load answers eOk even when there
  // is no profile, and createGrips then offers nothing. The remaining fields keep their defaults
  // in that case.
  gripsOffered = edit->data()->option(QorImpEditInPlaceProfile::kGripEditable);
  if (!gripsOffered)
    return Kymo::eOk;
  const QorGeProfile* shape = edit->profile();
  if (!shape)
    return Kymo::eInvalidInput;
  inDefinitionEditor = qorIsInProfileDefinitionEdit(entity);
  insertionKind0Wanted = edit->data()->showInsertionPoint();
  // The two kinds exclude each other and kind 0 wins: with both the insertion point and the option
  // set, the flags become true and false, so one grip at most is made.
  insertionKind1Wanted =
      !insertionKind0Wanted && edit->data()->option(QorImpEditInPlaceProfile::kOptionBit3);
  edit->getEcs(ecs);
  edit->getInverseEcs(inverseEcs);
  ecs.getCoordSystem(origin, xAxis, yAxis, zAxis);
  const KyGePoint2d centre = shape->averageRingCentroid();
  // The centroid is in the profile's own plane, so it gets z = 0 and goes through the ECS. With
  // unrotated axes and the origin at (10, 0, 0), a centre of (3, 2) becomes (13, 2, 0) in the
  // drawing.
  insertionPoint = KyGePoint3d(centre.x, centre.y, 0).transformBy(ecs);
  return Kymo::eOk;
}

// ---- grips ----

QorGripInPlaceEditProfileVertex::QorGripInPlaceEditProfileVertex(QorGripFactoryProfile* factory,
                                                                 const KyDbEntity* entity,
                                                                 int index)
    : QorGripProfileVertex(factory, entity, index)
{
  colourInPlaceGripByEdit(*this, entity);
}

const QorGripData* QorGripInPlaceEditProfileVertex::gripData() const
{
  // One record serves all vertex grips and lives until the program ends, so the pointer handed out
  // stays valid after the grip is gone.
  static QorGripData data(0, 2, 1, kInPlaceShapeGripFlags);
  return inPlaceGripData(data);
}

QorGripInPlaceEditProfileEdge::QorGripInPlaceEditProfileEdge(QorGripFactoryProfile* factory,
                                                             const KyDbEntity* entity, int index)
    : QorGripProfileEdge(factory, entity, index)
{
  colourInPlaceGripByEdit(*this, entity);
}

const QorGripData* QorGripInPlaceEditProfileEdge::gripData() const
{
  static QorGripData data(0, 2, 1, kInPlaceShapeGripFlags);
  return inPlaceGripData(data);
}

QorGripInPlaceEditProfileInsertionPoint::QorGripInPlaceEditProfileInsertionPoint(
    QorGripFactory* factory, const KyDbEntity* entity, int kind)
    : QorGrip(factory, entity), mKind(kind)
{
  auto glyph = std::make_shared<QorGripGlyph>(this, kInPlaceGlyphKind);
  // Here the kind picks the colour, not the surrounding edit as with the vertex and edge grips:
  // kind 0 gets the definition colour, kind 1 the plain one.
  glyph->setColorFromSettings(kind == 0 ? kDefinitionColorKind : 0, 0);
  setGlyph(std::move(glyph));
}

Kymo::ErrorStatus QorGripInPlaceEditProfileInsertionPoint::applyGripMove(KyDbEntity* entity,
                                                                         const KyGeVector3d& offset)
{
  // A zero move leaves before write access is claimed, so the profile isn't marked as modified for
  // nothing.
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eWrongObjectType;
  QorGeProfile* shape = edit->data()->profile();
  if (!shape)
    return Kymo::eInvalidInput;
  // The shape is changed in place below and not through the edit profile's setProfile, so write
  // access has to be claimed here before the change and the graphics change reported after it.
  if (auto es = edit->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyGeMatrix3d inverse;
  edit->getInverseEcs(inverse);
  // The offset comes in drawing coordinates and the shape is stored in its own plane. For a
  // profile turned 90 degrees counter-clockwise about z, a drag of (5, 0, 0) becomes (0, -5, 0)
  // locally. Dropping local z keeps the move in the plane, so a drag straight along the normal
  // shifts nothing.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  if (auto es = shape->translateBy(KyGeVector2d(local.x, local.y)); es != Kymo::eOk)
    return es;
  edit->recordGraphicsModified(true);
  return Kymo::eOk;
}

const char* QorGripInPlaceEditProfileInsertionPoint::toolTip(KyDbGripData*)
{
  // One text serves both kinds: the last one asked is the one shown.
  static std::string tip;
  // The text is static because the caller gets a bare pointer, which must outlive this call; it
  // holds until the next call reloads the string.
  QorResourceManager::loadString(tip, "QorPanels40",
                                 mKind == 0 ? kInsertionGripTip : kSecondInsertionGripTip);
  return tip.c_str();
}

const QorGripData* QorGripInPlaceEditProfileInsertionPoint::gripData() const
{
  static QorGripData data(0, 2, 1, kInPlaceInsertionGripFlags);
  return inPlaceGripData(data);
}

// ---- factory ----

QorGripFactoryInPlaceEditProfile::QorGripFactoryInPlaceEditProfile()
    : QorGripFactoryProfile("QorPanels40", QorDbEditInPlaceProfile::desc(), false)
{
  setEditState(std::make_unique<QorEditStateInPlaceEditProfile>());
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditProfile::createGrips(KyDbEntity* entity, double gripSize,
                                                                const KyGeVector3d& viewDirection,
                                                                QorGripPointArray2& grips)
{
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryInPlaceEditProfileTData data;
  // Two different exits share this line: a failed load passes its error on, while switched-off
  // grips return eOk with the array untouched.
  if (auto es = data.load(entity); es != Kymo::eOk || !data.gripsOffered)
    return es;
  if (auto es = QorGripFactoryProfile::createGrips(entity, gripSize, viewDirection, grips);
      es != Kymo::eOk)
    return es;
  appendInsertionGrip(entity, data, grips);
  return Kymo::eOk;
}

void QorGripFactoryInPlaceEditProfile::appendInsertionGrip(
    KyDbEntity* entity, const QorGripFactoryInPlaceEditProfileTData& data,
    QorGripPointArray2& grips)
{
  if (!data.insertionKind0Wanted && !data.insertionKind1Wanted)
    return;
  // The insertion grip can be disabled by its class alone; the vertex and edge grips made before
  // it stay in the array.
  if (!isGripEnabled(QorGripInPlaceEditProfileInsertionPoint::desc()))
    return;
  auto grip = std::make_shared<QorGripInPlaceEditProfileInsertionPoint>(
      this, entity, data.insertionKind0Wanted ? 0 : 1);
  grip->setGripPoint(data.insertionPoint);
  grip->setXAxis(data.xAxis);
  grip->setYAxis(data.yAxis);
  // The working plane passes through the grip's own point along the profile's axes, so that
  // dragging follows the profile's plane even when it is tilted in the drawing.
  grip->setWorkingPlane(
      std::make_shared<QorWorkingPlaneUCS>(data.insertionPoint, data.xAxis, data.yAxis));
  grips.push_back(std::move(grip));
}

void QorGripFactoryInPlaceEditProfile::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // These are the three classes that createEdgeGrip, appendInsertionGrip and createVertexGrip
  // make; a further grip class of this factory belongs here too.
  classes.push_back(QorGripInPlaceEditProfileEdge::desc());
  classes.push_back(QorGripInPlaceEditProfileInsertionPoint::desc());
  classes.push_back(QorGripInPlaceEditProfileVertex::desc());
}

const QorGeProfile* QorGripFactoryInPlaceEditProfile::profile(KyDbEntity* entity)
{
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit || !edit->profile())
    return nullptr;
  // Callers work on a copy, so changing it leaves the edit profile alone until setProfile. The
  // cache is shared by all entities: asking for a second one frees the copy of the first, whereas
  // a null answer leaves the earlier copy in place.
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(edit->profile());
  mProfileCache = std::move(copy);
  return mProfileCache.get();
}

Kymo::ErrorStatus
QorGripFactoryInPlaceEditProfile::setProfile(KyDbEntity* entity,
                                             std::unique_ptr<QorGeProfile> profile)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eWrongObjectType;
  if (!profile)
    return Kymo::eInvalidInput;
  const QorGeProfile* current = edit->profile();
  // The shape rule of the edit (a kept size, a rectangle) refuses like an open ring.
  const bool refused =
      !profile->isValid(false) ||
      (current && qorEditInPlaceProfileBreaksRuleFor(*current, *profile, edit->objectId(), *edit));
  // The refused shape is handed over, not discarded, and the result is that of storing it; a
  // caller can't tell a refusal from the status alone.
  if (refused)
    return edit->setRejectedProfile(std::move(profile));
  // The rejected shape is cleared only after the new one is stored, so a failed write leaves it as
  // it was. The pointer is lent: the unique_ptr here still frees the profile on return.
  if (auto es = edit->setProfile(profile.get()); es != Kymo::eOk)
    return es;
  return edit->setRejectedProfile(nullptr);
}

QorRefPtr<QorGrip> QorGripFactoryInPlaceEditProfile::createVertexGrip(QorGripFactoryProfile* owner,
                                                                      KyDbEntity* entity, int index)
{
  // Making the in-place type here ties the grip to the edit profile's own representation through
  // its gripData, and gives it the colour of the running edit.
  return std::make_shared<QorGripInPlaceEditProfileVertex>(owner, entity, index);
}

QorRefPtr<QorGrip> QorGripFactoryInPlaceEditProfile::createEdgeGrip(QorGripFactoryProfile* owner,
                                                                    KyDbEntity* entity, int index)
{
  // The index is passed on as the edge's number, and the owner becomes the grip's factory, which
  // need not be this object.
  return std::make_shared<QorGripInPlaceEditProfileEdge>(owner, entity, index);
}
