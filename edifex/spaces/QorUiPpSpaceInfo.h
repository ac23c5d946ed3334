// QorUiPpSpaceInfo.h - the two pages of the space information sheet: one
// row per space (its information name, description and areas) and one row
// per information name (how many spaces, their areas together). Clicking
// rows highlights their spaces until the page is left; a button writes the
// rows to a space schedule file.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorRmWindows.h"
#include "QorSpaceInfo.h"

/// What both pages share: the list, the entries, highlighting and the export.
class QorUiPpSpaceInfoList : public QorRmCPropertyPage {
  DECLARE_DYNAMIC(QorUiPpSpaceInfoList)

public:
  /// Texts of the messages an export ends with.
  static constexpr unsigned kExported = 6217, kNotExported = 6218;

  ~QorUiPpSpaceInfoList() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  /// Writes the rows to the schedule file and says how many went; false
  /// (said, nothing written) when the file can't take them.
  bool exportTo(const std::string& path);
  /// The rows shown last, each its texts by column.
  const std::vector<std::vector<std::string>>& rows() const { return mRows; }
  /// The spaces the clicked rows highlighted.
  std::vector<KyDbObjectId> highlighted() const;
  const QorSpaceInfoEntryList& entries() const { return mEntries; }

protected:
  struct Column {
    unsigned title;
    double share; // of the list's width
    int format;
  };
  QorUiPpSpaceInfoList(UINT templateId, int listId, int exportButton, unsigned fileTitle,
                       const QorSpaceInfoEntryList* entries);
  virtual std::vector<Column> columns() const = 0;
  virtual void fillRows() = 0;
  /// The entries the row stands for.
  virtual std::vector<int> entriesOfRow(int row) const = 0;
  /// What the export writes.
  virtual QorSpaceInfoEntryList exportedEntries() const = 0;
  void addRow(int row, const std::vector<std::string>& texts);

  CListCtrl mList;
  QorSpaceInfoEntryList mEntries;

private:
  void setUpColumns();
  void onClick();
  void highlightEntry(int index, bool on);
  void unhighlightAll(bool storeMarks);
  void onExport();

  std::vector<std::vector<std::string>> mRows;
  int mListId;
  int mExportButton;
  unsigned mFileTitle;
};

class QorUiPpSpaceInfo : public QorUiPpSpaceInfoList {
  DECLARE_DYNAMIC(QorUiPpSpaceInfo)

public:
  static constexpr UINT kTemplate = 2781;
  static constexpr int kList = 2382, kExportButton = 1253;
  explicit QorUiPpSpaceInfo(const QorSpaceInfoEntryList* entries);

protected:
  std::vector<Column> columns() const override;
  void fillRows() override;
  std::vector<int> entriesOfRow(int row) const override { return {row}; }
  QorSpaceInfoEntryList exportedEntries() const override { return mEntries; }
};

class QorUiPpSpaceInfoTotal : public QorUiPpSpaceInfoList {
  DECLARE_DYNAMIC(QorUiPpSpaceInfoTotal)

public:
  static constexpr UINT kTemplate = 2782;
  static constexpr int kList = 2383, kExportButton = 1254;
  explicit QorUiPpSpaceInfoTotal(const QorSpaceInfoEntryList* entries);

protected:
  std::vector<Column> columns() const override;
  void fillRows() override;
  std::vector<int> entriesOfRow(int row) const override;
  /// One entry per name, standing for its spaces.
  QorSpaceInfoEntryList exportedEntries() const override;

private:
  /// The spaces of one category and information name, in order of first appearance.
  struct Group {
    QorSpaceInfoEntry first;
    std::vector<int> members;
    double area = 0.0;
  };
  void regroup();
  std::vector<Group> mGroups;
};

/// A space's own description up to its first line break; empty when the
/// space can't be opened.
std::string qorSpaceDescriptionLine(KyDbObjectId space);
