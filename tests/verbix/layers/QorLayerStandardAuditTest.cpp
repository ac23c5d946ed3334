// QorLayerStandardAuditTest.cpp - the audit counts both kinds of fault and
// writes an escaped log under a name no other file has.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "QorLayerStandardAudit.h"
#include "QorLayerTestFixture.h"

namespace {

// Audits a standard with deliberate faults and checks the two fault counts, the report lines and
// the HTML log. Each test changes mStandard first, then makes an audit of it, calls run() and
// reads the results. The fields are reached by index: 0 is X, 1 is Y and 2 is Z. TMPDIR points to
// the test's own folder while a test runs, so logs land where they can be counted and read; tests
// that only need the counts switch the log off. The last ones answer the question put by
// auditAndShow() from a script.
class LayerStandardAuditTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    QorLayerTestFixture::SetUp();
    // The questions are answered by this test's own script only.
    KyWinDriver::instance().reset();
    // The old value is copied because setenv may make the pointer from getenv invalid. The
    // optional keeps a variable that was not set apart from one set to an empty text, so TearDown
    // can put back either.
    if (const char* saved = std::getenv("TMPDIR"))
      mSavedTmp = saved;
    ::setenv("TMPDIR", mFolder.c_str(), 1);
    buildXyz(mStandard);
  }
  void TearDown() override
  {
    if (mSavedTmp)
      ::setenv("TMPDIR", mSavedTmp->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    KyWinDriver::instance().reset();
    QorLayerTestFixture::TearDown();
  }
  // Gives an empty text for a file that can't be opened, so a missing log shows up as a failed
  // comparison.
  static std::string readAll(const std::string& path)
  {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  KyQorUkLayerStandard mStandard;
  std::optional<std::string> mSavedTmp;
};

TEST_F(LayerStandardAuditTest, ASoundStandardWritesNoLog)
{
  // Writing the log is left on here, so the empty folder shows that a log is written only when
  // there are faults.
  QorLayerStandardAudit audit(&mStandard);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 0);
  EXPECT_EQ(audit.structureErrors(), 0);
  EXPECT_EQ(audit.logPath(), "");
  EXPECT_TRUE(std::filesystem::is_empty(mFolder));
}

// A default value and pattern for X with the faults they give. Width and pattern are tested
// separately and both count: "X" is one character where two are needed and is not two digits,
// which makes 2, while "XY" has the right width and fails the pattern only, which makes 1.
struct ValueFaultCase {
  const char* name;
  const char* defaultValue;
  const char* pattern;
  int faults;
};

class LayerAuditValueTest : public LayerStandardAuditTest,
                            public ::testing::WithParamInterface<ValueFaultCase> {};

