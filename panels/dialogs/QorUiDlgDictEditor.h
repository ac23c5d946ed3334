// QorUiDlgDictEditor.h - the editor of one style or definition dictionary of
// a drawing: its records with their descriptions, and New, Copy, Edit, Pick,
// Purge, Import and in-place renaming, all inside one transaction that OK
// commits and Cancel undoes. Each kind of style derives its editor; the
// import dialog copies records in from another drawing file and the
// duplicate-names dialog asks what to do with names the target holds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "QorDbDictRecord.h"
#include "QorRmWindows.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgFloatingViewerBased.h"

class KyDbDatabase;
class KyDbTransactionManager;
class QorDict;

class QorUiDlgDictEditor : public QorUiDlgFloatingViewerBased {
public:
  static constexpr UINT kTemplate = 22858;
  static constexpr int kList = 22994;
  static constexpr int kNew = 22743;
  static constexpr int kCopy = 22729;
  static constexpr int kEdit = 22733;
  static constexpr int kPick = 22760;
  static constexpr int kPurge = 22752;
  static constexpr int kImportExport = 22738;
  static constexpr int kViewerButton = 22824;
  /// Posted at opening when a record was given: edits it at once.
  static constexpr UINT kEditAtOnce = 21010;

  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgDictEditor(CWnd* parent, QorDict* dictionary);

  void defaultSectionName(std::string& out) const override { out = "DictEditor"; }
  void sectionName(std::string& out) const override { out = "DictEditorDialog"; }

  virtual void initListColumns();
  virtual void fillRecordList(QorStrObjIdList& list);
  virtual bool canPick() { return false; }
  /// Lets the user take the record's data from the drawing; true keeps the changes.
  virtual bool pickForRecord(QorDbDictRecord*) { return false; }
  /// Runs the style's own editor over the record, opened for write, with the
  /// other records' names; a non-null id when the user accepted. An editor
  /// that renames the style sets the record's own name.
  virtual KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) = 0;
  /// An accessor of the same kind of dictionary in another drawing.
  virtual std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) = 0;
  /// Fills `target`, the accessor in a new database made for the database
  /// file, from that file; false (the editor says why) leaves the file unopened.
  virtual bool importFromDatabaseFile(const char* /*file*/, KyDbDatabase* /*database*/,
                                      QorDict* /*target*/)
  {
    return true;
  }
  /// Writes the records of `source` into the database file; false when it can't.
  virtual bool exportToDatabaseFile(const char* /*file*/, QorDict* /*source*/) { return true; }
  /// Whether Import/Export also offers ".sqlite" database files, which only the
  /// two operations above read and write.
  virtual bool supportsDatabaseFiles() { return false; }
  /// Asks which of the purgeable records go, all marked; their names in `chosen`.
  virtual void choosePurgeNames(const KyDbObjectIdArray& candidates, QorStrListUnsorted& chosen);
  void setViewerCheck(bool shown) override;

  /// Runs the dialog in a transaction: OK commits it, anything else undoes it.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  void setSelectedRecordId(const KyDbObjectId& id) { mInitialRecordId = id; }
  /// The selected row's record; null when the empty row or nothing is selected.
  KyDbObjectId getSelectedRecordId();
  int getSelectedIndex() const { return mSelectedIndex; }
  void selectRow(int index);
  void setReadOnly(bool on) { mReadOnly = on; }
  bool isReadOnly() const { return mReadOnly; }
  const QorStrObjIdList& records() const { return mRecords; }
  QorDict* dictionary() const { return mDictionary; }
  /// The drawing file of the last import, empty when it was cancelled.
  const std::string& lastImportFile() const { return mLastImportFile; }
  bool lastImportChanged() const { return mLastImportChanged; }

protected:
  void onNew();
  void onCopy();
  void onEditButton();
  void onPick();
  void onPurge();
  void onImportExport();
  void onViewerButton();
  void onDoubleClick(NMHDR* header, LRESULT* result);
  void onEndLabelEdit(NMHDR* header, LRESULT* result);
  void onKeyDown(NMHDR* header, LRESULT* result);
  void onItemChanged(NMHDR* header, LRESULT* result);
  LRESULT onEditAtOnce(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void refreshList();
  void selectName(const std::string& name);
  /// The selected record, open until the guard goes; null when none.
  KyDbOpenGuard<QorDbDictRecord> openSelected(KyDbOpenMode mode);
  /// Asks a new name, refusing the dictionary's; empty when cancelled.
  std::string askName(const std::string& proposed);
  void addRecord(const std::string& name, std::unique_ptr<KyDbObject> record);
  KyDbObjectId editSelected();
  void renameRow(int row, std::string name);
  /// The typed name as the drawing stores it.
  static std::string storedName(std::string name);

  CListCtrl mList;
  QorStrObjIdList mRecords;
  int mSelectedIndex = 0;
  QorDict* mDictionary;
  KyDbObjectId mInitialRecordId;
  bool mReadOnly = false;
  KyDbTransactionManager* mTransactions;
  std::string mLastImportFile;
  bool mLastImportChanged = false;
  bool mViewerShown = false;
  bool mImportedWhileOpen = false;
};

