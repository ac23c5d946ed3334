// QorToolOpenFiller.cpp - the door, window and plain opening tools: their
// settings objects and XML, the styles and profiles they name, what a drop
// gives a door or window tool, its styles entry, and the stock tools.
#include "QorToolOpenFiller.h"

#include <strings.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "EdifexApp.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyTcCatalog.h"
#include "QorClassInfoRecord.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDict.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorOpeningAutomation.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorRegistryInfo.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorUiPromptOpenFillerCreateEx.h"
#include "QorWallOpenings.h"

// Each tool keeps its values in one settings object, built from the creation prompt, which XML
// loading, saving and drops all work through. Loading and saving go class level by class level,
// driven by tables that pair a property id with its place in the XML. A flagged property is one
// the tool does not carry: saving leaves it out, while loading or dropping a value adds it. The
// style or profile is held by name with the path of its source drawing, and a door or window tool
// brings a missing style in from there in canExecute.
KYRX_DEFINE_MEMBERS(QorToolOpeningBase, QorToolGeo, 0, nullptr)
QOR_CLASS_INFO(QorToolOpeningBase, QorToolGeo, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolOpenFiller, QorToolOpeningBase, 0, nullptr)
QOR_CLASS_INFO(QorToolOpenFiller, QorToolOpeningBase, gEdifexModule, -1, -1);
// The two levels above pass no maker function; the door, window and plain opening tools can be
// created by class.
KYRX_DEFINE_MEMBERS(QorToolDoor, QorToolOpenFiller, 40,
                    []() -> KyRxObject* { return new QorToolDoor; })
QOR_CLASS_INFO(QorToolDoor, QorToolOpenFiller, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolOpening, QorToolOpeningBase, 40,
                    []() -> KyRxObject* { return new QorToolOpening; })
QOR_CLASS_INFO(QorToolOpening, QorToolOpeningBase, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolWindow, QorToolOpenFiller, 40,
                    []() -> KyRxObject* { return new QorToolWindow; })
QOR_CLASS_INFO(QorToolWindow, QorToolOpenFiller, gEdifexModule, -1, -1);

