// QorStreamKymo.h - the output stream every object of the family draws
// into: attribute and transform stacks, geometry entry points, and the
// primitives a sink overrides.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormixValues.h"
#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeScale3d.h"
#include "KyGeVector3d.h"
#include "KyGiData.h"
#include "KyRxObject.h"
#include "QorStreamStack.h"

class KyDbBlockReference;
class KyDbAttributeDefinition;
class KyDbBlockTableRecord;
class KyDbDatabase;
class KyDbEntity;
class KyDbObject;
class KyDbPolyline;
class KyGeBoundBlock3d;
class KyGeCircArc2d;
class KyGeCircArc3d;
class KyGeCurve2d;
class KyGeCurve3d;
class KyGeEllipArc2d;
class KyGeEllipArc3d;
class KyGeLineSeg2d;
class KyGeLineSeg3d;
class KyGiDrawable;
namespace Formix {
class Body;
}
class QorDbDispProps;
class QorDbDispPropsMaterial;
class QorDbDispRep;
class QorDbDispRepConfig;
class QorDbDispRepSet;
class QorDbMaterialDef;
class QorDispCompEnt;
class QorDispCompHatch;
class QorGeProfile;
class KyDbHatch;
class QorDrawBody;
class QorBodyHatcher;
class QorBodyRenderer;
class QorStreamColorToPropsMap;
class QorClipMask;
class QorImpMaskProfile;
class QorShxFontData;

/// What a point list passed through a stream stands for.
enum QorPointListKind : int {
  kQorPointsPlain = 0,
  kQorPointsSegments = 1,
  kQorPointsCircArc = 2,
  kQorPointsEllipArc = 3,
  kQorPointsArea = 4,
};

/// The module-wide switch under which host hatches drawn by a stream get
/// selection marker 1 and keep their own markers; off at load.
bool qorHatchSelectionMarkers();
void qorSetHatchSelectionMarkers(bool on);

/// The indices into a mesh's edge data of a cell's four edges, in the order
/// of its corners (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c): a mesh
/// lists its row edges first, then its column edges column by column.
std::array<std::size_t, 4> qorMeshCellEdges(std::uint32_t rows, std::uint32_t columns,
                                            std::uint32_t r, std::uint32_t c);

/// Draw modes of the draw-mode stack.
enum QorStreamDrawMode : int { kQorDrawWireframe = 0, kQorDrawShaded = 1 };

