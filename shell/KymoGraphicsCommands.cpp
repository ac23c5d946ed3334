// KymoGraphicsCommands.cpp - RENDER, ZOOM and GRIP on the working drawing.
#include "KymoGraphicsCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbEntity.h"
#include "KyDbGripData.h"
#include "KyDbOcs.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyDbValidity.h"
#include "KyEdInputPoint.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGiRenderer.h"
#include "KyRxDynamicLinker.h"
#include "KyRxHost.h"
#include "KyUiHostWindows.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The grip the last GRIP … Dims showed and its hot dimensions, drawn hot by RENDER --grips.
struct ShownDimensions {
  const KyDbDatabase* database = nullptr;
  KyDbObjectId entity;
  int grip = -1;
  std::vector<std::unique_ptr<KyDbEntity>> dimensions;
};
ShownDimensions& shownDimensions()
{
  static ShownDimensions shown;
  return shown;
}

KyDbDatabase* workingDatabase()
{
  KyDbDatabase* database = kymoCurrentDatabase();
  if (!database)
    kyutPrintf("\nNo drawing is open.");
  return database;
}

bool lowerCaseEquals(const std::string& text, const char* word)
{
  return std::equal(text.begin(), text.end(), word, word + std::strlen(word), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

/// The id of the drawing's current viewport ("*Active"); null without one.
KyDbObjectId activeViewId()
{
  KyDbObjectId id;
  KyDbOpenGuard<KyDbSymbolTable> viewports(kymoCurrentDatabase()->viewportTableId(),
                                           KyDbOpenMode::eForRead);
  if (viewports)
    viewports->getAt("*Active", id);
  return id;
}

/// The view direction of the drawing's current viewport.
KyGeVector3d currentViewDirection()
{
  KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewId(), KyDbOpenMode::eForRead);
  return active ? active->viewDirection() : KyGeVector3d::kZAxis;
}

/// What the current viewport shows: its centre and size, in the plan the
/// display shows; nothing without a viewport.
std::optional<KyGiEyeBox> currentViewWindow()
{
  KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewId(), KyDbOpenMode::eForRead);
  if (!active)
    return std::nullopt;
  const KyGePoint2d& centre = active->centerPoint();
  const double halfWidth = active->width() / 2, halfHeight = active->height() / 2;
  return KyGiEyeBox{centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
                    centre.y + halfHeight};
}

/// The drawing function of the object library, which draws each entity
/// through its stream to the host; null (with a message) when not loaded.
KyGiEntityDrawFunction streamDrawFunction()
{
  auto* function = reinterpret_cast<KyGiEntityDrawFunction>(
      kyrxDynamicLinker()->getSymbolAddress("QorCore40", "qorStreamDrawEntity"));
  if (!function)
    kyutPrintf("\nDrawing through the stream needs QorCore40 loaded (APPLOAD QorCore40).");
  return function;
}

/// The grip size in pixels (GRIPSIZE).
int gripSizeVariable()
{
  resbuf value{};
  if (kyedGetVar("GRIPSIZE", &value) == kKyEdNormal && value.restype == RTSHORT)
    return value.resval.rint;
  return 5;
}

/// The size of a pixel in drawing units of the current view (VIEWSIZE over
/// the screen's height); 1 when unknown.
double pixelSizeVariable()
{
  resbuf value{};
  double viewSize = 0.0;
  double screenHeight = 0.0;
  if (kyedGetVar("VIEWSIZE", &value) == kKyEdNormal && value.restype == RTREAL)
    viewSize = value.resval.rreal;
  if (kyedGetVar("SCREENSIZE", &value) == kKyEdNormal && value.restype == RTPOINT)
    screenHeight = value.resval.rpoint[1];
  return viewSize > 0.0 && screenHeight > 0.0 ? viewSize / screenHeight : 1.0;
}

