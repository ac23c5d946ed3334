// QorToolSizedGridElement.h - what the tools of curtain-wall units and of
// window assemblies share: an element's style (with the drawing it comes
// from) and sizes kept in the tool's XML and shown on the palette through
// the element's settings object; clicked, the tool starts the element's add
// command in its drawing, which then asks only what the tool leaves open.
#pragma once
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "QorCurtainWallAutomation.h"
#include "QorPanelsServices.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolLayout.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"

/// One value after the style: the attribute `attribute` of "Dimension", or
/// with a null attribute the text of the element `element`. A length is kept
/// in the stored length unit, a real as it is, an integer whole (read back
/// whatever form it was saved in). `dropped`: a selected element dropped on
/// the palette gives it.
struct QorSizedGridToolValue {
  enum Kind { kLength, kReal, kInteger };
  DISPID id;
  const char* attribute;
  Kind kind;
  bool dropped = true;
  const char* element = "Dimension";
};

/// `Settings` is the element's settings class (default constructible),
/// `Element` the element and `Dict` its style dictionary.
template <class Settings, class Element, class Dict>
class QorToolSizedGridElement : public QorToolGridAssembly {
public:
  QorToolSizedGridElement() = default;
  explicit QorToolSizedGridElement(IUnknown* stockTool) : QorToolGridAssembly(stockTool) {}

  /// The settings object over a new element of the tool's drawing's
  /// defaults, owned by its current space; no create prompt stays behind.
  bool createHeldObject() override
  {
    if (mHeld)
      return true;
    auto element = std::make_unique<Element>();
    if (KyDbDatabase* db = database()) {
      element->setObjectDefaults(db);
      element->setDatabaseDefaults(db);
    }
    return holdElement(std::move(element));
  }
  bool releaseHeldObject() override
  {
    const bool held = mHeld != nullptr;
    mHeld.Release();
    return held;
  }
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool) override
  {
    heldObject = mHeld;
    return mHeld != nullptr;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = Element::desc();
    return cls != nullptr;
  }

  /// The geometric tool's part, then the element named after the class; a
  /// style the drawing refuses leaves the tool unable to run until it loads
  /// again.
  HRESULT loadFromXml(pugi::xml_node node) override
  {
    const HRESULT hr = QorToolGridAssembly::loadFromXml(node);
    QorGridElementSettings* held = settings();
    if (FAILED(hr) || !held)
      return hr;
    QorToolXmlAccess xml(node, Element::desc());
    const std::span<const QorSizedGridToolValue> rows = values();
    // All values are read before any is taken: one that is no number refuses
    // the load and the tool keeps what it had.
    std::vector<CComVariant> read(rows.size());
    std::vector<bool> named(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const HRESULT got = readValue(xml, rows[i], read[i]);
      named[i] = got != E_FAIL;
      if (named[i] && FAILED(got))
        return got;
    }
    mStyleSource.clear();
    if (std::string stored; SUCCEEDED(xml.getAttribute("Style", "ref", stored)))
      mStyleSource = qorToolStylePath(stored, true);
    if (std::string name; SUCCEEDED(xml.getValue("Style", name))) {
      if (!takeStyle(name))
        setLoadFailed();
      addPropertyId(kQorGridElementStyleName);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!named[i])
        continue;
      if (FAILED(held->putProperty(rows[i].id, read[i])))
        setLoadFailed();
      addPropertyId(rows[i].id);
    }
    return hr;
  }
  /// The values the tool carries; a source drawing relative to the tool
  /// catalog when it lies inside it.
  HRESULT saveToXml(pugi::xml_node node) override
  {
    const HRESULT hr = QorToolGridAssembly::saveToXml(node);
    const QorGridElementSettings* held = settings();
    if (FAILED(hr) || !held)
      return hr;
    QorToolXmlAccess xml(node, Element::desc());
    const std::string name = held->textProperty(kQorGridElementStyleName);
    if (!isPropertyFlagged(kQorGridElementStyleName) && !name.empty()) {
      if (const HRESULT written = xml.setValue("Style", name); FAILED(written))
        return written;
      // The source drawing goes with its name, so that the next load finds it.
      if (!mStyleSource.empty()) {
        if (catalogItem())
          qorSetToolDependency(catalogItem(), mStyleSource.c_str());
        if (const HRESULT written =
                xml.setAttribute("Style", "ref", qorToolStylePath(mStyleSource, false));
            FAILED(written))
          return written;
      }
    }
    for (const QorSizedGridToolValue& row : values()) {
      if (isPropertyFlagged(row.id))
        continue;
      if (const HRESULT written = writeValue(xml, row, held->realProperty(row.id)); FAILED(written))
        return written;
    }
    return hr;
  }
  /// Sends the local name of the element's add command to the tool's
  /// drawing; E_FAIL when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return qorSendEdifexCommand(addCommandText(), document()) ? S_OK : E_FAIL;
  }
  /// Brings the style from its drawing when the tool's drawing lacks it and
  /// gives it to the held element; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override
  {
    QorToolGridAssembly::canExecute(value);
    if (const QorGridElementSettings* held = settings(); held && heldElement())
      qorToolPrepareStyle<Styles>(*this, *held, kQorGridElementStyleName, *heldElement(),
                                  mStyleSource);
    return S_OK;
  }
  /// A dropped style gives the tool its style (and what `takeStyleSizes`
  /// adds); a selected element its style and the values.
  HRESULT takeDroppedProperties() override
  {
    const QorPanelsServices* services = QorPanelsServices::existingInstance();
    QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
    if (!drops || !settings())
      return E_FAIL;
    return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                    : takeSelectedElement(*drops);
  }
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override
  {
    const QorGridElementSettings* held = settings();
    if (!held || index != 0)
      return E_FAIL;
    kind = Dict::kName;
    source = mStyleSource.empty() ? "" : qorToolStylePath(mStyleSource, false);
    name = isPropertyFlagged(kQorGridElementStyleName)
               ? ""
               : held->textProperty(kQorGridElementStyleName);
    return S_OK;
  }

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }

protected:
  using Held = QorToolHeldSettings<Settings, Element>;
  using Styles = QorToolStyleHandler<Dict, Element>;

  /// The values after the style, in the order of the XML.
  virtual std::span<const QorSizedGridToolValue> values() const = 0;
  /// The module text of the add command's local name.
  virtual unsigned addCommandText() const = 0;
  /// What a dropped style gives the tool besides its name, read from the
  /// style (found in the tool's drawing or in `source`).
  virtual void takeStyleSizes(const Element&, const std::string& /*name*/,
                              const std::string& /*source*/)
  {
  }
  /// What a selected element gives the tool besides the values marked
  /// `dropped` (open for read).
  virtual void takeSelectedPlacing(Element&) {}

  /// Lends the settings object to the element, owned by the tool's current
  /// space, so that it names its style from that drawing.
  bool holdElement(std::unique_ptr<Element> element)
  {
    if (!element)
      return false;
    qorToolOwnByCurrentSpace(*element, database());
    CComPtr<CComObject<Held>> held = CComObject<Held>::create();
    if (!held || FAILED(held->own(std::move(element))))
      return false;
    mHeld = held->GetUnknown();
    return true;
  }

  QorGridElementSettings* settings() const
  {
    return qorAutomationObjectOf<QorGridElementSettings>(mHeld);
  }
  Element* heldElement() const
  {
    auto* held = qorAutomationObjectOf<Held>(mHeld);
    return held ? held->element() : nullptr;
  }
  /// The held element takes the name, after the style came from the source
  /// drawing when the tool's drawing lacks it.
  bool takeStyle(const std::string& name)
  {
    QorGridElementSettings* held = settings();
    return held &&
           qorToolTakeStyle<Styles>(*this, *held, kQorGridElementStyleName, name, mStyleSource);
  }
  /// The style found by name in the tool's drawing or in the source drawing
  /// (`side` keeps that one open); null id when neither has it.
  KyDbObjectId findStyle(const std::string& name, const std::string& source,
                         std::unique_ptr<KyDbDatabase>& side)
  {
    Styles styles(database());
    KyDbObjectId id;
    styles.findStyle(id, name, source, side);
    return id;
  }

private:
  HRESULT takeDroppedStyle(QorToolDropMgr& drops)
  {
    std::string name, source;
    const KyRxClass* cls = nullptr;
    if (FAILED(drops.getDropResult(name, source, cls)))
      return E_FAIL;
    mStyleSource = source;
    takeStyle(name);
    addPropertyId(kQorGridElementStyleName);
    if (const Element* element = heldElement())
      takeStyleSizes(*element, name, source);
    return S_OK;
  }
  HRESULT takeSelectedElement(QorToolDropMgr& drops)
  {
    KyDbObjectId id;
    if (!findSelectedEntityOfClass(Element::desc(), id))
      return E_FAIL;
    KyDbOpenGuard<Element> dropped(id, KyDbOpenMode::eForRead);
    if (!dropped)
      return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
    // The selected element's values, its style named in its own drawing.
    CComPtr<CComObject<Settings>> probe = CComObject<Settings>::create();
    probe->takeFrom(*dropped.get(), id.database());
    takeSelectedPlacing(*dropped.get());
    dropped.close();
    std::string file;
    drops.droppedFile(file);
    const std::string name = probe->textProperty(kQorGridElementStyleName);
    // The style every drawing has names no source drawing.
    mStyleSource = !file.empty() && ::strcasecmp(name.c_str(), "Standard") != 0 ? file : "";
    takeStyle(name);
    addPropertyId(kQorGridElementStyleName);
    for (const QorSizedGridToolValue& row : values()) {
      if (!row.dropped)
        continue;
      settings()->putProperty(row.id, CComVariant(probe->realProperty(row.id)));
      addPropertyId(row.id);
    }
    return S_OK;
  }
  static HRESULT readValue(QorToolXmlAccess& xml, const QorSizedGridToolValue& row,
                           CComVariant& value)
  {
    HRESULT got = E_FAIL;
    if (row.kind == QorSizedGridToolValue::kInteger) {
      std::int32_t number = 0;
      got = row.attribute ? xml.getAttribute(row.element, row.attribute, number)
                          : xml.getValue(row.element, number);
      value = number;
    } else {
      const bool length = row.kind == QorSizedGridToolValue::kLength;
      double number = 0.0;
      got = row.attribute ? xml.getAttribute(row.element, row.attribute, number, length)
                          : xml.getValue(row.element, number, length);
      value = number;
    }
    return got;
  }
  static HRESULT writeValue(QorToolXmlAccess& xml, const QorSizedGridToolValue& row, double value)
  {
    if (!std::isfinite(value))
      return S_OK; // the settings have none: nothing to keep
    if (row.kind == QorSizedGridToolValue::kInteger) {
      const auto number = static_cast<std::int32_t>(value);
      return row.attribute ? xml.setAttribute(row.element, row.attribute, number)
                           : xml.setValue(row.element, number);
    }
    const bool length = row.kind == QorSizedGridToolValue::kLength;
    return row.attribute ? xml.setAttribute(row.element, row.attribute, value, length)
                         : xml.setValue(row.element, value, length);
  }

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
};
