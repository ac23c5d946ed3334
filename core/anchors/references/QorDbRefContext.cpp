// QorDbRefContext.cpp - the base reading and writing of references and the
// context stack.
#include "QorDbRefContext.h"

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefId.h"

Kymo::ErrorStatus QorDbRefRestoreContext::processReference(QorDbRefId& reference,
                                                           KyDbQdfFiler* filer, int idKind)
{
  bool isPlaceholder = false;
  KyDbObjectId id;
  KyDbHandle handle;
  if (auto es = qorReadRefRecord(filer, isPlaceholder, id, handle, idKind); es != Kymo::eOk)
    return es;
  if (isPlaceholder)
    reference.setResolver(new QorDbRefResolver(id, handle));
  else if (filer->filerType() == KyDb::kFileFiler)
    reference.setRawId(id); // later objects of the file are not there yet
  else
    reference.setObjectId(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefRestoreContext::translateReference(const QorDbRefId& reference,
                                                             KyDbQdfFiler* filer, int idKind)
{
  if (filer->filerType() == KyDb::kIdXlateFiler && kind() != kCopy)
    return qorWriteRefIdRecord(filer, reference.objectId(), idKind);
  if (const QorDbRefResolver* resolver = reference.resolver())
    return qorWriteRefPlaceholderRecord(filer, resolver->blockId(), resolver->handle());
  const KyDbObjectId id = reference.rawId();
  if (id.isNull() || !reference.isExternal(database()))
    return qorWriteRefIdRecord(filer, id, idKind);
  KyDbObjectId blockId;
  blockIdForDatabase(blockId, id.database());
  if (blockId.isNull())
    return qorWriteRefIdRecord(filer, KyDbObjectId(), idKind);
  return qorWriteRefPlaceholderRecord(filer, blockId, id.handle());
}

Kymo::ErrorStatus QorDbRefRestoreContext::blockIdForDatabase(KyDbObjectId& blockId,
                                                             KyDbDatabase* database)
{
  KyDbDatabase* own = this->database() ? this->database() : qorWorkingDatabase();
  if (database && database == own) {
    blockId = database->modelSpaceId();
    return Kymo::eOk;
  }
  blockId = qorXrefBlockIdOf(database);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRefRestoreContext::processReferenceReleasingNull(QorDbRefId& reference,
                                                                        KyDbQdfFiler* filer,
                                                                        int idKind)
{
  const Kymo::ErrorStatus es = processReference(reference, filer, idKind);
  if (reference.isNull())
    reference.release();
  return es;
}

// ---- the stack ----

void QorDbRefContextStack::push(std::unique_ptr<QorDbRefRestoreContext> context)
{
  if (context)
    mContexts.push_back(std::move(context));
}

std::unique_ptr<QorDbRefRestoreContext> QorDbRefContextStack::pop(bool deleteIt)
{
  if (mContexts.empty())
    return nullptr;
  std::unique_ptr<QorDbRefRestoreContext> context = std::move(mContexts.back());
  mContexts.pop_back();
  if (deleteIt)
    context.reset();
  return context;
}

QorDbRefRestoreContext* QorDbRefContextStack::top()
{
  if (mContexts.empty())
    return &mNullContext;
  return mContexts.back().get();
}
