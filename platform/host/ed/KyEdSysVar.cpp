// KyEdSysVar.cpp - system variables: the drawing's header settings and the
// editor's own state, read and set through result buffers.
#include "KyEdSysVar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbXrefGraph.h"
#include "KyEdCommandStack.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"

namespace {

/// The editor's own settings.
struct EditorSettings {
  int pickbox = 3;
  // The object-snap target box, in pixels as PICKBOX.
  int aperture = 10;
  // No running snaps until the user sets some: a typed coordinate lands where
  // it is typed, as scripts written for plain coordinates expect.
  int osmode = 0;
  int pickfirst = 1;
  int gripsize = 5;
  // The colour indices of a grip under the cursor and of a grip picked hot.
  int griphover = 3;
  int griphot = 1;
  int errorNumber = 0;
  int indexctl = 0;
  int orthomode = 0;
  // The hatch pattern new hatches start from.
  std::string hpname = "_U";
  double hpang = 0.0;
  double hpscale = 1.0;
  double hpspace = 1.0;
  int hpdouble = 0;
  int opmstate = 0; // the property palette: 0 closed, 1 shown
  int cmdecho = 1;
  // Lineweights are shown in millimetres (1) or inches (0).
  int lwunits = 1;
  // Drawings are saved with a preview image (1) or without (0).
  int rasterpreview = 1;
  // How much a notch of the mouse wheel zooms, in per cent over 100.
  int zoomfactor = 60;
  // A command asks before it replaces an existing file (1), or replaces it
  // unasked (0), as a script that writes its files anew each run wants.
  int replaceask = 1;
  // FILLET and CHAMFER, and the commands that share their settings: the
  // radius, the two distances, the length and angle (radians), the method
  // (0 two distances, 1 length and angle), whether the lines are trimmed.
  double filletrad = 0.0;
  double chamfera = 0.0;
  double chamferb = 0.0;
  double chamferc = 0.0;
  double chamferd = 0.0;
  int chammode = 0;
  int trimmode = 1;
  // Coordinates typed back are read as they are shown (0) or as typed (1).
  int unitmode = 0;
};

EditorSettings& settings()
{
  static EditorSettings current;
  return current;
}

KyDbDatabase* db()
{
  return hostApplicationServices()->workingDatabase();
}

/// How one variable reads and writes; a variable without `set` is read-only.
/// `set` answers whether the value was taken.
struct Variable {
  short type;
  std::function<void(resbuf&)> get;
  std::function<bool(const resbuf&)> set = {};
  /// The values `set` takes, in words, where its type doesn't say it all.
  std::string accepts = {};
};

/// A variable with the values it takes in words.
Variable accepting(Variable variable, std::string accepts)
{
  variable.accepts = std::move(accepts);
  return variable;
}

std::string range(int least, int most)
{
  return "an integer from " + std::to_string(least) + " to " + std::to_string(most);
}

void putText(resbuf& value, const std::string& text)
{
  value.restype = RTSTR;
  kyutNewString(text.c_str(), &value.resval.rstring);
}

void putPoint(resbuf& value, const KyGePoint3d& p)
{
  value.restype = RT3DPOINT;
  value.resval.rpoint[0] = p.x;
  value.resval.rpoint[1] = p.y;
  value.resval.rpoint[2] = p.z;
}

/// A whole-number variable; `set` refuses what it can't keep.
Variable integer(std::function<int()> get, std::function<bool(int)> set = nullptr)
{
  Variable v{RTSHORT, [get](resbuf& value) {
               value.restype = RTSHORT;
               value.resval.rint = short(get());
             }};
  if (set)
    v.set = [set](const resbuf& value) { return set(value.resval.rint); };
  return v;
}

Variable real(std::function<double()> get, std::function<bool(double)> set = nullptr)
{
  Variable v{RTREAL, [get](resbuf& value) {
               value.restype = RTREAL;
               value.resval.rreal = get();
             }};
  if (set)
    v.set = [set](const resbuf& value) {
      return std::isfinite(value.resval.rreal) && set(value.resval.rreal);
    };
  return v;
}

Variable point(std::function<KyGePoint3d()> get,
               std::function<bool(const KyGePoint3d&)> set = nullptr)
{
  Variable v{RT3DPOINT, [get](resbuf& value) { putPoint(value, get()); }};
  if (set)
    v.set = [set](const resbuf& value) {
      const double* p = value.resval.rpoint;
      return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) &&
             set(KyGePoint3d(p[0], p[1], p[2]));
    };
  return v;
}

