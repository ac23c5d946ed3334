// QorGripSettingsTest.cpp - the grips switched on or off per entity class in
// the "Grips" settings of the loaded object library.
#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbGripData.h"
#include "KyDbLine.h"
#include "KyDbText.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "QorCoreApp.h"
#include "QorCoreModuleTest.h"
#include "QorGrip.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorRegistryInfo.h"
#include "QorStreamKyGi.h"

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

/// Offers the switched grip on ellipses.
class QorSwitchedGripFactory : public QorGripFactory {
public:
  QorSwitchedGripFactory() : QorGripFactory("QorSwitched", KyDbEllipse::desc(), false) {}
  Kymo::ErrorStatus createGrips(KyDbEntity*, double, const KyGeVector3d&,
                                QorGripPointArray2&) override
  {
    return Kymo::eOk;
  }
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(QorSwitchedGrip::desc());
  }
};

// A load that finds the settings learns the default of each grip class the
// registered factories offer and writes it, as it writes the default of a
// setting it lacks, for the next session to read.
TEST_F(QorGripSettingsTest, ALoadWritesTheDefaultsOfTheFactoriesGrips)
{
  QorRegistryInfo* settings = qorCoreApp()->generalRegistryInfo();
  ASSERT_NE(settings, nullptr);
  const std::string key = std::string(QorGripManager::kSettingsKey) + "\\QorSwitchedGrip";
  ASSERT_TRUE(settings->setDword(key, "KyDbLine", 0));
  settings->setString(key, "KyDbEllipse", nullptr);
  settings->setString(QorGripManager::kSettingsKey, "Dynamic Dimension Text Size", nullptr);
  QorGripManager manager;
  ASSERT_EQ(manager.registerGripFactory(std::make_unique<QorSwitchedGripFactory>()), Kymo::eOk);
  manager.loadSettings();
  EXPECT_EQ(settings->getDword(key, "KyDbEllipse", -1, false), 3) << "on, and on by default";
  EXPECT_EQ(settings->getDword(key, "KyDbLine", -1, false), 0) << "what was read stays";
  // A setting not there yet takes its default, written for the next session.
  EXPECT_EQ(manager.dimensionTextSize(), 1);
  EXPECT_EQ(
      settings->getDword(QorGripManager::kSettingsKey, "Dynamic Dimension Text Size", -1, false),
      1);
}

// The switches, the dimension text size and the focal colour are kept in the
// settings and read back by the next session; a size outside 0 to 2 is 1.
TEST_F(QorGripSettingsTest, SwitchesAndDimensionSettingsAreSavedAndReadBack)
{
  QorGripManager first;
  first.loadSettings();
  EXPECT_TRUE(first.reorientGrips());
  EXPECT_TRUE(first.hideGripsByView());
  EXPECT_TRUE(first.repositioningEnabled());
  EXPECT_FALSE(first.useCursorBitmaps());
  EXPECT_TRUE(first.dynamicDimensionsEnabled());
  EXPECT_EQ(first.dimensionTextSize(), 1);
  EXPECT_EQ(first.focalTextColor(), qorIndexColor(6));
  first.setReorientGrips(false);
  first.setHideGripsByView(false);
  first.setRepositioningEnabled(false);
  first.setUseCursorBitmaps(true);
  first.setDynamicDimensionsEnabled(false);
  first.setDimensionTextSize(2);
  first.setFocalTextColor(qorIndexColor(3));
  first.saveSettings();

  QorGripManager second;
  second.loadSettings();
  EXPECT_FALSE(second.reorientGrips());
  EXPECT_FALSE(second.hideGripsByView());
  EXPECT_FALSE(second.repositioningEnabled());
  EXPECT_TRUE(second.useCursorBitmaps());
  EXPECT_FALSE(second.dynamicDimensionsEnabled());
  EXPECT_EQ(second.dimensionTextSize(), 2);
  EXPECT_EQ(second.focalTextColor(), qorIndexColor(3));
  for (int size : {3, -1}) {
    second.setDimensionTextSize(size);
    EXPECT_EQ(second.dimensionTextSize(), 1) << size;
  }
  second.setDimensionTextSize(0);
  EXPECT_EQ(second.dimensionTextSize(), 0);
}

/// Counts the dimension calls its host record passes on.
class QorDimensionCountingGrip : public QorGrip {
public:
  using QorGrip::QorGrip;
  bool isShownInCurrentViewport() override { return true; }
  void hoverDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override { ++calls; }
  void hotGripDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override { ++calls; }
  int calls = 0;
};

