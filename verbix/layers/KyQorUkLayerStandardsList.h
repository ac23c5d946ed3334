// KyQorUkLayerStandardsList.h - a drawing's layer standards, kept in its
// layer manager section, and their loading from ".ldf" files.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "KyQorUkLayerStandard.h"

class KyQorUkLayerStandardsList : public CObject {
  DECLARE_SERIAL(KyQorUkLayerStandardsList)
public:
  static constexpr UINT kSchema = 2;
  /// Drawings older than this kept a field's delimiter on the field before it.
  static constexpr int kDelimiterVersion = 22;

  /// Reads the list from the drawing (the working one when none).
  explicit KyQorUkLayerStandardsList(KyDbDatabase* database = nullptr);

  KyDbDatabase* database() const { return mDatabase; }
  void loadFromDrawing();
  void reload();
  Kymo::ErrorStatus saveToDrawing() const;
  std::string defaultStandardName() const;
  Kymo::ErrorStatus setDefaultStandardName(const std::string& name);

  int count() const { return static_cast<int>(mStandards.size()); }
  /// Null out of range.
  KyQorUkLayerStandard* standardAt(int i) const;
  std::string standardNameAt(int i) const;
  /// Case ignored; -1 / null when none.
  int indexOf(const std::string& name) const;
  KyQorUkLayerStandard* find(const std::string& name) const;
  std::vector<std::string> names() const;

  KyQorUkLayerStandard* appendNew(const std::string& name);
  /// Replaces a standard of the same name with a deep copy of this one.
  KyQorUkLayerStandard* addStandard(const KyQorUkLayerStandard& standard);
  /// Refused (with a message) for a standard a layer key style names, unless unchecked.
  bool removeStandard(int index, bool withoutCheck = false);

  /// Appends the standard of one ".ldf" file; a damaged file or a duplicate
  /// name adds nothing and prints why. True when one was added.
  bool loadFile(const std::string& path);
  /// Every ".ldf" file of the support folders, then of the `PATH` folders.
  void loadSupportFolders();
  /// The standards of a text file; false when it can't be opened.
  bool readTextFile(const std::string& path);

  void Serialize(CArchive& ar) override;

private:
  void loadFolders(const std::string& folders, char separator);

  KyDbDatabase* mDatabase = nullptr;
  std::vector<std::unique_ptr<KyQorUkLayerStandard>> mStandards;
  std::string mDefaultName;
};
