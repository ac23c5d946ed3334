// QorDbBdgSection.cpp - generating building sections and elevations from a
// line: each object's body (as a wall's interference reads it, through the
// body-collecting stream when the object has none of its own) is cut by the
// line's volume; the 2d kind slices the pieces at the line and keeps the
// edges the line's viewer sees, hidden ones removed by the modeller.
#include "QorDbBdgSection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyRxEvent.h"
#include "QorDb2dSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDispRepDicts.h"
#include "QorEdifexClassDefs.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGraphicsStorage.h"
#include "QorImpBody.h"
#include "QorLayers.h"
#include "QorModelerDiagnostics.h"
#include "QorObjReferenceMap.h"
#include "QorSpaces.h"
#include "QorStreamCollectBodies.h"
#include "QorWallBody.h"

QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbBdgSection, QorDbClipVolRes, 893, "QOR_BLDG_SECTION")

namespace {

/// A segment's frame: its start, along it, up the line's normal, and into
/// the region the line marks (the side its side lines leave on); `start`
/// is how far along the path the segment starts, where it lies in the
/// section, unfolded flat.
struct BdgSectionFrame {
  KyGePoint3d origin;
  KyGeVector3d along, up, into;
  double start = 0.0, length = 0.0;

  KyGePoint2d inSection(const KyGePoint3d& point) const
  {
    const KyGeVector3d offset = point - origin;
    return {start + offset.dotProduct(along), offset.dotProduct(up)};
  }
  double depth(const KyGePoint3d& point) const { return (point - origin).dotProduct(into); }
};

/// One frame for each segment of the path, in order; none for a path that
/// is not there or has a zero-length segment.
std::vector<BdgSectionFrame> bdgSectionFrames(const QorDbBdgSectionLine& line)
{
  const std::vector<KyGePoint3d> path = line.path();
  const KyGeVector3d up = line.normal().normal();
  std::vector<BdgSectionFrame> frames;
  double start = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (path[i].isEqualTo(path[i + 1]))
      return {};
    BdgSectionFrame& frame = frames.emplace_back();
    frame.origin = path[i];
    frame.length = path[i].distanceTo(path[i + 1]);
    frame.along = (path[i + 1] - path[i]).normalize();
    frame.up = up;
    frame.into = up.crossProduct(frame.along).normalize();
    frame.start = start;
    start += frame.length;
  }
  return frames;
}

/// The first segment's frame: the result's placement follows the path's start.
bool bdgSectionFrame(const QorDbBdgSectionLine& line, BdgSectionFrame& frame)
{
  const std::vector<BdgSectionFrame> frames = bdgSectionFrames(line);
  if (frames.empty())
    return false;
  frame = frames.front();
  return true;
}

/// The visible pieces of edges the modeller hands out.
class BdgVisibleEdges : public Formix::OutputPolylineCallback {
public:
  void outputPolyline(Formix::Edge* const* edges, const Formix::Point3d* points, const double*,
                      int count, bool closed, bool visible) override
  {
    if (!visible || count < 2 || (edges[0] && edges[0]->isApprox()))
      return;
    std::vector<KyGePoint3d>& line = polylines.emplace_back();
    for (int i = 0; i < count; ++i)
      line.emplace_back(points[i].x, points[i].y, points[i].z);
    if (closed)
      line.push_back(line.front());
  }
  void outputArc(Formix::Edge*, const Formix::Circle3d&, const Formix::Point3d&,
                 const Formix::Point3d&, bool) override
  {
  }
  std::vector<std::vector<KyGePoint3d>> polylines;
};

/// One object's piece inside the line's volume.
struct BdgPiece {
  KyDbObjectId source;
  Formix::Body body;
};

