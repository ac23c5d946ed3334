// Lumo8.cpp - the driver objects, option tables, rendition and loader of the
// lumo8 stand-in. Primitives are kept until the update, when the hidden-line
// engine runs once over all of them and the capture stage files its lines.
#include "Lumo8.h"

#include "Lumo8Engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

// For options whose type is the only limit; LM_Option::set has compared the types before it asks.
bool lumoAnyValue(const LM_Option_Value&)
{
  return true;
}

// Both sizes must be above zero, since LumoProjector scales by them and a zero would flatten the
// picture to a line.
bool lumoPositivePair(const LM_Option_Value& v)
{
  const LM_Int_Pair* p = v.asPair();
  return p && p->first > 0 && p->second > 0;
}

bool lumoColorSystem(const LM_Option_Value& v)
{
  const int* i = v.asInt();
  return i && (*i == 0 || *i == 1);
}

bool lumoNonNegative(const LM_Option_Value& v)
{
  const int* i = v.asInt();
  return i && *i >= 0;
}

// Stands where a null routine would otherwise be, so a caller can call any entry it is given and
// simply read the status.
LM_Status lumoRefusePolyline(void*, LM_Rendition*, int, const LM_Point3f*)
{
  return LM_NO_OBJECT;
}

LM_Status lumoRefusePolygon(void*, LM_Rendition*, int, const LM_Point3f*, const void*)
{
  return LM_NO_OBJECT;
}

// Refuses NaN and infinities. The pointer is not tested here, so callers do that first; a count of
// 0 passes.
bool lumoFinite(int count, const LM_Point3f* points)
{
  return std::all_of(points, points + count, [](const LM_Point3f& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  });
}

Lumo8::WindowPoint lumoWindowPoint(const LM_Point3f& p)
{
  return {p.x, p.y, p.z};
}

/// The null device: holds the window the renderers above draw into.
class LumoNullDevice final : public LM_Object {
public:
  // Made without a next object, so the device ends the chain, which is where LumoProjector looks
  // for the window options.
  LumoNullDevice() : LM_Object(nullptr)
  {
    options().add({"Window Size", LM_Int_Pair{1000, 1000}, lumoPositivePair, false});
    options().add({"Window Origin", LM_Int_Pair{0, 0}, lumoAnyValue, false});
    options().add({"Color System", 1, lumoColorSystem, false});
  }

private:
  bool isDevice() const override { return true; }
};

/// Files the lines handed to it into host arrays, published as read-only
/// options at its update.
class LumoCaptureRenderer final : public LM_Object {
public:
  explicit LumoCaptureRenderer(LM_Object* next) : LM_Object(next) {}

  // Called from the update of the hidden-line stage above. The lines wait here until this object's
  // own update, and replace earlier ones instead of adding to them.
  void receive(std::vector<Lumo8::Line> lines, bool hiddenKept)
  {
    mLines = std::move(lines);
    mHiddenKept = hiddenKept;
  }

private:
  // Rebuilds the three arrays in step: line i has its ends at points 2i and 2i+1, its colour index
  // at i and its flag at i. Three lines give 6 points, 3 indices and 3 flags.
  void updated() override
  {
    mPoints.clear();
    mIndices.clear();
    mHidden.clear();
    for (const Lumo8::Line& l : mLines) {
      mPoints.emplace_back(l.a.x, l.a.y, l.a.z);
      mPoints.emplace_back(l.b.x, l.b.y, l.b.z);
      mIndices.push_back(static_cast<std::int32_t>(l.index));
      mHidden.push_back(l.hidden ? 1 : 0);
    }
    // The options hold pointers to the member arrays, not copies, so a reader must be done with
    // them before this renderer is destroyed.
    publish("PointArray", &mPoints);
    publish("IndexArray", &mIndices);
    // Published only when hidden lines were kept; otherwise each line is a visible one and the
    // flags would tell nothing.
    if (mHiddenKept)
      publish("HiddenFlagsArray", &mHidden);
  }

