// QorToolDimStyleTest.cpp - where the dimension tool's style comes from and
// where it goes: a drawing dropped on the tool gives it the style of its
// dimension group and, unless that is the standard style every drawing has,
// the drawing to bring it from; the manual command starts with the tool's
// style; and a tool with no drawing to type in says it did not run.
#include "QorSpaces.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolDimFixture.h"
#include "QorZelmDatabaseData.h"

namespace {

// Drops things on a loaded dimension tool and checks the style it takes and the drawing it then
// names as the style's source. The drop is either a saved drawing with one dimension group or a
// style dragged out of an open drawing. After it the style must also be found in the tool's own
// drawing. The remaining tests run the tool and read the style name left for the manual command,
// or the failure when the tool's drawing has been closed.
class QorToolDimDropTest : public QorToolDimTest {
protected:
  /// A drawing of its own whose model space holds one dimension group of
  /// the style, saved; its path.
  std::string drawingWithGroup(const char* file, const char* style)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    KyDbDatabase* db = other->database();
    // The standard style is taken from the drawing through qorDefaultDimensionStyle(); any other
    // name is added as a new style.
    const KyDbObjectId styleId =
        std::string_view(style) == "Standard" ? qorDefaultDimensionStyle(db) : addStyle(db, style);
    auto group = std::make_unique<QorDbDimensionGroup>();
    group->setDatabaseDefaults(db);
    EXPECT_EQ(group->setStyle(styleId), Kymo::eOk);
    KyDbObjectId id;
    // Model space takes over the group, which is why the pointer is not used after this.
    EXPECT_EQ(qorAppendToModelSpace(std::move(group), id, db), Kymo::eOk);
    const std::string path = (folder() / file).string();
    // Saved before it is closed, because the drop reads the drawing from its file.
    EXPECT_EQ(db->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
};

struct DroppedGroupCase {
  const char* name;
  const char* style;
  bool sourceIsTheDrop; // else the tool keeps the drawing it named before
};

class QorToolDimDroppedGroup : public QorToolDimDropTest,
                               public ::testing::WithParamInterface<DroppedGroupCase> {};

TEST_P(QorToolDimDroppedGroup, TheToolTakesTheGroupsStyleAndWhereToBringItFrom)
{
  const DroppedGroupCase& c = GetParam();
  // The tool starts out with a source of its own, so a source that was kept can be told from one
  // that was replaced.
  const std::string before = styleDrawing("before.qdf", "Plan");
  IKymoTool* tool = loadTool("<QorDbDimensionGroup><Style ref=\"" + before +
                             "\">Plan</Style></QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  const std::string dropped = drawingWithGroup("dropped.qdf", c.style);
  DROPEFFECT effect = DROPEFFECT_NONE;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(dropped), effect), S_OK);
  // Case is ignored, so the standard style may be spelled in other capitals than in the case
  // table.
  EXPECT_TRUE(::strcasecmp(styleName(tool).c_str(), c.style) == 0) << styleName(tool);
  // Section must bring the dropped file as its source. Standard leaves before.qdf in place,
  // although the tool now names another style than Plan.
  EXPECT_EQ(qorToolLocalPath(dimTool(tool)->styleSource()), c.sourceIsTheDrop ? dropped : before);
  // Looks in mDocument, not in the dropped file: the drop itself has to bring the style over.
  EXPECT_FALSE(styleOfDrawing(c.style).isNull()) << "the style is in the tool's drawing";
}

INSTANTIATE_TEST_SUITE_P(Style, QorToolDimDroppedGroup,
                         ::testing::Values(DroppedGroupCase{"OfItsOwn", "Section", true},
                                           DroppedGroupCase{"TheStandardOne", "Standard", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorToolDimDropTest, ADroppedStyleComesWithTheDrawingItLiesIn)
{
  const std::string before = styleDrawing("before.qdf", "Plan");
  IKymoTool* tool = loadTool("<QorDbDimensionGroup><Style ref=\"" + before +
                             "\">Plan</Style></QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  // Built by hand and not with styleDrawing(), which closes its drawing; the drag below needs the
  // database open.
  KyApDocument* other = kyDocManagerPtr()->newDocument("sections.qdf");
  addStyle(other->database(), "Section");
  const std::string path = (folder() / "sections.qdf").string();
  // The save gives the drawing the path that the tool is expected to name as its source.
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  const QorStyleRegisterData* kind = nullptr;
  // The register is searched by dictionary name, so the test does not depend on the order of
  // registration. If nothing matches, kind stays null and the ASSERT below ends the test.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i) {
    const QorStyleRegisterData* each = nullptr;
    qorStyleRegister().getRegistration(i, each);
    if (each->dictionaryName() == QorDictDimensionStyle::kName)
      kind = each;
  }
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  // The item refers to the database by pointer, so the drawing is closed only after the drop and
  // its checks.
  data.addItem(QorStyleDropDataItem("c", other->database(), kind, "Section"));
  DROPEFFECT effect = DROPEFFECT_NONE;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  EXPECT_EQ(styleName(tool), "Section");
  EXPECT_EQ(qorToolLocalPath(dimTool(tool)->styleSource()), path);
  EXPECT_FALSE(styleOfDrawing("Section").isNull()) << "the style is in the tool's drawing";
  // Closed only now that the drop is done, and the test's own drawing is made active again for
  // TearDown().
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
}

struct ManualStyleCase {
  const char* name;
  const char* usingCmd;
  const char* remembered; // the style the manual command then starts with
};

class QorToolDimManualStyle : public QorToolDimDropTest,
                              public ::testing::WithParamInterface<ManualStyleCase> {};

TEST_P(QorToolDimManualStyle, TheManualCommandStartsWithTheToolsStyle)
{
  const ManualStyleCase& c = GetParam();
  // The tool's XML names no source drawing, so the style has to be in the drawing before the tool
  // is loaded.
  addStyle(drawing(), "Plan");
  IKymoTool* tool = loadTool(std::string("<QorDbDimensionGroup><Style>Plan</Style><UsingCmd>") +
                             c.usingCmd + "</UsingCmd></QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Takes the queued command away without running it; the name must already be stored by execute()
  // itself.
  mDocument->takeQueuedText();
  // Read from the drawing's own data. With UsingCmd 1 the tool leaves Plan there for the manual
  // command.
  EXPECT_EQ(QorZelmDatabaseData::read(drawing()).manualStyleName, c.remembered);
}

INSTANTIATE_TEST_SUITE_P(UsingCmd, QorToolDimManualStyle,
                         ::testing::Values(ManualStyleCase{"Manual", "1", "Plan"},
                                           ManualStyleCase{"Automatic", "0", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorToolDimDropTest, AToolWhoseDrawingClosedTypesNothingAndSaysItDidNotRun)
{
  IKymoTool* tool = loadTool("<QorDbDimensionGroup><UsingCmd>1</UsingCmd></QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  // The tool was loaded while this drawing was open, and the drawing is closed before the tool is
  // run.
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(mDocument), Kymo::eOk);
  // Gives the tool another open drawing it must not type into, and gives TearDown() a valid
  // document.
  mDocument = kyDocManagerPtr()->newDocument("after.qdf");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
  // The text is taken only if the check fails, to show what was typed.
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
}

} // namespace
