// QorUiPrBaseTest.cpp - each typed prompt answered from a script: values,
// keywords by local and by global word, Enter with and without a default,
// cancel, a modeless interruption, refused values, and what each prompt asked.
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "KyEdInputPoint.h"
#include "KyEdTestInput.h"
#include "QorEdVars.h"
#include "QorPromptTestInput.h"
#include "QorUiPrBase.h"
#include "QorVerbixModuleTest.h"

namespace {

using RawInput = QorPromptTestInput;

// Loads the module and opens a document for every test, since the prompts and the request watch
// work on the current one. Teardown goes the other way round: documents are closed before the base
// fixture cleans up.
class QorUiPrBaseTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    // Drops what loading printed, so a test that searches the output finds only its own messages.
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
};

/// What one prompt kind answered: its result, value as text and keyword.
struct Outcome {
  // 0 is a cancel, 1 an accepted empty answer, 2 a keyword typed instead of a value, 3 a value and
  // 4 a modeless interruption. A keyword prompt answers 3 for its keywords, because there the
  // keyword is the value.
  int result;
  // Numbers go through std::to_string: a real has six decimals, so 2.5 becomes "2.500000", and an
  // integer has none. Empty means the value isn't compared.
  std::string value;
  // The global name, whichever word was typed. Empty means it isn't compared.
  std::string keyword;
};

using Make = std::function<std::unique_ptr<QorUiPrBase>()>;
using Read = std::function<std::string(QorUiPrBase&)>;

struct KindCase {
  const char* name;
  // A factory instead of a prompt, so that each prompt is built only after its script is in place.
  Make make;
  Read read;
  std::vector<std::string> answers;
  Outcome want;
  std::vector<std::string> asked; // as the host was handed them
};

// P has to be the class of the prompt or a base of it, because the cast is unchecked. That is why
// valueOf<QorUiPrDist> also reads a QorUiPrDistDef.
template <class P> Read valueOf()
{
  return [](QorUiPrBase& p) {
    const auto v = static_cast<P&>(p).value();
    // v is declared const, so decltype gives const std::string; without the const here a text
    // would go on to std::to_string and not compile.
    if constexpr (std::is_same_v<decltype(v), const std::string>)
      return v;
    else
      return std::to_string(v);
  };
}

// For rows whose value isn't compared, such as keywords and cancels.
Read none()
{
  return [](QorUiPrBase&) { return std::string(); };
}