  // A read-only option refuses set, so the owner's new value goes in through LM_Option::publish.
  // The first call adds the option.
  void publish(const char* name, const LM_Option_Value& value)
  {
    if (LM_Option* o = options().find(name))
      o->publish(value);
    else
      options().add({name, value, lumoAnyValue, true});
  }

  std::vector<Lumo8::Line> mLines;
  bool mHiddenKept = false;
  LM_Point_Array mPoints;
  LM_Int_Array mIndices, mHidden;
};

/// Keeps the primitives of the view and removes hidden lines at its update.
class LumoHlrRenderer final : public LM_Object {
public:
  // Taking a capture renderer, not any LM_Object, is what makes the static_cast in updated valid.
  explicit LumoHlrRenderer(LumoCaptureRenderer* next) : LM_Object(next)
  {
    options().add({"Display Hidden Lines", false, lumoAnyValue, false});
    options().add({"Retain Hidden Line Color", false, lumoAnyValue, false});
    options().add({"Hidden Line Pattern", 0, lumoNonNegative, false});
    options().add({"Display Intersections", false, lumoAnyValue, false});
  }

  // Pairs a static routine with this object, which the caller must pass back as self. The entry is
  // good only while the renderer lives.
  LM_Polyline_Entry polylineEntry() override { return {polylineRoutine, this}; }
  LM_Polygon_Entry polygonEntry() override { return {polygonRoutine, this}; }

private:
  // Makes setUp demand the view stage, so this object needs establish, beginPicture and beginView
  // before its update.
  bool takesViews() const override { return true; }

  // The look-up is not tested for null: the name must be one of the bool options added in the
  // constructor, whose type LM_Option::set does not let change.
  bool flag(const char* name) const { return *options().find(name)->value().asBool(); }

  // The options are read here, not when primitives arrive, so a setting changed after drawing
  // still applies to the whole picture. Hiding needs all primitives at once, which is why they are
  // collected first.
  void updated() override
  {
    Lumo8::EngineOptions engine;
    engine.keepHidden = flag("Display Hidden Lines");
    engine.retainHiddenIndex = flag("Retain Hidden Line Color");
    engine.intersections = flag("Display Intersections");
    // Made only on a capture renderer, and update refuses once it is gone.
    static_cast<LumoCaptureRenderer*>(next())->receive(
        Lumo8::removeHiddenLines(mSegments, mPolygons, engine), engine.keepHidden);
    mSegments.clear();
    mPolygons.clear();
  }

  // The order of the tests decides the status: a missing rendition first, then the stage, then the
  // values. Null points are caught before lumoFinite reads them.
  LM_Status accept(const LM_Rendition* rendition, int count, const LM_Point3f* points, int least)
  {
    if (!rendition)
      return LM_NO_OBJECT;
    if (const LM_Status s = acceptsPrimitives(); s != LM_OK)
      return s;
    if (count < least || !points || !lumoFinite(count, points))
      return LM_BAD_VALUE;
    return LM_OK;
  }

  // Takes points already in window coordinates and splits them into separate segments: 4 points
  // give 3 segments, all with one index.
  static LM_Status polylineRoutine(void* self, LM_Rendition* rendition, int count,
                                   const LM_Point3f* points)
  {
    auto* me = static_cast<LumoHlrRenderer*>(self);
    if (const LM_Status s = me->accept(rendition, count, points, 2); s != LM_OK)
      return s;
    // The colour is read at the time of the call, so a later colour change leaves stored
    // primitives alone. It serves as a tag that comes back in IndexArray.
    const std::uint32_t index = LM_Index_Of_Color(rendition->color());
    for (int i = 0; i + 1 < count; ++i)
      me->mSegments.push_back({lumoWindowPoint(points[i]), lumoWindowPoint(points[i + 1]), index});
    return LM_OK;
  }

  // Keeps the ring whole for the engine, with its own colour index.
  static LM_Status polygonRoutine(void* self, LM_Rendition* rendition, int count,
                                  const LM_Point3f* points, const void* reserved)
  {
    auto* me = static_cast<LumoHlrRenderer*>(self);
    if (const LM_Status s = me->accept(rendition, count, points, 3); s != LM_OK)
      return s;
    if (reserved)
      return LM_BAD_VALUE;
    Lumo8::Polygon polygon{{}, LM_Index_Of_Color(rendition->color())};
    std::transform(points, points + count, std::back_inserter(polygon.points), lumoWindowPoint);
    me->mPolygons.push_back(std::move(polygon));
    return LM_OK;
  }

