// QorUiPsEntDisplay.cpp - the entity-display sheet.
#include "QorUiPsEntDisplay.h"

#include "KyDbBlockReference.h"
#include "KyDbSymbolTable.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"
#include "QorOverrideMaterial.h"
#include "QorPanelsApp.h"
#include "QorUiPpDispPropsKymo.h"
#include "QorUiPpDisplayPropsOverride.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpXrefDisplay.h"

// Page choice happens entirely in the constructors: the pages that depend on the kind of entity
// come first, then the host-properties page, then those of the plug-ins. The conditional pages
// need an id to open, so the constructor that takes an open object goes without them.
IMPLEMENT_DYNAMIC(QorUiPsEntDisplay, QorUiPsObject)

namespace {

/// Whether one of the representations opens and names a display-properties class.
bool anyWithDispProps(const KyDbObjectIdArray& ids)
{
  // One match is enough, so the search stops there; ids that don't open are passed over.
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    if (rep && rep->dispPropsClass())
      return true;
  }
  return false;
}

bool isExternalReference(const KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
  if (!reference)
    return false;
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  return block && block->isFromExternalReference();
}

} // namespace

QorUiPsEntDisplay::QorUiPsEntDisplay(CWnd* parent, KyDbObject* entity)
    : QorUiPsObject(qorPanelsApp(), kCaptionOnObject, parent, "ENTDISPLAY", entity, 0)
{
  addObjectPage(new QorUiPpDispPropsKymo);
  addCustomPages();
}

QorUiPsEntDisplay::QorUiPsEntDisplay(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsObject(qorPanelsApp(), kCaptionOnIds, parent, "ENTDISPLAY", ids, 0)
{
  // With two ids, for example, this step is skipped and the sheet starts with the host-properties
  // page.
  if (ids.size() == 1)
    addConditionalPages(ids[0]);
  addObjectPage(new QorUiPpDispPropsKymo);
  addCustomPages();
}

QorUiPsEntDisplay::~QorUiPsEntDisplay() = default;

void QorUiPsEntDisplay::addConditionalPages(KyDbObjectId id)
{
  // An id that opens as a family entity never reaches the external-reference test below. The
  // entity stays open while addOverridePage reads its database and class.
  if (KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead); entity) {
    if (qorHasMaterialComponents(entity.get()))
      addObjectPage(new QorUiPpMaterialAssignment);
    addOverridePage(*entity);
    return;
  }
  if (isExternalReference(id))
    addObjectPage(new QorUiPpXrefDisplay);
}

void QorUiPsEntDisplay::addOverridePage(const KyDbEntity& entity)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(entity.database()) : nullptr;
  KyDbObjectIdArray* ids = nullptr;
  // The order of the tests matters: the manager fills mRepresentations, find then sets ids from
  // it, and only then may ids be dereferenced. The page receives the address of the member, so the
  // array must not be a local.
  if (!manager || manager->getDispRepsByObjectClass(mRepresentations) != Kymo::eOk ||
      !mRepresentations.find(entity.isA(), ids) || !anyWithDispProps(*ids))
    return;
  addObjectPage(new QorUiPpDisplayPropsOverride(entity.isA(), &mRepresentations));
}
