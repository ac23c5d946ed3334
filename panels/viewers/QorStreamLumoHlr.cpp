// QorStreamLumoHlr.cpp - the hidden-line stream: the pipeline, primitives
// sent with their index as colour, the capture read back and cleaned up.
#include "QorStreamLumoHlr.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "Lumo8.h"
#include "QorClassInfoRecord.h"
#include "QorCoordinateRounder.h"
#include "QorDbMaterialDef.h"
#include "QorDrawBody.h"
#include "QorEdVars.h"
#include "QorGeTolerance.h"
#include "QorLayers.h"
#include "QorModelerDiagnostics.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"
#include "QorStreamFormixPoint.h"
#include "QorSymbolTables.h"
#include "QorUiDlgSmall.h"

// Finds the visible lines of a drawing by sending its primitives through a chain of renderers and
// reading back the line pieces that the last renderer captured. Each primitive is sent with its
// index as colour, and the index that comes back with a piece leads to its record in mProperties.
// The camera has to be set before startRendering(), the primitives follow, and finish() flushes
// the chain, reads the capture and groups the lines. With a target stream the results are drawn
// into it; without one they stay in mGroups, rounded. An error kept in mStatus stops further
// geometry and makes finish() fail.
KYRX_DEFINE_MEMBERS(QorStreamLumoHlr, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamLumoHlr; })
QOR_CLASS_INFO(QorStreamLumoHlr, QorStreamKymo, gQorPanelsModule, -1, -1);

namespace {

constexpr const char* kHlrModule = "hlr8.zjv";
constexpr const char* kHlrCaptureModule = "CaptureLines.zjv";
constexpr const char* kHlrDeviceModule = "null8.zjv";
constexpr const char* kHlrPreferences = "Preferences";
constexpr unsigned kHlrCleanUpMessage = 22968;
/// Lines drawn with this selection marker or above take part in no clean-up.
constexpr std::uint32_t kHlrFirstUncleanedMarker = 50000;
/// The digits the kept result lines are rounded to, over their bounds.
constexpr double kHlrRoundingDigits = 5.5;
constexpr double kHlrInversionTolerance = 1e-14;
constexpr int kHlrDefaultPrecision = 5000;
/// Window pixels per screen pixel: below 1 the pixels per unit vanish and
/// results would be scaled by 1/0; above the top the window size overflows.
constexpr int kHlrLowestPrecision = 1;
constexpr int kHlrHighestPrecision = 50000;

// Both limits are themselves allowed. A stored 0 or 60000 is replaced by 5000, not moved to the
// nearer limit.
int hlrSanePrecision(int stored)
{
  return stored >= kHlrLowestPrecision && stored <= kHlrHighestPrecision ? stored
                                                                         : kHlrDefaultPrecision;
}

LM_Point3f hlrSingle(const KyGePoint3d& p)
{
  return {float(p.x), float(p.y), float(p.z)};
}

} // namespace

QorStreamLumoHlr::QorStreamLumoHlr() : QorStreamLumoHlr(nullptr) {}

QorStreamLumoHlr::QorStreamLumoHlr(KyDbDatabase* database) : QorStreamKymo(database)
{
  // This comes before loadPreferences(), which uses the two flags set here as defaults for its
  // registry reads.
  createPipeline();
  setResolveByBlock(false);
  setResolveByLayerColors(false);
  loadPreferences();
}

// Pushes one value of each of five properties on the target, which the destructor pops again, so
// the target has to outlive this stream. Without a database the working one supplies the values;
// without that either, they are null ids, a scale of 1 and a lineweight of 0.
QorStreamLumoHlr::QorStreamLumoHlr(KyDbDatabase* database, QorStreamKymo* target)
    : QorStreamKymo(database), mTargetStream(target)
{
  createPipeline();
  loadPreferences();
  if (!mTargetStream)
    return;
  KyDbDatabase* db = database ? database : hostApplicationServices()->workingDatabase();
  mTargetStream->pushLayer(db ? db->clayer() : KyDbObjectId());
  KyCmColor color;
  if (db)
    color = db->cecolor();
  mTargetStream->pushColor(color);
  mTargetStream->pushLinetype(db ? db->celtype() : KyDbObjectId());
  mTargetStream->pushLinetypeScale(db ? db->celtscale() : 1.0);
  mTargetStream->pushLineWeight(db ? int(db->celweight()) : 0);
}

