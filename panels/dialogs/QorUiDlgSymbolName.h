// QorUiDlgSymbolName.h - asks for a new name of a style or table record in
// one name box, which refuses invalid, reserved and taken names; after OK the
// caller reads the accepted name from the box.
#pragma once
#include <string>

#include "QorEditBoxNames.h"
#include "QorUiDlgWorksheet.h"

class QorUiDlgSymbolName : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 22877;
  static constexpr int kNameBox = 22942;

  explicit QorUiDlgSymbolName(CWnd* parent = nullptr);
  QorUiDlgSymbolName(QorAppKpx* application, CWnd* parent);

  void defaultSectionName(std::string& out) const override { out = "SymbolName"; }
  void setCaption(const std::string& caption) { mCaption = caption; }
  /// The name shown as the box opens, taken unchanged when the user keeps it.
  void setSymbolName(const std::string& name) { nameBox.setName(name, false); }
  /// Names refused as in use; the box keeps the list, which stays the caller's.
  void setNamesInUse(QorStrList* names) { nameBox.setOtherTakenNames(names); }
  /// Names refused as reserved; the box keeps the list, which stays the caller's.
  void setReservedNames(QorStrList* names) { nameBox.setTakenNames(names); }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  QorEditBoxSymbolName nameBox;

private:
  std::string mCaption;
};
