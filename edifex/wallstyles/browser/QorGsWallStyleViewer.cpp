// QorGsWallStyleViewer.cpp - the wall style preview: its viewer control,
// the document's hints, and the sample wall, cut open, with its reference lines.
#include "QorGsWallStyleViewer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyGeMatrix3d.h"
#include "KyWinUser.h"
#include "QorCoreServices.h"
#include "QorDbDispRepSet.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorDocumentLock.h"
#include "QorFaceTags.h"
#include "QorOpeningEndcapStylePreview.h"
#include "QorRegistryInfo.h"
#include "QorStreamExtent.h"
#include "QorStreamGS.h"
#include "QorStreamKymo.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorWallBody.h"
#include "QorWallPlanCache.h"
#include "QorWallRecords.h"

// Shows the document's current wall style as a sample wall in a child viewer control. onCreate
// makes the control and gives it a drawable that calls back into drawStyle, where the wall, the
// current component and the reference lines are drawn. setUp, run at the first usable size or on a
// hint, fits the view; the refreshes that follow keep the zoom. mDirectionPending marks a saved
// direction that the first refresh still has to apply, and mRefreshing stops the viewer's own
// notifications from starting a refresh inside another.
IMPLEMENT_DYNCREATE(QorGsWallStyleViewer, CView)
IMPLEMENT_DYNCREATE(QorWallStylePvkViewer, CWnd)

namespace {

using Doc = QorUiDocWallStyleCompBase;

constexpr const char* kViewerSection = "Dialogs\\Wall Style Manager";
constexpr const char* kViewerDirection = "ViewerViewLastDir";
// Labels of the reference heights, and of the style's two faces.
constexpr unsigned kBaselineText = 6723, kBaseHeightText = 6722, kWallTopText = 6725,
                   kWallBottomText = 6724, kExteriorText = 3485, kInteriorText = 6631;
constexpr std::uint16_t kHighlightColor = 70, kLineColor = 7, kMarkColor = 1;

/// The view being created, for its viewer control's constructor.
QorGsWallStyleViewer* gViewBeingCreated = nullptr;

bool viewerLooksDown(const QorStreamKymo& stream)
{
  KyGeVector3d direction;
  stream.viewDirection(direction);
  const double length = direction.length();
  // True for straight up as well as straight down, since the sign of z is dropped: (0, 0, -5) has
  // length 5 and |z| 5, while (0, 3, -4) has 5 against 4. A zero vector counts as not looking
  // down.
  return length > 0.0 && std::abs(std::abs(direction.z) - length) <= 1e-9 * length;
}

/// The first vertex's height offset of a roof or floor line; 0 without one.
double cutLineStart(const QorWallCutLine* line)
{
  const QorWallCutLineVertex* first = line ? line->vertexAt(0) : nullptr;
  return first ? first->verticalOffset : 0.0;
}

/// While it lives, the stream draws under a copy of its display set that
/// keeps only the stretch of the sample wall from a quarter base height past
/// its start to as far short of two base heights: the components show cut
/// open, the part cut away not at all. Nothing changes without a set or in
/// a view looking down.
class Cutaway {
public:
  Cutaway(QorStreamKymo& stream, double baseHeight) : mStream(stream)
  {
    QorDbDispRepSet* set = stream.currentDisplayRepSet();
    if (!set || viewerLooksDown(stream))
      return;
    // The first pointer keeps the clone until the cast has succeeded, so a clone of another type
    // is freed; it then lets go before mCopy takes over, which leaves one owner.
    std::unique_ptr<KyRxObject> made(set->clone());
    auto* copy = QorDbDispRepSet::cast(made.get());
    if (!copy)
      return;
    made.release();
    mCopy.reset(copy);
    const double H = baseHeight, q = H / 4.0;
    // The second argument is the box's size. With H = 8, q is 2 and the box is 12 long, from x = 2
    // to x = 14; across and upward it reaches 1000 base heights each way.
    Formix::Body box = Formix::Body::box({q, -1000.0 * H, -1000.0 * H},
                                         {2.0 * H - 2.0 * q, 2000.0 * H, 2000.0 * H});
    qorSetAllFaceAttributes(box, QorDbDispRepSet::kCutFace);
    // The cutting the set came with is switched off in the copy, so that the box alone cuts.
    mCopy->setClipVolumeIds({});
    mCopy->setCutByRange(false);
    mCopy->setRemovedPartHidden(true);
    mCopy->setCutBody(box);
    mTaken = set;
    // The copy replaces the set on the stream's stack, so the destructor must pop and push once
    // each to match.
    stream.popDisplayRepSet();
    stream.pushDisplayRepSet(mCopy.get());
  }
  ~Cutaway()
  {
    // No copy means nothing was exchanged. Otherwise the original goes back before mCopy is freed,
    // as members are destroyed after this body.
    if (!mCopy)
      return;
    mStream.popDisplayRepSet();
    mStream.pushDisplayRepSet(mTaken);
  }
  Cutaway(const Cutaway&) = delete;
  Cutaway& operator=(const Cutaway&) = delete;

private:
  QorStreamKymo& mStream;
  QorDbDispRepSet* mTaken = nullptr;
  std::unique_ptr<QorDbDispRepSet> mCopy;
};

/// A label's text height: never above a sixteenth of the base height.
double labelHeight(KyDbDatabase* database, double baseHeight)
{
  // Without the drawing's setup record the base height stands in, and the cap decides. With H = 96
  // the cap is 6: a text height of 10 gives 4, one of 20 gives 6 and not 8.
  double annotation = baseHeight;
  if (QorDbVarsQdfSetup* setUp =
          QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database)) {
    annotation = setUp->textHeight();
    setUp->close();
  }
  return std::min(0.4 * annotation, baseHeight / 16.0);
}

} // namespace