QorStreamLumoHlr::~QorStreamLumoHlr()
{
  if (mTargetStream) {
    mTargetStream->popLayer();
    mTargetStream->popColor();
    mTargetStream->popLinetype();
    mTargetStream->popLineWeight();
    mTargetStream->popLinetypeScale();
  }
  // Nothing was loaded if startRendering() never ran, and then there is nothing to release.
  if (mLoaded)
    releaseRendering();
}

// The four library handles start empty; `startRendering` fills them.
void QorStreamLumoHlr::createPipeline()
{
  setSkipFrozenLayers(false);
  setSkipOffLayers(true);
  mBypassLineCleanup = false;
  mDoFaceIntersections = true;
}

void QorStreamLumoHlr::loadPreferences()
{
  mPrecision = kHlrDefaultPrecision;
  if (QorPanelsApp* app = qorPanelsApp())
    if (QorRegistryInfo* machine = app->machineRegistryInfo()) {
      mPrecision = hlrSanePrecision(
          machine->getDword(kHlrPreferences, "HLRPrecision", kHlrDefaultPrecision, true));
      mBypassLineCleanup = machine->getDword(kHlrPreferences, "HLRBypassLineCleanup",
                                             mBypassLineCleanup ? 1 : 0, true) != 0;
      mDoFaceIntersections = machine->getDword(kHlrPreferences, "HLRDoFaceIntersections",
                                               mDoFaceIntersections ? 1 : 0, true) != 0;
    }
  // Without the host's view a screen of 640 x 480 pixels showing 480 units.
  KyGePoint2d screen(640, 480);
  // Set again on failure, since the call may have changed the value before it failed.
  if (qorGetSysVarPoint2d("screensize", &screen) != 0)
    screen = KyGePoint2d(640, 480);
  mWindowWidth = int(screen.x * mPrecision);
  mWindowHeight = int(screen.y * mPrecision);
  double viewSize = screen.y;
  // A view size of 0 would divide by zero below. Using the screen height instead makes one screen
  // pixel equal one unit.
  if (qorGetSysVarReal("viewsize", &viewSize) != 0 || viewSize <= 0.0)
    viewSize = screen.y;
  // With a precision of 5000, a screen 480 pixels high and a view of 240 units this gives 480 /
  // 240 * 5000 = 10000 window pixels per unit. resultMapping() divides by it to bring the results
  // back to drawing units.
  mPixelsPerUnit = screen.y / viewSize * mPrecision;
}

// Only stores the values. startRendering() hands them to the renderer and drawBody() projects
// edges with them, so changing them between the two would make the edges disagree with the faces.
void QorStreamLumoHlr::setCamera(const KyGePoint3d& eye, const KyGePoint3d& target,
                                 const KyGeVector3d& up, double fieldWidth, double fieldHeight,
                                 bool perspective)
{
  mEye = eye;
  mTarget = target;
  mUp = up;
  mFieldWidth = fieldWidth;
  mFieldHeight = fieldHeight;
  mPerspective = perspective;
}

// Builds the transform that stretches the extents over a box of about 100000 units, each axis on
// its own. takeCapture() applies its inverse to what comes back, so the transform must stay
// unchanged until then.
void QorStreamLumoHlr::setWindowTransform(const QorGeExtents3d& extents)
{
  const KyGePoint3d& low = extents.minPoint();
  const KyGePoint3d& high = extents.maxPoint();
  const double tol = qorEqualPoint();
  auto axis = [&](double min, double max, double span, double margin, double stretch, double& scale,
                  double& offset) {
    scale = 1.0;
    offset = 0.0;
    // An axis with no extent keeps scale 1 and offset 0. Dividing by its length would fail, and a
    // scale of 0 would leave the matrix without an inverse.
    if (max - min > tol) {
      scale = span / ((max - min) * stretch);
      offset = margin - scale * min;
    }
  };
  double sx, ox, sy, oy, sz, oz;
  // An x range of 0 to 200 gets the scale 99900 / 200 = 499.5 and the offset 50, so it lands on 50
  // to 99950 with a margin of 50 at both ends.
  axis(low.x, high.x, 99900.0, 50.0, 1.0, sx, ox);
  axis(low.y, high.y, 99900.0, 50.0, 1.0, sy, oy);
  // Depth starts at 0 without a margin; the factor 1.001 keeps the far end a little below 100000,
  // at about 99900.
  axis(low.z, high.z, 100000.0, 0.0, 1.001, sz, oz);
  KyGeMatrix3d m;
  m(0, 0) = sx;
  m(1, 1) = sy;
  m(2, 2) = sz;
  m(0, 3) = ox;
  m(1, 3) = oy;
  m(2, 3) = oz;
  mWindowTransform = m;
}

