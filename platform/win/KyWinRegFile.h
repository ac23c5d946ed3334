// KyWinRegFile.h - the registry's tree in memory and its ".reg" text form
// ("Windows Registry Editor Version 5.00"). Private to the registry.
#pragma once
#include "KyWinTypes.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Orders names as the registry compares them: ASCII letters without case.
struct KyWinRegNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
bool kyWinRegSameName(std::string_view a, std::string_view b);

struct KyWinRegValue {
  std::string name; // "" is the key's default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

/// Keys nest at most this deep below a root; deeper ones are refused.
constexpr std::size_t kKyWinRegMaxDepth = 512;

/// One key. Open handles share it, so a deleted key stays alive, marked.
struct KyWinRegNode {
  KyWinRegNode() = default;
  explicit KyWinRegNode(std::size_t level) : depth(level) {}
  KyWinRegNode(KyWinRegNode&&) = default;
  KyWinRegNode& operator=(KyWinRegNode&&) = default;
  ~KyWinRegNode();
  std::map<std::string, std::shared_ptr<KyWinRegNode>, KyWinRegNameLess> subKeys;
  std::vector<KyWinRegValue> values; // in the order first set
  std::size_t depth = 0;             // keys above this one, the root's is 0
  bool deleted = false;
};

struct KyWinRegParseError {
  int line = 0;
  std::string reason;
};

/// Reads the text of the file of root `rootName` into `root` (empty on
/// entry). False with the first fault's line and reason when the text is damaged.
bool kyWinRegParse(std::string_view text, std::string_view rootName, KyWinRegNode& root,
                   KyWinRegParseError& error);
/// The text of the file of root `rootName`: every key, also those without values.
std::string kyWinRegFormat(const KyWinRegNode& root, std::string_view rootName);
