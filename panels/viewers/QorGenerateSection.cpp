// QorGenerateSection.cpp - a section or elevation from a section line: the
// worksheet's choices, the cut into pieces, the 3d result or the 2d section's
// line-work by the components of its style.
#include "QorGenerateSection.h"

#include <cmath>
#include <unordered_map>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyUiHostWindows.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbMaterialDef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorLayers.h"
#include "QorObjRelGraph.h"
#include "QorPanelsApp.h"
#include "QorSpaces.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStream2dSection.h"
#include "QorUiDlgGenerateSection.h"
#include "QorUiDlgSmall.h"

namespace {

enum GenerateSectionText : unsigned {
  kProgressTitle = 22965,
  kCuttingMessage = 22966,
  kDrawingMessage = 22967,
  kOldEditsKept = 23226,
  kNothingToSection = 23256,
  // Unlike the other messages printed here, which go through "%s", this text is itself the format
  // string: it is handed the error status text as its one argument, so its wording must keep a
  // matching placeholder.
  kStreamFailed = 22969,
};

/// The progress bar: the cut fills the first 100, drawing the pieces the
/// next, the stream's clean-up the last.
constexpr int kProgress2d = 300;
constexpr int kProgress3d = 100;
// Serves as both the position where drawing starts and the span it fills, so drawing runs from 100
// up to 200 of the 300.
constexpr int kDrawingStart = 100;
/// Of a 2d section result line: its colour index says it came from no primitive.
constexpr int kNoPrimitiveIndex = 0xffffff;
constexpr int kShadedDrawMode = 1;
constexpr int kEdgeColorMode = 2;
/// Moves the outline a thousandth of the window's depth range towards the
/// back, so that the cut faces' own edges are not hidden by it.
constexpr double kOutlineDepthShare = 0.000999000999;
// Given to setView for both window dimensions, and used again in drawOutline, divided by the
// stream's depth scale, to size the outline's shift. The two uses have to stay the same value.
constexpr double kWindowDepth = 100000.0;
// qorSectionClassBits returns 1, 4 to 2048 or 0, so this bit never collides with a class and can
// stand for "hidden" in a rule's appliesTo mask.
constexpr std::uint32_t kHiddenBit = 2;

// True for markers 1001 to 1998. Cut pieces (1000) and pieces of class 1999 are still drawn, while
// ring lines come from drawOutline, which sets the ring markers itself.
bool isSkippedClass(int lineClass)
{
  return lineClass >= kQorSectionOuterRing && lineClass < kQorSectionNextFreeClass;
}

/// The section line's selection and display set, put back when the
/// operation ends without a result so that a cancel changes nothing.
struct SectionLineChoices {
  KyDbObjectIdArray objects;
  KyDbObjectId displaySet;
};

// A line that can't be opened gives empty choices, the same as a line with nothing chosen; callers
// can't tell the two apart from the return value.
SectionLineChoices sectionLineChoices(KyDbObjectId sectionLine)
{
  SectionLineChoices choices;
  if (KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForRead); line) {
    line->getObjectIds(choices.objects);
    choices.displaySet = line->dispRepSetId();
  }
  return choices;
}

/// Writes only what differs, so that choices the line already has leave it
/// (and the results it tells of changes) untouched.
bool setSectionLineChoices(KyDbObjectId sectionLine, const SectionLineChoices& choices)
{
  // The comparison covers the order of the objects too: the same ids in another order count as a
  // change and are written.
  const SectionLineChoices now = sectionLineChoices(sectionLine);
  if (now.objects == choices.objects && now.displaySet == choices.displaySet)
    return true;
  KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForWrite);
  if (!line)
    return false;
  line->setObjectIds(choices.objects);
  line->setDispRepSetId(choices.displaySet);
  return true;
}

KyDbObjectId layerId(KyDbDatabase& database, const char* name)
{
  KyDbObjectId id;
  if (KyDbOpenGuard<KyDbLayerTable> layers(database.layerTableId(), KyDbOpenMode::eForRead); layers)
    layers->getAt(name, id);
  return id;
}

/// A 3d result keeps nothing drawn on "Defpoints".
void dropDefpointsPieces(QorSectionPieces& pieces)
{
  KyDbDatabase* database = qorWorkingDatabase();
  const KyDbObjectId defpoints = database ? layerId(*database, "Defpoints") : KyDbObjectId();
  // Without this return a drawing with no such layer would compare pieces against a null id, and
  // pieces with a null layer would be erased.
  if (defpoints.isNull())
    return;
  std::erase_if(pieces, [&](const auto& piece) { return piece->layerId() == defpoints; });
}

