// Lumo8.h - the low-level graphics library lumo8 as our stand-in gives it:
// driver modules loaded by name, renderers stacked on the next stage down to
// a device, option tables by name, a rendition that carries the colour and
// the camera, and the primitives a hidden-line pipeline is fed with.
#pragma once
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

/// What a lumo8 call answers; zero is success.
enum LM_Status {
  LM_OK = 0,
  LM_UNKNOWN_OPTION,
  LM_WRONG_TYPE,
  LM_BAD_VALUE,
  LM_READ_ONLY,
  LM_OUT_OF_ORDER,
  LM_NO_OBJECT,
};

/// A point as the library takes it, in single precision.
struct LM_Point3f {
  float x, y, z;
};

/// A colour as three 8-bit channels in memory order. The hidden-line
/// pipeline uses it to carry a primitive index exactly: channel 0 is the
/// lowest byte.
struct LM_Color {
  std::uint8_t channel[3];
};
LM_Color LM_Color_Of_Index(std::uint32_t index);
std::uint32_t LM_Index_Of_Color(const LM_Color& color);

struct LM_Int_Pair {
  int first, second;
};
/// Host arrays the capture renderer fills: two points per line, one integer per line.
using LM_Point_Array = std::vector<KyGePoint3d>;
using LM_Int_Array = std::vector<std::int32_t>;

/// A value of an option: bool, integer, integer pair, or (read-only options
/// of the capture renderer) a host array.
class LM_Option_Value {
public:
  LM_Option_Value(bool b) : mValue(b) {}
  LM_Option_Value(int i) : mValue(i) {}
  LM_Option_Value(LM_Int_Pair pair) : mValue(pair) {}
  LM_Option_Value(const LM_Point_Array* points) : mValue(points) {}
  LM_Option_Value(const LM_Int_Array* ints) : mValue(ints) {}

  /// Null when the value is of another type.
  const bool* asBool() const { return std::get_if<bool>(&mValue); }
  const int* asInt() const { return std::get_if<int>(&mValue); }
  const LM_Int_Pair* asPair() const { return std::get_if<LM_Int_Pair>(&mValue); }
  const LM_Point_Array* asPointArray() const;
  const LM_Int_Array* asIntArray() const;
  bool sameTypeAs(const LM_Option_Value& other) const
  {
    return mValue.index() == other.mValue.index();
  }

private:
  std::variant<bool, int, LM_Int_Pair, const LM_Point_Array*, const LM_Int_Array*> mValue;
};

/// One named option of a driver object.
class LM_Option {
public:
  using Check = bool (*)(const LM_Option_Value&);
  LM_Option(std::string name, LM_Option_Value value, Check check, bool readOnly);
  const std::string& name() const { return mName; }
  const LM_Option_Value& value() const { return mValue; }
  /// Refuses a value of another type (LM_WRONG_TYPE), out of range
  /// (LM_BAD_VALUE) or any value of a read-only option; no change then.
  LM_Status set(const LM_Option_Value& value);
  /// What the library itself publishes, read-only options included.
  void publish(const LM_Option_Value& value) { mValue = value; }

private:
  std::string mName;
  LM_Option_Value mValue;
  Check mCheck;
  bool mReadOnly;
};

class LM_Option_Table {
public:
  /// Null for a name the object does not know.
  LM_Option* find(const std::string& name);
  const LM_Option* find(const std::string& name) const;
  /// Finds and sets in one call: LM_UNKNOWN_OPTION for a name not known.
  LM_Status set(const std::string& name, const LM_Option_Value& value);
  /// An option found once stays where it is while others are added.
  void add(LM_Option option) { mOptions.push_back(std::move(option)); }

private:
  std::deque<LM_Option> mOptions;
};

class LM_Rendition;

/// A renderer's primitive entries, in window coordinates (x, y in pixels,
/// z the depth, smaller nearer): a routine and the first argument it is
/// called with.
using LM_Polyline_Routine = LM_Status (*)(void* self, LM_Rendition* rendition, int count,
                                          const LM_Point3f* points);
using LM_Polygon_Routine = LM_Status (*)(void* self, LM_Rendition* rendition, int count,
                                         const LM_Point3f* points, const void* reserved);
struct LM_Polyline_Entry {
  LM_Polyline_Routine routine;
  void* self;
};
struct LM_Polygon_Entry {
  LM_Polygon_Routine routine;
  void* self;
};

/// A device or renderer object, made by a driver module's routine on the
/// next stage (a device has none). The next stage must outlive it. The life
/// of each: options set -> establish -> (renderers: begin picture, begin
/// view) -> primitives -> update -> finish, with the updates and the
/// finishing calls made from the top stage down.
class LM_Object {
public:
  virtual ~LM_Object();
  LM_Object(const LM_Object&) = delete;
  LM_Object& operator=(const LM_Object&) = delete;
  LM_Option_Table& options() { return mOptions; }
  const LM_Option_Table& options() const { return mOptions; }
  LM_Object* next() const { return mNext; }

