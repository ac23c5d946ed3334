// QorObjRelGraph.h - the per-drawing graph of which objects depend on which.
#pragma once
#include <map>
#include <string>

#include "KyDbObjectId.h"

class KyDbDatabase;
class KyRxClass;
class QorDatabaseDataQorCore;

/// One per drawing, owned by the drawing's data packet. Objects are kept
/// under their class name.
class QorObjRelGraph {
public:
  explicit QorObjRelGraph(QorDatabaseDataQorCore* packet) : mPacket(packet) {}
  QorObjRelGraph(const QorObjRelGraph&) = delete;
  QorObjRelGraph& operator=(const QorObjRelGraph&) = delete;

  QorDatabaseDataQorCore* packet() const { return mPacket; }
  /// Appends the objects filed under the class's own name (exact), or under
  /// every class the class dictionary knows as derived from it.
  void getObjectsOfClass(const KyRxClass* cls, KyDbObjectIdArray& ids, bool exact) const;

private:
  QorDatabaseDataQorCore* mPacket;
  std::map<std::string, KyDbObjectIdArray> mObjectsByClass;
};