// Box around the pieces other than hatches. Pieces that report an error or an empty box are passed
// over; if nothing is left the result is a default box, which qorCreateSectionStream tests with
// isValid before it builds a view.
QorGeExtents3d piecesExtents(const QorSectionPieces& pieces)
{
  KyDbExtents all;
  for (const auto& piece : pieces)
    if (!qorSectionPieceAs<QorStorageHatch>(piece.get())) {
      KyDbExtents own;
      if (piece->addToExtents(own) == Kymo::eOk && !own.isEmpty())
        all.addExt(own);
    }
  if (all.isEmpty())
    return {};
  return QorGeExtents3d(all.minPoint(), all.maxPoint());
}

// Makes the drawing's current layer, colour, linetype, scale and line weight the base state under
// the pieces. The pushes happen in qorCreateSectionStream and the matching pops at the end of
// generate2dSection, so a property added here needs its pop in popCurrentProperties, in reverse
// order.
void pushCurrentProperties(QorStream2dSection& stream, const KyDbDatabase& database)
{
  stream.pushShadeMode(kShadedDrawMode);
  stream.pushLayer(database.clayer());
  stream.pushColor(database.cecolor());
  stream.pushLinetype(database.celtype());
  stream.pushLinetypeScale(database.celtscale());
  stream.pushLineWeight(database.celweight());
}

void popCurrentProperties(QorStream2dSection& stream)
{
  stream.popLineWeight();
  stream.popLinetypeScale();
  stream.popLinetype();
  stream.popColor();
  stream.popLayer();
  stream.popShadeMode();
}

void drawHatchLines(QorStream2dSection& stream, const QorStorageHatch& hatch)
{
  // The hatch kind travels inside the marker: a hatch of class 3 and kind 1 is drawn with 50003,
  // any other kind with 100003. qorClassifySectionLine takes the offset off again to get back
  // class and kind.
  const int offset = hatch.kind() == 1 ? kQorSectionHatchOne : kQorSectionHatchOther;
  stream.pushSelectionMarker(hatch.selectionMarker() + offset);
  for (int i = 0; i < hatch.segmentCount(); ++i) {
    KyGePoint3d start, end;
    if (hatch.getSegment(i, start, end) == Kymo::eOk)
      stream.linePrimitive(start, end);
  }
  stream.popSelectionMarker();
}

// Picks the primitive by the piece's stored type. A type not handled here draws nothing and raises
// no error, so a new kind of storage needs a branch of its own.
void drawPieceGeometry(QorStream2dSection& stream, const QorGraphicsStorage& piece)
{
  if (const auto* pline = qorSectionPieceAs<QorStoragePline>(&piece)) {
    const auto& points = pline->points();
    stream.polylinePrimitive(points.data(), std::uint32_t(points.size()), false, 0, nullptr);
  } else if (const auto* arc = qorSectionPieceAs<QorStorageArc>(&piece)) {
    if (arc->arc())
      stream.circArcPrimitive(*arc->arc());
  } else if (const auto* body = qorSectionPieceAs<QorStorageBody>(&piece)) {
    if (body->body()) {
      // The mask is state of the stream, not of the body, so it is set back to 0 after drawing;
      // otherwise the faces of later pieces would be drawn under this body's mask.
      stream.setFaceAttributeMask(body->faceAttributeMask());
      stream.drawBody(*body->body(), nullptr);
      stream.setFaceAttributeMask(0);
    }
  } else if (const auto* face = qorSectionPieceAs<QorStorageFace>(&piece)) {
    const std::vector<int> shown = face->edgeVisibility();
    // The stored flags are ints but polygonPrimitive reads bytes, so they are copied into a byte
    // array, which has to live until the call returns.
    const std::vector<std::uint8_t> visibility(shown.begin(), shown.end());
    stream.polygonPrimitive(face->points().data(), visibility.data(),
                            std::uint32_t(face->points().size()));
  } else if (const auto* hatch = qorSectionPieceAs<QorStorageHatch>(&piece)) {
    drawHatchLines(stream, *hatch);
  }
}

void drawPiece(QorStream2dSection& stream, const QorGraphicsStorage& piece)
{
  stream.pushColor(piece.color());
  stream.pushSelectionMarker(piece.selectionMarker());
  // Remembered so that the pop below happens exactly when a push did. Whether the push also
  // yielded a definition is a separate matter, passed on to popMaterial.
  const bool withMaterial = !piece.materialId().isNull();
  const QorDbMaterialDef* material =
      withMaterial ? stream.pushMaterialId(piece.materialId()) : nullptr;
  drawPieceGeometry(stream, piece);
  if (withMaterial)
    stream.popMaterial(material != nullptr);
  stream.popSelectionMarker();
  stream.popColor();
}