// Rows come in pairs of script and expected prompts. Enter without a default is refused and asked
// again, so "distEmptyRefused" lists two prompts; with a default it ends the prompt with that
// value. A leading underscore picks the global word: "_Width" and "Breite" both give "Width".
std::vector<KindCase> kindCases()
{
  const auto dist = [] { return std::make_unique<QorUiPrDist>("Width", kQorSizeKeywords, 0); };
  const auto distDef = [] {
    return std::make_unique<QorUiPrDistDef>("Width", kQorSizeKeywords, 0, 3.0);
  };
  const auto intDef = [] {
    return std::make_unique<QorUiPrIntDef>("Count", kQorSizeKeywords, 0, 4);
  };
  const auto real = [] { return std::make_unique<QorUiPrDouble>("Factor", kQorSizeKeywords, 0); };
  // "A" is enough for Attach, since both words of that entry begin with it and no other offered
  // word does.
  const auto keyword = [] {
    return std::make_unique<QorUiPrKeyWord>("Mode", "Anhaengen Frei _ Attach Free");
  };
  const auto keywordDef = [] {
    // The prompt shows the local default, "<Frei>", while Enter answers with the global one,
    // "Free".
    return std::make_unique<QorUiPrKeyWordDef>("Mode", "Anhaengen Frei _ Attach Free", "Free",
                                               "Frei");
  };
  const auto angleDef = [] {
    return std::make_unique<QorUiPrAngleDef>("Rotation", kQorSizeKeywords, 0, 0.0);
  };
  const auto text = [] { return std::make_unique<QorUiPrStringDef>("Name", "A-1", 1); };
  // The first prompt and a repeat after a refusal start with a newline. A repeat after a modeless
  // interruption starts with "\r", which those rows spell out. Distances show their default with
  // four decimals, the zero angle as plain "0".
  const std::string W = "\nWidth: ", WD = "\nWidth <3.0000>: ";
  return {
      {"distValue", dist, valueOf<QorUiPrDist>(), {"2.5"}, {3, "2.500000", ""}, {W}},
      {"distLocalKeyword", dist, none(), {"Hoehe"}, {2, "", "Height"}, {W}},
      {"distGlobalKeyword", dist, none(), {"_Width"}, {2, "", "Width"}, {W}},
      {"distEmptyRefused", dist, none(), {"", "1"}, {3, "", ""}, {W, W}},
      {"distCancel", dist, none(), {"^C"}, {0, "", ""}, {W}},
      {"distModelessAsksAgain",
       dist,
       valueOf<QorUiPrDist>(),
       {"^MODELESS", "4"},
       {3, "4.000000", ""},
       {W, "\rWidth: "}},
      {"distDefEmpty", distDef, valueOf<QorUiPrDist>(), {""}, {3, "3.000000", ""}, {WD}},
      {"distDefValue", distDef, valueOf<QorUiPrDist>(), {"7"}, {3, "7.000000", ""}, {WD}},
      {"distDefModeless",
       distDef,
       valueOf<QorUiPrDist>(),
       {"^MODELESS", ""},
       {3, "3.000000", ""},
       {WD, "\rWidth <3.0000>: "}},
      {"intDefEmpty", intDef, valueOf<QorUiPrInt>(), {""}, {3, "4", ""}, {"\nCount <4>: "}},
      {"intDefKeyword", intDef, none(), {"Breite"}, {2, "", "Width"}, {"\nCount <4>: "}},
      {"realValue", real, valueOf<QorUiPrDouble>(), {"0.5"}, {3, "0.500000", ""}, {"\nFactor: "}},
      {"keywordLocal", keyword, none(), {"Frei"}, {3, "", "Free"}, {"\nMode: "}},
      {"keywordGlobal", keyword, none(), {"_Attach"}, {3, "", "Attach"}, {"\nMode: "}},
      {"keywordEmptyRefused",
       keyword,
       none(),
       {"", "A"},
       {3, "", "Attach"},
       {"\nMode: ", "\nMode: "}},
      {"keywordCancel", keyword, none(), {"^C"}, {0, "", ""}, {"\nMode: "}},
      {"keywordDefEmpty", keywordDef, none(), {""}, {3, "", "Free"}, {"\nMode <Frei>: "}},
      {"angleDefEmpty",
       angleDef,
       valueOf<QorUiPrAngle>(),
       {""},
       {3, "0.000000", ""},
       {"\nRotation <0>: "}},
      {"angleDefKeyword", angleDef, none(), {"_Height"}, {2, "", "Height"}, {"\nRotation <0>: "}},
      {"textDefEmpty", text, valueOf<QorUiPrString>(), {""}, {3, "A-1", ""}, {"\nName <A-1>: "}},
      {"textValue", text, valueOf<QorUiPrString>(), {"B 2"}, {3, "B 2", ""}, {"\nName <A-1>: "}},
      {"textCancel", text, none(), {"^C"}, {0, "", ""}, {"\nName <A-1>: "}},
  };
}

