// QorToolSlab.cpp - the slab and roof-slab tools: their settings objects and
// XML, the styles they bring along, what a drop gives them, their menu
// entries and their stock tools.
#include "QorToolSlab.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorDbSlabBase.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorPanelsServices.h"
#include "QorSlabAutomation.h"
#include "QorSlabCreateSettings.h"
#include "QorSlabStyles.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptSlabBaseCreateEx.h"

// Implements both tools with one class template, whose kind struct supplies the element, prompt,
// style dictionaries, property ids and commands. The values live in a held settings object around
// a slab that is not added to the drawing here; XML loading and drops write to it, and saving
// reads from it. A property the tool has a value for is announced with addPropertyId, and a
// flagged one is left out when saving and when styles are brought in. Before the tool runs,
// canExecute imports the named styles from their source drawings, and onExecute then sends the add
// command. The slab style has one source drawing, and the edge styles share another.
KYRX_DEFINE_MEMBERS(QorToolSlab, QorToolSlabBase, 40,
                    []() -> KyRxObject* { return new QorToolSlab; })
QOR_CLASS_INFO(QorToolSlab, QorToolSlabBase, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorToolRoofSlab, QorToolSlabBase, 40,
                    []() -> KyRxObject* { return new QorToolRoofSlab; })
QOR_CLASS_INFO(QorToolRoofSlab, QorToolSlabBase, gEdifexModule, -1, -1);

/// An edge style a tool names: its attribute of "EdgeStyle", its property,
/// and the style's default it is taken from when a style is dropped.
struct QorSlabToolEdgeStyle {
  const char* attribute;
  DISPID id;
  // A pointer to the getter lets takeStyleDefaults ask a style for the matching default without
  // branching on the kind.
  KyDbObjectId (QorSlabStyleBase::*ofStyle)() const;
};

// The traits of the plain slab tool. Its members must match those of the roof struct below by
// name, since the template reaches them only through Kind.
struct QorSlabToolKind {
  using Element = QorDbSlab;
  using Prompt = QorUiPromptSlabCreateEx;
  using Held = QorToolHeldSettings<IQorSlab, QorDbSlab>;
  using Styles = QorToolStyleHandler<QorDictSlabStyle, QorDbSlab>;
  using EdgeStyles = QorToolStyleHandler<QorDictSlabEdgeStyle, QorDbSlab>;
  using StyleDictionary = QorDictSlabStyle;
  using EdgeStyleDictionary = QorDictSlabEdgeStyle;
  static constexpr bool kRoof = false;
  static constexpr DISPID kStyleName = kQorSlabStyleName;
  // The order counts: styleReference reports entry 0 as reference 1, after the slab style itself.
  static constexpr std::array kEdgeStyleList = {QorSlabToolEdgeStyle{
      "Perimeter", kQorSlabPerimeterEdgeStyle, &QorSlabStyleBase::edgeStyleId}};
  static constexpr unsigned kAddCommand = 1733, kLineworkCommand = 1526, kLineworkItem = 6910;
  static constexpr unsigned kStylesCommand = 1753, kStylesItem = 6899;
};

struct QorRoofSlabToolKind {
  using Element = QorDbRoofSlab;
  using Prompt = QorUiPromptRoofSlabCreateEx;
  using Held = QorToolHeldSettings<IQorRoofSlab, QorDbRoofSlab>;
  using Styles = QorToolStyleHandler<QorDictRoofSlabStyle, QorDbRoofSlab>;
  using EdgeStyles = QorToolStyleHandler<QorDictRoofSlabEdgeStyle, QorDbRoofSlab>;
  using StyleDictionary = QorDictRoofSlabStyle;
  using EdgeStyleDictionary = QorDictRoofSlabEdgeStyle;
  static constexpr bool kRoof = true;
  static constexpr DISPID kStyleName = kQorRoofSlabStyleName;
  // A roof slab has a second edge style for its baseline, taken from the style's firstEdgeStyleId,
  // so the loops over this list run twice and the tool reports three style references instead of
  // two.
  static constexpr std::array kEdgeStyleList = {
      QorSlabToolEdgeStyle{"Perimeter", kQorRoofSlabPerimeterEdgeStyle,
                           &QorSlabStyleBase::edgeStyleId},
      QorSlabToolEdgeStyle{"Baseline", kQorRoofSlabBaselineEdgeStyle,
                           &QorSlabStyleBase::firstEdgeStyleId}};
  static constexpr unsigned kAddCommand = 1683, kLineworkCommand = 1524, kLineworkItem = 6911;
  static constexpr unsigned kStylesCommand = 1708, kStylesItem = 6898;
};