namespace {

using Value = QorOpeningToolValue;
using QorDoorToolHeld = QorToolHeldSettings<QorDoorSettings, QorDbDoor>;
using QorWindowToolHeld = QorToolHeldSettings<QorWindowSettings, QorDbWindow>;
using QorPlainToolHeld = QorToolHeldSettings<QorPlainOpeningSettings, QorDbOpening>;

enum OpenFillerToolText : unsigned {
  kDoorToolAddCommand = 1570,
  kDoorToolStyleCommand = 1574,
  kDoorToolStylesItem = 6896,
  kWindowToolAddCommand = 1937,
  kWindowToolStyleCommand = 1940,
  kWindowToolStylesItem = 6904,
  kPlainToolAddCommand = 1644,
  kOpenFillerToolStyleUnreadable = 9705,
  kOpenFillerToolStyleMissing = 9706,
};

// Each row gives the property id, the XML element, an attribute or null, and the kind. With a null
// attribute the value is the element's own content. These names are the stored form, so a renamed
// one would no longer be found in tools already saved.
constexpr Value kOpeningBaseToolValues[] = {
    {kQorOpeningWidth, "Width", nullptr, Value::kLength},
    {kQorOpeningHeight, "Height", nullptr, Value::kLength},
    {kQorOpeningRise, "Rise", nullptr, Value::kLength},
    {kQorOpeningInsertMode, "AutoOffset", nullptr, Value::kInteger},
    {kQorOpeningInsertOffset, "AutoOffsetDist", nullptr, Value::kLength},
};

constexpr Value kOpenFillerToolValues[] = {
    {kQorOpeningLeaf, "LeafWidth", nullptr, Value::kLength},
    // Kept whole: a fraction of a percent is cut off.
    {kQorOpeningOpenPercent, "OpenPct", nullptr, Value::kInteger},
};

// A door keeps its standard size among the placing values, a window beside
// them; each reads the head before the bottom height, so that the bottom,
// read last, holds when the two disagree.
constexpr Value kDoorToolValues[] = {
    {kQorOpeningStandardSize, "Dimension", "StandardSizes", Value::kText},
    {kQorOpeningMeasureTo, "Dimension", "MeasureTo", Value::kInteger},
    {kQorOpeningVerticalAlignment, "Dimension", "VerticalAlignment", Value::kInteger},
    {kQorOpeningSillHeight, "Dimension", "ThresholdHeight", Value::kLength},
    {kQorOpeningHeadHeight, "Dimension", "HeadHeight", Value::kLength},
    {kQorOpeningSwingAngle, "Dimension", "SwingAngle", Value::kInteger},
};
// These are the rows of the table above with 3 and 4 exchanged, so an inserted row means new
// indices here. For a height of 80, a stored head of 84 and a threshold of 0, the head first puts
// the bottom at 4, then the threshold puts it back to 0 and the head ends at 80.
constexpr Value kDoorToolLoadOrder[] = {
    kDoorToolValues[0], kDoorToolValues[1], kDoorToolValues[2],
    kDoorToolValues[4], kDoorToolValues[3], kDoorToolValues[5],
};
// Saving walks this table as it stands; loading takes the order below. A row added here must be
// added there too, or it would be saved and not read back.
constexpr Value kWindowToolValues[] = {
    {kQorOpeningStandardSize, "StandardSizes", nullptr, Value::kText},
    {kQorOpeningMeasureTo, "Dimension", "MeasureTo", Value::kInteger},
    {kQorOpeningVerticalAlignment, "Dimension", "VerticalAlignment", Value::kInteger},
    {kQorOpeningSillHeight, "Dimension", "SillHeight", Value::kLength},
    {kQorOpeningHeadHeight, "Dimension", "HeadHeight", Value::kLength},
    {kQorOpeningSwingAngle, "Dimension", "SwingAngle", Value::kInteger},
};
constexpr Value kWindowToolLoadOrder[] = {
    kWindowToolValues[0], kWindowToolValues[1], kWindowToolValues[2],
    kWindowToolValues[4], kWindowToolValues[3], kWindowToolValues[5],
};

// The profile (with its drawing) comes between the shape and the heights.
constexpr Value kPlainToolShape[] = {{kQorOpeningShape, "Shape", nullptr, Value::kInteger}};
// One table serves both loading and saving. Here the bottom is put before the head, the reverse of
// doors and windows, so the head has the last word when the two disagree.
constexpr Value kPlainToolValues[] = {
    {kQorOpeningSillHeight, "SillHeight", nullptr, Value::kLength},
    {kQorOpeningHeadHeight, "HeadHeight", nullptr, Value::kLength},
    {kQorOpeningVerticalAlignment, "Dimension", "VerticalAlignment", Value::kInteger},
};

/// What a dropped door or window gives a tool, besides its style and the
/// heights it stands at. It keeps no standard size, measure-to side or swing
/// angle of its own: those the tool leaves as they were.
constexpr DISPID kOpenFillerToolDropped[] = {kQorOpeningWidth, kQorOpeningHeight, kQorOpeningRise,
                                             kQorOpeningLeaf, kQorOpeningOpenPercent};

/// What a dropped plain opening gives a tool, besides its profile and the
/// heights it stands at.
constexpr DISPID kPlainToolDropped[] = {kQorOpeningWidth, kQorOpeningHeight, kQorOpeningRise,
                                        kQorOpeningShape};

/// Puts into `settings` the height of the opening's bottom (the head
/// follows it) and, where its anchor keeps one, whether that is the bottom
/// (1) or the top (0); answers the ids of what it put. In a wall or on
/// another curve the anchor gives them, on a space boundary's edge its
/// height up the edge (the bottom); a free one stands at its elevation. On
/// an anchor of another kind (a grid cell) its place is the anchor's: none.
std::vector<DISPID> openingToolPlacing(const QorDbOpeningBase& opening,
                                       QorOpeningSettings& settings)
{
  // Each stays empty when the anchor does not give it, and an empty one is neither put nor
  // answered. An anchor that fails to open leaves both empty.
  std::optional<double> bottom;
  std::optional<std::int32_t> sillMode;
  if (opening.anchorId().isNull()) {
    bottom = opening.location().z;
  } else if (KyDbOpenGuard<QorDbAnchor> anchor(opening.anchorId(), KyDbOpenMode::eForRead);
             anchor) {
    if (const auto* edge = QorDbAnchorOpeningBaseToSpaceBoundary::cast(anchor.get())) {
      bottom = edge->upOffset();
      sillMode = 1;
    } else if (const auto* curve = QorDbAnchorEntToCurve::cast(anchor.get())) {
      // The span is worked out from the overall width and height, and only its bottom is used.
      bottom = qorOpeningSpan(*curve, 0.0, opening.overallWidth(), opening.overallHeight()).bottom;
      // Justification 2 gives 1, the bottom; every other one gives 0, the top.
      sillMode = curve->curveImp()->zAnchor().objectJustification() == 2 ? 1 : 0;
    }
  }
  // The head is listed before the bottom because takeDroppedElement puts the values in this order,
  // and the bottom put last must hold. A value the settings refuse is not listed, so the tool does
  // not claim it.
  std::vector<DISPID> put;
  if (bottom && SUCCEEDED(settings.putProperty(kQorOpeningSillHeight, CComVariant(*bottom))))
    put = {kQorOpeningHeadHeight, kQorOpeningSillHeight};
  if (sillMode &&
      SUCCEEDED(settings.putProperty(kQorOpeningVerticalAlignment, CComVariant(*sillMode))))
    put.push_back(kQorOpeningVerticalAlignment);
  return put;
}

QorToolDropMgr* openingToolDrops()
{
  // This asks only for services that already exist. Without them there is no drop manager, and the
  // callers answer E_FAIL.
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  return services ? services->toolDropMgr() : nullptr;
}

/// The value as the XML holds it: lengths as reals, the others as integers
/// (a fraction cut off) or text. E_FAIL when the XML lacks it.
HRESULT openingToolRead(QorToolXmlAccess& xml, const Value& row, CComVariant& value)
{
  // One lambda covers both places a value can be stored. The extra argument is passed for lengths
  // alone, so integers and text go through the plain overloads.
  const auto read = [&](auto& into, auto... convert) {
    return row.attribute ? xml.getAttribute(row.element, row.attribute, into, convert...)
                         : xml.getValue(row.element, into, convert...);
  };
  HRESULT hr = E_FAIL;
  if (row.kind == Value::kLength) {
    double number = 0.0;
    hr = read(number, true);
    // The value is filled even when the read failed, as 0 or empty text, so callers must look at
    // the result before using it.
    value = number;
  } else if (row.kind == Value::kInteger) {
    std::int32_t number = 0;
    hr = read(number);
    value = number;
  } else {
    std::string text;
    hr = read(text);
    value = CComVariant(CComBSTR::fromUtf8(text.c_str()));
  }
  return hr;
}

HRESULT openingToolWrite(QorToolXmlAccess& xml, const Value& row, const QorOpeningSettings& held)
{
  const auto write = [&](const auto& value, auto... convert) {
    return row.attribute ? xml.setAttribute(row.element, row.attribute, value, convert...)
                         : xml.setValue(row.element, value, convert...);
  };
  if (row.kind == Value::kText)
    return write(held.textProperty(row.id));
  const double number = held.realProperty(row.id);
  // This must come before the integer cast below, since converting NaN or infinity to an integer
  // is undefined in C++.
  if (!std::isfinite(number))
    return S_OK; // the settings have none: nothing to keep
  if (row.kind == Value::kLength)
    return write(number, true);
  // Cut toward zero, not rounded: 49.9 is written as 49.
  return write(static_cast<std::int32_t>(std::trunc(number)));
}

std::string openingToolPath(const std::string& path, bool absolute)
{
  std::string resolved;
  // A path that cannot be resolved is kept as given rather than lost. Loading asks for the
  // absolute form, saving for the other.
  return qorResolveToolContentPath(path.c_str(), absolute, resolved) ? resolved : path;
}

/// Makes the palette's tools of one kind.
template <class Tool> class QorOpeningStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    auto* made = new Tool(static_cast<IKymoStockTool*>(this));
    // QueryInterface both finds the interface and counts the caller's reference to the new tool.
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(tool));
  }
};