TEST_F(QorUiPrBaseTest, EachKindAnswersEachStatus)
{
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.name);
    // Has to exist before acquire(), which takes its answers from it.
    RawInput input({c.answers.begin(), c.answers.end()});
    const auto prompt = c.make();
    const int result = prompt->acquire();
    EXPECT_EQ(result, c.want.result);
    // A value is read only after result 3, and only where the row names one.
    if (result == 3 && !c.want.value.empty()) {
      EXPECT_EQ(c.read(*prompt), c.want.value);
    }
    if (!c.want.keyword.empty()) {
      EXPECT_STREQ(prompt->keyword(), c.want.keyword.c_str());
    }
    EXPECT_EQ(input.asked, c.asked);
    // Together with the prompts compared above, this shows that the prompt asked exactly as often
    // as expected: no answer is left over.
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiPrBaseTest, TheKeywordsOfferedAreRecordedWithThePrompt)
{
  KyEdTestInput input({"Hoehe"});
  QorUiPrDist prompt("Width", kQorSizeKeywords, 0);
  EXPECT_EQ(prompt.acquire(), 2);
  ASSERT_EQ(kyedPromptLog().size(), 1u);
  // The log keeps the prompt without the newline that the host was handed in front of it.
  EXPECT_EQ(kyedPromptLog()[0].text, "Width: ");
  EXPECT_EQ(kyedPromptLog()[0].keywords, "Breite Hoehe _ Width Height");
  // Only the part before the bar is compared with the answer, so a keyword can carry a description
  // behind it. "Width" was offered but not answered, hence false.
  EXPECT_TRUE(prompt.isKeyword("Height|Height of the box"));
  EXPECT_FALSE(prompt.isKeyword("Width"));
}

// Keywords given later replace those of the constructor.
TEST_F(QorUiPrBaseTest, KeywordsSetLaterReplaceTheFirstOnes)
{
  KyEdTestInput input({"Links"});
  QorUiPrDist prompt("Width", kQorSizeKeywords, 0);
  // 0 says that the keywords were taken. "Links" isn't among those of the constructor, so it can
  // only be recognised through the new string.
  EXPECT_EQ(prompt.setKeywords("Links _ Left"), 0);
  EXPECT_EQ(prompt.keywordString(), "Links _ Left");
  EXPECT_EQ(prompt.acquire(), 2);
  EXPECT_STREQ(prompt.keyword(), "Left");
}

TEST_F(QorUiPrBaseTest, AModelessInterruptionEndsThePromptWhenItStopsOnThem)
{
  KyEdTestInput input({"^MODELESS"});
  QorUiPrPoint prompt("Point", nullptr);
  // Without this the prompt would ask again, as "distModelessAsksAgain" shows; the script has no
  // second answer for that.
  prompt.mStopsOnModeless = 1;
  EXPECT_EQ(prompt.acquire(), 4);
}

