// QorToolStair.cpp - the stair tool: its settings object and XML, the styles
// it brings along, what a drop gives it, its menu entry and its stock tool.
#include "QorToolStair.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorDbStair.h"
#include "QorDict.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorPanelsServices.h"
#include "QorStairAutomation.h"
#include "QorStairCreateSettings.h"
#include "QorStreamKymo.h"
#include "QorSymbolTables.h"
#include "QorToolApply.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptStairCreateEx.h"

KYRX_DEFINE_MEMBERS(QorToolStair, QorToolGeo, 40, []() -> KyRxObject* { return new QorToolStair; })
QOR_CLASS_INFO(QorToolStair, QorToolGeo, gEdifexModule, -1, -1);

namespace {

/// The settings a stair tool holds: the prompt's kind of settings (which keep
/// the shape, turn and spiral choices whatever the stair).
using QorStairToolSettings = QorToolLentSettings<QorStairCreateSettings, QorDbStair>;

using QorStairToolHeld = QorToolHeldSettings<QorStairToolSettings, QorDbStair>;
using QorStairToolStyles = QorToolStyleHandler<QorDictStairStyle, QorDbStair>;
using QorStairToolWinderStyles = QorToolStyleHandler<QorDictStairWinderStyle, QorDbStair>;

// The first two are command ids for qorSendEdifexCommand, the last is the text of the context menu
// item.
enum StairToolText : unsigned {
  kStairToolAddCommand = 1788,
  kStairToolStylesCommand = 1801,
  kStairToolStylesItem = 6901,
};

/// The values after the styles, in the order of the XML.
constexpr QorToolXmlValue kStairToolValues[] = {
    {kQorStairHorizontalOrientation, "HorizontalOrientation", nullptr, QorToolXmlKind::kInteger},
    {kQorStairVerticalOrientation, "VerticalOrientation", nullptr, QorToolXmlKind::kInteger},
    {kQorStairWidth, "Dimensions", "Width", QorToolXmlKind::kLength},
    {kQorStairHeight, "Dimensions", "Height", QorToolXmlKind::kLength},
    {kQorStairJustification, "Dimensions", "Justify", QorToolXmlKind::kInteger},
    {kQorStairTerminateWith, "Dimensions", "TerminateWith", QorToolXmlKind::kInteger},
    {kQorStairArcConstraint, "Dimensions", "ArcConstraint", QorToolXmlKind::kInteger},
    {kQorStairRadius, "Dimensions", "Radius", QorToolXmlKind::kLength},
    // An angle: kept as the settings give it, whatever the tool's unit.
    {kQorStairArcAngle, "Dimensions", "ArcAngle", QorToolXmlKind::kReal},
    {kQorStairStraightLength, "Dimensions", "StraightLength", QorToolXmlKind::kLength},
    {kQorStairRiserCount, "Dimensions", "RiserCount", QorToolXmlKind::kInteger},
    {kQorStairRiser, "Dimensions", "Riser", QorToolXmlKind::kLength},
    {kQorStairRiserDepth, "Dimensions", "RiserDepth", QorToolXmlKind::kLength},
    {kQorStairTread, "Dimensions", "Tread", QorToolXmlKind::kLength},
    {kQorStairTreadDepth, "Dimensions", "TreadDepth", QorToolXmlKind::kLength},
    {kQorStairTopFloorOffset, "FloorSettings", "TopOffset", QorToolXmlKind::kLength},
    {kQorStairTopFloorDepth, "FloorSettings", "TopDepth", QorToolXmlKind::kLength},
    {kQorStairBottomFloorOffset, "FloorSettings", "BottomOffset", QorToolXmlKind::kLength},
    {kQorStairBottomFloorDepth, "FloorSettings", "BottomDepth", QorToolXmlKind::kLength},
    {kQorStairTopLandingExtension, "LandingExtension", "Top", QorToolXmlKind::kLength},
    {kQorStairBottomLandingExtension, "LandingExtension", "Bottom", QorToolXmlKind::kLength},
    {kQorStairMinimumLimitType, "FlightHeight", "MinLimitType", QorToolXmlKind::kInteger},
    {kQorStairMinimumRisers, "FlightHeight", "MinRisers", QorToolXmlKind::kInteger},
    {kQorStairMinimumHeight, "FlightHeight", "MinHeight", QorToolXmlKind::kLength},
    {kQorStairMaximumLimitType, "FlightHeight", "MaxLimitType", QorToolXmlKind::kInteger},
    {kQorStairMaximumRisers, "FlightHeight", "MaxRisers", QorToolXmlKind::kInteger},
    {kQorStairMaximumHeight, "FlightHeight", "MaxHeight", QorToolXmlKind::kLength},
    {kQorStairHeadroomHeight, "Interference", "HeadroomHeight", QorToolXmlKind::kLength},
    {kQorStairSideClearance, "Interference", "SideClearance", QorToolXmlKind::kLength},
    {kQorStairAlignType, "Constraints", "AlignType", QorToolXmlKind::kInteger},
    {kQorStairAlignOffset, "Constraints", "AlignOffset", QorToolXmlKind::kLength},
    {kQorStairExtendAlign, "Constraints", "ExtendAlign", QorToolXmlKind::kInteger},
    {kQorStairUnevenTreads, "Constraints", "UnevenTreadOn", QorToolXmlKind::kInteger},
};

/// The landing extensions follow from the stair's style: read from a tool,
/// never written, nor taken from a dropped stair.
bool stairToolReadOnly(const QorToolXmlValue& row)
{
  return row.id == kQorStairTopLandingExtension || row.id == kQorStairBottomLandingExtension;
}

// Shape and turn type stand outside kStairToolValues because together they decide whether there is
// a winder style: loading and dropping must settle both before they come to that name.
constexpr QorToolXmlValue kStairToolShape = {kQorStairShape, "Shape", nullptr,
                                             QorToolXmlKind::kInteger};
constexpr QorToolXmlValue kStairToolTurnType = {kQorStairTurnType, "TurnType", nullptr,
                                                QorToolXmlKind::kInteger};

/// Shape and turn type when none is given: a straight stair, which does not turn.
constexpr int kStairToolNoShape = kQorStairShapeStraight;
// Lies outside the turn types 0 to 3, so stairToolHasWinders is false for it whatever the shape. A
// U-shaped tool whose XML gives no turn type therefore loads no winder style.
constexpr int kStairToolNoTurn = 4;

/// Only a U-shaped or multi-landing stair that turns in a half or quarter
/// turn has winders, and so a winder style.
bool stairToolHasWinders(int shape, int turnType)
{
  // For example, a U with type 1 (half turn) has winders, the same U with type 0 (half landing)
  // has none, and a spiral has none with any type.
  return (shape == kQorStairShapeU || shape == kQorStairShapeMulti) &&
         (turnType == 1 || turnType == 3);
}

// The XML helpers carry each value as a double, so an integer row is turned back into a 32-bit
// integer here; the cast drops a fraction, 2.9 becoming 2.
CComVariant stairToolVariant(const QorToolXmlValue& row, double value)
{
  if (row.kind == QorToolXmlKind::kInteger)
    return CComVariant(static_cast<std::int32_t>(value));
  return CComVariant(value);
}

} // namespace

