// QorDispRepMgr.h - the display manager of one drawing: chooses what each
// viewport draws.
#pragma once

class KyDbDatabase;

/// One per drawing, owned by the drawing's data packet.
class QorDispRepMgr {
public:
  explicit QorDispRepMgr(KyDbDatabase* database) : mDatabase(database) {}
  KyDbDatabase* database() const { return mDatabase; }

private:
  KyDbDatabase* mDatabase;
};