/// Settings over a copy of the prompt's element, with the prompt's placing
/// values, owned by the current space of `db`; null when there is none.
template <class Prompt, class Element, class Held>
CComPtr<IUnknown> openingToolHeld(KyApDocument* document, KyDbDatabase* db)
{
  // Filled inside the callback, while the prompt is at hand, and put only after the settings own
  // an element. The element copied from the prompt does not bring these values along by itself.
  std::vector<std::pair<DISPID, CComVariant>> placing;
  std::unique_ptr<Element> element =
      qorToolElementFromPrompt<Prompt, Element>(document, [&](const Prompt& prompt) {
        placing = {{kQorOpeningInsertMode, CComVariant(std::int32_t(prompt.insertMode()))},
                   {kQorOpeningInsertOffset, CComVariant(prompt.insertOffset())},
                   {kQorOpeningSillMode, CComVariant(std::int32_t(prompt.sillMode()))},
                   {kQorOpeningSillHeight, CComVariant(prompt.sillHeight())},
                   {kQorOpeningMeasureTo, CComVariant(std::int32_t(prompt.measureTo()))}};
      });
  if (!element)
    return nullptr;
  // Owned by the tool's current space, the element names its style from that drawing.
  qorToolOwnByCurrentSpace(*element, db);
  CComPtr<CComObject<Held>> held = CComObject<Held>::create();
  // The element moves into the settings here and must not be used afterwards. On failure the
  // caller gets null, and createHeldObject answers false.
  if (!held || FAILED(held->own(std::move(element))))
    return nullptr;
  // The results are ignored on purpose of the loop's shape: one refused value does not keep the
  // others from being put.
  for (const auto& [id, value] : placing)
    held->putProperty(id, value);
  // The returned pointer takes its own reference before `held` lets go of its one, so the settings
  // outlive this function.
  return held->GetUnknown();
}