  std::vector<Lumo8::Segment> mSegments;
  std::vector<Lumo8::Polygon> mPolygons;
};

// The driver modules: each routine makes its object only while its module
// is loaded, so a routine kept past the unload makes nothing.
std::mutex gLumoModulesMutex;
// Loads not yet undone, by module name. A name stays with the count 0 after its last unload.
// Guarded by gLumoModulesMutex.
std::map<std::string, int> gLumoLoads;

// Uses find rather than the index operator, so asking about an unknown module adds no entry.
bool lumoLoaded(const char* module)
{
  const std::lock_guard<std::mutex> lock(gLumoModulesMutex);
  const auto it = gLumoLoads.find(module);
  return it != gLumoLoads.end() && it->second > 0;
}

// A device must end the chain, so it refuses to be placed on another object.
std::unique_ptr<LM_Object> lumoNullDeviceRoutine(LM_Object* next)
{
  if (next || !lumoLoaded("null8.zjv"))
    return nullptr;
  return std::make_unique<LumoNullDevice>();
}

std::unique_ptr<LM_Object> lumoCaptureRoutine(LM_Object* next)
{
  if (!next || !lumoLoaded("CaptureLines.zjv"))
    return nullptr;
  return std::make_unique<LumoCaptureRenderer>(next);
}

// Hidden-line removal works only directly above a capture renderer. The cast gives null for any
// other object and for a null next, so one test covers both.
std::unique_ptr<LM_Object> lumoHlrRoutine(LM_Object* next)
{
  auto* capture = dynamic_cast<LumoCaptureRenderer*>(next);
  if (!capture || !lumoLoaded("hlr8.zjv"))
    return nullptr;
  return std::make_unique<LumoHlrRenderer>(capture);
}

// Returned by a failed load, so that a caller who skips the status can still call the routine and
// gets no object.
std::unique_ptr<LM_Object> lumoNothingRoutine(LM_Object*)
{
  return nullptr;
}

struct LumoModuleRoutine {
  const char* module;
  const char* routine;
  LD_Routine make;
};

constexpr LumoModuleRoutine kLumoModules[] = {
    {"hlr8.zjv", "LD_Renderer", lumoHlrRoutine},
    {"CaptureLines.zjv", "LD_Renderer", lumoCaptureRoutine},
    {"null8.zjv", "LD_Device", lumoNullDeviceRoutine},
};

// Failures add up over calls that share a status, while the message is that of the latest one. A
// null status is allowed.
LD_Routine lumoLoadFailed(LD_Load_Status* status, std::string message)
{
  if (status) {
    ++status->failures;
    status->message = std::move(message);
  }
  return lumoNothingRoutine;
}

} // namespace

// Puts the index into the channels with the lowest byte first: 70000 becomes {112, 17, 1}. Only 24
// bits fit, so 16777216 comes out as {0, 0, 0}, the same as index 0.
LM_Color LM_Color_Of_Index(std::uint32_t index)
{
  return {{static_cast<std::uint8_t>(index % 256), static_cast<std::uint8_t>(index % 65536 / 256),
           static_cast<std::uint8_t>(index / 65536 % 256)}};
}

// The reverse of LM_Color_Of_Index for indices below 16777216: 112 + 17 * 256 + 1 * 65536 gives
// 70000.
std::uint32_t LM_Index_Of_Color(const LM_Color& color)
{
  return color.channel[0] | static_cast<std::uint32_t>(color.channel[1]) << 8 |
         static_cast<std::uint32_t>(color.channel[2]) << 16;
}

// The variant holds a pointer to the array, so get_if yields a pointer to that pointer; null means
// the value is of another type.
const LM_Point_Array* LM_Option_Value::asPointArray() const
{
  const auto* p = std::get_if<const LM_Point_Array*>(&mValue);
  return p ? *p : nullptr;
}

