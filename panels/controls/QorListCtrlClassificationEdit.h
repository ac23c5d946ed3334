// QorListCtrlClassificationEdit.h - the classifications of one style or
// definition in the object list: a row for each classification system that
// applies to the record, whose one choice column offers the system's
// classifications or none; a choice is written to the record at once.
#pragma once
#include <string>

#include "KyAfxCollections.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiGroupedListCtrl.h"

class QorDbDictRecord;

class QorListCtrlClassificationEdit : public QorUiGroupedListCtrl {
public:
  /// The key of the choice column.
  static constexpr int kClassificationKey = 0;

  QorListCtrlClassificationEdit();

  /// The record whose classifications the list shows and edits, not owned;
  /// it stays open for write while the user edits. Null leaves the list empty.
  virtual void setObject(QorDbDictRecord* object);
  virtual void buildColumns();
  virtual void fillRows();

  QorDbDictRecord* object() const { return mObject; }
  /// The choice that takes the row's classification away.
  const std::string& noClassificationText() const { return mNoneText; }
  /// The classification the row shows; null for none.
  KyDbObjectId rowClassification(int row) const;

  /// Answers the choice list of its own column before the parent hears of it.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  /// The chosen name becomes the row's classification in the record; a
  /// write the record refuses refuses the choice, so the cell keeps its text.
  int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                       const ColumnRecord& record) override;

private:
  void appendSystemRow(const QorRmCString& name, KyDbObjectId systemId);
  /// The first of the record's classifications that belongs to the system.
  KyDbObjectId assignedClassification(KyDbObjectId systemId) const;
  KyDbObjectId rowSystem(int row) const;
  void setRowClassification(int row, KyDbObjectId id);
  /// The choice list's entries for the row; the answer is the entry to select.
  LRESULT fillChoices(int row, CStringArray& entries) const;
  /// Writes the choice into the record: false when the record refuses it.
  bool assign(int row, const std::string& text);

  QorDbDictRecord* mObject = nullptr;
  QorStrObjIdList mSystems;
  std::string mNoneText;
};