// Builds the chain from its end: the device first, then the capture renderer that draws to it,
// then the hidden-line renderer that draws to the capture.
void QorStreamLumoHlr::startRendering(bool displayHiddenLines)
{
  LD_Load_Status status;
  const LD_Routine hlr = LD_Load_Dynamic_Routine(kHlrModule, "LD_Renderer", nullptr, &status);
  const LD_Routine capture =
      LD_Load_Dynamic_Routine(kHlrCaptureModule, "LD_Renderer", nullptr, &status);
  const LD_Routine device =
      LD_Load_Dynamic_Routine(kHlrDeviceModule, "LD_Device", nullptr, &status);
  // Set before anything is checked, so that the modules are unloaded even when a later step fails.
  mLoaded = true;
  mDisplayHiddenLines = displayHiddenLines;
  mNullDevice = device(nullptr);
  if (mNullDevice) {
    setUpDevice();
    mCaptureRenderer = capture(mNullDevice.get());
  }
  if (mCaptureRenderer) {
    mCaptureRenderer->establish();
    mHlrRenderer = hlr(mCaptureRenderer.get());
  }
  // A missing device or capture renderer leaves mHlrRenderer empty too, so this one test covers
  // all three objects.
  if (!status.ok() || !mHlrRenderer) {
    mStatus = Kymo::eNotAvailable;
    return;
  }
  setUpRenderers(displayHiddenLines);
}

void QorStreamLumoHlr::setUpDevice()
{
  LM_Option_Table& options = mNullDevice->options();
  // With a target the window has the size worked out from the screen and the precision. Without
  // one it is the camera's field, cut to whole numbers, so one pixel stands for about one unit.
  const LM_Int_Pair size = mTargetStream ? LM_Int_Pair{mWindowWidth, mWindowHeight}
                                         : LM_Int_Pair{int(mFieldWidth), int(mFieldHeight)};
  options.set("Window Size", size);
  options.set("Window Origin", LM_Int_Pair{0, 0});
  options.set("Color System", 1);
  mNullDevice->establish();
}

void QorStreamLumoHlr::setUpRenderers(bool displayHiddenLines)
{
  LM_Option_Table& options = mHlrRenderer->options();
  options.set("Display Hidden Lines", displayHiddenLines);
  if (displayHiddenLines) {
    options.set("Retain Hidden Line Color", true);
    options.set("Hidden Line Pattern", 1);
  }
  options.set("Display Intersections", mDoFaceIntersections);
  mHlrRenderer->establish();
  mHlrRenderer->beginPicture();
  mHlrRenderer->beginView(0);
  mRendition = std::make_unique<LM_Rendition>(mHlrRenderer.get());
  mRendition->setHandedness(1);
  mRendition->setCullBackFaces(false);
  // Edges are sent as lines of their own by polygonPrimitive() and drawBody(); drawn by the
  // renderer as well, they would come back twice.
  mRendition->setDrawPolygonEdges(false);
  LM_Camera camera;
  camera.setPosition(mEye, mTarget, mUp);
  camera.setProjection(mPerspective ? 0 : 1);
  camera.setField(float(mFieldWidth), float(mFieldHeight));
  // A refused camera doesn't stop the set-up, but the status makes beginPrimitive() answer false
  // and finish() fail.
  if (mRendition->setCamera(camera) != LM_OK)
    mStatus = Kymo::eInvalidInput;
}

