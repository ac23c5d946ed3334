// QorStreamKymo.cpp - the stream's state: stacks, property resolution,
// transforms and the queries a sink may answer otherwise.
#include "QorStreamKymo.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorBodyMapper.h"
#include "QorClassInfoRecord.h"
#include "QorClipMask.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorDrawBody.h"
#include "QorImpMaskProfile.h"
#include "QorLayers.h"
#include "QorShxFontData.h"
#include "QorTextUtils.h"

// Keeps the drawing state that geometry is emitted under: property stacks, display configurations,
// materials, clip masks and matrices. Callers push before drawing and pop afterwards. Property
// pushes replace by-block and by-layer values at once, using what is already on the stacks, so the
// layer has to go on before the color, linetype, lineweight and plot style that may depend on it.
// Pushes of sets and configurations also drop the cached cut volume, and model transform changes
// recompute the flags that describe the matrix. Tolerance queries fall back to the working
// database, then to fixed numbers.
KYRX_DEFINE_MEMBERS(QorStreamKymo, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorStreamKymo, KyRxObject, gQorCoreModule, -1, -1);

namespace {

KyCmColor colorOfMethod(KyCm::ColorMethod method)
{
  KyCmColor color;
  color.setColorMethod(method);
  return color;
}

KyCmColor foreground()
{
  return colorOfMethod(KyCm::kForeground);
}

/// What a layer gives to by-layer properties; the defaults when it can't be read.
struct LayerProperties {
  // These initial values are what a caller gets when the layer record can't be opened, so
  // resolution still yields something drawable.
  KyCmColor color = foreground();
  KyDbObjectId linetype;
  int lineWeight = 0;
  int plotStyleType = KyDb::kPlotStyleNameIsDictDefault;
  KyDbObjectId plotStyle;
  bool read = false;
};

LayerProperties layerProperties(KyDbObjectId layer, KyDbDatabase* database)
{
  LayerProperties props;
  // Set before the record is opened, so an unreadable layer still gives a usable linetype when
  // there is a database.
  if (database)
    props.linetype = database->continuousLinetype();
  KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForRead);
  if (!record)
    return props;
  props.color = record->color();
  props.linetype = record->linetypeObjectId();
  props.lineWeight = record->lineWeight();
  props.plotStyleType = KyDb::kPlotStyleNameById;
  props.plotStyle = record->plotStyleNameId();
  // Lets pushPlotStyle tell a real plot style id from the null default, and keep the id it already
  // had when the layer wasn't read.
  props.read = true;
  return props;
}

} // namespace

namespace {
bool gHatchSelectionMarkers = false;
} // namespace

bool qorHatchSelectionMarkers()
{
  return gHatchSelectionMarkers;
}

void qorSetHatchSelectionMarkers(bool on)
{
  gHatchSelectionMarkers = on;
}

QorStreamKymo::QorStreamKymo() = default;

QorStreamKymo::QorStreamKymo(KyDbDatabase* database) : mDatabase(database)
{
  mSilhouetteMode = database && database->dispSilh();
}

QorStreamKymo::~QorStreamKymo() = default;

// The skip and resolve switches and the database keep their values. Leave entered display
// configurations first: closing their sets is the work of leaveDisplayConfiguration, while this
// only empties the stack.
void QorStreamKymo::reset()
{
  mLayers.clear();
  mColors.clear();
  mLinetypes.clear();
  mFillTypes.clear();
  mMarkers.clear();
  mDrawModes.clear();
  mObjects.clear();
  mConfigs.clear();
  mRepSets.clear();
  mViewDirections.clear();
  mBlocksBeingDrawn.clear();
  mLineWeights.clear();
  mLinetypeScales.clear();
  mPlotStyleTypes.clear();
  mPlotStyleIds.clear();
  mBlockReference = nullptr;
  mThickness = 0.0;
  mModel.clear();
  mClipProfiles.clear();
  mClipPushes.clear();
  mModelToEye.clear();
  mMapping.clear();
  // The flags are derived from mModel, so this has to follow its clearing; otherwise they would
  // still describe the old matrix.
  updateTransformFlags();
  mFamilyGeometry = true;
  mMappedOutputTag = 0;
  mCutTest = false;
  mFaceAttributeMask = 0;
  mUcsAngleStale = true;
  mCollecting = false;
  mSilhouetteMode = mDatabase && mDatabase->dispSilh();
}