Variable text(std::function<std::string()> get,
              std::function<bool(const std::string&)> set = nullptr)
{
  Variable v{RTSTR, [get](resbuf& value) { putText(value, get()); }};
  if (set)
    v.set = [set](const resbuf& value) {
      return value.resval.rstring && set(value.resval.rstring);
    };
  return v;
}

/// A setting of the working drawing taken (`taken`) changes its document.
bool changedDrawing(bool taken)
{
  if (KyApDocument* doc = taken ? kyDocManagerPtr()->document(db()) : nullptr)
    doc->setModified(true);
  return taken;
}

/// A setting of the working drawing, whose setter keeps it from `least` to
/// `most`; without a drawing it reads 0 and refuses.
Variable drawingInt(int (KyDbDatabase::*get)() const, Kymo::ErrorStatus (KyDbDatabase::*set)(int),
                    int least, int most)
{
  return accepting(
      integer([get] { return db() ? (db()->*get)() : 0; },
              [set](int v) { return changedDrawing(db() && (db()->*set)(v) == Kymo::eOk); }),
      range(least, most));
}

Variable drawingReal(double (KyDbDatabase::*get)() const,
                     Kymo::ErrorStatus (KyDbDatabase::*set)(double))
{
  return real([get] { return db() ? (db()->*get)() : 0.0; },
              [set](double v) { return changedDrawing(db() && (db()->*set)(v) == Kymo::eOk); });
}

Variable within(int& slot, int least, int most)
{
  return accepting(integer([&slot] { return slot; },
                           [&slot, least, most](int v) {
                             if (v < least || v > most)
                               return false;
                             slot = v;
                             return true;
                           }),
                   range(least, most));
}

/// A real setting; `positive` refuses 0 and below.
Variable realSetting(double& slot, bool positive)
{
  return accepting(real([&slot] { return slot; },
                        [&slot, positive](double v) {
                          if (positive && v <= 0.0)
                            return false;
                          slot = v;
                          return true;
                        }),
                   positive ? "a number above 0" : "");
}

/// A real setting of 0 or more.
Variable notNegativeSetting(double& slot)
{
  return accepting(real([&slot] { return slot; },
                        [&slot](double v) {
                          if (!(v >= 0.0) || !std::isfinite(v))
                            return false;
                          slot = v;
                          return true;
                        }),
                   "a number of 0 or more");
}

Variable textSetting(std::string& slot)
{
  return text([&slot] { return slot; },
              [&slot](const std::string& v) {
                slot = v;
                return true;
              });
}

// Headless, the screen the host's views are shaped for, in pixels.
constexpr double kScreenWidth = 800, kScreenHeight = 600;

/// The working drawing's current view, the viewport record "*Active"; null without one.
KyDbOpenGuard<KyDbViewportTableRecord> activeView(KyDbOpenMode mode = KyDbOpenMode::eForRead)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(db() ? db()->viewportTableId() : KyDbObjectId(),
                                               KyDbOpenMode::eForRead);
    if (viewports)
      viewports->getAt("*Active", id);
  }
  return KyDbOpenGuard<KyDbViewportTableRecord>(id, mode);
}

double viewSize()
{
  const auto view = activeView();
  return view ? view->height() : 1.0;
}

/// The centre of the current view in the user coordinate system.
KyGePoint3d viewCenter()
{
  const auto view = activeView();
  return kyedWorldToUcs(view ? view->centerInWorld() : KyGePoint3d::kOrigin);
}

KyGePoint3d viewTarget()
{
  const auto view = activeView();
  return kyedWorldToUcs(view ? view->target() : KyGePoint3d::kOrigin);
}

/// A value of the current view; `fallback` without one.
double activeViewReal(double (KyDbAbstractViewTableRecord::*get)() const, double fallback)
{
  const auto view = activeView();
  return view ? ((*view).*get)() : fallback;
}

