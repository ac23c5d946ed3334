// QorToolStyleHandler.h - what a palette tool of building elements does with
// a style it names: finds it (in the drawing the tool took it from first),
// brings it into the tool's drawing and gives it to the element the tool holds.
#pragma once
#include <strings.h>

#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbObjectId.h"
#include "QorDocumentLock.h"
#include "QorEdifexAutomation.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolDocumentCommands.h"
#include "QorToolXmlAccess.h"

/// `Dict` is the style kind's dictionary accessor, `Element` the element class
/// the tool makes. Built on the stack for one operation over one drawing.
/// A source drawing is only ever read, into a drawing of its own; one that
/// can't be read (missing, damaged, newer) is as good as none.
template <class Dict, class Element> class QorToolStyleHandler {
public:
  explicit QorToolStyleHandler(KyDbDatabase* database) : mDict(database), mDatabase(database) {}
  virtual ~QorToolStyleHandler() = default;
  QorToolStyleHandler(const QorToolStyleHandler&) = delete;
  QorToolStyleHandler& operator=(const QorToolStyleHandler&) = delete;

  /// The style the held settings name (property `nameId`) and the drawing the
  /// tool took it from (`reference`, empty for none); false without a name.
  bool getReference(const QorAutomationObject& held, DISPID nameId, const std::string& reference,
                    std::string& name, std::string& path) const
  {
    const std::string named = held.textProperty(nameId);
    if (named.empty())
      return false;
    name = named;
    if (!reference.empty())
      path = reference;
    return true;
  }

  /// The style by name: in the source drawing first (which then goes to the
  /// caller), else in this drawing; a null id when neither has it.
  void findStyle(KyDbObjectId& id, const std::string& name, const std::string& path,
                 std::unique_ptr<KyDbDatabase>& source)
  {
    id = KyDbObjectId();
    source.reset();
    if (!path.empty()) {
      source = readSource(path);
      if (source && lookUp(source.get(), name, id))
        return;
    }
    if (mDatabase && mDict.isValid())
      mDict.getAt(name.c_str(), id);
  }

  /// True when the drawing has the style, now or after copying it (alone,
  /// with what it refers to) from the source drawing.
  bool importStyle(const std::string& name, const std::string& path)
  {
    if (!mDatabase || !mDict.isValid())
      return false;
    if (mDict.has(name.c_str()))
      return true;
    if (path.empty())
      return false;
    const std::unique_ptr<KyDbDatabase> source = readSource(path);
    KyDbObjectId id;
    if (!source || !lookUp(source.get(), name, id))
      return false;
    return qorCloneIntoDatabase(source.get(), KyDbObjectIdArray{id}, mDatabase);
  }

  /// The element takes the drawing's style of that name; true when it uses
  /// it now (already or since).
  bool assignToObject(const std::string& name, Element& element,
                      KyDbObjectId (Element::*getter)() const,
                      Kymo::ErrorStatus (Element::*setter)(KyDbObjectId))
  {
    KyDbObjectId id;
    if (!mDatabase || !mDict.isValid() || mDict.getAt(name.c_str(), id) != Kymo::eOk || id.isNull())
      return false;
    return (element.*getter)() == id || (element.*setter)(id) == Kymo::eOk;
  }

  /// Whether the drawing at the path can be read.
  static bool canRead(const std::string& path) { return readSource(path) != nullptr; }

private:
  /// The style in a drawing that is only read: its dictionary is never made.
  static bool lookUp(KyDbDatabase* drawing, const std::string& name, KyDbObjectId& id)
  {
    Dict styles(drawing);
    id = KyDbObjectId();
    return styles.isValid(true) && styles.getAt(name.c_str(), id) == Kymo::eOk && !id.isNull();
  }
  static std::unique_ptr<KyDbDatabase> readSource(const std::string& path)
  {
    auto source = std::make_unique<KyDbDatabase>(false);
    if (source->readDrawingFile(qorToolLocalPath(path)) != Kymo::eOk)
      return nullptr;
    return source;
  }

  Dict mDict;
  KyDbDatabase* mDatabase;
};

