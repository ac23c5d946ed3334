// QorToolRoof.cpp - the roof tool: its settings object and XML, the palette
// properties of the next edges, what a dropped roof gives it, its menu
// entry, its image and its stock tool.
#include "QorToolRoof.h"

#include <memory>
#include <numbers>
#include <utility>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "KyGeVector3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbRoof.h"
#include "QorDbVarsQdfSetup.h"
#include "QorRoofAutomation.h"
#include "QorRoofCreateSettings.h"
#include "QorStreamKymo.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolXmlAccess.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptRoofCreateEx.h"

// Carries a roof's thickness, edge cut and next-edge values, and gives them to roofs and their
// edges. createHeldObject fills mHeld from the add prompt, and XML or a dropped roof then changes
// it. Thickness and edge cut are read and set on the settings object by id, while next-edge values
// go through the palette properties in mNextEdge, which acquirePropertyObjects has to look up
// first. applyToEdges and applyToRoof hand on only values that are not flagged. The sample roof
// drawn for the tool's image is built apart from the held settings.
KYRX_DEFINE_MEMBERS(QorToolRoof, QorToolGeo, 40, []() -> KyRxObject* { return new QorToolRoof; })
QOR_CLASS_INFO(QorToolRoof, QorToolGeo, gEdifexModule, -1, -1);

namespace {

using QorRoofToolHeld =
    QorToolHeldSettings<QorToolLentSettings<QorRoofSettings, QorDbRoof>, QorDbRoof>;

// The command values go to qorSendEdifexCommand, the item value to qorEdifexText.
enum RoofToolText : unsigned {
  kRoofToolAddCommand = 1676,
  kRoofToolLineworkCommand = 1525,
  kRoofToolLineworkItem = 6910,
};

// Indexed by QorToolRoof::NextEdge when the properties are looked up, so the ids have to stay in
// that enum's order. A swapped pair would read and write the wrong value without any error.
constexpr DISPID kRoofToolNextEdgeIds[QorToolRoof::kNextEdgeCount] = {
    kQorRoofCreateShape,       kQorRoofCreateOverhang,  kQorRoofCreatePlateHeight,
    kQorRoofCreatePlateRise,   kQorRoofCreatePlateRun,  kQorRoofCreatePlateSlope,
    kQorRoofCreateUpperHeight, kQorRoofCreateUpperRise, kQorRoofCreateUpperRun,
    kQorRoofCreateUpperSlope,
};

// Loading and saving share this row and the next, and use the id to reach the value on the
// settings object.
constexpr QorToolXmlValue kRoofToolThickness = {kQorRoofThickness, "Dimensions", "Thickness",
                                                QorToolXmlKind::kLength};
constexpr QorToolXmlValue kRoofToolEdgeCut = {kQorRoofEdgeCut, "Dimensions", "EdgeCut",
                                              QorToolXmlKind::kInteger};

/// A next-edge value in the XML; the id is the value's index.
struct RoofToolNextEdgeRow {
  // Picks the slot in mNextEdge. Loading and saving find the property through this and not through
  // the id in `xml`, which is 0 in every row.
  QorToolRoof::NextEdge value;
  QorToolXmlValue xml;
};
/// The plain run is left out: the slope and rise give it.
constexpr RoofToolNextEdgeRow kRoofToolNextEdgeRows[] = {
    {QorToolRoof::kShape, {0, "NextEdge", "Shape", QorToolXmlKind::kInteger}},
    {QorToolRoof::kOverhang, {0, "NextEdge", "Overhang", QorToolXmlKind::kLength}},
    {QorToolRoof::kPlateHeight, {0, "NextEdge", "PlateHeight", QorToolXmlKind::kLength}},
    {QorToolRoof::kPlateRise, {0, "NextEdge", "Rise", QorToolXmlKind::kLength}},
    {QorToolRoof::kPlateSlope, {0, "NextEdge", "Slope", QorToolXmlKind::kReal}},
    {QorToolRoof::kUpperHeight, {0, "UpperSlope", "UpperHeight", QorToolXmlKind::kLength}},
    {QorToolRoof::kUpperRise, {0, "UpperSlope", "UpperRise", QorToolXmlKind::kLength}},
    {QorToolRoof::kUpperRun, {0, "UpperSlope", "UpperRun", QorToolXmlKind::kLength}},
    {QorToolRoof::kUpperSlope, {0, "UpperSlope", "UpperSlope", QorToolXmlKind::kReal}},
};

/// The add prompt's values the held settings start from, by its slots.
constexpr std::pair<QorUiPromptRoofCreateEx::Slot, DISPID> kRoofToolPromptValues[] = {
    {QorUiPromptRoofCreateEx::kShapeSlot, kQorRoofCreateShape},
    {QorUiPromptRoofCreateEx::kOverhangSlot, kQorRoofCreateOverhang},
    {QorUiPromptRoofCreateEx::kPlateHeightSlot, kQorRoofCreatePlateHeight},
    {QorUiPromptRoofCreateEx::kPlateRiseSlot, kQorRoofCreatePlateRise},
    {QorUiPromptRoofCreateEx::kPlateSlopeSlot, kQorRoofCreatePlateSlope},
    {QorUiPromptRoofCreateEx::kUpperHeightSlot, kQorRoofCreateUpperHeight},
    {QorUiPromptRoofCreateEx::kUpperRiseSlot, kQorRoofCreateUpperRise},
    {QorUiPromptRoofCreateEx::kUpperSlopeSlot, kQorRoofCreateUpperSlope},
};

// An integer kind is cut to a 32-bit integer, so a shape read as 1.0 becomes 1. Lengths and reals
// stay doubles.
CComVariant roofToolVariant(QorToolXmlKind kind, double value)
{
  if (kind == QorToolXmlKind::kInteger)
    return CComVariant(static_cast<std::int32_t>(value));
  return CComVariant(value);
}

} // namespace