/// The output stream: an abstract drawing sink. Objects push their
/// properties and transforms, emit geometry and pop what they pushed; the
/// stream resolves properties when pushed, applies the model transform and
/// reduces geometry to primitives, in the end to `linePrimitive`.
class QorStreamKymo : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorStreamKymo)
  QorStreamKymo();
  explicit QorStreamKymo(KyDbDatabase* database);
  ~QorStreamKymo() override;
  QorStreamKymo(const QorStreamKymo&) = delete;
  QorStreamKymo& operator=(const QorStreamKymo&) = delete;

  /// Empties the stacks for another use (display-representation, material
  /// and body-colour-mode stacks stay), back to the state after construction.
  void reset();
  KyDbDatabase* database() const { return mDatabase; }
  /// Sets the database (the UCS angle cache is kept).
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }

  bool skipOffLayers() const { return mSkipOffLayers; }
  bool setSkipOffLayers(bool on) { return mSkipOffLayers = on; }
  bool skipFrozenLayers() const { return mSkipFrozenLayers; }
  bool setSkipFrozenLayers(bool on) { return mSkipFrozenLayers = on; }
  bool resolveByBlock() const { return mResolveByBlock; }
  bool setResolveByBlock(bool on) { return mResolveByBlock = on; }
  bool resolveByLayer() const { return mResolveByLayer; }
  bool setResolveByLayerColors(bool on) { return mResolveByLayer = on; }
  bool familyGeometry() const { return mFamilyGeometry; }
  bool setFamilyGeometry(bool on) { return mFamilyGeometry = on; }

  // Current values: the top of each stack, else its default.
  KyDbObjectId currentLayer() const;
  KyCmColor currentColor() const;
  std::uint16_t currentColorIndex() const;
  KyDbObjectId currentLinetype() const;
  int currentLineWeight() const { return mLineWeights.topOr(0); }
  double currentLinetypeScale() const { return mLinetypeScales.topOr(1.0); }
  /// The plot-style type; the id through the argument when one was pushed.
  int currentPlotStyle(KyDbObjectId& id) const;
  int currentFillType() const { return mFillTypes.topOr(kKyGiFillNever); }
  int shadeMode() const { return mDrawModes.topOr(kQorDrawWireframe); }
  int edgeColorMode() const { return mEdgeColorModes.topOr(0); }
  int faceColorMode() const { return mFaceColorModes.topOr(0); }
  std::intptr_t currentSelectionMarker() const { return mMarkers.topOr(0); }
  const KyDbObject* currentObject() const { return mObjects.topOr(nullptr); }
  bool isBeingDrawn(const KyDbObject* object) const { return mObjects.contains(object); }
  std::size_t objectDepth() const { return mObjects.size(); }
  QorDbDispRepConfig* currentDisplayConfiguration() const { return mConfigs.topOr(nullptr); }
  QorDbDispRepSet* currentDisplayRepSet() const { return mRepSets.topOr(nullptr); }
  QorDbDispRep* currentDisplayRep() const { return mReps.topOr(nullptr); }
  QorDbMaterialDef* currentMaterial() const { return mMaterials.topOr(nullptr); }
  QorDbDispRep* currentMaterialDisplayRep() const { return mMaterialReps.topOr(nullptr); }

  // Transforms.
  const KyGeMatrix3d& modelTransform() const { return mModel.current(); }
  const KyGeMatrix3d& inverseModelTransform() const { return mModel.inverse(); }
  const KyGeMatrix3d& modelToEyeTransform() const { return mModelToEye.current(); }
  const KyGeMatrix3d& inverseModelToEyeTransform() const { return mModelToEye.inverse(); }
  const KyGeMatrix3d& mappingTransform() const { return mMapping.current(); }
  const KyGeMatrix3d& inverseMappingTransform() const { return mMapping.inverse(); }
  bool isTransformActive() const { return mTransformActive; }
  bool isTransformScaled() const { return mTransformScaled; }
  bool isTransformUniformlyScaled() const { return mTransformUniform; }
  const KyGeScale3d& transformScale() const { return mTransformScale; }

  double thickness() const { return mThickness; }
  void setThickness(double thickness) { mThickness = thickness; }
  bool silhouetteMode() const { return mSilhouetteMode; }
  void setSilhouetteMode(bool on) { mSilhouetteMode = on; }
  std::uint16_t faceAttributeMask() const { return mFaceAttributeMask; }
  std::uint16_t setFaceAttributeMask(std::uint16_t mask) { return mFaceAttributeMask = mask; }
  int mappedOutputTag() const { return mMappedOutputTag; }
  void setMappedOutputTag(int tag) { mMappedOutputTag = tag; }
  const KyDbBlockReference* currentBlockReference() const { return mBlockReference; }
  /// By the drawing's attribute display: none, those not invisible, or all.
  bool isAttributeVisible(const KyDbEntity* attribute) const;
  double ucsRotationAngle();

  // Geometry entry points: the model transform applies, then a primitive.
  virtual void draw(KyGiDrawable* drawable);
  virtual void curve2d(const KyGeCurve2d* curve);
  virtual void curve3d(const KyGeCurve3d* curve);
  virtual void line2d(const KyGePoint2d& from, const KyGePoint2d& to);
  /// With parameters, one line per pair of them.
  virtual void lineSeg2d(const KyGeLineSeg2d& segment, const std::vector<double>* params = nullptr);
  virtual void ellipArc2d(const KyGeEllipArc2d& arc);
  virtual void circArc2d(const KyGeCircArc2d& arc);
  virtual void polygonWithEdges(const KyGePoint3d* points, const std::uint8_t* visibility,
                                std::uint32_t count);
  virtual void line3d(const KyGePoint3d& from, const KyGePoint3d& to);
  virtual void polyline3d(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                          const KyGeVector3d* normal);
  virtual void pointArray(const std::vector<KyGePoint3d>& points, bool closed, int kind);
  virtual void lineSeg3d(const KyGeLineSeg3d& segment, const std::vector<double>* params = nullptr);
  /// The box's twelve edges, as `line3d` draws them.
  virtual void boundBlock(const KyGeBoundBlock3d& box);
  virtual void ellipArc3d(const KyGeEllipArc3d& arc);
  virtual void circArc3d(const KyGeCircArc3d& arc);
  /// Draws a host entity (family entities through the display system).
  virtual void drawEntity(const KyDbEntity* entity, bool pushProperties);
  /// True when the entity's layer (layer 0 taken from what it is drawn
  /// within) is off, frozen or not plotted for this stream, so that the
  /// layer filters of `drawEntity` leave it out.
  bool skipsEntityLayer(const KyDbEntity* entity) const;
  /// The block's entities, then the visible attributes among the extras.
  virtual void drawBlock(const KyDbBlockTableRecord* block,
                         const std::vector<const KyDbEntity*>& extraEntities);
  virtual void drawBlockForReference(const KyDbBlockTableRecord* block,
                                     const KyDbBlockReference* reference);

  // The calls of the host's world geometry.
  virtual void circleThrough3Points(const KyGePoint3d& a, const KyGePoint3d& b,
                                    const KyGePoint3d& c);
  virtual void circle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal);
  virtual void circularArcThrough3Points(const KyGePoint3d& start, const KyGePoint3d& point,
                                         const KyGePoint3d& end, KyGiArcType arcType);
  virtual void circularArc(const KyGePoint3d& center, double radius, const KyGeVector3d& normal,
                           const KyGeVector3d& startVector, double sweep, KyGiArcType arcType);
  virtual void polyline(std::uint32_t count, const KyGePoint3d* points,
                        const KyGeVector3d* normal = nullptr, std::intptr_t marker = -1);
  virtual void polygon(std::uint32_t count, const KyGePoint3d* points);
  virtual void mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                    const KyGiEdgeData* edgeData = nullptr, const KyGiFaceData* faceData = nullptr,
                    const KyGiVertexData* vertexData = nullptr);
  virtual void shell(std::uint32_t vertexCount, const KyGePoint3d* points,
                     std::uint32_t faceListSize, const std::int32_t* faceList,
                     const KyGiEdgeData* edgeData = nullptr, const KyGiFaceData* faceData = nullptr,
                     const KyGiVertexData* vertexData = nullptr);
  virtual void text(const KyGePoint3d& position, const KyGeVector3d& normal,
                    const KyGeVector3d& direction, const char* message, std::int32_t length,
                    bool raw, const KyGiTextStyle& style);
  virtual void textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                              const KyGeVector3d& direction, double height, double width,
                              double oblique, const char* message);
  virtual void xline(const KyGePoint3d& first, const KyGePoint3d& second);
  virtual void ray(const KyGePoint3d& base, const KyGePoint3d& through);
  virtual void pline(const KyDbPolyline& polyline, std::uint32_t fromIndex = 0,
                     std::uint32_t segmentCount = 0);
  virtual void shell3d(std::uint32_t vertexCount, const KyGePoint3d* points,
                       std::uint32_t faceListSize, const std::int32_t* faceList,
                       const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                       const KyGiVertexData* vertexData);
  virtual void text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
                      const KyGeVector3d& direction, const char* message, std::int32_t length,
                      bool raw, const KyGiTextStyle& style);
  virtual void mesh3d(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData);
  virtual void pline3d(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                       std::uint32_t segmentCount);
  /// A solid in the stream's current coordinates: moved by the model
  /// transform, then drawn as the body display mode says. A modeller
  /// failure is reported and draws nothing of the body.
  virtual void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors);
  /// A body already where it is drawn: hidden-line (modes 2 and 3, in a
  /// viewport), faces and smooth edges (mode 8), else by the draw mode:
  /// shaded faces or wireframe edges.
  virtual void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors);
  /// Whether `body` may draw a body under a rigid model transform without
  /// a moved copy: only a stream that keeps this class's `drawBody` (which
  /// is then not called for such a body) answers true.
  virtual bool drawsBodiesInPlace() const { return false; }

  // Hatching. The plain operations build a host hatch from the component's
  // pattern and draw it; the matrix places and turns the pattern. A pattern
  // too dense to draw prints why and draws nothing.
  /// The outline's points lie in the matrix's coordinates.
  virtual void hatchOutline(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                            std::uint32_t count, const KyGePoint3d* points, const double* bulges);
  /// The profile lies in the stream's coordinates; rings of fewer than two
  /// segments are left out. A solid fill goes to `fillProfile`.
  virtual void hatchProfile(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                            const QorGeProfile& profile);
  /// The same with the entity's coordinate system as the matrix.
  virtual void hatchOutlineInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                 std::uint32_t count, const KyGePoint3d* points,
                                 const double* bulges);
  virtual void hatchProfileInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                 const QorGeProfile& profile);
  /// One solid hatch per outer ring with the holes inside it.
  void fillProfile(const QorDispCompHatch* component, const QorGeProfile& profile);
  // With a component: nothing when it is invisible; its properties pushed
  // around the plain operation; the material's surface hatch instead when
  // the component takes it from its material.
  void hatchOutlineWithComponent(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                                 KyDbObjectId material, std::uint32_t count,
                                 const KyGePoint3d* points, const double* bulges);
  void hatchProfileWithComponent(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                                 KyDbObjectId material, const QorGeProfile& profile);
  void hatchOutlineInEcsWithComponent(const KyDbEntity& entity, const QorDispCompHatch* component,
                                      KyDbObjectId material, std::uint32_t count,
                                      const KyGePoint3d* points, const double* bulges);
  void hatchProfileInEcsWithComponent(const KyDbEntity& entity, const QorDispCompHatch* component,
                                      KyDbObjectId material, const QorGeProfile& profile);

  // Primitives: what a sink overrides. The base reduces each to simpler ones.
  virtual void ellipArcPrimitive(const KyGeEllipArc3d& arc);
  virtual void circArcPrimitive(const KyGeCircArc3d& arc);
  virtual void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                std::uint32_t count);
  virtual void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                 int kind, const KyGeVector3d* normal);
  /// The one primitive every stream must output.
  virtual void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) = 0;
  virtual void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                              std::uint32_t faceListSize, const std::int32_t* faceList,
                              const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                              const KyGiVertexData* vertexData);
  virtual void textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                             const KyGeVector3d& direction, const char* message,
                             std::int32_t length, bool raw, const KyGiTextStyle& style);
  virtual void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                             const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                             const KyGiVertexData* vertexData);
  virtual void plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                              std::uint32_t segmentCount);
  virtual void xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second);
  virtual void rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through);
  /// The body's edges as lines: smooth ones, in silhouette mode, only where
  /// their faces turn from the viewer; none between two faces a cut made.
  virtual void bodyEdgesPrimitive(const Formix::Body& body);
  /// The sink bodies are triangulated into, made on first use.
  QorDrawBody& bodySink();

  // Properties: pushes resolve by-block and by-layer values when pushed.
  virtual void pushEntityProperties(const KyDbEntity* entity);
  /// A component's layer, colour, linetype, lineweight, linetype scale and
  /// plot style, what it leaves unset taken by block (layer 0).
  virtual void pushComponentProperties(const QorDispCompEnt* component);
  /// Pops layer, colour, linetype, linetype scale, lineweight and plot style.
  virtual void popProperties();
  /// False for an invisible component and for one whose layer the stream skips
  /// (layer 0 is always drawn); a null component is drawable.
  virtual bool isComponentDrawable(const QorDispCompEnt* component) const;
  virtual void pushLayer(KyDbObjectId layer);
  virtual void popLayer() { mLayers.pop(); }
  virtual bool drawsHatching() const { return true; }
  virtual bool wantsMappedOutput() const { return true; }
  virtual bool isPerspective() const { return false; }
  virtual void pushColor(const KyCmColor& color);
  virtual void pushColorIndex(std::uint16_t index);
  virtual void popColor() { mColors.pop(); }
  virtual void pushLinetype(KyDbObjectId linetype);
  virtual void popLinetype() { mLinetypes.pop(); }
  virtual void pushFillType(int fill) { mFillTypes.push(fill); }
  virtual void popFillType() { mFillTypes.pop(); }
  virtual void pushShadeMode(int mode) { mDrawModes.push(mode); }
  virtual void popShadeMode() { mDrawModes.pop(); }
  virtual void pushEdgeColorMode(int mode) { mEdgeColorModes.push(mode); }
  virtual void popEdgeColorMode() { mEdgeColorModes.pop(); }
  virtual void pushFaceColorMode(int mode) { mFaceColorModes.push(mode); }
  virtual void popFaceColorMode() { mFaceColorModes.pop(); }
  /// Answers whether the marker was taken (a derived stream may say more).
  virtual bool pushSelectionMarker(std::intptr_t marker) { return mMarkers.push(marker); }
  virtual void popSelectionMarker() { mMarkers.pop(); }
  virtual void pushObject(const KyDbObject* object) { mObjects.push(object); }
  virtual void popObject() { mObjects.pop(); }
  /// Pushes the configuration, the set it chooses for the view direction
  /// (open for read; null, traced, when it doesn't open) and the direction
  /// to draw with. eNullObjectId, nothing pushed, for no configuration: only
  /// a successful enter is left.
  virtual Kymo::ErrorStatus enterDisplayConfiguration(QorDbDispRepConfig* configuration);
  /// Pops what entering pushed and closes the set.
  virtual void leaveDisplayConfiguration();
  /// A null configuration is not pushed.
  virtual int pushDisplayConfiguration(QorDbDispRepConfig* configuration);
  virtual void popDisplayConfiguration();
  /// Pushes the set (null too); answers the cut test.
  virtual bool pushDisplayRepSet(QorDbDispRepSet* set);
  virtual bool popDisplayRepSet();
  virtual void pushDisplayRep(QorDbDispRep* rep) { mReps.push(rep); }
  virtual void popDisplayRep() { mReps.pop(); }
  /// Answers the index of the pushed copy.
  virtual int pushViewDirection(const KyGeVector3d& direction);
  virtual void popViewDirection() { mViewDirections.pop(); }
  virtual void viewDirection(KyGeVector3d& direction) const;
  /// Masks are in force and no body cut is possible.
  virtual bool isClipping() const { return !mClipProfiles.empty() && !cutsBodies(); }
  /// The stack takes the mask; its plane follows the model transform in force.
  /// A null mask is refused, but still paired with the next pop.
  virtual void pushClipProfile(std::unique_ptr<QorImpMaskProfile> mask);
  /// Takes back the last push: deletes its mask; nothing on an empty stack.
  virtual void popClipProfile();
  /// No mask on the stack clips the point away.
  bool isPointVisible(const KyGePoint3d& point) const;
  /// Appends the segment's points where the profiles of the masks whose
  /// plane holds it cross it, in order, both ends included.
  void splitAtClipProfiles(const KyGePoint3d& a, const KyGePoint3d& b,
                           std::vector<KyGePoint3d>& out);
  /// The same for each segment of a point list (the closing one too).
  void splitPolylineAtClipProfiles(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                   std::vector<KyGePoint3d>& out);
  /// Draws the runs of segments whose midpoints no mask removes.
  void drawVisibleRuns(const std::vector<KyGePoint3d>& points);
  /// Draws the pieces of the arc between its crossings with the masks'
  /// profiles that the masks let through.
  void clipCircularArc(const KyGeCircArc3d& arc);
  /// Draws the face at `faceIndex` with its holes, less what the masks in its
  /// plane take away, every edge invisible; answers the next face's index.
  /// A keep-inside mask keeps the part of the face within it, as it does for
  /// lines: an external reference's clip boundary is such a mask, and must
  /// show the referenced drawing's faces inside the boundary, not outside it
  /// (QorStreamClipTest.FilledFacesLoseWhatTheMasksTakeAway).
  std::uint32_t clipShellFace(std::uint32_t faceIndex, std::uint32_t vertexCount,
                              const KyGePoint3d* points, std::uint32_t faceListSize,
                              const std::int32_t* faceList, const KyGiFaceData* faceData,
                              const KyGiVertexData* vertexData);
  /// Each cell as a four-vertex shell through `shell3d`, with the flags of its
  /// edges (row edges first, then column edges column by column).
  void clipMesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                const KyGiEdgeData* edgeData);
  virtual bool cutsBodies() const { return mCutTest && !mCutting; }
  /// A caller that cuts bodies itself keeps the configuration's cut away.
  void setCutUnderWay(bool on) { mCutting = on; }
  /// The cut volume of the set on top under the configuration on top, made
  /// once per push of either; null when nothing is cut away.
  const Formix::Body* cutVolume();
  /// Draws the pieces of the point list that lie in the cut volume.
  void cutPolyline(const KyGePoint3d* points, std::uint32_t count, bool closed,
                   const KyGeVector3d* normal);
  /// Draws the polygon whole when one of its vertices lies in the cut
  /// volume's box, else nothing: faces are culled, not cut.
  void cutPolygon(const KyGePoint3d* points, std::uint32_t count, const std::uint8_t* visibility);
  /// Refuses (eInvalidInput) singular and non-finite matrices; the matching
  /// pop stays paired.
  virtual Kymo::ErrorStatus pushModelTransform(const KyGeMatrix3d& matrix);
  virtual void popModelTransform();
  virtual void pushLineWeight(int weight);
  virtual void popLineWeight() { mLineWeights.pop(); }
  virtual void pushLinetypeScale(double scale) { mLinetypeScales.push(scale); }
  virtual void popLinetypeScale() { mLinetypeScales.pop(); }
  virtual void pushPlotStyle(int type, KyDbObjectId id);
  virtual void popPlotStyle();
  virtual void pushMaterialDisplayRep(QorDbDispRep* rep) { mMaterialReps.push(rep); }
  virtual void popMaterialDisplayRep() { mMaterialReps.pop(); }
  virtual void pushMaterial(QorDbMaterialDef* material) { mMaterials.push(material); }
  /// Opens the material for read and pushes it; null, pushed all the same so
  /// that its pop stays paired, when it doesn't open.
  virtual QorDbMaterialDef* pushMaterialId(KyDbObjectId id);
  /// With close, the material on top is closed first (a null one is not).
  virtual void popMaterial(bool close = false);
  /// The current material's display properties under the current material
  /// display representation: those its override names, else the
  /// representation's default ones. Open for read (the caller closes them);
  /// null without either, or when they don't open.
  QorDbDispProps* materialDisplayProps() const;
  virtual Kymo::ErrorStatus pushMappingTransform(const KyGeMatrix3d& matrix);
  virtual void popMappingTransform() { mMapping.pop(); }
  virtual Kymo::ErrorStatus pushModelToEyeTransform(const KyGeMatrix3d& matrix);
  virtual void popModelToEyeTransform() { mModelToEye.pop(); }

  // Queries about the drawing the stream serves.
  virtual int regenType() const { return shadeMode() == kQorDrawShaded ? 3 : 2; }
  /// Block drawing stops when this turns true.
  virtual bool regenAbort() const { return false; }
  virtual double deviation(KyGiDeviationType type, const KyGePoint3d& point) const;
  virtual std::uint32_t numberOfIsolines() const;
  virtual bool isDragging() const { return false; }
  /// Components and entities on layers that do not plot are skipped when true.
  virtual bool isPlotGeneration() const { return false; }
  /// The chord deviation with which circles and arcs are sampled.
  virtual double circleDeviation(const KyGePoint3d&) const { return 0.5; }
  virtual double facetDeviation(const KyGePoint3d&) const { return 1.0; }
  /// A mask (keep inside) from the boundary's points in its plane.
  virtual void pushClipBoundary(const KyGiClipBoundary* boundary);
  virtual void popClipBoundary();
  virtual bool drawsAuxiliaryGraphics() const { return true; }
  virtual bool collectsSolids() const { return false; }
  virtual bool hasRenderTraits() const { return false; }
  virtual void setRenderTraitsOwnerName(const char*, const char*) {}
  virtual void setRenderTraitsBlockName(const char*, const char*) {}
  virtual void setDrawingMaterialBody(bool) {}
  virtual int bodyDisplayMode() const { return shadeMode() == kQorDrawShaded ? 8 : 1; }
  /// Whether the sink applies thickness to curves itself.
  virtual bool handlesThickness() const { return false; }

  // Helpers of the entry points and derived streams. The primitive flag
  // sends the pieces to the primitives, else back through the entry points.
  void sampleCurve(const KyGeCurve3d& curve);
  void extrudeCircle(const KyGeCircArc3d& circle);
  void extrudeArc(const KyGeCircArc3d& arc);
  void meshAllEdgesVisible(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                           bool primitive);
  void drawLightweightPolyline(const KyDbPolyline& polyline, std::uint32_t first,
                               std::uint32_t count, bool primitive);
  void explodeText(const KyGePoint3d& position, const KyGeVector3d& normal,
                   const KyGeVector3d& direction, const char* message, std::int32_t length,
                   bool raw, const KyGiTextStyle& style, bool primitive);
  void shellFaces(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
                  const std::int32_t* faceList, const KyGiEdgeData* edgeData, bool primitive);
  /// The segment standing for a construction line through a and b; false
  /// (nothing to draw) when the points coincide.
  bool extendToModelSize(const KyGePoint3d& a, const KyGePoint3d& b, KyGePoint3d& outA,
                         KyGePoint3d& outB) const;

