// QorGridAssemblyEditGrips.h - the grips of a grid edit, on the edited
// assembly while it is in the edit-grid state: the start and end of the
// divided range and each line of the edited division, dragged along it.
#pragma once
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

/// Serves a grid assembly while its grid is edited.
class QorGripFactoryGridEdit : public QorGripFactory {
public:
  explicit QorGripFactoryGridEdit(std::string moduleName);
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};
