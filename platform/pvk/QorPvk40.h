// QorPvk40.h - the graphics toolkit: a scene graph of parts holding geometry
// entities (lines, polylines, shells with holes, groups), views with a
// camera on devices, painted through the host's graphics system.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGiDrawable;
class KyGsDevice;
class KyGsView;
class PVK_Part;
class PVK_Renderer;
class PVK_View;
class PvkPartDrawable;

/// Three doubles: a point or a vector of the toolkit.
struct PVK_Vector {
  double x = 0.0, y = 0.0, z = 0.0;
  PVK_Vector operator+(const PVK_Vector& v) const { return {x + v.x, y + v.y, z + v.z}; }
  PVK_Vector operator-(const PVK_Vector& v) const { return {x - v.x, y - v.y, z - v.z}; }
  PVK_Vector operator*(double f) const { return {x * f, y * f, z * f}; }
  double dot(const PVK_Vector& v) const { return x * v.x + y * v.y + z * v.z; }
  PVK_Vector cross(const PVK_Vector& v) const
  {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  double length() const;
  /// The vector of length 1 along this one; the zero vector stays zero.
  PVK_Vector unit() const;
  bool operator==(const PVK_Vector&) const = default;
};
using PVK_Point = PVK_Vector;

/// A 4x4 transform of points; the identity when made.
class PVK_Matrix {
public:
  /// A point (x, y, z) of the frame goes to origin + x X + y Y + z Z.
  static PVK_Matrix frame(const PVK_Point& origin, const PVK_Vector& x, const PVK_Vector& y,
                          const PVK_Vector& z);
  /// This after `right`: right applies first.
  PVK_Matrix operator*(const PVK_Matrix& right) const;
  /// False, and `inverse` left as it was, for a singular matrix.
  bool invert(PVK_Matrix& inverse) const;
  PVK_Point transform(const PVK_Point& point) const;
  double operator()(int row, int column) const { return mMatrix(row, column); }

private:
  KyGeMatrix3d mMatrix;
};

/// A colour of 8-bit red, green and blue.
struct PVK_Color {
  std::uint8_t red = 0, green = 0, blue = 0;
  std::uint32_t rgb() const { return std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue; }
};

/// Every toolkit object: counted references, and given up by `release`
/// (never deleted by its users).
class PVK_Object {
public:
  PVK_Object(const PVK_Object&) = delete;
  PVK_Object& operator=(const PVK_Object&) = delete;
  /// Runs once, before the object goes: derived objects let go of what
  /// they hold.
  virtual void dispose() {}
  /// Gives up one reference; the last disposes of the object and frees it.
  virtual void release();
  void reference() { ++mReferences; }
  int references() const { return mReferences; }

protected:
  PVK_Object() = default;
  virtual ~PVK_Object() = default;

private:
  int mReferences = 1;
};

/// What a scene is made of.
class PVK_Node : public virtual PVK_Object {};

/// Something carried with geometry for a renderer: the host's attributes of
/// what it stands for.
class PVK_Data : public virtual PVK_Object {
public:
  /// Draws what the data stands for; answers what the renderer answered, 0
  /// for nothing drawn.
  virtual int render(PVK_Renderer&) const { return 0; }
};

/// A link from one node to another (not owned).
class PVK_Link : public virtual PVK_Object {
public:
  explicit PVK_Link(PVK_Node* target = nullptr) : mTarget(target) {}
  PVK_Node* target() const { return mTarget; }

private:
  PVK_Node* mTarget;
};

/// Something in a part. Its flags are the user's.
class PVK_Entity : public PVK_Node {
public:
  /// Draws the entity; answers 0 when it drew nothing.
  virtual int render(PVK_Renderer& renderer) = 0;
  /// Brings what the entity shows up to date; counts the updates.
  virtual void update() { ++mUpdates; }
  int updateCount() const { return mUpdates; }
  void setFlag(bool on) { mFlag = on; }
  bool flag() const { return mFlag; }

private:
  int mUpdates = 0;
  bool mFlag = false;
};

/// An entity of geometry in one colour (black unless set).
class PVK_Geometry_Entity : public PVK_Entity {
public:
  void setColor(const PVK_Color& color) { mColor = color; }
  const PVK_Color& color() const { return mColor; }

private:
  PVK_Color mColor;
};

/// A line between two points.
class PVK_Line : public PVK_Geometry_Entity {
public:
  PVK_Line(const PVK_Point& from, const PVK_Point& to) : mFrom(from), mTo(to) {}
  int render(PVK_Renderer& renderer) override;

private:
  PVK_Point mFrom, mTo;
};

/// Points joined in turn, closed back to the first when asked.
class PVK_Polyline : public PVK_Geometry_Entity {
public:
  PVK_Polyline(const PVK_Point* points, std::size_t count, bool closed);
  int render(PVK_Renderer& renderer) override;
  bool isClosed() const { return mClosed; }

private:
  std::vector<PVK_Point> mPoints;
  bool mClosed;
};

/// Faces over points: per face a count n and n point numbers, a negative n
/// for a hole of the face before it. Each face keeps a byte per edge, 1 for
/// an edge not drawn (the diagonal of a quadrilateral split in two); holes
/// keep none, their edges are always drawn.
class PVK_Shell : public PVK_Geometry_Entity {
public:
  /// `hidden` holds one byte per edge of the faces, in order; null: every
  /// edge is drawn.
  PVK_Shell(const PVK_Point* points, std::size_t pointCount, const std::int32_t* faces,
            std::size_t faceListSize, const std::uint8_t* hidden = nullptr);
  int render(PVK_Renderer& renderer) override;
  /// Empty when every edge is drawn.
  const std::vector<std::uint8_t>& hiddenEdges() const { return mHidden; }

private:
  std::vector<PVK_Point> mPoints;
  std::vector<std::int32_t> mFaces;
  std::vector<std::uint8_t> mHidden;
};

/// The geometry of one object, drawn together; the group owns a reference
/// to each.
class PVK_Group : public PVK_Geometry_Entity {
public:
  /// Takes a reference to the entity; false for none, for the group itself
  /// or a group holding it (a cycle would draw and dispose without end).
  bool add(PVK_Geometry_Entity* entity);
  std::size_t size() const { return mEntities.size(); }
  /// The member at the index, in the order added; null past the end.
  PVK_Geometry_Entity* at(std::size_t index) const
  {
    return index < mEntities.size() ? mEntities[index] : nullptr;
  }
  int render(PVK_Renderer& renderer) override;
  void dispose() override;

private:
  /// Whether `within` is the group or holds it, at any depth.
  static bool contains(const PVK_Geometry_Entity* within, const PVK_Group* group);
  std::vector<PVK_Geometry_Entity*> mEntities;
};

/// What entities draw with. Answers are 1 for drawn, 0 for refused.
class PVK_Renderer {
public:
  virtual ~PVK_Renderer() = default;
  virtual int color(const PVK_Color& color) = 0;
  virtual int polyline(const PVK_Point* points, std::size_t count, bool closed) = 0;
  /// `hidden` as a shell keeps it: a byte per edge of its faces, 1 for an
  /// edge not drawn; null draws every edge.
  virtual int shell(const PVK_Point* points, std::size_t pointCount, const std::int32_t* faces,
                    std::size_t faceListSize, const std::uint8_t* hidden) = 0;
  /// A data object draws itself through this renderer.
  int drawData(const PVK_Data& data) { return data.render(*this); }
};

/// Entities shown together in the views the part is attached to.
class PVK_Part : public PVK_Node {
public:
  PVK_Part();
  ~PVK_Part() override;
  /// Adds an entity (the part takes a reference); 1 done, 0 for none or an
  /// entity that is there already.
  int addChild(PVK_Entity* entity);
  /// Removes it and gives its reference back; 0 when it was not there.
  int removeChild(PVK_Entity* entity);
  const std::vector<PVK_Entity*>& children() const { return mChildren; }
  /// Brings one entity up to date; the views show it at their next update.
  void updateEntity(PVK_Entity* entity);
  void setEntityFlag(PVK_Entity* entity, bool on);
  /// Draws every entity in turn; answers how many drew.
  int render(PVK_Renderer& renderer) const;
  void dispose() override;
  /// What stands for the part in the views' graphics.
  KyGiDrawable& drawable();

private:
  /// The views it is attached to are out of date.
  void changed();
  friend class PVK_View;
  std::vector<PVK_Entity*> mChildren;
  /// The children as a set: adding and removing each is not a walk of all.
  std::unordered_set<const PVK_Entity*> mMembers;
  std::vector<PVK_View*> mViews;
  std::unique_ptr<PvkPartDrawable> mDrawable;
};

/// The process-wide toolkit object (one at a time) and the parts it knows.
class PVK_Toolkit : public PVK_Node {
public:
  PVK_Toolkit();
  ~PVK_Toolkit() override;
  /// The toolkit object while there is one, else null.
  static PVK_Toolkit* instance();
  void registerPart(PVK_Part* part);
  void unregisterPart(PVK_Part* part);
  const std::vector<PVK_Part*>& parts() const { return mParts; }

private:
  std::vector<PVK_Part*> mParts;
};

/// A view's camera: it looks along -direction at the centre point, up
/// towards the up vector; the field is seen at the centre (width and height
/// in drawing units), the lens value is the eye's distance from it.
struct PVK_Camera {
  bool perspective = false;
  bool frontClipping = false, backClipping = false, frontClipAtEye = true;
  double frontClip = 0.0, backClip = 0.0;
  PVK_Point target;
  PVK_Vector direction{0, 0, 1};
  PVK_Vector up{0, 1, 0};
  PVK_Point centre;
  double lens = 50.0;
  double fieldWidth = 1.0, fieldHeight = 1.0;
  double pixelScaleX = 1.0, pixelScaleY = 1.0;
  void setPixelScale(double x, double y)
  {
    pixelScaleX = x;
    pixelScaleY = y;
  }
  bool operator==(const PVK_Camera&) const = default;
};

/// Pixels of a given size that views paint into, off screen.
class PVK_Device : public PVK_Node {
public:
  PVK_Device(int width, int height);
  ~PVK_Device() override;
  int width() const;
  int height() const;
  void setBackground(const PVK_Color& color);
  /// Paints every view that is active and out of date, then the pixels.
  void update();
  /// The colour of a pixel (0xRRGGBB) as the last update left it; the
  /// background outside the device and before the first update.
  std::uint32_t at(int x, int y) const;
  KyGsDevice& gsDevice() { return *mDevice; }

private:
  friend class PVK_View;
  std::unique_ptr<KyGsDevice> mDevice;
  std::vector<PVK_View*> mViews;
};

/// A camera on a device showing the parts attached to it. Made by
/// `PVK_View::create`; the device must outlive it.
class PVK_View : public PVK_Node {
public:
  /// A view on the device filling it, active; null for no device.
  static PVK_View* create(PVK_Device* device);
  ~PVK_View() override;
  /// Null while detached. Changes show at the device's next update.
  PVK_Camera* camera() { return mDevice ? &mCamera : nullptr; }
  /// Around changes of the camera: the view takes them at the last end.
  void beginChange() { ++mChanging; }
  void endChange();
  /// Sets the camera's frame: the centre at the origin, up along y, the
  /// direction along z (x follows from them).
  void setFrame(const PVK_Point& origin, const PVK_Vector& x, const PVK_Vector& y,
                const PVK_Vector& z);
  unsigned windowWidth() const;
  unsigned windowHeight() const;
  void activate();
  void deactivate();
  bool isActive() const { return mActive; }
  void setBackground(const PVK_Color& color);
  /// The part of the device it paints, pixels (right and bottom excluded).
  void setViewport(int left, int top, int right, int bottom);
  /// Shows the part (the view takes a reference); 0 for none or one shown.
  int attach(PVK_Part* part);
  /// Leaves its device and its parts: it shows nothing from now on.
  void detach();
  void dispose() override;
  KyGsView& gsView() { return *mView; }

private:
  explicit PVK_View(PVK_Device* device);
  friend class PVK_Device;
  friend class PVK_Part;
  /// Gives the graphics view the camera when it changed since last time.
  void takeCamera();
  void dropPart(PVK_Part* part);

