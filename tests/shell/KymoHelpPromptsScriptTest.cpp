// KymoHelpPromptsScriptTest.cpp - HELP NAME tells what the command asks: each
// prompt a command shows is one of the lines HELP lists for it, word for word
// with its options; only defaults (<...>) and a name HELP writes as NAME vary.
#include <cstring>
#include <regex>
#include <set>

#include "KymoScriptFixture.h"

namespace {

/// The modules whose commands are checked with kymo's own.
constexpr const char* kModules = "appload QorCore40\nappload QorEdifexCore40\n";
/// Drawn first: what the commands that select objects find.
constexpr const char* kDrawing = "line 0,0 10,0\n\n";

/// A command driven past its first prompt: the answers that reach the later ones.
struct DrivenCommand {
  const char* name;
  std::vector<const char*> answers;
};

// Every further prompt reached here is held to HELP as the first ones are.
const DrivenCommand kDrivenCommands[] = {
    {"RENDER", {"{dir}/r.png"}},
    {"HATCH", {"ANSI31", "1", "0"}},
    {"LINE", {"0,0"}},
    {"CIRCLE", {"0,0"}},
    {"ARC", {"0,0", "5", "0"}},
    {"PLINE", {"0,0"}},
    {"TEXT", {"0,0", "2.5", "0"}},
    {"3DFACE", {"0,0", "1,0", "1,1"}},
    {"ELLIPSE", {"0,0", "5,0"}},
    {"MOVE", {"all", "", "0,0"}},
    {"COPY", {"all", "", "Multiple", "0,0", "5,0"}},
    {"ROTATE", {"all", "", "0,0", "r"}},
    {"MIRROR", {"all", "", "0,0", "10,10"}},
    {"SCALE", {"all", "", "0,0", "r"}},
    {"OFFSET", {"5"}},
    {"SAVEAS", {"v"}},
    {"LAYER", {"m"}},
    {"SETVAR", {"CLAYER"}},
    {"UCS", {"0,0"}},
    {"ZOOM", {"w"}},
    {"BLOCK", {"b1", "0,0"}},
};

/// The prompt lines HELP lists for the command ("It asks:"), as patterns.
std::vector<std::regex> helpPatterns(const std::string& output, const std::string& name)
{
  std::vector<std::regex> patterns;
  const std::size_t at = output.find("\n" + name + ": ");
  const std::size_t asks = output.find("\nIt asks:", at);
  if (at == std::string::npos || asks == std::string::npos || asks > output.find("\nCommand: ", at))
    return patterns;
  std::istringstream lines(output.substr(asks + std::strlen("\nIt asks:\n")));
  for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
    // What follows the prompt in parentheses tells of it: "(Enter ends)".
    if (const std::size_t note = line.find(": ("); note != std::string::npos)
      line.resize(note + 1);
    std::string pattern;
    for (std::size_t i = 2; i < line.size(); ++i) {
      if (line[i] == '<' && line.find('>', i) != std::string::npos) {
        pattern += "<[^>]*>";
        i = line.find('>', i);
      } else if (line.compare(i, 4, "NAME") == 0) {
        pattern += "\\S+";
        i += 3;
      } else {
        if (std::strchr("\\^$.|?*+()[]{}", line[i]))
          pattern += '\\';
        pattern += line[i];
      }
    }
    patterns.emplace_back(pattern);
  }
  return patterns;
}

/// The prompts the command showed, in order: each line whose text before an
/// answer given ends with a colon.
std::vector<std::string> shownPrompts(const std::string& block,
                                      const std::vector<std::string>& answers)
{
  std::vector<std::string> prompts;
  std::istringstream lines(block);
  std::size_t next = 0;
  std::string line;
  std::getline(lines, line); // "Command: NAME"
  while (next < answers.size() && std::getline(lines, line)) {
    // The command ended: the rest is the command prompt's.
    if (line.starts_with("Command:"))
      break;
    const std::string& answer = answers[next];
    if (!line.ends_with(answer))
      continue;
    std::string prompt = line.substr(0, line.size() - answer.size());
    while (!prompt.empty() && prompt.back() == ' ')
      prompt.pop_back();
    if (!prompt.ends_with(':'))
      continue;
    prompts.push_back(prompt);
    ++next;
  }
  return prompts;
}