protected:
  /// The values a host draw context starts with, put straight on the stacks
  /// (nothing resolved), as what encloses everything drawn into it.
  struct Seed {
    KyDbObjectId layer;
    KyCmColor color;
    KyDbObjectId linetype;
    int fill = kKyGiFillNever;
    int lineWeight = 0;
    double linetypeScale = 1.0;
    int plotStyleType = KyDb::kPlotStyleNameIsDictDefault;
    KyDbObjectId plotStyle;
    std::intptr_t marker = 1;
  };
  void seed(const Seed& values);
  /// A viewport's camera, for hidden-line bodies; false without a viewport.
  virtual bool viewportCamera(KyGePoint3d& location, KyGePoint3d& target, KyGeVector3d& up) const;
  /// The view direction last pushed; false when none is.
  bool pushedViewDirection(KyGeVector3d& direction) const;
  /// The values the first pushes put on the property stacks (those of the
  /// object drawn first); empty where nothing was pushed.
  struct FirstPushed {
    std::optional<KyDbObjectId> layer;
    std::optional<KyCmColor> color;
    std::optional<KyDbObjectId> linetype;
    std::optional<int> lineWeight;
    std::optional<double> linetypeScale;
  };
  FirstPushed firstPushed() const;
  /// Face pieces moved by the placement as they are handed out, when given.
  void triangulateBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors,
                       bool smoothEdges, const KyGeMatrix3d* placement = nullptr);
  /// The body's edges (see `bodyEdgesPrimitive`), moved by the placement when given.
  void drawBodyEdges(const Formix::Body& body, const KyGeMatrix3d* placement);
  /// The body drawn where the rigid model transform puts it, its faces or
  /// edges moved as they are handed out, so no moved copy is made; false
  /// where the display mode needs the moved body itself (hidden lines).
  bool drawBodyInPlace(const Formix::Body& body, const QorStreamColorToPropsMap* colors);
  /// Runs the plain hatch operation with the component or its material's.
  void hatchWithComponent(const QorDispCompHatch* component, KyDbObjectId material,
                          const std::function<void(const QorDispCompHatch*)>& plain);
  /// Evaluates the hatch and draws it under the transform; too dense: the
  /// message, nothing drawn.
  void drawEvaluatedHatch(const KyDbHatch& hatch, const KyGeMatrix3d& placement);
  /// The points moved by the model transform into the scratch buffer.
  const KyGePoint3d* transformed(const KyGePoint3d* points, std::uint32_t count);

