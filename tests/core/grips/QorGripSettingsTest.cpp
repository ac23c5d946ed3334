// QorGripSettingsTest.cpp - the grips switched on or off per entity class in
// the "Grips" settings of the loaded object library.
#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbText.h"
#include "KyRxClass.h"
#include "QorCoreApp.h"
#include "QorCoreModuleTest.h"
#include "QorGrip.h"
#include "QorGripManager.h"
#include "QorRegistryInfo.h"

/// A grip on by default, as its sample tells.
class QorSwitchedGrip : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorSwitchedGrip)
  const QorGripData* gripData() const override
  {
    static const QorGripData data(0, 0, 1, QorGripData::kEnabledByDefault);
    return &data;
  }
};
KYRX_DEFINE_MEMBERS(QorSwitchedGrip, QorGrip, 0,
                    []() -> KyRxObject* { return new QorSwitchedGrip; })

namespace {

class QorGripSettingsTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore()) << mOutput.take();
    if (!QorSwitchedGrip::desc())
      QorSwitchedGrip::rxInit();
    kyrxBuildClassHierarchy();
  }
};

TEST_F(QorGripSettingsTest, RegistryValuesSwitchGripsPerEntityClass)
{
  QorRegistryInfo* settings = qorCoreApp()->generalRegistryInfo();
  ASSERT_NE(settings, nullptr);
  const std::string key = std::string(QorGripManager::kSettingsKey) + "\\QorSwitchedGrip";
  ASSERT_TRUE(settings->setDword(key, "KyDbLine", 0));
  ASSERT_TRUE(settings->setDword(key, "KyDbCircle", 2));
  // A text longer than a word counts as 0; the values after it still read.
  ASSERT_TRUE(settings->setString(key, "KyDbArc", "enabled"));
  ASSERT_TRUE(settings->setDword(key, "KyDbText", 1));
  ASSERT_TRUE(settings->setDword(key, "QorNoSuchEntity", 0));
  QorGripManager manager;
  const KyRxClass* grip = QorSwitchedGrip::desc();
  // Known before the settings load: the registry's word replaces the whole entry.
  EXPECT_TRUE(manager.isGripEnabled(grip, KyDbText::desc(), false));
  manager.loadSettings();
  struct Case {
    const char* name;
    const KyRxClass* entity;
    bool enabled, byDefault;
  };
  for (const Case& c :
       {Case{"off", KyDbLine::desc(), false, false}, Case{"on", KyDbCircle::desc(), true, true},
        Case{"notADword", KyDbArc::desc(), false, false},
        Case{"replacedWord", KyDbText::desc(), false, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager.isGripEnabled(grip, c.entity, false), c.enabled);
    EXPECT_EQ(manager.isGripEnabledByDefault(grip, c.entity), c.byDefault);
  }
}

} // namespace
