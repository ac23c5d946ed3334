// QorUiWshtCurtainWallComponents.cpp - the component worksheet of one grid
// element.
#include "QorUiWshtCurtainWallComponents.h"

#include <stdexcept>

#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorUiDocGaStyleComponents.h"

// Edits the components of one grid assembly through a document chosen by the object's class.
// loadFromObject() remembers the first assembly, createDocument() makes its pictures and document,
// attachDocument() fills the document or throws, and applyToObject() commits it.
QorUiWshtCurtainWallComponents::QorUiWshtCurtainWallComponents(CWnd* parent,
                                                               const std::vector<KyDbObjectId>& ids)
    : QorUiWshtGaCompBase(parent, ids)
{
}

QorUiWshtCurtainWallComponents::QorUiWshtCurtainWallComponents(CWnd* parent, KyDbObject* object)
    : QorUiWshtGaCompBase(parent, object)
{
}

QorUiWshtCurtainWallComponents::~QorUiWshtCurtainWallComponents() = default;

void QorUiWshtCurtainWallComponents::loadFromObject(KyDbObject* object)
{
  // The cast gives null for null and for other objects, which are skipped. mObject does not own
  // the assembly.
  if (auto* assembly = dynamic_cast<QorDbGridAssembly*>(object); assembly && isFirstObjectLoad())
    mObject = assembly;
}

void QorUiWshtCurtainWallComponents::applyToObject(KyDbObject* object)
{
  auto* assembly = dynamic_cast<QorDbGridAssembly*>(object);
  if (!assembly)
    return;
  // Only the first assembly receives the edit, but the layout step below runs for each assembly
  // passed in.
  if (isFirstObjectApply() && mDocument && mDocument->componentSet())
    mDocument->commit(*assembly);
  if (!assembly->database())
    assembly->updateLayout();
  else
    assembly->setNeedsUpdate(true);
}

QorUiDocGaCompBase* QorUiWshtCurtainWallComponents::getDocument() const
{
  return mDocument.get();
}

void QorUiWshtCurtainWallComponents::createDocument()
{
  if (!mObject)
    return;
  createComponentImages(*mObject);
  // A second call keeps the existing document and the edits in it.
  if (!mDocument) {
    // An object of any other class leaves mDocument null, and attachDocument() then throws.
    if (mObject->isKindOf(QorDbCurtainWallUnit::desc()))
      mDocument = std::make_unique<QorUiDocCwUnitComponents>();
    else if (mObject->isKindOf(QorDbCurtainWallLayout::desc()) ||
             mObject->isKindOf(QorDbWindowAssembly::desc()))
      mDocument = std::make_unique<QorUiDocGaComponents>();
  }
  setDocument(mDocument.get());
}

void QorUiWshtCurtainWallComponents::attachDocument()
{
  if (!mObject || !mDocument || !mDocument->attach(*mObject, m_hWnd))
    throw std::runtime_error("no grid-assembly components to edit");
}

bool QorUiWshtCurtainWallComponents::hasObjectDefinition() const
{
  // Asks the object itself, not the document.
  return mObject && !mObject->usesStyleDefinition() && mObject->gridDefinition();
}