// Goes straight to the stacks, past the resolving pushes, so a by-layer color given here stays
// by-layer. The by-block branches of the pushes handle that case by asking the enclosing layer.
void QorStreamKymo::seed(const Seed& values)
{
  mLayers.push(values.layer);
  mColors.push(values.color);
  mLinetypes.push(values.linetype);
  mFillTypes.push(values.fill);
  mLineWeights.push(values.lineWeight);
  mLinetypeScales.push(values.linetypeScale);
  mPlotStyleTypes.push(values.plotStyleType);
  mPlotStyleIds.push(values.plotStyle);
  mMarkers.push(values.marker);
}

// Only for queries that can accept another drawing's settings. The current-value getters and the
// layer lookups use mDatabase alone, and give null ids or defaults without it.
KyDbDatabase* QorStreamKymo::databaseOrWorking() const
{
  return mDatabase ? mDatabase : hostApplicationServices()->workingDatabase();
}

KyDbObjectId QorStreamKymo::currentLayer() const
{
  if (!mLayers.empty())
    return mLayers.top();
  return mDatabase ? mDatabase->layerZero() : KyDbObjectId();
}

// Reads the bottom of each stack, not the top, so the answer stays the same however deeply later
// objects are nested. An empty stack leaves its member unset.
QorStreamKymo::FirstPushed QorStreamKymo::firstPushed() const
{
  FirstPushed first;
  auto bottom = [](const auto& stack, auto& out) {
    if (!stack.empty())
      out = stack.items().front();
  };
  bottom(mLayers, first.layer);
  bottom(mColors, first.color);
  bottom(mLinetypes, first.linetype);
  bottom(mLineWeights, first.lineWeight);
  bottom(mLinetypeScales, first.linetypeScale);
  return first;
}

KyCmColor QorStreamKymo::currentColor() const
{
  return mColors.empty() ? foreground() : mColors.top();
}

// Index 7 is the usual foreground color, and also what pushColorIndex falls back to.
std::uint16_t QorStreamKymo::currentColorIndex() const
{
  return mColors.empty() ? 7 : mColors.top().colorIndex();
}

KyDbObjectId QorStreamKymo::currentLinetype() const
{
  if (!mLinetypes.empty())
    return mLinetypes.top();
  return mDatabase ? mDatabase->continuousLinetype() : KyDbObjectId();
}

// The id argument is left untouched when no plot style is on the stack, so the caller should
// initialize it.
int QorStreamKymo::currentPlotStyle(KyDbObjectId& id) const
{
  if (!mPlotStyleIds.empty())
    id = mPlotStyleIds.top();
  return mPlotStyleTypes.topOr(KyDb::kPlotStyleNameIsDictDefault);
}

// Relies on the object's own layer having been pushed already. With layers A then B on the stack,
// B belongs to the object being set up and A encloses it, so A is answered. With a single layer,
// that one has to serve.
KyDbObjectId QorStreamKymo::enclosingLayer() const
{
  return mLayers.size() >= 2 ? mLayers.belowTop() : currentLayer();
}

// Compares against layer zero of the database the id belongs to, so an id from another drawing is
// recognized too. A null id is never layer zero.
bool QorStreamKymo::isLayerZero(KyDbObjectId layer) const
{
  KyDbDatabase* database = layer.database() ? layer.database() : databaseOrWorking();
  return database && !layer.isNull() && layer == database->layerZero();
}