// The drawable and the viewer control.

QorGsWallStyleDrawable::QorGsWallStyleDrawable(QorGsWallStyleViewer* owner) : mOwner(owner) {}

QorGsWallStyleDrawable::~QorGsWallStyleDrawable() = default;

void QorGsWallStyleDrawable::drawContents(QorStreamKymo* stream)
{
  if (mOwner && !isSkipDrawing())
    mOwner->drawCurrentStyle(stream);
}

QorWallStylePvkViewer::QorWallStylePvkViewer()
    : QorGsViewer(gViewBeingCreated, false, true, false, nullptr)
{
}

// The view.

QorGsWallStyleViewer::QorGsWallStyleViewer() = default;

QorGsWallStyleViewer::~QorGsWallStyleViewer() = default;

QorUiDocWallStyleCompBase* QorGsWallStyleViewer::document() const
{
  return dynamic_cast<Doc*>(GetDocument());
}

KyDbDatabase* QorGsWallStyleViewer::database() const
{
  Doc* doc = document();
  return doc ? doc->currentDatabase() : nullptr;
}

LRESULT QorGsWallStyleViewer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    // The base goes first so that the window is ready for onCreate to put the control in; -1 makes
    // Windows drop the window.
    const LRESULT created = CView::WindowProc(message, wParam, lParam);
    return created == -1 || !onCreate() ? -1 : 0;
  }
  case WM_DESTROY:
    // Saved now because WM_DESTROY reaches the parent before its children, so the control can
    // still tell its direction.
    loadOrSaveViewDirection(false);
    break;
  case WM_SIZE: {
    const LRESULT result = CView::WindowProc(message, wParam, lParam);
    onSize();
    return result;
  }
  case WM_ERASEBKGND:
    return 1;
  case kViewerNotification: {
    const int code = int(wParam);
    // An applied view is ignored while the saved direction is still pending, so the control's
    // first view does not start a refresh ahead of setUp.
    if ((code == QorGsViewer::kViewApplied && !mDirectionPending) ||
        code == QorGsViewer::kDirectionChanged || code == QorGsViewer::kDragEnded)
      refresh(false);
    return 1;
  }
  default:
    break;
  }
  return CView::WindowProc(message, wParam, lParam);
}

bool QorGsWallStyleViewer::onCreate()
{
  mDirectionPending = true;
  gViewBeingCreated = this;
  auto* viewer =
      dynamic_cast<QorWallStylePvkViewer*>(RUNTIME_CLASS(QorWallStylePvkViewer)->CreateObject());
  gViewBeingCreated = nullptr;
  if (!viewer)
    return false;
  RECT place;
  GetClientRect(&place);
  if (!viewer->CreateEx(0, kyAfxFrameOrViewClass(), nullptr,
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP, place,
                        this, 0))
    return false; // the control went with its window
  mViewer = viewer;
  auto drawable = std::make_unique<QorGsWallStyleDrawable>(this);
  // The preview's own cutaway cuts what the viewer draws.
  drawable->stream()->setCutUnderWay(false);
  mViewer->setDrawable(drawable.release());
  mViewer->setArcBallVisible(false);
  mViewer->allowOwnerCommand(false);
  loadOrSaveViewDirection(true);
  return true;
}