namespace {

constexpr unsigned kSlabToolStyleMissing = 6414;

/// The style a drawing always has: a slab of it names no source drawing.
constexpr const char* kSlabToolReservedStyle = "Standard";

// Loading and saving share this description, so the thickness is read from the same place and as
// the same kind of value as it was written.
constexpr QorToolXmlValue kSlabToolThickness = {kQorSlabThickness, "Dimensions", "Thickness",
                                                QorToolXmlKind::kLength};

} // namespace

template <class Kind> QorToolSlabOf<Kind>::~QorToolSlabOf() = default;

template <class Kind> bool QorToolSlabOf<Kind>::createHeldObject()
{
  // A second call is harmless: an object already held is kept with its values.
  if (held())
    return true;
  std::unique_ptr<typename Kind::Element> slab =
      qorToolElementFromPrompt<typename Kind::Prompt, typename Kind::Element>(document());
  if (!slab)
    return false;
  // Owned by the tool's current space, the slab names its styles from that drawing.
  qorToolOwnByCurrentSpace(*slab, database());
  CComPtr<CComObject<typename Kind::Held>> made = CComObject<typename Kind::Held>::create();
  // The slab is moved into the settings object, so the steps that use it directly have to come
  // before this one. If own() fails nothing is held and the caller gets false.
  if (!made || FAILED(made->own(std::move(slab))))
    return false;
  setHeld(made->GetUnknown());
  return true;
}

template <class Kind> bool QorToolSlabOf<Kind>::releaseHeldObject()
{
  // Read before the pointer is cleared, so that the result tells whether there was anything to
  // release.
  const bool had = held() != nullptr;
  setHeld(nullptr);
  return had;
}

template <class Kind> bool QorToolSlabOf<Kind>::entityClass(const KyRxClass*& cls)
{
  cls = Kind::Element::desc();
  return cls != nullptr;
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolSlabBase::loadFromXml(node);
  QorSlabSettings* slab = settings();
  // Without a settings object there is nowhere to put the values, so just the base class's result
  // is returned.
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, Kind::Element::desc());
  // A null attribute means that the name is the value of the element itself; the edge styles are
  // instead told apart by attributes of one shared element.
  loadNamed(xml, "Style", nullptr, Kind::kStyleName, mStyleSource);
  for (const QorSlabToolEdgeStyle& edges : Kind::kEdgeStyleList)
    loadNamed(xml, "EdgeStyle", edges.attribute, edges.id, mEdgeStyleSource);
  double thickness = 0.0;
  if (SUCCEEDED(qorToolXmlRead(xml, kSlabToolThickness, thickness))) {
    // A value the settings refuse marks the load as failed but does not stop it, and the property
    // is recorded either way. An absent thickness leaves the property alone.
    if (FAILED(slab->putProperty(kQorSlabThickness, CComVariant(thickness))))
      setLoadFailed();
    addPropertyId(kQorSlabThickness);
  }
  return hr;
}

template <class Kind>
void QorToolSlabOf<Kind>::loadNamed(QorToolXmlAccess& xml, const char* element,
                                    const char* attribute, DISPID id, std::string& source)
{
  // Cleared first, so that loading again from a node without a "ref" does not keep the previous
  // drawing. The edge styles of a roof tool call this twice with the same element and source, and
  // both calls read the same "ref".
  source.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute(element, "ref", stored)))
    source = qorToolStylePath(stored, true);
  std::string name;
  // A missing name leaves the property untouched and is no failure, although the source read above
  // stays set.
  if (FAILED(attribute ? xml.getAttribute(element, attribute, name) : xml.getValue(element, name)))
    return;
  if (FAILED(settings()->putTextProperty(id, name)))
    setLoadFailed();
  addPropertyId(id);
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolSlabBase::saveToXml(node);
  const QorSlabSettings* slab = settings();
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, Kind::Element::desc());
  // The first write that fails ends the save and its result is returned, so what was written
  // before it remains in the node.
  if (const HRESULT named = saveNamed(xml, "Style", nullptr, Kind::kStyleName, mStyleSource);
      FAILED(named))
    return named;
  for (const QorSlabToolEdgeStyle& edges : Kind::kEdgeStyleList)
    if (const HRESULT named =
            saveNamed(xml, "EdgeStyle", edges.attribute, edges.id, mEdgeStyleSource);
        FAILED(named))
      return named;
  // A flagged thickness is no error: the element is left without one, and a later load then skips
  // the property.
  if (isPropertyFlagged(kQorSlabThickness))
    return hr;
  return qorToolXmlWrite(xml, kSlabToolThickness, slab->realProperty(kQorSlabThickness));
}

