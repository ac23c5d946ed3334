// QorGridAssemblyEditGrips.h - the grips of a grid edit, on the edited
// assembly while it is in the edit-grid state: the start and end of the
// divided range and each line of the edited division, dragged along it.
#pragma once
#include <functional>
#include <string>

#include "QorGripFactory.h"

class QorGripGridEdit : public QorGrip {
public:
  QorGripGridEdit(QorGripFactory* factory, const KyDbEntity* entity, int index,
                  const KyGePoint3d& at);
  const QorGripData* gripData() const override;
  /// The offset's share along the division moves the grip in the editor's working division.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  int mIndex;
};

/// A click adds a bay to the edited equal-bay division or takes one away
/// (never the last), as one undo step.
class QorGripGridEditBay : public QorGrip {
public:
  enum Mode : int { kAddBay = 0, kRemoveBay = 1 };
  QorGripGridEditBay(QorGripFactory* factory, const KyDbEntity* entity, Mode mode,
                     const KyGePoint3d& at);
  const QorGripData* gripData() const override;
  /// A handled click, or the status of an editor that won't open or a count refused.
  Kymo::ErrorStatus hotGrip(int flags) override;
  Mode mode() const { return mMode; }

private:
  Mode mMode;
};

class QorImpGridAssemblyGridEditor;

/// What a module that shows more on the grips of a grid edit (dimension
/// sets) gives each new grip: the grip, its index and the editor they stand
/// for. The editor's grip points come first, then its bay grips (add, remove).
using QorGridEditGripEquip =
    std::function<void(QorGrip& grip, int index, const QorImpGridAssemblyGridEditor& editor)>;

/// Serves a grid assembly while its grid is edited.
class QorGripFactoryGridEdit : public QorGripFactory {
public:
  explicit QorGripFactoryGridEdit(std::string moduleName);
  /// Every grid edit's new grips get it from now on; an empty one ends that.
  /// The module that sets it clears it before it unloads.
  static void setGripEquip(QorGridEditGripEquip equip);
  /// Objects of the class (or of one derived from it) get their grips of a
  /// grid edit from another module's factory: this one makes them none. The
  /// module that hands a class elsewhere takes it back before it unloads.
  static void setServedElsewhere(const KyRxClass* entityClass, bool elsewhere);
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};
