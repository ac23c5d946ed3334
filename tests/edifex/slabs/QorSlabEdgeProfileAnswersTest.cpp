// QorSlabEdgeProfileAnswersTest.cpp - where the user's answers take the edge
// profile commands: the pick prompt of each element kind, the questions about
// an edge without a style or an overhang and the edit-edges dialog they lead
// to, the fascia made new in the single-profile worksheet, a profile that
// can't be made, and the end of an edit by a save, in the command or from
// outside it.
#include "KyGeContext.h"
#include "QorEditInPlaceProfile.h"
#include "QorSlabEdgeProfileFixture.h"

namespace {

using Sheet = QorUiWshtSlabAddEdgeProfile;
using OneSheet = QorUiWshtOpeningAddProfile;
using EdgesDialog = QorUiDlgSlabEditEdges;

class QorSlabEdgeProfileAnswers : public QorSlabEdgeProfileCommandsTest {
protected:
  /// Whether an in-place edit of the slab runs, in words a failure shows.
  static std::string editsOf(KyDbObjectId slab)
  {
    return qorHasInplaceEditsFor(slab) ? "edited in place" : "not edited";
  }
  static int timesIn(const std::string& said, const std::string& part)
  {
    int times = 0;
    for (std::size_t at = said.find(part); at != std::string::npos; at = said.find(part, at + 1))
      ++times;
    return times;
  }
};

// ---- each command prompts for the edge of its element kind

struct PickCase {
  const char* name;
  const char* command;
  int kind;
  unsigned prompt;
  const char* answer; // to the question about the edge without a style, if asked
  unsigned then;      // what follows on an edge without a style
};

class QorSlabEdgeProfilePickCases : public QorSlabEdgeProfileAnswers,
                                    public ::testing::WithParamInterface<PickCase> {};

TEST_P(QorSlabEdgeProfilePickCases, ThePromptNamesTheElementKind)
{
  const PickCase& c = GetParam();
  const KyDbObjectId slab = addSquare(c.kind);
  if (c.answer)
    KyWinScript().answer(c.answer);
  const std::string said = runShowing(c.command, {kEdgeOnePick});
  EXPECT_NE(said.find(text(c.prompt)), std::string::npos) << said;
  EXPECT_NE(said.find(text(c.then)), std::string::npos) << said;
  EXPECT_TRUE(edgeStyleOf(slab, 1).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorSlabEdgeProfilePickCases,
    ::testing::Values(
        PickCase{"SlabAddProfiles", "QorSlabAddEdgeProfiles", 0, 1871, "no", 4142},
        PickCase{"RoofSlabAddProfiles", "QorRoofSlabAddEdgeProfiles", 1, 1852, "no", 4142},
        PickCase{"SlabStartEdit", "QorSlabStartEdgeProfileEdit", 0, 1872, nullptr, 4262},
        PickCase{"RoofSlabStartEdit", "QorRoofSlabEdgeProfileEdit", 1, 1853, nullptr, 4262}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the questions before the worksheet, and the edit-edges dialog

struct QuestionCase {
  const char* name;
  bool styled;
  double overhang;
  unsigned question;
  const char* answer;
  int dialogButton; // the edit-edges dialog's answer; 0 when it must not show
  bool noStyleSaid; // 4262: the edge still has no style after the dialog
};

class QorSlabEdgeProfileQuestionCases : public QorSlabEdgeProfileAnswers,
                                        public ::testing::WithParamInterface<QuestionCase> {};

// None of these cases reaches a worksheet: a worksheet shown unscripted
// fails the test, and the edge and its style stay as they were.
TEST_P(QorSlabEdgeProfileQuestionCases, AnAnswerThatEndsTheCommandChangesNothing)
{
  const QuestionCase& c = GetParam();
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Eave", {});
  if (c.styled)
    setEdge(slab, 1, style, c.overhang);
  else
    setEdge(slab, 1, KyDbObjectId(), c.overhang);
  const QorSlabEdgeStyleData unchanged = styleData(style);
  KyWinScript script;
  script.answer(c.answer);
  if (c.dialogButton)
    script.dialog(EdgesDialog::kTemplate).click(c.dialogButton);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_NE(said.find(text(c.question)), std::string::npos) << said;
  // The question's own words may hold those of the message: count them.
  const int inQuestion = timesIn(text(c.question), text(4262));
  EXPECT_EQ(timesIn(said, text(4262)) - inQuestion, c.noStyleSaid ? 1 : 0) << said;
  EXPECT_EQ(edgeStyleOf(slab, 1), c.styled ? style : KyDbObjectId());
  EXPECT_EQ(styleData(style), unchanged);
  EXPECT_EQ(editsOf(slab), "not edited");
}

INSTANTIATE_TEST_SUITE_P(
    Edges, QorSlabEdgeProfileQuestionCases,
    ::testing::Values(
        QuestionCase{"NoStyleNoOverhangDeclined", false, 0.0, 4142, "no", 0, false},
        QuestionCase{"NoStyleWithOverhangDeclined", false, 30.0, 4141, "no", 0, false},
        QuestionCase{"NoStyleTheDialogCancelled", false, 30.0, 4141, "yes", IDCANCEL, false},
        QuestionCase{"NoOverhangTheDialogCancelled", true, 0.0, 4143, "yes", IDCANCEL, false},
        QuestionCase{"NoStyleTheDialogGivesNone", false, 0.0, 4142, "yes", IDOK, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the single-profile worksheet

// No depth (overhang 0, soffit mirrored): the fascia made new under the
// name typed, as high as the slab is thick, and edited in place.
TEST_F(QorSlabEdgeProfileAnswers, ANewFasciaOfAnEdgeWithoutDepthIsAsHighAsTheSlab)
{
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Eave", {}, used(addProfile("Board"), 1));
  setEdge(slab, 1, style, 0.0);
  KyWinScript()
      .answer("no")
      .dialog(OneSheet::kTemplate)
      .set(OneSheet::kName, "Eave fascia")
      .click(IDOK);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  const QorSlabEdgeStyleData data = styleData(style);
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  KyDbObjectId made;
  definitions.getAt("Eave fascia", made);
  ASSERT_FALSE(made.isNull()) << said;
  EXPECT_EQ(data.fascia.profileId, made);
  EXPECT_EQ(data.fascia.use, 1);
  EXPECT_EQ(sizeOf(made), std::make_pair(100.0, 200.0));
  EXPECT_EQ(data.soffit.use, 0);
  EXPECT_EQ(editsOf(slab), "edited in place");
  qorSlabRunEdgeProfileHandler(slab, Handler::kDiscard);
}

// A fascia of no size can't be made: the command ends with its message and
// the style keeps the profiles it had, the soffit too.
TEST_F(QorSlabEdgeProfileAnswers, AProfileThatCanNotBeMadeLeavesTheStyleAsItWas)
{
  const KyDbObjectId slab = addSquare();
  {
    KyDbOpenGuard<QorDbSlabBase> thin(slab, KyDbOpenMode::eForWrite);
    ASSERT_EQ(thin->setThickness(KyGeContext::gTol.equalPoint() / 2.0), Kymo::eOk);
  }
  QorSlabEdgeProfile mirrored;
  mirrored.option = 1;
  const KyDbObjectId style = addEdgeStyle("Eave", mirrored, mirrored);
  setEdge(slab, 1, style, 50.0);
  const QorSlabEdgeStyleData before = styleData(style);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  const std::string said = runShowing("QorSlabAddEdgeProfiles", {kEdgeOnePick});
  EXPECT_NE(said.find("A fascia of size 0"), std::string::npos) << said;
  EXPECT_EQ(styleData(style), before);
  EXPECT_EQ(editsOf(slab), "not edited");
}

// ---- ending the edit by a save

// A save ends the edit as a discard does: the style the edit left unused
// goes from its kind's dictionary, one still in use stays.
TEST_F(QorSlabEdgeProfileAnswers, ASaveThatEndsTheEditPurgesTheStyleItLeftUnused)
{
  const struct {
    const char* name;
    int kind;
    bool stillUsed;
  } cases[] = {{"slab, unused", 0, false},
               {"roof slab, unused", 1, false},
               {"slab, used by another edge", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(c.kind);
    const KyDbObjectId style = addEdgeStyle(c.name, used(addProfile(c.name)), {}, c.kind);
    setEdge(slab, 1, style, 0.0);
    if (c.stillUsed)
      setEdge(slab, 2, style, 0.0);
    ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
    setEdge(slab, 1, KyDbObjectId(), 0.0);
    EXPECT_EQ(qorSlabRunEdgeProfileHandler(slab, Handler::kSave), !c.stillUsed);
    mOutput.take();
    EXPECT_EQ(editsOf(slab), "not edited");
    KyDbOpenGuard<QorDbDictRecord> record(style, KyDbOpenMode::eForRead);
    EXPECT_EQ(static_cast<bool>(record), c.stillUsed);
  }
}

// The drawing's edits ended all at once, from outside the commands (as
// "QorInplaceEditSaveAll" and "QorInplaceEditDiscard" do): the edited shape is
// kept when saved, dropped when not.
TEST_F(QorSlabEdgeProfileAnswers, AnEditEndedFromOutsideSavesOnlyWhenAsked)
{
  const struct {
    const char* name;
    bool save;
    double area; // of the profile definition afterwards
  } cases[] = {{"saved", true, 3.0}, {"discarded", false, 200.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare();
    const KyDbObjectId board = addProfile(c.name);
    setEdge(slab, 1, addEdgeStyle(c.name, used(board)), 0.0);
    ASSERT_TRUE(qorSlabRunEdgeProfileHandler(slab, Handler::kBegin, 1, KyGePoint3d(100, 50, 0)));
    KyDbObjectIdArray shapes;
    editorOf(slab)->editor()->collectEditEntityIds(shapes);
    ASSERT_EQ(shapes.size(), 1u);
    {
      QorGeProfile strip;
      strip.addRing(
          std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 1}, {0, 1}}));
      KyDbOpenGuard<QorDbEditInPlaceProfile> shape(shapes[0], KyDbOpenMode::eForWrite);
      ASSERT_TRUE(shape);
      ASSERT_EQ(shape->setProfile(&strip), Kymo::eOk);
    }
    qorEndInplaceEdits(drawing(), c.save);
    mOutput.take();
    EXPECT_EQ(editsOf(slab), "not edited");
    KyDbOpenGuard<QorDbProfileDef> definition(board, KyDbOpenMode::eForRead);
    ASSERT_TRUE(definition);
    EXPECT_DOUBLE_EQ(definition->profile()->area(), c.area);
  }
}

} // namespace