template <class Kind>
HRESULT QorToolSlabOf<Kind>::saveNamed(QorToolXmlAccess& xml, const char* element,
                                       const char* attribute, DISPID id, const std::string& source)
{
  // No name is nothing to keep: a load would not read it back.
  const std::string name = settings()->textProperty(id);
  if (isPropertyFlagged(id) || name.empty())
    return S_OK;
  if (const HRESULT hr =
          attribute ? xml.setAttribute(element, attribute, name) : xml.setValue(element, name);
      FAILED(hr))
    return hr;
  // The source drawing goes with its name, so that the next load finds it.
  if (source.empty())
    return S_OK;
  // The catalog item is given the path as the tool holds it, while "ref" gets the form made by
  // qorToolStylePath with false; loadNamed turns that back with true.
  if (catalogItem())
    qorSetToolDependency(catalogItem(), source.c_str());
  return xml.setAttribute(element, "ref", qorToolStylePath(source, false));
}

template <class Kind>
HRESULT QorToolSlabOf<Kind>::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                       std::int32_t)
{
  // The click position and the other arguments play no part: the command is sent to the tool's
  // document, and a command that can't be sent is the one failure.
  return qorSendEdifexCommand(Kind::kAddCommand, document()) ? S_OK : E_FAIL;
}