// Kind 4 checks the range, kind 5 asks for at least the reference and kind 6 for at most the
// reference. The reference is 0 until it is set, which gives kind 5 its "not negative" message.
// The limits are checked apart from the kind and start at plus and minus 1000000, so 2e6 is
// refused.
TEST_F(QorUiPrBaseTest, RefusedValuesSayWhyAndAskAgain)
{
  const struct {
    const char* name;
    std::function<void(QorUiPrDist&)> set;
    const char* refused;
    const char* message;
  } cases[] = {
      {"range", [](QorUiPrDist& p) { p.setKind(4), p.setRange(1, 5); }, "6",
       "The value must lie between 1.0000 and 5.0000."},
      {"belowZeroReference", [](QorUiPrDist& p) { p.setKind(5); }, "-1",
       "The value must not be negative."},
      {"belowReference", [](QorUiPrDist& p) { p.setKind(5), p.setReference(2.5); }, "1",
       "The value must be at least 2.5000."},
      {"aboveReference", [](QorUiPrDist& p) { p.setKind(6), p.setReference(2.5); }, "3",
       "The value must be at most 2.5000."},
      {"limits", [](QorUiPrDist& p) { p.setCheckLimits(1); }, "2e6",
       "The value must lie between the limits -1000000.0000 and 1000000.0000."},
      {"ownLimits", [](QorUiPrDist& p) { p.setCheckLimits(1), p.setLimits(0, 3); }, "4",
       "The value must lie between the limits 0.0000 and 3.0000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second answer, 2.5, suits every row. In the two rows with a reference of 2.5 it equals
    // the bound and is taken, so both comparisons include it.
    RawInput input({c.refused, "2.5"});
    QorUiPrDist prompt("Width", nullptr, 0);
    c.set(prompt);
    // Empties the output first, so the message found below was printed by this prompt.
    mOutput.take();
    EXPECT_EQ(prompt.acquire(), 3);
    EXPECT_EQ(prompt.value(), 2.5);
    EXPECT_NE(mOutput.take().find(c.message), std::string::npos);
    EXPECT_EQ(input.asked, (std::vector<std::string>{"\nWidth: ", "\nWidth: "}));
  }
}

// Reals check their range and limits, angles their range, each in its own
// units; a distance at most zero says so without a number.
TEST_F(QorUiPrBaseTest, EachKindRefusesWhatLiesOutsideItsBounds)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QorUiPrBase>()> make;
    const char* refused;
    const char* message;
    // Suits each row but the first, where 1 is the refused value and a negative one has to follow.
    const char* accepted = "1";
  };
  const Case cases[] = {
      {"distAboveZeroReference", [] { return std::make_unique<QorUiPrDist>("Width", nullptr, 6); },
       "1", "The value must not be positive.", "-1"},
      {"realRange",
       [] {
         // Kind 4 is the range check for reals too. The accepted "1" sits right on the lower
         // bound.
         auto p = std::make_unique<QorUiPrDouble>("Factor", nullptr, 4);
         p->setRange(1, 2);
         return p;
       },
       "3", "The value must lie between 1.0000 and 2.0000."},
      {"realLimits",
       [] {
         auto p = std::make_unique<QorUiPrDoubleDef>("Factor", nullptr, 0, 1.0);
         p->setCheckLimits(1);
         p->setLimits(-2, 2);
         // The precision also sets the decimals in the message: with 1 the limits read "-2.0 and
         // 2.0".
         p->setPrecision(1);
         return p;
       },
       "-3", "The value must lie between the limits -2.0 and 2.0."},
      {"angleRange",
       [] {
         // For angles kind 2 is the range check, not 4 as for distances. The range is given in
         // radians, but answers and message are in degrees: "100" is about 1.75 against an upper
         // bound of about 1.57, which the message shows as 90.
         auto p = std::make_unique<QorUiPrAngle>("Rotation", nullptr, 2);
         p->setRange(0, std::numbers::pi / 2);
         return p;
       },
       "100", "The value must lie between 0 and 90."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawInput input({c.refused, c.accepted});
    const auto prompt = c.make();
    mOutput.take();
    EXPECT_EQ(prompt->acquire(), 3);
    EXPECT_NE(mOutput.take().find(c.message), std::string::npos);
    // Two prompts: one for the refused answer and one for the accepted one.
    EXPECT_EQ(input.asked.size(), 2u);
  }
}

// Ranges and limits hold their bounds: both ends are taken at once.
TEST_F(QorUiPrBaseTest, TheBoundsOfRangesAndLimitsAreWithinThem)
{
  for (const bool limits : {false, true}) {
    for (const char* bound : {"1", "5"}) {
      SCOPED_TRACE(std::string(limits ? "limits " : "range ") + bound);
      RawInput input({bound});
      // Range and limits hold the same bounds below, but only one of them is checked in each
      // round: kind 4 turns on the range, while kind 0 leaves the work to setCheckLimits.
      QorUiPrDist prompt("Width", nullptr, limits ? 0 : 4);
      prompt.setRange(1, 5);
      prompt.setLimits(1, 5);
      prompt.setCheckLimits(limits);
      EXPECT_EQ(prompt.acquire(), 3);
      // A single prompt proves that the bound was taken the first time.
      EXPECT_EQ(input.asked.size(), 1u);
    }
  }
}