// With dynamic dimensions switched off in the loaded settings, the host's
// dimension calls reach no grip.
TEST_F(QorGripSettingsTest, DynamicDimensionsOffKeepTheHostsDimensionCallsFromTheGrip)
{
  QorGripManager* manager = qorGripManager();
  ASSERT_NE(manager, nullptr);
  manager->loadSettings();
  QorDimensionCountingGrip grip;
  grip.setGripPoint({});
  const std::unique_ptr<KyDbGripData> record = grip.makeHostGripData();
  KyDbDimDataPtrArray dimensions;
  const auto callBoth = [&] {
    record->hoverDimensionFunc()(record.get(), {}, 1.0, dimensions);
    record->hotGripDimensionFunc()(record.get(), {}, 1.0, dimensions);
  };
  callBoth();
  EXPECT_EQ(grip.calls, 2);
  manager->setDynamicDimensionsEnabled(false);
  callBoth();
  EXPECT_EQ(grip.calls, 2);
  manager->setDynamicDimensionsEnabled(true);
}

// Grips take their colours from the services' grip manager, row by row.
TEST_F(QorGripSettingsTest, GripsTakeTheirColoursFromTheManagersRows)
{
  QorGripManager* manager = qorGripManager();
  ASSERT_NE(manager, nullptr);
  manager->setSecondaryColor(qorTrueColor(10, 200, 30));
  manager->setStyleColor(qorTrueColor(200, 40, 10));
  using Color = std::uint32_t (*)(int);
  const std::pair<Color, int> rows[] = {
      {&QorGrip::objectColor, QorGripManager::kObjectColor},
      {&QorGrip::secondaryColor, QorGripManager::kSecondaryColor},
      {&QorGrip::styleColor, QorGripManager::kStyleColor},
      {&QorGrip::auxiliaryColor, QorGripManager::kAuxiliaryColor}};
  for (const auto& [color, kind] : rows)
    for (int entry = 0; entry < 3; ++entry)
      EXPECT_EQ(color(entry), manager->colorFor(kind, entry)) << kind << " " << entry;
  EXPECT_NE(QorGrip::secondaryColor(0), QorGrip::styleColor(0));
  EXPECT_NE(QorGrip::objectColor(0), QorGrip::auxiliaryColor(0));
  manager->resetColors();
}

// A chosen colour is kept in the settings as its row's first entry and read
// back by the next session; resetting derives every row from its default
// base again and saves that.
TEST_F(QorGripSettingsTest, ColoursAreSavedReadBackAndResetToTheirDefaults)
{
  QorRegistryInfo* settings = qorCoreApp()->generalRegistryInfo();
  ASSERT_NE(settings, nullptr);
  const QorGripManager defaults;
  QorGripManager first;
  first.loadSettings();
  first.setStyleColor(qorTrueColor(10, 200, 30));
  first.setObjectColor(qorTrueColor(200, 40, 10));
  const std::uint32_t chosenStyle = first.colorFor(QorGripManager::kStyleColor, 0);
  const std::uint32_t chosenObject = first.colorFor(QorGripManager::kObjectColor, 0);
  ASSERT_NE(chosenStyle, defaults.colorFor(QorGripManager::kStyleColor, 0));
  first.saveSettings();
  EXPECT_EQ(settings->getUInt(QorGripManager::kSettingsKey, "Color Style", 0, false), chosenStyle);

  QorGripManager second;
  second.loadSettings();
  EXPECT_EQ(second.colorFor(QorGripManager::kStyleColor, 0), chosenStyle);
  EXPECT_EQ(second.colorFor(QorGripManager::kObjectColor, 0), chosenObject);
  second.resetColors();
  for (const auto& [kind, name] : {std::pair{QorGripManager::kStyleColor, "Color Style"},
                                   {QorGripManager::kObjectColor, "Color Object"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(second.colorFor(kind, 0), defaults.colorFor(kind, 0));
    EXPECT_EQ(settings->getUInt(QorGripManager::kSettingsKey, name, 0, false),
              defaults.colorFor(kind, 0));
  }
}

// A hovered and a hot (or dragged) grip fill in the colours the services'
// manager holds now, as the host's settings set them.
TEST_F(QorGripSettingsTest, HoveredAndHotGripsFillInTheManagersColours)
{
  QorGripManager* manager = qorGripManager();
  ASSERT_NE(manager, nullptr);
  manager->setHoverColorIndex(4);
  manager->setHotColorIndex(5);
  const auto fillOf = [](int drawType) {
    KyDbDatabase db(true);
    KyGiRecorder recorder(&db);
    QorGripGlyph glyph(nullptr, 2);
    recorder.begin();
    QorStreamKyGi stream(&db, &recorder.worldDraw());
    glyph.drawForType(&stream, drawType);
    const KyGiDisplayList list = recorder.end();
    return list.primitives.empty() ? KyCmEntityColor() : list.primitives.front().traits.color;
  };
  EXPECT_EQ(fillOf(1), qorIndexColor(4)) << "hovered";
  EXPECT_EQ(fillOf(2), qorIndexColor(5)) << "hot";
  EXPECT_EQ(fillOf(3), qorIndexColor(5)) << "dragged";
  manager->setHoverColorIndex(QorGripManager::kDefaultHoverColorIndex);
  manager->setHotColorIndex(QorGripManager::kDefaultHotColorIndex);
}

} // namespace