template <class Kind> bool QorToolSlabOf<Kind>::styleAvailable(DISPID id, const std::string& source)
{
  const std::string name = settings()->textProperty(id);
  // A flagged or unnamed style asks for nothing, so it counts as available without locking the
  // document.
  if (isPropertyFlagged(id) || name.empty())
    return true;
  QorDocLockWrite lock(document());
  // Importing changes the drawing, so the write lock comes first; a document that can't be locked
  // stops the tool.
  if (lock.lock(false) != Kymo::eOk)
    return false;
  // The style name goes to the slab style handler and any other id to the edge style handler, both
  // working on the tool's own database.
  if (id == Kind::kStyleName ? typename Kind::Styles(database()).importStyle(name, source)
                             : typename Kind::EdgeStyles(database()).importStyle(name, source))
    return true;
  // Without a drawing to bring it from, or from one that lacks it, the slab
  // keeps the style it has; only a drawing that can't be read stops the tool.
  return source.empty() || Kind::Styles::canRead(source);
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::canExecute(std::int32_t value)
{
  QorToolSlabBase::canExecute(value);
  // Settings that are not the kind's held object, or that have no slab, give a null pointer here;
  // the tool may then run with nothing prepared.
  auto* heldSlab = dynamic_cast<typename Kind::Held*>(settings());
  typename Kind::Element* slab = heldSlab ? heldSlab->element() : nullptr;
  if (!slab || !database())
    return S_OK;
  // Edge styles are tried before the slab style, and all_of stops at the first that fails: when a
  // roof tool's perimeter style fails, the baseline one is not tried. The slab style below is
  // tried in either case.
  const bool edgeStylesAvailable =
      std::all_of(Kind::kEdgeStyleList.begin(), Kind::kEdgeStyleList.end(),
                  [this](const QorSlabToolEdgeStyle& edges) {
                    return styleAvailable(edges.id, mEdgeStyleSource);
                  });
  if (!styleAvailable(Kind::kStyleName, mStyleSource) || !edgeStylesAvailable) {
    kyutPrintf("%s", qorEdifexText(kSlabToolStyleMissing).c_str());
    return E_FAIL;
  }
  // This comes after the imports, so that a style brought in from another drawing is already there
  // when the slab is prepared with it.
  qorToolPrepareStyle<typename Kind::Styles>(*this, *heldSlab, Kind::kStyleName, *slab,
                                             mStyleSource);
  return S_OK;
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  // A dropped style has no entity behind it, so it goes its own way before the search for a
  // dropped slab.
  if (drops->state() == QorToolDropMgr::kStyle)
    return takeDroppedStyle(*drops);
  if (FAILED(QorToolSlabBase::takeDroppedProperties()))
    return E_FAIL;
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(Kind::Element::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<typename Kind::Element> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return E_FAIL;
  // A separate settings object reads the dropped slab, so the tool's own settings are not touched
  // until the slab has been found and opened.
  const CComPtr<CComObject<QorSlabSettings>> probe =
      CComObject<QorSlabSettings>::create(Kind::kRoof);
  probe->takeFrom(*dropped);
  // The probe has its values by now, so the slab is closed before the tool's settings are changed.
  dropped.close();
  std::string file;
  drops->droppedFile(file);
  const std::string style = probe->textProperty(Kind::kStyleName);
  // Case is ignored in the comparison. A slab of style "STANDARD" dropped from a file leaves the
  // source empty, while one of style "Flat" keeps that file as its source.
  mStyleSource =
      !file.empty() && ::strcasecmp(style.c_str(), kSlabToolReservedStyle) != 0 ? file : "";
  QorSlabSettings* slab = settings();
  slab->putTextProperty(Kind::kStyleName, style);
  addPropertyId(Kind::kStyleName);
  // From a dropped slab the tool takes the style and the thickness; its edge styles and their
  // source stay as they were.
  slab->putProperty(kQorSlabThickness, CComVariant(probe->realProperty(kQorSlabThickness)));
  addPropertyId(kQorSlabThickness);
  return S_OK;
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // The source is set before takeStyleDefaults runs, because that method looks the style up
  // through mStyleSource.
  mStyleSource = source;
  settings()->putTextProperty(Kind::kStyleName, name);
  addPropertyId(Kind::kStyleName);
  takeStyleDefaults(name);
  return S_OK;
}

template <class Kind> void QorToolSlabOf<Kind>::takeStyleDefaults(const std::string& name)
{
  typename Kind::Styles styles(database());
  KyDbObjectId id;
  // The style may be found in another drawing, which this pointer then holds. It is declared
  // outside the lookup so that the drawing outlives the reads from the style and its dictionaries.
  std::unique_ptr<KyDbDatabase> source;
  styles.findStyle(id, name, mStyleSource, source);
  QorSlabStyleBase* style = nullptr;
  // A style that can't be found or opened is no failure of the drop: the tool keeps the name and
  // source and just goes without the defaults.
  if (id.isNull() || QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  const double thickness = style->thicknessFor(style->defaultThickness());
  const double slope = style->defaultSlope();
  // Each edge style the style gives by default, by its name in its dictionary.
  std::vector<std::pair<DISPID, std::string>> edgeStyles;
  // The dictionary is that of the drawing the style was found in. Names are collected rather than
  // ids, since an id belongs to its own drawing and the tool looks styles up by name. An edge
  // style that is null or has no name there is passed over.
  for (const QorSlabToolEdgeStyle& edges : Kind::kEdgeStyleList)
    if (const KyDbObjectId edgeId = (style->*edges.ofStyle)(); !edgeId.isNull())
      if (typename Kind::EdgeStyleDictionary dictionary(id.database()); dictionary.isValid(false))
        if (std::string edgeName; dictionary.nameAt(edgeId, edgeName) == Kymo::eOk)
          edgeStyles.emplace_back(edges.id, edgeName);
  // Everything needed has been copied out by now, so the style is closed before any setting is
  // written.
  style->close();
  QorSlabSettings* slab = settings();
  // The slope as angle, rise and run over the drawing's reference run.
  const double run = qorSlabReferenceRun(database());
  const std::pair<DISPID, double> taken[] = {{kQorSlabThickness, thickness},
                                             {kQorSlabSlopeAngle, slope},
                                             {kQorSlabRun, run},
                                             {kQorSlabRise, qorSlabRiseFromSlope(slope, run)}};
  // A property is announced only when the settings accept its value, so one that was refused is
  // not passed off as taken from the style.
  for (const auto& [property, value] : taken)
    if (SUCCEEDED(slab->putProperty(property, CComVariant(value))))
      addPropertyId(property);
  for (const auto& [property, edgeName] : edgeStyles)
    if (!edgeName.empty() && SUCCEEDED(slab->putTextProperty(property, edgeName))) {
      // The edge styles come from the same drawing as the dropped style. With none taken, the
      // earlier edge style source stays, as it still belongs to the names already set.
      mEdgeStyleSource = mStyleSource;
      addPropertyId(property);
    }
}

template <class Kind> void QorToolSlabOf<Kind>::slabPropertyIds(std::vector<DISPID>& ids) const
{
  // The ids are appended, and what the caller already has in the vector stays. A slab tool adds
  // three ids, a roof slab tool four.
  ids.insert(ids.end(), {Kind::kStyleName, kQorSlabThickness});
  for (const QorSlabToolEdgeStyle& edges : Kind::kEdgeStyleList)
    ids.push_back(edges.id);
}

template <class Kind>
HRESULT QorToolSlabOf<Kind>::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId,
                                                UINT lastId, std::int32_t* extra)
{
  const HRESULT base = QorToolSlabBase::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return base;
  // Zero means that there is no such entry. Clearing both ids keeps those of an earlier menu from
  // matching a command of this one.
  mLineworkCommand = mStylesCommand = 0;
  const bool inserted = qorInsertMenuItem(menu, menu, qorEdifexText(Kind::kLineworkItem).c_str(),
                                          firstId, lastId, mLineworkCommand);
  // The styles entry comes whether or not the linework one could be added.
  qorInsertMenuItem(menu, menu, qorEdifexText(Kind::kStylesItem).c_str(), firstId, lastId,
                    mStylesCommand);
  return inserted ? S_OK : base;
}

template <class Kind> HRESULT QorToolSlabOf<Kind>::onInvokeContextCommand(UINT id, HWND window)
{
  // The style editor opens in the drawing the user works in, which need not be the tool's.
  if (id != 0 && id == mStylesCommand) {
    qorSendEdifexCommand(Kind::kStylesCommand, kyDocManagerPtr()->curDocument());
    return S_OK;
  }
  // The test for zero matters: if the linework entry was not inserted its id is still 0, and a
  // command id of 0 would otherwise match it. Whatever is not one of the two entries goes to the
  // base class.
  if (id == 0 || id != mLineworkCommand)
    return QorToolSlabBase::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing.
  qorSendEdifexCommand(Kind::kLineworkCommand, document());
  return S_OK;
}

template <class Kind>
HRESULT QorToolSlabOf<Kind>::styleReference(std::int32_t index, std::string& kind,
                                            std::string& source, std::string& name)
{
  const QorSlabSettings* slab = settings();
  if (!slab || index < 0 || index >= styleReferenceCount())
    return E_FAIL;
  // Index 0 is the slab style and the edge styles follow, hence the index - 1: for a roof tool, 2
  // leads to entry 1, the baseline style. The range check above keeps this within the list.
  const DISPID id = index == 0 ? Kind::kStyleName : Kind::kEdgeStyleList[std::size_t(index - 1)].id;
  kind = index == 0 ? Kind::StyleDictionary::kName : Kind::EdgeStyleDictionary::kName;
  const std::string& path = index == 0 ? mStyleSource : mEdgeStyleSource;
  source = path.empty() ? "" : qorToolStylePath(path, false);
  // A flagged property reports an empty name, though the source and the kind are still filled in
  // and the call succeeds.
  name = isPropertyFlagged(id) ? "" : slab->textProperty(id);
  return S_OK;
}

template <class Kind> std::int32_t QorToolSlabOf<Kind>::styleReferenceCount()
{
  return static_cast<std::int32_t>(1 + Kind::kEdgeStyleList.size());
}

// The member functions are defined in this source file and not in a header, so both kinds are
// instantiated here; a further kind would need its own line for the linker to find its members.
template class QorToolSlabOf<QorSlabToolKind>;
template class QorToolSlabOf<QorRoofSlabToolKind>;

void qorRegisterSlabTool()
{
  qorRegisterEdifexTool<QorToolSlab>(kQorSlabToolClass, "QorSlab ToolClass", "QorToolSlab");
  qorRegisterEdifexTool<QorToolRoofSlab>(kQorRoofSlabToolClass, "QorRoofSlab ToolClass",
                                         "QorToolRoofSlab");
}

void qorUnregisterSlabTool()
{
  // The tools are unregistered in the reverse of the order in which they were registered.
  qorUnregisterEdifexTool(kQorRoofSlabToolClass);
  qorUnregisterEdifexTool(kQorSlabToolClass);
}
