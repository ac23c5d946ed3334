// QorUiScrDispPropDimContents.h - the contents keys of one chain of the
// display properties of dimension groups, toggled by number at the command
// line for one kind of object; adding a key takes its counterpart away.
#pragma once
#include <string>
#include <utility>
#include <vector>

class KyRxClass;
class QorDbDispPropsDimGroup;

class QorUiScrDispPropDimContents {
public:
  explicit QorUiScrDispPropDimContents(int numberOfChains) : mChains(numberOfChains) {}

  /// Asks the chain and the kind, then toggles keys until done; always 0.
  int run(QorDbDispPropsDimGroup* displayProperties);
  /// 0 when a chain (counted from 1) was chosen, 3 otherwise.
  int chooseChain();
  /// 0 when a kind was chosen, 3 otherwise; the first kind is the default.
  int chooseKind();
  /// The keys of the current kind.
  void getKindKeys(std::vector<std::string>& keys) const;
  /// Takes the key that differs from `key` by the other token of the pair
  /// out of the current chain when `chainKeys` holds it.
  void removeCounterpart(const std::string& tokenA, const std::string& tokenB,
                         const std::string& key, const std::vector<std::string>& chainKeys);

private:
  std::pair<const KyRxClass*, std::string> mKind;
  int mChains;
  int mChain = 1;
  QorDbDispPropsDimGroup* mProps = nullptr;
};