QorToolRoof::~QorToolRoof() = default;

QorRoofSettings* QorToolRoof::settings() const
{
  return qorRoofSettingsOf(mHeld);
}

bool QorToolRoof::createHeldObject()
{
  // A second call keeps the object there is, with whatever was loaded into it.
  if (mHeld)
    return true;
  CComPtr<CComObject<QorRoofToolHeld>> held = CComObject<QorRoofToolHeld>::create();
  if (!held)
    return false;
  // Filled inside the callback, where the prompt can be read, and used only after a roof has come
  // back.
  std::pair<DISPID, double> values[std::size(kRoofToolPromptValues)];
  std::unique_ptr<QorDbRoof> roof = qorToolElementFromPrompt<
      QorUiPromptRoofCreateEx, QorDbRoof>(document(), [&](const QorUiPromptRoofCreateEx& prompt) {
    // Slot and id come from the same row, so the order of kRoofToolPromptValues is also the order
    // in which the values are set below.
    for (std::size_t i = 0; i < std::size(values); ++i)
      values[i] = {kRoofToolPromptValues[i].second, prompt.value(kRoofToolPromptValues[i].first)};
  });
  if (!roof)
    return false;
  // The runs first: a run given later would turn the slopes.
  held->takeFrom(*roof, database());
  // Set one by one in the table's order, which puts each rise before its slope.
  for (const auto& [id, value] : values)
    held->setCreationValue(id, value);
  // Owned by the tool's current space, the roof names its layers from that drawing.
  qorToolOwnByCurrentSpace(*roof, database());
  // The last use of `roof`, as the move leaves it empty. Copying its values and giving it the
  // space therefore come before this.
  if (FAILED(held->own(std::move(roof))))
    return false;
  // Set only once everything has worked, so a failed call leaves nothing held and can be tried
  // again.
  mHeld = held->GetUnknown();
  return true;
}

