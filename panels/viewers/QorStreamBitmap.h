// QorStreamBitmap.h - the two picture streams: the wireframe one, which
// projects every line that reaches it with its own camera, clips it to the
// view and rasterises it into a bitmap device in the current colour; and
// the filled one, a toolkit stream whose part an off-screen toolkit device
// renders with closed areas, shells and meshes filled.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorBitmapDevice.h"
#include "QorGeExtents.h"
#include "QorGsCamera.h"
#include "QorStreamKymo.h"
#include "QorStreamPVK.h"

class QorPvkPart;

class QorStreamBitmap : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamBitmap)
  /// No device and no camera: it draws nothing.
  QorStreamBitmap();
  /// A device of that size, a default camera, wireframe drawing.
  QorStreamBitmap(KyDbDatabase* database, int width, int height);
  ~QorStreamBitmap() override;

  QorBitmapDevice* device() const { return mDevice.get(); }
  /// Holds the device from now on; the one held before is the caller's.
  std::unique_ptr<QorBitmapDevice> setDevice(std::unique_ptr<QorBitmapDevice> device);
  QorGsCamera* camera() const { return mCamera.get(); }
  HBITMAP bitmapHandle() const { return mDevice ? mDevice->bitmapHandle() : nullptr; }
  void flush();

  /// Clears the picture to the host's background and aims the camera like
  /// the host's view of the stream's drawing, fitted into the picture.
  void begin();
  /// The camera from the host's view of the drawing: at the host's screen
  /// scale, or the host's view fitted into the viewport. eNullObjectId, the
  /// camera as it was, when the view can't be read (a view variable of the
  /// working drawing, or another drawing's active viewport record).
  Kymo::ErrorStatus setCameraFromView(KyDbDatabase* database, bool keepScreenScale);
  void addExtents(const QorGeExtents3d& extents);
  const QorGeExtents3d& extents() const { return mExtents; }
  /// Fits the extents with a margin of 3 pixels.
  Kymo::ErrorStatus zoomExtents();
  /// Shows the box of that size about the centre with a margin in pixels;
  /// nothing for a width or height of 0. eInvalidInput, with the message
  /// "Error while computing extents!", when the margin leaves no room.
  Kymo::ErrorStatus fit(const KyGePoint3d& center, double width, double height, double depth,
                        int margin);

  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;

private:
  std::unique_ptr<QorBitmapDevice> mDevice;
  std::unique_ptr<QorGsCamera> mCamera;
  QorGeExtents3d mExtents;
};

class QorStreamBitmapFilled : public QorStreamPVK {
public:
  KYRX_DECLARE_MEMBERS(QorStreamBitmapFilled)
  /// No device, no view and no part: it draws nothing.
  QorStreamBitmapFilled();
  /// An off-screen device of that size and a part of its own; wireframe
  /// until the fill type asks for faces.
  QorStreamBitmapFilled(KyDbDatabase* database, int width, int height);
  ~QorStreamBitmapFilled() override;

  void setBackgroundColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  /// A new view on the device showing the part, emptied, aimed like the
  /// host's view of the stream's drawing fitted into the picture.
  void prepareView();
  /// Brings the geometry up to date and paints the picture.
  void render();
  PVK_Device* device() const { return mDevice; }
  PVK_View* view() const { return mView; }
  QorPvkPart* part() const { return mPart; }

  /// With fill type 1 a closed outline (kinds 2, 3 and 4) is a filled face;
  /// otherwise its segments are lines.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  /// A filled face, or its visible edges as lines.
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override;
  /// One host hatch per outer ring, with the holes directly inside it; a
  /// pattern laid in the object's own coordinates starts at a fixed point
  /// of the object's plane, so that it stays put as the object moves.
  void hatchProfileInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                         const QorGeProfile& profile) override;

private:
  bool fills() const { return currentFillType() == kKyGiFillAlways; }

  PVK_Device* mDevice = nullptr;
  PVK_View* mView = nullptr;
  QorPvkPart* mPart = nullptr;
  PVK_Color mBackground;
};
