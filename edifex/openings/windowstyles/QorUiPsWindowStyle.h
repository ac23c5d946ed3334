// QorUiPsWindowStyle.h - the window style sheet (general, dimensions, design
// rules, standard sizes, materials, classifications, the pages other modules
// add and the display overrides), and the dictionary dialog of window styles
// that opens it.
#pragma once
#include "QorUiPsOpenFillerStyle.h"

class QorUiPsWindowStyle : public QorUiPsOpenFillerStyle {
  DECLARE_DYNAMIC(QorUiPsWindowStyle)
public:
  static constexpr int kCaption = 6891;
  static constexpr UINT kStdSizeHelpTopic = 7310;

  QorUiPsWindowStyle(CWnd* parent, const KyDbObjectIdArray& ids);
};

class QorUiDlgWindowStyleDict : public QorUiDlgOpenFillerStyleDict {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgWindowStyleDict(CWnd* parent, QorDict* styles);

  void defaultSectionName(std::string& out) const override { out = "WindowStyleDictEditor"; }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;

protected:
  std::unique_ptr<QorUiPsOpenFillerStyle> createSheet(const KyDbObjectIdArray& ids) override;
};
