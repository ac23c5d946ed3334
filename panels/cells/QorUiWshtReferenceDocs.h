// QorUiWshtReferenceDocs.h - the reference-document worksheet: the outside
// files a building object refers to, listed, added, replaced, opened with
// their programs and removed; the changes reach the object only on OK.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorListCtrlReferenceDocs.h"
#include "QorUiButtons.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgWorksheet.h"

class KyDbDictionary;

class QorUiWshtReferenceDocs : public QorUiDlgWorksheetObject {
public:
  /// The first object's documents are edited; documents added and never
  /// filed (Cancel) go with the worksheet.
  QorUiWshtReferenceDocs(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void defaultSectionName(std::string& out) const override { out = "ReferenceDocumentsWorksheet"; }
  /// A store also keeps the list's column widths.
  void loadOrSavePosition(bool load, int reason) override;
  /// Notes the object; its documents are listed as the worksheet opens,
  /// open for write through the transaction.
  void loadFromObject(KyDbObject* object) override;
  /// Files new documents in the object's dictionary (made only now, when
  /// needed) and erases the removed ones.
  void applyToObject(KyDbObject* object) override;
  /// The number of documents listed.
  bool getCommandString(std::string& out) const override;

  // What the user does, by button, menu, key or click.
  void addDocument();
  /// False when nothing was replaced (no selection, no file chosen).
  bool replaceSelected();
  void openSelected();
  void removeSelected();

  int documentCount() const { return static_cast<int>(mDocuments.size()); }

  static constexpr UINT kTemplate = 23835;
  static constexpr int kAddButton = 22753;
  static constexpr int kDeleteButton = 22754;
  static constexpr int kList = 23003;
  static constexpr int kFileLabel = 23800;
  static constexpr UINT kMenu = 23021;
  enum Command : UINT { kAdd = 23017, kReplace = 23018, kOpen = 23019, kDelete = 23020 };

private:
  /// A document the worksheet edits; one it made is its own until filed.
  struct Document {
    QorDbRefDoc* document = nullptr;
    std::unique_ptr<QorDbRefDoc> added;
  };
  /// The selected row's document, or null.
  QorDbRefDoc* selectedDocument() const;
  std::vector<Document>::iterator find(const QorDbRefDoc* document);
  /// A path from the file dialog, starting at `current`; false on Cancel or
  /// when none was given (said).
  bool choosePath(const std::string& current, std::string& path) const;
  void fileAdded(KyDbDictionary* dictionary);
  void showSelection();
  void updateDeleteButton();
  LRESULT onKey(const NMCATEGORY& record);
  void onContextMenu(const NMCATEGORY& record);
  LRESULT onCellButton(const NMCATEGORY& record);

  QorUiTrackButton mAddButton;
  QorUiTrackButton mDeleteButton;
  QorUiCtrlListCat mView{3};
  QorListCtrlReferenceDocs mList;
  CImageList mImages;
  KyDbObject* mObject = nullptr;
  std::vector<Document> mDocuments;
  std::vector<Document> mRemoved;
};