Variable activeViewRealVariable(double (KyDbAbstractViewTableRecord::*get)() const, double fallback)
{
  return real([get, fallback] { return activeViewReal(get, fallback); });
}

/// In the user coordinate system, as the host's points are given.
KyGePoint3d viewDirection()
{
  const auto view = activeView();
  return KyGePoint3d::kOrigin + kyedWorldToUcs(view ? view->viewDirection() : KyGeVector3d::kZAxis);
}

std::string fileName()
{
  std::string name;
  if (db())
    db()->getFilename(name);
  return name;
}

std::string layerName(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
  return layer ? layer->getName() : std::string();
}

bool setLayer(const std::string& name)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(db() ? db()->layerTableId() : KyDbObjectId(),
                                         KyDbOpenMode::eForRead);
    if (!layers || layers->getAt(name, id) != Kymo::eOk)
      return false;
  }
  return changedDrawing(db()->setClayer(id) == Kymo::eOk);
}

std::string dimStyleName(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(id, KyDbOpenMode::eForRead);
  return style ? style->getName() : std::string();
}

bool setDimStyle(const std::string& name)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbDimStyleTable> styles(db() ? db()->dimStyleTableId() : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
    if (!styles || styles->getAt(name, id) != Kymo::eOk)
      return false;
  }
  return changedDrawing(db()->setDimstyle(id) == Kymo::eOk);
}

/// How the texts of the current dimension style move (DIMTMOVE): the style
/// itself changes, as the stand-in keeps no overrides of the current style.
Variable currentDimStyleTextMove()
{
  return accepting(integer(
                       [] {
                         KyDbOpenGuard<KyDbDimStyleTableRecord> style(
                             db() ? db()->dimstyle() : KyDbObjectId(), KyDbOpenMode::eForRead);
                         return style ? style->dimtmove() : 0;
                       },
                       [](int v) {
                         KyDbOpenGuard<KyDbDimStyleTableRecord> style(
                             db() ? db()->dimstyle() : KyDbObjectId(), KyDbOpenMode::eForWrite);
                         return changedDrawing(style && style->setDimtmove(v) == Kymo::eOk);
                       }),
                   range(0, 2));
}

/// A drawing limit: a point of the XY plane (a 2d point is taken at z 0).
Variable drawingLimit(KyGePoint3d (KyDbDatabase::*get)() const,
                      Kymo::ErrorStatus (KyDbDatabase::*set)(const KyGePoint3d&))
{
  return accepting(point([get] { return db() ? (db()->*get)() : KyGePoint3d::kOrigin; },
                         [set](const KyGePoint3d& p) {
                           return changedDrawing(db() && (db()->*set)(p) == Kymo::eOk);
                         }),
                   "a point x,y");
}

bool isWorldUcs()
{
  return !db() ||
         (db()->ucsorg() == KyGePoint3d::kOrigin && db()->ucsxdir() == KyGeVector3d::kXAxis &&
          db()->ucsydir() == KyGeVector3d::kYAxis);
}

/// The elevation of the space in use: the model's, or the sheets' while TILEMODE is 0.
double elevation()
{
  if (!db())
    return 0.0;
  return db()->tilemode() ? db()->elevation() : db()->pelevation();
}

bool setElevation(double value)
{
  if (!db())
    return false;
  const Kymo::ErrorStatus status =
      db()->tilemode() ? db()->setElevation(value) : db()->setPelevation(value);
  return changedDrawing(status == Kymo::eOk);
}

