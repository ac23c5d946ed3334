// QorUiPpGeneral.h - the General pages: the name and description of one
// style or definition, and the description of the edited objects.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorEditBoxNames.h"
#include "QorUiPp.h"

class QorDbDictRecord;

/// A record's name as its dictionary knows it, else its own.
std::string qorRecordEntryName(const QorDbDictRecord& record);

class QorUiPpGeneralDictRec : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpGeneralDictRec)
public:
  static constexpr UINT kTemplate = 23044;
  static constexpr int kName = 22923;
  static constexpr int kDescription = 22905;
  /// The name box tells the page of a new name; the page tells its sheet.
  static constexpr UINT kNameChanged = WM_APP + 2;

  QorUiPpGeneralDictRec(bool isStandardStyle, bool nameReadOnly);

  void setNameReadOnly(bool readOnly);
  void setNameCheckMode(int mode) { mNameCheckMode = mode; }
  int nameCheckMode() const { return mNameCheckMode; }
  const std::string& description() const { return mDescription; }
  std::string name() const { return mNameBox.name(); }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void onNameChanged();
  QorEditBoxSymbolName mNameBox;
  CEdit mDescriptionEdit;
  std::string mDescription;
  bool mIsStandardStyle;
  std::string mOriginalName;
  bool mNameReadOnly;
  int mNameCheckMode = 0;
};

class QorUiPpGeneralEnt : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpGeneralEnt)
public:
  static constexpr UINT kTemplate = 23045;
  static constexpr int kDescription = 22905;

  QorUiPpGeneralEnt();

  const std::string& description() const { return mDescription; }
  bool descriptionVaries() const { return mDescriptionVaries != 0; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CEdit mDescriptionEdit;
  std::string mDescription;
  int mDescriptionVaries = 0;
};
