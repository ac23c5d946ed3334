// QorPanelsDemoStream.cpp - the picture, sketch and solid streams over
// picked objects.
#include "QorPanelsDemoStream.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdUi.h"
#include "KyGiRenderer.h"
#include "KyWinImageFile.h"
#include "QorPanelsDemoText.h"
#include "QorPvkManipulator.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorStreamBitmap.h"
#include "QorStreamExtent.h"
#include "QorStreamGeoToAcis.h"
#include "QorStreamNapkin.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

namespace {

enum StreamText : unsigned {
  kStreamPrompt = 180,
  kPictureFilePrompt = 181,
  kWidthPrompt = 182,
  kHeightPrompt = 183,
  kPictureWritten = 184,
  kPictureNotWritten = 185,
  kStrokesAdded = 186,
  kSolidsAdded = 187,
  kNothingToDraw = 188,
  kStreamUnknownView = 189,
  kStreamViewPrompt = 190,
  kStreamSelectPrompt = 191,
};

// The views the objects are seen along when none is asked for: sketches are
// drawn from above, solids from a corner so that bodies are drawn.
constexpr KyGiNamedView kSketchView = KyGiNamedView::kTop;
constexpr KyGiNamedView kSolidView = KyGiNamedView::kSWIso;

/// A picture's file, size and view; false when the user gave up.
struct PictureRequest {
  std::string file;
  int width = 0, height = 0;
  KyGiViewParams view;
};

bool askPicture(PictureRequest& request)
{
  QorUiPrString file(qorDemoText(kPictureFilePrompt).c_str(), 1);
  if (file.acquire() != kQorPromptValue || file.value().empty())
    return false;
  request.file = file.value();
  for (auto [prompt, size] :
       {std::pair{kWidthPrompt, &request.width}, std::pair{kHeightPrompt, &request.height}}) {
    QorUiPrInt ask(qorDemoText(prompt).c_str(), nullptr, 0);
    ask.setRange(1, kKyPictureMaxSide);
    if (ask.acquire() != kQorPromptValue)
      return false;
    *size = ask.value();
  }
  QorUiPrString view(qorDemoText(kStreamViewPrompt).c_str(), 0);
  if (view.acquire() != kQorPromptValue)
    return false;
  const auto named = kygiParseView(view.value());
  if (!named) {
    kyutPrintf(qorDemoText(kStreamUnknownView).c_str(), view.value().c_str());
    return false;
  }
  request.view = kygiNamedViewParams(*named);
  return true;
}

bool pickObjects(std::vector<KyDbObjectId>& ids)
{
  QorUiPromptSelectEnt pick(qorDemoText(kStreamSelectPrompt).c_str(), nullptr, nullptr);
  if (pick.acquire() != kQorPromptValue)
    return false;
  ids = pick.selection();
  return !ids.empty();
}

/// The box of what the objects draw seen along the direction; invalid for
/// nothing drawn.
QorGeExtents3d drawnExtents(const std::vector<KyDbObjectId>& ids, KyDbDatabase* db,
                            const KyGeVector3d& direction)
{
  QorStreamExtent measure(db);
  qorDemoDrawObjects(measure, ids, db, direction);
  return measure.extents();
}

/// The box as the camera sees it: its size across, up and along the view.
KyGeVector3d sizeInView(const QorGeExtents3d& box, const QorGsCamera& camera)
{
  const QorGsMatrix view = camera.viewingMatrix();
  KyGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
  for (int corner = 0; corner < 8; ++corner) {
    const KyGePoint3d p((corner & 1 ? box.maxPoint() : box.minPoint()).x,
                        (corner & 2 ? box.maxPoint() : box.minPoint()).y,
                        (corner & 4 ? box.maxPoint() : box.minPoint()).z);
    const QorGsPoint4d e = QorGsMatrix::transformPoint(view, p);
    low = KyGePoint3d(std::min(low.x, e.x), std::min(low.y, e.y), std::min(low.z, e.z));
    high = KyGePoint3d(std::max(high.x, e.x), std::max(high.y, e.y), std::max(high.z, e.z));
  }
  return high - low;
}

KyGePoint3d middleOf(const QorGeExtents3d& box)
{
  return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
}

void reportPicture(bool written, const PictureRequest& request)
{
  if (written)
    kyutPrintf(qorDemoText(kPictureWritten).c_str(), request.file.c_str(), request.width,
               request.height);
  else
    kyutPrintf(qorDemoText(kPictureNotWritten).c_str(), request.file.c_str());
}

/// A picture asked for: where it goes, the objects picked and their box.
struct PictureJob {
  PictureRequest request;
  std::vector<KyDbObjectId> ids;
  KyDbDatabase* db = nullptr;
  QorGeExtents3d box;
};

/// Asks for the picture and its objects and measures them; false when
/// cancelled or when they draw nothing (said).
bool askPictureJob(PictureJob& job)
{
  if (!askPicture(job.request) || !pickObjects(job.ids))
    return false;
  job.db = hostApplicationServices()->workingDatabase();
  job.box = drawnExtents(job.ids, job.db, job.request.view.direction);
  if (job.box.isValid())
    return true;
  kyutPrintf("%s", qorDemoText(kNothingToDraw).c_str());
  return false;
}

/// The wireframe picture, fitted to the objects, as a BMP file.
void writeBitmap()
{
  PictureJob job;
  if (!askPictureJob(job))
    return;
  const auto& [request, ids, db, box] = job;
  QorStreamBitmap stream(db, request.width, request.height);
  auto device = std::make_unique<QorBMPDevice>(request.width, request.height);
  QorBMPDevice* picture = device.get();
  stream.setDevice(std::move(device));
  picture->fillRect(QorColor::fromRgb(kyedGetModelBackgroundRGB()),
                    QorRectangle(0, 0, request.width, request.height));
  QorGsCamera& camera = *stream.camera();
  const KyGePoint3d centre = middleOf(box);
  const double reach = std::max(box.minPoint().distanceTo(box.maxPoint()), 1.0);
  camera.setTarget(centre);
  camera.setDirection(request.view.direction.normal() * reach * 2);
  camera.setUpVector(request.view.up);
  camera.storeViewport(0, 0, request.width, request.height);
  const KyGeVector3d size = sizeInView(box, camera);
  if (stream.fit(centre, std::max(size.x, 1e-9), std::max(size.y, 1e-9), size.z, 3) != Kymo::eOk)
    return;
  qorDemoDrawObjects(stream, ids, db, request.view.direction);
  stream.flush();
  reportPicture(picture->saveToFile(request.file), request);
}

/// The filled picture through the toolkit, fitted to the objects, as PNG.
void writeFilled()
{
  PictureJob job;
  if (!askPictureJob(job))
    return;
  const auto& [request, ids, db, box] = job;
  QorStreamBitmapFilled stream(db, request.width, request.height);
  stream.prepareView();
  PVK_Camera* camera = stream.view() ? stream.view()->camera() : nullptr;
  if (!camera)
    return;
  // The objects' box fitted into the picture, seen along the view.
  QorGsCamera fit;
  fit.setTarget(middleOf(box));
  fit.setDirection(request.view.direction.normal());
  fit.setUpVector(request.view.up);
  const KyGeVector3d size = sizeInView(box, fit);
  const double aspect = double(request.width) / request.height;
  const double height = std::max({size.y, size.x / aspect, 1e-9}) * 1.02;
  const KyGePoint3d centre = middleOf(box);
  const KyGeVector3d d = request.view.direction.normal(), up = fit.upVector().normal();
  camera->perspective = false;
  camera->target = camera->centre = {centre.x, centre.y, centre.z};
  camera->direction = {d.x, d.y, d.z};
  camera->up = {up.x, up.y, up.z};
  camera->fieldHeight = height;
  camera->fieldWidth = height * aspect;
  // Shaded, bodies come as faces, which the fill type fills.
  stream.pushShadeMode(kQorDrawShaded);
  stream.pushFillType(kKyGiFillAlways);
  qorDemoDrawObjects(stream, ids, db, request.view.direction);
  stream.popFillType();
  stream.popShadeMode();
  stream.render();
  KyPicturePixels pixels;
  bool written = pixels.resize(request.width, request.height);
  for (int y = 0; written && y < request.height; ++y)
    for (int x = 0; x < request.width; ++x) {
      const std::uint32_t rgb = stream.device()->at(x, y);
      std::uint8_t* p = pixels.at(x, y);
      p[0] = std::uint8_t(rgb);
      p[1] = std::uint8_t(rgb >> 8);
      p[2] = std::uint8_t(rgb >> 16);
      p[3] = 255;
    }
  written = written && kyPictureWriteFile(request.file, pixels, KyPictureFormat::Png, 3) ==
                           KyPictureError::None;
  reportPicture(written, request);
}

/// Hand-drawn strokes of the objects seen from above, added to the drawing.
void addSketch()
{
  std::vector<KyDbObjectId> ids;
  if (!pickObjects(ids))
    return;
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  const KyGeVector3d direction = kygiNamedViewParams(kSketchView).direction;
  const QorGeExtents3d box = drawnExtents(ids, db, direction);
  if (!box.isValid()) {
    kyutPrintf("%s", qorDemoText(kNothingToDraw).c_str());
    return;
  }
  // Strokes in proportion to the whole: a wobble of a few hundredths of it.
  const double reach = std::max(box.minPoint().distanceTo(box.maxPoint()), 1.0);
  QorStreamNapkin::Entities strokes;
  QorStreamNapkin stream(db, &strokes);
  stream.setParameters(reach / 80, reach / 600, reach / 3, 1, true);
  qorDemoDrawObjects(stream, ids, db, direction);
  int added = 0;
  for (auto& stroke : strokes)
    if (KyDbObjectId id; qorAppendToCurrentSpace(std::move(stroke), id) == Kymo::eOk)
      ++added;
  kyutPrintf(qorDemoText(kStrokesAdded).c_str(), added);
}

/// Each object's bodies as one 3d solid added to the drawing.
void addSolids()
{
  std::vector<KyDbObjectId> ids;
  if (!pickObjects(ids))
    return;
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  const KyGeVector3d direction = kygiNamedViewParams(kSolidView).direction;
  QorStreamGeoToAcis stream(db);
  for (const KyDbObjectId& id : ids) {
    // The solid takes the object's properties: they are current while it converts.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    stream.pushEntityProperties(entity.get());
    stream.reset();
    qorDemoDrawObjects(stream, {id}, db, direction);
    stream.convert();
    stream.popProperties();
  }
  kyutPrintf(qorDemoText(kSolidsAdded).c_str(), stream.converted(), stream.failed());
}

} // namespace

void qorDemoStream()
{
  QorUiPrKeyWord ask(qorDemoText(kStreamPrompt).c_str(),
                     "Bitmap Filled Sketch Solid _Bitmap Filled Sketch Solid");
  const int answer = ask.acquire();
  if ((answer != kQorPromptKeyword && answer != kQorPromptValue) || !ask.keyword())
    return;
  const std::string word = ask.keyword();
  if (word == "Bitmap")
    writeBitmap();
  else if (word == "Filled")
    writeFilled();
  else if (word == "Sketch")
    addSketch();
  else if (word == "Solid")
    addSolids();
}