const std::map<std::string, Variable>& variables()
{
  static const std::map<std::string, Variable> all = {
      {"APERTURE", within(settings().aperture, 1, 50)},
      {"ATTMODE", drawingInt(&KyDbDatabase::attmode, &KyDbDatabase::setAttmode, 0, 2)},
      {"AUNITS", drawingInt(&KyDbDatabase::aunits, &KyDbDatabase::setAunits, 0, 4)},
      {"AUPREC", drawingInt(&KyDbDatabase::auprec, &KyDbDatabase::setAuprec, 0, 8)},
      {"BACKZ", activeViewRealVariable(&KyDbAbstractViewTableRecord::backClipDistance, 0.0)},
      {"CHAMFERA", notNegativeSetting(settings().chamfera)},
      {"CHAMFERB", notNegativeSetting(settings().chamferb)},
      {"CHAMFERC", notNegativeSetting(settings().chamferc)},
      {"CHAMFERD", realSetting(settings().chamferd, false)},
      {"CHAMMODE", within(settings().chammode, 0, 1)},
      {"CLAYER",
       accepting(text([] { return db() ? layerName(db()->clayer()) : std::string(); }, setLayer),
                 "the name of a layer of the drawing")},
      {"CMDACTIVE", integer([] { return kyedRegCmds()->activeCommandNames().empty() ? 0 : 1; })},
      {"CMDECHO", within(settings().cmdecho, 0, 1)},
      {"CMDNAMES", text([] { return kyedRegCmds()->activeCommandNames(); })},
      // The model's tiled viewport is 2, a layout's sheet 1.
      {"CVPORT", integer([] { return db() && !db()->tilemode() ? 1 : 2; })},
      {"DIMDEC", drawingInt(&KyDbDatabase::dimdec, &KyDbDatabase::setDimdec, 0, 8)},
      {"DIMSTYLE",
       accepting(
           text([] { return db() ? dimStyleName(db()->dimstyle()) : std::string(); }, setDimStyle),
           "the name of a dimension style of the drawing")},
      {"DIMTMOVE", currentDimStyleTextMove()},
      {"DIMSCALE", accepting(drawingReal(&KyDbDatabase::dimscale, &KyDbDatabase::setDimscale),
                             "a number of 0 or more")},
      {"ELEVATION", real(elevation, setElevation)},
      {"ERRNO", within(settings().errorNumber, 0, 32767)},
      {"FACETRES", accepting(drawingReal(&KyDbDatabase::facetres, &KyDbDatabase::setFacetres),
                             "a number from 0.01 to 10")},
      {"FILLETRAD", notNegativeSetting(settings().filletrad)},
      {"FILLMODE", drawingInt(&KyDbDatabase::fillmode, &KyDbDatabase::setFillmode, 0, 1)},
      {"FRONTZ", activeViewRealVariable(&KyDbAbstractViewTableRecord::frontClipDistance, 0.0)},
      {"GRIPHOT", within(settings().griphot, 1, 255)},
      {"GRIPHOVER", within(settings().griphover, 1, 255)},
      {"GRIPSIZE", within(settings().gripsize, 1, 255)},
      {"HPANG", realSetting(settings().hpang, false)},
      {"HPDOUBLE", within(settings().hpdouble, 0, 1)},
      {"HPNAME", textSetting(settings().hpname)},
      {"HPSCALE", realSetting(settings().hpscale, true)},
      {"HPSPACE", realSetting(settings().hpspace, true)},
      {"INDEXCTL", within(settings().indexctl, 0, 3)},
      {"ORTHOMODE", within(settings().orthomode, 0, 1)},
      {"INSUNITS", drawingInt(&KyDbDatabase::insunits, &KyDbDatabase::setInsunits, 0, 20)},
      {"LASTPOINT", point(kyedLastPoint,
                          [](const KyGePoint3d& p) {
                            kyedSetLastPoint(p);
                            return true;
                          })},
      {"LENSLENGTH", activeViewRealVariable(&KyDbAbstractViewTableRecord::lensLength, 50.0)},
      {"LIMMAX", drawingLimit(&KyDbDatabase::limmax, &KyDbDatabase::setLimmax)},
      {"LIMMIN", drawingLimit(&KyDbDatabase::limmin, &KyDbDatabase::setLimmin)},
      {"LTSCALE", accepting(drawingReal(&KyDbDatabase::ltscale, &KyDbDatabase::setLtscale),
                            "a number above 0")},
      {"LWUNITS", within(settings().lwunits, 0, 1)},
      {"LUNITS", drawingInt(&KyDbDatabase::lunits, &KyDbDatabase::setLunits, 1, 5)},
      {"LUPREC", drawingInt(&KyDbDatabase::luprec, &KyDbDatabase::setLuprec, 0, 8)},
      {"MEASUREMENT", drawingInt(&KyDbDatabase::measurement, &KyDbDatabase::setMeasurement, 0, 1)},
      {"OSMODE", within(settings().osmode, 0, 16383)},
      {"OPMSTATE", integer([] { return settings().opmstate; })},
      {"PDMODE", drawingInt(&KyDbDatabase::pdmode, &KyDbDatabase::setPdmode, 0, 100)},
      {"PICKBOX", within(settings().pickbox, 0, 50)},
      {"PICKFIRST", within(settings().pickfirst, 0, 1)},
      {"QDFNAME", text(fileName)},
      {"RASTERPREVIEW", within(settings().rasterpreview, 0, 1)},
      {"REPLACEASK", within(settings().replaceask, 0, 1)},
      {"QDFTITLED", integer([] { return fileName().empty() ? 0 : 1; })},
      {"SCREENSIZE", point([] { return KyGePoint3d(kScreenWidth, kScreenHeight, 0); })},
      {"TARGET", point(viewTarget)},
      {"TRIMMODE", within(settings().trimmode, 0, 1)},
      {"TILEMODE", accepting(integer([] { return db() && db()->tilemode() ? 1 : 0; },
                                     [](int v) {
                                       if (!db() || (v != 0 && v != 1))
                                         return false;
                                       db()->setTilemode(v == 1);
                                       return changedDrawing(true);
                                     }),
                             range(0, 1))},
      {"UNITMODE", within(settings().unitmode, 0, 1)},
      {"UCSORG", point([] { return db() ? db()->ucsorg() : KyGePoint3d::kOrigin; })},
      {"VIEWCTR", point(viewCenter)},
      {"VIEWDIR", point(viewDirection)},
      {"VIEWMODE", integer([] {
         const auto view = activeView();
         return view ? view->viewMode() : 0;
       })},
      {"VIEWSIZE", real(viewSize)},
      {"VIEWTWIST", activeViewRealVariable(&KyDbAbstractViewTableRecord::viewTwist, 0.0)},
      {"WORLDUCS", integer([] { return isWorldUcs() ? 1 : 0; })},
      {"ZOOMFACTOR", within(settings().zoomfactor, 3, 100)},
  };
  return all;
}

