// QorDimWizardFixture.h - a drawing with one dimension style whose groups
// draw with a host style of the test's own, "QorDimWizard" run over it with
// a script of the user's actions, and readers of what the pages showed and
// what the host style holds afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorSymbolTables.h"
#include "QorTestDxf.h"
#include "QorUiDlgDimWizard.h"
#include "QorUiDlgDimWizardLineArrow.h"
#include "QorUiDlgLayer.h"
#include "QorZelmModuleTest.h"
#include "QorZelmWizardData.h"

constexpr int kBack = QorUiDlgDimWizardValuePage::kBackButton;

/// What a host dimension style holds that the wizard edits.
struct HostValues {
  // hostValues fills this struct by position, so the order here must match its return statement;
  // two swapped doubles would still compile.
  double arrowSize, extension, tickSize, textHeight, textGap;
  std::string arrowBlock;
  // The doubles are compared exactly, with no tolerance.
  bool operator==(const HostValues&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows the numbers and the
// block name instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const HostValues& v)
{
  return out << "{" << v.arrowSize << ", " << v.extension << ", " << v.tickSize << ", "
             << v.textHeight << ", " << v.textGap << ", \"" << v.arrowBlock << "\"}";
}

class QorDimWizardFixture : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("wizard.qdf");
    mDrawing = mDocument->database();
    KyWinDriver::instance().reset();
    // Turns each failure the driver reports into a test failure, so a test need not check the
    // failure count itself.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The host style comes first because the dimension style's display properties store its id.
    mHostStyle = addHostStyle("Wizard");
    mStyle = addStyleDrawnWith("Plan 50", mHostStyle);
    std::vector<std::string> names;
    QorDimStyleWizardData(mDrawing).getDisplaySets(names, mSets);
    mSetNames = names;
    // Tests use mSetNames[1], so fewer than two sets must stop here; a fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_GE(mSets.size(), 2u) << "two display sets draw dimension groups";
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  KyDbObjectId addHostStyle(const char* name)
  {
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    record->setName(name);
    KyDbOpenGuard<KyDbSymbolTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  /// A dimension style (first in name order: "A...") whose groups draw with the host style.
  KyDbObjectId addStyleDrawnWith(const char* name, KyDbObjectId hostStyle)
  {
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setHostDimStyleId(hostStyle), Kymo::eOk);
    // A reference to the member, so the setAt below stores the new id in mProps, and a second call
    // makes propsLayer read the later style's properties.
    KyDbObjectId& propsId = mProps;
    {
      // The properties need a place in the drawing to get an id the style can refer to. The key
      // contains the style name, for example "QOR_TEST_PROPS_Plan 50", so styles do not share an
      // entry. The inner block closes the dictionary before the styles are reached.
      KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                          KyDbOpenMode::eForWrite);
      EXPECT_EQ(named->setAt(std::string("QOR_TEST_PROPS_") + name, std::move(props), propsId),
                Kymo::eOk);
    }
    qorDefaultDimensionStyle(mDrawing);
    QorDictDimensionStyle styles(mDrawing);
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDimensionStyle>();
    EXPECT_EQ(style->setDispPropsId(propsId), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addBlock(const char* name)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorEnsureBlockRecord(name, id, mDrawing), Kymo::eOk);
    return id;
  }
  void addLayer(const char* name)
  {
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    EXPECT_EQ(layer->setName(name), Kymo::eOk);
    KyDbOpenGuard<KyDbSymbolTable> table(mDrawing->layerTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(layer), id), Kymo::eOk);
  }
  std::string propsLayer() const
  {
    // The temporary guard lives until the end of the return statement, so the layer name is copied
    // out before the object is closed.
    return KyDbOpenGuard<QorDbDispPropsDimGroup>(mProps, KyDbOpenMode::eForRead)->layer();
  }
  HostValues hostValues(KyDbObjectId id) const
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> host(id, KyDbOpenMode::eForRead);
    std::string block;
    // If the arrow block id cannot be opened as a block record, the name stays empty and the other
    // values are still returned.
    if (KyDbOpenGuard<KyDbBlockTableRecord> b(host->dimblk(), KyDbOpenMode::eForRead); b)
      block = b->getName();
    return {host->dimasz(), host->dimexe(), host->dimtsz(), host->dimtxt(), host->dimgap(), block};
  }
  std::string dxf() const
  {
    const std::string file = (std::filesystem::temp_directory_path() / "QorDimWizard.dxf").string();
    EXPECT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The handle seed is taken out so that it cannot make two exports of the same content differ.
    return qorDxfWithoutHandleSeed(text.str());
  }
  /// Runs the command with the script queued; what the "dump" lines showed.
  std::string runWizard(const std::function<void(KyWinScript&)>& script)
  {
    // All actions are queued before the command starts, because it does not return while its pages
    // wait for input. The capture starts just before the command, as the dumps are written to
    // standard output while the pages are open.
    KyWinScript s;
    script(s);
    testing::internal::CaptureStdout();
    runCommand("QorDimWizard");
    mOutput.take();
    return testing::internal::GetCapturedStdout();
  }
  // Goes straight to the driver's queue, so it must be called between the script steps where the
  // page is to be shown, such as after s.dialog(page) and before s.click(IDOK).
  static void dump() { KyWinDriver::instance().queue({"dump"}); }
  /// The dump line of the control, from the last dump of the window.
  static std::string lineOf(const std::string& shown, int control)
  {
    // The trailing space ends the number, so control 12 does not match a line with id=123.
    const std::string id = "id=" + std::to_string(control) + " ";
    std::string found;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);)
      if (line.find(id) != std::string::npos)
        found = line;
    // Each match replaces the one before, which leaves the last; the result is empty if the
    // control was never dumped.
    return found;
  }

  /// The control's dump line and its item lines, from the last dump of it.
  static std::string blockOf(const std::string& shown, int control)
  {
    const std::string id = "id=" + std::to_string(control) + " ";
    const std::size_t at = shown.rfind(id);
    if (at == std::string::npos)
      return {};
    // Moves the end past each following line that starts with the nine characters of "    item ",
    // and stops at the first that does not. After a final newline, end + 1 equals the length,
    // which compare accepts as an empty rest.
    std::size_t end = shown.find('\n', at);
    while (end != std::string::npos && shown.compare(end + 1, 9, "    item ") == 0)
      end = shown.find('\n', end + 1);
    // The text starts at the id, not at the start of its line, and leaves out the last newline.
    return shown.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }

  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mHostStyle;
  KyDbObjectId mStyle;
  KyDbObjectId mProps; // of the style made last
  std::vector<KyDbObjectId> mSets;
  std::vector<std::string> mSetNames;
};