const LM_Int_Array* LM_Option_Value::asIntArray() const
{
  const auto* p = std::get_if<const LM_Int_Array*>(&mValue);
  return p ? *p : nullptr;
}

LM_Option::LM_Option(std::string name, LM_Option_Value value, Check check, bool readOnly)
    : mName(std::move(name)), mValue(value), mCheck(check), mReadOnly(readOnly)
{
}

// The type is fixed by the value the option was made with. The stored value changes only after all
// three tests pass, so a refused call leaves it as it was.
LM_Status LM_Option::set(const LM_Option_Value& value)
{
  if (mReadOnly)
    return LM_READ_ONLY;
  if (!value.sameTypeAs(mValue))
    return LM_WRONG_TYPE;
  if (!mCheck(value))
    return LM_BAD_VALUE;
  mValue = value;
  return LM_OK;
}

// A linear search by exact name; if a name was added twice, the first one answers.
LM_Option* LM_Option_Table::find(const std::string& name)
{
  const auto it = std::find_if(mOptions.begin(), mOptions.end(),
                               [&](const LM_Option& o) { return o.name() == name; });
  return it == mOptions.end() ? nullptr : &*it;
}

const LM_Option* LM_Option_Table::find(const std::string& name) const
{
  // The search itself changes nothing, so the cast only lets both versions share it.
  return const_cast<LM_Option_Table*>(this)->find(name);
}

LM_Status LM_Option_Table::set(const std::string& name, const LM_Option_Value& value)
{
  LM_Option* o = find(name);
  return o ? o->set(value) : LM_UNKNOWN_OPTION;
}

// Links the chain in both directions. If a second object is made on the same next, it takes over
// that object's mAbove link.
LM_Object::LM_Object(LM_Object* next) : mNext(next)
{
  if (next)
    next->mAbove = this;
}

// Unlinks from both neighbours, so neither keeps a dangling pointer. The comparisons with this
// matter because a later object may have taken over the link. An object above that loses its next
// then answers LM_NO_OBJECT from update.
LM_Object::~LM_Object()
{
  if (mNext && mNext->mAbove == this)
    mNext->mAbove = nullptr;
  if (mAbove && mAbove->mNext == this)
    mAbove->mNext = nullptr;
}

// The stage an object must have reached before its update: a begun view for one that takes views,
// establish alone for the others.
bool LM_Object::setUp() const
{
  return mStage == (takesViews() ? Stage::eView : Stage::eEstablished);
}

// Succeeds once per object, because nothing here sets the stage back to eMade.
LM_Status LM_Object::establish()
{
  if (mStage != Stage::eMade)
    return LM_OUT_OF_ORDER;
  mStage = Stage::eEstablished;
  return LM_OK;
}

LM_Status LM_Object::beginPicture()
{
  if (!takesViews())
    return LM_NO_OBJECT;
  if (mStage != Stage::eEstablished)
    return LM_OUT_OF_ORDER;
  mStage = Stage::ePicture;
  return LM_OK;
}

LM_Status LM_Object::beginView(int view)
{
  if (!takesViews())
    return LM_NO_OBJECT;
  if (mStage != Stage::ePicture)
    return LM_OUT_OF_ORDER;
  // A picture has the single view 0.
  if (view != 0)
    return LM_BAD_VALUE;
  mStage = Stage::eView;
  return LM_OK;
}

// Updates run from the top of the chain down: the hidden-line stage must hand over its lines
// before the capture stage files them, and the device comes last. Only a device may do without a
// next object.
LM_Status LM_Object::update()
{
  if (!isDevice() && !mNext)
    return LM_NO_OBJECT;
  if (!setUp() || (mAbove && mAbove->mStage < Stage::eUpdated))
    return LM_OUT_OF_ORDER;
  updated();
  // Set after updated returns, so an exception there leaves the object at its earlier stage.
  mStage = Stage::eUpdated;
  return LM_OK;
}