/// The view and options after the file name: a view is a bare word and ends
/// them, as Enter does (keeping the top view unless one was set); "--size" and "--mode" take the
/// next answer, "--stream" draws every entity through the object library's
/// stream, "--grips" draws the grips over each entity at the grip size,
/// "--window" is a view too: what the current view shows (ZOOM).
bool readRenderOptions(KyGiRenderOptions& options)
{
  constexpr const char* kViews = "top/bottom/front/back/left/right/swiso/seiso/neiso/nwiso/current";
  const std::string prompt = std::string("View or option [") + kViews +
                             "/--size/--mode/--stream/--grips/--window] <top>: ";
  while (true) {
    const auto token = kymoAskText(prompt);
    if (!token || token->empty())
      return token.has_value();
    if (*token == "--size") {
      const std::string shown =
          std::to_string(options.width) + "x" + std::to_string(options.height);
      auto size = kymoAskText("Size WxH <" + shown + ">: ");
      if (size && size->empty())
        size = shown;
      if (!size || !kygiParseSize(*size, options.width, options.height)) {
        kyutPrintf("\nInvalid size \"%s\": give width x height, each from 1 to 8192 (%s).",
                   size ? size->c_str() : "", shown.c_str());
        return false;
      }
    } else if (*token == "--mode") {
      auto mode = kymoAskText("Mode [wire/hidden/shaded] <wire>: ");
      if (mode && mode->empty())
        mode = "wire";
      const auto parsed = mode ? kygiParseMode(*mode) : std::nullopt;
      if (!parsed) {
        kyutPrintf("\nInvalid mode \"%s\": give wire, hidden or shaded.",
                   mode ? mode->c_str() : "");
        return false;
      }
      options.mode = *parsed;
    } else if (*token == "--stream") {
      options.entityDraw = streamDrawFunction();
      if (!options.entityDraw)
        return false;
    } else if (*token == "--grips") {
      options.gripSize = gripSizeVariable();
    } else if (*token == "--window") {
      options.direction = currentViewDirection();
      options.window = currentViewWindow();
      return true;
    } else if (const auto view = kygiParseView(*token)) {
      options.view = *view;
      return true;
    } else if (lowerCaseEquals(*token, "current")) {
      options.direction = currentViewDirection();
      return true;
    } else {
      kyutPrintf("\nUnknown view or option \"%s\": give one of %s, --size, --mode, --stream, "
                 "--grips or --window.",
                 token->c_str(), kViews);
      return false;
    }
  }
}

/// After a bad answer the rest of its line is dropped, so it isn't run as commands.
bool failLine()
{
  if (KyEdInputSource* source = kyedInputSource())
    source->rejectLine();
  return false;
}

/// One line for what could not be drawn: the count, then each reason.
void printNotDrawn(const KyGiRenderReport& report)
{
  const std::size_t count = report.notDrawnCount();
  if (count == 0)
    return;
  std::string reasons;
  for (const auto& [reason, n] : report.notDrawn) {
    if (!reasons.empty())
      reasons += "; ";
    reasons += report.notDrawn.size() > 1 ? reason + " (" + std::to_string(n) + ")" : reason;
  }
  kyutPrintf("\n%s not drawn: %s.", kyutCounted(static_cast<long long>(count), "object").c_str(),
             reasons.c_str());
}

bool render()
{
  const auto fileName = kymoAskText("Picture file (.png/.svg/.pdf): ");
  if (!fileName || fileName->empty())
    return failLine();
  KyGiRenderOptions options;
  if (!readRenderOptions(options))
    return failLine();
  KyDbDatabase* database = workingDatabase();
  if (!database || !kyedMayWriteFile(*fileName, ""))
    return false;
  KyGiRenderReport report;
  if (const ShownDimensions& shown = shownDimensions();
      options.gripSize > 0 && shown.database == database) {
    for (const auto& dimension : shown.dimensions)
      options.overlay.push_back(dimension.get());
    options.hotGripEntity = shown.entity;
    options.hotGripIndex = shown.grip;
  }
  // Drawing may make display records on demand; a picture is no change of the
  // user's drawing, so QUIT must not ask to save it for that.
  KyApDocument* doc = kyDocManagerPtr()->document(database);
  const bool modified = doc && doc->isModified();
  const Kymo::ErrorStatus es = kygiRenderDatabase(database, *fileName, options, &report);
  if (doc)
    doc->setModified(modified);
  if (es != Kymo::eOk)
    return kymoFailed("write", *fileName, es, report.writeFailure);
  printNotDrawn(report);
  // A picture of none of what was asked for is no success.
  if (report.drawn == 0 && report.notDrawnCount() > 0) {
    kyutPrintf("\nNothing could be drawn into %s.", fileName->c_str());
    return false;
  }
  kyutPrintf("\nPicture written to %s.", fileName->c_str());
  return true;
}