const Variable* findVariable(const char* name, std::string& key)
{
  if (!name)
    return nullptr;
  key = name;
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto it = variables().find(key);
  return it == variables().end() ? nullptr : &it->second;
}

/// The value given for a variable of `type`: whole numbers as RTSHORT or
/// RTLONG, reals also from whole numbers, points 2d or 3d.
std::optional<resbuf> converted(const resbuf& value, short type)
{
  resbuf result = value;
  result.rbnext = nullptr;
  result.restype = type;
  switch (type) {
  case RTSHORT:
    if (value.restype == RTLONG) {
      if (value.resval.rlong < -32768 || value.resval.rlong > 32767)
        return std::nullopt;
      result.resval.rint = short(value.resval.rlong);
      return result;
    }
    return value.restype == RTSHORT ? std::optional(result) : std::nullopt;
  case RTREAL:
    if (value.restype == RTSHORT || value.restype == RTLONG)
      result.resval.rreal = value.restype == RTSHORT ? value.resval.rint : value.resval.rlong;
    return value.restype == RTREAL || value.restype == RTSHORT || value.restype == RTLONG
               ? std::optional(result)
               : std::nullopt;
  case RT3DPOINT:
    if (value.restype == RTPOINT)
      result.resval.rpoint[2] = 0.0;
    return value.restype == RT3DPOINT || value.restype == RTPOINT ? std::optional(result)
                                                                  : std::nullopt;
  default:
    return value.restype == type ? std::optional(result) : std::nullopt;
  }
}

} // namespace

int kyedGetVar(const char* name, resbuf* value)
{
  std::string key;
  const Variable* variable = findVariable(name, key);
  if (!variable || !value)
    return kKyEdError;
  variable->get(*value);
  return kKyEdNormal;
}

int kyedSetVar(const char* name, const resbuf* value)
{
  std::string key;
  const Variable* variable = findVariable(name, key);
  if (!variable || !variable->set || !value)
    return kKyEdError;
  KyEditor* editor = kyedEditor();
  editor->fire([&](KyEditorReactor& r) { r.sysVarWillChange(key.c_str()); });
  const auto given = converted(*value, variable->type);
  const bool taken = given && variable->set(*given);
  editor->fire([&](KyEditorReactor& r) { r.sysVarChanged(key.c_str(), taken); });
  return taken ? kKyEdNormal : kKyEdRejected;
}

