// QorRefEditScope.h - objects picked inside block references, named by the
// path of references that contains them, and whether such an object lies in
// the reference the user edits in place.
#pragma once
#include <vector>

#include "KyDbObjectId.h"

class KyDbDatabase;

/// An object with the block references that contain it, outermost first
/// (none for an object picked directly), and the drawing they belong to.
class QorNestedObjectId {
public:
  QorNestedObjectId() = default;
  explicit QorNestedObjectId(KyDbObjectId id) : mId(id) {}
  QorNestedObjectId(KyDbObjectId id, std::vector<KyDbObjectId> containers, KyDbDatabase* database)
      : mId(id), mContainers(std::move(containers)), mDatabase(database)
  {
  }
  KyDbObjectId objectId() const { return mId; }
  bool hasContainers() const { return !mContainers.empty(); }
  void getContainerIds(std::vector<KyDbObjectId>& ids) const { ids = mContainers; }
  const std::vector<KyDbObjectId>& containerIds() const { return mContainers; }
  KyDbDatabase* database() const { return mDatabase; }

private:
  KyDbObjectId mId;
  std::vector<KyDbObjectId> mContainers;
  KyDbDatabase* mDatabase = nullptr;
};

/// The reference edited in place while a nested selection runs inside it.
struct QorRefEditScope {
  bool active = false;
  QorNestedObjectId reference;

  bool isActive() const { return active; }
  /// Whether the picked object lies in the reference: never while not
  /// active; always for a reference without containers; else when the
  /// picked path begins with the reference's.
  bool contains(const QorNestedObjectId& picked) const;
};

/// The name under which a picked object is handled: during an in-place edit
/// an object of the edit keeps its containers, with the block it is edited
/// in after them, and any other object goes without; otherwise it keeps its
/// containers only `withContainers`.
void qorMakeNestedObjectId(KyDbObjectId id, const std::vector<KyDbObjectId>& containers,
                           bool withContainers, QorNestedObjectId& out);
