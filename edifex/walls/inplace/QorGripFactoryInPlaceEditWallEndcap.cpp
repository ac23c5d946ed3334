// QorGripFactoryInPlaceEditWallEndcap.cpp - the endcap outline's grips: their
// places from the segments' markers, their look, and the move they make.
#include "QorGripFactoryInPlaceEditWallEndcap.h"

#include <memory>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripConstraints.h"
#include "QorGripGlyph.h"
#include "QorInplaceEditor.h"
#include "QorWallEditors.h"
#include "QorWorkingPlaneUCS.h"

// Places vertex and edge grips on the marked segments of a wall endcap profile under in-place
// edit, and turns a drag of one into a move of the profile. The factory's createGrips has the init
// of its data find the edited object and its editor, read the profile's frame and collect the grip
// places, then makes the grips from them. Each grip keeps one index that encodes its segment and
// whether it is a vertex or an edge. A later drag passes that index and the offset, turned into
// profile coordinates, to the profile's move function.
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallEndcap, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripInPlaceEditWallEndcap, QorGrip, gEdifexModule, -1, -1);
// Unlike their base class, the edge and vertex classes supply a creation function, so both must
// keep a default constructor.
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallEndcapEdge, QorGripInPlaceEditWallEndcap, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallEndcapEdge; })
QOR_CLASS_INFO(QorGripInPlaceEditWallEndcapEdge, QorGripInPlaceEditWallEndcap, gEdifexModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallEndcapVertex, QorGripInPlaceEditWallEndcap, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallEndcapVertex; })
QOR_CLASS_INFO(QorGripInPlaceEditWallEndcapVertex, QorGripInPlaceEditWallEndcap, gEdifexModule, -1,
               -1);

namespace {

constexpr int kEndcapGripShape = 8;

/// The marker of a segment, 0 for one that carries none.
int endcapMarkerOf(const QorGeSegment2d* segment)
{
  const auto* marked = QorGeCompSegment::cast(segment);
  return marked ? marked->marker() : 0;
}

} // namespace

// Fills the class list only while it is empty, so repeated calls leave it alone. The result points
// at the caller's own object, which must therefore outlive the call; the gripData methods here
// pass function statics.
const QorGripData* qorEditProfileGripData(QorGripData& data)
{
  if (data.classList().empty())
    data.setClassList({QorDbDispRepEditInPlaceProfile::desc()});
  return &data;
}

void qorGiveEditProfileGlyph(QorGrip& grip, int shape, int colorKind)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(colorKind, 0);
  grip.setGlyph(std::move(glyph));
}

// Appends to parallel arrays, in which a point and its index share a position, and doesn't clear
// them first. For four segments marked 0, 1, 1, 1 and key 0, segment 1 gets nothing as its
// predecessor is unmarked, segment 2 gets vertex 4 and edge 5, and segment 3 gets only vertex 6 as
// its successor is unmarked.
void QorEndcapGripPlaces::collect(const QorGeProfile& profile, int key)
{
  const auto counts = [key](const QorGeSegment2d* segment) {
    const int marker = endcapMarkerOf(segment);
    // Key 0 takes every marked segment; another key compares the last three digits, so marker 2003
    // matches key 3. The neighbours are tested only for having a marker, not for the key.
    return key == 0 ? marker != 0 : marker % 1000 == key;
  };
  int base = 0;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    const int count = ring->numSegments();
    for (int s = 0; s < count; ++s) {
      const QorGeSegment2d* segment = ring->segmentAt(s);
      // Adding count before the modulo keeps the index from going negative at segment 0, whose
      // predecessor is the ring's last segment.
      const QorGeSegment2d* previous = ring->segmentAt((s + count - 1) % count);
      const QorGeSegment2d* next = ring->segmentAt((s + 1) % count);
      if (!previous || !next || !counts(segment) || endcapMarkerOf(previous) == 0)
        continue;
      vertexPoints.push_back(segment->startPoint());
      // Even numbers are vertices and odd ones edges, counted through all rings: after a first
      // ring of 4 segments, segment 0 of the second has vertex 8 and edge 9.
      vertexIndices.push_back(2 * (base + s));
      if (endcapMarkerOf(next) != 0) {
        edgePoints.push_back(segment->midPoint());
        edgeIndices.push_back(2 * (base + s) + 1);
      }
    }
    // Segments without grips count too, so an index depends on a segment's place in the profile
    // and not on the markers.
    base += count;
  }
}