void kyedSetPaletteState(int state)
{
  settings().opmstate = state;
}

std::string kyedSysVarAccepts(const char* name)
{
  std::string key;
  const Variable* variable = findVariable(name, key);
  if (!variable)
    return {};
  if (!variable->accepts.empty())
    return variable->accepts;
  switch (variable->type) {
  case RTSHORT:
    return range(-32768, 32767);
  case RTREAL:
    return "a number";
  case RT3DPOINT:
    return "a point x,y or x,y,z";
  default:
    return "a text";
  }
}

std::vector<std::string> kyedSysVarNames()
{
  std::vector<std::string> names;
  for (const auto& entry : variables())
    names.push_back(entry.first);
  return names;
}

KyDbObjectId kyedGetCurViewportObjectId()
{
  return db() && !db()->tilemode() ? db()->paperSpaceVportId() : KyDbObjectId();
}

Kymo::ErrorStatus kyedGetCurDwgXrefGraph(KyDbXrefGraph& graph)
{
  return kydbGetXrefGraph(graph, db());
}

int kyedGetCurrentUCS(KyGeMatrix3d& ucs)
{
  return kydbUcsMatrix(ucs, db()) == Kymo::eOk ? kKyEdNormal : kKyEdError;
}

int kyedSetCurrentUCS(const KyGeMatrix3d& ucs)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  if (!db())
    return kKyEdError;
  return changedDrawing(db()->setUcs(origin, x, y) == Kymo::eOk) ? kKyEdNormal : kKyEdRejected;
}

namespace {

/// A drawing's viewports by number, each with the UCS it had when it was
/// last left; keyed by the drawing's serial so a closed drawing's entry
/// never passes to another.
struct KyEdViewports {
  int current = 2;
  std::map<int, KyGeMatrix3d> ucs;
};

std::map<std::uint32_t, KyEdViewports>& viewportsByDrawing()
{
  static std::map<std::uint32_t, KyEdViewports> drawings;
  return drawings;
}

} // namespace

int kyedGetCurrentViewportNumber()
{
  if (!db())
    return 0;
  const auto& drawings = viewportsByDrawing();
  const auto it = drawings.find(db()->serial());
  return it == drawings.end() ? 2 : it->second.current;
}

int kyedSetCurrentViewportNumber(int number)
{
  if (!db() || number < 1)
    return kKyEdError;
  KyEdViewports& viewports = viewportsByDrawing()[db()->serial()];
  if (number == viewports.current)
    return kKyEdNormal;
  KyGeMatrix3d left;
  if (kydbUcsMatrix(left, db()) != Kymo::eOk)
    return kKyEdError;
  viewports.ucs[viewports.current] = left;
  viewports.current = number;
  const auto entered = viewports.ucs.find(number);
  return entered == viewports.ucs.end() ? kKyEdNormal : kyedSetCurrentUCS(entered->second);
}

namespace {

KyGeMatrix3d ucsMatrix()
{
  KyGeMatrix3d ucs;
  kydbUcsMatrix(ucs, db());
  return ucs;
}

} // namespace

KyGePoint3d kyedUcsToWorld(const KyGePoint3d& point)
{
  return KyGePoint3d(point).transformBy(ucsMatrix());
}

KyGePoint3d kyedWorldToUcs(const KyGePoint3d& point)
{
  return KyGePoint3d(point).transformBy(ucsMatrix().inverse());
}

KyGeVector3d kyedWorldToUcs(const KyGeVector3d& vector)
{
  return KyGeVector3d(vector).transformBy(ucsMatrix().inverse());
}

