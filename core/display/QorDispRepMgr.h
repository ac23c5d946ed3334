// QorDispRepMgr.h - the display manager of one drawing: chooses what each
// viewport draws and draws objects by their display representations.
#pragma once

class KyDbDatabase;
class QorStreamKymo;

/// One per drawing, owned by the drawing's data packet.
class QorDispRepMgr {
public:
  explicit QorDispRepMgr(KyDbDatabase* database) : mDatabase(database) {}
  KyDbDatabase* database() const { return mDatabase; }

  /// Draws the stream's current object by the representations that the
  /// stream's current display set switches on for its class (a placeholder
  /// entity as the square marker): 0; 2 while drawing is suppressed; 3
  /// without object or set.
  int draw(QorStreamKymo* stream) const;
  bool drawingSuppressed() const { return mDrawingSuppressed; }
  void setDrawingSuppressed(bool on) { mDrawingSuppressed = on; }

private:
  KyDbDatabase* mDatabase;
  bool mDrawingSuppressed = false;
};
