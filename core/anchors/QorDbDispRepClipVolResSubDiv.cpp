// QorDbDispRepClipVolResSubDiv.cpp - a clip volume result drawn zone by zone
// under the components of its display properties, its outer boundary under
// one more; shells are drawn face group by face group from copies of their
// attributes, so a stored record never changes by being drawn.
#include "QorDbDispRepClipVolResSubDiv.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyGiData.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbClipVolRes.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorLayers.h"
#include "QorStorageShell.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kResSubDivBoundaryName = 13779;
constexpr unsigned kResSubDivZoneName = 13780;
constexpr unsigned kResSubDivCategoryName = 14269;
constexpr const char kResSubDivZoneArrayName[] = "QOR_DISPLAY_COMPONENTS_SUBDIVISIONS";
constexpr const char kResSubDivDamaged[] = "clip volume result display components are damaged";

// Builds the test that both the QDF and the DXF reader hand on with an array: ten zones or one
// boundary entry, by the count given. The count is captured by value, so the check stays valid
// after this call has returned.
QorArrayCheck resSubDivHolds(int count)
{
  return [count](const QorImpArray& array) { return qorHasDispComps(array, count); };
}

// An index outside the array and an entry of another class both come back as null, so callers test
// one result for either case.
QorDispCompEnt* resSubDivComponent(const QorImpArray& array, int index)
{
  return index >= 0 && index < array.count() ? QorDispCompEnt::cast(array.at(index)) : nullptr;
}

// Takes the zone number counted from 1, not the array index. An empty message text falls back to
// plain English, so zone 3 becomes "Subdivision 3".
std::string resSubDivZoneName(int zone)
{
  std::string number;
  qorFormatInt(zone, number);
  std::string text = qorCoreMessage(kResSubDivZoneName, number.c_str());
  return text.empty() ? "Subdivision " + number : text;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsClipVolResSubDiv, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsClipVolResSubDiv; },
    "QOR_DISP_PROPS_CLIP_VOLUME_RESULT", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataClipVolResSubDiv, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataClipVolResSubDiv; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepClipVolResSubDiv, QorDbDispRepClipVolResult, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepClipVolResSubDiv; },
    "QOR_DISP_REP_CLIP_VOLUME_RESULT_SUBDIV", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsClipVolResSubDiv, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataClipVolResSubDiv, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepClipVolResSubDiv, QorDbDispRepClipVolResult, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepClipVolResSubDiv, QorDbDispRepClipVolResult)

// ---- the display properties ----

QorDbDispPropsClipVolResSubDiv::QorDbDispPropsClipVolResSubDiv()
    : mZones(qorMakeDispCompArray(this, kZoneCount)), mBoundary(qorMakeDispCompArray(this, 1))
{
  // The name tells the two arrays apart on reading: qdfInFields expects this one for the zones and
  // the general component array name for the boundary.
  mZones->setName(kResSubDivZoneArrayName);
}

// The limit is kZoneCount even if the array should hold more; a negative index passes this test
// and is turned into null by resSubDivComponent.
QorDispCompEnt* QorDbDispPropsClipVolResSubDiv::subdivisionComponent(int index) const
{
  return index < kZoneCount ? resSubDivComponent(*mZones, index) : nullptr;
}

QorDispCompEnt* QorDbDispPropsClipVolResSubDiv::boundaryComponent() const
{
  return resSubDivComponent(*mBoundary, 0);
}

Kymo::ErrorStatus QorDbDispPropsClipVolResSubDiv::audit(KyDbAuditInfo* info)
{
  QorDbDispProps::audit(info);
  mZones->audit(info);
  mBoundary->audit(info);
  return Kymo::eOk;
}

void QorDbDispPropsClipVolResSubDiv::setDatabaseDefaults(KyDbDatabase* database)
{
  // Without write access nothing is touched, neither the base class's values nor the two arrays.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mZones->setDatabaseDefaults(database);
  mBoundary->setDatabaseDefaults(database);
}

void QorDbDispPropsClipVolResSubDiv::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mZones->applyObjectDefaults(database);
  mBoundary->applyObjectDefaults(database);
}