void QorGsWallStyleViewer::onSize()
{
  if (!mViewer || !mViewer->GetSafeHwnd())
    return;
  RECT client;
  GetClientRect(&client);
  mViewer->SendMessage(WM_SETREDRAW, FALSE);
  mViewer->MoveWindow(0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  mViewer->SendMessage(WM_SETREDRAW, TRUE);
  RECT inner;
  mViewer->GetClientRect(&inner);
  // A view may be sized to nothing first; setUp waits for a size with an area, because fitting
  // needs one.
  if (!mSetUp && inner.right > inner.left && inner.bottom > inner.top)
    setUp();
}

void QorGsWallStyleViewer::setUp()
{
  Doc* doc = document();
  RECT client;
  GetClientRect(&client);
  if (!doc || !mViewer || client.right <= client.left || client.bottom <= client.top)
    return;
  QorDocLockWrite lock(database());
  lock.lock(true);
  refresh(true);
  drawStyle(nullptr, doc->currentStyleId(), true);
  mSetUp = true;
}

void QorGsWallStyleViewer::refresh(bool fit)
{
  // The viewer tells of the direction it is given: that is no new refresh.
  if (!mViewer || mRefreshing)
    return;
  mRefreshing = true;
  mViewer->SendMessage(WM_SETREDRAW, FALSE);
  if (mDirectionPending) {
    // With no direction saved, the preview opens from above.
    if (mDirection == 0)
      mDirection = kTopView;
    mViewer->setViewDirection(mDirection);
  }
  KyDbDatabase* drawing = database();
  mViewer->setDatabase(drawing);
  mViewer->updateView();
  KyDbObjectId configuration;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // The current configuration is used if there is one, else the drawing's own; without a manager
  // the id stays null.
  if (QorDispRepMgr* manager = services && drawing ? services->dispRepMgr(drawing) : nullptr)
    if (manager->currentConfigurationId(configuration) != Kymo::eOk || configuration.isNull())
      configuration = manager->drawingConfigurationId();
  mViewer->setDisplayConfiguration(configuration);
  mViewer->syncViews();
  if (fit) {
    mViewer->recomputeExtents();
    mViewer->fitToExtents();
  }
  mDirectionPending = false;
  mViewer->SendMessage(WM_SETREDRAW, TRUE);
  mRefreshing = false;
}

void QorGsWallStyleViewer::repaint()
{
  if (mViewer && mViewer->GetSafeHwnd())
    ::InvalidateRect(mViewer->m_hWnd, nullptr, TRUE);
}

void QorGsWallStyleViewer::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  switch (hint) {
  case Doc::kHintShowStyle:
    // This hint runs setUp even when it has run before, so the style shown is fitted to the view
    // afresh.
    if (hintObject && mViewer && mViewer->GetSafeHwnd()) {
      setUp();
      repaint();
    }
    return;
  case Doc::kHintDrawingClosed:
    return;
  case Doc::kHintStyleReloaded:
  case Doc::kHintStyleModified:
  case Doc::kHintStyleSelected:
  case Doc::kHintComponentChanged:
  case Doc::kHintComponentsInserted:
  case Doc::kHintComponentRemoved:
  case Doc::kHintComponentUp:
  case Doc::kHintComponentDown:
    if (!mSetUp)
      setUp();
    if (sender != this) {
      refresh(false);
      repaint();
    }
    return;
  default:
    CView::OnUpdate(sender, hint, hintObject);
  }
}

BOOL QorGsWallStyleViewer::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam)
{
  // The view never greys a command; the viewer runs its own.
  if (code == -1)
    return TRUE;
  if (mViewer && mViewer->runCommand(id))
    return TRUE;
  return CView::OnCmdMsg(id, code, wParam, lParam);
}

void QorGsWallStyleViewer::loadOrSaveViewDirection(bool load)
{
  QorRegistryInfo* registry = qorEdifexApp()->userRegistryInfo();
  if (!registry)
    return;
  // When loading, the present mDirection is passed as the default; saving asks the control, which
  // knows the direction the user last chose.
  if (load)
    mDirection = registry->getDword(kViewerSection, kViewerDirection, mDirection, false);
  else if (mViewer)
    registry->setDword(kViewerSection, kViewerDirection, mViewer->viewDirection());
}

bool QorGsWallStyleViewer::drawCurrentStyle(QorStreamKymo* stream)
{
  return drawCurrentStyleWithFlag(stream, false);
}

