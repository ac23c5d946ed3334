// QorStreamSaveAsProxy.h - the stream that draws an object's proxy
// graphics while the host saves it to an older format.
#pragma once
#include "QorStreamKyGi.h"

/// Draws into the host's world draw of a save with the plainer attributes
/// proxy graphics keep (layer, linetype, colour index, fill); layers that
/// are frozen or off are drawn too, polylines go in their plainest form.
class QorStreamSaveAsProxy : public QorStreamKyGi {
public:
  KYRX_DECLARE_MEMBERS(QorStreamSaveAsProxy)
  QorStreamSaveAsProxy() = default;
  QorStreamSaveAsProxy(KyDbDatabase* database, KyGiWorldDraw* worldDraw, int saveType);

  int saveType() const { return mSaveType; }
  /// Closed lists of two or more points as polygons, others as polylines.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  /// Taken apart here, never handed to the host whole.
  void plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                      std::uint32_t segmentCount) override;
  bool handlesThickness() const override { return false; }
  bool usesRenderMaterials() const override { return false; }
  int applyTraits() override;

private:
  int mSaveType = 0;
};
