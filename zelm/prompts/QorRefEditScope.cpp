// QorRefEditScope.cpp - nested object ids during and outside in-place edits.
#include "QorRefEditScope.h"

#include <algorithm>

#include "KyApLongTransaction.h"
#include "QorZelmDocChecks.h"

bool QorRefEditScope::contains(const QorNestedObjectId& picked) const
{
  if (!active)
    return false;
  if (!reference.hasContainers())
    return true;
  if (!picked.hasContainers())
    return false;
  std::vector<KyDbObjectId> pickedPath, referencePath;
  picked.getContainerIds(pickedPath);
  reference.getContainerIds(referencePath);
  // The size test comes first, since std::equal would otherwise read past a shorter picked path.
  // With reference path {A}, picks under {A} and {A, B} are inside, one under {B} is not.
  return pickedPath.size() >= referencePath.size() &&
         std::equal(referencePath.begin(), referencePath.end(), pickedPath.begin());
}

void qorMakeNestedObjectId(KyDbObjectId id, const std::vector<KyDbObjectId>& containers,
                           bool withContainers, QorNestedObjectId& out)
{
  KyDbDatabase* database = containers.empty() ? id.database() : containers.front().database();
  KyDbLongTransaction* transaction = nullptr;
  if (qorOpenCurrentLongTransaction(transaction) == Kymo::eOk && transaction) {
    // During an edit `withContainers` plays no part. An object of the work set picked through {A}
    // gets the path {A, destination block}; any other gets none.
    if (transaction->workSetHas(id, true)) {
      std::vector<KyDbObjectId> path = containers;
      path.push_back(transaction->destinationBlock());
      out = QorNestedObjectId(id, std::move(path), database);
    } else {
      out = QorNestedObjectId(id);
    }
    // Both branches come through here, so the opened transaction is closed before returning.
    transaction->close();
    return;
  }
  out = withContainers ? QorNestedObjectId(id, containers, database) : QorNestedObjectId(id);
}
