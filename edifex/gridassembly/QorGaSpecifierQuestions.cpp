// QorGaSpecifierQuestions.cpp - index, location and side questions over
// the cells and internal edges of one grid level.
#include "QorGaSpecifierQuestions.h"

#include <array>
#include <cstdint>

#include "QorEdUtils.h"
#include "QorGaCommandFrame.h"
#include "QorGeIndexSpecifier.h"
#include "QorGridAssemblyCells.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorKeywordArray.h"
#include "QorUiPrEntity.h"

namespace {

/// What the cell and the internal-edge questions differ in.
struct GaSpecifierTexts {
  // Text numbers of the yes/no questions, in the order askLocation puts them.
  unsigned firstQuestion, lastQuestion, middleQuestion;
  // The number prompt takes in the keyword list; the pick prompt is used after "Pick".
  unsigned numberPrompt, pickPrompt;
  /// An internal edge's last path element is 1000 plus its own index.
  std::int32_t ownIndexBase;
  // Tells takePickedIndices which markers to accept: edges when true, cells when false.
  bool edges;
};
constexpr GaSpecifierTexts kGaCellTexts{3528, 3524, 3526, 5972, 5992, 0, false};
// With base 1000 a last path element of 1003 is index 3, offered to the user as 4.
constexpr GaSpecifierTexts kGaEdgeTexts{3529, 3525, 3527, 5974, 6106, 1000, true};

constexpr unsigned kGaSpecifierPrompt = 5967;

/// The existing specifier when of the class, else a new one kept in `made`.
template <class Specifier>
Specifier& reusedOrNew(std::unique_ptr<QorIndexSpecifier>& made, QorIndexSpecifier* existing)
{
  // A reused specifier is changed in place and `made` stays null. Callers rely on this to tell a
  // changed specifier from a new one.
  if (auto* same = existing ? Specifier::cast(existing) : nullptr)
    return *same;
  auto created = std::make_unique<Specifier>();
  Specifier& out = *created;
  // The reference stays good after the move, since `made` now owns the same object.
  made = std::move(created);
  return out;
}

/// "Location": first, last and middle, each a yes/no question; all no cancels.
bool askLocation(std::unique_ptr<QorIndexSpecifier>& made, QorIndexSpecifier* existing,
                 const GaSpecifierTexts& texts)
{
  const std::array<std::pair<unsigned, int>, 3> questions = {
      {{texts.firstQuestion, 1}, {texts.lastQuestion, 1}, {texts.middleQuestion, 0}}};
  std::array<int, 3> answers{};
  for (std::size_t i = 0; i < questions.size(); ++i) {
    // The answer is preset to the question's default: yes for first and last, no for middle.
    answers[i] = questions[i].second;
    if (qorAskYesNo(qorEdifexText(questions[i].first).c_str(), answers[i], questions[i].second) !=
        kQorPromptValue)
      return true;
  }
  if (!answers[0] && !answers[1] && !answers[2])
    return true;
  // Reached only with all three answers in, so a cancel leaves an existing specifier untouched.
  auto& location = reusedOrNew<QorIndexSpecifierLocation>(made, existing);
  location.setSelectsFirst(answers[0]);
  location.setSelectsLast(answers[1]);
  location.setSelectsMiddle(answers[2]);
  return false;
}

/// The indices of the picked parts that lie in the grid of `path`, in the
/// order picked; parts of the other kind, or of another grid, are left out.
void takePickedIndices(QorIndexSpecifierExplicit& chosen, const QorUiPrSubentity& pick,
                       const QorDbGridAssembly& assembly, const QorGeNgPath& path,
                       const GaSpecifierTexts& texts)
{
  // The picked parts replace the earlier indices; they are not added to them.
  chosen.indices().clear();
  for (int i = 0; i < pick.markerCount(); ++i) {
    const int marker = pick.markerAt(i);
    const QorGeNgPath* found = nullptr;
    if (!texts.edges && qorGaIsCellMarker(marker)) {
      if (const auto* cell = assembly.findCellByMarker(marker - kQorGaCellMarkerBase))
        found = &cell->indexPath();
    } else if (texts.edges && qorGaIsEdgeMarker(marker)) {
      if (const auto* edge = assembly.findEdgeByMarker(marker - kQorGaEdgeMarkerBase))
        found = &edge->indexPath();
    }
    // A part lies in the same grid when its path is as long and differs at most in the last
    // element. For the path 2, 5, 1 a pick at 2, 5, 3 counts and gives 3, while 2, 4, 3 and 2, 5
    // are skipped.
    if (!found || found->size() != path.size() ||
        !std::equal(path.begin(), path.end() - 1, found->begin()))
      continue;
    chosen.indices().push_back(found->back() - texts.ownIndexBase);
  }
}

/// "Index": a 1-based number (the picked part's own by default) or "Pick".
bool askIndex(std::unique_ptr<QorIndexSpecifier>& made, QorIndexSpecifier* existing,
              const QorDbGridAssembly& assembly, const QorGeNgPath& path,
              const GaSpecifierTexts& texts)
{
  // The picked part's own index, from 0: a cell ending in 4 and an edge ending in 1004 both give
  // 4, offered as 5. An empty path gives 0, offered as 1.
  const std::int32_t own = path.empty() ? 0 : path.back() - texts.ownIndexBase;
  QorKeywordArray pickWord(qorEdifexAppName().c_str());
  pickWord.add(5671, "Pick", 5070, 1, 1);
  std::string list, input;
  // The bracketed list is for the prompt's text, the keyword string for what the prompt accepts.
  pickWord.bracketList(list);
  pickWord.keywordString(input);
  QorUiPrIntDef number(qorEdifexText(texts.numberPrompt, list).c_str(), input.c_str(), 3, own + 1);
  const int status = number.acquire();
  if (status == kQorPromptValue) {
    auto& chosen = reusedOrNew<QorIndexSpecifierExplicit>(made, existing);
    chosen.indices().clear();
    // Typed numbers count from 1, stored indices from 0: 5 is kept as 4.
    chosen.indices().push_back(number.value() - 1);
    return false;
  }
  if (status != kQorPromptKeyword)
    return true;
  QorUiPrSubentity pick(qorEdifexText(texts.pickPrompt).c_str());
  pick.addClass(QorDbGridAssembly::desc(), 0);
  pick.setKeepPicking(1);
  pick.setRejectLockedLayers(1);
  pick.setEntity(assembly.objectId());
  // Tested before reusedOrNew is called, so an abandoned or empty pick leaves the existing indices
  // alone.
  if (pick.acquire() != kQorPromptValue || pick.markerCount() == 0)
    return true;
  takePickedIndices(reusedOrNew<QorIndexSpecifierExplicit>(made, existing), pick, assembly, path,
                    texts);
  return false;
}

// True means cancelled. After false the result is in `made`, or in `existing` when `made` is null.
bool pickIndexSpecifier(std::unique_ptr<QorIndexSpecifier>& made, QorIndexSpecifier* existing,
                        const QorDbGridAssembly& assembly, const QorGeNgPath& path,
                        const GaSpecifierTexts& texts)
{
  QorKeywordArray kinds(qorEdifexAppName().c_str());
  kinds.add(5639, "Index", 5042, 1, 1);
  kinds.add(5647, "Location", 5047, 1, 1);
  // "Index" is the default only when the existing specifier is an explicit list; a new one or any
  // other class starts at "Location".
  const bool byIndex = existing && QorIndexSpecifierExplicit::cast(existing);
  kinds.setDefault(byIndex ? 0 : 1);
  // The answer is the position in the order added, Index 0 and Location 1; anything else cancels.
  const int answer = qorAskKeywordIndex(
      kinds, [](const std::string& shown) { return qorEdifexText(kGaSpecifierPrompt, shown); });
  if (answer == 1)
    return askLocation(made, existing, texts);
  if (answer == 0)
    return askIndex(made, existing, assembly, path, texts);
  return true;
}

} // namespace