QorToolStair::~QorToolStair() = default;

// The settings are the held object itself seen through its base, not a copy, so what is put here
// changes what the tool carries. Callers test for null before they use the result.
QorStairCreateSettings* QorToolStair::settings() const
{
  return qorAutomationObjectOf<QorStairCreateSettings>(mHeld);
}

// Builds the held settings once; a further call returns true and keeps the existing object. mHeld
// is set as the last step, so a failure on the way leaves the tool without a held object rather
// than with a half-built one.
bool QorToolStair::createHeldObject()
{
  if (mHeld)
    return true;
  CComPtr<CComObject<QorStairToolHeld>> held = CComObject<QorStairToolHeld>::create();
  if (!held)
    return false;
  // The prompt supplies both the stair and its starting settings. The callback copies the
  // properties one by one while the prompt is at hand; one that cannot be read is passed over and
  // does not stop the rest.
  std::unique_ptr<QorDbStair> stair =
      qorToolElementFromPrompt<QorUiPromptStairCreateEx, QorDbStair>(
          document(), [&](const QorUiPromptStairCreateEx& prompt) {
            for (const QorAutomationProperty& property : qorStairAutomationClass().properties()) {
              CComVariant value;
              if (SUCCEEDED(prompt.creationSettings().getProperty(property.id, &value)))
                held->putProperty(property.id, value);
            }
          });
  if (!stair)
    return false;
  // Owned by the tool's current space, the stair names its styles from that drawing.
  qorToolOwnByCurrentSpace(*stair, database());
  // The held object takes the stair over, so the local pointer must not be used after this.
  if (FAILED(held->own(std::move(stair))))
    return false;
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolStair::releaseHeldObject()
{
  // Noted before Release, which clears the pointer; the result tells whether there was an object
  // to let go.
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolStair::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  // The assignment adds a reference of the caller's own, so the object outlives a later
  // releaseHeldObject for as long as the caller keeps it.
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolStair::entityClass(const KyRxClass*& cls)
{
  cls = QorDbStair::desc();
  return cls != nullptr;
}

// Reads in a fixed order: the style, then shape and turn type, then the winder style that depends
// on them, then the remaining values. A property id is added only once the settings have accepted
// the value, so an element that is absent or refused leaves the setting as it was. The result is
// the base class's, whatever happens to single values.
HRESULT QorToolStair::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  QorStairCreateSettings* stair = settings();
  if (FAILED(hr) || !stair)
    return hr;
  QorToolXmlAccess xml(node, QorDbStair::desc());
  loadNamed(xml, "Style", kQorStairStyleName, mStyleSource);
  // These locals hold what the XML says, not what the settings hold: if Shape is absent, the
  // winder test below sees a straight stair even when the settings have another shape.
  int shape = kStairToolNoShape, turnType = kStairToolNoTurn;
  const std::pair<const QorToolXmlValue*, int*> kinds[] = {{&kStairToolShape, &shape},
                                                           {&kStairToolTurnType, &turnType}};
  for (const auto& [row, read] : kinds) {
    double value = 0.0;
    // An unreadable row keeps its default in the local and is not put into the settings.
    if (FAILED(qorToolXmlRead(xml, *row, value)))
      continue;
    *read = static_cast<int>(value);
    if (SUCCEEDED(stair->putProperty(row->id, stairToolVariant(*row, value))))
      addPropertyId(row->id);
  }
  // Cleared first, so a tool loaded again without winders does not keep the source of its earlier
  // winder style.
  mWinderStyleSource.clear();
  if (stairToolHasWinders(shape, turnType))
    loadNamed(xml, "WinderStyle", kQorStairWinderStyleName, mWinderStyleSource);
  // A value the settings refuse (a tread of 0) leaves theirs, not carried.
  for (const QorToolXmlValue& row : kStairToolValues) {
    double value = 0.0;
    if (SUCCEEDED(qorToolXmlRead(xml, row, value)) &&
        SUCCEEDED(stair->putProperty(row.id, stairToolVariant(row, value))))
      addPropertyId(row.id);
  }
  // The rules' flag word goes with every tool: which of its values govern.
  addPropertyId(kQorStairCalculationFlags);
  return hr;
}

// Shared by both style names. The callback binds the property id, so that qorToolLoadStyle needs
// to pass only a name and its source on to takeName.
void QorToolStair::loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                             std::string& source)
{
  qorToolLoadStyle(
      *this, xml, element, id, source,
      [&](const std::string& name, const std::string& from) { return takeName(id, name, from); });
}