void drawOutline(QorStream2dSection& stream, const QorGeProfile& outline,
                 const KyGeMatrix3d& matrix)
{
  stream.pushModelTransform(matrix);
  // A scale of 0 means no shift at all, which also avoids the division. With a scale of 2 the
  // shift is 100000 / 2 * 0.000999, about 49.95 along z. The value is kept so that the pop after
  // the loop tests the same condition as the push.
  const double m = stream.windowDepthScale();
  if (m != 0.0)
    stream.pushModelTransform(
        KyGeMatrix3d::translation(KyGeVector3d(0, 0, kWindowDepth / m * kOutlineDepthShare)));
  for (int i = 0; i < outline.numRings(); ++i) {
    const QorGeRing& ring = *outline.ringAt(i);
    // A ring's direction tells a hole from an outside boundary: clockwise rings get the inner
    // class (default component 14), the others the outer class (default component 13).
    stream.pushSelectionMarker(ring.isClockwise() ? kQorSectionInnerRing : kQorSectionOuterRing);
    ring.draw(stream);
    stream.popSelectionMarker();
  }
  if (m != 0.0)
    stream.popModelTransform();
  stream.popModelTransform();
}

/// The properties a result line came from; a line of no primitive is white
/// line work of the cut.
QorHlrPrimitiveProperties lineProperties(const QorStream2dSection& stream,
                                         const QorHlrResultLine& line)
{
  QorHlrPrimitiveProperties properties;
  if (line.propertyIndex == kNoPrimitiveIndex ||
      stream.primitiveProperties(line.propertyIndex, properties) != Kymo::eOk) {
    // Cleared first because a failed lookup may have filled some fields. Marker 1 then leads to
    // class bit 4 and, when no rule takes the line, to default component 3.
    properties = {};
    properties.color.setRGB(1, 1, 1);
    properties.selectionMarker = 1;
  }
  return properties;
}

/// Material ids of other drawings, each mapped once to the working drawing's.
class MaterialMap {
public:
  explicit MaterialMap(KyDbDatabase* working) : mWorking(working) {}
  KyDbObjectId operator()(KyDbObjectId material)
  {
    if (material.isNull() || material.database() == mWorking)
      return material;
    // The entry is made before the copy is tried, so a material that can't be copied stays in the
    // map as a null id and isn't tried again for each line that uses it.
    auto [at, added] = mMapped.try_emplace(material);
    if (added && !qorCopyMaterialToDrawing(mWorking, material, at->second))
      at->second = KyDbObjectId();
    return at->second;
  }

private:
  KyDbDatabase* mWorking;
  std::unordered_map<KyDbObjectId, KyDbObjectId> mMapped;
};

// Turns the stream's result lines into segments of the section: undo the view's offset, look up
// where the line came from, let the style classify it, and add it if a component takes it.
void addLinework(QorDb2dSection& section, const QorStream2dSection& stream,
                 const QorDb2dSectionStyle& style, double offset, int subdivisions)
{
  MaterialMap materials(qorWorkingDatabase());
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& line = *stream.resultLine(i);
    // The view's base point was moved against the line's normal by this offset in
    // qorCreateSectionStream; taking it off y undoes that, so with an offset of 4 a point at y 4
    // is stored at y 0.
    const KyGePoint2d start(line.start.x, line.start.y - offset);
    const KyGePoint2d end(line.end.x, line.end.y - offset);
    QorHlrPrimitiveProperties properties = lineProperties(stream, line);
    // Marker 1999 stands for the zone past the last subdivision. With 3 subdivisions it becomes
    // class 4, which has class bit 32 and default component 6.
    if (properties.selectionMarker == kQorSectionNextFreeClass)
      properties.selectionMarker = subdivisions + 1;
    QorSectionLineClassification taken;
    // Lines no component takes are left out, and so are lines seen end-on, whose two ends fall on
    // the same point in the 2d view.
    if (!qorClassifySectionLine(style, properties, line.hidden, taken) || start.isEqualTo(end))
      continue;
    // Materials are mapped here, after the checks above, so the material of a line that is left
    // out is not cloned into the working drawing.
    section.addSegment(start, end, materials(properties.material), taken.componentIndex,
                       std::uint16_t(taken.extendedIndex), QorSectionList(taken.lineKind), false,
                       false);
  }
}