  PVK_Device* mDevice;
  std::unique_ptr<KyGsView> mView;
  PVK_Camera mCamera;
  /// The camera the graphics view has; none before the first.
  std::unique_ptr<PVK_Camera> mTaken;
  std::vector<PVK_Part*> mParts;
  int mChanging = 0;
  bool mActive = true;
};

/// Camera operations bound to one view.
class PVK_Manipulator : public virtual PVK_Object {
public:
  explicit PVK_Manipulator(PVK_View* view) : mView(view) {}
  PVK_View* view() const { return mView; }

private:
  PVK_View* mView;
};

/// The manipulator users derive theirs from.
class Base_Manipulator : public PVK_Manipulator {
public:
  using PVK_Manipulator::PVK_Manipulator;
};

/// A list of values: count, first and last item, append after the last,
/// unlink an item.
template <class T> class PVK_List;

/// One value of a list.
template <class T> class PVK_Item {
public:
  explicit PVK_Item(const T& value) : mValue(value) {}
  const T& value() const { return mValue; }

private:
  friend class PVK_List<T>;
  T mValue;
  PVK_Item* mPrevious = nullptr;
  PVK_Item* mNext = nullptr;
};

template <class T> class PVK_List {
public:
  PVK_List() = default;
  ~PVK_List()
  {
    while (mFirst)
      unlink(mFirst);
  }
  PVK_List(const PVK_List&) = delete;
  PVK_List& operator=(const PVK_List&) = delete;
  std::size_t count() const { return mCount; }
  PVK_Item<T>* first() const { return mFirst; }
  PVK_Item<T>* last() const { return mLast; }
  PVK_Item<T>* append(const T& value)
  {
    auto* item = new PVK_Item<T>(value);
    item->mPrevious = mLast;
    (mLast ? mLast->mNext : mFirst) = item;
    mLast = item;
    ++mCount;
    return item;
  }
  /// Takes the item (of this list) out and frees it.
  void unlink(PVK_Item<T>* item)
  {
    (item->mPrevious ? item->mPrevious->mNext : mFirst) = item->mNext;
    (item->mNext ? item->mNext->mPrevious : mLast) = item->mPrevious;
    --mCount;
    delete item;
  }
  static PVK_Item<T>* next(const PVK_Item<T>* item) { return item->mNext; }
  static PVK_Item<T>* previous(const PVK_Item<T>* item) { return item->mPrevious; }

private:
  PVK_Item<T>* mFirst = nullptr;
  PVK_Item<T>* mLast = nullptr;
  std::size_t mCount = 0;
};

/// Walks a list both ways from an item; null when it ran off.
template <class T> class PVK_Iterator {
public:
  explicit PVK_Iterator(PVK_Item<T>* at) : mAt(at) {}
  PVK_Item<T>* current() const { return mAt; }
  const T& value() const { return mAt->value(); }
  PVK_Item<T>* next() { return mAt = mAt ? PVK_List<T>::next(mAt) : nullptr; }
  PVK_Item<T>* previous() { return mAt = mAt ? PVK_List<T>::previous(mAt) : nullptr; }

private:
  PVK_Item<T>* mAt;
};