/// The screen's width over its height (SCREENSIZE); 4:3 when unknown.
double screenAspect()
{
  resbuf value{};
  if (kyedGetVar("SCREENSIZE", &value) == kKyEdNormal && value.restype == RTPOINT &&
      value.resval.rpoint[1] > 0.0)
    return value.resval.rpoint[0] / value.resval.rpoint[1];
  return 4.0 / 3.0;
}

/// Makes the window between two world corners the current view: its centre,
/// and the least height that shows the whole window on the screen's shape.
/// The display here is the plan of the world, so the window is taken in plan.
Kymo::ErrorStatus zoomWindow(const KyGePoint3d& first, const KyGePoint3d& second)
{
  const double width = std::abs(second.x - first.x), height = std::abs(second.y - first.y);
  if (width <= 1e-12 && height <= 1e-12)
    return Kymo::eInvalidInput;
  const double aspect = screenAspect();
  const double viewHeight = std::max(height, width / aspect);
  Kymo::ErrorStatus es = Kymo::eOk;
  kymoChangeDrawing([&] {
    KyDbOpenGuard<KyDbViewportTableRecord> view(activeViewId(), KyDbOpenMode::eForWrite);
    es = view ? view->setCenterPoint({(first.x + second.x) / 2, (first.y + second.y) / 2})
              : view.status();
    if (es == Kymo::eOk)
      es = view->setHeight(viewHeight);
    if (es == Kymo::eOk)
      es = view->setWidth(viewHeight * aspect);
    return es == Kymo::eOk;
  });
  return es;
}

/// ZOOM: a window given by two corners (at once, or after "Window") becomes
/// the current view.
bool zoom()
{
  if (!workingDatabase())
    return false;
  const KymoPointOrWord start =
      kymoAskPointOrWord("Specify corner of window or [Window]: ", "Window", nullptr, kKyEdNoNull);
  std::optional<KyGePoint3d> first;
  if (start.result == kKyEdNormal)
    first = start.point;
  else if (start.result == kKyEdKeyword)
    first = kymoAskPoint("first corner");
  if (!first)
    return false;
  const auto second = kymoAskPoint("opposite corner");
  if (!second)
    return false;
  if (const Kymo::ErrorStatus es = zoomWindow(*first, *second); es != Kymo::eOk) {
    if (es == Kymo::eInvalidInput)
      kyutPrintf("\nThe window has no size.");
    else
      kyutPrintf("\nThe view can't change: %s.", kymoErrorStatusWords(es));
    return false;
  }
  return true;
}

/// What the user gave at the offset prompt: an offset, a value typed into
/// the grip's editable dimension, or a request for its dimensions.
struct GripInput {
  KyGeVector3d offset;
  std::optional<double> value;
  bool listDimensions = false;
  /// The times Ctrl is pressed and let go while the grip is held.
  int controlPresses = 0;
};

/// Ctrl pressed and let go in the drawing view while a grip is held, as the
/// user does to step its edit mode; the host then runs its point input at
/// the cursor again, so the tooltip of the input-point monitors shows.
void pressControl(const KyGePoint3d& cursor, const KyGePoint3d& start)
{
  if (HWND view = kyedGetKymoQdfView())
    SetFocus(view);
  std::string output, error;
  if (!KyWinDriver::instance().perform({"key", "Ctrl"}, output, error))
    kyutPrintf("\nCtrl not pressed: %s", error.c_str());
  KyEdInputPointManager* inputPoints = kyedCurrentInputPoints();
  if (!inputPoints)
    return;
  std::string tooltip;
  inputPoints->processInputPoint(cursor, start, kKyEdDragged, tooltip);
  if (!tooltip.empty())
    kyutPrintf("\n%s", tooltip.c_str());
}