/// The old section's edits as a section of their own, in no drawing.
std::unique_ptr<QorDb2dSection> copyOfOldEdits(const QorDb2dSection& old,
                                               const QorUiDlgGenerateSection& sheet)
{
  // Must run before the old section's line-work is cleared, since the edits are read from the
  // section as it stands.
  std::unique_ptr<KyRxObject> made(old.clone());
  std::unique_ptr<QorDb2dSection> copy(dynamic_cast<QorDb2dSection*>(made.get()));
  if (!copy)
    return nullptr;
  // Both pointers own the same object from the cast up to this line. On a failed cast the first
  // still deletes the clone; here it has to let go, or the object would be deleted twice.
  made.release();
  // A null second style is refused: the copy keeps the old one.
  copy->setStyleId(sheet.copyStyleId);
  // The copy is cut loose from the section line and has no profile, so what remains in it after
  // the purge is just the edited segments.
  copy->setSourceId(KyDbObjectId());
  copy->setCarriesEdits(true);
  copy->setProfile(nullptr);
  copy->purgeUneditedSegments();
  return copy;
}

/// Merges the old edits in; those that don't merge stay as an object of their own.
void keepOldEdits(QorDb2dSection& section, std::unique_ptr<QorDb2dSection> copy)
{
  // The transfer comes first and the purge second: segments whose edits were merged no longer
  // count as edited and drop out, so a count of 0 afterwards means that everything found a place.
  // The copy is then simply destroyed.
  section.transferEdits(*copy, true, true, true);
  copy->purgeUneditedSegments();
  if (copy->segmentCount() == 0)
    return;
  kyutPrintf("%s", qorPanelsText(kOldEditsKept).c_str());
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(copy), id);
}

/// Runs the pieces through the stream into the 2d section; false when
/// nothing was written.
bool generate2dSection(const QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                       const char* layerKey, QorSectionPieces& pieces, int subdivisions,
                       QorUiDlgProgressCancel* progress, std::unique_ptr<QorGeProfile> outline,
                       const KyGeMatrix3d& matrix)
{
  std::vector<KyCmColor> hiddenColors;
  {
    // The style is held open just long enough to read its hidden colours, in a scope of its own;
    // qorWriteSectionLinework opens it again later. A style that can't be opened ends the
    // operation before the stream exists.
    KyDbOpenGuard<QorDb2dSectionStyle> style(sheet.styleId, KyDbOpenMode::eForRead);
    if (!style)
      return false;
    hiddenColors = qorSectionHiddenLineColors(*style);
  }
  KyGeVector3d offset;
  std::unique_ptr<QorStream2dSection> stream =
      qorCreateSectionStream(sectionLine, offset, pieces, hiddenColors);
  if (!stream)
    return false;
  // The outline is lent for drawing and handed over for good in the write below, so drawing has to
  // come first.
  const bool drawn =
      qorDrawSectionPieces(*stream, pieces, sectionLine, progress, outline.get(), matrix);
  if (drawn)
    qorWriteSectionLinework(*stream, sheet, sectionLine, layerKey, offset.length(),
                            std::move(outline), subdivisions, matrix);
  else if (stream->status() != Kymo::eOk)
    // Too many primitives to tell apart, or no pipeline: say so rather than end silently.
    kyutPrintf(qorPanelsText(kStreamFailed).c_str(), Kymo::errorStatusText(stream->status()));
  // Reached after success, cancel and failure alike: it takes off what qorCreateSectionStream
  // pushed, before the rendering is released.
  popCurrentProperties(*stream);
  stream->releaseRendering();
  return drawn;
}

} // namespace

// ---- classification ----

std::uint32_t qorSectionClassBits(int lineClass)
{
  if (lineClass == kQorSectionCutClass)
    return 1;
  // Classes 1 to 9 give bits 4 to 1024, for instance class 3 gives 1 << 4 = 16, and class 10
  // continues the row with 2048. Class 0 and the ring classes give 0, so a rule can't take their
  // visible lines and they fall to the default component.
  if (lineClass >= 1 && lineClass <= 9)
    return std::uint32_t(1) << (lineClass + 1);
  return lineClass == 10 ? 2048 : 0;
}

int qorSectionDefaultComponent(int lineClass)
{
  // Classes 0 to 10 map to components 2 to 12, between the cut at 0 and the rings at 13 and 14.
  // Index 15 is not given out here, because qorClassifySectionLine uses it to point to
  // extendedIndex.
  switch (lineClass) {
  case kQorSectionCutClass:
    return 0;
  case kQorSectionOuterRing:
    return 13;
  case kQorSectionInnerRing:
    return 14;
  default:
    // A class below 0 would name no component.
    return lineClass >= 0 && lineClass <= 10 ? lineClass + 2 : -1;
  }
}

