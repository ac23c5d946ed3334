// KyGiDrawable.h - what draws and what it draws with: the drawable, its
// sub-entity traits, the draw context (world and viewport), the context
// object and the viewport. All abstract, in the host's slot order, because
// drawing code implements them as well as the host.
#pragma once
#include <cstdint>

#include "KyGiGeometry.h"

class KyDbDatabase;
class KyDbEntity;
class KyGsNode;

/// Attributes of what is drawn next. Setters change the current value until
/// the next change; getters answer it.
class KyGiSubEntityTraits : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiSubEntityTraits)
  virtual void setColor(std::uint16_t colorIndex) = 0;
  virtual void setTrueColor(const KyCmEntityColor& color) = 0;
  virtual void setLayer(KyDbObjectId layer) = 0;
  virtual void setLineType(KyDbObjectId linetype) = 0;
  virtual void setSelectionMarker(std::intptr_t marker) = 0;
  virtual void setFillType(KyGiFillType fill) = 0;
  virtual void setLineWeight(KyDb::LineWeight weight) = 0;
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  virtual void setThickness(double thickness) = 0;
  virtual void setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id = {}) = 0;
  /// Materials are ignored unless a traits class keeps them.
  virtual void setMaterial(KyDbObjectId) {}
  /// Mappers are ignored unless a traits class keeps them.
  virtual void setMapper(const KyGiMapper*) {}
  virtual std::uint16_t color() const = 0;
  virtual KyCmEntityColor trueColor() const = 0;
  virtual KyDbObjectId layerId() const = 0;
  virtual KyDbObjectId lineTypeId() const = 0;
  virtual KyGiFillType fillType() const = 0;
  virtual KyDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  /// The type, and the id through the argument.
  virtual KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId& id) const = 0;
  virtual KyDbObjectId materialId() const { return {}; }
  virtual const KyGiMapper* mapper() const { return nullptr; }
};

/// The traits a drawable's `setAttributes` receives.
class KyGiDrawableTraits : public KyGiSubEntityTraits {
public:
  KYRX_DECLARE_MEMBERS(KyGiDrawableTraits)
  /// Takes layer, colour, linetype, its scale, lineweight and plot style of the entity.
  virtual void setupForEntity(const KyDbEntity* entity);
};

/// Facts about the drawing session.
class KyGiContext : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiContext)
  /// Drawing for a PostScript-style output; false by default.
  virtual bool isPsOut() const { return false; }
  virtual bool isPlotGeneration() const = 0;
  virtual KyDbDatabase* database() const = 0;
  /// Clip boundaries are being drawn rather than applied; false by default.
  virtual bool isBoundaryClipping() const { return false; }
  /// Asks the host not to use its fast drag display; nothing by default.
  virtual void disableFastMoveDrag() const {}
  /// Drawing nested inside another drawable; false by default.
  virtual bool isNesting() const { return false; }
  /// Tells the host that the drawable being drawn could not be drawn, and
  /// why; the first reason of a drawable counts. Ignored by default.
  virtual void noteNotDrawn(const char*) const {}
};

/// The viewport of a viewport draw. Eye coordinates look down their -z axis
/// from the camera.
class KyGiViewport : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiViewport)
  virtual void getModelToEyeTransform(KyGeMatrix3d& matrix) const = 0;
  virtual void getEyeToModelTransform(KyGeMatrix3d& matrix) const = 0;
  virtual void getWorldToEyeTransform(KyGeMatrix3d& matrix) const = 0;
  virtual void getEyeToWorldTransform(KyGeMatrix3d& matrix) const = 0;
  virtual bool isPerspective() const = 0;
  /// Maps an eye point through the perspective; false when there is none.
  virtual bool doPerspective(KyGePoint3d& point) const = 0;
  virtual bool doInversePerspective(KyGePoint3d& point) const = 0;
  /// Pixels per drawing unit in x and y at the point.
  virtual void getNumPixelsInUnitSquare(const KyGePoint3d& point, KyGePoint2d& pixels,
                                        bool includePerspective = true) const = 0;
  virtual void getCameraLocation(KyGePoint3d& location) const = 0;
  virtual void getCameraTarget(KyGePoint3d& target) const = 0;
  virtual void getCameraUpVector(KyGeVector3d& up) const = 0;
  virtual std::uint32_t viewportId() const = 0;
  /// The host's viewport number (the one its current-viewport variable uses).
  virtual std::int16_t windowId() const = 0;
  virtual void getViewportDcCorners(KyGePoint2d& lowerLeft, KyGePoint2d& upperRight) const = 0;
  /// False when the viewport has neither front nor back clipping.
  virtual bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double& front,
                                         double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;
};

/// What world and viewport draws share.
class KyGiCommonDraw : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiCommonDraw)
  virtual KyGiRegenType regenType() const = 0;
  /// True when the user interrupted: the drawable should stop.
  virtual bool regenAbort() const = 0;
  virtual KyGiSubEntityTraits& subEntityTraits() const = 0;
  virtual KyGiGeometry* rawGeometry() const = 0;
  virtual bool isDragging() const = 0;
  /// The largest allowed distance of a tessellation from the true curve near the point.
  virtual double deviation(KyGiDeviationType type, const KyGePoint3d& point) const = 0;
  virtual std::uint32_t numberOfIsolines() const = 0;
  virtual KyGiContext* context() = 0;
};

class KyGiWorldDraw : public KyGiCommonDraw {
public:
  KYRX_DECLARE_MEMBERS(KyGiWorldDraw)
  virtual KyGiWorldGeometry& geometry() const = 0;
};

class KyGiViewportDraw : public KyGiCommonDraw {
public:
  KYRX_DECLARE_MEMBERS(KyGiViewportDraw)
  virtual KyGiViewport& viewport() const = 0;
  virtual KyGiViewportGeometry& geometry() const = 0;
  virtual std::uint32_t sequenceNumber() const = 0;
  virtual bool isValidId(std::uint32_t id) const = 0;
  virtual KyDbObjectId viewportObjectId() const = 0;
};

/// Something that draws itself through the graphics interfaces.
class KyGiDrawable : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyGiDrawable)
  /// Attribute bits the drawable answers with `setAttributes`.
  enum SetAttributesFlags : std::uint32_t {
    kDrawableNone = 0,
    kDrawableIsAnEntity = 1,
    kDrawableUsesNesting = 8,
    kDrawableIsCompoundObject = 16,
  };
  /// Sets its traits; answers its attribute bits.
  virtual std::uint32_t setAttributes(KyGiDrawableTraits* traits) = 0;
  /// Draws what is the same in every view; false asks for `viewportDraw` too.
  virtual bool worldDraw(KyGiWorldDraw* worldDraw) = 0;
  virtual void viewportDraw(KyGiViewportDraw*) {}
  virtual bool isPersistent() const = 0;
  virtual KyDbObjectId id() const = 0;
  virtual void setGsNode(KyGsNode*) {}
  virtual KyGsNode* gsNode() const { return nullptr; }
  /// Bits telling the host what the viewport drawing depends on; none by default.
  virtual std::uint32_t viewportDrawLogicalFlags(KyGiViewportDraw*) { return 0; }
};

/// Registers the graphics-interface classes (idempotent; runs when the library loads).
void kygiInitClasses();