/// Lines are annotation, and what the user hid (as the boxes that cut
/// openings often are) stays out of the section too; so does what lies
/// beyond the volume's box, which spares the modeller most of a large
/// selection.
bool isShownInSection(KyDbObjectId id, const Formix::Interval3d& volume)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity || QorDbBdgSectionLine::cast(entity.get()))
    return false;
  KyDbExtents extents;
  if (entity->getGeomExtents(extents) == Kymo::eOk && !extents.isEmpty()) {
    const KyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (high.x < volume.lower.x || low.x > volume.upper.x || high.y < volume.lower.y ||
        low.y > volume.upper.y || high.z < volume.lower.z || low.z > volume.upper.z)
      return false;
  }
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity->layerId(), KyDbOpenMode::eForRead);
  return !layer || (!layer->isOff() && !layer->isFrozen());
}

std::vector<BdgPiece> cutPieces(const Formix::Body& volume, const KyDbObjectIdArray& objects)
{
  std::vector<BdgPiece> pieces;
  const Formix::Interval3d box = volume.interval();
  for (KyDbObjectId id : objects) {
    if (!isShownInSection(id, box))
      continue;
    Formix::Body body = qorInterferenceBody(id);
    if (body.isNull())
      continue;
    Formix::Body piece;
    if (!qorRunModelling([&] { piece = body * volume; }) || piece.isNull())
      continue;
    pieces.push_back({id, std::move(piece)});
  }
  return pieces;
}

/// The parts of the pieces a jogged path's segment sees: those between the
/// planes square to it through its ends, `reach` each way across and up.
std::vector<BdgPiece> piecesAlong(const std::vector<BdgPiece>& pieces, const BdgSectionFrame& frame,
                                  double reach)
{
  KyGeMatrix3d toWorld;
  toWorld.setCoordSystem(frame.origin, frame.along, frame.into, frame.up);
  Formix::Body strip;
  std::vector<BdgPiece> along;
  if (!qorRunModelling([&] {
        strip = Formix::Body::box(Formix::Point3d(0, -reach, -reach),
                                  Formix::Vector3d(frame.length, 2 * reach, 2 * reach));
        strip.transform(qorToTransf3d(toWorld));
      }))
    return along;
  for (const BdgPiece& piece : pieces) {
    Formix::Body part;
    if (qorRunModelling([&] { part = piece.body * strip; }) && !part.isNull())
      along.push_back({piece.source, std::move(part)});
  }
  return along;
}

/// The points a section segment list draws a profile's segment with: its
/// ends, and for an arc as many points between as keep each chord within a
/// hundredth of the radius of it, from the segment's start to its end.
std::vector<KyGePoint2d> sectionPointsOf(const QorGeSegment2d& segment)
{
  const KyGeCircArc2d* arc = segment.circularArc();
  std::vector<KyGePoint2d> points;
  if (!arc || segment.curve()->getSamplePoints(arc->radius() / 100.0, points) != Kymo::eOk ||
      points.size() < 2)
    return {segment.startPoint(), segment.endPoint()};
  if (!points.front().isEqualTo(segment.startPoint()))
    std::reverse(points.begin(), points.end());
  return points;
}

/// The cut faces at the segment, in the section's coordinates, added to the
/// profile and as section segments of their objects.
void addCutFaces(QorDb2dSection& section, QorGeProfile& cut, const std::vector<BdgPiece>& pieces,
                 const BdgSectionFrame& frame, KyDbDatabase* database)
{
  QorStreamSlice slicer(database, frame.origin, frame.along, frame.up);
  for (const BdgPiece& piece : pieces) {
    std::unique_ptr<QorGeProfile> slice = slicer.sliceBody(piece.body);
    if (!slice || slice->translateBy(KyGeVector2d(frame.start, 0.0)) != Kymo::eOk)
      continue;
    for (int r = 0; r < slice->numRings(); ++r) {
      const QorGeRing* ring = slice->ringAt(r);
      for (int s = 0; s < ring->numSegments(); ++s) {
        const std::vector<KyGePoint2d> points = sectionPointsOf(*ring->segmentAt(s));
        for (std::size_t p = 1; p < points.size(); ++p)
          section.addSegment(points[p - 1], points[p], piece.source, 0, 0, QorSectionList::eSection,
                             false, false);
      }
    }
    cut.takeRings(*slice);
  }
}