// An empty answer takes the default as it is, unchecked.
TEST_F(QorUiPrBaseTest, EnterTakesTheDefaultEvenOutsideTheRange)
{
  // One empty answer for each of the two prompts.
  RawInput input({"", ""});
  QorUiPrDistDef dist("Width", nullptr, 4, 3.0);
  // The default 3.0 lies below this range and is still returned. A typed 3 would be refused with
  // kind 4.
  dist.setRange(5, 6);
  EXPECT_EQ(dist.acquire(), 3);
  EXPECT_EQ(dist.value(), 3.0);
  QorUiPrDoubleDef real("Factor", nullptr, 4, 0.25);
  real.setRange(1, 2);
  EXPECT_EQ(real.acquire(), 3);
  EXPECT_EQ(real.value(), 0.25);
  EXPECT_EQ(input.asked, (std::vector<std::string>{"\nWidth <3.0000>: ", "\nFactor <0.2500>: "}));
}

/// The input controls and base point each request of the document was handed.
class QorRequestWatch : public KyEdInputContextReactor {
public:
  // Registers with the current document. The destructor looks that document up again, so the watch
  // has to end while the same document is still current.
  QorRequestWatch()
  {
    kyDocManagerPtr()->curDocument()->inputPointManager()->addInputContextReactor(this);
  }
  ~QorRequestWatch() override
  {
    kyDocManagerPtr()->curDocument()->inputPointManager()->removeInputContextReactor(this);
  }
  void beginGetPoint(const KyGePoint3d* base, const char*, int bits, const char*) override
  {
    note(base, bits);
  }
  void beginGetDistance(const KyGePoint3d* base, const char*, int bits, const char*) override
  {
    note(base, bits);
  }
  void beginGetOrientation(const KyGePoint3d* base, const char*, int bits, const char*) override
  {
    note(base, bits);
  }
  void beginGetCorner(const KyGePoint3d* base, const char*, int bits, const char*) override
  {
    note(base, bits);
  }
  // A keyword request has no base point, so null is noted.
  void beginGetKeyword(const char*, int bits, const char*) override { note(nullptr, bits); }
  // The first pointer is to a number and not to a point, so it never counts as a base; the same
  // goes for reals below.
  void beginGetInteger(const int*, const char*, int bits, const char*) override
  {
    note(nullptr, bits);
  }
  void beginGetReal(const double*, const char*, int bits, const char*) override
  {
    note(nullptr, bits);
  }
  // -1 until a request arrives, so a prompt that never reached the host can't pass for one with no
  // controls.
  int bits = -1;
  bool based = false;

private:
  // Each request overwrites the one before, so the fields describe the last one.
  void note(const KyGePoint3d* base, int given)
  {
    bits = given;
    based = base != nullptr;
  }
};