/// The dimension records a grip handed the host: the host owns them and
/// their dimensions, and lets go of them once the grip's data is deleted.
class HostDimensions {
public:
  HostDimensions() = default;
  HostDimensions(const HostDimensions&) = delete;
  HostDimensions& operator=(const HostDimensions&) = delete;
  ~HostDimensions()
  {
    for (KyDbDimData* record : records) {
      delete record->dimension();
      delete record;
    }
  }
  KyDbDimDataPtrArray records;
};

/// Typing goes into the focal editable dimension, else the first editable
/// one; a hidden dimension (another edit mode's) takes nothing.
KyDbDimData* typingTarget(const KyDbDimDataPtrArray& records)
{
  KyDbDimData* first = nullptr;
  for (KyDbDimData* record : records) {
    if (!record || !record->isEditable() || !record->dimValueFunc() || record->isInvisible())
      continue;
    if (record->isFocal())
      return record;
    if (!first)
      first = record;
  }
  return first;
}

/// The offset by which the grip's editable dimension moves it for the typed
/// value; eNotApplicable when the grip offers none, eInvalidInput when the
/// value gives no move (the grip refused it).
Kymo::ErrorStatus typedValueOffset(KyDbEntity& entity, KyDbGripData& record, double value,
                                   HostDimensions& held, KyGeVector3d& offset)
{
  if (auto hot = record.hotGripDimensionFunc())
    hot(&record, entity.objectId(), 1.0, held.records);
  KyDbDimData* target = typingTarget(held.records);
  if (!target)
    return Kymo::eNotApplicable;
  offset = target->setValue(&entity, value, KyGeVector3d());
  return offset.isZeroLength() ? Kymo::eInvalidInput : Kymo::eOk;
}

/// One line a record: its kind, what it shows in the drawing's units (a
/// length times its measurement scale, in its label) and its flags.
void printDimension(const char* when, const KyDbDimData& record)
{
  const auto* dimension = KyDbDimension::cast(record.dimension());
  double measured = 0.0;
  if (dimension)
    dimension->measurement(measured);
  std::string text;
  const char* kind = "dimension";
  if (KyDb3PointAngularDimension::cast(dimension)) {
    kind = "angle";
    kydbAngToS(measured, -1, -1, text);
  } else {
    kind = KyDbRotatedDimension::cast(dimension) ? "rotated length" : "length";
    kydbRToS(measured * (dimension ? dimension->measurementScale() : 1.0), -1, -1, text);
  }
  if (dimension && !dimension->dimensionText().empty()) {
    std::string label = dimension->dimensionText();
    if (const std::size_t at = label.find("<>"); at != std::string::npos)
      label.replace(at, 2, text);
    text = "\"" + label + "\"";
  }
  kyutPrintf("\n  %s %s %s%s%s%s", when, kind, text.c_str(),
             record.isEditable() ? ", editable" : "", record.isFocal() ? ", focal" : "",
             record.isInvisible() ? ", hidden" : "");
}

/// The drawing's dimension scale (DIMSCALE), at which the grips' dimensions are shown.
double dimensionScale(const KyDbEntity& entity)
{
  const KyDbDatabase* database = entity.database();
  return database && database->dimscale() > 0.0 ? database->dimscale() : 1.0;
}

/// Lists what the grip of the index shows hovered and hot, and keeps the
/// grip and its shown hot dimensions for RENDER --grips, drawn at the
/// drawing's dimension scale.
Kymo::ErrorStatus listDimensions(KyDbEntity& entity, int index, KyDbGripData& record)
{
  HostDimensions hover, hot;
  const KyDbObjectId id = entity.objectId();
  const double scale = dimensionScale(entity);
  if (auto call = record.hoverDimensionFunc())
    call(&record, id, scale, hover.records);
  if (auto call = record.hotGripDimensionFunc())
    call(&record, id, scale, hot.records);
  kyutPrintf("\n%s hovered, %s hot.",
             kyutCounted(static_cast<long long>(hover.records.size()), "dimension").c_str(),
             kyutCounted(static_cast<long long>(hot.records.size()), "dimension").c_str());
  for (const KyDbDimData* shown : hover.records)
    printDimension("hover", *shown);
  for (const KyDbDimData* shown : hot.records)
    printDimension("hot", *shown);
  ShownDimensions& kept = shownDimensions();
  kept.database = entity.database();
  kept.entity = id;
  kept.grip = index;
  kept.dimensions.clear();
  for (KyDbDimData* shown : hot.records)
    if (auto* dimension = KyDbDimension::cast(shown->dimension());
        dimension && !shown->isInvisible()) {
      if (scale != 1.0)
        dimension->setDimscale(scale);
      kept.dimensions.emplace_back(dimension);
      shown->setDimension(nullptr);
    }
  return Kymo::eOk;
}