/// A stored path made usable (`absolute`), or the other way; the text as it
/// is when nothing was resolved.
inline std::string qorToolStylePath(const std::string& path, bool absolute)
{
  std::string resolved;
  return qorResolveToolContentPath(path.c_str(), absolute, resolved) ? resolved : path;
}

/// The settings take the style name (property `nameId`); a style the tool's
/// drawing lacks is brought from `source` first. False when refused.
template <class Styles>
bool qorToolTakeStyle(QorToolBase& tool, QorAutomationObject& settings, DISPID nameId,
                      const std::string& name, const std::string& source)
{
  const auto taken = [&] {
    return SUCCEEDED(settings.putTextProperty(nameId, name)) &&
           ::strcasecmp(settings.textProperty(nameId).c_str(), name.c_str()) == 0;
  };
  if (taken())
    return true;
  if (source.empty())
    return false;
  QorDocLockWrite lock(tool.document());
  return lock.lock(false) == Kymo::eOk && Styles(tool.database()).importStyle(name, source) &&
         taken();
}

/// The settings take the style name (property `nameId`) once the tool's
/// drawing has the style, brought from `source` when it lacked it: for
/// settings that take any name. False when the drawing can't have it.
template <class Styles>
bool qorToolTakeImportedStyle(QorToolBase& tool, QorAutomationObject& settings, DISPID nameId,
                              const std::string& name, const std::string& source)
{
  if (KyDbDatabase* db = tool.database()) {
    QorDocLockWrite lock(tool.document());
    if (lock.lock(false) != Kymo::eOk || !Styles(db).importStyle(name, source))
      return false;
  }
  return SUCCEEDED(settings.putTextProperty(nameId, name)) &&
         ::strcasecmp(settings.textProperty(nameId).c_str(), name.c_str()) == 0;
}

/// Reads a style's name (the element's text) and its drawing ("ref", made
/// usable into `source`); `take` gives the name to the tool, and a name it
/// refuses marks the load failed. Nothing is carried without a name.
template <class Take>
void qorToolLoadStyle(QorToolBase& tool, QorToolXmlAccess& xml, const char* element, DISPID nameId,
                      std::string& source, Take&& take)
{
  source.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute(element, "ref", stored)))
    source = qorToolStylePath(stored, true);
  std::string name;
  if (FAILED(xml.getValue(element, name)))
    return;
  if (!take(name, source))
    tool.setLoadFailed();
  tool.addPropertyId(nameId);
}

/// Writes the style's name the tool carries, then its source drawing as
/// "ref" (relative to the tool catalog when inside it), which also goes
/// with the tool as a file it depends on. No name is nothing to keep: a
/// load would not read it back.
inline HRESULT qorToolSaveStyle(QorToolBase& tool, QorToolXmlAccess& xml, const char* element,
                                DISPID nameId, const std::string& name, const std::string& source)
{
  if (tool.isPropertyFlagged(nameId) || name.empty())
    return S_OK;
  if (const HRESULT hr = xml.setValue(element, name); FAILED(hr))
    return hr;
  if (source.empty())
    return S_OK;
  if (tool.catalogItem())
    qorSetToolDependency(tool.catalogItem(), source.c_str());
  return xml.setAttribute(element, "ref", qorToolStylePath(source, false));
}

/// Before the tool runs: its style in the drawing and on the held element.
template <class Styles, class Element>
void qorToolPrepareStyle(QorToolBase& tool, const QorAutomationObject& held, DISPID nameId,
                         Element& element, const std::string& source)
{
  KyDbDatabase* db = tool.database();
  if (!db || tool.isPropertyFlagged(nameId))
    return;
  QorDocLockWrite lock(tool.document());
  if (lock.lock(false) != Kymo::eOk)
    return;
  Styles styles(db);
  std::string name, path;
  if (styles.getReference(held, nameId, source, name, path) && styles.importStyle(name, path))
    styles.assignToObject(name, element,
                          static_cast<KyDbObjectId (Element::*)() const>(&Element::styleId),
                          &Element::setStyleId);
}