// Runs from the top down like update: each object waits until the one above it has finished.
LM_Status LM_Object::finish()
{
  if (mStage != Stage::eUpdated || (mAbove && mAbove->mStage != Stage::eFinished))
    return LM_OUT_OF_ORDER;
  mStage = Stage::eFinished;
  return LM_OK;
}

// LM_NO_OBJECT means the object can't draw at all, or the stage below it is gone; LM_OUT_OF_ORDER
// means it can, but not at its present stage.
LM_Status LM_Object::acceptsPrimitives() const
{
  if (!takesViews() || !mNext)
    return LM_NO_OBJECT;
  return drawing() ? LM_OK : LM_OUT_OF_ORDER;
}

// The default for objects that take no primitives; LumoHlrRenderer overrides both entries.
LM_Polyline_Entry LM_Object::polylineEntry()
{
  return {lumoRefusePolyline, this};
}

LM_Polygon_Entry LM_Object::polygonEntry()
{
  return {lumoRefusePolygon, this};
}

LD_Routine LD_Load_Dynamic_Routine(const char* module, const char* routine, const char* reserved,
                                   LD_Load_Status* status)
{
  if (!module || !routine)
    return lumoLoadFailed(status, "no module or routine name");
  if (reserved)
    return lumoLoadFailed(status, "the third name must be null");
  // Module and routine must both match exactly, letter case included.
  for (const LumoModuleRoutine& m : kLumoModules)
    if (std::strcmp(m.module, module) == 0 && std::strcmp(m.routine, routine) == 0) {
      const std::lock_guard<std::mutex> lock(gLumoModulesMutex);
      // Each successful load adds one and needs its own unload. The returned routine looks at this
      // count each time it is called.
      ++gLumoLoads[module];
      return m.make;
    }
  return lumoLoadFailed(status,
                        std::string("no routine ") + routine + " in driver module " + module);
}

// Takes back one load. After two loads the routines still make objects following one unload, and
// make none after the second. A null name, an unknown one or a count of 0 answers false.
bool LD_Unload_Dynamic_Module(const char* module)
{
  const std::lock_guard<std::mutex> lock(gLumoModulesMutex);
  const auto it = module ? gLumoLoads.find(module) : gLumoLoads.end();
  if (it == gLumoLoads.end() || it->second == 0)
    return false;
  --it->second;
  return true;
}

void LM_Camera::setPosition(const KyGePoint3d& eye, const KyGePoint3d& target,
                            const KyGeVector3d& up)
{
  mEye = eye;
  mTarget = target;
  mUp = up;
}

void LM_Camera::setField(float width, float height)
{
  mWidth = width;
  mHeight = height;
}

bool LM_Camera::isValid() const
{
  const KyGeVector3d view = mEye - mTarget;
  // The length of this product is scale times the sine of the angle between up and view. Comparing
  // it with 1e-9 * scale refuses an up vector along the line of sight whatever the units, since no
  // right-hand direction could be built from it.
  const KyGeVector3d side = mUp.crossProduct(view);
  // Zero when the eye lies on the target or up has no length, and not finite when a coordinate is
  // not.
  const double scale = view.length() * mUp.length();
  return (mProjection == 0 || mProjection == 1) && std::isfinite(scale) && scale > 0.0 &&
         side.length() > 1e-9 * scale && std::isfinite(mWidth) && std::isfinite(mHeight) &&
         mWidth > 0.0f && mHeight > 0.0f;
}

// A null pointer or a count of 0 or less gives an empty set; the constructor reports nothing, and
// LM_Rendition::polyline later answers LM_BAD_VALUE.
LM_Point_Set::LM_Point_Set(int count, const LM_Point3f* points)
    : mPoints(points && count > 0 ? points : nullptr,
              points && count > 0 ? points + count : nullptr)
{
}

LM_Polygon::LM_Polygon(int count, const LM_Point3f* points)
    : mPoints(points && count > 0 ? points : nullptr,
              points && count > 0 ? points + count : nullptr)
{
}

// A refused camera leaves the one in use unchanged.
LM_Status LM_Rendition::setCamera(const LM_Camera& camera)
{
  if (!mRenderer)
    return LM_NO_OBJECT;
  if (!camera.isValid())
    return LM_BAD_VALUE;
  mCamera = camera;
  return LM_OK;
}