bool qorPickCellIndexSpecifier(std::unique_ptr<QorIndexSpecifier>& made,
                               QorIndexSpecifier* existing, const QorDbGridAssembly& assembly,
                               const QorGridAssemblyCell& cell)
{
  return pickIndexSpecifier(made, existing, assembly, cell.indexPath(), kGaCellTexts);
}

// As for a cell, but the edge's path ends in 1000 plus its index, which kGaEdgeTexts takes off.
bool qorPickEdgeIndexSpecifier(std::unique_ptr<QorIndexSpecifier>& made,
                               QorIndexSpecifier* existing, const QorDbGridAssembly& assembly,
                               const QorGridAssemblyEdge& edge)
{
  return pickIndexSpecifier(made, existing, assembly, edge.indexPath(), kGaEdgeTexts);
}

// Asks for each side in turn, yes by default, and joins the bits: yes, no, yes, no gives 1 + 2 =
// 3, four times yes gives 15. True means cancelled.
bool qorPickBoundaryEdgeSides(std::unique_ptr<QorIndexSpecifier>& made, QorIndexSpecifier* existing)
{
  constexpr std::array<std::pair<unsigned, std::uint32_t>, 4> kSides = {
      {{5978, 1}, {5975, 4}, {5976, 2}, {5977, 8}}};
  std::uint32_t sides = 0;
  for (const auto& [question, bit] : kSides) {
    int yes = 1;
    if (qorAskYesNo(qorEdifexText(question).c_str(), yes, 1) != kQorPromptValue)
      return true;
    if (yes)
      sides |= bit;
  }
  // Written only after the fourth answer, so a cancel halfway leaves the existing sides as they
  // were.
  reusedOrNew<QorIndexSpecifierBoundaryEdge>(made, existing).setSides(sides);
  return false;
}