// The id picks the style handler: kQorStairStyleName goes to the stair styles, and any other id is
// treated as a winder style. Returns false when the tool holds no settings.
bool QorToolStair::takeName(DISPID id, const std::string& name, const std::string& source)
{
  QorStairCreateSettings* stair = settings();
  if (!stair)
    return false;
  // The settings take any name; the prompt they go to finds the style by
  // name in the drawing, which must have it first.
  return id == kQorStairStyleName
             ? qorToolTakeImportedStyle<QorStairToolStyles>(*this, *stair, id, name, source)
             : qorToolTakeImportedStyle<QorStairToolWinderStyles>(*this, *stair, id, name, source);
}

// Writes the two style names first, then shape and turn type, then the table. Values that are
// read-only, flagged or unreadable are left out without an error, but a failed write ends the save
// with its error code.
HRESULT QorToolStair::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorStairCreateSettings* stair = settings();
  if (FAILED(hr) || !stair)
    return hr;
  QorToolXmlAccess xml(node, QorDbStair::desc());
  if (const HRESULT named = saveNamed(xml, "Style", kQorStairStyleName, mStyleSource);
      FAILED(named))
    return named;
  if (const HRESULT named =
          saveNamed(xml, "WinderStyle", kQorStairWinderStyleName, mWinderStyleSource);
      FAILED(named))
    return named;
  // The first two slots are set here and the rest start as null; the loop below fills them from
  // slot 2 on, so no null row reaches the writing loop.
  const QorToolXmlValue* rows[std::size(kStairToolValues) + 2] = {&kStairToolShape,
                                                                  &kStairToolTurnType};
  for (std::size_t i = 0; i < std::size(kStairToolValues); ++i)
    rows[i + 2] = &kStairToolValues[i];
  for (const QorToolXmlValue* row : rows) {
    CComVariant value;
    // Integers and lengths alike are converted to a double, the one type qorToolXmlWrite is given;
    // a 32-bit integer survives that exactly. A value that cannot be converted is skipped.
    if (stairToolReadOnly(*row) || isPropertyFlagged(row->id) ||
        FAILED(stair->getProperty(row->id, &value)) || FAILED(value.ChangeType(VT_R8)))
      continue;
    if (const HRESULT written = qorToolXmlWrite(xml, *row, value.dblVal); FAILED(written))
      return written;
  }
  return hr;
}

