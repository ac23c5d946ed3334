// QorToolWindowAssemblyAuditTest.cpp - a new window-assembly tool on a palette
// takes how the add command last placed assemblies, each placing value its own.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorCurtainWallAutomation.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorToolBase.h"
#include "QorToolWindowAssembly.h"

namespace {

class QorToolWindowAssemblyAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
    forgetLastUsedValues();
  }
  void TearDown() override
  {
    forgetLastUsedValues();
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  /// The suite shares one registry: no test leaves last-used values behind.
  void forgetLastUsedValues()
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WinAssemblyAdd");
    for (const std::string& key : {registry.unitKey(), registry.key()})
      for (const char* name : {"Length", "Height", "InsertHt", "Offset", "isSillHt", "StyleName",
                               "InsertMode", "measureTo"})
        registry.registryInfo()->setString(key, name, nullptr);
  }
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-wa-tool-audit-test-" + std::to_string(getpid()));
  }
  /// The settings of a new tool, one window-assembly tool on a palette, no data of its own.
  QorGridElementSettings* newToolSettings()
  {
    const std::filesystem::path file = folder() / "assemblies.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Assemblies\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000B2}\"><Name>Assembly</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorWindowAssemblyToolClass)
                        << "\"/><Data></Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    CComPtr<IUnknown> held;
    static_cast<QorToolBase*>(kytcPalette().entry(1)->tool.p)->propertyStateInterface(held, false);
    return qorAutomationObjectOf<QorGridElementSettings>(held);
  }
};

// Each placing choice the add command last used shows on its own value of a
// new tool: at the cursor or by the thirds, held by the sill or by the head.
TEST_F(QorToolWindowAssemblyAuditTest, ANewToolTakesEachPlacingChoiceTheAddCommandLastUsed)
{
  const struct {
    const char* name;
    int insertMode;
    bool heldBySill;
  } cases[] = {
      {"at the cursor, held by the head", 1, false},
      {"by the thirds, held by the sill", 0, true},
      {"at the cursor, held by the sill", 1, true},
      {"by the thirds, held by the head", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WinAssemblyAdd");
    ASSERT_TRUE(registry.setInt("InsertMode", c.insertMode));
    ASSERT_TRUE(registry.setUnitBool("isSillHt", c.heldBySill));
    const QorGridElementSettings* settings = newToolSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->realProperty(kQorWindowAssemblyPositionAlongWall), double(c.insertMode));
    EXPECT_EQ(settings->realProperty(kQorWindowAssemblyVerticalAlignment),
              c.heldBySill ? 1.0 : 0.0);
    kytcPalette().clear();
  }
}

} // namespace
