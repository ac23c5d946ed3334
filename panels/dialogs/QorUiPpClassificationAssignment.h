// QorUiPpClassificationAssignment.h - the classification page: the
// classifications of one style or definition, edited in the classification
// list, which writes each choice into the record at once.
#pragma once
#include "QorListCtrlClassificationEdit.h"
#include "QorUiPp.h"

class QorDbDictRecord;

class QorUiPpClassificationAssignment : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpClassificationAssignment)
public:
  static constexpr UINT kTemplate = 23034;
  /// The template's stand-in for the list, which takes its place.
  static constexpr int kListPlaceholder = 23002;
  /// The list's style bits beyond a visible child's.
  static constexpr DWORD kListStyle = 0x40AA;

  QorUiPpClassificationAssignment();

  QorListCtrlClassificationEdit& classificationList() { return mClassificationList; }
  /// The last record loaded; null before one was.
  QorDbDictRecord* record() const { return mRecord; }

  /// Records of other kinds pass by.
  void loadFromObject(KyDbObject* object) override;
  /// The list has written every choice already.
  void applyToObject(KyDbObject*) override {}
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;

private:
  QorListCtrlClassificationEdit mClassificationList;
  QorDbDictRecord* mRecord = nullptr;
};