bool QorStreamKymo::isAttributeVisible(const KyDbEntity* attribute) const
{
  const auto* tagged = KyDbAttribute::cast(attribute);
  return tagged && tagged->isShown();
}

// Resolution: by-block values take the enclosing object's, by-layer values
// the current layer's, when they are pushed.

void QorStreamKymo::pushLayer(KyDbObjectId layer)
{
  // Layer zero takes the layer it is drawn within. With A on top, pushing layer zero pushes A
  // again, so the depth still grows by one and the matching pop stays correct.
  if (mResolveByBlock && isLayerZero(layer)) {
    if (!mLayers.empty())
      layer = mLayers.top();
    else if (mDatabase)
      layer = mDatabase->layerZero();
  }
  mLayers.push(layer);
}

// Pushes exactly one color on each path, which keeps popColor paired. By-block copies the
// enclosing color; with nothing enclosing it becomes the foreground. If the enclosing color was
// itself left by-layer, it is looked up on the enclosing object's layer, not on the layer just
// pushed for this object.
void QorStreamKymo::pushResolvedColor(const KyCmColor& color)
{
  if (mResolveByBlock && color.isByBlock()) {
    if (mColors.empty())
      mColors.push(foreground());
    else if (mColors.top().isByLayer())
      mColors.push(layerProperties(enclosingLayer(), mDatabase).color);
    else
      mColors.push(mColors.top());
  } else if (mResolveByLayer && color.isByLayer()) {
    mColors.push(layerProperties(currentLayer(), mDatabase).color);
  } else {
    mColors.push(color);
  }
}

void QorStreamKymo::pushColorIndex(std::uint16_t index)
{
  KyCmColor color;
  // An index the color class refuses becomes 7 instead of leaving the color in whatever state the
  // failed call left it.
  if (color.setColorIndex(index) != Kymo::eOk)
    color.setColorIndex(7);
  pushResolvedColor(color);
}

void QorStreamKymo::pushColor(const KyCmColor& color)
{
  pushResolvedColor(color);
}

void QorStreamKymo::pushLinetype(KyDbObjectId linetype)
{
  // The by-block and by-layer linetypes are ordinary records with ids of their own in each
  // database, so the comparison needs the database the id came from.
  KyDbDatabase* database = linetype.database() ? linetype.database() : mDatabase;
  if (mResolveByBlock && database && linetype == database->byBlockLinetype()) {
    if (mLinetypes.empty())
      linetype = mDatabase ? mDatabase->continuousLinetype() : KyDbObjectId();
    else if (mDatabase && mLinetypes.top() == mDatabase->byLayerLinetype())
      linetype = layerProperties(enclosingLayer(), mDatabase).linetype;
    else
      linetype = mLinetypes.top();
  } else if (mResolveByLayer && database && linetype == database->byLayerLinetype()) {
    linetype = layerProperties(currentLayer(), mDatabase).linetype;
  }
  mLinetypes.push(linetype);
}

void QorStreamKymo::pushLineWeight(int weight)
{
  // Done before the tests below so that, if the drawing's current lineweight is itself by-block or
  // by-layer, it is resolved like any other.
  if (weight == KyDb::kLnWtByLwDefault && mDatabase)
    weight = mDatabase->celweight();
  if (mResolveByBlock && weight == KyDb::kLnWtByBlock) {
    if (mLineWeights.empty())
      weight = 0;
    else if (mLineWeights.top() == KyDb::kLnWtByLayer)
      weight = layerProperties(enclosingLayer(), mDatabase).lineWeight;
    else
      weight = mLineWeights.top();
  } else if (mResolveByLayer && weight == KyDb::kLnWtByLayer) {
    weight = layerProperties(currentLayer(), mDatabase).lineWeight;
  }
  mLineWeights.push(weight);
}