// True only when there was an object to let go. The properties in mNextEdge are kept and serve the
// next held object.
bool QorToolRoof::releaseHeldObject()
{
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolRoof::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  // With nothing held the caller's pointer is cleared too, and the result is false.
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolRoof::entityClass(const KyRxClass*& cls)
{
  cls = QorDbRoof::desc();
  return cls != nullptr;
}

void QorToolRoof::acquirePropertyObjects()
{
  QorToolGeo::acquirePropertyObjects();
  // Only empty slots are looked up. While the common resources lack a property its slot stays
  // null, and the next call tries again.
  for (int i = 0; i < kNextEdgeCount; ++i)
    if (!mNextEdge[i])
      mNextEdge[i] = qorRoofCreationProperty(kRoofToolNextEdgeIds[i]);
}

HRESULT QorToolRoof::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  QorRoofSettings* roof = settings();
  // Without settings the base's result is returned as it is, and the roof's own values are not
  // read.
  if (FAILED(hr) || !roof)
    return hr;
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbRoof::desc());
  // These two are properties of the settings object itself, so they are put by id and don't need
  // mNextEdge.
  for (const QorToolXmlValue* row : {&kRoofToolThickness, &kRoofToolEdgeCut}) {
    double value = 0.0;
    if (FAILED(qorToolXmlRead(xml, *row, value)))
      continue;
    // A value the settings refuse (a thickness of 0) leaves theirs, not carried.
    if (SUCCEEDED(roof->putProperty(row->id, roofToolVariant(row->kind, value))))
      addPropertyId(row->id);
  }
  for (const RoofToolNextEdgeRow& row : kRoofToolNextEdgeRows) {
    // A null property or an unreadable value skips the row, which leaves the held value as it was.
    IDynamicProperty2* property = mNextEdge[row.value];
    double value = 0.0;
    if (!property || FAILED(qorToolXmlRead(xml, row.xml, value)))
      continue;
    // Only a value the property accepts is added to those the tool carries.
    if (SUCCEEDED(property->SetCurrentValueData(mHeld, roofToolVariant(row.xml.kind, value))))
      addPropertyObject(property);
  }
  // The runs follow the slopes and rises read: they count as given.
  for (NextEdge run : {kPlateRun, kUpperRun})
    if (mNextEdge[run])
      addPropertyObject(mNextEdge[run]);
  return hr;
}

HRESULT QorToolRoof::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorRoofSettings* roof = settings();
  if (FAILED(hr) || !roof)
    return hr;
  // carriedNextEdge turns down a value whose slot is null, so the lookup comes before the rows are
  // written.
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbRoof::desc());
  for (const QorToolXmlValue* row : {&kRoofToolThickness, &kRoofToolEdgeCut}) {
    // A flagged value is left out of the XML, so a later load keeps what its settings start with.
    if (isPropertyFlagged(row->id))
      continue;
    if (const HRESULT written = qorToolXmlWrite(xml, *row, roof->realProperty(row->id));
        FAILED(written))
      return written;
  }
  for (const RoofToolNextEdgeRow& row : kRoofToolNextEdgeRows) {
    double value = 0.0;
    // False covers a flagged value as well as a missing or unreadable one; the save goes on with
    // the next row.
    if (!carriedNextEdge(row.value, value))
      continue;
    // The first failed write ends the save with its error, and the rows already written stay in
    // the node.
    if (const HRESULT written = qorToolXmlWrite(xml, row.xml, value); FAILED(written))
      return written;
  }
  return hr;
}

// True only when the value is held, its property is not flagged and the value converts to a
// double. Otherwise `read` is left untouched, so callers set it beforehand.
bool QorToolRoof::carriedNextEdge(NextEdge value, double& read)
{
  IDynamicProperty2* property = mNextEdge[value];
  CComVariant held, number;
  if (!mHeld || !property || isPropertyObjectFlagged(property) ||
      FAILED(property->GetCurrentValueData(mHeld, &held)) ||
      FAILED(VariantChangeType(&number, &held, 0, VT_R8)))
    return false;
  read = number.dblVal;
  return true;
}