// Uses settings() without a test, so it may be called only once the settings are known to exist,
// as saveToXml does.
HRESULT QorToolStair::saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                                const std::string& source)
{
  return qorToolSaveStyle(*this, xml, element, id, settings()->textProperty(id), source);
}

// The click position and the other arguments are not used. S_OK means only that the add command
// was sent to the tool's document; it says nothing of a stair having been drawn.
HRESULT QorToolStair::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                std::int32_t)
{
  return qorSendEdifexCommand(kStairToolAddCommand, document()) ? S_OK : E_FAIL;
}

// Besides answering, this prepares the held stair's styles in the tool's drawing. It returns S_OK
// on every path, so a style that cannot be brought in does not disable the tool, and the base
// class's answer is not used.
HRESULT QorToolStair::canExecute(std::int32_t value)
{
  QorToolGeo::canExecute(value);
  auto* held = qorAutomationObjectOf<QorStairToolHeld>(mHeld);
  QorDbStair* stair = held ? held->element() : nullptr;
  KyDbDatabase* db = database();
  if (!stair || !db)
    return S_OK;
  qorToolPrepareStyle<QorStairToolStyles>(*this, *held, kQorStairStyleName, *stair, mStyleSource);
  // A flagged winder style is left alone, just as saveToXml leaves flagged values out.
  if (isPropertyFlagged(kQorStairWinderStyleName))
    return S_OK;
  // The import below changes the drawing, so the document is locked first; without the lock the
  // winder style is left for now.
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return S_OK;
  QorStairToolWinderStyles winders(db);
  std::string name, path;
  // Each step needs the one before: the reference gives the name and path, the import brings that
  // style into the drawing, and only then can the held stair be pointed at it by name.
  if (winders.getReference(*held, kQorStairWinderStyleName, mWinderStyleSource, name, path) &&
      winders.importStyle(name, path))
    winders.assignToObject(name, *stair, &QorDbStair::winderStyleId, &QorDbStair::setWinderStyleId);
  return S_OK;
}

// Any drop state other than kStyle is taken as a dropped stair. With no services, no drop manager
// or no held settings there is nothing to fill, and the drop fails.
HRESULT QorToolStair::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeDroppedStair(*drops);
}

// Takes only the style name and its source; the dimensions and other settings stay as they were.
HRESULT QorToolStair::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // A style with no drawing of its own keeps the one the tool named.
  if (!source.empty())
    mStyleSource = source;
  takeName(kQorStairStyleName, name, mStyleSource);
  addPropertyId(kQorStairStyleName);
  return S_OK;
}

