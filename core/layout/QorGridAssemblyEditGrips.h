// QorGridAssemblyEditGrips.h - the grips of a grid edit, on the edit's
// temporary profile: the start and end of the divided range and each line
// of the edited division, dragged along the division.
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

/// Serves the temporary profile of a grid edit while the edit runs.
class QorGripFactoryGridEdit : public QorGripFactory {
public:
  explicit QorGripFactoryGridEdit(std::string moduleName);
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};
