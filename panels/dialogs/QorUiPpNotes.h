// QorUiPpNotes.h - the Notes page: the text notes kept with the edited objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiPp.h"

class QorUiPpNotesText : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpNotesText)
public:
  static constexpr UINT kTemplate = 23048;
  static constexpr int kNotes = 22927;
  static constexpr int kSelectAll = 22758;

  QorUiPpNotesText();

  const std::string& notes() const { return mNotes; }
  bool notesVary() const { return mNotesVaries != 0; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CEdit mNotesEdit;
  std::string mNotes;
  int mSelectionStart = -1;
  int mSelectionEnd = -1;
  int mNotesVaries = 0;
};

class QorDbRefDoc;

/// The reference documents kept with one object: listed with their files'
/// types and descriptions, added, edited and removed, written back on OK.
class QorUiPpNotesRef : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpNotesRef)
public:
  static constexpr UINT kTemplate = 23047;
  static constexpr int kList = 23006;
  static constexpr int kAdd = 22722;
  static constexpr int kEdit = 22733;
  static constexpr int kRemove = 22731;
  static constexpr int kPath = 23774;

  QorUiPpNotesRef();
  ~QorUiPpNotesRef() override;

  /// The documents listed, in their order: their paths.
  std::vector<std::string> documentPaths() const;

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// A document of the drawing, open, or a new one the page holds until OK.
  struct Document {
    QorDbRefDoc* open = nullptr;
    std::unique_ptr<QorDbRefDoc> fresh;
    /// What the user made of an open document, written into it only on OK:
    /// outside a transaction nothing else would take it back on Cancel.
    std::unique_ptr<QorDbRefDoc> edited;
    /// What the list shows: the edit, else the document.
    QorDbRefDoc* get() const;
  };
  void fillRows();
  void showSelection();
  void addDocument();
  void editDocument();
  void removeDocument();
  void release(Document& document) const;
  bool editInDialog(std::string& path, std::string& description) const;

  CListCtrl mList;
  std::vector<Document> mDocuments;
  std::vector<Document> mRemovedDocuments;
  int mTransactionResident = 0;
  int mSelectedRow = 0;
};