// Records the current properties and makes the index of the record the colour of what is sent
// next. The first primitive has colour 0 and the third colour 2, so records and count must grow
// together. True means that the caller may send geometry.
bool QorStreamLumoHlr::beginPrimitive()
{
  if (mPrimitiveCount >= mIndexLimit) {
    // The colours could not tell further primitives apart from those sent.
    mStatus = Kymo::eOutOfRange;
    return false;
  }
  QorHlrPrimitiveProperties record;
  record.color = currentColor();
  record.layer = currentLayer();
  record.linetype = currentLinetype();
  record.linetypeScale = currentLinetypeScale();
  record.lineWeight = currentLineWeight();
  record.selectionMarker = int(currentSelectionMarker());
  if (QorDbMaterialDef* material = currentMaterial())
    record.material = material->objectId();
  mProperties.push_back(record);
  if (mRendition)
    mRendition->setColor(LM_Color_Of_Index(std::uint32_t(mPrimitiveCount)));
  ++mPrimitiveCount;
  // The record is made even without a rendition; the answer then keeps callers from using the null
  // pointer.
  return mRendition != nullptr && mStatus == Kymo::eOk;
}

// Sends the points from last to first, which turns the winding round: 0, 1, 2 goes out as 2, 1, 0.
// Call it only after beginPrimitive() has answered true, as it uses mRendition unchecked.
void QorStreamLumoHlr::sendPolygon(const KyGePoint3d* points, std::uint32_t count)
{
  std::vector<LM_Point3f> reversed;
  reversed.reserve(count);
  for (std::uint32_t i = count; i-- > 0;)
    reversed.push_back(hlrSingle(points[i]));
  mRendition->polygon(LM_Polygon(int(count), reversed.data()));
}

void QorStreamLumoHlr::sendLine(const KyGePoint3d& from, const KyGePoint3d& to)
{
  const LM_Point3f ends[2] = {hlrSingle(from), hlrSingle(to)};
  mRendition->polyline(LM_Point_Set(2, ends));
}

void QorStreamLumoHlr::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (beginPrimitive())
    sendLine(from, to);
}

void QorStreamLumoHlr::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                         bool closed, int kind, const KyGeVector3d* normal)
{
  if (!points || count == 0)
    return;
  // An area is sent as a face that can hide what lies behind it. Its outline then takes the base
  // class's way like any other kind, even if the face was refused.
  if (kind == kQorPointsArea && beginPrimitive())
    sendPolygon(points, count);
  QorStreamKymo::polylinePrimitive(points, count, closed, kind, normal);
}

void QorStreamLumoHlr::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                        std::uint32_t count)
{
  if (!points || count == 0 || !beginPrimitive())
    return;
  sendPolygon(points, count);
  // Inside drawBody() the edges come from its second pass, so only the face is sent here.
  if (mInBody)
    return;
  // The visible edges share the index of the face and so its properties. Without a visibility
  // array every edge counts as visible. The remainder closes the outline: in a triangle the edge
  // from point 2 goes to point 0.
  for (std::uint32_t i = 0; i < count; ++i)
    if (!visibility || visibility[i] != 0)
      sendLine(points[i], points[(i + 1) % count]);
}

