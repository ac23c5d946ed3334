// KymoReadmeScriptTest.cpp - README.md as a newcomer follows it: every code
// block of kymo input runs as written, and the page stays short.
#include "KymoScriptFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

struct ReadmeBlock {
  int line; // where the block starts in README.md
  std::string script;
};

/// The fenced blocks of the text, less those marked `sh` (typed at a shell,
/// not at kymo); a block in a list item loses the indent of its fence.
std::vector<ReadmeBlock> kymoBlocks(const std::string& text)
{
  std::vector<ReadmeBlock> blocks;
  std::istringstream lines(text);
  std::string line;
  std::optional<ReadmeBlock> open;
  std::size_t indent = 0;
  bool shell = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    if (line.compare(start, 3, "```") == 0) {
      if (open) {
        if (!shell)
          blocks.push_back(*open);
        open.reset();
      } else {
        open = ReadmeBlock{number, {}};
        indent = start;
        shell = line.substr(start + 3) == "sh";
      }
    } else if (open) {
      open->script += line.substr(std::min(indent, start)) + "\n";
    }
  }
  return blocks;
}

std::string readmeText()
{
  std::ifstream in(KYMO_README, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KymoReadmeScriptTest : public KymoScriptFixture {
protected:
  /// Runs the script in the test's folder, where the files it writes go.
  KymoRun runHere(const std::string& script)
  {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(mFolder);
    KymoRun r = run(script);
    std::filesystem::current_path(before);
    return r;
  }
};

TEST_F(KymoReadmeScriptTest, EveryBlockOfKymoInputRunsAsWritten)
{
  const std::vector<ReadmeBlock> blocks = kymoBlocks(readmeText());
  ASSERT_FALSE(blocks.empty());
  for (const ReadmeBlock& block : blocks) {
    SCOPED_TRACE("README.md line " + std::to_string(block.line));
    const KymoRun r = runHere(block.script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
  }
}

TEST_F(KymoReadmeScriptTest, BlocksAreFoundByTheirFencesAndShellBlocksLeftOut)
{
  const auto blocks = kymoBlocks("Text\n```sh\nscripts/test\n```\n```\nline 0,0 1,0\n\n```\n"
                                 "1. A step:\n   ```kymo\n   circle 0,0 1\n     2\n   ```\n");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].line, 5);
  EXPECT_EQ(blocks[0].script, "line 0,0 1,0\n\n");
  EXPECT_EQ(blocks[1].script, "circle 0,0 1\n  2\n");
}

TEST_F(KymoReadmeScriptTest, TheReadmeStaysShort)
{
  // Detail goes to docs/; the page a newcomer reads first stays a page.
  EXPECT_LT(readmeText().size(), 6000u);
}

} // namespace
