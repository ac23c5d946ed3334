// QorUiPromptSheetTest.cpp - sheets of prompts answered from a script: the
// focus follows values, cancels, empty answers and keywords; hooks and
// notifications in order; least recently focused prompts; remembered values;
// a dynamic prompt's preview drawn by the sheet for its focus.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbSymbolTable.h"
#include "KyEdJig.h"
#include "KyEdTestInput.h"
#include "KyEdUi.h"
#include "KyGiDisplayList.h"
#include "KyWinDriver.h"
#include "QorPromptTestInput.h"
#include "QorRegistryInfo.h"
#include "QorStreamGrDraw.h"
#include "QorStreamKymo.h"
#include "QorUiPromptDynamic.h"
#include "QorUiPromptSheet.h"
#include "QorVerbixApp.h"
#include "QorVerbixModuleTest.h"

namespace {

constexpr const char* kKeywords = "Zurueck Weiter Halt _ Back Next Stop";

/// Three point prompts A, B, C that take an empty answer; records what it is told, in order.
class TracingSheet : public QorUiPromptSheet {
public:
  TracingSheet()
  {
    for (const char* name : {"A", "B", "C"}) {
      auto point = std::make_unique<QorUiPromptPoint>(name, kKeywords);
      point->allowEmpty = 1;
      prompts.push_back(std::move(point));
    }
  }
  QorUiPrompt* a() { return prompts[0].get(); }
  QorUiPrompt* b() { return prompts[1].get(); }
  QorUiPrompt* c() { return prompts[2].get(); }
  void notify(int code) override { trace.push_back("n" + std::to_string(code)); }
  int onFocus(QorUiPrompt* p) override { return note("focus", p); }
  int onValue(QorUiPrompt* p) override { return note("value", p); }
  int onCancel(QorUiPrompt* p) override { return note("cancel", p); }
  int onNone(QorUiPrompt* p) override { return note("none", p); }
  int onKeyword(QorUiPrompt* p) override { return note("keyword", p); }
  std::vector<std::int16_t>* focusHistory() override { return withHistory ? &history : nullptr; }
  void getRegistryLocation(QorRegistryInfo*& info, std::string& key) override
  {
    info = registry;
    key = registryKey;
  }
  int note(const char* what, QorUiPrompt* p)
  {
    trace.push_back(std::string(what) + " " + std::to_string(indexOf(p)));
    return 0;
  }
  /// The trace without notifications.
  std::vector<std::string> hooks() const
  {
    std::vector<std::string> kept;
    for (const std::string& line : trace)
      if (line[0] != 'n')
        kept.push_back(line);
    return kept;
  }
  std::vector<std::unique_ptr<QorUiPrompt>> prompts;
  std::vector<std::string> trace;
  std::vector<std::int16_t> history;
  bool withHistory = false;
  QorRegistryInfo* registry = nullptr;
  std::string registryKey;
};

/// The message each asked prompt showed ("\nA: " gives "A").
std::vector<std::string> names(const std::vector<std::string>& asked)
{
  std::vector<std::string> shown;
  for (const std::string& text : asked)
    shown.push_back(text.substr(1, text.find(':') - 1));
  return shown;
}

using QorUiPromptSheetTest = QorVerbixDocumentTest;

TEST_F(QorUiPromptSheetTest, ValuesRunThePromptsInOrder)
{
  TracingSheet sheet;
  for (const auto& p : sheet.prompts)
    sheet.addPrompt(p.get());
  QorPromptTestInput input({"1,1", "2,2", "3,3"});
  EXPECT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(names(input.asked), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(sheet.trace,
            (std::vector<std::string>{"n0", "focus 0", "n2", "n3", "value 0", "focus 1", "n2", "n3",
                                      "value 1", "focus 2", "n2", "n3", "value 2", "n1"}));
}

TEST_F(QorUiPromptSheetTest, EachResultLeadsWhereItsTransitionSays)
{
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int result;
    std::vector<std::string> asked;
  };
  // A: value to C, cancel to B, empty to B. B: value ends (a recorded null).
  // "Back" from any prompt leads to A, "Next" from C only to B, then globally to C.
  const Case cases[] = {
      {"valueTarget", {"1,1", "3,3"}, 3, {"A", "C"}},
      {"cancelTarget", {"^C", "2,2"}, 3, {"A", "B"}},
      {"cancelWithoutTargetEnds", {"1,1", "^C"}, 0, {"A", "C"}},
      {"emptyTarget", {"", "2,2"}, 3, {"A", "B"}},
      {"emptyWithoutTargetEnds", {"", ""}, 1, {"A", "B"}},
      {"globalKeyword", {"1,1", "_Back", "^C", "2,2"}, 3, {"A", "C", "A", "B"}},
      {"localKeywordFirstAddedWins", {"1,1", "Weiter", "2,2"}, 3, {"A", "C", "B"}},
      {"globalKeywordFromAnotherPrompt", {"Weiter", "^C"}, 0, {"A", "C"}},
      {"keywordWithoutTransitionAsksAgain", {"Halt", "^C", "2,2"}, 3, {"A", "A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TracingSheet sheet;
    sheet.addPrompt(sheet.a(), sheet.c(), sheet.b(), sheet.b());
    sheet.addPrompt(sheet.b(), nullptr, nullptr);
    sheet.addPrompt(sheet.c());
    sheet.addKeywordTransition("Back", sheet.a());
    sheet.addKeywordTransition("Next", sheet.c(), sheet.b());
    sheet.addKeywordTransition("Next", sheet.c());
    QorPromptTestInput input({c.answers.begin(), c.answers.end()});
    EXPECT_EQ(sheet.prompt(), c.result);
    EXPECT_EQ(names(input.asked), c.asked);
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiPromptSheetTest, TheMostRecentlyFocusedPromptWins)
{
  TracingSheet sheet;
  sheet.withHistory = true;
  for (const auto& p : sheet.prompts)
    sheet.addPrompt(p.get());
  QorPromptTestInput input({"1,1", "2,2", "3,3"});
  ASSERT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(sheet.history, (std::vector<std::int16_t>{0, 1, 2}));

  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  sheet.setNextFocusLRU(sheet.c());
  const std::string box = testing::internal::GetCapturedStdout();
  EXPECT_NE(box.find("current focus not allowed for setNextFocusLRU"), std::string::npos) << box;

  sheet.setNextFocus(sheet.a());
  sheet.setNextFocusLRU(sheet.b());
  EXPECT_EQ(sheet.nextFocus(), sheet.b()) << "B was focused after A";
  sheet.setNextFocusLRU(sheet.a());
  EXPECT_EQ(sheet.nextFocus(), sheet.b()) << "A was focused before B";

  TracingSheet fresh;
  fresh.withHistory = true;
  fresh.history = {1};
  for (const auto& p : fresh.prompts)
    fresh.addPrompt(p.get());
  fresh.setNextFocus(fresh.a());
  fresh.setNextFocusLRU(fresh.c());
  EXPECT_EQ(fresh.nextFocus(), fresh.a()) << "C was never focused";
}

TEST_F(QorUiPromptSheetTest, ANewFocusMovesToTheRecentEndOfTheHistory)
{
  TracingSheet sheet;
  sheet.withHistory = true;
  sheet.history = {2, 0, 1};
  sheet.addPrompt(sheet.a(), sheet.c(), nullptr);
  sheet.addPrompt(sheet.b());
  sheet.addPrompt(sheet.c(), nullptr, nullptr);
  QorPromptTestInput input({"1,1", "3,3"});
  ASSERT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(sheet.history, (std::vector<std::int16_t>{1, 0, 2}));
}

TEST_F(QorUiPromptSheetTest, WithoutPromptsTheSheetOnlyBeginsAndEnds)
{
  TracingSheet sheet;
  EXPECT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(sheet.trace, (std::vector<std::string>{"n0", "n1"}));
}

TEST_F(QorUiPromptSheetTest, RememberedValuesNeedARegistryLocation)
{
  TracingSheet sheet;
  sheet.writeDouble("Height", 2.5);
  EXPECT_EQ(sheet.readDouble("Height", 1.0), 1.0);
  sheet.registry = qorVerbixApp()->userRegistryInfo();
  ASSERT_NE(sheet.registry, nullptr);
  sheet.writeDouble("Height", 2.5);
  EXPECT_EQ(sheet.readDouble("Height", 1.0), 1.0) << "an empty key keeps nothing";
  sheet.registryKey = "Dialogs\\Sheet";
  EXPECT_EQ(sheet.readDouble("Height", 1.0), 1.0);
  EXPECT_EQ(sheet.readInt("Count", 7), 7);
  sheet.writeDouble("Height", 2.5);
  sheet.writeInt("Count", 4);
  EXPECT_EQ(sheet.readDouble("Height", 1.0), 2.5);
  EXPECT_EQ(sheet.readInt("Count", 7), 4);
}

TEST_F(QorUiPromptSheetTest, APromptIsDescribedByItsPlace)
{
  TracingSheet sheet;
  sheet.addPrompt(sheet.a());
  sheet.addPrompt(sheet.b());
  EXPECT_EQ(sheet.describePrompt(sheet.b()), " 1: prompt =\"B\"");
  EXPECT_EQ(sheet.describePrompt(sheet.c()), "??: prompt =\"C\"");
  EXPECT_EQ(sheet.describePrompt(nullptr), "--: NULL");
  EXPECT_EQ(sheet.nextPrompt(nullptr), sheet.a());
  EXPECT_EQ(sheet.nextPrompt(sheet.b()), nullptr);
  EXPECT_EQ(sheet.indexOf(sheet.c()), -1);
}

TEST_F(QorUiPromptSheetTest, GlyphsAreDrawnAsTheirLines)
{
  QorStreamGrDraw stream(kyDocManagerPtr()->curDocument()->database());
  kyedUpdateDisplay();
  QorUiPromptSheet::drawArrowGlyph(&stream, 2.0);
  QorUiPromptSheet::drawCrossGlyph(&stream, 2.0);
  std::vector<std::string> lines;
  for (const KyEdScreenVector& v : kyedScreenVectors())
    lines.push_back(std::to_string(int(v.from.x * 2)) + "," + std::to_string(int(v.from.y * 2)) +
                    ">" + std::to_string(int(v.to.x * 2)) + "," + std::to_string(int(v.to.y * 2)));
  kyedUpdateDisplay();
  // In half units: an arrow pointing at the origin, then the cross's two strokes.
  EXPECT_EQ(lines, (std::vector<std::string>{"0,0>-4,-4", "0,0>-1,-2", "0,0>-2,-1", "-2,-2>2,2",
                                             "2,-2>-2,2"}));
}

/// A sheet of one dragged point that draws a cross glyph where the point is.
class DraggingSheet : public QorUiPromptSheet {
public:
  DraggingSheet() { addPrompt(&point); }
  int drawFocus(QorUiPrompt* focus, QorStreamKymo* stream) override
  {
    drawnFor.push_back(focus);
    pushGlyphTransform(stream, point.jig()->point(), 2.0);
    drawCrossGlyph(stream, 1.0);
    stream->popModelTransform();
    return 0;
  }
  int updateFocus(QorUiPrompt* focus) override
  {
    updatedFor.push_back(focus);
    return 0;
  }
  QorUiPromptPointDynamic point{"Place", nullptr, this};
  std::vector<QorUiPrompt*> drawnFor, updatedFor;
};

TEST_F(QorUiPromptSheetTest, TheSheetDrawsThePreviewOfItsFocus)
{
  kyedClearJigPreviews();
  DraggingSheet sheet;
  KyEdTestLines input({"drag 3,4", "5,5"});
  EXPECT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(sheet.point.point(), KyGePoint3d(5, 5, 0));
  EXPECT_EQ(sheet.updatedFor, (std::vector<QorUiPrompt*>{&sheet.point, &sheet.point}));
  ASSERT_EQ(sheet.drawnFor.size(), 2u);
  // The cross of size 1 scaled by 2 about (3,4): its first stroke from (2,3) to (4,5).
  const std::string first = kygiDumpDisplayList(kyedJigPreviews().front().picture);
  EXPECT_NE(first.find("2,3,0"), std::string::npos) << first;
  EXPECT_NE(first.find("4,5,0"), std::string::npos) << first;
}

/// A point prompt that answers a result no sheet knows, once, then a value.
class OddPrompt : public QorUiPromptPoint {
public:
  OddPrompt() : QorUiPromptPoint("Odd", "") {}
  int prompt() override { return ++asked == 1 ? 7 : kQorPromptValue; }
  int asked = 0;
};

TEST_F(QorUiPromptSheetTest, AnUnknownResultSaysSoAndAsksAgain)
{
  TracingSheet sheet;
  OddPrompt odd;
  sheet.addPrompt(&odd);
  mOutput.take();
  EXPECT_EQ(sheet.prompt(), 3);
  EXPECT_EQ(odd.asked, 2);
  EXPECT_NE(mOutput.take().find("The prompt answered 7, which the sheet does not know"),
            std::string::npos);
  EXPECT_EQ(sheet.hooks(), (std::vector<std::string>{"focus 0", "focus 0", "value 0"}));
}

TEST_F(QorUiPromptSheetTest, APlainSheetRemembersNothing)
{
  QorUiPromptSheet sheet;
  sheet.writeDouble("Height", 2.5);
  sheet.writeInt("Count", 4);
  EXPECT_EQ(sheet.readDouble("Height", 1.0), 1.0);
  EXPECT_EQ(sheet.readInt("Count", 7), 7);
}

TEST_F(QorUiPromptSheetTest, GlyphsTurnBackByTheViewTwist)
{
  const KyGePoint3d at(3, 4, 0);
  KyGeMatrix3d plain, twisted;
  QorUiPromptSheet::displayCoordinateSystem(plain, at);
  {
    KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
    KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(viewports);
    KyDbObjectId active;
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->setViewTwist(M_PI / 2), Kymo::eOk);
  }
  QorUiPromptSheet::displayCoordinateSystem(twisted, at);
  KyGePoint3d origin, turnedOrigin;
  KyGeVector3d x, y, z, tx, ty, tz;
  plain.getCoordSystem(origin, x, y, z);
  twisted.getCoordSystem(turnedOrigin, tx, ty, tz);
  EXPECT_EQ(turnedOrigin, at);
  EXPECT_TRUE(tz.isEqualTo(z));
  EXPECT_TRUE(tx.isEqualTo(x.rotateBy(-M_PI / 2, z)));
  EXPECT_TRUE(ty.isEqualTo(y.rotateBy(-M_PI / 2, z)));
}

TEST_F(QorUiPromptSheetTest, TheCircleGlyphHasHalfTheSizeAsItsRadius)
{
  for (const double size : {4.0, 0.0}) {
    SCOPED_TRACE(size);
    const double radius = size == 0.0 ? 0.5 : 0.5 * size;
    QorStreamGrDraw stream(kyDocManagerPtr()->curDocument()->database());
    kyedUpdateDisplay();
    QorUiPromptSheet::drawCircleGlyph(&stream, size);
    const std::vector<KyEdScreenVector> vectors = kyedScreenVectors();
    kyedUpdateDisplay();
    ASSERT_FALSE(vectors.empty());
    for (const KyEdScreenVector& v : vectors)
      EXPECT_NEAR(v.from.asVector().length(), radius, 1e-9);
  }
}

} // namespace