// Works in two passes: first the faces, which do the hiding, then the edges, which are the lines
// to be seen. The edges are taken from a copy because their parameters are set on the body itself,
// and the one passed in is const.
void QorStreamLumoHlr::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors)
{
  if (body.isNull())
    return;
  mInBody = true;
  QorDrawBody::Settings settings;
  settings.colors = colors;
  settings.faceAttributeMask = faceAttributeMask();
  QorDrawBody& drawer = bodySink();
  drawer.reset(settings);
  const KyGeVector3d toEye = (mEye - mTarget).normal();
  const Formix::Vector3d view(toEye.x, toEye.y, toEye.z);
  qorRunModelling([&] {
    // In perspective the direction to the eye differs from point to point, so the single test
    // against the view direction below doesn't apply and the whole body is triangulated.
    if (mPerspective) {
      body.triangulate(drawer, 1);
      return;
    }
    const Formix::Face* first = body.faceList();
    const Formix::Face* face = first;
    std::vector<KyGePoint3d> loop;
    const std::vector<std::uint8_t> invisible(64, 0);
    // Ends at a null pointer as well as on coming back to the first face, so it handles an open
    // list and a ring alike.
    for (; face; face = face->next() == first ? nullptr : face->next()) {
      // Leaves out faces marked hidden and those turned away from the eye or seen edge-on. Seen
      // along (0, 0, 1), a face with the normal (0, 0, 1) gives 1 and is sent; one with (1, 0, 0)
      // gives 0 and is skipped.
      if ((face->attrib() & QorDrawBody::kHiddenFace) ||
          face->plane().normal % view < qorCoarseTolerance)
        continue;
      loop.clear();
      bool bridged = false;
      const Formix::Edge* edge = face->edgeLoop();
      do {
        bridged = bridged || edge->isBridge();
        const Formix::Point3d& p = edge->point();
        loop.emplace_back(p.x, p.y, p.z);
        edge = edge->next();
      } while (edge != face->edgeLoop());
      // The collected loop of such a face also runs along its bridge edges, so the face is sent as
      // triangles instead of one polygon.
      if (bridged) {
        face->triangulate(drawer, 1);
        continue;
      }
      const std::vector<std::uint8_t> hidden(loop.size(), 0);
      polygonPrimitive(loop.data(), hidden.data(), std::uint32_t(loop.size()));
    }
  });
  // Cleared before the edge pass; left set, it would take the edges from every polygon drawn
  // later.
  mInBody = false;
  drawer.setColorRange(true, 1001, 1998);
  Formix::Body edges = body.copy();
  qorRunModelling([&] {
    // With hidden lines shown the hidden pieces go too: the renderer tells them apart.
    // Smooth surfaces show their outlines only, as in the hidden-line view.
    edges.setHiddenLineParams(mDisplayHiddenLines ? 1 : 0, false, false);
    // Uses the eye, target and up vector of the renderer's camera, so that the edges lie where the
    // faces were projected.
    const Formix::Transf3d projection = Formix::Transf3d::projection(
        mPerspective ? Formix::Transf3d::kPerspective : Formix::Transf3d::kParallel,
        qorToFormix(mEye), qorToFormix(mTarget), Formix::Vector3d(mUp.x, mUp.y, mUp.z));
    edges.hideDisplay(projection, drawer, false, 0);
  });
  drawer.setColorRange(false, 0, 0);
}

bool QorStreamLumoHlr::readCapture()
{
  const LM_Option* points = mCaptureRenderer->options().find("PointArray");
  const LM_Option* indices = mCaptureRenderer->options().find("IndexArray");
  const LM_Option* hidden = mCaptureRenderer->options().find("HiddenFlagsArray");
  const LM_Point_Array* pointArray = points ? points->value().asPointArray() : nullptr;
  const LM_Int_Array* indexArray = indices ? indices->value().asIntArray() : nullptr;
  const LM_Int_Array* hiddenArray = hidden ? hidden->value().asIntArray() : nullptr;
  // Without the arrays nothing is taken and the answer is still true; cleanUpLines() then fails if
  // it has no lines. An index array that is there but empty fails at once.
  if (!pointArray || !indexArray)
    return true;
  if (indexArray->empty())
    return false;
  // Each line has two points and one index, and the shorter supply decides: 7 points and 4 indices
  // give 3 lines.
  const std::size_t count = std::min(indexArray->size(), pointArray->size() / 2);
  std::vector<QorHlrSegment> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back({(*pointArray)[2 * i], (*pointArray)[2 * i + 1]});
  std::vector<int> flags;
  if (hiddenArray)
    flags.assign(hiddenArray->begin(), hiddenArray->end());
  takeCapture(std::move(lines), std::vector<int>(indexArray->begin(), indexArray->end()),
              std::move(flags));
  return true;
}