/// The editor hands a record to `editRecord` open for write, but a style
/// sheet opens its style through the transaction, which a record held open
/// elsewhere refuses: the record is let go while the sheet runs and opened
/// for write again after.
class QorDictRecordLetGo {
public:
  explicit QorDictRecordLetGo(KyDbObject* record);
  ~QorDictRecordLetGo();
  QorDictRecordLetGo(const QorDictRecordLetGo&) = delete;
  QorDictRecordLetGo& operator=(const QorDictRecordLetGo&) = delete;

private:
  KyDbObject* mRecord;
  KyDbObjectId mId;
};

/// Copies records of the editor's dictionary between the current drawing and
/// another drawing file (.qdf or DXF), an existing one or a new one, or a
/// database file of an editor that supports them, and keeps the other files
/// used last. A changed other file is saved, when the user says so, as it
/// closes.
class QorUiDlgDictImportExport : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 22859;
  static constexpr int kRecentFiles = 23057;
  static constexpr int kFileName = 23770;
  static constexpr int kOpen = 22747;
  static constexpr int kNewFile = 22743;
  static constexpr int kOtherList = 22984;
  static constexpr int kCurrentList = 22982;
  static constexpr int kCopyToCurrent = 22737;
  static constexpr int kCopyToOther = 22735;
  static constexpr std::size_t kMaxRecent = 8;

  QorUiDlgDictImportExport(CWnd* parent, QorUiDlgDictEditor* editor, QorDict* dictionary);
  ~QorUiDlgDictImportExport() override;

  void defaultSectionName(std::string& out) const override { out = "DictImportExport"; }
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void loadOrSavePosition(bool load, int reason) override;

  /// Opens another drawing or database file in place of the one open; false
  /// (said) when refused.
  bool openOtherFile(const std::string& file);
  /// Makes a new drawing, saved under the name only when it closes changed.
  bool newOtherFile(const std::string& file);
  bool recordsImported() const { return mImported; }
  const std::string& lastFile() const { return mLastFile; }
  /// The other files used last, newest first (full names).
  const std::vector<std::string>& recentFiles() const { return mRecentFiles; }

protected:
  void onOpen();
  void onNewFile();
  void onRecentChosen();
  void onCopyToCurrent();
  void onCopyToOther();
  void onOtherSelected();
  void onCurrentSelected();
  DECLARE_MESSAGE_MAP()

private:
  /// Asks about saving a changed other file; false when the dialog stays open.
  bool closeOtherFile();
  /// Makes the database the other file, with an accessor of the editor's
  /// kind, which a database file's records fill; false when they didn't.
  bool adoptOtherFile(std::unique_ptr<KyDbDatabase> database, const std::string& file,
                      bool databaseFile);
  /// Whether the editor reads and writes ".sqlite" database files.
  bool supportsDatabaseFiles() const;
  /// Saves the changed other file; false (said) when it can't be.
  bool saveOtherFile();
  static void fillList(CListBox& box, QorStrObjIdList& records, QorDict* dictionary);
  /// Copies the names selected in the box (of `from`) into `to`, asking about
  /// names `to` holds; false when nothing was copied.
  bool copyRecords(const CListBox& box, const QorStrObjIdList& from, QorDict* to);
  void addRecentFile(const std::string& file);
  void fillRecentFiles();
  void enableControls();
  std::string settingsKind() const;

  CComboBox mRecentBox;
  CListBox mOtherBox;
  CListBox mCurrentBox;
  QorDict* mDictionary;
  QorStrObjIdList mCurrentRecords;
  QorStrObjIdList mOtherRecords;
  std::vector<std::string> mRecentFiles;
  std::vector<std::string> mRecentShown; // the full name of each combo entry
  std::unique_ptr<KyDbDatabase> mOtherDatabase;
  std::unique_ptr<QorDict> mOtherDictionary;
  bool mOtherChanged = false;
  std::string mOtherFile;
  std::string mDefaultFile;
  bool mImported = false;
  QorUiDlgDictEditor* mEditor;
  bool mOtherIsDatabaseFile = false;
  std::string mLastFile;
};

/// Shows the names the target holds already; the answer is the chosen
/// button's index: 0 leaves them out, 1 and 2 copy them.
class QorUiDlgDictDuplicateNames : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22857;
  static constexpr int kList = 22989;
  static constexpr int kChoice = 23061;

  QorUiDlgDictDuplicateNames(CWnd* parent, const QorStrListUnsorted* names);
  int choice() const { return mChoice; }

  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  const QorStrListUnsorted* mNames;
  int mChoice = 0;
};