namespace {

/// How far in front of the eye the near plane lies, as a part of the eye's
/// distance to the target: close enough that little of what lies ahead is
/// lost, far enough that a point cut there lies in the window no more than
/// a hundred times as far out as it would at the target, where single
/// precision still holds it.
constexpr double kLumoNearPlane = 1e-2;

/// A point in the camera's frame: x to the right of the view, y up, depth
/// along the view away from the eye.
struct LumoViewPoint {
  // Depth is below zero for a point behind the eye.
  double x, y, depth;
};

/// The camera's frame and the device's window, taken once for all points of
/// a primitive.
class LumoProjector {
public:
  /// Nothing when no device ends the renderer's chain: a stage below is gone.
  static std::optional<LumoProjector> of(const LM_Camera& camera, int handedness,
                                         const LM_Object& renderer)
  {
    // The device is the last object of the chain. When a stage has been destroyed, the walk ends
    // at an object without the window options and the result is empty.
    const LM_Object* device = &renderer;
    while (device->next())
      device = device->next();
    const LM_Option* size = device->options().find("Window Size");
    const LM_Option* origin = device->options().find("Window Origin");
    if (!size || !origin)
      return std::nullopt;
    return LumoProjector(camera, handedness, *size->value().asPair(), *origin->value().asPair());
  }

  LumoViewPoint view(const LM_Point3f& world) const
  {
    const KyGeVector3d fromEye = KyGePoint3d(world.x, world.y, world.z) - mEye;
    // mW points from the target back to the eye, hence the minus sign: what lies ahead gets a
    // depth above zero.
    return {fromEye.dotProduct(mX), fromEye.dotProduct(mY), -fromEye.dotProduct(mW)};
  }

  std::vector<LumoViewPoint> view(const std::vector<LM_Point3f>& world) const
  {
    std::vector<LumoViewPoint> out;
    out.reserve(world.size());
    for (const LM_Point3f& p : world)
      out.push_back(view(p));
    return out;
  }

  /// Whether the point is drawn at all: in perspective only beyond the near plane.
  bool inFront(const LumoViewPoint& p) const { return !mPerspective || p.depth > mNear; }

  /// Where the segment from a to b crosses the near plane.
  LumoViewPoint onNearPlane(const LumoViewPoint& a, const LumoViewPoint& b) const
  {
    // The caller passes ends on opposite sides of the plane, so the divisor is not zero. With the
    // plane at 1 and depths 3 and -1, t is (1 - 3) / (-1 - 3) = 0.5.
    const double t = (mNear - a.depth) / (b.depth - a.depth);
    // The depth is set to mNear itself, free of rounding. Such a point does not pass inFront,
    // which asks for more than mNear, so it must not be tested again.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mNear};
  }

  LM_Point3f window(const LumoViewPoint& p) const
  {
    // In perspective the depth goes through 1 / depth, so that a plane stays
    // a plane in the window and hiding can follow it linearly.
    const double scale = mPerspective ? mDistance / p.depth : 1.0;
    // Grows with depth and equals the distance D at the target: depth 2D gives 1.5D, and far
    // depths approach 2D. At the near plane, 0.01D, it is -98D.
    const double z = mPerspective ? mDistance * (2.0 - mDistance / p.depth) : p.depth;
    // With a window 1000 wide at origin 0 and a field 10 wide, the centre is 500 and the scale
    // 100, so a point 2 to the right at the target's depth lands at x = 700.
    return {static_cast<float>(mCentreX + p.x * scale * mScaleX),
            static_cast<float>(mCentreY + p.y * scale * mScaleY), static_cast<float>(z)};
  }

