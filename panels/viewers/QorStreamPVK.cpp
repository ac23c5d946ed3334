// QorStreamPVK.cpp - toolkit entities from the stream's primitives, grouped
// per object.
#include "QorStreamPVK.h"

#include <cstdlib>
#include <numeric>

#include "KyDbFace.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorPanelsApp.h"
#include "QorPvkPart.h"
#include "QorStreamShell.h"

// Turns the primitives drawn into the stream into toolkit entities and hands them to the owner
// part as geometries carrying the current host attributes. Lines and polylines go straight to
// addEntity; areas, polygons, meshes and host faces are first rewritten as face lists and pass
// through shellPrimitive. Between pushObject and popObject the geometries gather in the group on
// top of mGroups, and popObject hands the result to the part. Entities are reference counted, so
// each step either passes its reference on or releases it.
KYRX_DEFINE_MEMBERS(QorStreamPVK, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamPVK; })
QOR_CLASS_INFO(QorStreamPVK, QorStreamKymo, gQorPanelsModule, -1, -1);

namespace {

std::vector<PVK_Point> toolkitPoints(const KyGePoint3d* points, std::uint32_t count)
{
  std::vector<PVK_Point> out(count);
  for (std::uint32_t i = 0; i < count; ++i)
    out[i] = {points[i].x, points[i].y, points[i].z};
  return out;
}

/// A byte per edge of the faces, 1 where the host's edge visibility marks
/// it invisible; the host gives an entry for the edges of holes too, which
/// the toolkit always draws.
std::vector<std::uint8_t> hiddenEdges(std::uint32_t faceListSize, const std::int32_t* faceList,
                                      const std::uint8_t* visibility)
{
  // The edge counter advances over holes too, but only positive (outer) faces add a byte. For the
  // list {4,0,1,2,3,-3,4,5,6} seven visibility entries are walked and four bytes come out;
  // skipping the hole's edges in the count would shift the flags of the faces after it.
  std::vector<std::uint8_t> hidden;
  std::size_t edge = 0;
  for (std::uint32_t i = 0; i < faceListSize; i += std::uint32_t(std::abs(faceList[i])) + 1)
    for (std::int32_t e = 0; e < std::abs(faceList[i]); ++e, ++edge)
      if (faceList[i] > 0)
        hidden.push_back(visibility[edge] == kKyGiInvisible ? 1 : 0);
  return hidden;
}

} // namespace

QorPvkGeometryData::QorPvkGeometryData(const QorStreamKymo& stream, PVK_Geometry_Entity* entity)
    : colorIndex(stream.currentColorIndex()), linetypeId(stream.currentLinetype()),
      layerId(stream.currentLayer()), linetypeScale(stream.currentLinetypeScale()),
      lineweight(stream.currentLineWeight()), mEntity(entity)
{
  // The call fills plotStyleId and returns the type, so one call sets both members.
  plotStyleType = stream.currentPlotStyle(plotStyleId);
}

int QorPvkGeometryData::render(PVK_Renderer& renderer) const
{
  return mEntity ? mEntity->render(renderer) : 0;
}

// After this the data has no entity and render returns 0. The pointer is cleared so that a second
// call can't release the entity twice.
void QorPvkGeometryData::dispose()
{
  if (mEntity)
    mEntity->release();
  mEntity = nullptr;
  PVK_Data::dispose();
}

QorStreamPVK::~QorStreamPVK()
{
  // Groups left here belong to objects pushed but not yet popped; they are released without
  // reaching the part.
  for (PVK_Group* group : mGroups)
    if (group)
      group->release();
}

void QorStreamPVK::addEntity(PVK_Geometry_Entity* entity)
{
  const unsigned long rgb = kyedGetRGB(currentColorIndex());
  // The colour is split from the top byte down: 0xFF8000 becomes {255, 128, 0}.
  entity->setColor({std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
  auto* geometry = new QorPvkGeometry(new QorPvkGeometryData(*this, entity));
  // Only the innermost entry counts. Under an object pushed as null the geometry goes directly to
  // the part, even when an outer object has a group.
  if (!mGroups.empty() && mGroups.back()) {
    mGroups.back()->add(geometry);
    // The group keeps its own reference, so the one from new is given up here.
    geometry->release();
    return;
  }
  handToPart(geometry);
}

void QorStreamPVK::handToPart(PVK_Geometry_Entity* geometry)
{
  // A lone member popped from a group is already a QorPvkGeometry and keeps the attributes it was
  // drawn with. A bare group is wrapped here, with the stream's values at this moment.
  auto* wrapped = dynamic_cast<QorPvkGeometry*>(geometry);
  if (!wrapped)
    wrapped = new QorPvkGeometry(new QorPvkGeometryData(*this, geometry));
  // The reference passes to the part only when addGeometry returns something other than 0; with no
  // part, or on 0, it is released here.
  if (!mOwnerPart || mOwnerPart->addGeometry(wrapped) == 0)
    wrapped->release();
}

void QorStreamPVK::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  addEntity(new PVK_Line({from.x, from.y, from.z}, {to.x, to.y, to.z}));
}

void QorStreamPVK::oneFaceShell(const KyGePoint3d* points, std::uint32_t count,
                                const std::uint8_t* visibility)
{
  if (count < 3)
    return;
  // A face list is a corner count followed by the corner indices: four points give {4, 0, 1, 2,
  // 3}.
  std::vector<std::int32_t> faces(count + 1);
  faces[0] = std::int32_t(count);
  std::iota(faces.begin() + 1, faces.end(), 0);
  KyGiEdgeData edges;
  edges.setVisibility(visibility);
  shellPrimitive(count, points, count + 1, faces.data(), visibility ? &edges : nullptr, nullptr,
                 nullptr);
}

void QorStreamPVK::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                     int kind, const KyGeVector3d*)
{
  if (kind == kQorPointsArea) {
    oneFaceShell(points, count);
    return;
  }
  const std::vector<PVK_Point> p = toolkitPoints(points, count);
  addEntity(new PVK_Polyline(p.data(), p.size(), closed));
}