/// The edges the line's viewer sees, each piece hiding the others; edges
/// in the cut plane are the cut faces' and are left to them.
void addVisibleEdges(QorDb2dSection& section, std::vector<BdgPiece>& pieces,
                     const BdgSectionFrame& frame)
{
  if (pieces.empty())
    return;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    pieces[i].body.setNext(&pieces[i + 1].body);
  BdgVisibleEdges edges;
  const KyGePoint3d target = frame.origin + frame.into;
  const bool hidden = qorRunModelling([&] {
    pieces.front().body.setHiddenLineParams(0, false, false);
    const Formix::Transf3d view = Formix::Transf3d::projection(
        0, Formix::Point3d(frame.origin.x, frame.origin.y, frame.origin.z),
        Formix::Point3d(target.x, target.y, target.z),
        Formix::Vector3d(frame.up.x, frame.up.y, frame.up.z));
    pieces.front().body.hideDisplay(view, edges, true, 0);
  });
  for (BdgPiece& piece : pieces)
    piece.body.setNext(nullptr);
  if (!hidden)
    return;
  const double tolerance = KyGeContext::gTol.equalPoint() * 1000.0;
  for (const std::vector<KyGePoint3d>& line : edges.polylines)
    for (std::size_t j = 1; j < line.size(); ++j) {
      const bool inCut = std::abs(frame.depth(line[j - 1])) <= tolerance &&
                         std::abs(frame.depth(line[j])) <= tolerance;
      const KyGePoint2d from = frame.inSection(line[j - 1]), to = frame.inSection(line[j]);
      if (!inCut && !from.isEqualTo(to))
        section.addSegment(from, to, KyDbObjectId(), 0, 0, QorSectionList::eSurface, false, false);
    }
}

