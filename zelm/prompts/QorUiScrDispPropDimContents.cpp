// QorUiScrDispPropDimContents.cpp - the numbered list of a kind's keys with
// their descriptions, and the kinds of object that have keys.
#include "QorUiScrDispPropDimContents.h"

#include <algorithm>

#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorEdUtils.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiPrBase.h"
#include "QorUiScrDispPropDimGroup.h"
#include "QorZelmServices.h"

namespace {

constexpr unsigned kHeldText = 30382;
constexpr unsigned kNotHeldText = 30381;
constexpr unsigned kDoneText = 30364;
constexpr unsigned kListNumberText = 30518;
constexpr unsigned kChainText = 30478;
constexpr QorChooseNameTexts kKindTexts{30341, 30345, 30344};
constexpr unsigned kOpeningKindText = 30376;
constexpr unsigned kOtherKindText = 30375;

/// Adding one token's key takes the other's away.
constexpr std::pair<const char*, const char*> kCounterparts[] = {
    {"QOR_WALL_LENGTH_BOUNDARIES", "QOR_WALL_EXTENT_ALL"},
    {"QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS"},
    {"_EDGES", "_SIDES"},
};

/// A kind by its class's name (empty for all other objects) and its shown name.
using Kinds = std::vector<std::pair<std::string, std::string>>;

/// The kinds with keys in the registry's order, then all other objects;
/// made once for the process. Classes are kept by name, since the
/// libraries that register them may come and go.
const Kinds& kindList()
{
  static Kinds kinds;
  if (!kinds.empty())
    return kinds;
  if (const QorZelmServices* services = qorZelmServices())
    for (const std::string& name : services->classesWithKeys())
      if (const KyRxClass* cls = kyrxFindClass(name)) {
        std::string shown;
        kinds.emplace_back(name, name == "QorDbOpeningBase" ? qorTazmirLoadString(kOpeningKindText)
                                                            : qorGetClassDisplayName(cls, shown));
      }
  kinds.emplace_back(std::string(), qorTazmirLoadString(kOtherKindText));
  return kinds;
}

std::pair<const KyRxClass*, std::string> kindOf(const Kinds::value_type& kind)
{
  return {kind.first.empty() ? nullptr : kyrxFindClass(kind.first), kind.second};
}

bool contains(const std::vector<std::string>& keys, const std::string& key)
{
  return std::ranges::find(keys, key) != keys.end();
}

} // namespace

int QorUiScrDispPropDimContents::run(QorDbDispPropsDimGroup* displayProperties)
{
  mProps = displayProperties;
  const QorZelmServices* services = qorZelmServices();
  if (mProps && services && chooseChain() == 0 && chooseKind() == 0) {
    // Properties that keep fewer chains than the style measures get the
    // chosen one, so that a key switched on is kept rather than refused.
    if (mChain > mProps->chainCount())
      mProps->setChainCount(mChain);
    const std::string held = qorTazmirLoadString(kHeldText);
    const std::string notHeld = qorTazmirLoadString(kNotHeldText);
    const std::string done = qorTazmirLoadString(kDoneText);
    std::vector<std::string> keys;
    getKindKeys(keys);
    const int last = int(keys.size()) + 1;
    for (;;) {
      const std::vector<std::string> chainKeys = mProps->contentsKeys(mChain - 1);
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (const std::string description = services->keyDescription(keys[i]); !description.empty())
          kyutPrintf("\n%2d. %s (%s)", int(i) + 1, description.c_str(),
                     (contains(chainKeys, keys[i]) ? held : notHeld).c_str());
      kyutPrintf("\n%2d. %s", last, done.c_str());
      QorUiPrInt ask(qorTazmirLoadString(kListNumberText).c_str(), nullptr, kQorInRange);
      ask.setRange(1, last);
      if (ask.acquire() != kQorPromptValue || ask.value() == last)
        break;
      const std::string& key = keys[std::size_t(ask.value() - 1)];
      if (contains(chainKeys, key)) {
        mProps->removeContentsKey(mChain - 1, key);
        continue;
      }
      for (const auto& [a, b] : kCounterparts)
        removeCounterpart(a, b, key, chainKeys);
      mProps->addContentsKey(mChain - 1, key);
    }
  }
  mProps = nullptr;
  return 0;
}

int QorUiScrDispPropDimContents::chooseChain()
{
  QorUiPrIntDef ask(qorTazmirLoadString(kChainText).c_str(), nullptr, kQorInRange, mChain);
  ask.setRange(1, mChains);
  if (ask.acquire() != kQorPromptValue)
    return 3;
  mChain = ask.value();
  return 0;
}

int QorUiScrDispPropDimContents::chooseKind()
{
  const Kinds& kinds = kindList();
  mKind = kindOf(kinds.front());
  std::vector<std::string> names;
  for (const auto& kind : kinds)
    names.push_back(kind.second);
  std::size_t position = 0;
  if (qorChooseName(names, mKind.second, kKindTexts, position) != 0)
    return 3;
  mKind = kindOf(kinds[position]);
  return 0;
}

void QorUiScrDispPropDimContents::getKindKeys(std::vector<std::string>& keys) const
{
  const QorZelmServices* services = qorZelmServices();
  if (!services)
    return;
  keys = mKind.second != qorTazmirLoadString(kOtherKindText) ? services->classKeys(mKind.first)
                                                             : services->otherKeys();
}

void QorUiScrDispPropDimContents::removeCounterpart(const std::string& tokenA,
                                                    const std::string& tokenB,
                                                    const std::string& key,
                                                    const std::vector<std::string>& chainKeys)
{
  const std::size_t pa = key.find(tokenA), pb = key.find(tokenB);
  if (pa == std::string::npos && pb == std::string::npos)
    return;
  const std::string counterpart =
      pa != std::string::npos ? key.substr(0, pa) + tokenB : key.substr(0, pb) + tokenA;
  if (contains(chainKeys, counterpart))
    mProps->removeContentsKey(mChain - 1, counterpart);
}
