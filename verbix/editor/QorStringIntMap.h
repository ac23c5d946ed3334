// QorStringIntMap.h - on/off values under text keys, found without regard to
// letter case while each key keeps the spelling it was last stored in;
// filed through the class library's archives.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "KyAfxArchive.h"

class QorStringIntMap : public CObject {
  DECLARE_SERIAL(QorStringIntMap)
public:
  QorStringIntMap() = default;

  /// Stores 1 (or 0) under the key; a key stored before in another letter
  /// case takes the new spelling and value.
  void setOn(const std::string& key) { store(key, 1); }
  void setOff(const std::string& key) { store(key, 0); }
  /// The value under the key (case ignored); none when the map lacks it.
  std::optional<int> value(const std::string& key) const;
  void remove(const std::string& key);
  void removeAll();
  int count() const { return static_cast<int>(mValues.size()); }

  /// Puts the cursor on the first key; until then, and after filing,
  /// `getNextKey` finds nothing.
  void startIteration();
  /// The next key as stored; false at the end.
  bool getNextKey(std::string& key);

  /// Keys and values, then the cursor as a 32-bit value (read back as not started).
  void Serialize(CArchive& ar) override;

private:
  void store(const std::string& key, int value);
  static std::string upper(const std::string& key);

  std::map<std::string, int> mValues;
  std::map<std::string, std::string> mUpperIndex;
  std::optional<std::string> mNextKey;
};