/// A grip clicked as the host clicks it: with the entity closed, so that
/// the grip opens it itself, and Ctrl held down when the user asked for it.
/// The entity is open again on return (for the mode it was open in).
Kymo::ErrorStatus clickGrip(KyDbOpenGuard<KyDbEntity>& entity, KyDbOpenMode mode,
                            KyDbGripData& record, bool ctrl)
{
  const KyDbObjectId id = entity->objectId();
  entity.close();
  if (ctrl)
    kyWinSetKeyDown(VK_CONTROL, true);
  const Kymo::ErrorStatus es = record.hotGripFunc()(&record, id, 0);
  if (ctrl)
    kyWinSetKeyDown(VK_CONTROL, false);
  entity = KyDbOpenGuard<KyDbEntity>(id, mode);
  return es;
}

/// Drags the entity's grip of the index by the offset as the host does:
/// the record is told the drag starts, its input point may constrain the
/// dragged point (or a typed value gives the offset), the entity moves its
/// grip by the record's application data and hears the drag's end, then its
/// grips are done and deleted. A trigger grip is clicked instead (a click
/// it handled is a success), and so is another grip given no offset, which
/// is then dragged unless its click handled everything; its dimensions are
/// listed all the same. Ctrl given before the offset is held down during
/// the click. The records go before the command ends.
Kymo::ErrorStatus dragGrip(KyDbOpenGuard<KyDbEntity>& opened, KyDbOpenMode mode, int index,
                           const GripInput& input)
{
  KyGeVector3d offset = input.offset;
  const KyDbObjectId id = opened->objectId();
  // Declared first, so the records go only after the grips let go of them.
  HostDimensions held;
  KyDbGripDataArray records;
  if (auto es = opened->getGripPoints(records, pixelSizeVariable(), gripSizeVariable(),
                                      currentViewDirection(), 0);
      es != Kymo::eOk)
    return es;
  auto finish = [&](Kymo::ErrorStatus es) {
    if (opened) {
      opened->gripStatus(KyDbGrip::kDimDataToBeDeleted);
      opened->gripStatus(KyDbGrip::kGripsDone);
      opened->gripStatus(KyDbGrip::kGripsToBeDeleted);
    }
    records.clear();
    return es;
  };
  if (index >= int(records.size()))
    return finish(Kymo::eInvalidIndex);
  KyDbGripData& record = *records[std::size_t(index)];
  if (input.listDimensions)
    return finish(listDimensions(*opened, index, record));
  const bool trigger = record.flags() & KyDbGrip::kTriggerGrip;
  if (record.hotGripFunc() && (trigger || (!input.value && offset.isZeroLength()))) {
    const Kymo::ErrorStatus es = clickGrip(opened, mode, record, input.controlPresses > 0);
    if (!opened)
      return finish(opened.status());
    if (es == Kymo::eHandledGripClick)
      return finish(Kymo::eOk);
    if (trigger)
      return finish(es);
  }
  KyDbEntity& entity = *opened;
  // A grip shown beside the point it stands for (moved off a grip it would
  // hide) is dragged from that point, so the offset moves that point alone.
  const KyGePoint3d& start =
      record.alternateBasePoint() ? *record.alternateBasePoint() : record.gripPoint();
  if (auto opStatus = record.gripOpStatFunc())
    opStatus(&record, id, KyDbGrip::kGripStart);
  for (int press = 0; press < input.controlPresses; ++press)
    pressControl(start + offset, start);
  if (input.value)
    if (auto es = typedValueOffset(entity, record, *input.value, held, offset); es != Kymo::eOk) {
      if (auto opStatus = record.gripOpStatFunc())
        opStatus(&record, id, KyDbGrip::kGripAbort);
      return finish(es);
    }
  KyGePoint3d target = start + offset;
  if (auto inputPoint = record.inputPointFunc(); inputPoint && !input.value) {
    bool changed = false;
    KyGePoint3d constrained;
    if (inputPoint(&record, id, changed, constrained, true, 0, start, target) == Kymo::eOk &&
        changed)
      target = constrained;
  }
  entity.dragStatus(KyDbGrip::kDragStart);
  Kymo::ErrorStatus es = entity.moveGripPointsAt({record.appData()}, target - start);
  if (es == Kymo::eOk && kydbCheckWithinBound(entity) != Kymo::eOk)
    es = Kymo::eOutOfRange;
  entity.dragStatus(es == Kymo::eOk ? KyDbGrip::kDragEnd : KyDbGrip::kDragAbort);
  if (auto opStatus = record.gripOpStatFunc())
    opStatus(&record, id, es == Kymo::eOk ? KyDbGrip::kGripEnd : KyDbGrip::kGripAbort);
  return finish(es);
}