TEST_P(LayerAuditValueTest, CountsWidthAndPatternFaults)
{
  // X made fixed at width 2.
  KyQorUkLayerComponentField* x = mStandard.componentFieldAt(0);
  x->setMaxWidth(2);
  x->setDefaultValue(GetParam().defaultValue);
  x->setWcmatch(GetParam().pattern);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Defaults, LayerAuditValueTest,
                         ::testing::Values(ValueFaultCase{"Fits", "12", "##", 0},
                                           ValueFaultCase{"TooShort", "X", "*", 1},
                                           ValueFaultCase{"TooShortAndNotDigits", "X", "##", 2},
                                           ValueFaultCase{"RightWidthWrongPattern", "XY", "##", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardAuditTest, FreeWidthDefaultMayBeShorterButNotLonger)
{
  KyQorUkLayerComponentField* y = mStandard.componentFieldAt(1);
  // For a field of free width the maximum is only an upper limit: "WAL" with three characters
  // passes, and "WALLS" with five is one fault.
  y->setDefaultValue("WAL");
  QorLayerStandardAudit shorter(&mStandard);
  shorter.setWriteLog(false);
  shorter.run();
  EXPECT_EQ(shorter.valueErrors(), 0);
  y->setDefaultValue("WALLS");
  QorLayerStandardAudit longer(&mStandard);
  longer.setWriteLog(false);
  longer.run();
  EXPECT_EQ(longer.valueErrors(), 1);
}

TEST_F(LayerStandardAuditTest, UnendedFieldIsAStructureFaultUnlessItMustMatch)
{
  // Y without the delimiter of Z after it: nothing ends Y's value.
  mStandard.componentFieldAt(2)->setDelimiter(0);
  mStandard.componentFieldAt(2)->setMaxWidth(1);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.structureErrors(), 1);
  // The last field never is one, however it is set.
  mStandard.componentFieldAt(2)->setFixed(false);
  mStandard.componentFieldAt(1)->setMustMatch(true);
  QorLayerStandardAudit matched(&mStandard);
  matched.setWriteLog(false);
  matched.run();
  EXPECT_EQ(matched.structureErrors(), 0);
}

TEST_F(LayerStandardAuditTest, LogEscapesTheNameAndTakesAFreshFile)
{
  // The first two numbers are taken, so the log must go to 002 and leave the files already there
  // untouched.
  std::ofstream(mFolder / "QorStdAuditLog000.htm") << "kept";
  std::ofstream(mFolder / "QorStdAuditLog001.htm") << "kept";
  mStandard.setName("<script>alert(1)</script>");
  // Gives a value fault, as the text is too long for X, and so brings markup from a field's value
  // into the log as well as from the standard's name.
  mStandard.componentFieldAt(0)->setDefaultValue("<b>");
  mStandard.componentFieldAt(2)->setDelimiter(0);
  QorLayerStandardAudit audit(&mStandard);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 1);
  EXPECT_EQ(audit.structureErrors(), 1);
  ASSERT_EQ(audit.logPath(), (mFolder / "QorStdAuditLog002.htm").string());
  const std::string log = readAll(audit.logPath());
  EXPECT_EQ(log.find("<script>"), std::string::npos);
  EXPECT_NE(log.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // The log's own <br> tags don't contain this text, so a hit could come only from a default value
  // written without escaping.
  EXPECT_EQ(log.find("<b>"), std::string::npos);
  EXPECT_TRUE(log.starts_with("<html><body><pre>"));
  // A line that closes a group ends in its own <br><br>, and the writer adds a space and <br>
  // after every line. Finding them together shows that this markup was not escaped along with the
  // text.
  EXPECT_NE(log.find("<br><br> <br>"), std::string::npos);
  EXPECT_EQ(readAll((mFolder / "QorStdAuditLog000.htm").string()), "kept");
}

TEST_F(LayerStandardAuditTest, ADelimiterThatIsAPatternCharacterIsNoFault)
{
  KyQorUkLayerComponentField* z = mStandard.componentFieldAt(2);
  // The dot has a meaning of its own in a wcmatch pattern, and the comma in "N,E" separates two
  // alternatives. As a delimiter the dot is an ordinary character and must not upset the pattern
  // test.
  z->setDelimiter('.');
  z->setWcmatch("N,E");
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 0);
}

TEST_F(LayerStandardAuditTest, WithoutAStandardNothingIsAudited)
{
  // A null standard is allowed: run() returns with no lines and no log.
  QorLayerStandardAudit audit(nullptr);
  audit.run();
  EXPECT_TRUE(audit.lines().empty());
  EXPECT_EQ(audit.logPath(), "");
}

TEST_F(LayerStandardAuditTest, AFixedDefaultLongerThanItsWidthIsAFault)
{
  KyQorUkLayerComponentField* x = mStandard.componentFieldAt(0);
  x->setMaxWidth(2);
  // The width of a fixed field is exact, so three characters against two is a fault just as one
  // character is.
  x->setDefaultValue("123");
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 1);
}

/// A line as the log holds it: the text escaped, the markup after it kept.
std::string logLine(const std::string& text, const char* markup = "")
{
  return qorHtmlEscape(text) + markup;
}

