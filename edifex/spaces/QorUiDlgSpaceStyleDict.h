// QorUiDlgSpaceStyleDict.h - the editor of a drawing's space styles: Edit
// opens the style's sheet, and styles are exchanged with a space schedule
// file (categories of records, each record a style named
// "Category_Record"). The editor has no viewer.
#pragma once
#include <memory>

#include "QorEdifexStyles.h"
#include "QorUiDlgDictEditor.h"

class QorUiDlgSpaceStyleDict : public QorUiDlgDictEditor {
public:
  QorUiDlgSpaceStyleDict(CWnd* parent, QorDictSpaceStyle* dictionary);

  void defaultSectionName(std::string& out) const override { out = "SpaceStyleDictEditor"; }
  /// The style on its sheet; null unless a space style was edited and kept.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// Every record of the file's categories as a style of the target, in the
  /// working drawing's units; names taken and a record named "Standard"
  /// are left out. False when the file can't be opened.
  bool importFromDatabaseFile(const char* file, KyDbDatabase* database, QorDict* target) override;
  /// Every style but "Standard" as the record of its category, updated when
  /// the file has it; nothing is kept when one can't be written.
  bool exportToDatabaseFile(const char* file, QorDict* source) override;
  bool supportsDatabaseFiles() override { return true; }
};