private:
  void updateTransformFlags();
  KyDbDatabase* databaseOrWorking() const;
  /// The layer enclosing the object whose properties are being pushed.
  KyDbObjectId enclosingLayer() const;
  bool isLayerZero(KyDbObjectId layer) const;
  bool skipsLayer(KyDbObjectId layer) const;
  void pushResolvedColor(const KyCmColor& color);
  /// The shell's visible edges, each through `line3d`.
  void shellEdges(const KyGePoint3d* points, std::uint32_t faceListSize,
                  const std::int32_t* faceList, const KyGiEdgeData* edgeData);
  /// A closed point list as a one-face shell through `shell3d`.
  void oneFaceShell(const KyGePoint3d* points, std::uint32_t count, const std::uint8_t* visibility);
  /// No mask whose plane holds the piece's ends takes its middle away.
  bool keepsPiece(const KyGePoint3d& start, const KyGePoint3d& middle,
                  const KyGePoint3d& end) const;
  /// Splits the segment at the masks and draws its visible runs.
  void clipSegment(const KyGePoint3d& from, const KyGePoint3d& to);
  void unboundedLine(const KyGePoint3d& first, const KyGePoint3d& second, bool isRay);
  /// The same for each segment of a point list.
  void clipPointList(const KyGePoint3d* points, std::uint32_t count, bool closed);
  /// Inserts a parameter in order unless one lies within `tolerance`.
  void insertClipParam(double param, double tolerance);
  void drawBlockEntities(const KyDbBlockTableRecord* block);
  void drawDefinitionInPlace(const KyDbAttributeDefinition& definition);
  /// The host 3d solid's faces gathered while it drew, drawn as one body.
  void drawCollectedBody();
  /// Each face of the shell (holes too) as a face of the collected body.
  void collectShell(std::uint32_t vertexCount, const KyGePoint3d* points,
                    std::uint32_t faceListSize, const std::int32_t* faceList);
  /// Draws the pieces of the segment that lie in the cut volume.
  void cutSegment(const KyGePoint3d& from, const KyGePoint3d& to);
  /// The volume is empty or holds the point (in the stream's coordinates).
  bool cutKeeps(const KyGePoint3d& point);
  /// Geometry of the stream's own drawing meets the cut in eye space.
  bool cutsInEyeSpace() const;
  Formix::Point3d toCutSpace(const KyGePoint3d& point) const;
  KyGePoint3d fromCutSpace(const Formix::Point3d& point) const;
  /// One of the points lies in the box of the cut volume made last.
  bool cutBoxHolds(const KyGePoint3d* points, std::uint32_t count) const;
  /// Cuts the body (in the caller's coordinates): its cut-away part is drawn
  /// with the material's component 3, the body keeps what lies inside.
  void cutBody(Formix::Body& body, const QorDbDispPropsMaterial* props);
  void drawCutAwayPart(const Formix::Body& part, const QorDbDispPropsMaterial* props);
  void forgetCutVolume();
  /// Shell faces, then mesh cells, each culled as a polygon.
  void cutShell(const KyGePoint3d* points, std::uint32_t faceListSize, const std::int32_t* faceList,
                const KyGiEdgeData* edgeData);
  void cutMesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
               const KyGiEdgeData* edgeData);
  /// Faces, then the smooth edges the view sees; false without a viewport.
  bool drawHiddenLineBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors);
  /// Whether the material's render material (or the render mode) paints
  /// the body; whether its hatches are drawn on the body's faces.
  bool rendersMaterial(const QorDbDispPropsMaterial* props) const;
  bool hatchesMaterial(const QorDbDispPropsMaterial* props) const;
  /// Draws the material's hatches on the body's faces or renders them; the
  /// outlines of cut faces are left for the caller.
  void mapBody(Formix::Body& body, const QorDbDispPropsMaterial* props,
               const QorStreamColorToPropsMap* colors, bool cut,
               std::vector<std::vector<KyGePoint3d>>& outlines);
  /// The stream is the host's and draws with render materials.
  bool rendersMaterials() const;
  void drawCutFaceOutlines(const QorDbDispPropsMaterial* props,
                           const std::vector<std::vector<KyGePoint3d>>& outlines);
  void drawBlockReference(const KyDbEntity* entity);
  void drawFamilyEntity();
  /// The entity draws itself through the adapters, with its own thickness.
  void drawHostEntity(const KyDbEntity* entity);
  /// The shape font of that name, read once while the stream keeps asking
  /// for it; null when neither it nor the fallback font can be read.
  const QorShxFontData* textFont(const std::string& name);
  void extrudeSamples(const KyGeCircArc3d& arc, bool caps);
  /// The keep-inside mask of a clip boundary, drawing the boundary when it
  /// asks to be; null when the boundary makes no ring or plane.
  std::unique_ptr<QorImpMaskProfile> boundaryMask(const KyGiClipBoundary* boundary);
  void drawWideLightweightPolyline(const KyDbPolyline& polyline, std::uint32_t first,
                                   std::uint32_t count, bool primitive);
  void drawWideSegments(const KyDbPolyline& polyline, std::uint32_t first, std::uint32_t count,
                        bool primitive);
  void extrudeLightweightPolyline(const KyDbPolyline& polyline, bool primitive);
  void quad(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c, const KyGePoint3d& d,
            bool primitive);
  void emitLine(const KyGePoint3d& from, const KyGePoint3d& to, bool primitive);
  void emitArc(const KyGeCircArc3d& arc, bool primitive);
  /// The arc's samples as a point list of the kind, closed when they close.
  void sampledArc(const KyGeCurve3d& arc, const KyGePoint3d& center, int kind);

  QorStreamStack<KyDbObjectId> mLayers;
  QorStreamStack<KyCmColor> mColors;
  QorStreamStack<KyDbObjectId> mLinetypes;
  QorStreamStack<int> mFillTypes;
  QorStreamStack<std::intptr_t> mMarkers;
  QorStreamStack<int> mDrawModes;
  QorStreamStack<int> mEdgeColorModes;
  QorStreamStack<int> mFaceColorModes;
  QorStreamStack<const KyDbObject*> mObjects;
  QorStreamStack<QorDbDispRepConfig*> mConfigs;
  QorStreamStack<QorDbDispRepSet*> mRepSets;
  QorStreamStack<QorDbDispRep*> mReps;
  QorStreamStack<QorDbMaterialDef*> mMaterials;
  QorStreamStack<QorDbDispRep*> mMaterialReps;
  QorStreamStack<KyGeVector3d> mViewDirections;
  QorStreamStack<KyDbObjectId> mBlocksBeingDrawn;
  QorStreamStack<int> mLineWeights;
  QorStreamStack<double> mLinetypeScales;
  KyDbDatabase* mDatabase = nullptr;
  QorStreamStack<int> mPlotStyleTypes;
  QorStreamStack<KyDbObjectId> mPlotStyleIds;
  QorStreamMatrixStack mModel;
  std::vector<std::unique_ptr<QorClipMask>> mClipProfiles;
  /// Per push of a mask, whether it put one on the stack.
  std::vector<bool> mClipPushes;
  bool mTransformActive = false;
  bool mTransformScaled = false;
  bool mTransformUniform = true;
  KyGeScale3d mTransformScale;
  bool mSkipOffLayers = true;
  bool mSkipFrozenLayers = true;
  bool mResolveByBlock = true;
  bool mResolveByLayer = true;
  const KyDbBlockReference* mBlockReference = nullptr;
  bool mFamilyGeometry = true;
  bool mCutTest = false;
  int mMappedOutputTag = 0;
  double mThickness = 0.0;
  QorStreamMatrixStack mModelToEye;
  QorStreamMatrixStack mMapping;
  bool mCutting = false;
  std::shared_ptr<const Formix::Body> mCutVolume;
  bool mCutVolumeMade = false;
  Formix::Interval3d mCutBox;
  std::vector<Formix::Point3d> mCutPoints;
  std::vector<int> mCutPieces;
  bool mSilhouetteMode = false;
  std::uint16_t mFaceAttributeMask = 0;
  bool mUcsAngleStale = true;
  double mUcsAngle = 0.0;
  KyGePoint3d mScratchPoints[3];
  std::vector<KyGePoint3d> mScratch;
  std::vector<KyGePoint3d> mSamples;
  std::vector<KyGePoint3d> mRows;
  std::vector<std::uint8_t> mEdgeFlags;
  // Scratch of the clipping road, reused from call to call.
  std::vector<double> mClipParams;
  std::vector<KyGePoint2d> mClipHits;
  std::vector<KyGePoint3d> mClipPoints;
  std::vector<KyGePoint3d> mFacePoints;
  std::vector<std::int32_t> mFaceList;
  std::vector<std::uint8_t> mFaceFlags;
  std::vector<std::int32_t> mOneFaceList;
  std::vector<std::uint8_t> mOneFaceFlags;
  std::unique_ptr<QorDrawBody> mBodySink;
  std::unique_ptr<QorBodyHatcher> mHatcher;
  std::unique_ptr<QorBodyRenderer> mRenderer;
  std::unique_ptr<Formix::Body> mCollectedBody;
  bool mCollecting = false;
  std::unique_ptr<QorShxFontData> mTextFont;
  std::string mTextFontName;
};