int kyedTrans(const double point[3], const resbuf* from, const resbuf* to, int displacement,
              double result[3])
{
  const auto system = [](const resbuf* link) {
    return link && link->restype == RTSHORT && link->resval.rint >= 0 && link->resval.rint <= 2
               ? link->resval.rint
               : -1;
  };
  const int source = system(from), target = system(to);
  if (source < 0 || target < 0 || !point || !result)
    return kKyEdError;
  // Headless, the display shows the plan of the world: display is world.
  const KyGeMatrix3d ucs = ucsMatrix();
  const auto toWorld = [&](int s) { return s == 1 ? ucs : KyGeMatrix3d::kIdentity; };
  const KyGeMatrix3d m = toWorld(target).inverse() * toWorld(source);
  if (displacement) {
    KyGeVector3d v(point[0], point[1], point[2]);
    v.transformBy(m);
    result[0] = v.x, result[1] = v.y, result[2] = v.z;
  } else {
    KyGePoint3d p(point[0], point[1], point[2]);
    p.transformBy(m);
    result[0] = p.x, result[1] = p.y, result[2] = p.z;
  }
  return kKyEdNormal;
}

namespace {

/// A view as a description list gives it, over the values of the view it changes.
struct ViewDescription {
  int mode = 0;
  double front = 0.0, back = 0.0, twist = 0.0, height = 1.0, width = 0.0, lens = 50.0;
  KyGePoint3d target;
  KyGeVector3d direction;
  KyGePoint2d centre;
};

ViewDescription describedView(const KyDbAbstractViewTableRecord& view)
{
  return {view.viewMode(),         view.frontClipDistance(),
          view.backClipDistance(), view.viewTwist(),
          view.height(),           view.width(),
          view.lensLength(),       view.target(),
          view.viewDirection(),    view.centerPoint()};
}

/// False for a group no view description has, or one of the wrong kind.
bool takeViewGroup(const KyDbDxfItem& item, ViewDescription& view)
{
  if (!item.isWellFormed())
    return false;
  const KyGePoint3d p = item.asPoint();
  switch (item.code) {
  case 71:
    view.mode = int(item.asInt());
    return true;
  case 43:
    view.front = item.asDouble();
    return true;
  case 44:
    view.back = item.asDouble();
    return true;
  case 50:
    view.twist = item.asDouble();
    return true;
  case 40:
    view.height = item.asDouble();
    return true;
  case 41:
    view.width = item.asDouble();
    return true;
  case 42:
    view.lens = item.asDouble();
    return true;
  case 10:
    view.centre = KyGePoint2d(p.x, p.y);
    return true;
  case 11:
    view.direction = p.asVector();
    return true;
  case 12:
    view.target = p;
    return true;
  default:
    return false;
  }
}

bool isFinitePoint(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// The first refusal of the record's setters; a width of 0 takes the shape of the screen.
Kymo::ErrorStatus setView(KyDbAbstractViewTableRecord& record, const ViewDescription& view)
{
  const double width = view.width == 0.0 ? view.height * kScreenWidth / kScreenHeight : view.width;
  const KyGePoint3d centre(view.centre.x, view.centre.y, 0.0);
  if (!isFinitePoint(centre) || !isFinitePoint(view.target) ||
      !isFinitePoint(KyGePoint3d::kOrigin + view.direction))
    return Kymo::eInvalidInput;
  for (const Kymo::ErrorStatus es :
       {record.setViewMode(view.mode), record.setFrontClipDistance(view.front),
        record.setBackClipDistance(view.back), record.setViewTwist(view.twist),
        record.setHeight(view.height), record.setWidth(width), record.setLensLength(view.lens),
        record.setViewDirection(view.direction), record.setTarget(view.target),
        record.setCenterPoint(view.centre)})
    if (es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

} // namespace

int kyedSetCurrentView(const resbuf* view)
{
  std::vector<KyDbDxfItem> items;
  if (kyutRbToItems(view, items) != Kymo::eOk || items.empty() ||
      (items.front().code != RTDXF0 && items.front().code != 0) ||
      items.front().asString() != "VIEW")
    return kKyEdError;
  auto current = activeView(KyDbOpenMode::eForWrite);
  if (!current)
    return kKyEdError;
  ViewDescription described = describedView(*current);
  for (std::size_t i = 1; i < items.size(); ++i)
    if (!takeViewGroup(items[i], described))
      return kKyEdRejected;
  // A view apart from the drawing takes the values first, so that a refused
  // one leaves the current view as it was.
  KyDbViewportTableRecord trial;
  if (setView(trial, described) != Kymo::eOk)
    return kKyEdRejected;
  return setView(*current, described) == Kymo::eOk ? kKyEdNormal : kKyEdRejected;
}