void QorStreamLumoHlr::takeCapture(std::vector<QorHlrSegment> lines, std::vector<int> indices,
                                   std::vector<int> hidden)
{
  // The window's scales run to tens of thousands: under a drawing's point
  // tolerance the pivot test would call the transform singular and leave the
  // lines in window units.
  KyGeMatrix3d inverse = mWindowTransform;
  const bool mapped =
      mWindowTransform != KyGeMatrix3d::kIdentity &&
      inverse.invert(KyGeTol(kHlrInversionTolerance, kHlrInversionTolerance)) == Kymo::eOk;
  const bool flagged = !hidden.empty();
  // Lines and indices are kept in step, and lines without length are dropped from both. The
  // extents are gathered after the mapping back, so they are in the units of the stored lines.
  for (std::size_t i = 0; i < lines.size() && i < indices.size(); ++i) {
    QorHlrSegment line = lines[i];
    if (line.start == line.end)
      continue;
    if (mapped) {
      line.start.transformBy(inverse);
      line.end.transformBy(inverse);
    }
    mExtents.addPoint(line.start);
    mExtents.addPoint(line.end);
    mCapturedLines.push_back(line);
    mCapturedIndices.push_back(indices[i]);
    // Either every kept line has a flag or, when no flags came, the list stays empty. A line past
    // the end of the flags counts as visible.
    if (flagged)
      mCapturedHidden.push_back(i < hidden.size() ? hidden[i] : 0);
  }
}

// Needs a successful startRendering() and no error since. Every stage is updated before the first
// is finished, from the hidden-line renderer down to the device, so that lines still held by one
// stage reach the next before the capture is read.
bool QorStreamLumoHlr::finish(QorUiDlgProgressCancel* progress)
{
  if (mStatus != Kymo::eOk || !mHlrRenderer)
    return false;
  LM_Object* stages[3] = {mHlrRenderer.get(), mCaptureRenderer.get(), mNullDevice.get()};
  for (LM_Object* stage : stages)
    stage->update();
  for (LM_Object* stage : stages)
    stage->finish();
  if (!readCapture())
    return false;
  return cleanUpLines(progress);
}

// A hidden line is kept only if its primitive has one of the colours in mHiddenLineColors. An
// index without a record answers false.
bool QorStreamLumoHlr::survivesAsHidden(int index) const
{
  if (index < 0 || index >= int(mProperties.size()))
    return false;
  const KyCmColor& color = mProperties[std::size_t(index)].color;
  return std::find(mHiddenLineColors.begin(), mHiddenLineColors.end(), color) !=
         mHiddenLineColors.end();
}

bool QorStreamLumoHlr::takesPartInCleanUp(int index) const
{
  if (index < 0 || index >= int(mProperties.size()))
    return false;
  // As an unsigned number a negative marker becomes very large, -1 for instance 4294967295, and so
  // stays out of the clean-up.
  const auto marker = std::uint32_t(mProperties[std::size_t(index)].selectionMarker);
  return marker < kHlrFirstUncleanedMarker;
}

KyGeMatrix3d QorStreamLumoHlr::resultMapping()
{
  const KyGePoint3d& low = mExtents.minPoint();
  const KyGePoint3d& high = mExtents.maxPoint();
  const KyGeVector3d centre(low.x + (high.x - low.x) / 2, low.y + (high.y - low.y) / 2,
                            low.z + (high.z - low.z) / 2);
  // Moves the centre of the results to the origin. With a target the scaling is multiplied on from
  // the left and so applied after the move: for an x range of 0 to 1000 and 5 pixels per unit,
  // 1000 becomes 500 and then 100.
  KyGeMatrix3d mapping = KyGeMatrix3d::translation(-centre);
  if (mTargetStream) {
    const KyGeMatrix3d scaling = KyGeMatrix3d::scaling(1.0 / mPixelsPerUnit);
    mapping = scaling * mapping;
    mExtents.transformBy(scaling);
  }
  return mapping;
}

bool QorStreamLumoHlr::groupLine(QorHlrResultLine line)
{
  // Classifying may change the ends, so it works on a copy and the line itself stays as it came
  // for the unclassified group.
  QorHlrResultLine oriented = line;
  const int group = qorHlrClassify(oriented);
  if (group < 0)
    return false;
  // Lines of no primitive and of markers above the range keep their ends as they came.
  if (!takesPartInCleanUp(line.propertyIndex))
    mGroups.append(kQorHlrUnclassified, std::move(line));
  else if (mBypassLineCleanup)
    mGroups.append(group, std::move(oriented));
  else
    mGroups.addCleaned(group, std::move(oriented));
  return true;
}