void QorStreamKymo::pushPlotStyle(int type, KyDbObjectId id)
{
  // Answers the layer's plot style type and writes its id only when the layer could be read.
  // Otherwise the type is the dictionary default and the id passed in survives.
  auto ofLayer = [this](KyDbObjectId layer, KyDbObjectId& styleId) {
    const LayerProperties props = layerProperties(layer, mDatabase);
    if (props.read)
      styleId = props.plotStyle;
    return props.plotStyleType;
  };
  if (type == KyDb::kPlotStyleNameIsDictDefault) {
    // The drawing's current plot style is the dictionary default here.
    id = KyDbObjectId();
  }
  if (mResolveByBlock && type == KyDb::kPlotStyleNameByBlock) {
    if (mPlotStyleTypes.empty()) {
      type = KyDb::kPlotStyleNameIsDictDefault;
      id = KyDbObjectId();
    } else if (mPlotStyleTypes.top() == KyDb::kPlotStyleNameByLayer) {
      // The enclosing id goes in first as the fallback for a layer that can't be read.
      id = mPlotStyleIds.top();
      type = ofLayer(enclosingLayer(), id);
    } else {
      type = mPlotStyleTypes.top();
      id = mPlotStyleIds.top();
    }
  } else if (mResolveByLayer && type == KyDb::kPlotStyleNameByLayer) {
    type = ofLayer(currentLayer(), id);
  }
  // Type and id live in two stacks that must stay equally deep, because popPlotStyle takes one
  // from each.
  mPlotStyleTypes.push(type);
  mPlotStyleIds.push(id);
}

void QorStreamKymo::popPlotStyle()
{
  mPlotStyleTypes.pop();
  mPlotStyleIds.pop();
}

// Each call must be matched by one popProperties, which pops the same six stacks. Unset values are
// filled in first: a null layer becomes layer zero, a color of none the foreground, a null
// linetype by-block.
void QorStreamKymo::pushEntityProperties(const KyDbEntity* entity)
{
  KyDbObjectId layer = entity->layerId();
  if (layer.isNull() && mDatabase)
    layer = mDatabase->layerZero();
  if (mResolveByBlock && !mObjects.empty() && isLayerZero(layer))
    layer = currentLayer();
  KyCmColor color = entity->color();
  if (color.isNone())
    color = foreground();
  KyDbObjectId linetype = entity->linetypeId();
  if (linetype.isNull() && mDatabase)
    linetype = mDatabase->byBlockLinetype();
  KyDbObjectId plotStyle;
  const int plotStyleType = entity->getPlotStyleNameId(plotStyle);
  // The layer goes first because the pushes after it resolve by-layer values from currentLayer,
  // and by-block ones from the layer below it.
  pushLayer(layer);
  pushColor(color);
  pushLinetype(linetype);
  pushLinetypeScale(entity->linetypeScale());
  pushLineWeight(entity->lineWeight());
  pushPlotStyle(plotStyleType, plotStyle);
}

void QorStreamKymo::pushComponentProperties(const QorDispCompEnt* component)
{
  KyDbObjectId layer = component->layerId();
  if (layer.isNull() && mDatabase)
    layer = mDatabase->layerZero();
  KyCmColor color = component->color();
  // Unlike an entity, whose missing color becomes the foreground, a component without a color
  // takes that of the object it belongs to.
  if (color.isNone())
    color.setColorMethod(KyCm::kByBlock);
  KyDbObjectId linetype = component->linetypeId();
  if (linetype.isNull() && mDatabase)
    linetype = mDatabase->byBlockLinetype();
  pushLayer(layer);
  pushColor(color);
  pushLinetype(linetype);
  pushLineWeight(component->lineWeight());
  pushLinetypeScale(component->linetypeScale());
  pushPlotStyle(component->plotStyleNameType(), component->plotStyleNameId());
}

