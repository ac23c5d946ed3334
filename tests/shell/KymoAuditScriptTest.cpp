// KymoAuditScriptTest.cpp - AUDIT, RECOVER and PURGE on a drawing with an
// object that lost its owner, as a damaged file leaves it.
#include "KymoScriptFixture.h"

namespace {

// Damages a saved DXF by editing its text, then checks through the printed error counts that
// auditing and recovering find and fix that one fault. The fixture saves a sound drawing in one
// run and returns the path of the altered copy, which a test opens in a second run. The refused
// answer and the purge are tested on new drawings instead.
class KymoAuditScriptTest : public KymoScriptFixture {
protected:
  /// A drawing with a line, an unused layer and, in its objects, a record
  /// whose owner isn't there.
  std::string damagedDrawing()
  {
    const KymoRun made = run("layer new spare\n\nline 0,0 1,1\n\nsaveas " + path("a.dxf") + "\n");
    EXPECT_EQ(made.exitCode, 0) << made.output;
    std::string text = read("a.dxf");
    // The record goes in front of the last ENDSEC, so it falls inside that section and the group
    // code and value pairs stay whole.
    const std::size_t end = text.rfind("  0\nENDSEC");
    // Group 5 gives the record the handle FF0, and 330 names FFF0 as its owner.
    text.insert(end, "  0\nXRECORD\n  5\nFF0\n330\nFFF0\n100\nKyDbXrecord\n");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path("damaged.dxf"), std::ios::binary) << text;
    return path("damaged.dxf");
  }
};

TEST_F(KymoAuditScriptTest, AuditReportsThenFixes)
{
  const std::string file = damagedDrawing();
  // The blank line takes the default N, so the three audits report, fix and then find nothing:
  // 1/0, 1/1, 0/0.
  const KymoRun r = run("open " + file + "\naudit\n\naudit yes\naudit no\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string line = "KyDbXrecord FF0 owner FFF0 missing";
  // The newline tells the plain report from the fixing pass, which continues the same text with "
  // Erased".
  const std::size_t report = r.output.find(line + "\n");
  const std::size_t fixed = r.output.find(line + " Erased\n");
  ASSERT_NE(report, std::string::npos) << r.output;
  ASSERT_NE(fixed, std::string::npos) << r.output;
  EXPECT_LT(report, fixed);
  EXPECT_NE(r.output.find("Fix any errors detected? [Yes/No] <N>: "), std::string::npos);
  for (const char* summary : {"Total errors found 1 fixed 0", "Total errors found 1 fixed 1",
                              "Total errors found 0 fixed 0"})
    EXPECT_NE(r.output.find(summary), std::string::npos) << summary << "\n" << r.output;
}

TEST_F(KymoAuditScriptTest, BadAnswerFailsTheCommand)
{
  const KymoRun r = run("audit maybe\n");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Invalid option keyword."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Auditing the drawing."), std::string::npos) << r.output;
}

TEST_F(KymoAuditScriptTest, RecoverOpensAndFixes)
{
  const std::string file = damagedDrawing();
  // RECOVER fixes without asking, so the audit after it counts 0 errors.
  const KymoRun r = run("recover " + file + "\naudit\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Recovered \"" + file + "\"."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Total errors found 1 fixed 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Total errors found 0 fixed 0"), std::string::npos) << r.output;

  const KymoRun refused = run("recover " + path("missing.qdf") + "\n");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.output.find("Can't recover"), std::string::npos) << refused.output;
}

TEST_F(KymoAuditScriptTest, PurgeErasesWhatNothingUses)
{
  // The second purge shows that the first one really removed the spare layer.
  const KymoRun r = run("layer new spare\n\npurge\npurge\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Purged 1 unused object."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Purged 0 unused objects."), std::string::npos) << r.output;
}

} // namespace
