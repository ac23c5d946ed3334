// QorUiScrStyle.h - the command-line manager of one style dictionary: New,
// Copy, Edit, Purge and ? asked again and again, without a dialog; a derived
// command supplies the dictionary and the editing of one style.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class QorDbDictRecord;
class QorDbObject;
class QorDict;

class QorUiScrStyle {
public:
  /// Takes the accessor and makes sure its dictionary exists; a null prompt
  /// text gives the module's own.
  QorUiScrStyle(QorDict* dictionary, bool byRecordName, const char* promptText);
  virtual ~QorUiScrStyle();
  QorUiScrStyle(const QorUiScrStyle&) = delete;
  QorUiScrStyle& operator=(const QorUiScrStyle&) = delete;

  virtual void editStyle(KyDbObjectId* id) = 0;
  virtual std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) = 0;

  /// Asks for an option until the user gives none (Enter or a cancel).
  void run();
  KyDbObjectId newStyle();
  void copyStyle();
  /// Asks which style, then edits it.
  void editStyle();
  void purgeStyles();
  void listStyles();

  /// False when cancelled; `name` is the entry name, `recordName` the typed one.
  bool promptStyleName(const char* prompt, std::string& name, std::string& recordName,
                       bool mustExist);
  bool promptStyleName(const char* prompt, std::string& name, bool mustExist);
  /// 0 with the one record whose own name matches (chosen by number among
  /// several); 3 without a match, 16 (eNullObjectId) when the choice was cancelled.
  Kymo::ErrorStatus findStyle(const char* pattern, KyDbObjectId& id);
  /// A record of that own name, compared without regard to case.
  bool styleExists(const std::string& recordName) const;
  Kymo::ErrorStatus editDescription(QorDbObject* style);
  Kymo::ErrorStatus renameStyle(QorDbDictRecord* style);

  QorDict& dictionary() const { return *mDictionary; }

private:
  /// The styles by name: own names with `byRecordName`, else entry names.
  std::vector<std::pair<std::string, KyDbObjectId>> styleList() const;
  /// The checked name, or nothing to ask again.
  bool checkNewName(std::string& name, const std::string& recordName);
  bool checkExistingName(std::string& name, const std::string& recordName);
  std::string freeEntryName(const std::string& wanted) const;
  void purgeMatching(const std::vector<std::pair<std::string, KyDbObjectId>>& candidates,
                     const std::string& pattern, bool confirm);

  std::unique_ptr<QorDict> mDictionary;
  bool mByRecordName;
  std::string mPromptText;
};
