// QorEdUtilsTest.cpp - the shared command helpers: yes/no questions with and
// without a default, one object by a pick, points joined by temporary
// vectors, the pickfirst set, files and the standard scales.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbEllipse.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyEdUi.h"
#include "KyWinDriver.h"
#include "QorCurveHelpers.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorPromptDrawingTest.h"

namespace {

// An existing folder for the folder form of the file dialog.
constexpr const char* kExistingFolder = "/tmp";

using QorEdUtilsTest = QorPromptDrawingTest;

/// A spline of straight spans through the points (degree 1, clamped).
std::unique_ptr<KyDbSpline> spline(const std::vector<KyGePoint3d>& points)
{
  // A clamped spline of degree 1 needs two more knots than points, with the end values doubled.
  // Four points give 0, 0, 1, 2, 3, 3. There must be at least one point, or size() - 1 wraps
  // around.
  std::vector<double> knots{0.0};
  for (std::size_t i = 0; i < points.size(); ++i)
    knots.push_back(double(i));
  knots.push_back(double(points.size() - 1));
  auto made = std::make_unique<KyDbSpline>();
  // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a function
  // that returns one.
  EXPECT_EQ(made->setNurbsData(1, points, knots), Kymo::eOk);
  return made;
}

/// A lightweight polyline through the points, closed when asked.
std::unique_ptr<KyDbPolyline> polyline(std::initializer_list<KyGePoint2d> points, bool closed)
{
  auto made = std::make_unique<KyDbPolyline>();
  // Inserting at the current number of vertices appends, which keeps the points in the order
  // given.
  for (const KyGePoint2d& point : points)
    made->addVertexAt(made->numVerts(), point);
  made->setClosed(closed);
  return made;
}

// The return value tells how the prompt ended, 3 for an answer and 0 for a cancel; the answer
// itself comes back through the reference as 1 or 0.
TEST_F(QorEdUtilsTest, YesOrNoAnswersOneOrZero)
{
  const struct {
    const char* name;
    int defaultYes;
    std::vector<std::string> answers;
    int result, answer;
    const char* asked;
  } cases[] = {
      {"enterTakesYes", 1, {""}, 3, 1, "Erase all? [Yes/No] <Yes>: "},
      {"enterTakesNo", 0, {""}, 3, 0, "Erase all? [Yes/No] <No>: "},
      {"typedNo", 1, {"N"}, 3, 0, "Erase all? [Yes/No] <Yes>: "},
      {"typedGlobalYes", 0, {"_Yes"}, 3, 1, "Erase all? [Yes/No] <No>: "},
      {"cancelKeepsTheAnswer", 1, {"^C"}, 0, 7, "Erase all? [Yes/No] <Yes>: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    // 7 is neither yes nor no, so a cancel that writes to the answer is noticed.
    int answer = 7;
    // The blank and tab at the end of the question must be trimmed before the choices are added;
    // the expected prompts have a single space there.
    EXPECT_EQ(qorAskYesNo("Erase all? \t", answer, c.defaultYes), c.result);
    EXPECT_EQ(answer, c.answer);
    // The first entry is this row's prompt only because the log starts afresh with each new input.
    EXPECT_EQ(kyedPromptLog().front().text, c.asked);
  }
  {
    KyEdTestInput enter({""});
    int answer = 7;
    EXPECT_EQ(qorAskYesNoDefaultNo("Erase all?", answer), 3);
    EXPECT_EQ(answer, 0) << "Enter takes No";
  }
  // Without a default the first, empty answer is refused and the question comes again, so both
  // answers are used up and the result is that of Y.
  KyEdTestInput noDefault({"", "Y"});
  int answer = 0;
  EXPECT_EQ(qorAskYesNoNoDefault("Keep?", answer), 3);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(noDefault.left(), 0u) << "Enter asks again without a default";
  EXPECT_EQ(kyedPromptLog().front().text, "Keep? [Yes/No]: ");
}

TEST_F(QorEdUtilsTest, APickGivesTheObjectOrSaysNothingWasFound)
{
  // The point 2,4 lies on the beam. The empty second answer picks nothing, which gives false and a
  // message.
  KyEdTestInput input({"2,4", ""});
  KyDbObjectId id;
  EXPECT_TRUE(qorSelectEntity(nullptr, id));
  EXPECT_EQ(id, mBeam);
  EXPECT_FALSE(qorSelectEntity("Pick", id));
  EXPECT_NE(mOutput.take().find("Nothing found there"), std::string::npos);
  // Text other than a bare Enter also ends the pause normally.
  KyEdTestInput paused({"go on"});
  EXPECT_EQ(qorPause(nullptr), kKyEdNormal);
  EXPECT_EQ(kyedPromptLog().front().text, "Press Enter to continue: ");
}

// An empty answer to the pick leads on to a question for the handle, so those rows have two
// answers. A second empty answer gives up without a message, while an unknown handle is reported.
TEST_F(QorEdUtilsTest, AnObjectIsPickedOrNamedByItsHandle)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    bool found;
    KyDbObjectId want;
    const char* said;
  } cases[] = {
      {"picked", {"2,4"}, true, mBeam, ""},
      {"handle", {"", mRing.handle().text()}, true, mRing, ""},
      {"noSuchHandle", {"", "FFFF"}, false, {}, "No object has that handle."},
      {"emptyHandle", {"", ""}, false, {}, ""},
      {"cancelled", {"^C"}, false, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    KyDbObjectId id;
    EXPECT_EQ(qorSelectEntityOrHandle(id), c.found);
    EXPECT_EQ(id, c.want);
    const std::string said = mOutput.take();
    // An empty text is found in any string, so rows without an expected message claim nothing
    // here.
    EXPECT_NE(said.find(c.said), std::string::npos);
    // The first and last places of the text are the same when it occurs once, and also when it
    // doesn't occur at all.
    EXPECT_EQ(said.find("No object"), said.rfind("No object")) << "said once: " << said;
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorEdUtilsTest, PointsAreJoinedWhilePickedAndTakenOffAfter)
{
  // The second 1,0 repeats the point before it and adds neither a point nor a vector; the empty
  // answer ends the picking. Three points remain, joined by two vectors.
  KyEdTestInput input({"0,0", "1,0", "1,0", "1,1", ""});
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(qorPickPoints(points), 0);
  EXPECT_EQ(points, (std::vector<KyGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}))
      << "a point repeated is left out";
  // Exclusive-or drawing restores the screen when the same vector is drawn again, so the erasing
  // is logged as two more vectors with the same ink.
  ASSERT_EQ(kyedScreenVectors().size(), 4u) << "two drawn, then the two drawn again to erase";
  EXPECT_EQ(kyedScreenVectors()[0].colour, -1) << "in exclusive-or ink";

  KyEdTestInput one({"3,3", ""});
  std::vector<KyGePoint3d> single;
  // Here 0 is success and 3 means too few points, unlike the yes/no questions, where 3 is success.
  EXPECT_EQ(qorPickPoints(single), 3);
  EXPECT_NE(mOutput.take().find("at least two points"), std::string::npos);
}

TEST_F(QorEdUtilsTest, APolylineOfVectorsClosesWhenAsked)
{
  // Empties the list of vectors, so that the counts below belong to one call only.
  kyedUpdateDisplay();
  // The second argument closes the outline, so three points give three vectors, the last back to
  // the start. The third argument chooses the colour, 6 when true and 7 when false.
  qorGrDrawPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, true);
  ASSERT_EQ(kyedScreenVectors().size(), 3u);
  EXPECT_TRUE(kyedScreenVectors()[2].to.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_EQ(kyedScreenVectors()[2].colour, 6);
  kyedUpdateDisplay();
  // Closing two points would only draw the same line backwards, so one vector is expected although
  // closing is asked for.
  qorGrDrawPolyline({{0, 0, 0}, {1, 0, 0}}, true, false);
  ASSERT_EQ(kyedScreenVectors().size(), 1u) << "two points close on themselves";
  EXPECT_EQ(kyedScreenVectors()[0].colour, 7);
}

TEST_F(QorEdUtilsTest, ThePickfirstSetHoldsTheIdsGiven)
{
  EXPECT_TRUE(qorSetPickfirst(std::vector<KyDbObjectId>{mWall, mRing}));
  std::vector<KyDbObjectId> current;
  kyedGetCurrentSelectionSet(current);
  EXPECT_EQ(current, (std::vector<KyDbObjectId>{mWall, mRing}));
  // The form for a single object replaces the set and doesn't add to it, so the wall and the ring
  // are gone afterwards.
  EXPECT_TRUE(qorSetPickfirst(mBeam));
  kyedGetCurrentSelectionSet(current);
  EXPECT_EQ(current, std::vector<KyDbObjectId>{mBeam});
}

TEST_F(QorEdUtilsTest, AFileNotFoundIsWarnedAbout)
{
  std::string path = "unchanged";
  // The answer must be queued before the call, which shows its warning in a message box. The
  // driver writes the box's text to standard output, where the test reads it.
  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(qorFindFile("no-such-file.qdf", path), 3);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no-such-file.qdf"), std::string::npos);
  EXPECT_EQ(path, "unchanged");
}

// code is the Windows button code that the call should return for the button pressed. The last row
// passes a kind that is no question, where OK is the answer.
struct QuestionBoxCase {
  const char* name;
  int kind;
  const char* answer; // the button pressed
  int code;
};

class QorQuestionBoxKinds : public QorEdUtilsTest,
                            public ::testing::WithParamInterface<QuestionBoxCase> {};

TEST_P(QorQuestionBoxKinds, TheButtonPressedIsAnswered)
{
  KyWinDriver::instance().queue({"answer", GetParam().answer});
  testing::internal::CaptureStdout();
  EXPECT_EQ(qorQuestionBox("Go on?", GetParam().kind), GetParam().code);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Go on?"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorQuestionBoxKinds,
    ::testing::Values(QuestionBoxCase{"yesNoAnsweredYes", kQorQuestionYesNo, "yes", IDYES},
                      QuestionBoxCase{"yesNoAnsweredNo", kQorQuestionYesNo, "no", IDNO},
                      QuestionBoxCase{"yesNoCancelCancelled", kQorQuestionYesNoCancel, "cancel",
                                      IDCANCEL},
                      QuestionBoxCase{"yesNoCancelAnsweredNo", kQorQuestionYesNoCancel, "no", IDNO},
                      QuestionBoxCase{"anotherKindOnlyTells", 0, "ok", IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

// Each unit has its own table and its own length. The last valid indexes are 11 for millimetres,
// 18 for feet and 13 for inches, and the next one up is refused, as are -1 and a unit without a
// table.
TEST_F(QorEdUtilsTest, StandardScalesByUnit)
{
  const struct {
    const char* name;
    int unit, index;
    bool known;
    double factor;
  } cases[] = {
      {"centimetreTenth", 24, 6, true, 10},
      {"metreFirst", 2, 0, true, 0.001},
      {"millimetreLast", 25, 11, true, 5000},
      {"millimetrePastTheEnd", 25, 12, false, 0},
      {"footTwelfth", 30, 0, true, 0.083333333},
      {"inchSixth", 31, 6, true, 48},
      {"negativeIndex", 31, -1, false, 0},
      {"otherUnit", 3, 0, false, 0},
      {"decimetreFifth", 23, 4, true, 0.5},
      {"footSecond", 30, 1, true, 1},
      {"footLast", 30, 18, true, 5000},
      {"footPastTheEnd", 30, 19, false, 0},
      {"inchLast", 31, 13, true, 1},
      {"inchPastTheEnd", 31, 14, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double factor = -1;
    EXPECT_EQ(qorScaleFactorFromIndex(c.unit, c.index, factor), c.known);
    if (c.known) {
      // The tolerance is tight enough to show that the first foot scale is the rounded
      // 0.083333333, which differs from 1/12 by about 3e-10.
      EXPECT_NEAR(factor, c.factor, 1e-12);
      int index = -1;
      // Looking the factor up again must give the same index, so no factor may be matched by an
      // earlier entry of the same unit.
      EXPECT_TRUE(qorScaleIndexFromFactor(c.unit, factor, index));
      EXPECT_EQ(index, c.index);
    }
  }
  int index = -1;
  // 48 is an inch scale and 49 is not; the search doesn't settle for the nearest one.
  EXPECT_FALSE(qorScaleIndexFromFactor(31, 49, index));
  // The exact 1/12 isn't equal to the stored factor, so the search has to allow for a small
  // difference.
  EXPECT_TRUE(qorScaleIndexFromFactor(30, 1.0 / 12, index));
  EXPECT_EQ(index, 0) << "a full twelfth is the first foot scale";
  EXPECT_TRUE(qorScaleIndexFromFactor(2, 0.075, index));
  EXPECT_EQ(index, 5);
}

} // namespace

namespace {

// A refused name is followed by a new question, so those rows hold one bad answer and one good
// one. A cancel gives 0 and leaves the caller's name as it was.
TEST_F(QorEdUtilsTest, NewAndExistingSymbolNamesAreAskedForUntilOneFits)
{
  const struct {
    const char* name;
    bool existing;
    std::vector<std::string> answers;
    int result;
    const char* got;
    std::vector<const char*> said;
  } cases[] = {
      {"newTaken", false, {"A-WALL", "A-ROOF"}, 3, "A-ROOF", {"\"A-WALL\" is in use already"}},
      {"newInvalid", false, {"a<b", "A-ROOF"}, 3, "A-ROOF", {"\"a<b\" is not a valid name."}},
      {"newEmpty", false, {"", "A-ROOF"}, 3, "A-ROOF", {"\"\" is not a valid name."}},
      {"newCancelled", false, {"^C"}, 0, "kept", {}},
      {"existingMissing",
       true,
       {"A-ROOF", "S-BEAM"},
       3,
       "S-BEAM",
       {"Nothing is named \"A-ROOF\"."}},
      {"existingAnyCase", true, {"s-beam"}, 3, "s-beam", {}},
      {"existingCancelled", true, {"^C"}, 0, "kept", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    std::string name = "kept";
    const int result =
        c.existing ? qorPromptExistingSymbolName("Layer name", KyDbLayerTableRecord::desc(), name,
                                                 mDb, false)
                   : qorPromptNewSymbolName("Layer name", KyDbLayerTableRecord::desc(), name, mDb);
    EXPECT_EQ(result, c.result);
    // An existing name comes back as it was typed: s-beam finds S-BEAM but isn't changed to the
    // spelling in the table.
    EXPECT_EQ(name, c.got);
    // No answers may be left, which shows that the question was repeated just as often as the row
    // expects.
    EXPECT_EQ(input.left(), 0u);
    const std::string said = mOutput.take();
    for (const char* text : c.said)
      EXPECT_NE(said.find(text), std::string::npos) << said;
  }
}

TEST_F(QorEdUtilsTest, ClosedOutlinesAreCirclesEllipsesAndPolylinesThatClose)
{
  // add() puts each shape in the drawing while the table is built, so all of them exist before the
  // first check. An elliptical arc from 0 to 1 radian counts as closed. A spline must end where it
  // starts and also be flat: the twisted one returns to its start, but its third point is raised
  // to height 2.
  const struct {
    const char* name;
    KyDbObjectId id;
    bool closed;
  } cases[] = {
      {"circle", mRing, true},
      {"line", mBeam, false},
      {"openPolyline", add(polyline({{0, 8}, {4, 8}, {4, 9}}, false), "A-WALL"), false},
      {"closedPolyline", add(polyline({{0, 8}, {4, 8}, {4, 9}}, true), "A-WALL"), true},
      {"polylineEndingAtItsStart", add(polyline({{0, 8}, {4, 8}, {0, 8}}, false), "A-WALL"), true},
      {"ellipticalArc",
       add(std::make_unique<KyDbEllipse>(KyGePoint3d(9, 9, 0), KyGeVector3d::kZAxis,
                                         KyGeVector3d(2, 0, 0), 0.5, 0.0, 1.0),
           "A-WALL"),
       true},
      {"closedFlatSpline", add(spline({{0, 12, 0}, {3, 12, 0}, {3, 14, 0}, {0, 12, 0}}), "A-WALL"),
       true},
      {"closedTwistedSpline",
       add(spline({{0, 12, 0}, {3, 12, 0}, {3, 14, 2}, {0, 14, 0}, {0, 12, 0}}), "A-WALL"), false},
      {"openSpline", add(spline({{0, 12, 0}, {3, 12, 0}, {3, 14, 0}}), "A-WALL"), false},
      {"noObject", KyDbObjectId(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qorIsClosedCurveEntity(c.id), c.closed) << c.name;
}

TEST_F(QorEdUtilsTest, AnOpenOutlineIsRefusedAndAClosedOneTaken)
{
  const KyDbObjectId open = add(polyline({{0, 8}, {4, 8}, {4, 9}}, false), "A-WALL");
  // The first point lies on the open polyline from 0,8 to 4,8, which is refused with a message and
  // asked again; the second finds the ring.
  KyEdTestInput input({"2,8", "2,6.5"});
  KyDbObjectId id;
  EXPECT_TRUE(qorSelectClosedCurve("Outline", id));
  EXPECT_EQ(id, mRing);
  EXPECT_NE(open, id);
  EXPECT_NE(mOutput.take().find("not a closed outline"), std::string::npos);
  KyEdTestInput cancelled({"^C"});
  EXPECT_FALSE(qorSelectClosedCurve("Outline", id));
}

TEST_F(QorEdUtilsTest, APickedObjectIsOpenedInTheModeAsked)
{
  KyEdTestInput input({"2,4", ""});
  KyDbEntity* beam = qorPickAndOpenEntity(nullptr, KyDbOpenMode::eForWrite);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->objectId(), mBeam);
  EXPECT_TRUE(beam->isWriteEnabled());
  // The object is handed over open, and closing it is up to the caller. It is closed here before
  // the next pick.
  beam->close();
  EXPECT_EQ(qorPickAndOpenEntity("Pick", KyDbOpenMode::eForRead), nullptr);
}

TEST_F(QorEdUtilsTest, TheFileDialogGivesTheNameChosen)
{
  std::string chosen = "kept";
  // The name is typed without an extension, and the one passed to the call is added to it.
  KyEdTestInput saved({"plan"});
  ASSERT_EQ(qorGetSaveFileName("Save drawing", "a.qdf", "qdf", chosen, 0, 0), 0);
  EXPECT_EQ(chosen, "plan.qdf");
  KyEdTestInput kept({"plan.txt"});
  // With the last argument set to 1, a typed extension that differs from the one passed is kept.
  ASSERT_EQ(qorGetSaveFileName("Save drawing", "a.qdf", "qdf", chosen, 0, 1), 0);
  EXPECT_EQ(chosen, "plan.txt");
  KyEdTestInput folder({kExistingFolder});
  // The 1 before the last argument asks for a folder; the name then comes back with no extension
  // added.
  ASSERT_EQ(qorGetOpenFileName("Folder", "", "", chosen, 1, 0), 0);
  EXPECT_EQ(chosen, kExistingFolder);
  KyEdTestInput cancelled({"^C"});
  // 3 is a cancel here and 0 a choice made. The name from the call before must survive.
  EXPECT_EQ(qorGetOpenFileName("Open drawing", "a.qdf", "qdf", chosen, 0, 0), 3);
  EXPECT_EQ(chosen, kExistingFolder);
}

TEST_F(QorEdUtilsTest, ExtendedNamesAreTheWorkingDrawingsSetting)
{
  // Both settings are tried, since a fixed answer would pass with one of them.
  for (const bool extended : {false, true}) {
    mDb->setExtnames(extended);
    EXPECT_EQ(qorExtendedNames(), extended);
  }
}

TEST_F(QorEdUtilsTest, ADrawingsFileNameIsItsDocumentsOrItsOwn)
{
  std::string name = "kept";
  // Without a database the call reports an error and leaves the name alone.
  EXPECT_EQ(qorGetDrawingFileName(nullptr, name), Kymo::eNoDatabase);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(qorGetDrawingFileName(mDb, name), 0);
  EXPECT_EQ(name, kyDocManagerPtr()->document(mDb)->fileName());
  // This database has no document, so the name has to come from the database itself.
  KyDbDatabase loose;
  std::string own;
  loose.getFilename(own);
  EXPECT_EQ(qorGetDrawingFileName(&loose, name), 0);
  EXPECT_EQ(name, own);
}

// Weights are hundredths of a millimetre, so 25 reads 0.25 mm. In inches it is 25 / 2540, about
// 0.0098, rounded to 0.010 with a blank in front. The negative values are names and read the same
// in either unit.
TEST_F(QorEdUtilsTest, LineweightsReadInMillimetresOrInches)
{
  const struct {
    const char* name;
    int lineweight, lwunits;
    const char* text;
  } cases[] = {
      {"millimetres", 25, 1, "0.25 mm"}, {"wideMillimetres", 211, 1, "2.11 mm"},
      {"inches", 25, 0, " 0.010\""},     {"byLayer", -1, 1, "ByLayer"},
      {"byBlock", -2, 0, "ByBlock"},     {"default", -3, 1, "Default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(qorSetSysVarInt("LWUNITS", c.lwunits), 0);
    std::string text;
    EXPECT_EQ(qorLineweightText(c.lineweight, text), c.text);
  }
  // The variable outlasts the loop, whose last rows may leave either unit, so it is set to
  // millimetres at the end.
  ASSERT_EQ(qorSetSysVarInt("LWUNITS", 1), 0);
}

} // namespace