// The mean of each line's larger extent in x or y, times the scale of the mapping. Lines of 3 by 4
// and 10 by 0 give (4 + 10) / 2 = 7, and with a scale of 0.2 the answer is 1.4. There must be at
// least one line, or it divides by zero.
double QorStreamLumoHlr::typicalLength(const KyGeMatrix3d& mapping) const
{
  double total = 0.0;
  for (const QorHlrSegment& line : mCapturedLines)
    total += std::max(std::abs(line.end.x - line.start.x), std::abs(line.end.y - line.start.y));
  KyGePoint3d origin = KyGePoint3d::kOrigin, unit(1, 0, 0);
  origin.transformBy(mapping);
  unit.transformBy(mapping);
  return total / double(mCapturedLines.size()) * origin.distanceTo(unit);
}

bool QorStreamLumoHlr::cleanUpLines(QorUiDlgProgressCancel* progress)
{
  const std::size_t count = mCapturedLines.size();
  if (progress)
    progress->setText(qorPanelsText(kHlrCleanUpMessage).c_str());
  KyGeMatrix3d mapping;
  const bool maps = mapsResultsToDrawing();
  if (maps)
    mapping = resultMapping();
  if (count == 0)
    return false;
  // Set before the first line goes into the groups, and after the check that there are lines at
  // all.
  mGroups.setCellSize(typicalLength(mapping));
  const double step = 100.0 / double(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (progress) {
      // This stage covers 200 to 300 on the progress scale: of 50 lines, number 25 shows 250.
      progress->stepTo(int(200 + step * double(i)));
      if (progress->isCancelled()) {
        // Lines grouped so far are thrown away, so a cancelled run leaves no partial result.
        mGroups.clear();
        return false;
      }
    }
    const int index = mCapturedIndices[i];
    const bool hidden = i < mCapturedHidden.size() && mCapturedHidden[i] != 0;
    // Hidden lines with an index of kQorHlrNoPrimitive or more are not tested by colour and go on.
    if (hidden && index < kQorHlrNoPrimitive && !survivesAsHidden(index))
      continue;
    QorHlrResultLine line;
    line.start = mCapturedLines[i].start;
    line.end = mCapturedLines[i].end;
    if (maps) {
      line.start.transformBy(mapping);
      line.end.transformBy(mapping);
    }
    line.propertyIndex = index;
    line.hidden = hidden;
    groupLine(std::move(line));
  }
  if (mTargetStream)
    drawResults();
  else
    roundResults();
  return true;
}

// Leaves the output untouched when the index has no record; drawResults() relies on this to keep
// its default values.
Kymo::ErrorStatus QorStreamLumoHlr::primitiveProperties(int index,
                                                        QorHlrPrimitiveProperties& out) const
{
  if (index < 0 || index >= int(mProperties.size()))
    return Kymo::eInvalidInput;
  out = mProperties[std::size_t(index)];
  return Kymo::eOk;
}

// Call it only with a target stream, as the pointer is used unchecked.
KyDbDatabase* QorStreamLumoHlr::targetDatabase() const
{
  KyDbDatabase* db = mTargetStream->database();
  return db ? db : hostApplicationServices()->workingDatabase();
}

QorHlrPrimitiveProperties QorStreamLumoHlr::noPrimitiveProperties() const
{
  QorHlrPrimitiveProperties record;
  KyDbDatabase* db = targetDatabase();
  if (db) {
    record.layer = db->layerZero();
    record.linetype = db->byBlockLinetype();
  }
  record.color.setColorMethod(KyCm::kByBlock);
  record.linetypeScale = 1.0;
  record.lineWeight = KyDb::kLnWtByBlock;
  record.selectionMarker = 1;
  return record;
}