bool qorClassifySectionLine(const QorDb2dSectionStyle& style,
                            const QorHlrPrimitiveProperties& properties, bool hidden,
                            QorSectionLineClassification& out)
{
  int lineClass = properties.selectionMarker;
  out = {};
  // The larger offset has to be tested first, as 100003 is also above 50000. It gives kind 2 and
  // class 3; a visible line of that marker then has class bit 16 and, with no matching rule,
  // default component 5.
  if (lineClass >= kQorSectionHatchOther) {
    out.lineKind = 2;
    lineClass -= kQorSectionHatchOther;
  } else if (lineClass >= kQorSectionHatchOne) {
    out.lineKind = 1;
    lineClass -= kQorSectionHatchOne;
  }
  // For a hidden line the class no longer matters: a rule takes it by its colour and the hidden
  // bit alone.
  const std::uint32_t bits = hidden ? kHiddenBit : qorSectionClassBits(lineClass);
  for (int i = 0; i < style.ruleCount(); ++i) {
    // The first rule that fits wins, so the order of the style's rules decides between two rules
    // of the same colour whose masks overlap.
    const QorLineWorkRule* rule = style.ruleAt(i);
    if (!rule || rule->color() != properties.color || (rule->appliesTo() & bits) == 0)
      continue;
    const int index = rule->component();
    // Rules number components from 1 while the index counts from 0: component 7 gives index 6.
    // Numbers above 19 share index 15 and are kept in extendedIndex, so component 24 gives 15 and
    // 24.
    out.componentIndex = index > 19 ? 15 : index - 1;
    out.extendedIndex = index > 19 ? index : 0;
    // A hatch line taken by a rule becomes ordinary line work; the hatch kind found above survives
    // only when the default component is used.
    out.lineKind = 0;
    return true;
  }
  // Hidden lines have no default component, so one that no rule asks for is dropped.
  if (hidden)
    return false;
  out.componentIndex = qorSectionDefaultComponent(lineClass);
  return out.componentIndex >= 0;
}

// Tests the same bit as qorClassifySectionLine, so hidden lines are rendered for the colours that
// a rule can later take. An empty list makes qorCreateSectionStream start rendering without hidden
// lines.
std::vector<KyCmColor> qorSectionHiddenLineColors(const QorDb2dSectionStyle& style)
{
  std::vector<KyCmColor> colors;
  for (int i = 0; i < style.ruleCount(); ++i)
    if (const QorLineWorkRule* rule = style.ruleAt(i); rule && (rule->appliesTo() & kHiddenBit))
      colors.push_back(rule->color());
  return colors;
}

// ---- the worksheet and the cut ----

void qorInitGenerateSectionDialog(QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                                  const KyDbObjectId* existing)
{
  const bool replacing = existing && !existing->isNull();
  sheet.replaceMode = replacing ? 1 : 0;
  // The result replaced names the line it was cut with: its objects and
  // display set fill the worksheet.
  KyDbObjectId cutWith;
  if (replacing) {
    sheet.existingId = *existing;
    // Opening the id as each type in turn finds out which kind of result it is, as the guard is
    // empty for another type. An object that is neither leaves the kind, style and insertion point
    // as the worksheet had them.
    if (KyDbOpenGuard<QorDbClipVolRes> result(*existing, KyDbOpenMode::eForRead); result) {
      sheet.resultKind = 0;
      cutWith = result->clipVolumeId();
    } else if (KyDbOpenGuard<QorDb2dSection> section(*existing, KyDbOpenMode::eForRead); section) {
      sheet.resultKind = 1;
      sheet.insertPoint = section->location();
      sheet.styleId = section->styleId();
      cutWith = section->sourceId();
      // The section's own flag only marks a copy of old edits: edits are
      // kept whenever the user made some, or regenerating would lose them.
      sheet.existingHasEdits = section->hasEditedSegments();
    }
  }
  // The line the old result was cut with takes precedence, but only if it can still be opened;
  // otherwise the line passed in fills the worksheet.
  if (KyDbOpenGuard<QorDbClipVol> named(cutWith, KyDbOpenMode::eForRead); named)
    sectionLine = cutWith;
  KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForRead);
  if (!line)
    return;
  sheet.objects.clear();
  KyDbObjectIdArray listed;
  line->getObjectIds(listed);
  // Objects the line lists but that can't be opened any more are left out of the worksheet, and so
  // of the next cut.
  for (KyDbObjectId id : listed)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
      sheet.objects.push_back(id);
  sheet.displaySetId = line->dispRepSetId();
  // The section line and whatever the relation graph ties to it go on the excluded list. The line
  // stays open for read here because the graph is asked with the object, not its id.
  sheet.excluded = {sectionLine};
  if (const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(line->database())) {
    KyDbObjectIdArray related;
    std::vector<int> kinds;
    graph->getRelatedObjects(line.get(), related, kinds);
    sheet.excluded.insert(sheet.excluded.end(), related.begin(), related.end());
  }
}

void qorSectionProgress(std::int32_t position, std::uint8_t* cancelled, void* userData)
{
  auto* progress = static_cast<QorUiDlgProgressCancel*>(userData);
  if (!progress)
    return;
  progress->stepTo(position);
  // The flag is set on a cancel and never cleared, so a stop already asked for by the caller stays
  // in force.
  if (cancelled && progress->isCancelled())
    *cancelled = 1;
}