template <class Dict> bool openingToolHasRecord(KyDbDatabase* db, const std::string& name)
{
  Dict styles(db);
  // A null drawing answers false, which makes the record count as missing.
  return db && styles.isValid(true) && styles.has(name.c_str());
}

template <class Tool>
void openingToolRegister(const CLSID& clsid, const char* description, const char* className)
{
  // COM asks this function for the stock tool, not for a tool; the stock tool's CreateTool then
  // makes the tools themselves.
  kyComRegisterClass(clsid, description, [](REFIID iid, void** out) {
    return CComObject<QorOpeningStockTool<Tool>>::create()->QueryInterface(iid, out);
  });
  kytcRegisterToolClass(clsid, qorEdifexAppName(), className);
  // The drop manager finds the tool classes that take dropped objects here.
  if (QorPanelsApp* panels = qorPanelsApp()) {
    // The key is the class id's text under Tools, so each tool class has a key of its own. Without
    // a panels application nothing is written.
    const std::string key = std::string("Tools\\") + kyGuidText(clsid);
    panels->generalRegistryInfo()->setString(key, "AppName", qorEdifexAppName().c_str());
    panels->generalRegistryInfo()->setString(key, "ClassName", className);
  }
}

} // namespace

// The sizes ---------------------------------------------------------------------

QorOpeningSettings* QorToolOpeningBase::settings() const
{
  return qorAutomationObjectOf<QorOpeningSettings>(mHeld);
}

bool QorToolOpeningBase::releaseHeldObject()
{
  // Noted before the release, which clears the pointer; the answer tells whether there was
  // anything to let go.
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolOpeningBase::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  // The caller shares the tool's own settings object, not a copy, so changes made through it are
  // changes to the tool.
  heldObject = mHeld;
  return mHeld != nullptr;
}

HRESULT QorToolOpeningBase::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  if (FAILED(hr))
    return hr;
  // The class passed as level selects the part of the XML that belongs to it, so each level reads
  // and writes its own values under its own class.
  return loadValues(node, QorDbOpeningBase::desc(), kOpeningBaseToolValues);
}

HRESULT QorToolOpeningBase::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  if (FAILED(hr))
    return hr;
  return saveValues(node, QorDbOpeningBase::desc(), kOpeningBaseToolValues);
}

HRESULT QorToolOpeningBase::loadValues(pugi::xml_node node, const KyRxClass* level,
                                       std::span<const QorOpeningToolValue> values)
{
  QorOpeningSettings* held = settings();
  // A tool without settings has nothing to fill, and that is success, not an error.
  if (!held)
    return S_OK;
  QorToolXmlAccess xml(node, level);
  // Rows are read first and put afterwards, so a read error leaves the settings untouched by this
  // table. The pointers into `values` hold because the span outlives the list.
  std::vector<std::pair<const Value*, CComVariant>> named;
  for (const Value& row : values) {
    CComVariant value;
    const HRESULT read = openingToolRead(xml, row, value);
    // E_FAIL means that the XML does not name the value: the settings keep what they had, and the
    // property is not added. Another failure ends the load.
    if (read == E_FAIL)
      continue;
    if (FAILED(read))
      return read;
    named.emplace_back(&row, value);
  }
  // Values are put in table order, which matters where one moves another, as head and bottom do. A
  // refused value marks the load as failed, but the rest are still put.
  for (const auto& [row, value] : named) {
    if (FAILED(held->putProperty(row->id, value)))
      setLoadFailed();
    addPropertyId(row->id);
  }
  return S_OK;
}