void QorEditProfileFrame::read(const QorDbEditInPlaceProfile& edit)
{
  // The inverse and the axes all derive from this one matrix, so they must be read again together
  // if the profile's frame changes.
  edit.getEcs(profileToWorld);
  worldToProfile = profileToWorld.inverse();
  profileToWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditWallEndcapTData::init(const KyDbEntity* entity)
{
  // The order matters: the short circuit keeps a failed cast from being dereferenced, and the
  // editor is looked up by the object id that the call before it fills in.
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit || !qorFindEditedObjectContaining(edit->objectId(), editedObjectId) ||
      !qorGetInplaceEditorForObject(editedObjectId, editorId))
    return Kymo::eInvalidInput;
  const QorGeProfile* profile = edit->profile();
  if (!profile || profile->numRings() == 0)
    return Kymo::eInvalidInput;
  read(*edit);
  // Finding no places is no error; the init still succeeds with empty arrays.
  places.collect(*profile);
  return Kymo::eOk;
}

// ---- the grips ----

QorGripInPlaceEditWallEndcap::QorGripInPlaceEditWallEndcap(QorGripFactory* factory,
                                                           const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
}

Kymo::ErrorStatus qorMoveEditProfileGrip(KyDbEntity* entity, int index, const KyGeVector3d& offset)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eWrongObjectType;
  KyGeMatrix3d ecs;
  edit->getEcs(ecs);
  // The offset arrives in world directions, the profile wants its own: where the profile's X axis
  // runs along world Y, (0, 5, 0) becomes (5, 0). The part along the profile's normal is dropped
  // below.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(ecs.inverse());
  qorMoveEditInPlaceProfileGrips(edit, {index}, {local.x, local.y});
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripInPlaceEditWallEndcap::moveProfileGrip(KyDbEntity* entity,
                                                                const KyGeVector3d& offset)
{
  return qorMoveEditProfileGrip(entity, mProfileGripIndex, offset);
}

Kymo::ErrorStatus QorGripInPlaceEditWallEndcap::applyGripMove(KyDbEntity* entity,
                                                              const KyGeVector3d& offset)
{
  // Tested before the entity, so a zero offset succeeds even with a null entity.
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  return moveProfileGrip(entity, offset);
}

QorGripInPlaceEditWallEndcapVertex::QorGripInPlaceEditWallEndcapVertex(QorGripFactory* factory,
                                                                       const KyDbEntity* entity)
    : QorGripInPlaceEditWallEndcap(factory, entity)
{
  qorGiveEditProfileGlyph(*this, kEndcapGripShape, 1);
}

const QorGripData* QorGripInPlaceEditWallEndcapVertex::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileVertexGripFlags);
  return qorEditProfileGripData(data);
}

QorGripInPlaceEditWallEndcapEdge::QorGripInPlaceEditWallEndcapEdge(QorGripFactory* factory,
                                                                   const KyDbEntity* entity)
    : QorGripInPlaceEditWallEndcap(factory, entity)
{
  qorGiveEditProfileGlyph(*this, kEndcapGripShape, 1);
}

const QorGripData* QorGripInPlaceEditWallEndcapEdge::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileEdgeGripFlags);
  return qorEditProfileGripData(data);
}

// ---- the factory ----

QorGripFactoryInPlaceEditWallEndcap::QorGripFactoryInPlaceEditWallEndcap()
    : QorGripFactory(qorEdifexAppName(), QorDbEditInPlaceProfile::desc(), false)
{
  setEditState(std::make_unique<QorEditStateInPlaceEditWallEndcap>());
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditWallEndcap::createGrips(KyDbEntity* entity, double,
                                                                   const KyGeVector3d&,
                                                                   QorGripPointArray2& grips)
{
  // The init would report eInvalidInput for an entity of another class; testing here first gives
  // callers eWrongObjectType.
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryInPlaceEditWallEndcapTData data;
  if (auto es = data.init(entity); es != Kymo::eOk)
    return es;
  const QorEndcapGripPlaces& places = data.places;
  const auto setIndex = [](QorGripInPlaceEditWallEndcap& grip, int index) {
    // Without this index a drag could not tell which vertex or edge to move.
    grip.setProfileGripIndex(index);
  };
  qorMakeProfilePlaneGrips<QorGripInPlaceEditWallEndcapVertex>(
      *this, entity, data, places.vertexPoints, places.vertexIndices, grips, setIndex);
  qorMakeProfilePlaneGrips<QorGripInPlaceEditWallEndcapEdge>(*this, entity, data, places.edgePoints,
                                                             places.edgeIndices, grips, setIndex);
  return Kymo::eOk;
}

void QorGripFactoryInPlaceEditWallEndcap::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  // The base class adds its own entries first; the list is extended, not replaced.
  QorGripFactory::getGripClasses(classes);
  classes.push_back(QorGripInPlaceEditWallEndcapEdge::desc());
  classes.push_back(QorGripInPlaceEditWallEndcapVertex::desc());
}