bool qorCollectSectionPieces(const QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                             bool& twoD, QorSectionPieces& pieces, int& subdivisions,
                             QorUiDlgProgressCancel* progress, QorGeProfile* outline,
                             KyGeMatrix3d& outlineMatrix)
{
  twoD = sheet.resultKind == 1;
  if (progress) {
    progress->setText(qorPanelsText(kCuttingMessage).c_str());
    progress->setRange(twoD ? kProgress2d : kProgress3d);
  }
  // Has to be read before the new choices are written, as the failure paths below put these back.
  const SectionLineChoices before = sectionLineChoices(sectionLine);
  const SectionLineChoices wanted{KyDbObjectIdArray(sheet.objects.begin(), sheet.objects.end()),
                                  sheet.displaySetId};
  // Starts as a failure so that a line that can't be opened for the cut takes the same path as a
  // failed cut and gets its choices back.
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  if (!setSectionLineChoices(sectionLine, wanted))
    return false;
  if (KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForRead); line) {
    subdivisions = line->subdivisionCount();
    QorClipVolCutRequest request;
    // Bodies are kept for the 2d case, where drawPieceGeometry hands them to the stream whole.
    request.keepBodies = twoD;
    request.progress = qorSectionProgress;
    request.userData = progress;
    request.outline = outline;
    es = line->generateResult(pieces, request, outlineMatrix);
  }
  if (es != Kymo::eOk) {
    setSectionLineChoices(sectionLine, before);
    return false;
  }
  // Done before the test for emptiness, so a 3d cut that leaves nothing but "Defpoints" pieces is
  // reported as nothing to section. On success the new choices stay on the line.
  if (!twoD)
    dropDefpointsPieces(pieces);
  if (pieces.empty()) {
    setSectionLineChoices(sectionLine, before);
    kyutPrintf("%s", qorPanelsText(kNothingToSection).c_str());
    return false;
  }
  return true;
}

// ---- the 2d section ----

std::unique_ptr<QorStream2dSection>
qorCreateSectionStream(KyDbObjectId sectionLine, KyGeVector3d& offset,
                       const QorSectionPieces& pieces, const std::vector<KyCmColor>& hiddenColors)
{
  const QorGeExtents3d extents = piecesExtents(pieces);
  KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForRead);
  KyDbDatabase* database = qorWorkingDatabase();
  if (!line || !database || !extents.isValid())
    return nullptr;
  std::vector<KyGePoint3d> vertices;
  line->getWorldVertices(vertices);
  if (vertices.size() < 2 || vertices[0].isEqualTo(vertices[1]))
    return nullptr;
  KyGePoint3d p0 = vertices[0];
  const KyGeVector3d along = vertices[1] - vertices[0];
  const KyGeVector3d normal = line->normal();
  // For a line along +x with its normal along +z this gives -y, so the view looks from -y towards
  // +y. Swapping the ends of the line turns the view round.
  KyGeVector3d side = along.crossProduct(normal).normal();
  KyGeMatrix3d ecs;
  line->getEcs(ecs);
  // A mirrored line (its z axis against x cross y, a negative z scale)
  // looks to the other side.
  if (ecs.det() < 0.0)
    side = -side;
  // Either the height of the pieces' box in z or the line's own range: a height of 3 with a lower
  // extension of 1 gives 4. The offset is returned because addLinework needs its length to undo
  // the shift of p0.
  const double depth = line->useModelExtents() ? extents.maxPoint().z - extents.minPoint().z
                                               : line->height() + line->lowerExtension();
  offset = normal * depth;
  p0 -= offset;
  auto stream = std::make_unique<QorStream2dSection>(database);
  stream->setView(p0 + side, p0, normal, kWindowDepth, kWindowDepth, false, extents);
  stream->setResolveByBlock(true);
  stream->setResolveByLayerColors(true);
  // Hidden lines are computed only if some colour asks for them; the colours themselves are added
  // once rendering has begun.
  stream->startRendering(!hiddenColors.empty());
  for (const KyCmColor& color : hiddenColors)
    stream->addHiddenLineColor(color);
  pushCurrentProperties(*stream, *database);
  return stream;
}