/// The commands HELP lists, kymo's and the modules'.
std::vector<std::string> listedCommands(const std::string& output)
{
  std::vector<std::string> names;
  std::istringstream lines(output.substr(output.find("Commands of kymo:")));
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("  ") && line.size() > 2 && line[2] != '?' && line[2] != ' ')
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
  return names;
}

class KymoHelpPromptsScriptTest : public KymoScriptFixture {
protected:
  /// The answers that take the command to its last checked prompt; ^C there.
  std::vector<std::string> answersFor(const std::string& name) const
  {
    std::vector<std::string> answers;
    for (const DrivenCommand& driven : kDrivenCommands)
      if (name == driven.name)
        for (const char* answer : driven.answers)
          answers.push_back(inFolder(answer, mFolder));
    answers.push_back("^C");
    return answers;
  }
};

// QUIT asks only with changes, and then ends the run; the rest are all checked.
TEST_F(KymoHelpPromptsScriptTest, EveryPromptACommandShowsIsOneHelpListsForIt)
{
  const KymoRun listing = run(std::string(kModules) + "help\n\n");
  std::vector<std::string> names = listedCommands(listing.output);
  ASSERT_GT(names.size(), 80u) << listing.output;
  std::erase(names, "QUIT");
  std::string help = kModules;
  for (const std::string& name : names)
    help += "help " + name + "\n";
  const KymoRun helped = run(help);
  // One run drives them all in turn, each cancelled at its last checked prompt
  // and each after a line drawn, so that it finds a drawing with changes and
  // something to select whatever the commands before it did (CLOSE asks to
  // save only with changes). Typed, as at the prompt: a command that takes its
  // cancel as a refused answer (RENDER) then stops only itself, not the rest.
  std::string script = kModules;
  std::vector<std::vector<std::string>> answers;
  for (const std::string& name : names) {
    answers.push_back(answersFor(name));
    script += kDrawing + name + "\n";
    for (const std::string& answer : answers.back())
      script += answer + "\n";
  }
  const KymoRun r = typed(script);
  // Where each command's part of the output starts, and the end after the last.
  std::vector<std::size_t> starts;
  for (const std::string& name : names) {
    const std::size_t from = starts.empty() ? 0 : starts.back() + 1;
    starts.push_back(r.output.find("\nCommand: " + name + "\n", from));
    ASSERT_NE(starts.back(), std::string::npos)
        << name << " did not run; the output from the command before it:\n"
        << r.output.substr(from == 0 ? 0 : from - 1, 4000);
  }
  starts.push_back(r.output.size());
  std::set<std::string> driven;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    SCOPED_TRACE(name);
    const std::string block = r.output.substr(starts[i] + 1, starts[i + 1] - starts[i] - 1);
    const std::vector<std::string> prompts = shownPrompts(block, answers[i]);
    const std::vector<std::regex> patterns = helpPatterns(helped.output, name);
    for (const std::string& prompt : prompts)
      EXPECT_TRUE(std::ranges::any_of(
          patterns, [&](const std::regex& p) { return std::regex_match(prompt, p); }))
          << "HELP " << name << " does not list \"" << prompt << "\"";
    if (answers[i].size() > 1) {
      EXPECT_EQ(prompts.size(), answers[i].size()) << "a driven answer was not asked for:\n"
                                                   << block;
      driven.insert(name);
    }
  }
  for (const DrivenCommand& command : kDrivenCommands)
    EXPECT_TRUE(driven.contains(command.name)) << command.name << " is no listed command";
}

// The two that told a new user wrong: RENDER's views, HATCH's selection.
TEST_F(KymoHelpPromptsScriptTest, RenderListsEveryViewItsPromptOffersAndHatchSaysSelectObjects)
{
  const KymoRun r = run("help render\nhelp hatch\n");
  EXPECT_NE(r.output.find("[top/bottom/front/back/left/right/swiso/seiso/neiso/nwiso/current/"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("\n  Select objects:"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Handles"), std::string::npos) << r.output;
}

} // namespace
