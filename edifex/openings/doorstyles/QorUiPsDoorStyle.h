// QorUiPsDoorStyle.h - the door style sheet (general, dimensions, design
// rules, standard sizes, materials, classifications, the pages other modules
// add and the display overrides), and the dictionary dialog of door styles
// that opens it.
#pragma once
#include "QorUiPsOpenFillerStyle.h"

class QorUiPpDoorStyleDgnRules;
class QorUiPpDoorStyleDim;

class QorUiPsDoorStyle : public QorUiPsOpenFillerStyle {
  DECLARE_DYNAMIC(QorUiPsDoorStyle)
public:
  static constexpr int kCaption = 6858;
  static constexpr UINT kStdSizeHelpTopic = 7309;

  QorUiPsDoorStyle(CWnd* parent, const KyDbObjectIdArray& ids);
};

class QorUiDlgDoorStyleDict : public QorUiDlgOpenFillerStyleDict {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgDoorStyleDict(CWnd* parent, QorDict* styles);

  void defaultSectionName(std::string& out) const override { out = "DoorStyleDictEditor"; }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;

protected:
  std::unique_ptr<QorUiPsOpenFillerStyle> createSheet(const KyDbObjectIdArray& ids) override;
};