bool QorStreamKymo::isComponentDrawable(const QorDispCompEnt* component) const
{
  if (!component)
    return true;
  if (!component->isVisible())
    return false;
  // When neither layer filter is on and nothing is being plotted, the layer state can't change the
  // answer, so the lookup is spared.
  if (!(mSkipFrozenLayers || mSkipOffLayers || isPlotGeneration()))
    return true;
  const KyDbObjectId layer = component->layerId();
  if (mDatabase && layer == mDatabase->layerZero())
    return true;
  // A component's layer may be frozen in the current viewport only.
  bool off = false, frozen = false, plottable = true;
  // A layer whose state can't be read doesn't hide the component.
  if (qorGetLayerState(layer, off, frozen, plottable, true) != Kymo::eOk)
    return true;
  return !((mSkipFrozenLayers && frozen) || (mSkipOffLayers && off) ||
           (isPlotGeneration() && !plottable));
}

void QorStreamKymo::popProperties()
{
  popLayer();
  popColor();
  popLinetype();
  popLinetypeScale();
  popLineWeight();
  popPlotStyle();
}

int QorStreamKymo::pushDisplayConfiguration(QorDbDispRepConfig* configuration)
{
  // A null configuration leaves the stack as it was, so the caller must not pop for it. The cut
  // volume depends on the configuration on top and is made anew after a push.
  if (configuration) {
    mConfigs.push(configuration);
    forgetCutVolume();
  }
  return 0;
}

Kymo::ErrorStatus QorStreamKymo::enterDisplayConfiguration(QorDbDispRepConfig* configuration)
{
  if (!configuration)
    return Kymo::eNullObjectId;
  // Read before anything is pushed, so it is the enclosing direction or, failing that, the
  // editor's view.
  KyGeVector3d direction;
  viewDirection(direction);
  // Listed directions are the user's: a view is looked up in the UCS.
  KyGeVector3d lookup = direction;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Only the lookup vector is turned into the UCS; the direction pushed for drawing stays in world
  // coordinates.
  if (configuration->isViewDependent() && editor && !editor->isWorldUcs()) {
    KyGeMatrix3d worldToUcs;
    KyDbDatabase* db = configuration->database() ? configuration->database() : databaseOrWorking();
    qorGetWorldToUcsMatrix(worldToUcs, db);
    lookup.transformBy(worldToUcs);
  }
  KyDbObjectId setId;
  KyGeVector3d effective;
  configuration->getDispRepSetFor(lookup, setId, effective);
  // A configuration that doesn't depend on the view draws with the direction it chose itself, not
  // the one the viewer looks along.
  if (!configuration->isViewDependent())
    direction = effective;
  pushDisplayConfiguration(configuration);
  QorDbDispRepSet* set = nullptr;
  if (const auto es = QorDbDispRepSet::open(set, setId, KyDbOpenMode::eForRead); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    set = nullptr;
  }
  // Pushed even when null, so that leaveDisplayConfiguration can pop all three stacks without
  // knowing whether the set opened.
  pushDisplayRepSet(set);
  pushViewDirection(direction);
  return Kymo::eOk;
}

void QorStreamKymo::leaveDisplayConfiguration()
{
  popDisplayConfiguration();
  // Closed while it is still on top, since the pop loses the pointer.
  if (QorDbDispRepSet* set = currentDisplayRepSet())
    set->close();
  popDisplayRepSet();
  popViewDirection();
}

namespace {
bool setCutsBodies(const QorDbDispRepSet* set)
{
  // A body given to the set directly cuts as its clip volumes would.
  return set && (set->cutsBodies() || set->hasGivenCutBody());
}
} // namespace

bool QorStreamKymo::pushDisplayRepSet(QorDbDispRepSet* set)
{
  mRepSets.push(set);
  // The set on top alone decides the cut test: a null set pushed over a cutting one turns cutting
  // off until it is popped.
  mCutTest = setCutsBodies(set);
  forgetCutVolume();
  return mCutTest;
}