void QorToolRoof::applyToEdges(QorRoofEdges& edges, double tol)
{
  // Fills mNextEdge, without which each value below would count as not carried.
  acquirePropertyObjects();
  double shape = kQorRoofShapeSingle, slope = 0.0, overhang = 0.0, upperHeight = 0.0,
         upperSlope = 0.0, plateHeight = 0.0;
  // Each value is asked for separately, so a tool that carries only an overhang changes only the
  // overhangs.
  const bool hasShape = carriedNextEdge(kShape, shape);
  const bool hasSlope = carriedNextEdge(kPlateSlope, slope);
  const bool hasOverhang = carriedNextEdge(kOverhang, overhang);
  // The upper face keeps its height over the plate: the tool's plate height
  // stands for the edges' own, which the walls gave.
  const bool hasUpper = hasShape && static_cast<int>(shape) == kQorRoofShapeDouble &&
                        carriedNextEdge(kUpperHeight, upperHeight) &&
                        carriedNextEdge(kUpperSlope, upperSlope) &&
                        carriedNextEdge(kPlateHeight, plateHeight);
  for (int i = 0; i < edges.count(); ++i) {
    QorRoofEdge& edge = *edges.at(i);
    // Comes before the upper face, which reads the edge's lower slope back through faceSlope(0)
    // and so picks up the tool's slope when there is one.
    if (hasSlope)
      edge.setSlope(slope);
    if (hasOverhang)
      edge.setOverhang(overhang);
    // Takes a double-slope edge back to its one lower face. Edges that are not double slope keep
    // their faces.
    if (hasShape && static_cast<int>(shape) == kQorRoofShapeSingle && edge.isDoubleSlope())
      edge.setFaceCount(1);
    // The upper face is all or nothing: the shape has to be the double slope, and upper height,
    // upper slope and plate height have to be carried.
    if (hasUpper) {
      // The edge keeps its own plate height. With a tool plate of 2400 and upper height of 3000,
      // an edge whose plate is 2700 gets its upper face at 2700 + 3000 - 2400 = 3300, still 600
      // over the plate.
      const double plate = edge.faceHeight(0);
      edge.setSlopes(plate, edge.faceSlope(0), plate + upperHeight - plateHeight, upperSlope, true,
                     tol);
    }
  }
}

// Thickness and edge cut belong to the whole roof and not to its edges, so they are handed over
// here. A flagged value, or no settings object, leaves the roof's own.
void QorToolRoof::applyToRoof(QorDbRoof& roof)
{
  const QorRoofSettings* held = settings();
  if (!held)
    return;
  if (!isPropertyFlagged(kQorRoofThickness))
    roof.setThickness(held->realProperty(kQorRoofThickness));
  if (!isPropertyFlagged(kQorRoofEdgeCut))
    roof.setEdgeCut(static_cast<int>(held->realProperty(kQorRoofEdgeCut)));
}

