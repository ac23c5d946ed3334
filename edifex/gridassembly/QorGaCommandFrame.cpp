// QorGaCommandFrame.cpp - the grid-assembly prompts of every command body.
#include "QorGaCommandFrame.h"

#include "QorUiPrEntity.h"

namespace {

// Runs the prompts that grid-assembly commands start from and turns each outcome into a plain
// value: a list of ids, one id, or a pick with its markers. The entity filter of every prompt is
// the grid assembly class. The two selection functions return an empty result without printing
// when the prompt ends otherwise, while the part pick prints a message for each of its two
// failures.
constexpr unsigned kGaPickFailedText = 4228;
constexpr unsigned kGaNothingPickedText = 4229;

} // namespace

std::vector<KyDbObjectId> qorGaSelectAssemblies(unsigned prompt)
{
  QorUiPrEntitySet select(qorEdifexText(prompt).c_str());
  select.addClass(QorDbGridAssembly::desc(), 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

KyDbObjectId qorGaSelectAssembly(unsigned prompt)
{
  QorUiPrEntitySetSingle select(qorEdifexText(prompt).c_str());
  select.addClass(QorDbGridAssembly::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectId();
}

std::optional<QorGaPick> qorGaPickPart(unsigned prompt, bool several)
{
  QorUiPrSubentity pick(qorEdifexText(prompt).c_str());
  pick.setKeepPicking(several ? 1 : 0);
  pick.addClass(QorDbGridAssembly::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue) {
    qorGaPrint(kGaPickFailedText);
    return std::nullopt;
  }
  // A prompt can end normally and still hold no marker, so this test must come before markerAt(0)
  // and the other reads of the first pick.
  if (pick.markerCount() == 0 || pick.objectId().isNull()) {
    qorGaPrint(kGaNothingPickedText);
    return std::nullopt;
  }
  return QorGaPick{pick.objectId(), pick.markerAt(0), pick.markers(), pick.pickPointAt(0),
                   pick.viewDirectionAt(0)};
}