HRESULT QorToolOpeningBase::saveValues(pugi::xml_node node, const KyRxClass* level,
                                       std::span<const QorOpeningToolValue> values)
{
  const QorOpeningSettings* held = settings();
  if (!held)
    return S_OK;
  QorToolXmlAccess xml(node, level);
  for (const Value& row : values) {
    // Leaving the value out of the XML is what keeps it uncarried: on the next load its read gives
    // E_FAIL and the property is not added.
    if (isPropertyFlagged(row.id))
      continue;
    if (const HRESULT written = openingToolWrite(xml, row, *held); FAILED(written))
      return written;
  }
  return S_OK;
}

const KyRxClass* QorToolOpeningBase::elementClass()
{
  const KyRxClass* cls = nullptr;
  // entityClass is answered by each kind of tool, and its class serves as the XML level, the drop
  // filter and the element type at once.
  return entityClass(cls) ? cls : nullptr;
}

void QorToolOpeningBase::loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                                   std::string& source)
{
  // Cleared first, so that a second load without a reference does not keep the drawing of the
  // first.
  source.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute(element, "ref", stored)))
    source = openingToolPath(stored, true);
  std::string name;
  if (FAILED(xml.getValue(element, name)))
    return;
  // The settings are not tested here: both callers return earlier when there are none. The name is
  // put before the record is looked for, so a tool whose record is missing still shows and saves
  // it.
  settings()->putTextProperty(id, name);
  addPropertyId(id);
  if (hasOwnRecord(name))
    return;
  // A record of another drawing comes in before the tool runs; one that is
  // nowhere to be had leaves the tool unable to run.
  if (!source.empty()) {
    // The drawing is read only to see whether it has the record, and is dropped again on return;
    // nothing is imported here.
    auto drawing = std::make_unique<KyDbDatabase>(false);
    if (drawing->readDrawingFile(qorToolLocalPath(source)) == Kymo::eOk &&
        hasRecord(drawing.get(), name))
      return;
    qorPrintMessage(qorEdifexAppName(), kOpenFillerToolStyleUnreadable, name.c_str(),
                    source.c_str());
  } else {
    qorPrintMessage(qorEdifexAppName(), kOpenFillerToolStyleMissing, name.c_str());
  }
  // Reached by an unreadable drawing, by a drawing without the record, and by a name with no
  // drawing at all.
  setLoadFailed();
}

HRESULT QorToolOpeningBase::saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                                      const std::string& source)
{
  const std::string name = settings()->textProperty(id);
  // No name means no reference either: the attribute belongs to the element written below.
  if (isPropertyFlagged(id) || name.empty())
    return S_OK;
  if (const HRESULT written = xml.setValue(element, name); FAILED(written))
    return written;
  // The source drawing goes with its name, so that the next load finds it.
  if (source.empty())
    return S_OK;
  // The dependency gets the path as held, while the XML gets the form that openingToolPath makes
  // for saving. A tool outside a catalog has no item to hold a dependency.
  if (catalogItem())
    qorSetToolDependency(catalogItem(), source.c_str());
  return xml.setAttribute(element, "ref", openingToolPath(source, false));
}

