// QorPvkPart.h - a toolkit part that keeps the geometry an output stream
// made for it, apart from the transient geometry shown with it for a while,
// and the geometry entities themselves.
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "KyGeVector3d.h"
#include "QorPvk40.h"

class QorStreamKymo;

/// Geometry whose drawing a data object gives (the host's attributes of
/// what it stands for); without data it draws nothing.
class QorPvkGeometry : public PVK_Geometry_Entity {
public:
  /// Takes over the caller's reference to the data; null for none.
  explicit QorPvkGeometry(PVK_Data* data) : mData(data) {}
  /// Gives up the data, then what the entity holds.
  void dispose() override;
  /// What the renderer answered for the data; 0 without data.
  int render(PVK_Renderer& renderer) override;
  PVK_Data* data() const { return mData; }

private:
  PVK_Data* mData;
};

/// Geometry shown with a part for a while (a preview, a marker): it stays
/// when the part's geometry is cleared. Each kind draws itself.
class QorPvkTransientGeometry : public PVK_Geometry_Entity {
public:
  int render(PVK_Renderer& renderer) override = 0;
};

/// A part holding geometry and transient geometry, registered with the
/// toolkit object while there is one.
class QorPvkPart : public PVK_Part {
public:
  QorPvkPart();
  /// With the output stream that fills it, drawing in the shade mode (1
  /// shaded, 0 wireframe).
  QorPvkPart(std::unique_ptr<QorStreamKymo> stream, int shadeMode);
  /// With a toolkit stream of its own on the host's working drawing, whose
  /// geometry comes to this part.
  explicit QorPvkPart(int shadeMode);
  ~QorPvkPart() override;
  /// Clears the geometry, then what the part holds.
  void dispose() override;

  /// Null for a part without a stream.
  QorStreamKymo* outputStream() const { return mStream.get(); }
  /// True when made and after `clearGeometries`, until geometry of either
  /// kind is added.
  bool isCleared() const { return mCleared; }

  /// Shows the geometry and takes over the caller's reference to it, until
  /// `clearGeometries`. 0 for none or geometry the part has already (a
  /// second hold would be given up twice when cleared).
  int addGeometry(QorPvkGeometry* geometry);
  /// Takes the geometry out of the part; the reference the part took over
  /// is the caller's again. Nothing for none or geometry it does not hold.
  void removeGeometry(QorPvkGeometry* geometry);
  /// Shows the transient geometry; it stays the caller's. 0 for none or
  /// geometry shown already.
  int addTransientGeometry(QorPvkTransientGeometry* geometry);
  void removeTransientGeometry(QorPvkTransientGeometry* geometry);
  /// Takes every geometry out and gives up the references it took over;
  /// the transient geometry stays.
  void clearGeometries();
  /// Brings the transient geometry up to date, then the geometry.
  void updateGeometries();
  /// Flags the geometry and clears the flag of the transient geometry.
  void flagGeometries();
  /// The direction the stream draws for from now on; nothing without one.
  void setViewDirection(const KyGeVector3d& direction);

  std::size_t geometryCount() const { return mGeometries.list.count(); }
  std::size_t transientCount() const { return mTransients.list.count(); }

private:
  /// A list and the item of each entity in it, so that finding one is not a
  /// walk of the list.
  template <class T> struct Held {
    PVK_List<T*> list;
    std::unordered_map<const T*, PVK_Item<T*>*> items;
    /// False for none or one held already.
    bool add(T* entity);
    /// The entity taken out of the list; false when it was not held.
    bool remove(const T* entity);
  };

  std::unique_ptr<QorStreamKymo> mStream;
  Held<QorPvkGeometry> mGeometries;
  Held<QorPvkTransientGeometry> mTransients;
  bool mCleared = true;
};