/// The 2d section's contents made again from the line (or a draft of it
/// that lies in no drawing) with the objects of the drawing. Each segment
/// of a jogged path cuts and sees what lies square to it, laid on from
/// where the one before ended.
Kymo::ErrorStatus fill2dSection(QorDb2dSection& section, const QorDbBdgSectionLine& line,
                                KyDbDatabase* database)
{
  const std::vector<BdgSectionFrame> frames = bdgSectionFrames(line);
  Formix::Body volume;
  if (frames.empty() || line.getBody(KyDbObjectId(), volume) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbObjectIdArray objects;
  line.getObjectIds(objects);
  std::vector<BdgPiece> pieces = cutPieces(volume, objects);
  section.purgeUneditedSegments();
  auto cut = std::make_unique<QorGeProfile>();
  if (frames.size() == 1) {
    addCutFaces(section, *cut, pieces, frames.front(), database);
    addVisibleEdges(section, pieces, frames.front());
    return section.setProfile(std::move(cut));
  }
  const Formix::Interval3d box = volume.interval();
  const double reach = 2.0 * (box.upper - box.lower).length();
  for (const BdgSectionFrame& frame : frames) {
    std::vector<BdgPiece> along = piecesAlong(pieces, frame, reach);
    addCutFaces(section, *cut, along, frame, database);
    addVisibleEdges(section, along, frame);
  }
  return section.setProfile(std::move(cut));
}

/// Leaves the draft naming only the objects the 2d kind would cut, so that
/// both kinds leave out the same ones.
Kymo::ErrorStatus keepShownObjects(QorDbBdgSectionLine& draft)
{
  Formix::Body volume;
  if (auto es = draft.getBody(KyDbObjectId(), volume); es != Kymo::eOk)
    return es;
  const Formix::Interval3d box = volume.interval();
  KyDbObjectIdArray objects, kept;
  draft.getObjectIds(objects);
  for (KyDbObjectId id : objects)
    if (isShownInSection(id, box))
      kept.push_back(id);
  return draft.setObjectIds(kept);
}

/// The 3d result's pieces made again from a draft of its line, the line's
/// start at `at`; the result refers to the drawing's line.
Kymo::ErrorStatus fill3dSection(QorDbBdgSection& result, QorDbBdgSectionLine& draft,
                                KyDbObjectId lineId, const KyGePoint3d& at)
{
  BdgSectionFrame frame;
  if (!bdgSectionFrame(draft, frame))
    return Kymo::eInvalidInput;
  if (auto es = keepShownObjects(draft); es != Kymo::eOk)
    return es;
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  KyGeMatrix3d transform;
  if (auto es = draft.generateResult(records, {}, transform); es != Kymo::eOk)
    return es;
  if (auto es = result.setStoredGraphics(std::move(records)); es != Kymo::eOk)
    return es;
  result.setClipVolumeId(lineId);
  result.setLocation(KyGePoint3d::kOrigin + (at - frame.origin));
  return result.setOutOfDate(false);
}

/// Gives the line the objects to cut and the drawing's display set to cut
/// through when it has none.
Kymo::ErrorStatus giveSelection(QorDbBdgSectionLine& line, const KyDbObjectIdArray& objects,
                                KyDbDatabase* database)
{
  Kymo::ErrorStatus es = line.setObjectIds(objects);
  if (es == Kymo::eOk && line.dispRepSetId().isNull())
    es = line.setDispRepSetId(qorModelDispRepSetId(database));
  return es;
}

/// The drawing's line keeps the selection its new result was made from,
/// for that result and as its last. The results made before keep their
/// own lists, so the line tells them of nothing.
Kymo::ErrorStatus keepSelection(KyDbObjectId lineId, KyDbObjectId resultId,
                                const KyDbObjectIdArray& objects)
{
  QorDbBdgSectionLine* line = nullptr;
  if (auto es = QorDbBdgSectionLine::open(line, lineId, KyDbOpenMode::eForWrite); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = giveSelection(*line, objects, line->database());
  if (es == Kymo::eOk)
    es = line->setResultObjects(resultId, objects);
  if (es == Kymo::eOk)
    es = line->recordGraphicsOnlyModified();
  line->close();
  return es;
}

/// A new result whose line could not keep its selection goes again.
void eraseResult(KyDbObjectId resultId)
{
  KyDbOpenGuard<KyDbEntity> result(resultId, KyDbOpenMode::eForWrite);
  if (result)
    result->erase();
}

/// The objects the result was cut from: its own list, else (a result
/// copied on its own, or filed before results kept lists) the line's last.
KyDbObjectIdArray objectsOfResult(const QorDbBdgSectionLine& line, KyDbObjectId resultId)
{
  KyDbObjectIdArray objects;
  if (!line.resultObjects(resultId, objects))
    line.getObjectIds(objects);
  return objects;
}

std::unique_ptr<KyDbEntity> makeResult(QorDbBdgSectionLine& line, KyDbObjectId lineId,
                                       KyDbDatabase* database, QorBdgSectionKind kind,
                                       const KyGePoint3d& at, Kymo::ErrorStatus& es)
{
  if (kind == QorBdgSectionKind::k3d) {
    auto result = std::make_unique<QorDbBdgSection>();
    result->setObjectDefaults(database);
    es = fill3dSection(*result, line, lineId, at);
    return result;
  }
  auto section = std::make_unique<QorDb2dSection>();
  section->setDatabaseDefaults(database);
  section->setLocation(at);
  section->imp2d()->setRelatedId(lineId);
  es = fill2dSection(*section, line, database);
  return section;
}

/// A copy of the line, in no drawing, with the selection to cut: the
/// result is made from it so that a failure leaves the line as it was.
std::unique_ptr<QorDbBdgSectionLine>
draftOf(const QorDbBdgSectionLine& line, const KyDbObjectIdArray& objects, Kymo::ErrorStatus& es)
{
  std::unique_ptr<QorDbBdgSectionLine> draft(QorDbBdgSectionLine::cast(line.clone()));
  es = draft ? giveSelection(*draft, objects, line.database()) : Kymo::eNotThatKindOfClass;
  return draft;
}

/// The layer key of a result of the kind made from the line: sections and
/// elevations each have theirs, the 2d kind its hidden-line one.
const char* resultLayerKey(const QorDbBdgSectionLine& line, QorBdgSectionKind kind)
{
  const bool elevation = QorDbBdgElevLine::cast(&line) != nullptr;
  if (kind == QorBdgSectionKind::k3d)
    return elevation ? "ELEV" : "SECT";
  return elevation ? "ELEVHIDE" : "SECTHIDE";
}

/// Puts the new result on its key's layer; a drawing without layer keys
/// leaves it on the current layer.
void applyResultLayerKey(KyDbObjectId resultId, const char* key)
{
  KyDbOpenGuard<KyDbEntity> result(resultId, KyDbOpenMode::eForWrite);
  if (result)
    qorApplyLayerKey(result.get(), key);
}

/// The line a result was made from, open for read; null when it is gone.
QorDbBdgSectionLine* openLineOf(KyDbObjectId lineId)
{
  QorDbBdgSectionLine* line = nullptr;
  if (QorDbBdgSectionLine::open(line, lineId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  return line;
}

/// The line a result was made from; null for other objects.
KyDbObjectId lineOfResult(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (const auto* result = QorDbBdgSection::cast(entity.get()))
    return result->clipVolumeId();
  if (const auto* section = QorDb2dSection::cast(entity.get()))
    return section->imp2d()->relatedId();
  return KyDbObjectId();
}

/// The copy of a result that still names its source's line is kept on that
/// line with the source's objects.
void keepCopiedSelection(KyDbObjectId source, KyDbObjectId copy)
{
  const KyDbObjectId lineId = lineOfResult(source);
  if (lineId.isNull() || lineOfResult(copy) != lineId)
    return;
  QorDbBdgSectionLine* line = nullptr;
  if (QorDbBdgSectionLine::open(line, lineId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  KyDbObjectIdArray objects;
  if (line->resultObjects(source, objects) && line->setResultObjects(copy, objects) == Kymo::eOk)
    line->recordGraphicsOnlyModified();
  line->close();
}

/// A result copied without its line is cut, like its source, from the
/// source's objects; a line copied with its results has their lists
/// translated by its own filing.
class QorBdgSectionCopies : public KyRxEventReactor {
public:
  void endDeepClone(KyDbIdMapping& mapping) override
  {
    if (mapping.origDb() != mapping.destDb())
      return;
    for (const KyDbIdPair& pair : mapping.pairs())
      if (pair.isCloned() && pair.isPrimary() && pair.key() != pair.value())
        keepCopiedSelection(pair.key(), pair.value());
  }
};

QorBdgSectionCopies& bdgSectionCopies()
{
  static QorBdgSectionCopies reactor;
  return reactor;
}

} // namespace

void qorWatchBdgSectionCopies(bool on)
{
  if (on)
    kyrxEvent()->addReactor(&bdgSectionCopies());
  else
    kyrxEvent()->removeReactor(&bdgSectionCopies());
}

QorDbBdgSection::QorDbBdgSection() = default;

Kymo::ErrorStatus QorDbBdgSection::setOutOfDate(bool on)
{
  if (on == mOutOfDate)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOutOfDate = on;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSection::message(const KyDbObject* sender, int messageKind,
                                           int relationKind)
{
  const bool fromLine = QorDbBdgSectionLine::cast(sender) && sender->objectId() == clipVolumeId();
  if (!fromLine || messageKind != QorDbClipVol::kChanged || mOutOfDate || isErased())
    return QorDbClipVolRes::message(sender, messageKind, relationKind);
  const bool upgraded = !isWriteEnabled();
  if (upgraded && upgradeOpen() != Kymo::eOk)
    return Kymo::eOk;
  setOutOfDate(true);
  if (upgraded)
    downgradeOpen();
  return Kymo::eOk;
}

void QorDbBdgSection::getReferences(QorObjReferenceMap& map) const
{
  QorDbClipVolRes::getReferences(map);
  if (map.mode() == QorObjReferenceMap::kRelationGraph)
    map.addDisplayReference(clipVolumeId());
}

Kymo::ErrorStatus QorDbBdgSection::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorQdfOutVersionLevel(filer, kCurrentVersion,
                                      [&] { return QorDbClipVolRes::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeBool(mOutOfDate);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbBdgSection::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = qorQdfInVersionLevel(
          filer, kCurrentVersion, [&] { return QorDbClipVolRes::qdfInFields(filer); },
          [this](std::int16_t version) { setVersion(version); });
      es != Kymo::eOk)
    return es;
  bool outOfDate = false;
  filer->readBool(&outOfDate);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mOutOfDate = outOfDate;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSection::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorDxfOutVersionLevel(filer, "QorDbBdgSection", kCurrentVersion,
                                      [&] { return QorDbClipVolRes::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(290, mOutOfDate ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbBdgSection::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = qorDxfInVersionLevel(
          filer, "QorDbBdgSection", kCurrentVersion,
          [&] { return QorDbClipVolRes::dxfInFields(filer); },
          [this](std::int16_t version) { setVersion(version); });
      es != Kymo::eOk)
    return es;
  bool outOfDate = false, damaged = false;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != 290)
      return false;
    const auto* flag = std::get_if<std::int64_t>(&item.value);
    damaged = damaged || !flag || (*flag != 0 && *flag != 1);
    outOfDate = flag && *flag == 1;
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  if (damaged)
    return qorDxfFail(filer, Kymo::eInvalidInput, "a damaged building section");
  mOutOfDate = outOfDate;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGenerateBdgSection(KyDbObjectId lineId, const KyDbObjectIdArray& objects,
                                        const KyGePoint3d& at, QorBdgSectionKind kind,
                                        KyDbObjectId& resultId)
{
  if (objects.empty())
    return Kymo::eInvalidInput;
  QorDbBdgSectionLine* line = openLineOf(lineId);
  if (!line)
    return Kymo::eNotThatKindOfClass;
  KyDbDatabase* database = line->database();
  qorEnsureDefaultDispRepSets(database);
  Kymo::ErrorStatus es = Kymo::eOk;
  const std::unique_ptr<QorDbBdgSectionLine> draft = draftOf(*line, objects, es);
  const char* layerKey = resultLayerKey(*line, kind);
  line->close();
  if (es != Kymo::eOk)
    return es;
  std::unique_ptr<KyDbEntity> result = makeResult(*draft, lineId, database, kind, at, es);
  if (es != Kymo::eOk)
    return es;
  if (es = qorAppendToModelSpace(std::move(result), resultId, database); es != Kymo::eOk)
    return es;
  if (es = keepSelection(lineId, resultId, objects); es != Kymo::eOk) {
    eraseResult(resultId);
    resultId = KyDbObjectId();
    return es;
  }
  applyResultLayerKey(resultId, layerKey);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorUpdateBdgSection(KyDbObjectId resultId)
{
  KyDbEntity* entity = nullptr;
  if (auto es = kyDbOpenObject(entity, resultId, KyDbOpenMode::eForWrite, false); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = Kymo::eNotThatKindOfClass;
  if (auto* result = QorDbBdgSection::cast(entity)) {
    if (QorDbBdgSectionLine* line = openLineOf(result->clipVolumeId())) {
      BdgSectionFrame frame;
      const bool framed = bdgSectionFrame(*line, frame);
      const KyGePoint3d at = result->location() + (frame.origin - KyGePoint3d::kOrigin);
      const std::unique_ptr<QorDbBdgSectionLine> draft =
          draftOf(*line, objectsOfResult(*line, resultId), es);
      line->close();
      if (es == Kymo::eOk)
        es = framed ? fill3dSection(*result, *draft, result->clipVolumeId(), at)
                    : Kymo::eInvalidInput;
    } else {
      es = Kymo::eInvalidInput;
    }
  } else if (auto* section = QorDb2dSection::cast(entity)) {
    if (QorDbBdgSectionLine* line = openLineOf(section->imp2d()->relatedId())) {
      const std::unique_ptr<QorDbBdgSectionLine> draft =
          draftOf(*line, objectsOfResult(*line, resultId), es);
      KyDbDatabase* database = line->database();
      line->close();
      if (es == Kymo::eOk)
        es = fill2dSection(*section, *draft, database);
      if (es == Kymo::eOk)
        es = section->setOutOfDate(false);
    } else {
      es = Kymo::eInvalidInput;
    }
  }
  entity->close();
  return es;
}
