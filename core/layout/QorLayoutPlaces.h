// QorLayoutPlaces.h - the place records a layout tool keeps in its arrays:
// nodes, cells and volumes, each with the id the tool hands to anchors and
// the parameters the tool computes the place from. Records compute nothing
// and check no ranges; their owning tool gives the parameters meaning.
#pragma once
#include <cstdint>

#include "QorImpObj.h"

/// Declares the filing and copying every record level overrides.
#define QOR_LAYOUT_PLACE_LEVEL(CLASS)                                                              \
  KYRX_DECLARE_MEMBERS(CLASS)                                                                      \
  static constexpr std::int16_t kCurrentVersion = 40;                                              \
  std::int16_t firstVersion() const override                                                       \
  {                                                                                                \
    return 1;                                                                                      \
  }                                                                                                \
  std::int16_t currentVersion() const override                                                     \
  {                                                                                                \
    return kCurrentVersion;                                                                        \
  }                                                                                                \
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;                                    \
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                     \
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                              \
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                     \
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

/// A node: a point with a frame, addressed by its id.
class QorLayoutNode : public QorImpObj {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutNode)
  std::uint32_t id() const { return mId; }
  /// Asserts write only when the id changes.
  Kymo::ErrorStatus setId(std::uint32_t id);

private:
  std::uint32_t mId = 0;
};

/// A node at a distance along a curve (for a grid: its U coordinate).
class QorLayoutCurveNode : public QorLayoutNode {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutCurveNode)
  double distance() const { return mDistance; }
  /// Asserts write only when the distance changes (exactly).
  Kymo::ErrorStatus setDistance(double distance);

private:
  double mDistance = 0.0;
};

class QorLayoutGrid2dNode : public QorLayoutCurveNode {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutGrid2dNode)
  double v() const { return mV; }
  /// Asserts write even for the same value.
  Kymo::ErrorStatus setV(double v);

private:
  double mV = 0.0;
};

class QorLayoutGrid3dNode : public QorLayoutGrid2dNode {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutGrid3dNode)
  double w() const { return mW; }
  Kymo::ErrorStatus setW(double w);

private:
  double mW = 0.0;
};

/// A planar cell, addressed by its id.
class QorLayoutCell : public QorImpObj {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutCell)
  std::uint32_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint32_t id);

private:
  std::uint32_t mId = 0;
};

/// A cell between U lines u and u + 1 and V lines v and v + 1.
class QorLayoutGrid2dCell : public QorLayoutCell {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutGrid2dCell)
  std::int32_t uIndex() const { return mU; }
  std::int32_t vIndex() const { return mV; }
  /// Each asserts write and answers the value set.
  std::int32_t setUIndex(std::int32_t index);
  std::int32_t setVIndex(std::int32_t index);

private:
  std::int32_t mU = 0;
  std::int32_t mV = 0;
};

/// A cell in the U-V (0), U-W (1) or V-W (2) plane at the line of the normal axis.
class QorLayoutGrid3dCell : public QorLayoutGrid2dCell {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutGrid3dCell)
  std::int32_t wIndex() const { return mW; }
  std::int32_t orientation() const { return mOrientation; }
  std::int32_t setWIndex(std::int32_t index);
  std::int32_t setOrientation(std::int32_t orientation);

private:
  std::int32_t mW = 0;
  std::int32_t mOrientation = 0;
};

/// A solid volume, addressed by its id.
class QorLayoutVolume : public QorImpObj {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutVolume)
  std::uint32_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint32_t id);

private:
  std::uint32_t mId = 0;
};

/// A volume between lines index and index + 1 on each axis.
class QorLayoutGrid3dVolume : public QorLayoutVolume {
public:
  QOR_LAYOUT_PLACE_LEVEL(QorLayoutGrid3dVolume)
  std::int32_t uIndex() const { return mU; }
  std::int32_t vIndex() const { return mV; }
  std::int32_t wIndex() const { return mW; }
  std::int32_t setUIndex(std::int32_t index);
  std::int32_t setVIndex(std::int32_t index);
  std::int32_t setWIndex(std::int32_t index);

private:
  std::int32_t mU = 0;
  std::int32_t mV = 0;
  std::int32_t mW = 0;
};