  std::vector<LM_Point3f> window(const std::vector<LumoViewPoint>& view) const
  {
    std::vector<LM_Point3f> out;
    out.reserve(view.size());
    for (const LumoViewPoint& p : view)
      out.push_back(window(p));
    return out;
  }

private:
  // Relies on what LM_Camera::isValid demands: distinct eye and target, an up vector off the line
  // of sight and field sizes above zero. Otherwise the unit vectors and the divisions below have
  // no meaning.
  LumoProjector(const LM_Camera& camera, int handedness, LM_Int_Pair size, LM_Int_Pair origin)
      : mEye(camera.eye()), mPerspective(camera.projection() == 0)
  {
    mW = (camera.eye() - camera.target()).normal();
    mX = camera.up().crossProduct(mW).normal();
    mY = mW.crossProduct(mX);
    // Done after mY is computed, so the other handedness mirrors left and right while up stays up.
    if (handedness != 1)
      mX = -mX;
    mDistance = (camera.eye() - camera.target()).length();
    mNear = kLumoNearPlane * mDistance;
    mScaleX = size.first / camera.fieldWidth();
    mScaleY = size.second / camera.fieldHeight();
    mCentreX = origin.first + 0.5 * size.first;
    mCentreY = origin.second + 0.5 * size.second;
  }

  KyGePoint3d mEye;
  KyGeVector3d mW, mX, mY;
  bool mPerspective;
  double mDistance = 0.0, mNear = 0.0, mScaleX = 0.0, mScaleY = 0.0, mCentreX = 0.0, mCentreY = 0.0;
};

/// The runs of a polyline that lie in front of the near plane: a polyline
/// that passes behind the eye and comes back gives two.
std::vector<std::vector<LumoViewPoint>> lumoRunsInFront(const LumoProjector& projector,
                                                        const std::vector<LumoViewPoint>& points)
{
  std::vector<std::vector<LumoViewPoint>> runs;
  // Tells whether the last run ends at point a and can go on. With the plane at 1, depths 3, -1,
  // -1, 3 give one run from the first point to a cut and a second from a cut to the last point.
  bool open = false;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const LumoViewPoint& a = points[i];
    const LumoViewPoint& b = points[i + 1];
    const bool aIn = projector.inFront(a), bIn = projector.inFront(b);
    if (!aIn && !bIn) {
      open = false;
      continue;
    }
    if (!open)
      runs.push_back({aIn ? a : projector.onNearPlane(a, b)});
    // Each run has its start from above and this point, so it meets the minimum of two points that
    // the renderer asks for.
    runs.back().push_back(bIn ? b : projector.onNearPlane(a, b));
    open = bIn;
  }
  return runs;
}

/// The part of a plane polygon in front of the near plane; fewer than three
/// points when nothing of it is.
std::vector<LumoViewPoint> lumoPartInFront(const LumoProjector& projector,
                                           const std::vector<LumoViewPoint>& ring)
{
  // Walks the edges, keeping points in front and adding a point wherever an edge crosses the
  // plane. A triangle with one corner behind comes out with 4 points: 2 corners and 2 cuts. In
  // parallel projection the ring is unchanged.
  std::vector<LumoViewPoint> part;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const LumoViewPoint& a = ring[i];
    // The remainder joins the last point to the first, so the ring must not repeat its first
    // point.
    const LumoViewPoint& b = ring[(i + 1) % ring.size()];
    if (projector.inFront(a))
      part.push_back(a);
    if (projector.inFront(a) != projector.inFront(b))
      part.push_back(projector.onNearPlane(a, b));
  }
  return part;
}

/// Why a world primitive of so many points is refused before it is projected.
LM_Status lumoPrimitiveStatus(const LM_Object* renderer, const std::vector<LM_Point3f>& points,
                              std::size_t least)
{
  if (!renderer)
    return LM_NO_OBJECT;
  // Asked before projecting, so a call at the wrong stage is refused even when nothing of the
  // primitive would be in front of the eye.
  if (const LM_Status s = renderer->acceptsPrimitives(); s != LM_OK)
    return s;
  if (points.size() < least || !lumoFinite(static_cast<int>(points.size()), points.data()))
    return LM_BAD_VALUE;
  return LM_OK;
}