// Reads the dropped stair into a temporary settings object and then copies from that into the
// tool's settings, value by value. As in loadFromXml, an id is added only for a value the settings
// accepted, and shape and turn type come before the winder style.
HRESULT QorToolStair::takeDroppedStair(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbStair::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbStair> dropped(id, KyDbOpenMode::eForRead);
  // Separates two failures: no stair although the open reported eOk gives E_FAIL, any other open
  // status gives E_NOINTERFACE.
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The dropped stair's values, its styles named in its own drawing.
  CComPtr<CComObject<QorStairPaletteSettings>> probe =
      CComObject<QorStairPaletteSettings>::create();
  probe->takeFrom(*dropped.get(), id.database());
  // From here on everything is read from the probe, so the stair can be closed before styles are
  // imported.
  dropped.close();
  std::string file;
  drops.droppedFile(file);
  // An empty name leaves both the tool's style and its source alone. The source is taken by
  // reference, so the file of the drop is remembered in the member passed in.
  const auto takeNamed = [&](DISPID nameId, std::string& source) {
    const std::string name = probe->textProperty(nameId);
    if (name.empty())
      return;
    // The standard style is in every drawing: it keeps the source the tool had.
    if (!file.empty() && !QorDict::isStandardName(name))
      source = file;
    takeName(nameId, name, source);
    addPropertyId(nameId);
  };
  takeNamed(kQorStairStyleName, mStyleSource);
  QorStairCreateSettings* stair = settings();
  for (const QorToolXmlValue* row : {&kStairToolShape, &kStairToolTurnType}) {
    CComVariant value;
    if (SUCCEEDED(probe->getProperty(row->id, &value)) &&
        SUCCEEDED(stair->putProperty(row->id, value)))
      addPropertyId(row->id);
  }
  // Asks the settings, not the probe, so a shape or turn type that the settings refused does not
  // count. The loop above must therefore have run.
  if (stairToolHasWinders(stair->intProperty(kQorStairShape, kStairToolNoShape),
                          stair->intProperty(kQorStairTurnType, kStairToolNoTurn)))
    takeNamed(kQorStairWinderStyleName, mWinderStyleSource);
  for (const QorToolXmlValue& row : kStairToolValues) {
    CComVariant value;
    if (!stairToolReadOnly(row) && SUCCEEDED(probe->getProperty(row.id, &value)) &&
        SUCCEEDED(stair->putProperty(row.id, value)))
      addPropertyId(row.id);
  }
  return S_OK;
}

// Lists the properties that have to be applied ahead of the others, in this order; the null
// interface pointer goes with each, since all of them belong to the stair itself.
HRESULT QorToolStair::priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& order)
{
  order.emplace_back(kQorStairRotation, nullptr);
  order.emplace_back(kQorStairTurnType, nullptr);
  // The rules' inputs before their values: a count or a length the tool
  // carries then makes itself an input.
  order.emplace_back(kQorStairCalculationFlags, nullptr);
  return S_OK;
}

bool QorToolStair::creationOnlyProperties(std::set<DISPID>& ids, std::set<IUnknown*>&)
{
  // A stair of a drawing the tool is applied to keeps its shape and where
  // it lies; the stair the tool starts takes them.
  ids.insert(kQorStairShape);
  ids.insert(kQorStairRotation);
  return true;
}

HRESULT QorToolStair::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                         std::int32_t* extra)
{
  // The base class adds its items first. The styles item appears only for menu kind 0, and
  // onInvokeContextCommand later recognises it by mStylesCommand.
  QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind == 0)
    qorInsertMenuItem(menu, menu, qorEdifexText(kStairToolStylesItem).c_str(), firstId, lastId,
                      mStylesCommand);
  return S_OK;
}

HRESULT QorToolStair::onInvokeContextCommand(UINT id, HWND window)
{
  // A zero id goes to the base class even if mStylesCommand is zero as well, so it cannot be
  // mistaken for the styles item.
  if (id == 0 || id != mStylesCommand)
    return QorToolGeo::onInvokeContextCommand(id, window);
  qorSendEdifexCommand(kStairToolStylesCommand, kyDocManagerPtr()->curDocument());
  return S_OK;
}

// Draws a clone, so that neither the tool's values nor the preview shape alter the held stair. The
// tool is applied first because qorStairToolPreviewShape takes the width, run and riser count from
// the copy. The clone is freed on return.
bool QorToolStair::exportHeldStyle(QorStreamKymo* stream)
{
  auto* held = qorAutomationObjectOf<QorStairToolHeld>(mHeld);
  if (!stream || !held || !held->element())
    return false;
  std::unique_ptr<KyRxObject> clone(held->element()->clone());
  auto* copy = QorDbStair::cast(clone.get());
  if (!copy)
    return false;
  qorApplyToolToNewObject(this, copy, 1, kQorApplyGiveOwner);
  qorStairToolPreviewShape(*copy, *held);
  stream->drawEntity(copy, true);
  return true;
}