// Appends names and components in step, so one index serves both lists: the boundary comes first,
// then the zones in array order. Entry 0 of the array is shown as zone 1, hence the i + 1.
void QorDbDispPropsClipVolResSubDiv::getDispComponents(std::vector<std::string>& names,
                                                       std::vector<QorDispComp*>& components) const
{
  names.push_back(qorCoreLabel(kResSubDivBoundaryName, "Boundary"));
  components.push_back(boundaryComponent());
  for (int i = 0; i < mZones->count(); ++i) {
    names.push_back(resSubDivZoneName(i + 1));
    components.push_back(resSubDivComponent(*mZones, i));
  }
}

// The order base class, version, zones, boundary is the stored layout; qdfInFields reads in
// exactly this order, so a change here needs the same change there.
Kymo::ErrorStatus QorDbDispPropsClipVolResSubDiv::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  mZones->qdfOutFields(filer);
  mBoundary->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsClipVolResSubDiv::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Both arrays read before either replaces what is held.
  std::unique_ptr<QorImpArray> zones, boundary;
  // The array is read into a local pointer, so when this read or the next one fails, the object
  // keeps its present components and the half-read data is freed on return.
  if (auto es = qorQdfReadCheckedArray(filer, kResSubDivZoneArrayName, resSubDivHolds(kZoneCount),
                                       kResSubDivDamaged, zones);
      es != Kymo::eOk)
    return es;
  if (auto es = qorQdfReadCheckedArray(filer, kQorDispCompArrayName, resSubDivHolds(1),
                                       kResSubDivDamaged, boundary);
      es != Kymo::eOk)
    return es;
  // The reading helper is not told who owns the arrays, so the owner is set here, before the moves
  // below destroy the arrays held until now.
  zones->setOwnerObject(this);
  boundary->setOwnerObject(this);
  mZones = std::move(zones);
  mBoundary = std::move(boundary);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsClipVolResSubDiv::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base class writes anything, so a refused filer receives no partial object.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsClipVolResSubDiv", kCurrentVersion);
  if (auto es = mZones->dxfOutSubObjects(filer); es != Kymo::eOk)
    return es;
  return mBoundary->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsClipVolResSubDiv::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsClipVolResSubDiv", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The callback can only report whether it took a group, so a damaged array is reported through
  // this variable instead. It is looked at before the group loop's own status and takes precedence
  // over it.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // The boundary array is tried only when the first call does not take the item, so one group
    // never goes to both arrays.
    return qorDxfInCheckedArray(filer, item, this, mZones, resSubDivHolds(kZoneCount),
                                arrayStatus) ||
           qorDxfInCheckedArray(filer, item, this, mBoundary, resSubDivHolds(1), arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- drawing ----

namespace {

/// What a shell element is drawn with.
struct ResSubDivLook {
  KyDbObjectId layer;
  KyDbObjectId linetype;
  // Zero stands for by block: resolved() replaces it with the stream's current color.
  std::uint16_t color = 0;
  int lineWeight = 0;
  bool visible = true;
};

ResSubDivLook resSubDivLookOf(const QorDispCompEnt& component)
{
  return {component.layerId(), component.linetypeId(), component.colorIndex(),
          component.lineWeight(), component.isVisible()};
}

// No visibility is read from a stored record, so its look starts out visible; only a hidden layer
// can change that in resolved().
ResSubDivLook resSubDivLookOf(const QorGraphicsStorage& record)
{
  return {record.layerId(), record.linetypeId(), record.colorIndex(), record.lineWeight(), true};
}

/// What a shell element inside a zone, on a boundary between zones or on
/// the volume's outer boundary is.
enum class ResSubDivKind : std::uint8_t { Plain, Band, Boundary };

// The two marker ranges do not overlap, and whatever is in neither is plain, zero and negative
// values included. For example 3 is Plain, 1002 is Band, and 1000 and 1999 are Boundary.
ResSubDivKind resSubDivKindOf(std::intptr_t marker)
{
  if (qorIsClipVolBandMarker(marker))
    return ResSubDivKind::Band;
  return qorIsClipVolBoundaryMarker(marker) ? ResSubDivKind::Boundary : ResSubDivKind::Plain;
}

/// A shell's elements as this draw shows them: the stored record's arrays
/// are read, never written.
class ResSubDivShell {
public:
  // Keeps references to the representation, the stream and the shell and owns none of them, so an
  // instance must not outlive the draw that makes it.
  ResSubDivShell(const QorDbDispRep& rep, QorStreamKymo& stream, const QorStorageShell& shell,
                 const QorDbDispPropsClipVolResSubDiv* props, KyDbDatabase* database)
      : mRep(rep), mStream(stream), mShell(shell), mProps(props), mDatabase(database),
        mZone(zoneComponent(props, shell.selectionMarker()))
  {
    // Has to be set before the next line, because resolved() reads it to decide whether a hidden
    // layer hides the element.
    mSkipHidden = stream.skipFrozenLayers() || stream.skipOffLayers();
    // The zone's component wins over the shell's own properties; those are used when the marker
    // names no zone or there are no display properties.
    mDefaults = resolved(mZone ? resSubDivLookOf(*mZone) : resSubDivLookOf(shell));
  }

  // The order matters: classify() sets the kinds that both look steps read, and the looks are
  // resolved before drawGroup() pushes anything, so by-block values come from the stream as it
  // stood when this shell began. A shell without face data needs no face looks and goes out in one
  // call.
  void draw()
  {
    classify();
    lookOfEdges();
    if (mShell.faceData()) {
      lookOfFaces();
      drawFaceGroups();
    } else {
      drawWhole();
    }
  }

  /// Zone w's component (zones past the tenth share it); none for a marker
  /// that names no zone or without properties.
  static const QorDispCompEnt* zoneComponent(const QorDbDispPropsClipVolResSubDiv* props,
                                             std::intptr_t marker)
  {
    // Marker 3 gives index 2. Marker 12 gives min(11, 9) = 9, the tenth component. The limit is
    // applied before the cast to int, so a large marker is not cut short.
    if (!props || marker <= 0 || marker >= 1000)
      return nullptr;
    return props->subdivisionComponent(static_cast<int>(std::min<std::intptr_t>(marker - 1, 9)));
  }

private:
  /// By block and layer 0 take what the stream draws with.
  ResSubDivLook resolved(ResSubDivLook look) const
  {
    // A null linetype or layer id is treated like by block or layer 0. Without a database only the
    // null test applies, and a default line weight stays as it is.
    if (look.color == 0)
      look.color = mStream.currentColorIndex();
    if (look.linetype.isNull() || (mDatabase && look.linetype == mDatabase->byBlockLinetype()))
      look.linetype = mStream.currentLinetype();
    if (look.layer.isNull() || (mDatabase && look.layer == mDatabase->layerZero()))
      look.layer = mStream.currentLayer();
    if (look.lineWeight == KyDb::kLnWtByBlock)
      look.lineWeight = mStream.currentLineWeight();
    else if (look.lineWeight == KyDb::kLnWtByLwDefault && mDatabase)
      look.lineWeight = mDatabase->celweight();
    // Comes last because the layer may just have been replaced by the stream's; it is the layer
    // really drawn on that must be tested.
    if (mSkipHidden && qorIsLayerHidden(look.layer, true))
      look.visible = false;
    return look;
  }

  // Without display properties, or without a boundary component in them, boundary elements take
  // the look of the shell itself.
  ResSubDivLook boundaryLook() const
  {
    const QorDispCompEnt* boundary = mProps ? mProps->boundaryComponent() : nullptr;
    return resolved(boundary ? resSubDivLookOf(*boundary) : resSubDivLookOf(mShell));
  }

  /// Faces and edges are told apart by their markers only on a shell inside
  /// the volume: one on its boundary is drawn whole.
  void classify()
  {
    // The walk below counts each loop of the face list as a face, hole loops included, and each
    // side of a loop as an edge. Both counts must cover that walk, since the kinds are stored by
    // these running numbers.
    const QorShellCounts counts = mShell.counts();
    mFaceKinds.assign(static_cast<std::size_t>(counts.faces), ResSubDivKind::Plain);
    mEdgeKinds.assign(static_cast<std::size_t>(counts.edges), ResSubDivKind::Plain);
    const QorShellFaceData* faces = mShell.faceData();
    const QorShellEdgeData* edges = mShell.edgeData();
    const bool faceMarkers = faces && !faces->markers.empty();
    const bool edgeMarkers = edges && !edges->markers.empty();
    // Leaves everything Plain, which also makes lookOfEdges() build no edge colors, layers or
    // linetypes.
    if ((!faceMarkers && !edgeMarkers) || qorIsClipVolBoundaryMarker(mShell.selectionMarker()))
      return;
    const std::vector<std::int32_t>& list = mShell.faceList();
    std::size_t edge = 0, face = 0;
    // The list holds a corner count followed by that many vertex indices, the count negative for a
    // hole. With 4,0,1,2,3,-3,4,5,6 the walk finds face 0 at i = 0 with edges 0 to 3, then face 1
    // at i = 5 with edges 4 to 6, and stops at i = 9.
    for (std::size_t i = 0; i < list.size(); ++face) {
      const auto count = static_cast<std::size_t>(std::abs(list[i]));
      if (faceMarkers)
        mFaceKinds[face] = resSubDivKindOf(faces->markers[face]);
      for (std::size_t j = 0; edgeMarkers && j < count; ++j) {
        // The face's kind has to be known by now. Without face markers it is still Plain, so a
        // boundary edge becomes Band there too and is hidden.
        const ResSubDivKind kind = resSubDivKindOf(edges->markers[edge + j]);
        // A boundary edge of a face inside the volume is where a zone meets it.
        mEdgeKinds[edge + j] =
            kind == ResSubDivKind::Boundary && mFaceKinds[face] != ResSubDivKind::Boundary
                ? ResSubDivKind::Band
                : kind;
      }
      edge += count;
      i += count + 1;
    }
  }

  void lookOfEdges()
  {
    const QorShellEdgeData* edges = mShell.edgeData();
    if (edges)
      mEdgeShown = edges->visibility;
    // With only plain edges the stored visibility is passed on unchanged and the other edge arrays
    // stay empty, so the edges take the properties in force.
    if (std::ranges::all_of(mEdgeKinds, [](ResSubDivKind k) { return k == ResSubDivKind::Plain; }))
      return;
    const ResSubDivLook boundary = boundaryLook();
    // Fills in "shown" where the shell stores no visibility, so that the loop below can read an
    // entry for each edge.
    mEdgeShown.resize(mEdgeKinds.size(), 1);
    mEdgeLayers.clear();
    mEdgeLinetypes.clear();
    mEdgeColors.clear();
    // The stored visibility counts for plain edges only: band edges are hidden regardless, and
    // boundary edges follow the boundary look. Hidden edges still get a layer, linetype and color,
    // because edgeSlice() addresses all four arrays with one index.
    for (std::size_t e = 0; e < mEdgeKinds.size(); ++e) {
      ResSubDivLook look = mEdgeKinds[e] == ResSubDivKind::Boundary ? boundary : mDefaults;
      if (mEdgeKinds[e] == ResSubDivKind::Band)
        look.visible = false;
      else if (mEdgeKinds[e] == ResSubDivKind::Plain)
        look.visible = look.visible && mEdgeShown[e] != 0;
      mEdgeShown[e] = look.visible ? 1 : 0;
      mEdgeLayers.push_back(look.layer);
      mEdgeLinetypes.push_back(look.linetype);
      mEdgeColors.push_back(static_cast<std::int16_t>(look.color));
    }
  }

  // Follows the same rule as the edges. A plain face beyond the end of the stored visibility
  // counts as shown. Hole loops get an entry as well, which keeps the face numbers in step with
  // the face list.
  void lookOfFaces()
  {
    const QorShellFaceData& faces = *mShell.faceData();
    const ResSubDivLook boundary = boundaryLook();
    mFaces.clear();
    for (std::size_t f = 0; f < mFaceKinds.size(); ++f) {
      ResSubDivLook look = mFaceKinds[f] == ResSubDivKind::Boundary ? boundary : mDefaults;
      if (mFaceKinds[f] == ResSubDivKind::Band)
        look.visible = false;
      else if (mFaceKinds[f] == ResSubDivKind::Plain && f < faces.visibility.size())
        look.visible = look.visible && faces.visibility[f] != 0;
      mFaces.push_back(look);
    }
  }

  /// The edge data from edge `from` on.
  KyGiEdgeData edgeSlice(std::size_t from) const
  {
    // Passes bare pointers into the member vectors without a length, so `from` must be a valid
    // edge number and the vectors must not change while the result is in use. Each face group is a
    // shell of its own with edges counted from 0, hence the offset.
    KyGiEdgeData data;
    if (!mEdgeShown.empty())
      data.setVisibility(mEdgeShown.data() + from);
    // Colors, layers and linetypes are filled together in lookOfEdges(), so one test answers for
    // all three.
    if (!mEdgeColors.empty()) {
      data.setColors(mEdgeColors.data() + from);
      data.setLayers(mEdgeLayers.data() + from);
      data.setLineTypes(mEdgeLinetypes.data() + from);
    }
    return data;
  }

  void drawWhole()
  {
    const KyGiEdgeData edges = edgeSlice(0);
    // When the component refuses to begin, the shell is left out and endDispComp() must not be
    // called; the two calls belong together only after a successful begin.
    if (!mRep.beginDispComp(&mStream, mZone))
      return;
    mStream.shell(static_cast<std::uint32_t>(mShell.vertices().size()), mShell.vertices().data(),
                  static_cast<std::uint32_t>(mShell.faceList().size()), mShell.faceList().data(),
                  &edges, nullptr, nullptr);
    mRep.endDispComp(&mStream, mZone);
  }

  /// Each face with the hole loops that follow it, under the face's own look.
  void drawFaceGroups()
  {
    const std::vector<std::int32_t>& list = mShell.faceList();
    const std::vector<KyGePoint3d>& vertices = mShell.vertices();
    std::size_t edge = 0, face = 0;
    for (std::size_t i = 0; i < list.size();) {
      const std::size_t firstFace = face, firstEdge = edge;
      // Each group gets its own copy of its corners, numbered from 0. A loop 4,7,8,9,10 becomes
      // 4,0,1,2,3 with those four points copied; a following hole of three corners continues as
      // -3,4,5,6.
      std::vector<KyGePoint3d> points;
      std::vector<std::int32_t> groupList;
      // The first loop is taken before the test, so each group has at least one loop and the walk
      // moves forward; then the negative counts that follow are added as its holes.
      do {
        const std::int32_t count = list[i];
        groupList.push_back(count);
        for (std::int32_t j = 0; j < std::abs(count); ++j) {
          groupList.push_back(static_cast<std::int32_t>(points.size()));
          points.push_back(vertices[static_cast<std::size_t>(list[i + 1 + std::size_t(j)])]);
        }
        edge += static_cast<std::size_t>(std::abs(count));
        i += static_cast<std::size_t>(std::abs(count)) + 1;
        ++face;
      } while (i < list.size() && list[i] < 0);
      // The outer loop alone decides for the group, and the holes' own looks are not consulted. A
      // hidden group has still been walked, so the edge and face numbers stay right for the next
      // one.
      if (mFaces[firstFace].visible)
        drawGroup(mFaces[firstFace], points, groupList, edgeSlice(firstEdge));
    }
  }

  void drawGroup(const ResSubDivLook& look, const std::vector<KyGePoint3d>& points,
                 const std::vector<std::int32_t>& list, const KyGiEdgeData& edges)
  {
    mStream.pushLayer(look.layer);
    mStream.pushColorIndex(look.color);
    mStream.pushLineWeight(look.lineWeight);
    mStream.shell(static_cast<std::uint32_t>(points.size()), points.data(),
                  static_cast<std::uint32_t>(list.size()), list.data(), &edges, nullptr, nullptr);
    // Popped in the reverse order of the pushes above, so the stream is left as it was found for
    // the next group.
    mStream.popLineWeight();
    mStream.popColor();
    mStream.popLayer();
  }

  const QorDbDispRep& mRep;
  QorStreamKymo& mStream;
  const QorStorageShell& mShell;
  const QorDbDispPropsClipVolResSubDiv* mProps;
  KyDbDatabase* mDatabase;
  // Null when the marker names no zone or there are no properties; plain elements then use the
  // shell's own look.
  const QorDispCompEnt* mZone;
  ResSubDivLook mDefaults;
  bool mSkipHidden = false;
  // Face kinds count by loop, holes included; edge kinds count by side in the order of the face
  // list.
  std::vector<ResSubDivKind> mFaceKinds, mEdgeKinds;
  std::vector<ResSubDivLook> mFaces;
  // Empty means that no edge visibility is handed to the stream.
  std::vector<std::uint8_t> mEdgeShown;
  // Filled only when at least one edge is not plain, and then with one entry per edge, like the
  // layers and linetypes below.
  std::vector<std::int16_t> mEdgeColors;
  KyDbObjectIdArray mEdgeLayers, mEdgeLinetypes;
};

} // namespace

Kymo::ErrorStatus QorDbDispRepClipVolResSubDiv::getCategoryName(std::string& name) const
{
  name = qorCoreLabel(kResSubDivCategoryName, "Subdivisions");
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepClipVolResSubDiv::beginDraw(QorStreamKymo* stream,
                                                          QorDispRepTData* base)
{
  // The cast is unchecked: the caller must pass data of this representation's own class, and not
  // null.
  auto& data = static_cast<QorDispRepTDataClipVolResSubDiv&>(*base);
  // Cleared before the first step that can fail, so endDraw() cannot close a pointer left from an
  // earlier draw.
  data.props = nullptr;
  if (auto es = QorDbDispRepClipVolResult::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  const auto* result = QorDbClipVolRes::cast(stream->currentObject());
  if (!result)
    return Kymo::eInvalidInput;
  // Failing to open the properties does not stop the draw: with null here the records are drawn
  // without zone or boundary components.
  if (openDispPropsFor(result, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

void QorDbDispRepClipVolResSubDiv::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataClipVolResSubDiv&>(*base);
  // Closes what beginDraw() opened, and clears the pointer afterwards so a second call would not
  // close it again.
  if (data.props)
    data.props->close();
  data.props = nullptr;
  QorDbDispRepClipVolResult::endDraw(stream, base);
}

int QorDbDispRepClipVolResSubDiv::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  // Intersection and snap streams end here with 1, as a finished draw does; 0 is returned only
  // when the current object is not a clip volume result.
  if (QorStreamIntersect::cast(stream))
    return 1;
  if (QorStreamOSnap::cast(stream)) {
    collectSnapPoints(stream, base);
    return 1;
  }
  const auto* result = QorDbClipVolRes::cast(stream->currentObject());
  if (!result)
    return 0;
  // A result that is in no database borrows the stream's, which is needed to recognize the
  // by-block linetype and layer 0. It may still be null, and resolved() allows for that.
  KyDbDatabase* database = result->database() ? result->database() : stream->database();
  const auto* data = QorDispRepTDataClipVolResSubDiv::cast(base);
  const auto* props = data ? QorDbDispPropsClipVolResSubDiv::cast(data->props) : nullptr;
  KyGeMatrix3d ecs;
  result->getEcs(ecs);
  // The stored graphics are drawn in the result's own coordinate system. The loop is left only at
  // its end, so this push is always matched by the pop after it.
  stream->pushModelTransform(ecs);
  std::vector<const QorGraphicsStorage*> records;
  result->getStoredGraphics(records);
  for (const QorGraphicsStorage* record : records) {
    const std::intptr_t marker = record->selectionMarker();
    if (qorIsClipVolBandMarker(marker))
      continue;
    const auto* shell = QorStorageShell::cast(record);
    // A shell with face or edge data may mix plain, band and boundary elements, so it cannot be
    // drawn under one component for the whole record.
    const bool elements = shell && (shell->faceData() || shell->edgeData());
    // A boundary record takes the boundary component. A shell with element data inside a zone gets
    // none here, because ResSubDivShell looks up the zone itself. Other records take their zone's
    // component, so marker 12 uses the tenth.
    const QorDispCompEnt* component = qorIsClipVolBoundaryMarker(marker)
                                          ? (props ? props->boundaryComponent() : nullptr)
                                      : elements ? nullptr
                                                 : ResSubDivShell::zoneComponent(props, marker);
    // A component that does not begin drops only this record; the loop goes on with the next and
    // skips the matching end.
    if (!beginDispComp(stream, component))
      continue;
    if (elements)
      ResSubDivShell(*this, *stream, *shell, props, database).draw();
    else
      drawRecord(stream, *record);
    endDispComp(stream, component);
  }
  stream->popModelTransform();
  return 1;
}
