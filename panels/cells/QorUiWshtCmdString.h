// QorUiWshtCmdString.h - the command-string worksheet: one text of an
// automation object, a string property reached by its dispatch id, read as
// the worksheet opens and written back after OK.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtCmdString : public QorUiDlgWorksheetInterface {
public:
  /// `dispatchId` names the target's string property.
  QorUiWshtCmdString(CWnd* parent, IUnknown* target, int dispatchId);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Its place is kept with the notes worksheet's.
  void defaultSectionName(std::string& out) const override { out = "NotesWorksheet"; }
  /// The property's text; a target without automation, or a failed read,
  /// leaves the text as it was.
  void loadFromInterface(IUnknown* target, int dispatchId) override;
  /// Writes the text as a property put, else as a put by reference; a
  /// target that takes neither is left as it was, unreported.
  void applyToInterface(IUnknown* target, int dispatchId) override;
  bool getCommandString(std::string& out) const override;

  static constexpr UINT kTemplate = 22856;
  static constexpr int kTextBox = 22905;
  static constexpr int kLabel = 23786;
  /// The longest text the box takes.
  static constexpr int kLongest = 255;

private:
  CEdit mEdit;
  std::string mCommandString;
};

/// Lays out the shared one-text template as it is resized: the box grows
/// both ways, the label across, the buttons keep to the lower right corner.
void qorLayoutTextWorksheet(CNuUiDialog& worksheet);