void QorStreamPVK::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                    std::uint32_t count)
{
  oneFaceShell(points, count, visibility);
}

void QorStreamPVK::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                  std::uint32_t faceListSize, const std::int32_t* faceList,
                                  const KyGiEdgeData* edgeData, const KyGiFaceData*,
                                  const KyGiVertexData*)
{
  // The check must come before hiddenEdges, which walks the face list by its own counts and
  // doesn't test them against the vertices.
  if (!points || !faceList || !qorIsShellValid(vertexCount, faceListSize, faceList))
    return;
  const std::vector<PVK_Point> p = toolkitPoints(points, vertexCount);
  const std::uint8_t* visibility = edgeData ? edgeData->visibility() : nullptr;
  const std::vector<std::uint8_t> hidden =
      visibility ? hiddenEdges(faceListSize, faceList, visibility) : std::vector<std::uint8_t>();
  addEntity(new PVK_Shell(p.data(), p.size(), faceList, faceListSize,
                          visibility ? hidden.data() : nullptr));
}

void QorStreamPVK::meshPrimitive(std::uint32_t rows, std::uint32_t columns,
                                 const KyGePoint3d* points, const KyGiEdgeData* edgeData,
                                 const KyGiFaceData*, const KyGiVertexData*)
{
  if (rows < 2 || columns < 2)
    return;
  std::vector<std::int32_t> faces;
  // The mesh's edge data runs by rows and columns; the shell's by faces.
  const std::uint8_t* meshVisibility = edgeData ? edgeData->visibility() : nullptr;
  std::vector<std::uint8_t> visibility;
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      // Each cell becomes a four-cornered face going round its corners. With 3 rows of 4 columns,
      // the cell at r = 1, c = 2 has i = 6 and the face {4, 6, 7, 11, 10}.
      const std::int32_t i = std::int32_t(r * columns + c);
      faces.insert(faces.end(),
                   {4, i, i + 1, i + std::int32_t(columns) + 1, i + std::int32_t(columns)});
      if (meshVisibility)
        for (std::size_t edge : qorMeshCellEdges(rows, columns, r, c))
          visibility.push_back(meshVisibility[edge]);
    }
  KyGiEdgeData edges;
  // Taken only after the loop, since push_back may move the vector's storage.
  edges.setVisibility(visibility.data());
  shellPrimitive(rows * columns, points, std::uint32_t(faces.size()), faces.data(),
                 meshVisibility ? &edges : nullptr, nullptr, nullptr);
}

void QorStreamPVK::pushObject(const KyDbObject* object)
{
  QorStreamKymo::pushObject(object);
  // A null object still gets an entry, so that each popObject removes exactly the one its push
  // added.
  mGroups.push_back(object ? new PVK_Group : nullptr);
}

void QorStreamPVK::popObject()
{
  if (!mGroups.empty()) {
    PVK_Group* group = mGroups.back();
    mGroups.pop_back();
    if (group && group->size() == 1) {
      // One primitive stands for itself, not as a group of one.
      PVK_Geometry_Entity* member = group->at(0);
      // The group's release may drop the last reference to its members, so the member is
      // referenced first; that reference then goes to handToPart.
      member->reference();
      group->release();
      handToPart(member);
    } else if (group && group->size() > 1) {
      handToPart(group);
    } else if (group) {
      group->release();
    }
  }
  // The base pops last, so a group wrapped above still takes its attributes from the stream's
  // state inside the object.
  QorStreamKymo::popObject();
}

void QorStreamPVK::drawFace(const KyDbFace& face)
{
  KyGePoint3d corners[4];
  std::uint8_t visible[4] = {};
  for (int i = 0; i < 4; ++i) {
    face.getVertexAt(i, corners[i]);
    // Preset to visible, so an edge the call leaves unanswered is drawn.
    bool on = true;
    face.isEdgeVisibleAt(i, on);
    visible[i] = on ? 1 : 0;
  }
  const std::int32_t count = corners[2].isEqualTo(corners[3]) ? 3 : 4;
  // For a triangle the list size passed below is 4, so the trailing index 3 is not read.
  const std::int32_t faces[] = {count, 0, 1, 2, 3};
  KyGiEdgeData edges;
  edges.setVisibility(visible);
  // The properties go on before the object and come off after it, because popObject reads the
  // current attributes when it wraps a group.
  pushEntityProperties(&face);
  pushObject(&face);
  shell3d(std::uint32_t(count), corners, std::uint32_t(count + 1), faces, &edges, nullptr, nullptr);
  popObject();
  popProperties();
}