bool qorDrawSectionPieces(QorStream2dSection& stream, QorSectionPieces& pieces, KyDbObjectId,
                          QorUiDlgProgressCancel* progress, const QorGeProfile* outline,
                          const KyGeMatrix3d& outlineMatrix)
{
  if (progress)
    progress->setText(qorPanelsText(kDrawingMessage).c_str());
  // With 4 pieces the step is 25, so the bar shows 100, 125, 150 and 175. The check for no pieces
  // avoids dividing by 0.
  const double step = pieces.empty() ? 0.0 : double(kDrawingStart) / double(pieces.size());
  stream.pushEdgeColorMode(kEdgeColorMode);
  bool cancelled = false;
  for (std::size_t i = 0; i < pieces.size() && !cancelled; ++i) {
    // Taking the piece out of the vector frees it at the end of its turn, so memory shrinks while
    // the stream's own data grows. The vector is left holding nulls up to this index.
    std::unique_ptr<QorGraphicsStorage> piece = std::move(pieces[i]);
    if (isSkippedClass(piece->selectionMarker()))
      continue;
    if (progress) {
      progress->stepTo(int(kDrawingStart + step * double(i)));
      cancelled = progress->isCancelled();
    }
    if (!cancelled)
      drawPiece(stream, *piece);
  }
  // After a cancel the pieces not reached are still in the vector and are freed here.
  qorDeleteSectionPieces(pieces);
  if (outline && !cancelled)
    drawOutline(stream, *outline, outlineMatrix);
  stream.popEdgeColorMode();
  // The edge colour mode is popped on a cancel too, but finish is then not run, so its clean-up
  // can't delay the cancel.
  return !cancelled && stream.finish(progress);
}

void qorWriteSectionLinework(const QorStream2dSection& stream, const QorUiDlgGenerateSection& sheet,
                             KyDbObjectId sectionLine, const char* layerKey, double offset,
                             std::unique_ptr<QorGeProfile> outline, int subdivisions,
                             const KyGeMatrix3d&)
{
  KyDbOpenGuard<QorDb2dSectionStyle> style(sheet.styleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  const bool replacing = sheet.replaceMode == 1 && !sheet.existingId.isNull();
  KyDbOpenGuard<QorDb2dSection> replaced(replacing ? sheet.existingId : KyDbObjectId(),
                                         KyDbOpenMode::eForWrite);
  std::unique_ptr<QorDb2dSection> made;
  std::unique_ptr<QorDb2dSection> oldEdits;
  if (replacing) {
    // Tested before anything is written, so a result that can't be opened for write stays as it
    // was.
    if (!replaced)
      return;
    if (replaced->segmentCount() > 0 && sheet.existingHasEdits)
      oldEdits = copyOfOldEdits(*replaced, sheet);
  } else {
    made = std::make_unique<QorDb2dSection>();
    made->setDatabaseDefaults(qorWorkingDatabase());
    if (layerKey)
      qorApplyLayerKey(made.get(), layerKey);
  }
  QorDb2dSection& section = replacing ? *replaced : *made;
  section.setStyleId(sheet.styleId);
  section.setSourceId(sectionLine);
  // An outline without rings is passed on as null, which also removes the profile a replaced
  // section had from its earlier cut.
  if (outline && outline->numRings() == 0)
    outline.reset();
  section.setProfile(std::move(outline));
  // Clears the earlier line-work before the new lines go in. The old edits were copied above and
  // are merged back after addLinework, when there are new segments to receive them.
  if (replacing)
    section.clearLineWork();
  addLinework(section, stream, *style, offset, subdivisions);
  section.setLocation(sheet.insertPoint);
  if (oldEdits)
    keepOldEdits(section, std::move(oldEdits));
  // A new section is appended last, once it is complete. This gives away ownership, so the
  // reference used above must not be touched after it.
  if (made) {
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(made), id);
  }
}

// ---- the 3d result ----

void qorUpdateSectionResult(QorSectionPieces& pieces, KyDbObjectId sectionLine,
                            KyDbObjectId existing)
{
  KyDbOpenGuard<QorDbClipVolRes> result(existing, KyDbOpenMode::eForWrite);
  if (!result) {
    qorDeleteSectionPieces(pieces);
    return;
  }
  result->setStoredGraphics(std::move(pieces));
  // A vector that has been moved from is valid but not certain to be empty; clearing it gives the
  // caller a definite state.
  pieces.clear();
  result->setClipVolumeId(sectionLine);
}