HRESULT QorToolOpeningBase::takeDroppedElement(QorToolDropMgr& drops,
                                               std::span<const DISPID> values, DISPID nameId,
                                               std::string& source)
{
  KyDbObjectId id;
  // Only an entity of this tool's own class counts, so a window dropped on a door tool is refused
  // here.
  if (!findSelectedEntityOfClass(elementClass(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbOpeningBase> dropped(id, KyDbOpenMode::eForRead);
  // An open that reports eOk yet yields no object answers E_FAIL; any other status answers
  // E_NOINTERFACE.
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The dropped element's values, its record named in its own drawing.
  CComPtr<CComObject<QorOpeningSettings>> probe =
      CComObject<QorOpeningSettings>::create(settings()->automationClass());
  // The probe is a second settings object of the same automation class. Values pass through it by
  // property id, so the tool's own element is never replaced, only its properties.
  probe->takeFrom(*dropped.get(), id.database());
  std::vector<DISPID> taken(values.begin(), values.end());
  // After the sizes: the head stands one height above the bottom.
  const std::vector<DISPID> placing = openingToolPlacing(*dropped.get(), *probe);
  taken.insert(taken.end(), placing.begin(), placing.end());
  // Closed as soon as the probe and the placing are complete; from here on only the probe is read.
  dropped.close();
  QorOpeningSettings* held = settings();
  for (DISPID value : taken) {
    CComVariant given;
    // A property is added only when it was both read and accepted, so one the element lacks leaves
    // the tool's own value and flag as they were.
    if (SUCCEEDED(probe->getProperty(value, &given)) && SUCCEEDED(held->putProperty(value, given)))
      addPropertyId(value);
  }
  // A record every drawing has needs no drawing to come from.
  const std::string name = probe->textProperty(nameId);
  std::string file;
  drops.droppedFile(file);
  // The path is kept only when there is a file, a name and a record that is not a standard one. A
  // drop that fails one of these also clears an earlier source, which would belong to another
  // name.
  source = !file.empty() && !name.empty() && !QorDict::isStandardName(name) ? file : "";
  held->putTextProperty(nameId, name);
  addPropertyId(nameId);
  return S_OK;
}

HRESULT QorToolOpeningBase::namedReference(std::int32_t index, const char* dictionary, DISPID id,
                                           const std::string& recordSource, std::string& kind,
                                           std::string& source, std::string& name)
{
  const QorOpeningSettings* held = settings();
  // A tool names a single record, so index 0 is the only one; callers that count upward stop at
  // the E_FAIL for 1.
  if (!held || index != 0)
    return E_FAIL;
  // The kind is given even when the name is not carried, so a caller then sees S_OK with a
  // dictionary but an empty name and source.
  kind = dictionary;
  source.clear();
  name.clear();
  // The drawing goes with the name, as a save keeps it: a name the tool
  // does not carry brings no drawing either.
  if (isPropertyFlagged(id))
    return S_OK;
  name = held->textProperty(id);
  if (!recordSource.empty())
    source = openingToolPath(recordSource, false);
  return S_OK;
}

// Doors and windows --------------------------------------------------------------

bool QorToolOpenFiller::hasOwnRecord(const std::string& name)
{
  // A standard name is accepted without looking into the drawing; other names need a record in the
  // tool's own database.
  return QorDict::isStandardName(name) || hasRecord(database(), name);
}

HRESULT QorToolOpenFiller::loadFromXml(pugi::xml_node node)
{
  HRESULT hr = QorToolOpeningBase::loadFromXml(node);
  if (SUCCEEDED(hr))
    hr = loadValues(node, QorDbOpenFiller::desc(), kOpenFillerToolValues);
  // This return also covers a tool without settings, with hr still a success, and loadNamed
  // depends on it.
  if (FAILED(hr) || !settings())
    return hr;
  QorToolXmlAccess xml(node, elementClass());
  loadNamed(xml, "Style", kQorOpeningStyleName, mStyleSource);
  // Uses the load order, not the save table, so that the bottom height is put after the head.
  return loadValues(node, elementClass(), kind().loadOrder);
}

HRESULT QorToolOpenFiller::saveToXml(pugi::xml_node node)
{
  HRESULT hr = QorToolOpeningBase::saveToXml(node);
  if (SUCCEEDED(hr))
    hr = saveValues(node, QorDbOpenFiller::desc(), kOpenFillerToolValues);
  const QorOpeningSettings* held = settings();
  if (FAILED(hr) || !held)
    return hr;
  QorToolXmlAccess xml(node, elementClass());
  // The style is written between the shared values and the kind's own, matching the sequence in
  // loadFromXml.
  if (const HRESULT named = saveNamed(xml, "Style", kQorOpeningStyleName, mStyleSource);
      FAILED(named))
    return named;
  return saveValues(node, elementClass(), kind().values);
}

HRESULT QorToolOpenFiller::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                     std::int32_t)
{
  return qorSendEdifexCommand(kind().addCommandText, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolOpenFiller::canExecute(std::int32_t value)
{
  // The base's answer is not used, and every path below returns S_OK. The work here is the side
  // effect: getting the style into the drawing before the tool runs.
  QorToolGeo::canExecute(value);
  const QorOpeningSettings* held = settings();
  KyDbDatabase* db = database();
  // An uncarried style leaves the choice to the command, so there is nothing to import.
  if (!held || !db || isPropertyFlagged(kQorOpeningStyleName))
    return S_OK;
  const std::string name = held->textProperty(kQorOpeningStyleName);
  if (name.empty() || hasOwnRecord(name))
    return S_OK;
  QorDocLockWrite lock(document());
  // Importing writes to the drawing, so it waits for the document's write lock. If the lock is
  // refused, the style is not imported on this call.
  if (lock.lock(false) == Kymo::eOk)
    importStyle(db, name, mStyleSource);
  return S_OK;
}

HRESULT QorToolOpenFiller::takeDroppedProperties()
{
  QorToolDropMgr* drops = openingToolDrops();
  if (!drops || !settings())
    return E_FAIL;
  // A dropped style gives a name and a source only; a dropped door or window gives its sizes and
  // heights as well.
  return drops->state() == QorToolDropMgr::kStyle
             ? takeDroppedStyle(*drops)
             : takeDroppedElement(*drops, kOpenFillerToolDropped, kQorOpeningStyleName,
                                  mStyleSource);
}

HRESULT QorToolOpenFiller::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  // The result is checked before anything is stored, so a failed drop leaves the tool's style and
  // source as they were. The class it reports is not used.
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  mStyleSource = source;
  settings()->putTextProperty(kQorOpeningStyleName, name);
  addPropertyId(kQorOpeningStyleName);
  return S_OK;
}

HRESULT QorToolOpenFiller::onBuildContextMenu(std::int32_t menuKind, HMENU menu, UINT firstId,
                                              UINT lastId, std::int32_t* extra)
{
  // The entries of the geometric tool come first, whatever they answer.
  QorToolGeo::onBuildContextMenu(menuKind, menu, firstId, lastId, extra);
  if (menuKind != 0)
    return S_OK;
  // Reset on each build, as the id depends on the range handed in. If the entry is not inserted it
  // stays 0, which onInvokeContextCommand never takes for the styles command.
  mStylesCommand = 0;
  qorInsertMenuItem(menu, menu, qorEdifexText(kind().stylesItemText).c_str(), firstId, lastId,
                    mStylesCommand);
  return S_OK;
}

HRESULT QorToolOpenFiller::onInvokeContextCommand(UINT id, HWND window)
{
  // Ids other than the styles entry belong to the geometric tool, which added its entries first.
  if (id == 0 || id != mStylesCommand)
    return QorToolGeo::onInvokeContextCommand(id, window);
  // The styles of whichever drawing the user works in, not the tool's.
  qorSendEdifexCommand(kind().styleCommandText, nullptr);
  return S_OK;
}

HRESULT QorToolOpenFiller::styleReference(std::int32_t index, std::string& styleKind,
                                          std::string& source, std::string& name)
{
  return namedReference(index, kind().styleDictionary, kQorOpeningStyleName, mStyleSource,
                        styleKind, source, name);
}

// The kinds -------------------------------------------------------------------------

QorToolDoor::~QorToolDoor() = default;

bool QorToolDoor::createHeldObject()
{
  // The settings are built on first need and then kept, so later calls do not overwrite loaded or
  // edited values with the prompt's. After releaseHeldObject the next call builds them afresh.
  if (!mHeld)
    mHeld = openingToolHeld<QorUiPromptDoorCreateEx, QorDbDoor, QorDoorToolHeld>(document(),
                                                                                 database());
  return mHeld != nullptr;
}

bool QorToolDoor::entityClass(const KyRxClass*& cls)
{
  cls = QorDbDoor::desc();
  return cls != nullptr;
}

const QorToolOpenFiller::Kind& QorToolDoor::kind() const
{
  // The shared code of QorToolOpenFiller reads everything specific to doors from this record:
  // dictionary, two commands, menu text, and the tables for saving and loading. Being static, it
  // is built once and the returned reference stays good.
  static const Kind door{QorDictDoorStyle::kName, kDoorToolAddCommand, kDoorToolStyleCommand,
                         kDoorToolStylesItem,     kDoorToolValues,     kDoorToolLoadOrder};
  return door;
}

bool QorToolDoor::importStyle(KyDbDatabase* db, const std::string& name, const std::string& source)
{
  return QorToolStyleHandler<QorDictDoorStyle, QorDbDoor>(db).importStyle(name, source);
}

bool QorToolDoor::hasRecord(KyDbDatabase* db, const std::string& name)
{
  // Works on whichever drawing is passed: the tool's own, or the source drawing that loadNamed
  // reads for its check.
  return openingToolHasRecord<QorDictDoorStyle>(db, name);
}

QorToolWindow::~QorToolWindow() = default;

bool QorToolWindow::createHeldObject()
{
  // As with doors, existing settings are kept; only the prompt, element and settings types differ.
  if (!mHeld)
    mHeld = openingToolHeld<QorUiPromptWindowCreateEx, QorDbWindow, QorWindowToolHeld>(document(),
                                                                                       database());
  return mHeld != nullptr;
}

bool QorToolWindow::entityClass(const KyRxClass*& cls)
{
  cls = QorDbWindow::desc();
  return cls != nullptr;
}

const QorToolOpenFiller::Kind& QorToolWindow::kind() const
{
  // The entries stand in the same order as the door's record; exchanging the last two would save
  // and load in the wrong height order.
  static const Kind window{QorDictWindowStyle::kName, kWindowToolAddCommand,
                           kWindowToolStyleCommand,   kWindowToolStylesItem,
                           kWindowToolValues,         kWindowToolLoadOrder};
  return window;
}

bool QorToolWindow::importStyle(KyDbDatabase* db, const std::string& name,
                                const std::string& source)
{
  return QorToolStyleHandler<QorDictWindowStyle, QorDbWindow>(db).importStyle(name, source);
}

bool QorToolWindow::hasRecord(KyDbDatabase* db, const std::string& name)
{
  return openingToolHasRecord<QorDictWindowStyle>(db, name);
}

// Plain openings ----------------------------------------------------------------

QorToolOpening::~QorToolOpening() = default;

bool QorToolOpening::createHeldObject()
{
  if (!mHeld)
    mHeld = openingToolHeld<QorUiPromptOpeningCreateEx, QorDbOpening, QorPlainToolHeld>(document(),
                                                                                        database());
  return mHeld != nullptr;
}

bool QorToolOpening::entityClass(const KyRxClass*& cls)
{
  cls = QorDbOpening::desc();
  return cls != nullptr;
}

HRESULT QorToolOpening::loadFromXml(pugi::xml_node node)
{
  HRESULT hr = QorToolOpeningBase::loadFromXml(node);
  if (SUCCEEDED(hr))
    hr = loadValues(node, QorDbOpening::desc(), kPlainToolShape);
  // As for doors and windows, this protects loadNamed, which uses the settings without a test.
  if (FAILED(hr) || !settings())
    return hr;
  QorToolXmlAccess xml(node, QorDbOpening::desc());
  loadNamed(xml, "Profile", kQorOpeningProfileName, mProfileSource);
  // The heights come last, after the height value read at the base level, because head and bottom
  // are tied to each other through it.
  return loadValues(node, QorDbOpening::desc(), kPlainToolValues);
}

HRESULT QorToolOpening::saveToXml(pugi::xml_node node)
{
  HRESULT hr = QorToolOpeningBase::saveToXml(node);
  if (SUCCEEDED(hr))
    hr = saveValues(node, QorDbOpening::desc(), kPlainToolShape);
  if (FAILED(hr) || !settings())
    return hr;
  QorToolXmlAccess xml(node, QorDbOpening::desc());
  // A failure here returns before the heights are written, so the shape may already be in the XML
  // when saving stops.
  if (const HRESULT named = saveNamed(xml, "Profile", kQorOpeningProfileName, mProfileSource);
      FAILED(named))
    return named;
  return saveValues(node, QorDbOpening::desc(), kPlainToolValues);
}

HRESULT QorToolOpening::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                  std::int32_t)
{
  return qorSendEdifexCommand(kPlainToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolOpening::takeDroppedProperties()
{
  QorToolDropMgr* drops = openingToolDrops();
  if (!drops || !settings())
    return E_FAIL;
  // The drop state is not consulted: a plain opening has no style to drop, so only an opening
  // entity is taken, with its profile as the named record.
  return takeDroppedElement(*drops, kPlainToolDropped, kQorOpeningProfileName, mProfileSource);
}

HRESULT QorToolOpening::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                       std::string& name)
{
  // The reference names a profile definition, where doors and windows name a style.
  return namedReference(index, QorDictProfileDef::kName, kQorOpeningProfileName, mProfileSource,
                        kind, source, name);
}

HRESULT QorToolOpening::priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& order)
{
  // The profile is the one property named here, replacing whatever the list held before.
  order = {{kQorOpeningProfileName, nullptr}};
  return S_OK;
}

bool QorToolOpening::hasRecord(KyDbDatabase* db, const std::string& name)
{
  return openingToolHasRecord<QorDictProfileDef>(db, name);
}

void qorRegisterOpeningTools()
{
  // The last text must match the runtime class name defined at the top, since it is stored in the
  // catalog and the registry as the name of the tool class.
  openingToolRegister<QorToolDoor>(kQorDoorToolClass, "QorDoor ToolClass", "QorToolDoor");
  openingToolRegister<QorToolWindow>(kQorWindowToolClass, "QorWindow ToolClass", "QorToolWindow");
  openingToolRegister<QorToolOpening>(kQorOpeningToolClass, "QorOpening ToolClass",
                                      "QorToolOpening");
}

void qorUnregisterOpeningTools()
{
  for (const CLSID& clsid : {kQorDoorToolClass, kQorWindowToolClass, kQorOpeningToolClass}) {
    // Tools go before their class is unregistered, so that the palette holds none whose class id
    // no longer leads anywhere.
    kytcPalette().removeToolsOf(clsid);
    kyComUnregisterClass(clsid);
  }
}