  /// Takes the options as they are; refused (LM_OUT_OF_ORDER) a second time.
  LM_Status establish();
  /// The renderer that takes primitives: opens a picture, then a view in
  /// it (view 0 is the only one); both before primitives. Other objects
  /// refuse them (LM_NO_OBJECT).
  LM_Status beginPicture();
  LM_Status beginView(int view);
  /// Hands what this stage made on to the next: refused (LM_OUT_OF_ORDER)
  /// before it was set up or while the stage above is not updated, and
  /// (LM_NO_OBJECT) by a renderer whose next stage is gone.
  LM_Status update();
  /// Ends the run: refused before the update and before the stage above
  /// finished; no primitives after it.
  LM_Status finish();
  /// What a primitive sent now answers before its points are looked at:
  /// LM_NO_OBJECT from an object that draws nothing or whose next stage is
  /// gone, LM_OUT_OF_ORDER outside the open view.
  LM_Status acceptsPrimitives() const;
  /// Primitive entries; those of an object that draws nothing refuse
  /// every call (LM_NO_OBJECT).
  virtual LM_Polyline_Entry polylineEntry();
  virtual LM_Polygon_Entry polygonEntry();

protected:
  explicit LM_Object(LM_Object* next);
  /// True while primitives are taken: the view is open and not yet updated.
  bool drawing() const { return mStage == Stage::eView; }

private:
  enum class Stage { eMade, eEstablished, ePicture, eView, eUpdated, eFinished };
  /// Whether primitives come in here, through a picture and a view.
  virtual bool takesViews() const { return false; }
  /// The last stage, which needs none below it.
  virtual bool isDevice() const { return false; }
  /// The stage's own work at update.
  virtual void updated() {}
  bool setUp() const;

  LM_Option_Table mOptions;
  LM_Object* mNext;
  LM_Object* mAbove = nullptr;
  Stage mStage = Stage::eMade;
};

/// A driver routine: makes an object on the next stage (null for a device);
/// null when its module is not loaded or the next stage does not fit.
using LD_Routine = std::unique_ptr<LM_Object> (*)(LM_Object* next);

/// One status shared by several loads: a failed load counts here.
struct LD_Load_Status {
  int failures = 0;
  std::string message;
  bool ok() const { return failures == 0; }
};

/// The routine of a driver module ("hlr8.zjv", "CaptureLines.zjv" with
/// "LD_Renderer", "null8.zjv" with "LD_Device"); reserved must be null. An
/// unknown module or routine counts as a failure in status and gives a
/// routine that makes nothing.
LD_Routine LD_Load_Dynamic_Routine(const char* module, const char* routine, const char* reserved,
                                   LD_Load_Status* status);
/// Unloads a module once per load; false when it was not loaded.
bool LD_Unload_Dynamic_Module(const char* module);

/// Where the eye is and what it sees: projection 0 is perspective, 1 parallel;
/// the field is the width and height seen at the target.
class LM_Camera {
public:
  void setPosition(const KyGePoint3d& eye, const KyGePoint3d& target, const KyGeVector3d& up);
  void setProjection(int projection) { mProjection = projection; }
  void setField(float width, float height);
  /// A camera that can see: eye off the target, up across the view, a
  /// field above zero and a known projection.
  bool isValid() const;
  const KyGePoint3d& eye() const { return mEye; }
  const KyGePoint3d& target() const { return mTarget; }
  const KyGeVector3d& up() const { return mUp; }
  int projection() const { return mProjection; }
  float fieldWidth() const { return mWidth; }
  float fieldHeight() const { return mHeight; }

private:
  KyGePoint3d mEye{0, 0, 1}, mTarget;
  KyGeVector3d mUp{0, 1, 0};
  int mProjection = 1;
  float mWidth = 1.0f, mHeight = 1.0f;
};

/// Points of a polyline, in world coordinates.
class LM_Point_Set {
public:
  LM_Point_Set(int count, const LM_Point3f* points);
  const std::vector<LM_Point3f>& points() const { return mPoints; }

private:
  std::vector<LM_Point3f> mPoints;
};

/// An occluding plane polygon, in world coordinates.
class LM_Polygon {
public:
  LM_Polygon(int count, const LM_Point3f* points);
  const std::vector<LM_Point3f>& points() const { return mPoints; }

private:
  std::vector<LM_Point3f> mPoints;
};

/// The current colour and camera of a renderer; world primitives go through
/// it, projected by the camera onto the device window.
class LM_Rendition {
public:
  /// Built on a renderer object; one made on nothing refuses every call.
  explicit LM_Rendition(LM_Object* renderer) : mRenderer(renderer) {}
  void setColor(const LM_Color& color) { mColor = color; }
  const LM_Color& color() const { return mColor; }
  /// 1: x to the right of the view, y up (right-handed); 0 mirrors x, and
  /// with it which way round a polygon facing the eye runs in the window.
  void setHandedness(int handedness) { mHandedness = handedness; }
  /// Polygons turned away from the eye (clockwise as the eye sees them)
  /// hide nothing.
  void setCullBackFaces(bool cull) { mCullBackFaces = cull; }
  /// Polygons also draw their outline as lines of their colour.
  void setDrawPolygonEdges(bool draw) { mDrawPolygonEdges = draw; }
  bool cullsBackFaces() const { return mCullBackFaces; }
  /// Refuses (LM_BAD_VALUE) a camera that cannot see; the old one stays.
  LM_Status setCamera(const LM_Camera& camera);
  const LM_Camera& camera() const { return mCamera; }

  /// In perspective only what lies beyond the near plane, a hundredth of
  /// the eye's distance to the target in front of the eye, is drawn: a
  /// polyline is cut there into the runs in front, a polygon keeps its part
  /// in front. LM_NO_OBJECT when no device ends the renderer's chain.
  LM_Status polyline(const LM_Point_Set& points);
  LM_Status polygon(const LM_Polygon& polygon);
  /// The window point of a world point; false when it lies short of the near
  /// plane in perspective or no device ends the renderer's chain.
  bool project(const LM_Point3f& world, LM_Point3f& window) const;

private:
  LM_Object* mRenderer;
  LM_Color mColor{{0, 0, 0}};
  int mHandedness = 1;
  bool mCullBackFaces = false, mDrawPolygonEdges = false;
  LM_Camera mCamera;
};