// Each source layer is looked up once and then answered from the cache. A failed binding is
// remembered too, so it isn't tried again for every line.
KyDbObjectId QorStreamLumoHlr::targetLayer(KyDbObjectId source)
{
  const auto cached = mLayerCache.find(source);
  if (cached != mLayerCache.end())
    return cached->second;
  KyDbDatabase* db = targetDatabase();
  KyDbObjectId layer = db ? db->clayer() : KyDbObjectId();
  // A layer that can't be opened or bound leaves its lines on the target's current layer.
  if (KyDbObjectId bound; db && qorBindXrefLayer(source, *db, bound) == Kymo::eOk)
    layer = bound;
  mLayerCache.emplace(source, layer);
  return layer;
}

KyDbObjectId QorStreamLumoHlr::targetLinetype(KyDbObjectId source)
{
  const auto cached = mLinetypeCache.find(source);
  if (cached != mLinetypeCache.end())
    return cached->second;
  KyDbDatabase* db = targetDatabase();
  KyDbObjectId linetype = source;
  // A null linetype is passed on as null without any binding.
  if (db && !source.isNull())
    qorBindXrefLinetype(source, *db, linetype);
  mLinetypeCache.emplace(source, linetype);
  return linetype;
}

void QorStreamLumoHlr::drawResults()
{
  const QorHlrPrimitiveProperties none = noPrimitiveProperties();
  for (int i = 0; i < mGroups.count(); ++i) {
    const QorHlrResultLine& line = *mGroups.line(i);
    // Checked again here, since mapping and grouping may have brought the two ends together.
    if (line.start.isEqualTo(line.end))
      continue;
    QorHlrPrimitiveProperties record = none;
    primitiveProperties(line.propertyIndex, record);
    // Every push has its pop after the line, so the target's own current properties are back
    // before the next one.
    mTargetStream->pushLayer(targetLayer(record.layer));
    mTargetStream->pushColor(record.color);
    mTargetStream->pushLinetype(targetLinetype(record.linetype));
    mTargetStream->pushLinetypeScale(record.linetypeScale);
    mTargetStream->pushLineWeight(record.lineWeight);
    mTargetStream->pushSelectionMarker(record.selectionMarker);
    mTargetStream->line3d(line.start, line.end);
    mTargetStream->popSelectionMarker();
    mTargetStream->popLineWeight();
    mTargetStream->popLinetypeScale();
    mTargetStream->popLinetype();
    mTargetStream->popColor();
    mTargetStream->popLayer();
  }
  // Emptied once drawn, or a later run would draw these lines again.
  mGroups.clear();
}

void QorStreamLumoHlr::roundResults()
{
  const KyGePoint3d& low = mExtents.minPoint();
  const KyGePoint3d& high = mExtents.maxPoint();
  // One range covers x and y together, so both are rounded in the same way. The depth isn't
  // rounded.
  const QorCoordinateRounder round(kHlrRoundingDigits, std::min(low.x, low.y),
                                   std::max(high.x, high.y));
  for (int group = 0; group < kQorHlrGroupCount; ++group)
    for (QorHlrResultLine* line : mGroups.lines(group)) {
      const KyGePoint3d start(round(line->start.x), round(line->start.y), line->start.z);
      const KyGePoint3d end(round(line->end.x), round(line->end.y), line->end.z);
      // A line so short that rounding would make its ends meet keeps its unrounded ends and
      // doesn't vanish.
      if (start.isEqualTo(end))
        continue;
      line->start = start;
      line->end = end;
    }
}

// Frees each object before the one it draws to: rendition, hidden-line renderer, capture renderer,
// device. The modules are unloaded last, because the objects' destructors need their code. The
// mLoaded test makes a second call harmless.
void QorStreamLumoHlr::releaseRendering()
{
  mRendition.reset();
  mHlrRenderer.reset();
  mCaptureRenderer.reset();
  mNullDevice.reset();
  if (mLoaded) {
    LD_Unload_Dynamic_Module(kHlrModule);
    LD_Unload_Dynamic_Module(kHlrCaptureModule);
    LD_Unload_Dynamic_Module(kHlrDeviceModule);
    mLoaded = false;
  }
  mCapturedLines.clear();
  mCapturedIndices.clear();
  mProperties.clear();
}