// What each prompt lets the host refuse by itself: Enter (1), zero (2),
// negatives (4); and whether it measures from a base point.
TEST_F(QorUiPrBaseTest, EachKindHandsTheHostItsControlsAndBasePoint)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QorUiPrBase>()> make;
    int bits;
    bool based;
  };
  const KyGePoint3d at(1, 2, 0);
  // Runs the setter while the concrete type is still known, then hands the prompt on as a pointer
  // to its base.
  const auto with = [](auto prompt, auto set) {
    set(*prompt);
    return std::unique_ptr<QorUiPrBase>(std::move(prompt));
  };
  const auto noop = [](auto&) {};
  // The same kind number differs between prompts: 1 refuses negatives for distances and integers
  // (1 + 4 = 5) but zero for angles (1 + 2 = 3). Kind 3 refuses both zero and negatives, 2 + 4 = 6
  // besides Enter. The range kind of an angle adds no bit, as the prompt checks the range itself.
  const std::vector<Case> cases = {
      {"distAny", [&] { return with(std::make_unique<QorUiPrDist>("D", nullptr, 0), noop); }, 1,
       false},
      {"distNotNegative",
       [&] { return with(std::make_unique<QorUiPrDist>("D", nullptr, 1, at), noop); }, 5, true},
      {"distNotZero", [&] { return with(std::make_unique<QorUiPrDist>("D", nullptr, 2), noop); }, 3,
       false},
      {"distPositiveEmptyAllowed",
       [&] {
         return with(std::make_unique<QorUiPrDist>("D", nullptr, 3),
                     [](QorUiPrDist& p) { p.setAllowNone(1); });
       },
       6, false},
      {"distDefNotNegative",
       [&] { return with(std::make_unique<QorUiPrDistDef>("D", nullptr, 1, at, 2.0), noop); }, 4,
       true},
      {"angleAny", [&] { return with(std::make_unique<QorUiPrAngle>("A", nullptr, 0), noop); }, 1,
       false},
      {"angleNotZero",
       [&] { return with(std::make_unique<QorUiPrAngle>("A", nullptr, 1, at), noop); }, 3, true},
      {"angleRange", [&] { return with(std::make_unique<QorUiPrAngle>("A", nullptr, 2), noop); }, 1,
       false},
      {"angleEmptyAllowed",
       [&] {
         return with(std::make_unique<QorUiPrAngle>("A", nullptr, 0),
                     [](QorUiPrAngle& p) { p.setAllowNone(1); });
       },
       0, false},
      {"angleDefNotZero",
       [&] { return with(std::make_unique<QorUiPrAngleDef>("A", nullptr, 1, 0.0), noop); }, 2,
       false},
      {"angleDefNotZeroFromBase",
       [&] { return with(std::make_unique<QorUiPrAngleDef>("A", nullptr, 1, at, 0.0), noop); }, 2,
       true},
      {"realNotZero", [&] { return with(std::make_unique<QorUiPrDouble>("R", nullptr, 2), noop); },
       3, false},
      {"realDefPositive",
       [&] { return with(std::make_unique<QorUiPrDoubleDef>("R", nullptr, 3, 1.0), noop); }, 6,
       false},
      {"intNotNegative", [&] { return with(std::make_unique<QorUiPrInt>("I", nullptr, 1), noop); },
       5, false},
      {"intDefNotZero",
       [&] { return with(std::make_unique<QorUiPrIntDef>("I", nullptr, 2, 1), noop); }, 2, false},
      {"keyword", [&] { return with(std::make_unique<QorUiPrKeyWord>("K", "A _ A"), noop); }, 1,
       false},
      {"keywordEmptyAllowed",
       [&] {
         return with(std::make_unique<QorUiPrKeyWord>("K", "A _ A"),
                     [](QorUiPrKeyWord& p) { p.setAllowNone(1); });
       },
       0, false},
      {"keywordDef",
       [&] { return with(std::make_unique<QorUiPrKeyWordDef>("K", "A _ A", "A", "A"), noop); }, 0,
       false},
      {"point", [&] { return with(std::make_unique<QorUiPrPoint>("P", nullptr), noop); }, 1, false},
      {"pointDashedNoLimitsFromBase",
       [&] {
         return with(std::make_unique<QorUiPrPoint>("P", nullptr, at), [](QorUiPrPoint& p) {
           p.setDashed(1);
           p.setNoLimits(1);
         });
       },
       41, true},
      {"pointEmptyAllowed",
       [&] {
         return with(std::make_unique<QorUiPrPoint>("P", nullptr),
                     [](QorUiPrPoint& p) { p.setAllowNone(1); });
       },
       0, false},
      {"corner", [&] { return with(std::make_unique<QorUiPrCorner>("C", nullptr, at), noop); }, 1,
       true},
      {"cornerNoLimits",
       [&] {
         return with(std::make_unique<QorUiPrCorner>("C", nullptr, at),
                     [](QorUiPrCorner& p) { p.setNoLimits(1); });
       },
       9, true},
      {"cornerDashed",
       [&] {
         return with(std::make_unique<QorUiPrCorner>("C", nullptr, at),
                     [](QorUiPrCorner& p) { p.setDashed(1); });
       },
       33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cancel ends each prompt at its first request, so exactly that request is noted.
    KyEdTestInput input({"^C"});
    // Has to be registered before acquire(), or the request would go by unseen.
    QorRequestWatch watch;
    const auto prompt = c.make();
    EXPECT_EQ(prompt->acquire(), 0);
    EXPECT_EQ(watch.bits, c.bits);
    EXPECT_EQ(watch.based, c.based);
  }
}

