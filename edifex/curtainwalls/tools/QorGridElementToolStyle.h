// QorGridElementToolStyle.h - what the curtain-wall and unit tools do with the
// style they name: the held settings take it, after it came into the tool's
// drawing from the drawing it names when that drawing lacks it.
#pragma once
#include <strings.h>

#include <string>

#include "KyDbObjectId.h"
#include "QorDocumentLock.h"
#include "QorEdifexAutomation.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolStyleHandler.h"

/// A stored path made usable (`absolute`), or the other way; the text as it
/// is when nothing was resolved.
inline std::string qorGridToolPath(const std::string& path, bool absolute)
{
  std::string resolved;
  return qorResolveToolContentPath(path.c_str(), absolute, resolved) ? resolved : path;
}

/// The settings take the style name (property `nameId`); a style the tool's
/// drawing lacks is brought from `source` first. False when refused.
template <class Styles>
bool qorGridToolTakeStyle(QorToolBase& tool, QorAutomationObject& settings, DISPID nameId,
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

/// Before the tool runs: its style in the drawing and on the held element.
template <class Styles, class Element>
void qorGridToolPrepareStyle(QorToolBase& tool, const QorAutomationObject& held, DISPID nameId,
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