void qorCreateSectionResult(QorSectionPieces& pieces, KyDbObjectId sectionLine,
                            const KyRxClass* resultClass, const char* layerKey,
                            const KyGePoint3d& insertPoint)
{
  std::unique_ptr<KyRxObject> made(resultClass ? resultClass->create() : nullptr);
  std::unique_ptr<QorDbClipVolRes> result(dynamic_cast<QorDbClipVolRes*>(made.get()));
  // No class, or a class whose objects are not clip volume results, ends here: the pieces are
  // freed and nothing is added to the drawing.
  if (!result) {
    qorDeleteSectionPieces(pieces);
    return;
  }
  made.release();
  result->setDatabaseDefaults(qorWorkingDatabase());
  if (layerKey)
    qorApplyLayerKey(result.get(), layerKey);
  result->setStoredGraphics(std::move(pieces));
  pieces.clear();
  result->setClipVolumeId(sectionLine);
  result->setEcs(KyGeMatrix3d::kIdentity);
  // Moves the result by the distance from the section line to the insertion point: a line at (10,
  // 0, 0) and a point at (50, 20, 0) shift it by (40, 20, 0). If the line can't be opened the
  // result stays where it was cut.
  if (KyDbOpenGuard<QorDbClipVol> line(sectionLine, KyDbOpenMode::eForRead); line)
    result->transformBy(KyGeMatrix3d::translation(insertPoint - line->location()));
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(result), id);
}

void qorDeleteSectionPieces(QorSectionPieces& pieces)
{
  pieces.clear();
}

bool qorCopyMaterialToDrawing(KyDbDatabase* working, KyDbObjectId material, KyDbObjectId& out)
{
  if (!working || material.isNull())
    return false;
  QorDictMaterialDef source(material.database());
  std::string name;
  if (!source.isValid(true) || source.nameAt(material, name) != Kymo::eOk)
    return false;
  QorDictMaterialDef target(working);
  if (!target.isValid())
    return false;
  // Materials are matched by name alone: one already in the working drawing is used as it is, even
  // if its definition differs from the source.
  if (target.getAt(name.c_str(), out) == Kymo::eOk)
    return true;
  KyDbIdMapping mapping;
  if (working->wblockCloneObjects({material}, target.getId(), mapping, KyDb::kDrcIgnore) !=
      Kymo::eOk)
    return false;
  // The clone's id is found by looking the name up again, which also confirms that the entry
  // really arrived in the dictionary.
  return target.getAt(name.c_str(), out) == Kymo::eOk;
}

// ---- the whole operation ----

void qorGenerateSection(KyDbObjectId sectionLine, const KyDbObjectId* existing,
                        const KyRxClass* resultClass, const char* layerKey3d,
                        const char* layerKey2d, bool showDialog, const char* progressTitle)
{
  QorUiDlgGenerateSection sheet(CWnd::FromHandle(kyedGetKymoQdfView()));
  qorInitGenerateSectionDialog(sheet, sectionLine, existing);
  // Filling the worksheet only reads from the drawing, so leaving here has nothing to undo.
  if (showDialog && sheet.DoModal() != IDOK)
    return;
  QorUiDlgProgressCancel window;
  // If the window can't be created the operation still runs, with a null progress that the
  // functions below accept.
  QorUiDlgProgressCancel* progress = window.create(nullptr) ? &window : nullptr;
  window.setCaption(progressTitle ? progressTitle : qorPanelsText(kProgressTitle).c_str());
  qorGenerateSectionFromSheet(sheet, sectionLine, resultClass, layerKey3d, layerKey2d, progress);
  // A 3d result has already destroyed the window by now, so the handle is tested first.
  if (window.GetSafeHwnd())
    window.DestroyWindow();
}

void qorGenerateSectionFromSheet(const QorUiDlgGenerateSection& sheet, KyDbObjectId sectionLine,
                                 const KyRxClass* resultClass, const char* layerKey3d,
                                 const char* layerKey2d, QorUiDlgProgressCancel* progress)
{
  // Kept for the 2d path: qorCollectSectionPieces restores the choices when it fails itself, but
  // once it succeeds the new ones are on the line, and a cancel or failure during drawing has to
  // put these back.
  const SectionLineChoices before = sectionLineChoices(sectionLine);
  std::unique_ptr<QorGeProfile> outline;
  // The 3d path passes a null outline, so the cut is asked for a profile only when a 2d section
  // will hold it.
  if (sheet.resultKind == 1)
    outline = std::make_unique<QorGeProfile>();
  bool twoD = false;
  QorSectionPieces pieces;
  int subdivisions = 0;
  KyGeMatrix3d matrix;
  if (!qorCollectSectionPieces(sheet, sectionLine, twoD, pieces, subdivisions, progress,
                               outline.get(), matrix))
    return;
  if (twoD) {
    if (!generate2dSection(sheet, sectionLine, layerKey2d, pieces, subdivisions, progress,
                           std::move(outline), matrix))
      setSectionLineChoices(sectionLine, before);
    return;
  }
  if (progress && progress->GetSafeHwnd())
    progress->DestroyWindow();
  if (sheet.replaceMode == 1 && !sheet.existingId.isNull())
    qorUpdateSectionResult(pieces, sectionLine, sheet.existingId);
  else
    qorCreateSectionResult(pieces, sectionLine, resultClass, layerKey3d, sheet.insertPoint);
}
