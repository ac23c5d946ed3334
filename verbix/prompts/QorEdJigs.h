// QorEdJigs.h - placing a geo entity or a block reference by dragging it to a
// location and then turning it about that point, the object redrawn as it goes.
#pragma once
#include <memory>
#include <string>

#include "KyEdJig.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorKeywordArray.h"

class KyDbBlockReference;
class QorDbGeo;

/// What the placing and turning jigs keep of the user's coordinate system.
struct QorJigFrame {
  QorJigFrame();
  KyGeVector3d ucsZAxis;
  double ucsAngle = 0; // from the UCS x axis to its normal's arbitrary x direction
  /// The point on the UCS plane moved up by its own elevation.
  KyGePoint3d onElevation(const KyGePoint3d& point, double& elevation) const;
};

/// An angle dragged about a base point: the last sampled, the last given, Enter's.
struct QorJigAngle {
  double angle = 0;
  double last = 0;
  double fallback = 0;
  /// Starts all three at the rotation.
  void start(double rotation);
  KyEdJig::DragStatus sample(KyEdJig& jig, const KyGePoint3d& base, const std::string& keywords);
  /// True when the angle changed since it was last given.
  bool take();
};

/// Drags a location: the point sampled, projected onto the user's plane at its elevation.
class QorEdLocateJig : public KyEdJig {
public:
  void setPrompt(const char* text) { setDispPrompt(text ? text : ""); }
  void setKeywords(const char* list) { mKeywords = list ? list : ""; }
  void setOrthoAllowed(bool allowed) { mOrthoAllowed = allowed; }
  const KyGePoint3d& basePoint() const { return mBasePoint; }

protected:
  DragStatus sampleLocation(int controls);
  /// Gives the new location to the object; false when it did not move.
  bool updateLocation();
  virtual void place(const KyGePoint3d& point) = 0;

  std::string mKeywords;
  KyGePoint3d mBasePoint;
  KyGePoint3d mCurrentPoint;
  QorJigFrame mFrame;
  double mElevation = 0;
  bool mOrthoAllowed = false;
};

/// Drags an angle about a base point; Enter keeps the angle the object had.
class QorEdRotateJig : public KyEdJig {
public:
  /// "\nTEXT <ANGLE>: " with the angle last given; null gives no prompt.
  void setPromptWithDefault(const char* text);
  void setKeywords(const char* list) { mKeywords = list ? list : ""; }
  double angle() const { return mTurn.angle; }

protected:
  explicit QorEdRotateJig(const KyGePoint3d& basePoint) : mBasePoint(basePoint) {}
  DragStatus sampleAngle() { return mTurn.sample(*this, mBasePoint, mKeywords); }
  bool updateAngle();
  virtual void turn(double rotation) = 0;

  std::string mKeywords;
  KyGePoint3d mBasePoint;
  QorJigAngle mTurn;
  QorJigFrame mFrame;
};

class QorEdGeoLocateJig : public QorEdLocateJig {
public:
  explicit QorEdGeoLocateJig(QorDbGeo* entity);
  DragStatus sampler() override;
  bool update() override;
  KyDbEntity* entity() const override;

private:
  void place(const KyGePoint3d& point) override;
  QorDbGeo* mEntity;
};

class QorEdGeoRotateJig : public QorEdRotateJig {
public:
  QorEdGeoRotateJig(QorDbGeo* entity, const KyGePoint3d& basePoint);
  DragStatus sampler() override { return sampleAngle(); }
  bool update() override { return updateAngle(); }
  KyDbEntity* entity() const override;

private:
  void turn(double rotation) override;
  QorDbGeo* mEntity;
};

class QorEdBlockRefRotateJig : public QorEdRotateJig {
public:
  QorEdBlockRefRotateJig(KyDbBlockReference* ref, const KyGePoint3d& basePoint);
  DragStatus sampler() override { return sampleAngle(); }
  bool update() override { return updateAngle(); }
  KyDbEntity* entity() const override;

private:
  void turn(double rotation) override;
  KyDbBlockReference* mEntity;
};

/// Places a block reference; its keywords mirror it about the horizontal or
/// vertical line through its position, turn it, or ask a new base point.
class QorEdBlocRefLocateJig : public QorEdLocateJig {
public:
  enum Mode : int { kPlace = 0, kTurn = 3, kNewBase = 4 };
  explicit QorEdBlocRefLocateJig(KyDbBlockReference* ref);
  DragStatus sampler() override;
  bool update() override;
  KyDbEntity* entity() const override;
  /// Offers only the two flips (or nothing).
  void setFlipKeywords(bool allow);
  virtual Kymo::ErrorStatus mirrorX();
  virtual Kymo::ErrorStatus mirrorY();
  virtual void setRotateMode() { mMode = kTurn; }
  int mode() const { return mMode; }

private:
  void place(const KyGePoint3d& point) override;
  Kymo::ErrorStatus mirrorAbout(const KyGeVector3d& axis);

  KyDbBlockReference* mEntity;
  QorJigAngle mTurn;
  bool mFlipsAllowed = false;
  QorKeywordArray mKeywordArray;
  int mMode = kPlace;
};

/// Drags the entity to a location, then turns it there; false when either drag did not end well.
bool qorLocateAndRotateGeo(QorDbGeo* entity, bool orthoAllowed);
bool qorLocateAndRotateBlockRef(KyDbBlockReference* ref, bool orthoAllowed, bool flipsAllowed);