TEST_F(LayerStandardAuditTest, EachFaultyFieldIsNamedWithItsFaultsAndTheirCount)
{
  KyQorUkLayerComponentField* x = mStandard.componentFieldAt(0);
  x->setMaxWidth(2);
  x->setDefaultValue("X");
  x->setWcmatch("##");
  mStandard.componentFieldAt(1)->setDefaultValue("WALLS");
  mStandard.componentFieldAt(2)->setDelimiter(0);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 3);
  EXPECT_EQ(audit.structureErrors(), 1);
  // The whole value pass comes first with its total, then the structure pass with its own. Y has a
  // fault of each kind and so appears twice. The total of 3 is X's two and Y's one; Z has no fault
  // and gets no lines.
  const std::vector<std::string> want = {
      logLine("Field X:"),
      logLine("The default value \"X\" does not fit the field's width."),
      logLine("The default value \"X\" does not match the pattern \"##\"."),
      logLine("2 fault(s) in field X.", "<br><br>"),
      logLine("Field Y:"),
      logLine("The default value \"WALLS\" does not fit the field's width."),
      logLine("1 fault(s) in field Y.", "<br><br>"),
      logLine("3 value fault(s) in standard XYZ.", "<br><br>"),
      logLine("Field Y:"),
      logLine("Nothing tells where this variable-width field ends: the next field has no "
              "delimiter."),
      logLine("1 fault(s) in field Y.", "<br><br>"),
      logLine("1 structure fault(s) in standard XYZ.", "<br><br>"),
  };
  EXPECT_EQ(audit.lines(), want);
}

struct StructureCase {
  const char* name;
  std::function<void(KyQorUkLayerStandard&)> change;
  int faults;
};

class LayerAuditStructureTest : public LayerStandardAuditTest,
                                public ::testing::WithParamInterface<StructureCase> {};

TEST_P(LayerAuditStructureTest, CountsVariableFieldsNothingEnds)
{
  // The change must come before the audit runs, as the audit reads the standard that it was given.
  GetParam().change(mStandard);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.structureErrors(), GetParam().faults);
}

// Takes away the end of the field before the given one: undelimit(s, 1) leaves X without an end,
// undelimit(s, 2) leaves Y without one.
void undelimit(KyQorUkLayerStandard& s, int field)
{
  s.componentFieldAt(field)->setDelimiter(0);
}

INSTANTIATE_TEST_SUITE_P(Fields, LayerAuditStructureTest,
                         ::testing::Values(
                             // X is fixed: its width ends it, delimiter after it or not.
                             StructureCase{"FixedFieldNeedsNoEnd", [](auto& s) { undelimit(s, 1); },
                                           0},
                             StructureCase{"EveryUnendedFieldCounts",
                                           [](auto& s) {
                                             // With X no longer fixed, X and Y both lack an end,
                                             // which makes 2.
                                             s.componentFieldAt(0)->setFixed(false);
                                             undelimit(s, 1);
                                             undelimit(s, 2);
                                           },
                                           2},
                             StructureCase{"MustMatchExemptsOnlyItsOwnField",
                                           [](auto& s) {
                                             s.componentFieldAt(0)->setFixed(false);
                                             // X is excused, but the setting doesn't carry over to
                                             // Y, which still counts.
                                             s.componentFieldAt(0)->setMustMatch(true);
                                             undelimit(s, 1);
                                             undelimit(s, 2);
                                           },
                                           1},
                             // Named X, Z, Y: Z is followed by Y, which then has no delimiter.
                             StructureCase{"FieldsGoInNameOrder",
                                           [](auto& s) {
                                             KyQorUkLayerDescriptiveField* d =
                                                 s.descriptiveFieldAt(0);
                                             // The name X, Y, Z loses its second place and gets
                                             // component 1, which is Y, at the end. By component
                                             // index the field before Y would be X, which is fixed
                                             // and no fault; only by the order in the name is it
                                             // Z, and the count 1.
                                             d->removeComponentAt(1, nullptr);
                                             d->insertComponent(2, 1, nullptr);
                                             undelimit(s, 1);
                                           },
                                           1}),
                         [](const auto& info) { return std::string(info.param.name); });