// Enter at a keyword prompt that allows it answers 1, not the value code.
TEST_F(QorUiPrBaseTest, EnterAtAKeywordPromptThatAllowsItAnswersNone)
{
  KyEdTestInput input({""});
  QorUiPrKeyWord prompt("Mode", "Anhaengen Frei _ Attach Free");
  // Without this, Enter would be refused and the prompt asked again.
  prompt.setAllowNone(1);
  EXPECT_EQ(prompt.acquire(), 1);
}

TEST_F(QorUiPrBaseTest, IntegersOutsideTheirRangeAreRefused)
{
  // 12 lies above the range and is refused with a message, then 7 is taken. The bounds of an
  // integer are shown without decimals.
  KyEdTestInput input({"12", "7"});
  QorUiPrInt prompt("Count", nullptr, 4);
  prompt.setRange(1, 10);
  mOutput.take();
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.value(), 7);
  EXPECT_NE(mOutput.take().find("between 1 and 10"), std::string::npos);
}

// The point is also stored as LASTPOINT, with z 0 when only x and y are typed. The inner block
// ends the first script before the second one is set up.
TEST_F(QorUiPrBaseTest, APointSetsTheLastPointAndEnterIsAcceptedWhenAllowed)
{
  {
    KyEdTestInput input({"3,4"});
    QorUiPrPoint prompt("Location", nullptr);
    EXPECT_EQ(prompt.acquire(), 3);
    EXPECT_EQ(prompt.point(), KyGePoint3d(3, 4, 0));
  }
  KyGePoint3d last;
  // 0 means that the variable was read.
  ASSERT_EQ(qorGetSysVarPoint3d("LASTPOINT", &last), 0);
  EXPECT_EQ(last, KyGePoint3d(3, 4, 0));
  KyEdTestInput input({""});
  QorUiPrPoint prompt("Location", nullptr);
  prompt.setAllowNone(1);
  EXPECT_EQ(prompt.acquire(), 1);
}

// Here an allowed Enter gives 0, the same result as a cancel, whereas point and keyword prompts
// give 1. Callers can't tell the two apart by the result.
TEST_F(QorUiPrBaseTest, AnEmptyAngleOrDistanceAllowedStillAnswersZero)
{
  KyEdTestInput input({"", ""});
  QorUiPrAngle angle("Rotation", nullptr, 0);
  angle.setAllowNone(1);
  EXPECT_EQ(angle.acquire(), 0);
  QorUiPrDist dist("Width", nullptr, 0);
  dist.setAllowNone(1);
  EXPECT_EQ(dist.acquire(), 0);
}

TEST_F(QorUiPrBaseTest, ATextHasNoKeywords)
{
  QorUiPrString prompt("Name", 2);
  // Anything but 0 means the keywords weren't taken, and the checks below find none stored.
  EXPECT_EQ(prompt.setKeywords("A _ A"), 2);
  // A null pointer and not an empty string, so callers have to test it before reading.
  EXPECT_EQ(prompt.keyword(), nullptr);
  EXPECT_FALSE(prompt.isKeyword("A"));
  EXPECT_EQ(prompt.keywordString(), "");
}

} // namespace