// Stops at the first refused run; runs sent before it stay with the renderer. No runs at all is
// LM_OK: a line wholly behind the eye is merely not seen.
LM_Status lumoSendRuns(LM_Rendition& rendition, LM_Object& renderer, const LumoProjector& projector,
                       const std::vector<std::vector<LumoViewPoint>>& runs)
{
  const LM_Polyline_Entry entry = renderer.polylineEntry();
  for (const std::vector<LumoViewPoint>& run : runs) {
    const std::vector<LM_Point3f> window = projector.window(run);
    if (const LM_Status s =
            entry.routine(entry.self, &rendition, static_cast<int>(window.size()), window.data());
        s != LM_OK)
      return s;
  }
  return LM_OK;
}

/// Twice the signed area of a window ring: above zero counter-clockwise.
double lumoWindowArea(const std::vector<LM_Point3f>& window)
{
  // Adds one cross product per edge, in double precision. The square (0,0), (1,0), (1,1), (0,1)
  // gives 2, and the same square run the other way gives -2.
  double area = 0.0;
  for (std::size_t i = 0; i < window.size(); ++i) {
    const LM_Point3f& p = window[i];
    const LM_Point3f& q = window[(i + 1) % window.size()];
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  return area;
}

} // namespace

// Writes to window only when it answers true. The stage is not asked, so a point can be projected
// before drawing has begun.
bool LM_Rendition::project(const LM_Point3f& world, LM_Point3f& window) const
{
  if (!mRenderer || !lumoFinite(1, &world))
    return false;
  const std::optional<LumoProjector> projector =
      LumoProjector::of(mCamera, mHandedness, *mRenderer);
  if (!projector)
    return false;
  const LumoViewPoint p = projector->view(world);
  if (!projector->inFront(p))
    return false;
  window = projector->window(p);
  return true;
}

LM_Status LM_Rendition::polyline(const LM_Point_Set& points)
{
  if (const LM_Status s = lumoPrimitiveStatus(mRenderer, points.points(), 2); s != LM_OK)
    return s;
  const std::optional<LumoProjector> projector =
      LumoProjector::of(mCamera, mHandedness, *mRenderer);
  if (!projector)
    return LM_NO_OBJECT;
  // The renderer tests the projected points again, which catches coordinates that became infinite
  // on the way to single precision.
  return lumoSendRuns(*this, *mRenderer, *projector,
                      lumoRunsInFront(*projector, projector->view(points.points())));
}

LM_Status LM_Rendition::polygon(const LM_Polygon& polygon)
{
  if (const LM_Status s = lumoPrimitiveStatus(mRenderer, polygon.points(), 3); s != LM_OK)
    return s;
  const std::optional<LumoProjector> projector =
      LumoProjector::of(mCamera, mHandedness, *mRenderer);
  if (!projector)
    return LM_NO_OBJECT;
  // The uncut outline is kept for the edges; only the face uses the part in front.
  std::vector<LumoViewPoint> outline = projector->view(polygon.points());
  std::vector<LM_Point3f> window = projector->window(lumoPartInFront(*projector, outline));
  // Nothing of the polygon is in front of the near plane, so there is nothing to draw and no
  // error.
  if (window.size() < 3)
    return LM_OK;
  // A mirrored window turns the way round a polygon runs as well.
  const double area = lumoWindowArea(window) * (mHandedness == 1 ? 1.0 : -1.0);
  // A culled polygon loses its edges as well as its face. One seen exactly edge-on has area 0 and
  // is kept.
  if (mCullBackFaces && area < 0.0)
    return LM_OK;
  // The face goes first, and the edges follow only if it was accepted and edges are wanted.
  const LM_Polygon_Entry entry = mRenderer->polygonEntry();
  if (const LM_Status s =
          entry.routine(entry.self, this, static_cast<int>(window.size()), window.data(), nullptr);
      s != LM_OK || !mDrawPolygonEdges)
    return s;
  // Repeating the first point closes the outline: a triangle becomes 4 points and 3 segments.
  // Cutting this line instead of reusing the clipped face keeps the cut along the near plane from
  // showing as an edge.
  outline.push_back(outline.front());
  return lumoSendRuns(*this, *mRenderer, *projector, lumoRunsInFront(*projector, outline));
}