HRESULT QorToolRoof::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t)
{
  // S_OK says that the command was sent; none of the tool's values go with it.
  return qorSendEdifexCommand(kRoofToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolRoof::takeDroppedProperties()
{
  QorRoofSettings* roof = settings();
  KyDbObjectId id;
  // No settings object or no selected roof gives E_FAIL, while a roof that can't be opened gives
  // E_NOINTERFACE below.
  if (!roof || !findSelectedEntityOfClass(QorDbRoof::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbRoof> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return E_NOINTERFACE;
  // A settings object for this call alone, through which the dropped roof's values are read by the
  // same ids as the tool's own.
  const CComPtr<CComObject<QorRoofSettings>> probe = CComObject<QorRoofSettings>::create();
  probe->takeFrom(*dropped);
  // The first edge speaks for the whole roof, even when the others differ. A null edge gives 0.0
  // for height, slope and overhang.
  const QorRoofEdge* first = dropped->data().edges.at(0);
  const double plateHeight = first ? first->faceHeight(0) : 0.0;
  const double slope = first ? first->faceSlope(0) : 0.0;
  const double overhang = first ? first->overhang() : 0.0;
  // `first` points into the open roof, so its numbers are copied before this and the pointer is
  // not used after it.
  dropped.close();
  // A value that can't be read, or that the tool's settings refuse, is passed over and the others
  // are still taken.
  for (DISPID property : {kQorRoofThickness, kQorRoofEdgeCut, kQorRoofShape}) {
    CComVariant value;
    if (SUCCEEDED(probe->getProperty(property, &value)) &&
        SUCCEEDED(roof->putProperty(property, value)))
      addPropertyId(property);
  }
  acquirePropertyObjects();
  // Runs and upper-face values are not in this list, so the drop does not set them here. The rise
  // is worked out from the slope with the tool's own drawing and not the dropped roof's.
  const std::pair<NextEdge, CComVariant> taken[] = {
      {kShape, CComVariant(static_cast<std::int32_t>(probe->realProperty(kQorRoofShape)))},
      {kOverhang, CComVariant(overhang)},
      {kPlateHeight, CComVariant(plateHeight)},
      {kPlateRise, CComVariant(QorDbRoof::riseFromSlope(slope, database()))},
      {kPlateSlope, CComVariant(slope)},
  };
  // A missing property or a refused value is skipped, and the drop still ends with S_OK.
  for (const auto& [value, variant] : taken)
    if (IDynamicProperty2* property = mNextEdge[value];
        property && SUCCEEDED(property->SetCurrentValueData(mHeld, variant)))
      addPropertyObject(property);
  return S_OK;
}

HRESULT QorToolRoof::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                        std::int32_t* extra)
{
  const HRESULT base = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return base;
  // Cleared so that a failed insertion can't leave the id of an earlier menu behind.
  mLineworkCommand = 0;
  return qorInsertMenuItem(menu, menu, qorEdifexText(kRoofToolLineworkItem).c_str(), firstId,
                           lastId, mLineworkCommand)
             ? S_OK
             : base;
}

HRESULT QorToolRoof::onInvokeContextCommand(UINT id, HWND window)
{
  // The id is 0 when the entry was not inserted, so 0 is passed to the base and doesn't count as a
  // match.
  if (id == 0 || id != mLineworkCommand)
    return QorToolGeo::onInvokeContextCommand(id, window);
  // The conversion finds this tool as the drawing's and applies it.
  qorSendEdifexCommand(kRoofToolLineworkCommand, document());
  return S_OK;
}

bool QorToolRoof::exportHeldStyle(QorStreamKymo* stream)
{
  if (!stream)
    return false;
  // A local roof, drawn before it goes out of scope. The held settings play no part in it.
  QorDbRoof sample;
  // Defaults come first, so that the sample's edges and placement are set on top of them.
  sample.setDatabaseDefaults(database());
  qorRoofToolSample(sample, database());
  stream->drawEntity(&sample, true);
  return true;
}

void qorRoofToolSample(QorDbRoof& roof, KyDbDatabase* database)
{
  // Opened for reading and closed again as soon as the unit is known. Without a database there is
  // nothing to open, and the sample takes the inch sizes.
  QorDbVarsQdfSetup* setUp =
      database ? QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database) : nullptr;
  // Feet are drawn in the metric sizes: only an inch drawing is that small.
  const bool inches = !setUp || setUp->linearUnit() == 31;
  if (setUp)
    setUp->close();
  // The first two are half sizes: the plan is 192 by 144 in inch drawings and 4000 by 3000 in
  // others, with 24 or 500 as the upper height.
  const double a = inches ? 96.0 : 2000.0, b = inches ? 72.0 : 1500.0, h = inches ? 24.0 : 500.0;
  const double tol = KyGeContext::gTol.equalPoint();
  // Counterclockwise from the lower left corner and centred on the origin.
  const KyGePoint2d corners[] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
  QorRoofEdges edges;
  for (int i = 0; i < 4; ++i) {
    // The remainder closes the outline: the edge with index 3 runs from corner 3 back to corner 0.
    QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
    // Each edge gets the same values, a plate height of 0 and slopes of pi / 4, which is 45
    // degrees, so the sample slopes alike on its four sides.
    edge.setSlopes(0.0, std::numbers::pi / 4.0, h, std::numbers::pi / 4.0, false, tol);
    edges.append(std::move(edge));
  }
  // Run once the four edges are in, and before the base point is read and the edges are given to
  // the roof.
  edges.finish(tol);
  const KyGePoint2d base = edges.basePoint();
  // The roof is placed only when it took the edges; otherwise it keeps its placement.
  if (roof.setEdges(edges) == Kymo::eOk)
    roof.setPlacement({base.x, base.y, 0.0}, {base.x, base.y, 0.0}, KyGeVector3d::kZAxis, tol);
}

void qorRegisterRoofTool()
{
  qorRegisterEdifexTool<QorToolRoof>(kQorRoofToolClass, "QorRoof ToolClass", "QorToolRoof");
}

// Takes the class id used for registering, so the two calls have to name the same one.
void qorUnregisterRoofTool()
{
  qorUnregisterEdifexTool(kQorRoofToolClass);
}