/// X too short for its width and Y unended: one fault of each kind.
void spoil(KyQorUkLayerStandard& standard)
{
  standard.componentFieldAt(0)->setMaxWidth(2);
  standard.componentFieldAt(2)->setDelimiter(0);
}

TEST_F(LayerStandardAuditTest, TheLogHoldsTitleNameAndEveryLine)
{
  spoil(mStandard);
  QorLayerStandardAudit audit(&mStandard);
  audit.run();
  ASSERT_EQ(audit.logPath(), (mFolder / "QorStdAuditLog000.htm").string());
  // The whole file is compared, not parts of it. The lines go in just as lines() returns them,
  // since their text is already escaped.
  std::string want = "<html><body><pre>Layer standard audit<p><t><h3>XYZ</h3></p>";
  for (const std::string& line : audit.lines())
    want += line + " <br>";
  want += "</pre></body></html>";
  EXPECT_EQ(readAll(audit.logPath()), want);
  // Each of the two passes gives four lines here: the field, its one fault, the field's count and
  // the standard's total.
  EXPECT_EQ(audit.lines().size(), 8u);
}

TEST_F(LayerStandardAuditTest, NoLogIsWrittenWhenWritingIsOffOrTheFolderIsMissing)
{
  spoil(mStandard);
  QorLayerStandardAudit off(&mStandard);
  off.setWriteLog(false);
  off.run();
  EXPECT_EQ(off.logPath(), "");
  EXPECT_TRUE(std::filesystem::is_empty(mFolder));
  ::setenv("TMPDIR", (mFolder / "missing").c_str(), 1);
  // A log that can't be written doesn't stop the audit: the faults are still counted, the path
  // stays empty and the missing folder is not created.
  QorLayerStandardAudit missing(&mStandard);
  missing.run();
  EXPECT_EQ(missing.valueErrors(), 1);
  EXPECT_EQ(missing.logPath(), "");
  EXPECT_TRUE(std::filesystem::is_empty(mFolder));
}

/// What auditAndShow writes to the console, its question among it.
std::string auditAndShow(const KyQorUkLayerStandard& standard)
{
  ::testing::internal::CaptureStdout();
  QorLayerStandardAudit::auditAndShow(&standard);
  // Pushes buffered output into the capture before it is read back.
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

TEST_F(LayerStandardAuditTest, YesOpensTheLogAndNoLeavesIt)
{
  spoil(mStandard);
  // Takes out requests left by earlier code, so that the checks below see only those made here.
  kyWinTakeShellRequests();
  // The answer has to be in the script before the question is asked, because auditAndShow() asks
  // it during the call.
  KyWinScript().answer("no");
  const std::string asked = auditAndShow(mStandard);
  const std::string first = (mFolder / "QorStdAuditLog000.htm").string();
  EXPECT_NE(asked.find("1 value fault(s) and 1 structure fault(s). The log is " + first),
            std::string::npos)
      << asked;
  EXPECT_TRUE(kyWinTakeShellRequests().empty());
  KyWinScript().answer("yes");
  auditAndShow(mStandard);
  // The log refused with "no" is still on disk, so the second audit takes the next number, and
  // that file is the one opened.
  const std::string second = (mFolder / "QorStdAuditLog001.htm").string();
  EXPECT_EQ(kyWinTakeShellRequests(), std::vector<std::string>{"open " + second});
}

TEST_F(LayerStandardAuditTest, ASoundStandardAsksNothing)
{
  kyWinTakeShellRequests();
  const std::string asked = auditAndShow(mStandard);
  // No answer was scripted, as there is nothing to ask about: without faults there is no log to
  // open.
  EXPECT_EQ(asked.find("message box"), std::string::npos) << asked;
  EXPECT_TRUE(kyWinTakeShellRequests().empty());
}

TEST(LayerAuditEscape, EscapesEveryMarkupCharacter)
{
  // The ampersand is replaced once only. The ones that the other replacements bring in, as in
  // &lt;, must not be escaped again.
  EXPECT_EQ(qorHtmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

} // namespace