/// Moves the grip as one undo group, so UNDO puts the entity back; a move
/// that fails takes back whatever it changed.
Kymo::ErrorStatus moveGrip(KyDbObjectId id, int index, const GripInput& input)
{
  if (input.listDimensions) {
    // Looking at the dimensions changes nothing: no undo step, no write.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity ? dragGrip(entity, KyDbOpenMode::eForRead, index, input) : entity.status();
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  kymoChangeDrawing([&] {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    es = entity ? dragGrip(entity, KyDbOpenMode::eForWrite, index, input) : entity.status();
    return es == Kymo::eOk;
  });
  return es;
}

bool grip()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect object: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return false;
  const std::string handle = id.handle().text();
  int index = -1;
  kyedInitGet(kKyEdNoNull | kKyEdNoNegative, nullptr);
  if (kyedGetInt("\nGrip number: ", index) != kKyEdNormal)
    return false;
  // The offset reads as a point: finite numbers only, in the drawing's units.
  KyGePoint3d offset;
  GripInput input;
  int answer = kKyEdNormal;
  char keyword[32] = {};
  // Each Ctrl is pressed once the drag has begun; the offset still follows.
  for (;;) {
    kyedInitGet(kKyEdNoNull, "Value Dims Ctrl");
    answer = kyedGetPoint(nullptr, "\nOffset dx,dy[,dz] or [Value/Dims/Ctrl]: ", offset);
    keyword[0] = '\0';
    if (answer == kKyEdKeyword)
      kyedGetInput(keyword, sizeof keyword);
    if (answer != kKyEdKeyword || std::strcmp(keyword, "Ctrl") != 0)
      break;
    ++input.controlPresses;
  }
  if (answer == kKyEdKeyword && std::strcmp(keyword, "Dims") == 0) {
    input.listDimensions = true;
  } else if (answer == kKyEdKeyword) {
    double value = 0.0;
    kyedInitGet(kKyEdNoNull, nullptr);
    if (kyedGetReal("\nValue: ", value) != kKyEdNormal)
      return false;
    input.value = value;
  } else if (answer != kKyEdNormal) {
    return false;
  } else {
    input.offset = kyedUcsToWorld(offset) - kyedUcsToWorld(KyGePoint3d::kOrigin);
  }
  if (const Kymo::ErrorStatus es = moveGrip(id, index, input); es != Kymo::eOk) {
    // Past the bound the grip says what a prompt says of such a point.
    const std::string why = es == Kymo::eOutOfRange ? kKyDbOutsideCoordinateRange
                                                    : kymoErrorStatusWords(es) + std::string(".");
    kyutPrintf("\nGrip %d of %s not moved: %s", index, handle.c_str(), why.c_str());
    return false;
  }
  if (!input.listDimensions)
    kyutPrintf("\nGrip %d of %s moved.", index, handle.c_str());
  return true;
}

} // namespace

void addGraphicsCommands(KymoShell& shell)
{
  shell.addCommand("RENDER", render);
  shell.addCommand("GRIP", grip);
  shell.addCommand("ZOOM", zoom);
}
