// QorClassificationTestEnv.h - a drawing with classification systems, for
// the classification tests.
#pragma once
#include <string>
#include <vector>

#include "QorDbClassificationSystemDef.h"
#include "QorModelTestClasses.h"

class QorClassificationTest : public QorWorkingDrawingTest {
protected:
  /// A system of the drawing under the name with the classifications.
  KyDbObjectId addSystem(const char* name, const std::vector<std::string>& classifications = {});
  /// The system's classification of the name; null when it has none.
  KyDbObjectId classificationOf(KyDbObjectId system, const char* name);
  /// A style of the drawing's mass-element styles, holding the classifications.
  KyDbObjectId addStyle(const char* name, const KyDbObjectIdArray& classifications = {});
  /// The classifications a style holds.
  KyDbObjectIdArray classificationsOfStyle(KyDbObjectId style);
  /// The entry names of the system's classifications, in its order.
  static std::vector<std::string> namesOf(KyDbObjectId system);
};