bool QorStreamKymo::popDisplayRepSet()
{
  if (mRepSets.empty())
    return false;
  mRepSets.pop();
  // Taken from the set uncovered by the pop, so an enclosing set that cuts bodies is in force
  // again.
  mCutTest = setCutsBodies(mRepSets.topOr(nullptr));
  forgetCutVolume();
  return mCutTest;
}

// The material stays open while it is on the stack; popMaterial closes it only when asked to.
QorDbMaterialDef* QorStreamKymo::pushMaterialId(KyDbObjectId id)
{
  QorDbMaterialDef* material = nullptr;
  if (QorDbMaterialDef::open(material, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    material = nullptr;
  mMaterials.push(material);
  return material;
}

void QorStreamKymo::popMaterial(bool close)
{
  if (close && !mMaterials.empty() && mMaterials.top())
    mMaterials.top()->close();
  mMaterials.pop();
}

QorDbDispProps* QorStreamKymo::materialDisplayProps() const
{
  const QorDbDispRep* rep = currentMaterialDisplayRep();
  const QorDbMaterialDef* material = currentMaterial();
  if (!rep || !material)
    return nullptr;
  QorDbDispProps* props = nullptr;
  // Once an override is named it is final: if it fails to open the answer is null, not the default
  // properties.
  if (KyDbObjectId id; rep->findOverrideDispPropsId(material, id) && !id.isNull()) {
    if (QorDbDispProps::open(props, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      return nullptr;
    return props;
  }
  if (rep->openDefaultDispProps(props) != Kymo::eOk)
    return nullptr;
  return props;
}

int QorStreamKymo::pushViewDirection(const KyGeVector3d& direction)
{
  mViewDirections.push(direction);
  // The index counts from zero, so the first push answers 0 and the third 2.
  return int(mViewDirections.size()) - 1;
}

bool QorStreamKymo::pushedViewDirection(KyGeVector3d& direction) const
{
  if (mViewDirections.empty())
    return false;
  direction = mViewDirections.top();
  return true;
}

void QorStreamKymo::viewDirection(KyGeVector3d& direction) const
{
  if (pushedViewDirection(direction))
    return;
  // Looked up in order: the pushed direction, the document's view, the editor's current view. The
  // z axis is set beforehand as the answer when there is no editor.
  direction = KyGeVector3d::kZAxis;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (editor && !editor->getDocumentViewDirection(direction, mDatabase))
    editor->currentViewDirection(direction);
}

void QorStreamKymo::pushClipProfile(std::unique_ptr<QorImpMaskProfile> mask)
{
  // Recorded for null masks too. After a mask and then a null one the flags are true, false with
  // one mask held: the first pop removes only the flag, the second removes the mask.
  mClipPushes.push_back(mask != nullptr);
  if (!mask)
    return;
  // The plane is moved once, by the transform in force now. Later transform pushes leave it alone,
  // so the points tested against it must already have the model transform applied.
  if (mTransformActive) {
    KyGePlane plane = mask->plane();
    plane.transformBy(modelTransform());
    mask->setPlane(plane);
  }
  mClipProfiles.push_back(std::make_unique<QorClipMask>(std::move(mask)));
}

void QorStreamKymo::popClipProfile()
{
  // A refused push is taken back too, so its pop leaves the masks around it.
  if (mClipPushes.empty())
    return;
  if (mClipPushes.back())
    mClipProfiles.pop_back();
  mClipPushes.pop_back();
}

bool QorStreamKymo::isPointVisible(const KyGePoint3d& point) const
{
  return std::none_of(mClipProfiles.begin(), mClipProfiles.end(),
                      [&](const auto& mask) { return mask->clipsPoint(point); });
}

Kymo::ErrorStatus QorStreamKymo::pushModelTransform(const KyGeMatrix3d& matrix)
{
  const Kymo::ErrorStatus es = mModel.push(matrix);
  // Refreshed whatever the push answered, so the flags match the stack even after a refused
  // matrix. Mapping and model-to-eye pushes need no such step, as the flags describe the model
  // matrix alone.
  updateTransformFlags();
  return es;
}

void QorStreamKymo::popModelTransform()
{
  mModel.pop();
  updateTransformFlags();
}

Kymo::ErrorStatus QorStreamKymo::pushMappingTransform(const KyGeMatrix3d& matrix)
{
  return mMapping.push(matrix);
}

Kymo::ErrorStatus QorStreamKymo::pushModelToEyeTransform(const KyGeMatrix3d& matrix)
{
  return mModelToEye.push(matrix);
}

// Must run after each change to mModel, because the transform getters only return what is stored
// here.
void QorStreamKymo::updateTransformFlags()
{
  const KyGeMatrix3d& m = mModel.current();
  mTransformActive = mModel.depth() > 0;
  mTransformScale = KyGeScale3d();
  mTransformScaled = false;
  mTransformUniform = m.isUniScaledOrthonormal();
  // A matrix whose axes are not perpendicular has no plain scale per axis. It leaves with the
  // default scale and mTransformScaled false, though mTransformActive still shows that it is in
  // force.
  if (!m.isScaledOrthogonal())
    return;
  // The length of each of the first three columns is the scale along that axis. Doubling
  // everything while mirroring gives lengths 2, 2, 2 and a determinant of -8, hence the scale (2,
  // 2, -2).
  auto column = [&m](int c) { return KyGeVector3d(m(0, c), m(1, c), m(2, c)).length(); };
  // A mirroring transform shows as a negative z scale.
  const KyGeScale3d scale(column(0), column(1), m.det() < 0 ? -column(2) : column(2));
  // Pure rotations and moves end here: active, uniform, but not scaled. A pure mirror gives (1, 1,
  // -1) and goes on as scaled.
  if (scale.isEqualTo(KyGeScale3d())) {
    mTransformUniform = true;
    return;
  }
  mTransformScale = scale;
  mTransformScaled = true;
}

// Both arguments are ignored here: one tolerance from the drawing serves each kind of deviation at
// each point.
double QorStreamKymo::deviation(KyGiDeviationType, const KyGePoint3d&) const
{
  const KyDbDatabase* database = databaseOrWorking();
  return database ? database->facetres() : 0.5;
}

std::uint32_t QorStreamKymo::numberOfIsolines() const
{
  const KyDbDatabase* database = databaseOrWorking();
  return database ? std::uint32_t(database->isolines()) : 4;
}

double QorStreamKymo::ucsRotationAngle()
{
  if (!mUcsAngleStale)
    return mUcsAngle;
  // Cleared before the early returns, so an angle of zero from a missing database or degenerate
  // axes is cached as well. Only reset makes the angle be worked out again; a later change of the
  // UCS or database isn't noticed until then.
  mUcsAngleStale = false;
  mUcsAngle = 0.0;
  if (!mDatabase)
    return mUcsAngle;
  const KyGeVector3d xAxis = mDatabase->ucsxdir();
  const KyGeVector3d normal = xAxis.crossProduct(mDatabase->ucsydir());
  // Parallel or zero UCS axes span no plane to measure an angle in.
  if (normal.isZeroLength())
    return mUcsAngle;
  KyGeMatrix3d plane;
  plane.setToPlaneToWorld(normal);
  // The first column is the x axis the library picks for a plane with this normal, and the angle
  // is measured from it. For a UCS with x along (0, 1, 0) and y along (-1, 0, 0), the normal is
  // (0, 0, 1), that axis is world x, and the angle is a quarter turn.
  const KyGeVector3d arbitraryX(plane(0, 0), plane(1, 0), plane(2, 0));
  mUcsAngle = arbitraryX.angleTo(xAxis, normal.normal());
  return mUcsAngle;
}