// Index 0 is the stair style and 1 the winder style; any other index gives E_FAIL. A flagged style
// is reported with an empty name, and an empty source stays empty instead of being resolved to a
// path.
HRESULT QorToolStair::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                     std::string& name)
{
  const QorStairCreateSettings* stair = settings();
  if (!stair || index < 0 || index > 1)
    return E_FAIL;
  const DISPID id = index == 0 ? kQorStairStyleName : kQorStairWinderStyleName;
  kind = index == 0 ? QorDictStairStyle::kName : QorDictStairWinderStyle::kName;
  const std::string& path = index == 0 ? mStyleSource : mWinderStyleSource;
  source = path.empty() ? "" : qorToolStylePath(path, false);
  name = isPropertyFlagged(id) ? "" : stair->textProperty(id);
  return S_OK;
}

// Gives the stair a shape of typical proportions, since a tool has no picked points to lay one out
// from. The run is the rules' run length plus 5 percent, so 4000 becomes 4200. A straight stair,
// or an unlisted shape, returns early and keeps its shape without an update.
void qorStairToolPreviewShape(QorDbStair& stair, const QorStairCreateSettings& settings)
{
  const double width = stair.getWidth();
  const QorStairCalculationRules& rules = stair.calculationRules();
  const double run = 1.05 * rules.runLength();
  switch (settings.intProperty(kQorStairShape, kStairToolNoShape)) {
  case kQorStairShapeU: {
    auto u = std::make_unique<QorStairShapeU>();
    u->setWidth(width);
    u->setStartPoint({0.0, 0.0});
    // The end lies 1.2 widths from the start, so a stair 1000 wide ends at 1200. Only turn type 1
    // gives a half turn; the others, quarter types included, are shown with a half landing.
    u->setEndPoint({1.2 * width, 0.0});
    u->setHorizontalOrientation(settings.intProperty(kQorStairHorizontalOrientation));
    u->setTurnType(settings.intProperty(kQorStairTurnType) == 1 ? QorStairShapeU::kHalfTurn
                                                                : QorStairShapeU::kHalfLanding);
    stair.setShape(std::move(u));
    break;
  }
  case kQorStairShapeSpiral: {
    auto spiral = std::make_unique<QorStairShapeSpiral>();
    spiral->setWidth(width);
    spiral->setHorizontalOrientation(settings.intProperty(kQorStairHorizontalOrientation));
    spiral->setArcAngle(settings.realProperty(kQorStairArcAngle));
    spiral->setCenter({0.0, 0.0});
    // The radius at which the run fills three quarters of a circle, but at least 0.6 of the width.
    // A run of 4200 gives 4200 / 4.712, about 891, which a width of 1000 keeps because its minimum
    // is 600; a run of 2100 would give 446 and so be raised to 600.
    const double radius = std::max(run / (1.5 * std::numbers::pi), 0.6 * width);
    spiral->setRadius(radius);
    spiral->setStartPoint({radius, 0.0});
    stair.setShape(std::move(spiral));
    break;
  }
  case kQorStairShapeMulti: {
    auto path = std::make_unique<QorStairShapeMultiLanding>();
    path->setWidth(width);
    // Fewer than 10 risers are shown as one straight flight; from 10 on there are two flights with
    // a landing between them.
    if (rules.riserCount() < 10) {
      path->setPathPoints({{0.0, 0.0}, {run, 0.0}});
    } else {
      // The stair keeps no landing extensions: each flight ends a tread short.
      const double along = rules.tread() + (width + run) * 0.5;
      path->setPath({{{0.0, 0.0}, kQorStairPlain},
                     {{along, 0.0}, kQorStairLandingStart},
                     {{along, 2.0 * width}, kQorStairLandingEnd},
                     {{1.1 * 2.0 * along, 2.0 * width}, kQorStairPlain}});
    }
    stair.setShape(std::move(path));
    break;
  }
  default:
    return;
  }
  // Needed after setShape so that the stair is rebuilt from its new shape before it is drawn.
  stair.update();
}

void qorRegisterStairTool()
{
  qorRegisterEdifexTool<QorToolStair>(kQorStairToolClass, "QorStair ToolClass", "QorToolStair");
}

// Must name the same class id as qorRegisterStairTool, or the registration made there stays in
// place.
void qorUnregisterStairTool()
{
  qorUnregisterEdifexTool(kQorStairToolClass);
}
