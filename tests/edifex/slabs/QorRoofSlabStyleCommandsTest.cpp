// QorRoofSlabStyleCommandsTest.cpp - the roof-slab style and roof-slab edge
// style commands as a user meets them: the editor on a picked roof slab's
// style or edge style, one style of the kind on its own sheet, and a drawing
// of a newer release left alone.
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabStyles.h"
#include "QorUiCmd.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiDlgDictEditor.h"

namespace {

class QorRoofSlabStyleCommandsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addGutter()
  {
    QorDictRoofSlabEdgeStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Gutter", std::make_unique<QorDbRoofSlabEdgeStyle>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId standardRoofSlabStyle() const
  {
    QorDictRoofSlabStyle styles(drawing());
    return styles.isValid(false) ? styles.getStandardRecordId() : KyDbObjectId();
  }
  /// A roof slab 100 square at the origin of the standard roof-slab style,
  /// its first edge (along y = 0) of the edge style.
  KyDbObjectId addRoofSlab(KyDbObjectId edgeStyle)
  {
    auto slab = std::make_unique<QorDbRoofSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    ring.edges.resize(4);
    ring.edges[0].edgeStyleId = edgeStyle;
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(ring), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setStyleId(standardRoofSlabStyle()), Kymo::eOk);
    return add(std::move(slab));
  }
  template <class Group> QorUiCmd* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (dynamic_cast<Group*>(each.get()))
        return each.get();
    return nullptr;
  }
};

// The editor given the picked style opens that style's sheet at once; the
// strict driver fails on any other window.
TEST_F(QorRoofSlabStyleCommandsTest, TheEditCommandsOpenTheEditorOnThePickedRoofSlabsStyle)
{
  addRoofSlab(addGutter());
  const struct {
    const char* name;
    const char* command;
    std::deque<std::string> answers;
    const char* sheet;
  } cases[] = {
      {"roof-slab style",
       "QorRoofSlabStyleEdit",
       {"0,50"},
       "Roof Slab Style Properties - Standard"},
      {"edge style of the picked edge",
       "QorRoofSlabEdgeStyleEdit",
       {"0,50", "50,0"},
       "Roof Slab Edge Style Properties - Gutter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .window(c.sheet)
        .click(IDCANCEL)
        .dialog(QorUiDlgDictEditor::kTemplate)
        .click(IDCANCEL);
    const std::string said = runCommand(c.command, c.answers);
    EXPECT_NE(said.find("Select a roof slab"), std::string::npos) << said;
  }
}

// Each roof-slab group opens one style of its own class on that kind's
// sheet; a slab style, the other roof kind or two styles are left alone.
TEST_F(QorRoofSlabStyleCommandsTest, EachRoofSlabGroupEditsOnlyOneStyleOfItsOwnClass)
{
  const KyDbObjectId gutter = addGutter();
  const struct {
    const char* name;
    QorUiCmd* group;
    const KyRxClass* own;
    std::vector<const KyRxClass*> others;
    KyDbObjectId style;
    const char* sheet;
  } cases[] = {
      {"roof-slab styles",
       group<QorUiCmdRoofSlabStyle>(),
       QorDbRoofSlabStyle::desc(),
       {QorDbSlabStyle::desc(), QorDbRoofSlabEdgeStyle::desc()},
       standardRoofSlabStyle(),
       "Roof Slab Style Properties - Standard"},
      {"roof-slab edge styles",
       group<QorUiCmdRoofSlabEdgeStyle>(),
       QorDbRoofSlabEdgeStyle::desc(),
       {QorDbSlabEdgeStyle::desc(), QorDbRoofSlabStyle::desc()},
       gutter,
       "Roof Slab Edge Style Properties - Gutter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.group, nullptr);
    std::vector<const KyRxClass*> classes;
    c.group->getApplicableClasses(classes);
    EXPECT_EQ(classes, std::vector<const KyRxClass*>{c.own});
    bool handled = true;
    for (const KyRxClass* other : c.others)
      EXPECT_FALSE(c.group->editObjects(other, {c.style}, nullptr, &handled)) << other->name();
    EXPECT_FALSE(c.group->editObjects(c.own, {c.style, c.style}, nullptr, &handled));
    EXPECT_TRUE(handled) << "left alone";
    KyWinScript().window(c.sheet).click(IDOK);
    handled = false;
    EXPECT_TRUE(c.group->editObjects(c.own, {c.style}, nullptr, &handled));
    EXPECT_TRUE(handled) << "OK";
    KyWinScript().window(c.sheet).click(IDCANCEL);
    EXPECT_TRUE(c.group->editObjects(c.own, {c.style}, nullptr, &handled));
    EXPECT_FALSE(handled) << "Cancel";
  }
}

TEST_F(QorRoofSlabStyleCommandsTest, ADrawingOfANewerReleaseIsLeftAloneByTheRoofSlabStyleCommands)
{
  addRoofSlab(addGutter());
  markNewer();
  for (const char* name : {"QorRoofSlabStyle", "QorRoofSlabStyleEdit", "QorRoofSlabEdgeStyle",
                           "QorRoofSlabEdgeStyleEdit"}) {
    SCOPED_TRACE(name);
    const std::string said = runCommand(name, {"0,50", "50,0"});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
    EXPECT_EQ(said.find("Select a roof slab"), std::string::npos) << "nothing asked";
  }
}

} // namespace
