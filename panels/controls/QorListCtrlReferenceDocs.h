// QorListCtrlReferenceDocs.h - the reference documents of a drawing object as
// rows of a category list: each document's file with the icon of its type,
// the type's text and the document's description, edited in place.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "QorCategoryDataController.h"

class KyDbObject;
class QorDbRefDoc;
class QorFileInfo;

/// The dictionary of an object's extension dictionary that keeps its documents.
inline constexpr const char* kQorRefDocsDictionary = "QOR_REF_DOCS";
/// True when the drawing's transaction holds the object open.
bool qorIsHeldByTransaction(const KyDbObject* object);
/// Opens each reference document of the object's dictionary for write, through
/// the transaction when one holds the object, and hands it to `take`, which
/// then owns its closing; other entries are closed again.
void qorOpenReferenceDocs(KyDbObject* object, const std::function<void(QorDbRefDoc*)>& take);

/// Lists the documents kept in an object's "QOR_REF_DOCS" dictionary, one
/// row each. The documents it is given or opens stay open while their rows
/// exist; closing them is the owner's, never the list's. The owner forwards
/// the list view's notifications to `onNotify`.
class QorListCtrlReferenceDocs : public CCategoryDataController {
public:
  /// Empties the list, titles its columns and lists the object's documents.
  virtual void load(KyDbObject* object);
  /// Removes every row; an attached list view gets the three column titles.
  void setColumnTitles();
  /// Adds a row for each reference document of the object's dictionary, in
  /// the dictionary's order; other entries and those that won't open for
  /// write are left out, closed again.
  void fillFromObject(KyDbObject* object);
  /// Adds the document's row (null adds nothing); false when nothing was added.
  bool addDocument(QorDbRefDoc* document);
  /// Shows the document in the first selected row, keeping the row's
  /// category; nothing without a selection or a document.
  void updateSelected(QorDbRefDoc* document);
  /// Takes the first selected row out of the list; the document stays as it
  /// is. False without a selection.
  bool removeSelected();
  /// The answer to a notification of the list's view: a changed description
  /// is written into its document.
  LRESULT onNotify(const NMCATEGORY& record);
  /// 0 keeps the change, as always unless the document refuses the text
  /// (too long, or not open for write): then 1 puts the old text back.
  void onValueChanged(const NMCATEGORY& record, LRESULT& result);
  /// The image of the file's type in the controller's image list: added once
  /// per type text; the default image (none) without an icon or image list.
  int imageFor(const QorFileInfo& info);

  /// The document a row of this list stands for; none for another item.
  static QorDbRefDoc* documentOf(const CCategoryData& item);

private:
  int mDefaultImage = -1;
  /// Images by type text, compared byte for byte; kept for the list's life.
  std::map<std::string, int> mImageCache;
};