bool QorGsWallStyleViewer::drawCurrentStyleWithFlag(QorStreamKymo* stream, bool testOnly)
{
  Doc* doc = document();
  return doc && drawStyle(stream, doc->currentStyleId(), testOnly);
}

bool QorGsWallStyleViewer::drawStyle(QorStreamKymo* stream, KyDbObjectId styleId, bool testOnly)
{
  if (styleId.isNull())
    return false;
  QorWallStyleAccess style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return false;
  KyDbDatabase* drawing = style->database();
  QorDocLockWrite lock(drawing);
  lock.lock(true);
  const std::unique_ptr<QorDbWall> wall = qorWallStyleSampleWall(styleId, drawing);
  const double H = wall->baseHeight(), L = wall->length(), W = wall->width();
  const double R = cutLineStart(wall->roofLine()), F = cutLineStart(wall->floorLine());
  // With H = 96 and L = 120, q is 24, u is 4 and g is 1; the lines and labels below are spaced by
  // these.
  const double q = H / 4.0, u = L / 30.0, g = u / 4.0;
  // A test stops here: the style could be opened and its wall built, and nothing is drawn.
  if (testOnly || !stream)
    return true;
  // Made before the wall is drawn, and undone on each way out below when it goes out of scope.
  const Cutaway cutaway(*stream, H);
  stream->drawEntity(wall.get(), true);
  KyGeMatrix3d ecs;
  wall->getEcs(ecs);
  // From here on points are in the wall's own coordinates, with z counted up from the baseline.
  if (stream->pushModelTransform(ecs) != Kymo::eOk)
    return true;
  // The current component picked out in wireframe.
  if (const auto bodies = qorWallBodies(*wall)) {
    const int current = document() ? document()->currentComponent() : -1;
    stream->pushShadeMode(kQorDrawWireframe);
    stream->pushColorIndex(kHighlightColor);
    // One component may come in several pieces; -1, no current component, matches none.
    for (const QorWallBodyPiece& piece : bodies->pieces)
      if (piece.component == current && current >= 0)
        stream->drawBody(piece.body, nullptr);
    stream->popColor();
    stream->popShadeMode();
  }
  // The lines and labels stand outside the cutaway: nothing cuts them.
  stream->setCutUnderWay(true);
  if (auto* extents = dynamic_cast<QorStreamExtent*>(stream)) {
    // Room for the labels in the measured extents.
    const KyGePoint3d room[] = {{0, 0, 0}, {0, -2.0 * q, 0}};
    extents->polyline(2, room);
  }
  // Seen from above, the heights would fall on one another, so the lines and labels are left out.
  if (!viewerLooksDown(*stream)) {
    const double height = labelHeight(drawing, H);
    const KyGeVector3d normal(-1, 0, 0), along(0, -1, 0);
    const auto label = [&](unsigned text, const KyGePoint3d& at) {
      stream->textWithHeight(at, normal, along, height, 1.0, 0.0, qorEdifexText(text).c_str());
    };
    // With W = 6, an edge offset of 0 and u = 4, the lines run from y = -2 to y = -6 and, with g =
    // 1, their labels stand at -7.
    const double e = style->firstEdgeOffset(W), y0 = e - W / 3.0, y1 = y0 - u;
    stream->pushColorIndex(kLineColor);
    const std::pair<double, unsigned> levels[] = {
        {0.0, kBaselineText}, {H, kBaseHeightText}, {H + R, kWallTopText}, {F, kWallBottomText}};
    for (const auto& [z, text] : levels) {
      const KyGePoint3d line[] = {{0, y0, z}, {0, y1, z}};
      stream->polyline(2, line);
      label(text, KyGePoint3d(0, y1 - g, z));
    }
    label(kExteriorText, KyGePoint3d(0, q / 4.0, H + R + q - g));
    label(kInteriorText, KyGePoint3d(0, -q / 4.0, H + R + q - g));
    stream->pushColorIndex(kMarkColor);
    // The marks leave the gap g to the wall: with R and F at 0, H = 96, q = 24 and g = 1 they run
    // from -24 to -1 and from 97 to 120.
    const KyGePoint3d below[] = {{0, 0, F - q}, {0, 0, F - g}};
    const KyGePoint3d above[] = {{0, 0, H + R + g}, {0, 0, H + R + q}};
    stream->polyline(2, below);
    stream->polyline(2, above);
    stream->popColor();
    stream->popColor();
  }
  // Returned to the state onCreate set, so the next wall is cut again; the transform pushed above
  // comes off as well.
  stream->setCutUnderWay(false);
  stream->popModelTransform();
  return true;
}
